// The grid library's date-time pickers: the metro look, AutoTab and the two-picker arrangement.
#include "grid/foundation/date_time_pickers.h"

#include "grid/foundation/theme_detection.h"
#include "platform/graphics/frame_controls.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/forms.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <array>
#include <cmath>

namespace gw {

namespace {

// PaintFlatBorder draws its outer line in this colour whenever version 6 of the common controls is
// loaded and the border style has not picked the parent's colour, for an enabled picker as well as
// a disabled one.
constexpr TColor DisabledFrame = TColor(0xB99D7F);
// Where the design's client area begins inside the picker's sunken edge.
constexpr Integer Edge = 2;

// GetKeyState sets the high bit of its 16-bit result while a key is held, so a negative value
// means pressed. Either mouse button counts.
bool MouseButtonDown() { return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0; }

void DecodeDay(TDateTime Value, Word& Year, Word& Month, Word& Day) { DecodeDate(Value, Year, Month, Day); }

}  // namespace

// The static keeps the number from the first call. RegisterWindowMessage gives one number per text
// for the whole session, so posting and comparing agree in every picker.
UINT DTPShiftFocusMessage()
{
    static const UINT message = RegisterWindowMessage(u"DTPShiftFocus");
    return message;
}

String VersionText(Integer VersionNr)
{
    const auto v = Cardinal(VersionNr);
    return IntToStr(v >> 24) + u"." + IntToStr((v >> 16) & 0xFF) + u"." + IntToStr((v >> 8) & 0xFF) + u"." +
        IntToStr(v & 0xFF);
}

namespace detail {

// --- the metro look ----------------------------------------------------------------------------------

TMetroDateTimePicker::TMetroDateTimePicker(TComponent* AOwner)
    : TDateTimePicker(AOwner), m_buttonWidth(GetSystemMetrics(SM_CXVSCROLL) + 2), m_isXP(IsXPOrLater()),
      m_isThemed(IsComCtl6())
{
    // The own button and frame go over what the platform has just painted; the buffer brings both
    // to the screen in one step.
    DoubleBuffered = true;
}

void TMetroDateTimePicker::SetBorderColor(TColor Value)
{
    if (m_borderColor == Value) return;
    m_borderColor = Value;
    Invalidate();
}

void TMetroDateTimePicker::SetMetroStyle(bool Value)
{
    if (m_metroStyle == Value) return;
    m_metroStyle = Value;
    Invalidate();
}

void TMetroDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    if (m_borderStyle == Value) return;
    m_borderStyle = Value;
    Invalidate();
}

void TMetroDateTimePicker::SetCtl3D(bool Value)
{
    if (m_ctl3D == Value) return;
    m_ctl3D = Value;
    Invalidate();
}

// The form's active control counts as hot even without the mouse over it. m_focusBorder starts
// false, so nothing is hot until a derived class sets it.
bool TMetroDateTimePicker::Hot() const
{
    const TCustomForm* form = GetParentForm(this);
    const bool active = form && form->ActiveControl() == this;
    return !Designing() && (m_mouseInControl || active) && m_focusBorder;
}

// A disabled picker ignores the mouse coming in, but leaving is handled in any state, so a picker
// disabled under the mouse does not stay lit. Leaving also clears the button hover, because no
// mouse move follows that would make TrackButtonHover do it.
void TMetroDateTimePicker::MouseEnterLeave(bool Enter)
{
    if (Designing() && Look().IgnoreMouseWhileDesigning) return;
    if (Enter) {
        if (m_mouseInControl || !Enabled()) return;
        m_mouseInControl = true;
    } else {
        m_mouseInControl = false;
        m_buttonHover = false;
    }
    Invalidate();
}

void TMetroDateTimePicker::FocusEnterExit(bool Enter)
{
    if (Designing()) return;
    m_hasFocus = Enter;
    Invalidate();
}

// Both ends are exclusive: with a width of 100 and a button of 19, X from 82 to 99 is on the
// button. Mouse moves come in great numbers, so a repaint is asked for only when the answer
// changes.
void TMetroDateTimePicker::TrackButtonHover(Integer X)
{
    const bool hover = Width() - m_buttonWidth < X && X < Width();
    if (hover == m_buttonHover) return;
    m_buttonHover = hover;
    Invalidate();
}

void TMetroDateTimePicker::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_ENTER: FocusEnterExit(true); break;
    case CM_EXIT: FocusEnterExit(false); break;
    case CM_MOUSEENTER: MouseEnterLeave(true); break;
    case CM_MOUSELEAVE: MouseEnterLeave(false); break;
    case WM_MOUSEMOVE: TrackButtonHover(TWMMouse(M).Pos.X); break;
    default: break;
    }
    // The own state is brought up to date first, so handlers run by the inherited dispatch already
    // see it. Nothing of the object is touched after this call, which may run event code.
    TDateTimePicker::Dispatch(M);
}

