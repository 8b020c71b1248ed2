// The visual-properties file: one walk over the properties, in file order, for writing and reading.
#include "grid/model/visual_props.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"

#include <array>
#include <unordered_map>

namespace gw {

namespace {

// Saves and loads the visual properties through one walk, VisitProps, which hands each key and its
// property to a visitor. TWriter appends a "Key=Value" line per call; TReader first indexes the
// file's lines by key and then sets each property from its index. SaveVisualProps builds the whole
// text before it writes the file, and LoadVisualProps reads the whole file before it changes a
// property. The name tables are indexed by the enumeration's value, so their entries must stay in
// the order of the enumerators.
constexpr std::array<const char16_t*, 7> kControlStyles = {u"csClassic", u"csFlat",  u"csWinXP", u"csBevel",
                                                           u"csZEQ",     u"csGlyph", u"csTheme"};
// glCustom has no name: it is written empty, and reading it leaves the look.
constexpr std::array<const char16_t*, 9> kLooks = {u"glStandard", u"glSoft",  u"glClassic", u"glZEQ",       u"glXP",
                                                   u"glListView", u"glVista", u"glWin7",    u"glOffice2007"};
constexpr std::array<const char16_t*, 4> kDisplays = {u"bdTile", u"bdFixed", u"bdGradientHorz", u"bdGradientVert"};
constexpr std::array<const char16_t*, 3> kCells = {u"bcNormal", u"bcFixed", u"bcAll"};
constexpr std::array<std::pair<TFontStyle, const char16_t*>, 4> kStyles = {
    {{fsBold, u"fsBold"}, {fsItalic, u"fsItalic"}, {fsUnderline, u"fsUnderline"}, {fsStrikeOut, u"fsStrikeOut"}}};

// The graphics layer names these as well; the file never did.
bool IsLaterAlias(StringView Name)
{
    // A colour with one of these names is written as a number instead, and reading refuses the
    // name, which then fails as an integer text.
    return SameText(Name, u"clWindowText") || SameText(Name, u"clLtGray") || SameText(Name, u"clDkGray");
}

// Visits every property in the file's order. Reading applies the grid lines right after the
// search footer, as the grid always has; writing keeps them after the grouping.
template <class Props, class V>
void VisitProps(Props& P, V& v, bool ReadOrder)
{
    // Props is const when writing and mutable when reading, so each call must fit both visitors:
    // TWriter takes the value, TReader a reference to it. A property added here is both saved and
    // loaded, and a file without its key then reads it as empty, which raises for an Int or
    // LowByte.
    v.Colour(u"Color", P.Color);
    v.Colour(u"HintColor", P.HintColor);
    v.Colour(u"SelectionColor", P.SelectionColor);
    v.Colour(u"SelectionColorTo", P.SelectionColorTo);
    v.Colour(u"SelectionMirrorColor", P.SelectionMirrorColor);
    v.Colour(u"SelectionMirrorColorTo", P.SelectionMirrorColorTo);
    v.Colour(u"SelectionTextColor", P.SelectionTextColor);
    v.Colour(u"URLColor", P.URLColor);
    v.Flag(u"URLShow", P.URLShow);
    v.Flag(u"URLShowInText", P.URLShowInText);
    v.Colour(u"ScrollColor", P.ScrollColor);
    v.Colour(u"ActiveRowColor", P.ActiveRowColor);
    v.Flag(u"ActiveRowShow", P.ActiveRowShow);
    v.Flag(u"ActiveCellShow", P.ActiveCellShow);
    v.Font(u"Font", P.Font);
    v.Colour(u"ActiveCellColor", P.ActiveCellColor);
    v.Colour(u"ActiveCellColorTo", P.ActiveCellColorTo);
    v.Font(u"ActiveCellFont", P.ActiveCellFont);
    v.Font(u"FixedFont", P.FixedFont);
    v.Colour(u"Balloon.BackgroundColor", P.Balloon.BackgroundColor);
    v.Colour(u"Balloon.TextColor", P.Balloon.TextColor);
    v.LowByte(u"Balloon.Transparency", P.Balloon.Transparency);
    v.Colour(u"Bands.PrimaryColor", P.Bands.PrimaryColor);
    v.Colour(u"Bands.SecondaryColor", P.Bands.SecondaryColor);
    v.Flag(u"Bands.Active", P.Bands.Active);
    v.Colour(u"SortSettings.IndexColor", P.SortSettings.IndexColor);
    v.Colour(u"FloatingFooter.Color", P.FloatingFooter.Color);
    v.Int(u"ControlLook.CheckSize", P.ControlLook.CheckSize);
    v.Colour(u"ControlLook.Color", P.ControlLook.Color);
    v.Colour(u"ControlLook.CommentColor", P.ControlLook.CommentColor);
    v.Enum(u"ControlLook.ControlStyle", P.ControlLook.ControlStyle, kControlStyles);
    v.Colour(u"ControlLook.FixedGradientFrom", P.ControlLook.FixedGradientFrom);
    v.Colour(u"ControlLook.FixedGradientTo", P.ControlLook.FixedGradientTo);
    v.Int(u"ControlLook.RadioSize", P.ControlLook.RadioSize);
    v.Flag(u"ControlLook.FlatButton", P.ControlLook.FlatButton);
    v.Colour(u"ControlLook.ProgressBorderColor", P.ControlLook.ProgressBorderColor);
    v.Flag(u"ControlLook.ProgressXP", P.ControlLook.ProgressXP);
    v.Enum(u"Look", P.Look, kLooks);
    v.Colour(u"SearchFooter.Color", P.SearchFooter.Color);
    v.Colour(u"SearchFooter.ColorTo", P.SearchFooter.ColorTo);
    const auto gridLines = [&] {
        v.Colour(u"GridLineColor", P.GridLineColor);
        v.Colour(u"GridFixedLineColor", P.GridFixedLineColor);
    };
    // Values are looked up by key, so the order matters only when one fails to convert. With
    // "Grouping.HeaderLineWidth=x" the exception comes after both line colours have been applied;
    // in file order they would have been left untouched.
    if (ReadOrder) gridLines();
    v.Colour(u"Grouping.HeaderColor", P.Grouping.HeaderColor);
    v.Colour(u"Grouping.HeaderColorTo", P.Grouping.HeaderColorTo);
    v.Colour(u"Grouping.HeaderTextColor", P.Grouping.HeaderTextColor);
    v.Flag(u"Grouping.HeaderUnderline", P.Grouping.HeaderUnderline);
    v.Colour(u"Grouping.HeaderLineColor", P.Grouping.HeaderLineColor);
    v.Int(u"Grouping.HeaderLineWidth", P.Grouping.HeaderLineWidth);
    v.Colour(u"Grouping.SummaryColor", P.Grouping.SummaryColor);
    v.Colour(u"Grouping.SummaryColorTo", P.Grouping.SummaryColorTo);
    v.Colour(u"Grouping.SummaryTextColor", P.Grouping.SummaryTextColor);
    v.Flag(u"Grouping.SummaryLine", P.Grouping.SummaryLine);
    v.Colour(u"Grouping.SummaryLineColor", P.Grouping.SummaryLineColor);
    v.Int(u"Grouping.SummaryLineWidth", P.Grouping.SummaryLineWidth);
    if (!ReadOrder) gridLines();
    v.Int(u"BackGround.Top", P.BackGround.Top);
    v.Int(u"BackGround.Left", P.BackGround.Left);
    v.Enum(u"BackGround.Display", P.BackGround.Display, kDisplays);
    v.Enum(u"BackGround.Cells", P.BackGround.Cells, kCells);
    v.Colour(u"BackGround.Color", P.BackGround.Color);
    v.Colour(u"BackGround.ColorTo", P.BackGround.ColorTo);
}

class TWriter {
public:
    String Text;

