// The print settings section of an INI file.
#include "grid/model/print_settings_file.h"

#include "grid/foundation/csv_utils.h"
#include "grid/model/ext_grid_error.h"
#include "platform/graphics/font.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/string_list.h"

namespace gw {

namespace {

// Ten metres of paper, ten centimetres taken back (a spacing drawn in) and thousand-point letters
// (a negative size is a height in pixels): far beyond any page, well within the layout's sums.
constexpr Integer MaxPrintDistance = 100000;
constexpr Integer MaxPrintInset = 1000;
constexpr Integer MaxPrintFontSize = 1000;

bool InQuotes(StringView Value) { return Value.size() >= 2 && Value.front() == u'"' && Value.back() == u'"'; }

bool BlankAtAnEnd(StringView Value) { return !Value.empty() && (Value.front() <= u' ' || Value.back() <= u' '); }

// The file gives a value back without the blanks at its ends: a text that has some (or that is
// itself in double quotes, so that it reads back as it is) is written in double quotes. A file
// whose value stands in quotes of its own for any other reason keeps them.
String QuotedText(StringView Value)
{
    return BlankAtAnEnd(Value) || InQuotes(Value) ? u"\"" + String(Value) + u"\"" : String(Value);
}

String UnquotedText(String Value)
{
    if (!InQuotes(Value)) return Value;
    const StringView inner = StringView(Value).substr(1, Value.size() - 2);
    return BlankAtAnEnd(inner) || InQuotes(inner) ? String(inner) : Value;
}

// One section of an open INI file, in the section's value forms.
class TPrintSection {
public:
    TPrintSection(const String& FileName, String Section) : m_file(FileName), m_section(std::move(Section)) {}

    void PutInt(StringView Key, Integer Value) { m_file.WriteInteger(m_section, Key, Value); }
    void PutFlag(StringView Key, bool Value) { m_file.WriteString(m_section, Key, Value ? u"Y" : u"N"); }
    void PutText(StringView Key, StringView Value) { m_file.WriteString(m_section, Key, QuotedText(Value)); }
    void PutFont(StringView Prefix, const TFont& F)
    {
        const String p(Prefix);
        PutText(p + u"Name", F.Name());
        PutInt(p + u"Size", F.Size());
        PutInt(p + u"Style", F.Style());
        PutInt(p + u"Color", F.Color());
    }

    Integer Int(StringView Key, Integer Default) { return m_file.ReadInteger(m_section, Key, Default); }
    // A page distance or a font size: one beyond what a page can hold made the layout's sums
    // overflow, so the file is refused.
    Integer Bounded(StringView Key, Integer Default, Integer Low, Integer High)
    {
        const Integer v = Int(Key, Default);
        if (v < Low || v > High)
            throw EExtGridError(u"The print settings hold \"" + String(Key) + u"\" out of range: " + IntToStr(v));
        return v;
    }
    Integer Distance(StringView Key, Integer Default)
    {
        return Bounded(Key, Default, -MaxPrintInset, MaxPrintDistance);
    }
    bool Flag(StringView Key, bool Default) { return m_file.ReadString(m_section, Key, Default ? u"Y" : u"N") == u"Y"; }
    String Text(StringView Key, StringView Default = u"")
    {
        return UnquotedText(m_file.ReadString(m_section, Key, Default));
    }
    // An ordinal from First to Last, or nothing.
    template <class E>
    void Enum(StringView Key, E& Value, Integer First, Integer Last)
    {
        if (const Integer v = Int(Key, 0); v >= First && v <= Last) Value = static_cast<E>(v);
    }
    TPrintPosition Position(StringView Key)
    {
        const Integer v = Int(Key, 0);
        return v >= 1 && v <= 6 ? static_cast<TPrintPosition>(v) : ppNone;
    }
    void ReadFont(StringView Prefix, TFont& F)
    {
        const String p(Prefix);
        F.SetName(Text(p + u"Name", u"Arial"));
        F.SetSize(Bounded(p + u"Size", 10, -MaxPrintFontSize, MaxPrintFontSize));
        F.SetStyle(static_cast<TFontStyles>(F.Style() | (Int(p + u"Style", 0) & 0x0F)));
        F.SetColor(Int(p + u"Color", 0));
    }