void TMetroDateTimePicker::PaintButton(TCanvas& C)
{
    // The rectangle is built in client coordinates and then moved by Edge, since this canvas
    // covers the whole control. With a width of 100 and a button of 19, Left goes 79, 80, 82, and
    // the coloured button below pulls it back to 81, which is the width less the button.
    const Integer clientWidth = Width() - 2 * Edge;
    TRect r = Rect(clientWidth - m_buttonWidth + 2, 0, Width(), Height());
    InflateRect(r, -1, -1);
    OffsetRect(r, Edge, Edge);
    if (ButtonColor != clNone) {
        const bool down = MouseButtonDown() && m_buttonHover;
        // The pressed colour needs the mouse to be over the button as well; a button held down
        // elsewhere in the picker leaves the normal face.
        const TColor face = down ? ButtonColorDown : m_buttonHover ? ButtonColorHot : ButtonColor;
        r = Rect(r.Left - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        const TColor arrow = MouseButtonDown() ? ButtonTextColorDown : ButtonTextColor;
        PaintColouredDropButton(C, Rect(r.Left + 2, r.Top, r.Right, r.Bottom), face, clNone, arrow,
                                {TPoint{3, 7}, {9, 7}, {6, 10}});
        if (ButtonBorderColor != clNone) {
            C.Pen()->SetColor(ButtonBorderColor);
            C.MoveTo(r.Left, r.Top);
            C.LineTo(r.Left, r.Bottom);
        }
        return;
    }
    // Themed parts need visual styles, which the platform lacks: the classic button stands in.
    DrawFrameControl(C, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
}

void TMetroDateTimePicker::PaintClientParts(TCanvas& C)
{
    if (Metro() && Kind() != dtkTime) {
        const Integer right = Width() - Edge;
        // The fill covers the platform's own button before PaintButton draws over it. With a width
        // of 100, a button of 19 and an inset of 15 it runs from 64 to 98 under visual styles, and
        // from 77 to 96 without them.
        TRect fill = VisualStylesActive()
            ? Rect(right - m_buttonWidth - Look().MetroFillInset, 1 + Edge, right, Height())
            : Rect(right - m_buttonWidth - 2, 4 + Edge, right - 2, Height() - 4);
        if (m_isThemed) {
            C.Brush()->SetStyle(bsSolid);
            C.Brush()->SetColor(Color());
            C.FillRect(fill);
        }
        PaintButton(C);
    }
    if (Look().FlatOutline && !m_ctl3D) {
        C.Pen()->SetStyle(psSolid);
        C.Pen()->SetColor(m_borderStyle == bsNone && Parent() ? Parent()->Color() : m_borderColor);
        // A line leaves out its last point, so the outline starts one pixel below the control: the
        // first stroke then covers the bottom left corner, which the closing stroke would leave
        // open.
        const std::array<TPoint, 5> outline{
            TPoint{0, Height()}, {0, 0}, {Width() - 1, 0}, {Width() - 1, Height() - 1}, {0, Height() - 1}};
        C.Polyline(outline);
    }
    PaintFrame(C);
}

// Draws only the ring around the drop-down button: the button's inside is cut out of the clip
// region first. The clip region stays changed on return, so the caller has to save and restore the
// canvas state, as PaintFrame does.
void TMetroDateTimePicker::PaintButtonSurround(TCanvas& C)
{
    const Integer clientWidth = Width() - 2 * Edge, clientHeight = Height() - 2 * Edge;
    C.ExcludeClipRect(Rect(clientWidth - m_buttonWidth + 4, 4, clientWidth - 4, clientHeight - 4));
    TRect r = Rect(clientWidth - m_buttonWidth - 2, 0, Width(), Height());
    InflateRect(r, -2, -2);
    const TCustomForm* form = GetParentForm(this);
    const bool active = form && form->ActiveControl() == this;
    // At design time there is no hover or focus to go by, so an enabled picker shows the raised
    // edge all the time.
    const bool shown = Designing() ? Enabled() : (m_mouseInControl || active);
    if (shown) {
        // DrawEdge takes its rectangle by reference and gets a copy, because r is still needed for
        // the clipping below.
        TRect e = r;
        DrawEdge(C, e, EDGE_RAISED, BF_RECT | (DroppedDown() ? BF_FLAT : 0));
    } else {
        const TRect f = Rect(r.Left, r.Top + 1, r.Right - 1, r.Bottom - 1);
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(clBtnFace);
        C.FillRect(f);
    }
    C.ExcludeClipRect(r);
}

void TMetroDateTimePicker::PaintFrame(TCanvas& C)
{
    if (!Metro()) return;
    // An enabled picker without any frame colour is left as it is. A disabled one goes on, since
    // its frame does not depend on these two colours being set.
    if (Enabled() && m_borderColor == clNone && m_focusBorderColor == clNone) return;
    TEsgFrame f;
    f.Enabled = Enabled();
    f.ThemedDisabled = !Enabled() && m_isThemed && !m_disabledBorder;
    // m_hasFocus follows CM_ENTER and CM_EXIT, Focused() the window itself; either is enough to
    // draw the focused frame.
    f.Focused = m_hasFocus || Focused();
    f.Hot = Hot();
    f.BorderColor = m_borderColor;
    f.FocusBorderColor = m_focusBorderColor;
    f.ParentColor = Parent() ? Parent()->Color() : clBtnFace;
    f.Color = Color();
    f.ButtonWidth = m_buttonWidth;
    const Integer saved = C.SaveDC();
    PaintEsgFrame(C, Rect(0, 0, Width(), Height()), f);
    if (!m_isXP || !VisualStylesActive()) PaintButtonSurround(C);
    C.RestoreDC(saved);
}

void TMetroDateTimePicker::PaintFlatBorder(TCanvas& C)
{
    // The look decides what a missing BorderColor means: TEsgDateTimePicker then draws no flat
    // border, while TCustomDateTimePicker and its descendants still do.
    if (m_ctl3D || (Look().FlatBorderNeedsColour && m_borderColor == clNone)) return;
    TColor pen = m_borderColor;
    // With bsNone the outline takes the parent's colour and so blends into the background,
    // covering the edge the platform has drawn. Only after that does the themed colour go before
    // BorderColor.
    if (m_borderStyle == bsNone && Parent())
        pen = Parent()->Color();
    else if (m_isThemed)
        pen = DisabledFrame;
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(pen);
    const std::array<TPoint, 5> outline{
        TPoint{0, Height()}, {0, 0}, {Width() - 1, 0}, {Width() - 1, Height() - 1}, {0, Height() - 1}};
    C.Polyline(outline);
    if (!Parent()) return;
    // With bsNone the pen already has the parent's colour, so in both styles the second line, one
    // pixel in along the left and the top, blends into the parent.
    if (m_borderStyle == bsSingle) C.Pen()->SetColor(Parent()->Color());
    const std::array<TPoint, 3> inner{TPoint{1, Height() - 2}, {1, 1}, {Width() - 1, 1}};
    C.Polyline(inner);
}

void TMetroDateTimePicker::PaintWindow(TCanvas& Canvas)
{
    TDateTimePicker::PaintWindow(Canvas);
    // The client's own parts come only where the platform draws the picker itself.
    if (!(m_ctl3D && !Metro()) && IsVistaOrLater()) PaintClientParts(Canvas);
    // What the frame painting adds: the flat border, then the frame when one is asked for.
    PaintFlatBorder(Canvas);
    // This only decides whether to ask for the frame: PaintFrame still returns at once when
    // Metro() is false.
    const bool frame = (!Enabled() && VisualStylesActive() && !m_disabledBorder) ||
        (m_focusBorderColor != clNone && Focused()) || m_borderColor != clNone;
    if (frame) PaintFrame(Canvas);
}

}  // namespace detail

// --- TEsgDateTimePicker ------------------------------------------------------------------------------

TEsgDateTimePicker::TEsgDateTimePicker(TComponent* AOwner) : TMetroDateTimePicker(AOwner)
{
    m_ctl3D = true;
    // The setter runs once with a single border, then the field is set back to none directly.
    SetBorderStyle(bsSingle);
    m_borderStyle = bsNone;
}

void TEsgDateTimePicker::SetBorderStyle(TBorderStyle Value) { TMetroDateTimePicker::SetBorderStyle(Value); }

// --- TCustomDateTimePicker -----------------------------------------------------------------------------

TCustomDateTimePicker::TCustomDateTimePicker(TComponent* AOwner) : TMetroDateTimePicker(AOwner)
{
    m_borderColor = TColor(0x000000);
}

void TCustomDateTimePicker::SetBorderStyle(TBorderStyle Value) { TMetroDateTimePicker::SetBorderStyle(Value); }

void TCustomDateTimePicker::NoteValue()
{
    DecodeTime(TDateTimePicker::DateTime(), m_hour, m_minute, m_second, m_msec);
    m_field = CurrentField();
}

// The value is noted before the digit is handled and compared only when the posted message
// arrives. Posting instead of calling lets the picker finish with the digit first, so ShiftFocus
// sees the result.
void TCustomDateTimePicker::DigitTyped(TMessage& M)
{
    NoteValue();
    const TFreeWatch watch(*this);  // the digit's OnChange may free the picker
    TMetroDateTimePicker::Dispatch(M);
    if (!watch.Freed() && HandleAllocated()) PostMessage(Handle(), DTPShiftFocusMessage(), 0, 0);
}

void TCustomDateTimePicker::PostNextField()
{
    // The platform's picker moves on by itself once a field is full: then the step is done.
    if (HandleAllocated() && CurrentField() == m_field) PostMessage(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
}

// Moves on only when the digit changed the time: 10:05:00 becoming 10:03:00 does, a digit that
// leaves 10:05:00 as it was does not. Milliseconds are not compared.
void TCustomDateTimePicker::ShiftFocus()
{
    if (Kind() != dtkTime) return;
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(TDateTimePicker::DateTime(), h, m, s, ms);
    if (h != m_hour || m != m_minute || s != m_second) PostNextField();
}

void TCustomDateTimePicker::Dispatch(TMessage& M)
{
    // The shift message is registered at run time: no case label can name it.
    if (M.Msg == DTPShiftFocusMessage()) return ShiftFocus();
    if (M.Msg == WM_CHAR) return WMChar(M);
    TMetroDateTimePicker::Dispatch(M);
}

void TCustomDateTimePicker::WMChar(TMessage& M)
{
    const Char c = TWMChar(M).CharCode;
    // Other characters, and digits without AutoTab, take the inherited way, so no shift message is
    // posted for them.
    if (m_autoTab && c >= u'0' && c <= u'9') return DigitTyped(M);
    TMetroDateTimePicker::Dispatch(M);
}

// --- TExtDateTimePicker ----------------------------------------------------------------------------------

TExtDateTimePicker::TExtDateTimePicker(TComponent* AOwner) : TCustomDateTimePicker(AOwner), m_label(*this)
{
    m_focusTimer = new TTimer(this);
    m_focusTimer->SetEnabled(false);
    m_focusTimer->SetInterval(20);
    // The timer does no work of its own. DateChangeNotified starts it, and its enabled state then
    // tells for about 20 ms that the date has just changed.
    m_focusTimer->OnTimer = [this](TObject*) { m_focusTimer->SetEnabled(false); };
    LabelFont()->OnChange = [this](TObject*) {
        PlaceLabel();
        // Changing the label's font by hand in the designer ends following the parent's font.
        // While a form loads, the change comes from the stored properties and must leave that
        // setting alone.
        if ((ComponentState() & csDesigning) && !(ComponentState() & csLoading)) SetParentFont(false);
    };
    // No inner picker exists yet, so the SyncTimePicker call in here returns at once; ApplyKind at
    // the end creates and fills it.
    SetBorderStyle(bsSingle);
    m_ctl3D = true;
    m_knownDate = TDateTimePicker::DateTime();
    ApplyKind();
}

// The timer and the label's font outlive this body. Their handlers hold a pointer to the picker
// and must not run while the rest of it is being destroyed.
TExtDateTimePicker::~TExtDateTimePicker()
{
    m_focusTimer->SetEnabled(false);
    LabelFont()->OnChange = nullptr;
}

void TExtDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    TCustomDateTimePicker::SetBorderStyle(Value);
    SyncTimePicker();
}

void TExtDateTimePicker::SetKind(TExtDateTimeKind Value)
{
    if (m_kind == Value) return;
    m_kind = Value;
    ApplyKind();
}

// The control itself shows a date for both dkDate and dkDateTime; only the inner picker makes the
// difference. For the other kinds SyncTimePicker hides an existing inner picker and deletes it, so
// this may be called any number of times.
void TExtDateTimePicker::ApplyKind()
{
    TDateTimePicker::SetKind(m_kind == dkTime ? dtkTime : dtkDate);
    if (m_kind == dkDateTime) CreateTimePicker();
    SyncTimePicker();
}

void TExtDateTimePicker::CreateWnd()
{
    TCustomDateTimePicker::CreateWnd();
    ApplyKind();
}

void TExtDateTimePicker::CreateTimePicker()
{
    // An existing inner picker is kept, so callers need not check first.
    if (m_timePicker || m_kind != dkDateTime) return;
    auto* t = new TCustomDateTimePicker(this);
    m_timePicker = t;
    const bool designLoading = (ComponentState() & csDesigning) && (ComponentState() & csLoading);
    if (!designLoading) t->SetParent(this);
    t->SetBounds(0, 0, 90, 17);
    // It stays hidden until SyncTimePicker has given it colour, value, format and font.
    t->SetVisible(false);
    t->SetEnabled(Enabled());
    t->SetKind(dtkTime);
    t->SetAutoTab(AutoTab());
    // A change of the time counts as a change of the whole value: OnChange of the outer picker
    // comes first, then OnTimeChange.
    t->OnChange = [this](TObject*) {
        const TFreeWatch watch(*this);  // OnChange may free this picker and the inner one with it
        DoChange();
        if (!watch.Freed() && OnTimeChange) OnTimeChange(this);
    };
    t->OnClick = [this](TObject*) { DoClick(); };
    t->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { KeyDown(Key, Shift); };
    t->OnKeyPress = [this](TObject*, Char& Key) { TimePickerKeyPress(Key); };
}

void TExtDateTimePicker::SyncTimePicker()
{
    TCustomDateTimePicker* t = m_timePicker;
    if (!t) return;
    t->SetParent(this);
    t->SetColor(Color());
    t->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
    t->SetVisible(m_kind == dkDateTime);
    // The order matters when the kind has just left dkDateTime: Time() is then the outer picker's
    // value, and copying it in first keeps DateTime() on the next line from overwriting the outer
    // time with the inner one. For dkDateTime the inner time wins: inner 14:30 and outer 09:00
    // leave both at 14:30 on the outer date.
    t->TDateTimePicker::SetTime(Time());
    t->TDateTimePicker::SetDateTime(DateTime());
    t->SetFormat(m_timeFormat);
    t->SetFont(Font());
    // While a form loads at run time the kind may not have its final value yet, so a hidden inner
    // picker is kept.
    const bool runtimeLoading = (ComponentState() & csLoading) && !(ComponentState() & csDesigning);
    if (!t->Visible() && !runtimeLoading) {
        // The member is cleared before the delete, so code that runs during the destruction finds
        // no inner picker instead of a dying one.
        m_timePicker = nullptr;
        delete t;
        return;
    }
    PlaceTimePicker();
}

void TExtDateTimePicker::PlaceTimePicker()
{
    TCanvas measure;
    measure.SetFont(Font());
    TRect r = Rect(0, 0, 1000, 200);
    measure.DrawText(StringView(m_timePicker->DisplayText()).substr(0, 255), r, DT_CALCRECT | DT_SINGLELINE);
    // For a text 60 wide, a is 91. In a control 200 wide the inner picker then starts at 90 and
    // ends at 181, which leaves 19 pixels at the right for the outer picker's drop-down button.
    const Integer a = r.Width() + 31;
    // Outside Vista: left W - a - 21, top -2, height H in the design's client coordinates, which
    // lie inside the picker's edge here.
    m_timePicker->SetBounds(Edge + Width() - a - 21, 0, a, Height() - 2 * Edge);
}

TDateTime TExtDateTimePicker::DateTime()
{
    // The base class setter is called by name on purpose: this class's SetTime runs
    // SyncTimePicker, which calls DateTime() again, and the two would never end.
    if (m_timePicker) TDateTimePicker::SetTime(m_timePicker->TDateTimePicker::DateTime());
    return TDateTimePicker::DateTime();
}

TDateTime TExtDateTimePicker::Time() const
{
    if (m_kind == dkDateTime && m_timePicker) return m_timePicker->TDateTimePicker::DateTime();
    return TDateTimePicker::DateTime();
}

void TExtDateTimePicker::SetDateTime(TDateTime Value)
{
    // Whole seconds; a date before 1899-12-30 (a negative value) keeps its time as the runtime's
    // composition counts it, not added to the day.
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Value, h, m, s, ms);
    // A negative value counts its time away from zero: day -1 with 06:00 is -1.25, where plain
    // addition would give -0.75, which is 18:00 on day 0.
    const TDateTime joined = ComposeDateTime(Value, EncodeTime(h, m, s, 0));
    TDateTimePicker::SetDateTime(joined);
    // A date set by the program sends no notification, so it is recorded here; otherwise
    // DateChangeNotified would compare the user's next change with an outdated date.
    m_knownDate = joined;
    CreateTimePicker();
    if (m_timePicker) m_timePicker->TDateTimePicker::SetDateTime(joined);
    // The flag would keep the change notification of this date from touching the inner picker;
    // the platform's picker sends none for a date set by the program, so it stays clear.
    if (ShowCheckbox() && m_timePicker) m_timePicker->SetEnabled(Enabled() && Checked());
}

