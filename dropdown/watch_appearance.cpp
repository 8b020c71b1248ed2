// TWatchAppearance and TWatchSettings: defaults, copying and the clock colours of the component
// styles.
#include "dropdown/watch_appearance.h"

#include <array>
#include <optional>

namespace gw {

namespace {

// One row of the clock colours by component style.
struct TWatchStyleRow {
    // The lookup key. SetComponentStyle compares it with the requested style, and each style has
    // at most one row, so the order of the rows does not matter.
    TZEQStyle Style;
    TColor AMPMBorder;
    TColor AMPMColor;
    TColor Background;
    // Differs from Background only in the tsWindowsVista and tsWindows7 rows; equal values in the
    // others give both ends of the gradient one colour.
    TColor BackgroundTo;
    // BorderColor, CenterPointBorderColor, CenterPointColor, HourColor, MinuteColor and both hands.
    TColor Main;
    // Kept apart from Main because the Blue, Silver and Olive rows of Office 2003 use 0xFFFFFF
    // here; in the other twelve rows it equals Main.
    TColor SecondPointer;
    // Goes to both the hour and the minute hand. Only tsOffice2010Silver replaces this default,
    // with 0xC0C0C0.
    TColor Shadow = 0xFFFFFF;
    // Exceptions to Main.
    std::optional<TColor> Border = std::nullopt;
    // An empty value means Main. It is independent of CenterFill: tsOffice2007Silver sets the
    // border alone, so its centre point is filled with Main, 0x74706F.
    std::optional<TColor> CenterBorder = std::nullopt;
    std::optional<TColor> CenterFill = std::nullopt;
    // Unlike the three above, an empty value does not fall back to Main: the fonts then keep the
    // colour 0 that SetComponentStyle gives them first.
    std::optional<TColor> FontColor = std::nullopt;
};

constexpr TColor WindowColor = TColor(0xFF00000F);

// The table is built on the first call and shared by all appearances afterwards; callers get a
// const reference and must not expect a copy.
const std::array<TWatchStyleRow, 15>& WatchStyleRows()
{
    // The size must match the number of rows. A larger size would compile and add zeroed rows,
    // whose Style is the enumerator with value 0, and these would be applied after the real row of
    // that style. The designated initialisers must follow the order of the fields in the struct,
    // and a field left out keeps its default.
    static const std::array<TWatchStyleRow, 15> rows{{
        {.Style = tsOffice2003Blue,
         .AMPMBorder = 0x962D00,
         .AMPMColor = 0xD68759,
         .Background = 0xFFD2AF,
         .BackgroundTo = 0xFFD2AF,
         .Main = 0xD68759,
         .SecondPointer = 0xFFFFFF},
        {.Style = tsOffice2003Silver,
         .AMPMBorder = 0x962D00,
         .AMPMColor = 0xBDA4A5,
         .Background = 0xE6D8D8,
         .BackgroundTo = 0xE6D8D8,
         .Main = 0xBDA4A5,
         .SecondPointer = 0xFFFFFF},
        {.Style = tsOffice2003Olive,
         .AMPMBorder = 0x962D00,
         .AMPMColor = 0x82C0AF,
         .Background = 0xB9EAE1,
         .BackgroundTo = 0xB9EAE1,
         .Main = 0x82C0AF,
         .SecondPointer = 0xFFFFFF},
        {.Style = tsOffice2003Classic,
         .AMPMBorder = 0x962D00,
         .AMPMColor = 0x808080,
         .Background = 0xF2F2F2,
         .BackgroundTo = 0xF2F2F2,
         .Main = 0x808080,
         .SecondPointer = 0x808080},
        {.Style = tsOffice2007Luna,
         .AMPMBorder = 0xF0DED0,
         .AMPMColor = 0xF0DED0,
         .Background = 0xFFEFE3,
         .BackgroundTo = 0xFFEFE3,
         .Main = 0x723708,
         .SecondPointer = 0x723708,
         .Border = 0xF0DED0,
         .CenterBorder = 0xFFEFE3,
         .CenterFill = 0xFFEFE3},
        {.Style = tsOffice2007Obsidian,
         .AMPMBorder = 0xF2F1F0,
         .AMPMColor = 0x5C534C,
         .Background = 0x5C534C,
         .BackgroundTo = 0x5C534C,
         .Main = 0xF2F1F0,
         .SecondPointer = 0xF2F1F0,
         .CenterBorder = 0xFFEFE3,
         .CenterFill = 0xFFEFE3,
         .FontColor = 0xF2F1F0},
        {.Style = tsWindowsXP,
         .AMPMBorder = 0,
         .AMPMColor = WindowColor,
         .Background = WindowColor,
         .BackgroundTo = WindowColor,
         .Main = 0,
         .SecondPointer = 0},
        {.Style = tsWhidbey,
         .AMPMBorder = 0x7E9898,
         .AMPMColor = 0xF5F9FA,
         .Background = 0xF5F9FA,
         .BackgroundTo = 0xF5F9FA,
         .Main = 0x7E9898,
         .SecondPointer = 0x7E9898},
        {.Style = tsOffice2007Silver,
         .AMPMBorder = 0xE8E0DB,
         .AMPMColor = 0xF8F4F1,
         .Background = 0xF8F4F1,
         .BackgroundTo = 0xF8F4F1,
         .Main = 0x74706F,
         .SecondPointer = 0x74706F,
         .Border = 0xE8E0DB,
         .CenterBorder = 0xE8E0DB},
        {.Style = tsWindowsVista,
         .AMPMBorder = 0xFEDF9A,
         .AMPMColor = 0xFFFDF9,
         .Background = 0xFFFDF9,
         .BackgroundTo = 0xFFFAF0,
         .Main = 0xFEDF9A,
         .SecondPointer = 0xFEDF9A},
        {.Style = tsWindows7,
         .AMPMBorder = 0xFBD6B8,
         .AMPMColor = 0xFDFBFA,
         .Background = 0xFDFBFA,
         .BackgroundTo = 0xFDF3EB,
         .Main = 0xFBD6B8,
         .SecondPointer = 0xFBD6B8},
        {.Style = tsTerminal,
         .AMPMBorder = 0x808080,
         .AMPMColor = WindowColor,
         .Background = WindowColor,
         .BackgroundTo = WindowColor,
         .Main = 0x808080,
         .SecondPointer = 0x808080},
        {.Style = tsOffice2010Blue,
         .AMPMBorder = 0xC7B29F,
         .AMPMColor = 0xF0DAC7,
         .Background = 0xFDF6EF,
         .BackgroundTo = 0xFDF6EF,
         .Main = 0xC7B29F,
         .SecondPointer = 0xC7B29F},
        {.Style = tsOffice2010Silver,
         .AMPMBorder = 0xD2CDC8,
         .AMPMColor = 0xEDE5E0,
         .Background = 0xFFFFFF,
         .BackgroundTo = 0xFFFFFF,
         .Main = 0xD2CDC8,
         .SecondPointer = 0xD2CDC8,
         .Shadow = 0xC0C0C0},
        {.Style = tsOffice2010Black,
         .AMPMBorder = 0x6D6D6D,
         .AMPMColor = 0x919191,
         .Background = 0xBFBFBF,
         .BackgroundTo = 0xBFBFBF,
         .Main = 0x6D6D6D,
         .SecondPointer = 0x6D6D6D},
    }};
    return rows;
}

}  // namespace

// The default fonts are set before the handlers are attached, so building them raises no event.
// The handlers then pass on changes made directly through HourFont(), AMPMFont() or Picture(),
// which bypass the setters here. They capture this, which stays valid because the unique_ptr
// members and the declared destructor rule out copying and moving.
TWatchAppearance::TWatchAppearance()
{
    SetDefaultFonts();
    m_hourFont->OnChange = [this](TObject*) { Changed(); };
    m_ampmFont->OnChange = [this](TObject*) { Changed(); };
    m_picture->OnChange = [this](TObject*) { Changed(); };
}

// The handlers point back to this object, so they are detached before the members go; a font or
// picture that reported a change while being destroyed would otherwise call into an object already
// coming apart.
TWatchAppearance::~TWatchAppearance()
{
    m_hourFont->OnChange = nullptr;
    m_ampmFont->OnChange = nullptr;
    m_picture->OnChange = nullptr;
}

void TWatchAppearance::SetDefaultFonts()
{
    // Assigning from fresh fonts, rather than setting name and size on the members, also returns
    // the other attributes that TFont copies to their defaults.
    TFont hour, ampm;
    hour.SetName(u"Tahoma");
    hour.SetSize(8);
    ampm.SetName(u"Tahoma");
    ampm.SetSize(10);
    m_hourFont->Assign(&hour);
    m_ampmFont->Assign(&ampm);
}

// The fonts and the picture report their own changes while being copied, so the handler is taken
// out first and put back before the single Changed at the end. A listener therefore sees the
// complete new state and no half-copied one.
void TWatchAppearance::Assign(TPersistent* Source)
{
    auto* from = dynamic_cast<TWatchAppearance*>(Source);
    if (!from) return TPersistent::Assign(Source);
    const TNotifyEvent keep = std::move(OnChange);
    // Needed after the move, since a moved-from handler is not guaranteed to be empty.
    OnChange = nullptr;
    m_v = from->m_v;
    // Lies outside TValues, so copying m_v does not cover it.
    FAMPMBorderColor = from->FAMPMBorderColor;
    m_hourFont->Assign(from->m_hourFont.get());
    m_ampmFont->Assign(from->m_ampmFont.get());
    m_picture->Assign(from->m_picture.get());
    OnChange = keep;
    Changed();
}

// The defaults come from a newly built appearance, so they are defined just once, in the
// initialisers and the constructor. The picture is replaced by that of the new object, and the
// AM/PM border returns to 0.
void TWatchAppearance::Reset()
{
    const TWatchAppearance defaults;
    // Assign takes a non-const source but only reads from it, so casting the const away changes
    // nothing in defaults.
    Assign(const_cast<TWatchAppearance*>(&defaults));
}

void TWatchAppearance::SetPicture(TPicture* V)
{
    // Copies the content into the owned picture; the pointer returned by Picture() stays the same,
    // and the caller keeps V.
    m_picture->Assign(V);
    // Reports the set even if the copy raised no event of its own, so a listener may be called
    // more than once for one set and should tolerate that.
    Changed();
}

void TWatchAppearance::SetHourFont(TFont* V)
{
    m_hourFont->Assign(V);
    Changed();
}

void TWatchAppearance::SetAMPMFont(TFont* V)
{
    m_ampmFont->Assign(V);
    Changed();
}

// Changes colours only: sizes, shape, gradient direction, marks and picture stay as they were.
// Each setter reports separately, so one style change can call OnChange many times, with the
// colours partly old and partly new until the last call.
void TWatchAppearance::SetComponentStyle(TZEQStyle AStyle)
{
    SetCenterPointOuterBorderColor(0);
    // Undoes the font colour of an earlier style: going from tsOffice2007Obsidian to tsWindowsXP
    // takes the fonts from 0xF2F1F0 back to 0.
    m_hourFont->SetColor(0);
    m_ampmFont->SetColor(0);
    for (const TWatchStyleRow& row : WatchStyleRows()) {
        // A style without a row, such as tsCustom, skips every row and keeps its clock colours,
        // apart from the three values set above.
        if (row.Style != AStyle) continue;
        // Written straight to the field, so it raises no event itself; coming first, it is already
        // in place when the setters below report.
        FAMPMBorderColor = row.AMPMBorder;
        SetAMPMColor(row.AMPMColor);
        SetBackgroundColor(row.Background);
        SetBackgroundColorTo(row.BackgroundTo);
        // For tsOffice2007Luna this gives 0xF0DED0 from Border, while the hour and minute colours
        // below take Main, 0x723708; for tsWhidbey, without exceptions, all of them are 0x7E9898.
        SetBorderColor(row.Border.value_or(row.Main));
        SetCenterPointBorderColor(row.CenterBorder.value_or(row.Main));
        SetCenterPointColor(row.CenterFill.value_or(row.Main));
        SetHourColor(row.Main);
        SetMinuteColor(row.Main);
        SetHourPointer(row.Main);
        SetMinutePointer(row.Main);
        SetSecondPointer(row.SecondPointer);
        SetHourPointerShadow(row.Shadow);
        SetMinutePointerShadow(row.Shadow);
        if (row.FontColor) {
            m_hourFont->SetColor(*row.FontColor);
            m_ampmFont->SetColor(*row.FontColor);
        }
    }
}

// The two plain copies come first, so a handler called by SetAuto already reads the new Second and
// TimeOffset. That call is the only one that can report, and it does so only when Auto differs.
void TWatchSettings::Assign(TPersistent* Source)
{
    auto* from = dynamic_cast<TWatchSettings*>(Source);
    if (!from) return TPersistent::Assign(Source);
    m_second = from->m_second;
    m_timeOffset = from->m_timeOffset;
    SetAuto(from->m_auto);
}

}  // namespace gw