    void Update() { m_file.UpdateFile(); }

private:
    TMemIniFile m_file;
    String m_section;
};

}  // namespace

void SavePrintSettings(const TPrintSettings& S, const String& FileName, const String& Section)
{
    TPrintSection f(FileName, Section);
    f.PutInt(u"ColumnSpacing", S.ColumnSpacing);
    f.PutInt(u"RowSpacing", S.RowSpacing);
    f.PutInt(u"TitleSpacing", S.TitleSpacing);
    f.PutInt(u"FixedHeight", S.FixedHeight);
    f.PutInt(u"FixedWidth", S.FixedWidth);
    f.PutFlag(u"Centered", S.Centered);
    f.PutFlag(u"NoAutoSize", S.NoAutoSize);
    f.PutFlag(u"UseFixedHeight", S.UseFixedHeight);
    f.PutFlag(u"UseFixedWidth", S.UseFixedWidth);
    f.PutFlag(u"RepeatFixedRows", S.RepeatFixedRows);
    f.PutFlag(u"RepeatFixedCols", S.RepeatFixedCols);
    f.PutFlag(u"UseDisplFont", S.UseDisplayFont);
    f.PutFlag(u"UseDefOrientation", S.UseDefaultOrientation);
    f.PutInt(u"Borders", S.Borders);
    f.PutInt(u"BorderColor", S.BorderColor);
    f.PutInt(u"BorderStyle", S.BorderStyle);
    f.PutInt(u"Date", S.Date);
    f.PutInt(u"PageNr", S.PageNr);
    f.PutInt(u"Title", S.Title);
    f.PutInt(u"Time", S.Time);
    f.PutText(u"DateFormat", S.DateFormat);
    f.PutText(u"TitleText", S.TitleText);
    f.PutInt(u"FooterSize", S.FooterSize);
    f.PutInt(u"HeaderSize", S.HeaderSize);
    f.PutInt(u"LeftSize", S.LeftSize);
    f.PutInt(u"RightSize", S.RightSize);
    f.PutInt(u"FitToPage", S.FitToPage);
    f.PutFont(u"Font", *S.Font());
    f.PutFont(u"HeaderFont", *S.HeaderFont());
    f.PutFont(u"FooterFont", *S.FooterFont());
    f.PutText(u"PageNumSep", S.PageNumSep);
    f.PutText(u"PageSuffix", S.PageSuffix);
    f.PutText(u"PagePrefix", S.PagePrefix);
    f.PutInt(u"Orientation", S.Orientation);
    f.PutText(u"TitleLines", EscapeNewlines(S.TitleLines()->Text()));
    f.PutFlag(u"PrintGraphics", S.PrintGraphics);
    f.Update();
}

// The settings are read whole into a copy and the file rewritten before they change: a load that
// is refused (a number the layout cannot take, a file that cannot be rewritten) leaves them as
// they were.
void LoadPrintSettings(TPrintSettings& Target, const String& FileName, const String& Section)
{
    TPrintSection f(FileName, Section);
    TPrintSettings S(Target.Owner());
    S.Assign(&Target);
    S.ColumnSpacing = f.Distance(u"ColumnSpacing", 20);
    S.RowSpacing = f.Distance(u"RowSpacing", 20);
    S.TitleSpacing = f.Distance(u"TitleSpacing", 20);
    S.FixedHeight = f.Distance(u"FixedHeight", 0);
    S.FixedWidth = f.Distance(u"FixedWidth", 0);
    S.Centered = f.Flag(u"Centered", true);
    S.NoAutoSize = f.Flag(u"NoAutoSize", false);
    S.UseFixedHeight = f.Flag(u"UseFixedHeight", false);
    S.UseFixedWidth = f.Flag(u"UseFixedWidth", false);
    S.RepeatFixedRows = f.Flag(u"RepeatFixedRows", false);
    S.RepeatFixedCols = f.Flag(u"RepeatFixedCols", false);
    S.UseDisplayFont = f.Flag(u"UseDisplFont", false);
    S.UseDefaultOrientation = f.Flag(u"UseDefOrientation", false);
    f.Enum(u"Borders", S.Borders, pbNoborder, pbCustom);
    S.BorderColor = f.Int(u"BorderColor", 0);
    f.Enum(u"BorderStyle", S.BorderStyle, psSolid, psInsideFrame);
    S.Date = f.Position(u"Date");
    S.PageNr = f.Position(u"PageNr");
    S.Title = f.Position(u"Title");
    S.Time = f.Position(u"Time");
    S.DateFormat = f.Text(u"DateFormat");
    S.TitleText = f.Text(u"TitleText");
    S.FooterSize = f.Distance(u"FooterSize", 100);
    S.HeaderSize = f.Distance(u"HeaderSize", 100);
    S.LeftSize = f.Distance(u"LeftSize", 100);
    S.RightSize = f.Distance(u"RightSize", 100);
    f.Enum(u"FitToPage", S.FitToPage, fpNever, fpCustom);
    f.ReadFont(u"Font", *S.Font());
    f.ReadFont(u"HeaderFont", *S.HeaderFont());
    f.ReadFont(u"FooterFont", *S.FooterFont());
    S.PageNumSep = f.Text(u"PageNumSep");
    S.PageSuffix = f.Text(u"PageSuffix");
    S.PagePrefix = f.Text(u"PagePrefix");
    f.Enum(u"Orientation", S.Orientation, poPortrait, poLandscape);
    S.TitleLines()->SetText(UnescapeNewlines(f.Text(u"TitleLines")));
    S.PrintGraphics = f.Flag(u"PrintGraphics", false);
    f.Update();
    Target.Assign(&S);
}

}  // namespace gw