void TExtDateTimePicker::SetDate(TDateTime Value)
{
    Word h = 0, m = 0, s = 0, ms = 0;
    // DateTime() fetches the inner picker's time first, so a time edited there survives the new
    // date. A time of day in Value is ignored.
    DecodeTime(DateTime(), h, m, s, ms);
    SetDateTime(ComposeDateTime(Value, EncodeTime(h, m, s, 0)));
}

void TExtDateTimePicker::SetTime(TDateTime Value)
{
    TDateTimePicker::SetTime(Value);
    // The inner picker must have the new time before SyncTimePicker runs, because that reads the
    // time back from it and would restore the old one.
    if (m_kind == dkDateTime && m_timePicker) m_timePicker->TDateTimePicker::SetTime(Value);
    SyncTimePicker();
}

void TExtDateTimePicker::SetTimeFormat(const String& Value)
{
    if (m_timePicker) m_timePicker->SetFormat(Value);
    if (m_kind == dkTime) SetFormat(Value);
    // Has to be stored before SyncTimePicker, which hands m_timeFormat to the inner picker.
    m_timeFormat = Value;
    SyncTimePicker();
}

void TExtDateTimePicker::SetChecked(bool Value)
{
    TDateTimePicker::SetChecked(Value);
    if (!(ComponentState() & csDesigning) && ShowCheckbox() && m_timePicker)
        m_timePicker->SetEnabled(Enabled() && Checked());
}