    void Colour(StringView Key, TColor Value) { Line(Key, VisualColorToString(Value)); }
    void Flag(StringView Key, bool Value) { Line(Key, Value ? u"true" : u"false"); }
    void Int(StringView Key, Integer Value) { Line(Key, IntToStr(Value)); }
    void LowByte(StringView Key, Byte Value) { Int(Key, Value); }
    template <class E, size_t N>
    void Enum(StringView Key, E Value, const std::array<const char16_t*, N>& Names)
    {
        // A value beyond the table, such as glCustom, gives an empty text, which TReader::Enum
        // matches to no name.
        const auto ordinal = static_cast<size_t>(Value);
        Line(Key, ordinal < N ? String(Names[ordinal]) : String());
    }
    void Font(StringView Name, const TVisualFont& F)
    {
        // The name becomes a key prefix: "Font" gives "Font.Color", "Font.Style", "Font.Size" and
        // "Font.Name". TReader::Font must build the same keys.
        const String prefix = String(Name) + u".";
        Colour(prefix + u"Color", F.Color);
        // Bold and underline together give "fsBold,fsUnderline"; a plain font gives an empty text.
        String styles;
        for (const auto& [style, name] : kStyles)
            if (F.Style & style) styles.append(styles.empty() ? u"" : u",").append(name);
        Line(prefix + u"Style", styles);
        Int(prefix + u"Size", F.Size);
        Line(prefix + u"Name", F.Name);
    }

private:
    // Nothing is escaped. An equals sign in a value survives because the reader splits at the
    // first one, but a line break in a value would end its line early.
    void Line(StringView Key, StringView Value) { Text += String(Key) + u"=" + String(Value) + u"\r\n"; }
};

class TReader {
public:
    explicit TReader(const TStrings& Lines)
    {
        // "Font.Name=A=B" is stored as key "FONT.NAME" with value "A=B". Lines without an equals
        // sign are skipped, and try_emplace keeps the first of two lines with the same key.
        for (Integer i = 0; i < Lines.Count(); ++i) {
            const String line = Lines.Strings(i);
            const size_t eq = line.find(u'=');
            if (eq != String::npos)
                m_values.try_emplace(UpperCase(StringView(line).substr(0, eq)), line.substr(eq + 1));
        }
    }

