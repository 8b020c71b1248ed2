// One column's comparison of two cell texts, format by format.
#include "grid/model/row_compare.h"

#include "grid/foundation/date_utils.h"
#include "grid/foundation/markup_text.h"
#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/cell_number.h"
#include "grid/model/sort_key_rows.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"

#include <string>

namespace gw {

namespace {

// Orders two cell texts by one column's rule. CompareCells settles the format first, looking at
// the texts where the rule leaves it open, and then compares parsed values, the texts themselves,
// or what the grid answers for check boxes, pictures and custom orders. The same work can be split
// for sorting: MakeCellSortKey parses a cell once and CompareCellKeys compares two such keys, for
// the formats SortFormatHasKeys accepts. Both routes share the detection and parsing helpers, so a
// change in those reaches both.
template <class T>
Integer Sign(T A, T B)
{
    return (A > B) - (A < B);
}

Integer Sign(Integer Value) { return (Value > 0) - (Value < 0); }

bool IsNumberText(StringView Text)
{
    const TNumberTextClass kind = ClassifyNumberText(Text);
    return kind == ntInteger || kind == ntDecimal || kind == ntScientific;
}

bool Contains(StringView Text, Char C) { return Text.find(C) != StringView::npos; }

// A separator at the second or third place, with a number character on both sides.
bool SeparatedNumbers(StringView A, size_t At)
{
    // The range tests come before the indexing: a separator that was not found (npos) fails At <=
    // 2, and At 0 fails before At - 1 could wrap. In "12/05/2024" the first "/" is at 2, between
    // "2" and "0", and passes.
    return At >= 1 && At <= 2 && At + 1 < A.size() && IsNumberChar(A[At - 1]) && IsNumberChar(A[At + 1]);
}

TSortTextShape ShapeOf(StringView A)
{
    TSortTextShape shape{.Number = IsNumberText(A)};
    // A number is settled already; the date and time fields keep their initial values, since
    // DetectSortFormat tests Number first.
    if (shape.Number) return shape;
    const Char timeSeparator = GetTimeSeparatorChar();
    const size_t date = A.find(GetDateSeparatorChar());
    shape.DateWindow = date >= 1 && date <= 2 && date + 1 < A.size();
    shape.DateSeparated = shape.DateWindow && SeparatedNumbers(A, date);
    shape.HasTime = Contains(A, timeSeparator);
    shape.TimeSeparated = SeparatedNumbers(A, A.find(timeSeparator));
    return shape;
}

TSortStyle DetectSortFormat(const TSortTextShape& A, bool BHasDate, bool BHasTime, bool IgnoreCase)
{
    // The first text proposes a format and the second only confirms it by holding the separator.
    // With "/" and ":" as separators, "1/2/2024 10:30" against "3/4/2024" gives ssDateTime, but
    // against "none" a text format. A text with a date window is not tried as a time.
    if (A.Number) return ssNumeric;
    if (A.DateWindow) {
        if (A.DateSeparated && BHasDate) return A.HasTime ? ssDateTime : ssDate;
    } else if (A.TimeSeparated && BHasTime) {
        return ssTime;
    }
    return IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
}

TSortStyle DetectSortFormat(StringView A, StringView B, bool IgnoreCase)
{
    return DetectSortFormat(ShapeOf(A), Contains(B, GetDateSeparatorChar()), Contains(B, GetTimeSeparatorChar()),
                            IgnoreCase);
}

// ---- numbers -------------------------------------------------------------------------------

void DeleteFirst(String& Text, StringView Part)
{
    if (Part.empty()) return;
    const size_t at = Text.find(Part);
    if (at != String::npos) Text.erase(at, Part.size());
}

// The text as the numeric formats read it: suffix, prefix and (financial) thousand separators
// removed, the locale's decimal separator turned into ".".
String NumberText(StringView Text, const TCellSortRule& Rule, bool Financial)
{
    String text(Text);
    DeleteFirst(text, Rule.Suffix);
    DeleteFirst(text, Rule.Prefix);
    // Thousand separators must go before the decimal separator is turned: with "." for thousands
    // and "," for decimals, "1.234,50" becomes "1234,50" and then "1234.50". In the other order
    // the new point would be erased too.
    if (Financial) std::erase(text, GetThousandSeparatorChar());
    const Char decimal = GetDecimalSeparatorChar();
    if (decimal != u'.') {
        const size_t at = text.find(decimal);
        if (at != String::npos) text[at] = u'.';
    }
    return text;
}

// A text that does not convert counts as 0 (so two such texts are equal).
double NumberValue(StringView Text)
{
    double value = 0;
    return TryStrictTextToFloat(Text, value) ? value : 0;
}

// ---- dates and times -----------------------------------------------------------------------

TDateTime DateTimeValue(StringView Text)
{
    TDateTime value = 0;
    return Text.empty() || !TryStrToDateTime(Text, value) ? 0 : value;
}

TDateTime TimeValue(StringView Text)
{
    TDateTime value = 0;
    return TryStrToTime(Text, value) ? value : 0;
}

TDateTime ShortDateValue(StringView Text, bool DayFirst)
{
    // These parsers report a bad text by raising; it becomes 0 here, as in the other readers, so
    // one unreadable cell does not end a sort.
    try {
        return DayFirst ? ParseShortDateEU(Text) : ParseShortDateUS(Text);
    } catch (const EConvertError&) {
        return 0;
    }
}

// ---- values of the formats that order by a number -----------------------------------------

bool OrdersByValue(TSortStyle Style)
{
    // Keep this list in step with FormatValue: a format named only here would read every text as
    // 0.
    switch (Style) {
    case ssNumeric:
    case ssFinancial:
    case ssDate:
    case ssDateTime:
    case ssTime:
    case ssShortDateEU:
    case ssShortDateUS: return true;
    default: return false;
    }
}

TSortValue FormatValue(TSortStyle Style, StringView Text, const TCellSortRule& Rule)
{
    switch (Style) {
    case ssNumeric:
    case ssFinancial: {
        // Nothing to remove and "." as the decimal separator: the text is read as it stands.
        if (Style == ssNumeric && Rule.Prefix.empty() && Rule.Suffix.empty() && GetDecimalSeparatorChar() == u'.')
            return {NumberValue(Text), Text.empty()};
        const String text = NumberText(Text, Rule, Style == ssFinancial);
        // Blankness is judged after the removal, so a cell that holds nothing but the prefix
        // counts as empty.
        return {NumberValue(text), text.empty()};
    }
    case ssDate:
    case ssDateTime: return {DateTimeValue(Text), Text.empty()};
    case ssTime: return {TimeValue(Text), Text.empty()};
    case ssShortDateEU: return {ShortDateValue(Text, true), Text.empty()};
    case ssShortDateUS: return {ShortDateValue(Text, false), Text.empty()};
    default: return {0, Text.empty()};
    }
}

Integer CompareValues(const TSortValue& A, const TSortValue& B, const TCellSortRule& Rule)
{
    // The Empty flags travel beside the values because a blank and an unreadable text both read as
    // 0.
    return CompareSortValues(Rule, A.Value, A.Empty, B.Value, B.Empty);
}

Integer CompareTexts(TSortStyle Style, StringView A, StringView B, const TCellSortRule& Rule)
{
    return CompareSortTexts(Rule, Style == ssAlphaNoCase, A, B);
}

struct TDefaultCompareGrid : TCellCompareGrid {};

}  // namespace

void TCellCompareGrid::StripMarkup(String& A, String& B) const
{
    A = MarkupToPlainText(A);
    B = MarkupToPlainText(B);
}

TSortStyle StartSortFormat(bool AutoFormat, bool IgnoreCase)
{
    // Automatic wins over IgnoreCase, which is applied later, when detection falls back to a text
    // format.
    if (AutoFormat) return ssAutomatic;
    return IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
}

TSortStyle ResolveSortFormat(TSortStyle Style, StringView A, StringView B, bool IgnoreCase, bool CheckBoxCell)
{
    switch (Style) {
    case ssAutomatic: return CheckBoxCell ? ssCheckBox : DetectSortFormat(A, B, IgnoreCase);
    // Both texts must be numbers: "10" and "9" compare as numbers, "10" and "x" as texts.
    case ssAlphaNumeric: return IsNumberText(A) && IsNumberText(B) ? ssNumeric : ssAlphabetic;
    case ssAlphaNumericNoCase: return IsNumberText(A) && IsNumberText(B) ? ssNumeric : ssAlphaNoCase;
    default: return Style;
    }
}

Integer CompareCells(const TCellSortRule& Rule, StringView A, StringView B, const TCellCompareGrid& Grid)
{
    const bool checkBoxCell = Rule.Style == ssAutomatic && Grid.IsCheckBoxCell();
    const TSortStyle style = ResolveSortFormat(Rule.Style, A, B, Rule.IgnoreCase, checkBoxCell);
    if (OrdersByValue(style)) return CompareValues(FormatValue(style, A, Rule), FormatValue(style, B, Rule), Rule);
    // The texts as the format leaves them decide what is blank.
    bool aEmpty = A.empty(), bEmpty = B.empty();
    Integer result = 0;
    switch (style) {
    case ssAutomatic:
    case ssAlphaNumeric:
    case ssAlphaNumericNoCase:  // resolved above
    case ssAlphabetic:
    case ssAlphaCase:
    case ssAlphaNoCase: return CompareTexts(style, A, B, Rule);
    case ssCustom: result = Grid.CustomCompare(A, B); break;
    case ssRaw: result = Grid.RawCompare(); break;
    case ssHTML: {
        // Copies, because StripMarkup overwrites its arguments.
        String a(A), b(B);
        Grid.StripMarkup(a, b);
        // Taken again after stripping: a cell whose markup leaves no plain text is a blank, though
        // its source is not empty.
        aEmpty = a.empty();
        bEmpty = b.empty();
        result = CompareOrdinalTexts(a, b, false);
        break;
    }
    case ssImages: {
        const auto [a, b] = Grid.PictureKeys();
        result = Sign(a, b);
        break;
    }
    case ssCheckBox: {
        const auto [a, b] = Grid.CheckStates();
        result = Sign(a, b);
        break;
    }
    // Only the sign of the library's result has a meaning, so it is reduced to -1, 0 or 1.
    case ssAnsiAlphaCase: result = Sign(AnsiCompareStr(A, B)); break;
    case ssAnsiAlphaNoCase: result = Sign(AnsiCompareText(A, B)); break;
    default: break;  // the formats that order by value, above
    }
    return Rule.IgnoreBlanks ? PlaceSortBlanks(result, aEmpty, bEmpty, Rule) : result;
}

bool SortFormatHasKeys(TSortStyle Style) { return Style == ssAutomatic || OrdersByValue(Style); }

bool SortFormatOrdersByValue(TSortStyle Style) { return OrdersByValue(Style); }

bool SortFormatOrdersByText(TSortStyle Style)
{
    return Style == ssAlphabetic || Style == ssAlphaCase || Style == ssAlphaNoCase;
}

TSortStyle SettledAutomaticFormat(StringView Text, bool CheckBoxCell, bool IgnoreCase)
{
    // Finds the format that automatic detection gives whenever Text comes first, whatever the
    // second text is. "42" settles as ssNumeric; "12/05/2024", with "/" as date separator, stays
    // ssAutomatic because the other text still has a say.
    if (CheckBoxCell) return ssCheckBox;
    const TSortTextShape shape = ShapeOf(Text);
    if (shape.Number) return ssNumeric;
    // DetectSortFormat's date and time tests, which only the second text's separators decide.
    if (shape.DateWindow ? shape.DateSeparated : shape.TimeSeparated) return ssAutomatic;
    return IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
}

TCellSortKey MakeCellSortKey(const TCellSortRule& Rule, StringView Text, bool CheckBoxCell, bool Checked)
{
    TCellSortKey key{.CheckBoxCell = CheckBoxCell, .Checked = Checked};
    if (Rule.Style != ssAutomatic) {
        // For a fixed format Number holds that format's value, a date or time included;
        // CompareCellKeys relies on this.
        key.Number = FormatValue(Rule.Style, Text, Rule);
        return key;
    }
    // Whatever format the first text of a pair picks, the second is read by it too: a number
    // by the numeric rule always, a date or a time only where the text holds its separator
    // (without it the pair is not compared as dates or times).
    key.Shape = ShapeOf(Text);
    key.HasDate = Contains(Text, GetDateSeparatorChar());
    key.HasTime = Contains(Text, GetTimeSeparatorChar());
    key.Number = FormatValue(ssNumeric, Text, Rule);
    // An unset Date or Time is not read: detection picks those formats only if both texts hold the
    // separator.
    if (key.HasDate) key.Date = FormatValue(ssDate, Text, Rule);
    if (key.HasTime) key.Time = FormatValue(ssTime, Text, Rule);
    return key;
}

Integer CompareCellKeys(const TCellSortRule& Rule, StringView A, const TCellSortKey& KA, StringView B,
                        const TCellSortKey& KB)
{
    // Both keys must come from this same rule, and a fixed format must be one that orders by
    // value; for others the keys hold only 0 and the empty flag.
    if (Rule.Style != ssAutomatic) return CompareValues(KA.Number, KB.Number, Rule);
    if (KA.CheckBoxCell) {
        const Integer result = Sign(KA.Checked, KB.Checked);
        return Rule.IgnoreBlanks ? PlaceSortBlanks(result, A.empty(), B.empty(), Rule) : result;
    }
    switch (const TSortStyle style = DetectSortFormat(KA.Shape, KB.HasDate, KB.HasTime, Rule.IgnoreCase)) {
    case ssNumeric: return CompareValues(KA.Number, KB.Number, Rule);
    case ssDate:
    // One field serves both formats, since FormatValue parses them alike.
    case ssDateTime: return CompareValues(KA.Date, KB.Date, Rule);
    case ssTime: return CompareValues(KA.Time, KB.Time, Rule);
    // Text formats have nothing prepared in the key, which is why the texts are passed along with
    // it.
    default: return CompareTexts(style, A, B, Rule);
    }
}

Integer CompareCells(const TCellSortRule& Rule, StringView A, StringView B)
{
    // One stateless-looking grid is shared by all calls, built on the first; its answers are those
    // of the base class.
    static const TDefaultCompareGrid grid;
    return CompareCells(Rule, A, B, grid);
}

}  // namespace gw