void TExtDateTimePicker::SetAutoTab(bool Value)
{
    TCustomDateTimePicker::SetAutoTab(Value);
    if (m_timePicker) m_timePicker->SetAutoTab(Value);
}

void TExtDateTimePicker::SetEnabled(bool Value)
{
    TCustomDateTimePicker::SetEnabled(Value);
    if (m_timePicker) m_timePicker->SetEnabled(Value);
    m_label.FollowEnabled(Value);
}

void TExtDateTimePicker::DoChange()
{
    if (OnChange) OnChange(this);
}

void TExtDateTimePicker::DoClick()
{
    if (OnClick) OnClick(this);
}

void TExtDateTimePicker::TimePickerKeyPress(Char&) {}

void TExtDateTimePicker::NoteValue()
{
    // Reads the base value directly: this class's DateTime() would write the inner picker's time
    // into the control while a digit is being handled.
    DecodeDay(TDateTimePicker::DateTime(), m_year, m_month, m_day);
    TCustomDateTimePicker::NoteValue();
}

void TExtDateTimePicker::FocusTimePicker()
{
    if (m_timePicker && m_timePicker->CanFocus()) m_timePicker->SetFocus();
}

void TExtDateTimePicker::ShiftFocus()
{
    if (m_kind == dkTime) return TCustomDateTimePicker::ShiftFocus();
    Word y = 0, m = 0, d = 0;
    DecodeDay(TDateTimePicker::DateTime(), y, m, d);
    const bool day = d != m_day, month = m != m_month, year = y != m_year;
    // The last letter of the format names the field after which the date is complete. With
    // "dd.MM.yyyy" a changed year goes to the time picker, while a changed day or month goes to
    // the next field.
    if (!Format().empty()) {
        const Char c = Format().back();
        if ((day && (c == u'd' || c == u'D')) || (month && (c == u'm' || c == u'M')) ||
            (year && (c == u'y' || c == u'Y')))
            FocusTimePicker();
        else if (day || month || year)
            PostNextField();
        return;
    }
    // Without a format the year is taken to be the last field. For dkDate there is no inner
    // picker, so a changed year then moves nothing.
    if (day || month)
        PostNextField();
    else if (year)
        FocusTimePicker();
}

