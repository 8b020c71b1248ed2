// Cell references of the workbook files and the escapes of sheet strings.
#include "platform/office/cell_reference.h"

#include "platform/runtime/unicode.h"

#include <array>
#include <charconv>

namespace gw {

namespace {

// Reads letters then digits of Text from Pos; each part optional. False when a number or a
// column does not fit the sheet.
bool ReadCell(std::string_view Text, std::size_t& Pos, Integer& Col, Integer& Row)
{
    Col = 0;
    Row = 0;
    if (Pos < Text.size() && Text[Pos] == '$') ++Pos;
    while (Pos < Text.size() && Text[Pos] >= 'A' && Text[Pos] <= 'Z') {
        Col = Col * 26 + (Text[Pos++] - 'A' + 1);
        if (Col > MaxSheetCols) return false;
    }
    if (Pos < Text.size() && Text[Pos] == '$') ++Pos;
    while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9') {
        Row = Row * 10 + (Text[Pos++] - '0');
        if (Row > MaxSheetRows) return false;
    }
    return true;
}

constexpr std::array<std::string_view, 7> ErrorTexts = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};

bool IsHex(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "_xHHHH_" at the start of a text: what a reader takes for an escape.
bool ReadsAsEscape(StringView Text)
{
    return Text.size() >= 7 && Text[0] == u'_' && Text[1] == u'x' && IsHex(Text[2]) && IsHex(Text[3]) && IsHex(Text[4]) &&
           IsHex(Text[5]) && Text[6] == u'_';
}

void AppendEscape(std::string& Out, unsigned Unit)
{
    static const char digits[] = "0123456789ABCDEF";
    Out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) Out += digits[(Unit >> shift) & 15];
    Out += '_';
}

}  // namespace

namespace {

bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsTokenChar(char C) { return IsLetter(C) || IsDigit(C) || C == '_' || C == '.' || C == '$' || C == '\\'; }

// One part of a reference: a column's letters or a row's number, "$" before it when absolute.
struct TRefPart {
    bool Absolute = false;
    Integer Value = 0;
};

// A token that is a column ("$AB", "C"), a row ("$7", "12") or a cell ("A$1"): its parts, absent
// ones left at 0; false for any other token.
bool ReadRefToken(std::string_view Token, TRefPart& Col, TRefPart& Row)
{
    std::size_t at = 0;
    bool zero = false;  // row 0: no reference
    Col = TRefPart{};
    Row = TRefPart{};
    const auto part = [&](TRefPart& Part, bool Letters) {
        const std::size_t start = at;
        Part.Absolute = at < Token.size() && Token[at] == '$';
        if (Part.Absolute) ++at;
        const std::size_t digits = at;
        int64_t n = 0;
        for (; at < Token.size() && (Letters ? IsLetter(Token[at]) : IsDigit(Token[at])) && at - digits < 8; ++at)
            n = Letters ? n * 26 + ((Token[at] & 0xDF) - 'A' + 1) : n * 10 + (Token[at] - '0');
        if (at == digits) {
            at = start;
            Part = TRefPart{};
            return;
        }
        Part.Value = Integer(n);
        zero = zero || n == 0;
    };
    part(Col, true);
    part(Row, false);
    if (at != Token.size() || zero || (Col.Value == 0 && Row.Value == 0)) return false;
    return Col.Value <= MaxSheetCols && Row.Value <= MaxSheetRows;
}

// The part moved when relative; false when it leaves the sheet.
bool Shift(TRefPart& Part, Integer By, Integer Max)
{
    if (Part.Value == 0 || Part.Absolute) return true;
    const int64_t moved = int64_t(Part.Value) + By;
    if (moved < 1 || moved > Max) return false;
    Part.Value = Integer(moved);
    return true;
}

std::string RefText(const TRefPart& Col, const TRefPart& Row)
{
    std::string text;
    if (Col.Value) text.append(Col.Absolute ? "$" : "").append(ColumnLetters(Col.Value));
    if (Row.Value) text.append(Row.Absolute ? "$" : "").append(std::to_string(Row.Value));
    return text;
}

// Copies a quoted run (a string, a quoted sheet name) from Pos through its closing quote, a
// doubled quote standing for one.
void CopyQuoted(std::string_view F, std::size_t& Pos, std::string& Out)
{
    const char quote = F[Pos];
    Out += F[Pos++];
    while (Pos < F.size()) {
        Out += F[Pos];
        if (F[Pos++] != quote) continue;
        if (Pos < F.size() && F[Pos] == quote) {
            Out += F[Pos++];
            continue;
        }
        return;
    }
}

}  // namespace

