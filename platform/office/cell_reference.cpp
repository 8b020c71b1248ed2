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