void TExtDateTimePicker::DateChangeNotified(TMessage& M)
{
    // The platform's picker has taken the new value before it notifies: the date it had before is
    // the one last seen here.
    Word y0 = 0, m0 = 0, d0 = 0;
    DecodeDay(m_knownDate, y0, m0, d0);
    const TFreeWatch watch(*this);  // OnChange may free the picker
    TCustomDateTimePicker::Dispatch(M);
    if (watch.Freed()) return;
    m_knownDate = TWMNotify(M).Record<TNMDateTimeChange>().st;
    Word y1 = 0, m1 = 0, d1 = 0;
    DecodeDay(m_knownDate, y1, m1, d1);
    // Only the calendar day is compared: a notification that changes just the time of day does not
    // start the timer.
    if (y0 != y1 || m0 != m1 || d0 != d1) m_focusTimer->SetEnabled(true);
    if (m_timePicker && !m_ignoreTimePickerCheck) {
        const bool noDate = TWMNotify(M).Record<TNMDateTimeChange>().dwFlags == GDT_NONE;
        // GDT_NONE is what the control reports when its box is unchecked; there is no date then,
        // and the time picker is disabled with it.
        m_timePicker->SetEnabled(Enabled() && Checked() && !noDate);
    }
}

void TExtDateTimePicker::CNNotify(TMessage& M)
{
    const TFreeWatch watch(*this);  // OnChange may free the picker
    if (ShowCheckbox() && TWMNotify(M).Code() == DTN_DATETIMECHANGE)
        DateChangeNotified(M);
    else
        TCustomDateTimePicker::Dispatch(M);
    if (!watch.Freed() && ShowCheckbox()) m_ignoreTimePickerCheck = false;
}