std::string ShiftFormulaReferences(std::string_view F, Integer Rows, Integer Cols)
{
    std::string out;
    out.reserve(F.size() + 8);
    std::size_t pos = 0;
    while (pos < F.size()) {
        const char c = F[pos];
        if (c == '"' || c == '\'') {
            CopyQuoted(F, pos, out);
            continue;
        }
        if (c == '[') {  // a structured reference or an external workbook's number
            for (int depth = 0; pos < F.size();) {
                depth += F[pos] == '[' ? 1 : F[pos] == ']' ? -1 : 0;
                out += F[pos++];
                if (depth == 0) break;
            }
            continue;
        }
        if (c == '#') {  // an error value: #REF!, #N/A
            while (pos < F.size() &&
                   (IsLetter(F[pos]) || IsDigit(F[pos]) || F[pos] == '#' || F[pos] == '/' || F[pos] == '!' ||
                    F[pos] == '?'))
                out += F[pos++];
            continue;
        }
        if (!IsTokenChar(c)) {
            out += F[pos++];
            continue;
        }
        std::size_t end = pos;
        while (end < F.size() && IsTokenChar(F[end])) ++end;
        const std::string_view token = F.substr(pos, end - pos);
        const char next = end < F.size() ? F[end] : '\0';
        TRefPart col, row;
        if (next == '(' || next == '!' || !ReadRefToken(token, col, row)) {
            out.append(token);  // a function, a sheet, a name, a number
            pos = end;
            continue;
        }
        // A column or a row alone is a reference only as one end of a range ("A:C", "$1:3").
        const bool cell = col.Value && row.Value;
        const bool rangeEnd =
            (next == ':' && end + 1 < F.size() && IsTokenChar(F[end + 1])) || (!out.empty() && out.back() == ':');
        if (!cell && !rangeEnd) {
            out.append(token);
            pos = end;
            continue;
        }
        const bool kept = Shift(col, Cols, MaxSheetCols) && Shift(row, Rows, MaxSheetRows);
        out.append(kept ? RefText(col, row) : std::string("#REF!"));
        pos = end;
    }
    return out;
}

bool XmlCanHold(Char c) { return c == 9 || c == 10 || c == 13 || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF); }

bool ParseCellReference(std::string_view Text, TSheetCell& Cell)
{
    std::size_t pos = 0;
    Integer col = 0, row = 0;
    if (!ReadCell(Text, pos, col, row) || pos != Text.size() || col < 1 || row < 1) return false;
    Cell = TSheetCell{.Row = row, .Col = col};
    return true;
}

bool ParseBlockReference(std::string_view Text, TSheetBlock& Block)
{
    const std::size_t colon = Text.find(':');
    TSheetCell first, last;
    if (!ParseCellReference(Text.substr(0, colon), first)) return false;
    last = first;
    if (colon != std::string_view::npos && !ParseCellReference(Text.substr(colon + 1), last)) return false;
    if (last.Row < first.Row || last.Col < first.Col) return false;
    Block = TSheetBlock{.First = first, .Last = last};
    return true;
}

std::string ColumnLetters(Integer Col)
{
    std::string letters;
    for (; Col > 0; Col = (Col - 1) / 26) letters.insert(letters.begin(), char('A' + (Col - 1) % 26));
    return letters;
}

std::string CellReference(TSheetCell Cell) { return ColumnLetters(Cell.Col) + std::to_string(Cell.Row); }

String AbsoluteAddress(const TSheetBlock& Block)
{
    const auto absolute = [](TSheetCell c) { return "$" + ColumnLetters(c.Col) + "$" + std::to_string(c.Row); };
    std::string text = absolute(Block.First);
    if (Block.Last.Row != Block.First.Row || Block.Last.Col != Block.First.Col) text += ":" + absolute(Block.Last);
    return Utf8ToString(text);
}

void AppendSheetText(std::string& Out, StringView Text, bool Markup)
{
    // Runs of characters written as they are go out whole, an unpaired surrogate in them as U+FFFD.
    std::size_t run = 0;
    const auto flush = [&](std::size_t To) { AppendUtf8(Text.substr(run, To - run), Out); };
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        const char* entity = nullptr;
        if (Markup) {
            switch (c) {
            case u'&': entity = "&amp;"; break;
            case u'<': entity = "&lt;"; break;
            case u'>': entity = "&gt;"; break;
            case u'\r': entity = "&#13;"; break;  // a reader would take a raw one for a line feed
            default: break;
            }
        }
        if (entity) {
            flush(i);
            Out += entity;
        } else if (!XmlCanHold(c) || (c == u'_' && ReadsAsEscape(Text.substr(i)))) {
            flush(i);
            AppendEscape(Out, c);
        } else {
            continue;
        }
        run = i + 1;
    }
    flush(Text.size());
}

std::string EscapeSheetText(StringView Text)
{
    std::string out;
    out.reserve(Text.size() + Text.size() / 4);
    AppendSheetText(out, Text, false);
    return out;
}

String UnescapeSheetText(std::string_view Utf8)
{
    if (Utf8.find("_x") == std::string_view::npos) return Utf8ToString(Utf8);
    String out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < Utf8.size(); ++i) {
        if (Utf8[i] != '_' || i + 6 >= Utf8.size() || Utf8[i + 1] != 'x' || Utf8[i + 6] != '_') continue;
        if (!IsHex(Utf8[i + 2]) || !IsHex(Utf8[i + 3]) || !IsHex(Utf8[i + 4]) || !IsHex(Utf8[i + 5])) continue;
        unsigned unit = 0;
        std::from_chars(Utf8.data() + i + 2, Utf8.data() + i + 6, unit, 16);
        out += Utf8ToString(Utf8.substr(start, i - start));
        out += Char(unit);
        start = i + 7;
        i += 6;
    }
    out += Utf8ToString(Utf8.substr(start));
    return out;
}

String ErrorValueText(int32_t Code)
{
    if (Code >= 1 && Code <= int32_t(ErrorTexts.size())) return Utf8ToString(ErrorTexts[std::size_t(Code - 1)]);
    return u"#N/A";
}

int32_t ErrorValueCode(std::string_view Text)
{
    for (std::size_t i = 0; i < ErrorTexts.size(); ++i)
        if (ErrorTexts[i] == Text) return int32_t(i + 1);
    return int32_t(ErrorTexts.size());  // #N/A for a text the stand-in does not know
}

}  // namespace gw