    void Colour(StringView Key, TColor& Value)
    {
        // A missing key and an empty value look alike here, and both reset the colour to clNone
        // instead of keeping the old one. A text that fails to convert throws before the
        // assignment, so Value then stays as it was.
        const String text = Find(Key);
        Value = text.empty() ? clNone : VisualStringToColor(text);
    }
    // Only "true", in any case, switches the flag on; "1" or a missing key switches it off.
    void Flag(StringView Key, bool& Value) { Value = UpperCase(Find(Key)) == u"TRUE"; }
    void Int(StringView Key, Integer& Value) { Value = StrToInt(Find(Key)); }
    // Keeps the low eight bits: 300 becomes 44 and -1 becomes 255.
    void LowByte(StringView Key, Byte& Value) { Value = static_cast<Byte>(StrToInt(Find(Key)) & 0xFF); }
    template <class E, size_t N>
    void Enum(StringView Key, E& Value, const std::array<const char16_t*, N>& Names)
    {
        const String text = Find(Key);
        // Without a match Value is not touched, so an unknown or missing name keeps the current
        // setting.
        for (size_t i = 0; i < N; ++i)
            if (SameText(text, Names[i])) Value = static_cast<E>(i);
    }
    void Font(StringView Name, TVisualFont& F)
    {
        const String prefix = String(Name) + u".";
        Colour(prefix + u"Color", F.Color);
        const String styles = Find(prefix + u"Style");
        // Cleared first, so that an empty or missing style line gives a plain font instead of
        // adding to the old styles.
        F.Style = 0;
        // Each name is searched for anywhere in the text, so neither the order nor the separator
        // matters.
        for (const auto& [style, name] : kStyles)
            if (Pos(name, styles) > 0) F.Style |= style;
        // Colour and style are already set when a bad size throws here; the name is then left
        // alone.
        Int(prefix + u"Size", F.Size);
        if (String name = Find(prefix + u"Name"); !name.empty()) F.Name = std::move(name);
    }

private:
    String Find(StringView Key) const
    {
        // Keys are stored in upper case, so the lookup must convert too. The result is empty for a
        // missing key, which each caller handles in its own way.
        const auto it = m_values.find(UpperCase(Key));
        return it == m_values.end() ? String() : it->second;
    }

    std::unordered_map<String, String> m_values;
};

}  // namespace

String VisualColorToString(TColor Color)
{
    String name;
    if (ColorToIdent(Color, name) && !IsLaterAlias(name)) return name;
    // The cast to unsigned keeps the bit pattern of system colours, whose top bit is set, so they
    // come out as eight digits without a sign.
    return String(u"$").append(IntToHex(static_cast<Cardinal>(Color), 8));
}

TColor VisualStringToColor(StringView Text)
{
    Integer value = 0;
    // Names are tried first; value counts only when IdentToColor succeeds. The "$" texts of
    // VisualColorToString are read by StrToInt below.
    if (!IsLaterAlias(Text) && IdentToColor(Text, value)) return value;
    return StrToInt(Text);
}

void SaveVisualProps(const TVisualProps& Props, const String& FileName)
{
    TWriter writer;
    // The false selects the file's order, with the grid lines after the grouping.
    VisitProps(Props, writer, false);
    try {
        // The write goes through the atomic writer, so a failed save leaves the old file in place.
        // Stream errors are turned into the one exception callers expect, with the file name in
        // it.
        WriteFileAtomic(FileName, StringToAnsi(writer.Text));
    } catch (const EStreamError&) {
        throw EFCreateError(u"Cannot Create " + FileName);
    }
}

void LoadVisualProps(TVisualProps& Props, const String& FileName)
{
    TStringList lines;
    try {
        // This comes before any change to Props, so a file that cannot be read leaves them all as
        // they were.
        lines.LoadFromFile(FileName, TTextEncoding::Ansi);
    } catch (const EStreamError&) {
        throw EFOpenError(u"Cannot open file " + FileName);
    }
    TReader reader(lines);
    // Conversion errors are not caught here: they reach the caller with the properties visited so
    // far already changed.
    VisitProps(Props, reader, true);
}

}  // namespace gw