void TExtDateTimePicker::CMColorChanged(TMessage& M)
{
    TCustomDateTimePicker::Dispatch(M);
    SyncTimePicker();
}

void TExtDateTimePicker::CMVisibleChanged(TMessage& M)
{
    TCustomDateTimePicker::Dispatch(M);
    if (PickerLabel()) PickerLabel()->SetVisible(Visible());
}

void TExtDateTimePicker::WMFocusChanged(TMessage& M, bool Focused)
{
    TCustomDateTimePicker::Dispatch(M);
    if (FocusLabel && !(ComponentState() & csLoading)) m_label.SetBold(Focused);
}

void TExtDateTimePicker::CMFontChanged(TMessage& M, bool FromParent)
{
    TCustomDateTimePicker::Dispatch(M);
    // The label follows the parent's font; its own font change is the form being built.
    if (PickerLabel() && ParentFont() && (FromParent || (ComponentState() & (csDesigning | csLoading))))
        PickerLabel()->SetFont(Font());
}

void TExtDateTimePicker::Dispatch(TMessage& M)
{
    // Each handler passes the message to the inherited dispatch itself, so the cases return
    // instead of falling through to a second one. The registered shift message goes through the
    // default and comes back as a call of the virtual ShiftFocus.
    switch (M.Msg) {
    case CN_NOTIFY: CNNotify(M); return;
    case CM_COLORCHANGED: CMColorChanged(M); return;
    case CM_VISIBLECHANGED:
    case CM_SHOWINGCHANGED: CMVisibleChanged(M); return;
    case WM_SETFOCUS: WMFocusChanged(M, true); return;
    case WM_KILLFOCUS: WMFocusChanged(M, false); return;
    case CM_FONTCHANGED: CMFontChanged(M, false); return;
    case CM_PARENTFONTCHANGED: CMFontChanged(M, true); return;
    default: TCustomDateTimePicker::Dispatch(M); return;
    }
}

void TExtDateTimePicker::PaintWindow(TCanvas& Canvas)
{
    // Properties may have changed without a sync up to the first paint; syncing before the
    // inherited painting puts the inner picker right in the first picture.
    if (m_firstRun) {
        m_firstRun = false;
        SyncTimePicker();
    }
    TCustomDateTimePicker::PaintWindow(Canvas);
}

void TExtDateTimePicker::Resize()
{
    TCustomDateTimePicker::Resize();
    SyncTimePicker();
}

void TExtDateTimePicker::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    TCustomDateTimePicker::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (PickerLabel() && PickerLabel()->Parent()) PlaceLabel();
}

void TExtDateTimePicker::SetParent(TWinControl* AParent)
{
    TCustomDateTimePicker::SetParent(AParent);
    // The label is a sibling on the same parent, not a child of the picker, so it has to be moved
    // along by hand.
    if (PickerLabel()) PickerLabel()->SetParent(AParent);
}

// --- the label --------------------------------------------------------------------------------------------

void TExtDateTimePicker::PlaceLabel()
{
    TLabel* label = m_label.Label();
    if (!label) return;
    label->SetTransparent(m_label.Transparent);
    label->SetFont(m_parentFontAtLoad ? Font() : LabelFont());
    m_label.Place(m_label.CaptionTextWidth());
}

void TExtDateTimePicker::SetLabelCaption(const String& Value)
{
    const bool created = !m_label.Label();
    m_label.SetCaption(Value);
    // The first caption creates the label, so its handlers are hooked up once, here. They look at
    // the picker's events at the time of the click, which may therefore be assigned later.
    if (created) {
        m_label.Label()->OnClick = [this](TObject*) {
            if (OnLabelClick) OnLabelClick(this);
        };
        m_label.Label()->OnDblClick = [this](TObject*) {
            if (OnLabelDblClick) OnLabelDblClick(this);
        };
    }
    PlaceLabel();
}

void TExtDateTimePicker::SetLabelPosition(TLabelPosition Value)
{
    m_label.Position = Value;
    PlaceLabel();
}

void TExtDateTimePicker::SetLabelMargin(Integer Value)
{
    m_label.Margin = Value;
    PlaceLabel();
}

void TExtDateTimePicker::SetLabelTransparent(bool Value)
{
    m_label.Transparent = Value;
    PlaceLabel();
}

void TExtDateTimePicker::SetLabelAlwaysEnabled(bool Value)
{
    m_label.AlwaysEnabled = Value;
    // Turning the setting off does not touch the label at once; it follows the picker's state from
    // the next FollowEnabled call on.
    if (Value && PickerLabel()) PickerLabel()->SetEnabled(true);
}

void TExtDateTimePicker::Loaded()
{
    TCustomDateTimePicker::Loaded();
    if (!(ComponentState() & csDesigning)) {
        CreateTimePicker();
        SyncTimePicker();
        if (!Checked()) {
            SetChecked(false);
            // SetChecked disables the inner picker only when the checkbox is shown; this line
            // covers an unchecked picker without one.
            if (m_timePicker) m_timePicker->SetEnabled(false);
        }
    }
    m_label.FollowEnabled(Enabled());
    if (ParentFont() && PickerLabel()) PickerLabel()->SetFont(Font());
    // Has to be set before PlaceLabel, which chooses between the picker's font and the label's own
    // by it.
    m_parentFontAtLoad = ParentFont();
    PlaceLabel();
}

}  // namespace gw
