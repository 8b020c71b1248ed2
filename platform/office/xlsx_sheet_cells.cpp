// A sheet's rows read in one pass over their text: a small scanner that takes the XML the way the
// tree's parser reads it (entities, character references, line ends, whitespace-only text) and
// refuses, for the tree to read, whatever it is not sure to read the same way.
#include "platform/office/xlsx_sheet_cells.h"

#include "platform/automation/automation_object.h"
#include "platform/office/xlsx_sheet.h"
#include "platform/office/zip_package.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace gw {

// The whole text must be a number from 1 to MaxSheetRows; anything else, an absent "r" included,
// counts on from the row before. After row 4, "9" gives 9, while "9x" and an empty text give 5.
Integer RowOrNext(std::string_view R, Integer Previous)
{
    Integer n = 0;
    const auto [end, ec] = std::from_chars(R.data(), R.data() + R.size(), n);
    return ec == std::errc() && end == R.data() + R.size() && n >= 1 && n <= MaxSheetRows ? n : Previous + 1;
}

// Takes the column alone from the reference: a row number in it that disagrees with the row
// element is ignored. A cell without a readable reference after column 3 is in column 4.
Integer ColumnOrNext(std::string_view R, Integer Previous)
{
    TSheetCell ref;
    return ParseCellReference(R, ref) ? ref.Col : Previous + 1;
}

// Copies optimistically and starts over when a byte needs more than widening. In "ab_x0041_" the
// "a" and "b" are already in Out when the "_x" is met; an underscore not followed by "x" is copied
// as it is. What Out held before the call stays in front.
void AppendSheetText(String& Out, std::string_view Utf8)
{
    // ASCII without escapes (most texts) unit by unit; anything else the general way.
    const std::size_t at = Out.size();
    Out.resize(at + Utf8.size());
    for (std::size_t i = 0; i < Utf8.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(Utf8[i]);
        if (u >= 0x80 || (u == '_' && i + 1 < Utf8.size() && Utf8[i + 1] == 'x')) {
            // Drops the units copied so far, since the whole text is converted again and they
            // would otherwise appear twice.
            Out.resize(at);
            Out += UnescapeSheetText(Utf8);
            return;
        }
        Out[at + i] = Char(u);
    }
}

namespace {

// How far the sheet's text before its rows may reach.
constexpr std::size_t MaxPrologue = std::size_t(16) << 20;

bool IsSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

// Whether an attribute's value reads as it stands: the tree's parser changes references and
// whitespace other than spaces.
bool AsItStands(std::string_view Value)
{
    for (const char c : Value)
        if (c == '&' || c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

// Names are short: compared in place, without a call per comparison.
bool Same(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (A[i] != B[i]) return false;
    return true;
}
// A colon counts as part of a name, so a prefix stays attached to it ("x:row"). A byte outside
// ASCII does not, so a tag or attribute name holding one makes the scanner refuse the text.
bool IsNameStart(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' || C == ':'; }
bool IsNameChar(char C) { return IsNameStart(C) || (C >= '0' && C <= '9') || C == '-' || C == '.'; }

// The caller has ruled out surrogates and values above 0x10FFFF. For example 0xE9 takes the
// two-byte form: 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::string& Out, uint32_t Cp)
{
    if (Cp < 0x80) {
        Out += char(Cp);
    } else if (Cp < 0x800) {
        Out += char(0xC0 | (Cp >> 6));
        Out += char(0x80 | (Cp & 0x3F));
    } else if (Cp < 0x10000) {
        Out += char(0xE0 | (Cp >> 12));
        Out += char(0x80 | ((Cp >> 6) & 0x3F));
        Out += char(0x80 | (Cp & 0x3F));
    } else {
        Out += char(0xF0 | (Cp >> 18));
        Out += char(0x80 | ((Cp >> 12) & 0x3F));
        Out += char(0x80 | ((Cp >> 6) & 0x3F));
        Out += char(0x80 | (Cp & 0x3F));
    }
}

// One entity or character reference at the start of Ref (which starts with '&'): its text
// appended and its length answered; 0 for any the scanner does not take.
std::size_t DecodeReference(std::string_view Ref, std::string& Out)
{
    static constexpr std::pair<std::string_view, char> named[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, ch] : named)
        if (Ref.starts_with(name)) {
            Out += ch;
            return name.size();
        }
    if (!Ref.starts_with("&#")) return 0;
    // Only a small "x" marks a hexadecimal reference. For "&#x41;" the digits start at 3 and the
    // semicolon is at 5, so 65 is read, "A" appended and 6 answered.
    const bool hex = Ref.size() > 2 && Ref[2] == 'x';
    const std::size_t digits = hex ? 3 : 2;
    const std::size_t semi = Ref.find(';', digits);
    // Seven digits are enough for the highest code point in either base (1114111, or 10FFFF), and
    // a number that short cannot overflow cp. Longer ones, padded with zeros for instance, are
    // left to the tree.
    if (semi == std::string_view::npos || semi == digits || semi - digits > 7) return 0;
    uint32_t cp = 0;
    const auto [end, ec] = std::from_chars(Ref.data() + digits, Ref.data() + semi, cp, hex ? 16 : 10);
    if (ec != std::errc() || end != Ref.data() + semi) return 0;
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    AppendUtf8(Out, cp);
    return semi + 1;
}

}  // namespace

// The scanner over the rows' text; every step answers false for what it does not take.
class TSheetScanner {
public:
    explicit TSheetScanner(TSheetCells& Cells) : m_cells(Cells) {}

    // Points the scanner at the next stretch of text without copying it, so the text must not move
    // or change while it is scanned. m_previousRow is kept from segment to segment: a row without
    // a number at the start of one counts on from the last row of the segment before.
    void Segment(std::string_view Text)
    {
        m_begin = m_p = Text.data();
        m_end = Text.data() + Text.size();
    }
    void SetNames(const TSheetNames& Names)
    {
        m_names = Names;
        // The opening and closing tags of the commonest cells, spelt without attributes or spaces,
        // so that Cell can match them in one comparison. The "</t>" is missing from m_isEnd
        // because TextElement has already consumed it by then.
        m_isStart = "<" + Names.Is + "><" + Names.T + ">";
        m_isEnd = "</" + Names.Is + "></" + Names.C + ">";
        m_vStart = "<" + Names.V + ">";
        m_cEnd = "</" + Names.C + ">";
    }

    const std::string& RowName() const { return m_names.Row; }

    // Finds the cell data among the root's children, passing over the elements before it. TagAt is
    // the offset just after its "<" and Start the one just after its start tag. A false may mean
    // that the text ends too early, so the caller tries again from the beginning with a longer
    // window.
    bool Locate(std::string& DataName, std::size_t& TagAt, std::size_t& Start)
    {
        if (At("\xEF\xBB\xBF")) m_p += 3;
        std::string_view root;
        for (;;) {
            if (!SkipSpace()) return false;
            if (At("<?")) {
                if (!PassOver("?>")) return false;
                continue;
            }
            bool empty = false;
            if (!StartTag(root, empty) || empty) return false;
            break;
        }
        const std::size_t colon = root.find(':');
        // The data element is expected under the root's own prefix: a root "x:worksheet" makes the
        // name "x:sheetData", a root without a colon plain "sheetData".
        DataName = std::string(root.substr(0, colon == std::string_view::npos ? 0 : colon + 1)) + "sheetData";
        for (;;) {
            const char* lt = static_cast<const char*>(std::memchr(m_p, '<', std::size_t(m_end - m_p)));
            if (!lt) return false;
            m_p = lt;
            if (At("</") || At("<!")) return false;
            if (At("<?")) {
                if (!PassOver("?>")) return false;
                continue;
            }
            TagAt = std::size_t(m_p + 1 - m_begin);
            std::string_view name;
            bool empty = false;
            if (!StartTag(name, empty)) return false;
            if (name == DataName) {
                Start = std::size_t(m_p - m_begin);
                // A self-closed data element has no rows to take, so it is answered as not found
                // and the sheet is left to the tree.
                return !empty;
            }
            if (!empty && !Skip(name)) return false;
        }
    }

    // The rows of the segment: whole ones up to its end, or (the last) to the cell data's end tag,
    // where End is then.
    bool Rows(bool Last, const std::string& DataName, std::size_t& End)
    {
        for (;;) {
            // A segment that is not the last must end exactly between two rows, spaces aside. The
            // last one must reach the end tag, so running out of text there is a refusal.
            if (!SkipSpace()) return !Last && m_p == m_end;
            if (At("</")) {
                End = std::size_t(m_p - m_begin);
                return Last && EndTag(DataName);
            }
            std::string_view name;
            bool empty = false;
            if (!StartTag(name, empty)) return false;
            if (Same(name, m_names.Row)) {
                if (!Row(empty, m_previousRow)) return false;
            } else if (!empty && !Skip(name)) {
                return false;
            }
        }
    }

private:
    // Both are views into the segment, valid until the next start tag clears the list or the
    // window's text changes.
    struct TAttr {
        std::string_view Name, Value;
    };

    bool At(std::string_view Text) const { return std::size_t(m_end - m_p) >= Text.size() && std::memcmp(m_p, Text.data(), Text.size()) == 0; }

    bool PassOver(std::string_view Close)
    {
        const std::size_t at = std::string_view(m_p, std::size_t(m_end - m_p)).find(Close);
        if (at == std::string_view::npos) return false;
        m_p += at + Close.size();
        return true;
    }

    // Whitespace, then a tag: false at anything else (text, the end of the text).
    bool SkipSpace()
    {
        while (m_p < m_end && IsSpace(*m_p)) ++m_p;
        return m_p < m_end && *m_p == '<';
    }

    bool Name(std::string_view& Out)
    {
        const char* start = m_p;
        if (m_p == m_end || !IsNameStart(*m_p)) return false;
        while (m_p < m_end && IsNameChar(*m_p)) ++m_p;
        Out = std::string_view(start, std::size_t(m_p - start));
        // A name that runs up to the end of the segment is refused, as it may go on in text not
        // yet read.
        return m_p < m_end;
    }

    // A start tag at '<' (no comment, declaration or instruction): its name and attributes.
    bool StartTag(std::string_view& Tag, bool& Empty)
    {
        // The caller has made sure that m_p is at "<". A "<!" or "<?" is refused by the name check
        // that follows, which is how comments, CDATA sections and instructions among the rows
        // reach the tree instead.
        ++m_p;
        if (!Name(Tag)) return false;
        m_attrs.clear();
        for (;;) {
            const char* before = m_p;
            while (m_p < m_end && IsSpace(*m_p)) ++m_p;
            if (m_p == m_end) return false;
            if (*m_p == '>' || *m_p == '/') {
                Empty = *m_p == '/';
                if (Empty && (++m_p == m_end || *m_p != '>')) return false;
                ++m_p;
                return true;
            }
            // No space was passed since the last attribute, as in a="1"b="2".
            if (m_p == before) return false;  // attributes stand apart
            TAttr attr;
            if (!Name(attr.Name)) return false;
            while (m_p < m_end && IsSpace(*m_p)) ++m_p;
            if (m_p == m_end || *m_p++ != '=') return false;
            while (m_p < m_end && IsSpace(*m_p)) ++m_p;
            if (m_p == m_end || (*m_p != '"' && *m_p != '\'')) return false;
            const char quote = *m_p++;
            const char* value = m_p;
            while (m_p < m_end && *m_p != quote) {
                if (*m_p == '<' || *m_p == 0) return false;
                ++m_p;
            }
            if (m_p == m_end) return false;
            attr.Value = std::string_view(value, std::size_t(m_p++ - value));
            m_attrs.push_back(attr);
        }
    }

    // The first attribute of that name as the tree reads it; false when its value holds what the
    // tree's parser would change (references, whitespace other than spaces).
    bool Attribute(std::string_view AName, std::string_view& Value) const
    {
        // An attribute that is absent is answered as true with an empty value, so callers treat it
        // like one given as empty.
        Value = std::string_view();
        for (const TAttr& a : m_attrs)
            if (Same(a.Name, AName)) {
                Value = a.Value;
                return AsItStands(a.Value);
            }
        return true;
    }

    // An end tag at "</" of that name.
    bool EndTag(std::string_view Tag)
    {
        // The name must be followed by spaces or ">" alone, so "</row2>" does not close "row".
        m_p += 2;
        if (std::size_t(m_end - m_p) < Tag.size() || std::memcmp(m_p, Tag.data(), Tag.size()) != 0) return false;
        m_p += Tag.size();
        while (m_p < m_end && IsSpace(*m_p)) ++m_p;
        if (m_p == m_end || *m_p != '>') return false;
        ++m_p;
        return true;
    }

    // The content of an element that holds only text, through its end tag, appended to Out as
    // the tree reads it: a string's text of whitespace alone is that whitespace, a value's is none.
    bool TextElement(std::string_view Tag, bool Empty, std::string& Out)
    {
        // Decides what blank text means: a string keeps its spaces, while a value element holding
        // just spaces leaves its text empty, and its cell then counts as one without a value.
        const bool keepBlank = Same(Tag, m_names.T);
        if (Empty) return true;
        const char* start = m_p;
        const char* lt = start;
        bool plain = true, blank = true;
        for (; lt < m_end && *lt != '<'; ++lt) {
            const char ch = *lt;
            if (ch == '&' || ch == '\r' || ch == 0) plain = false;
            if (!IsSpace(ch)) blank = false;
        }
        if (lt == m_end) return false;
        m_p = lt;
        // The text must run straight into the element's own end tag. A nested element, comment or
        // CDATA section makes it false.
        if (!At("</") || !EndTag(Tag)) return false;
        if (blank && !keepBlank) return true;
        const std::string_view run(start, std::size_t(lt - start));
        if (plain) {
            Out.append(run);
            return true;
        }
        for (std::size_t i = 0; i < run.size();) {
            const char ch = run[i];
            if (ch == 0) return false;
            if (ch == '&') {
                const std::size_t n = DecodeReference(run.substr(i), Out);
                if (n == 0) return false;
                i += n;
            } else if (ch == '\r') {
                // A line end written as "\r\n" or a lone "\r" becomes one "\n". A "\r" given as a
                // character reference is not touched, because DecodeReference has appended it
                // directly.
                Out += '\n';
                i += i + 1 < run.size() && run[i + 1] == '\n' ? 2 : 1;
            } else {
                Out += ch;
                ++i;
            }
        }
        return true;
    }

    // The content of an element passed over, through its end tag: elements nested in it, text.
    bool Skip(std::string_view Tag)
    {
        // Open elements are kept on a stack of their own rather than by recursion, so deep nesting
        // in the file does not use up the call stack. The start tags read here replace m_attrs, so
        // a caller must have taken its own attributes before skipping a child.
        m_stack.assign(1, Tag);
        while (!m_stack.empty()) {
            const char* lt = static_cast<const char*>(std::memchr(m_p, '<', std::size_t(m_end - m_p)));
            if (!lt || std::memchr(m_p, 0, std::size_t(lt - m_p))) return false;
            m_p = lt;
            if (At("</")) {
                if (!EndTag(m_stack.back())) return false;
                m_stack.pop_back();
                continue;
            }
            std::string_view name;
            bool empty = false;
            if (!StartTag(name, empty)) return false;
            if (!empty) m_stack.push_back(name);
        }
        return true;
    }

    // Reads the row's number first, since its children's start tags overwrite m_attrs. The row is
    // entered even when it is empty: it still moves the count for the rows after it.
    bool Row(bool Empty, Integer& PreviousRow)
    {
        std::string_view r;
        if (!Attribute("r", r)) return false;
        PreviousRow = RowOrNext(r, PreviousRow);
        m_cells.m_rows.push_back(TSheetCells::TRow{.Number = PreviousRow, .First = m_cells.m_cells.size(), .Count = 0});
        if (Empty) return true;
        // Column counting starts afresh in each row, so a first cell without a reference is in
        // column 1.
        Integer previousCol = 0;
        const bool read = Children(m_names.Row, [&](std::string_view Name, bool EmptyChild) {
            if (Same(Name, m_names.C)) return Cell(EmptyChild, previousCol);
            return EmptyChild || Skip(Name);
        });
        // The row's cells lie together in m_cells: with First 10 and 13 cells now held, Count is
        // 3.
        m_cells.m_rows.back().Count = m_cells.m_cells.size() - m_cells.m_rows.back().First;
        return read;
    }

    // The element's children through its end tag: Child reads each from its start tag on.
    template <class Fn>
    bool Children(std::string_view Tag, Fn&& Child)
    {
        // Stops at the first child refused. Text between the children also ends the reading with
        // false, because SkipSpace accepts nothing but whitespace before a tag.
        for (;;) {
            if (!SkipSpace()) return false;
            if (At("</")) return EndTag(Tag);
            std::string_view name;
            bool empty = false;
            if (!StartTag(name, empty) || !Child(name, empty)) return false;
        }
    }

    // The inline string's text: its "t" children, and the first "t" of each run.
    bool InlineString(bool Empty)
    {
        // The pieces are appended to m_text in file order, so a string split into several runs
        // comes out as one text. Formatting and other elements add nothing to it.
        return Empty || Children(m_names.Is, [this](std::string_view Name, bool EmptyChild) {
                   if (Same(Name, m_names.T)) return TextElement(Name, EmptyChild, m_text);
                   if (Same(Name, m_names.R)) return Run(EmptyChild);
                   return EmptyChild || Skip(Name);
               });
    }

    bool Run(bool Empty)
    {
        // A second "t" in the same run is passed over without adding its text.
        bool first = true;
        return Empty || Children(m_names.R, [this, &first](std::string_view Name, bool EmptyChild) {
                   if (Same(Name, m_names.T) && first) {
                       first = false;
                       return TextElement(Name, EmptyChild, m_text);
                   }
                   return EmptyChild || Skip(Name);
               });
    }

    // Reads a cell in three steps: its attributes, its content into m_text and m_value, then the
    // content by its type. The order matters, as reading the content replaces the attributes; the
    // views taken from them stay valid because they point into the segment.
    bool Cell(bool Empty, Integer& PreviousCol)
    {
        // The first "r", "t" and "s" attributes, each as the tree reads it (see Attribute).
        std::string_view r, type, style;
        bool seenR = false, seenT = false, seenS = false;
        for (const TAttr& a : m_attrs) {
            if (a.Name.size() != 1) continue;
            bool* seen = a.Name[0] == 'r' ? &seenR : a.Name[0] == 't' ? &seenT : a.Name[0] == 's' ? &seenS : nullptr;
            if (!seen || *seen) continue;
            *seen = true;
            if (!AsItStands(a.Value)) return false;
            (a.Name[0] == 'r' ? r : a.Name[0] == 't' ? type : style) = a.Value;
        }
        TSheetCells::TCell cell;
        PreviousCol = ColumnOrNext(r, PreviousCol);
        // TCell keeps its column in 16 bits, so a larger one would be cut off when stored.
        if (PreviousCol > UINT16_MAX) return false;
        cell.Col = uint16_t(PreviousCol);
        uint32_t styleIndex = 0;
        if (!style.empty()) {
            const auto [end, ec] = std::from_chars(style.data(), style.data() + style.size(), styleIndex);
            // At most nine digits are taken, which fits 32 bits. A style that is not a plain
            // number leaves the sheet to the tree, while an absent one counts as 0.
            if (ec != std::errc() || end != style.data() + style.size() || style.size() > 9) return false;
        }
        const bool inlineString = type == "inlineStr";
        bool hasV = false, hasIs = false;
        m_text.clear();
        m_value.clear();
        // The usual cells, a plain inline string or a value first, read straight on; what they
        // read is what the general reading below reads.
        bool done = Empty;
        // For "<is><t>Hi</t></is></c>" the first comparison takes the two opening tags,
        // TextElement takes "Hi</t>" and the last comparison the rest. If any step fails, the
        // position and the text are put back and the general reading starts from the cell's first
        // child.
        if (!done && At(m_isStart)) {
            const char* at = m_p;
            m_p += m_isStart.size();
            if (TextElement(m_names.T, false, m_text) && At(m_isEnd)) {
                m_p += m_isEnd.size();
                hasIs = done = true;
            } else {
                m_p = at;
                m_text.clear();
            }
        } else if (!done && At(m_vStart)) {
            m_p += m_vStart.size();
            // This way does not go back: when something other than the cell's end follows the
            // value, the general reading carries on behind it, and hasV keeps a second value
            // element from being added to the first.
            hasV = true;
            if (!TextElement(m_names.V, false, m_value)) return false;
            if (At(m_cEnd)) {
                m_p += m_cEnd.size();
                done = true;
            }
        }
        // The first value element and the first inline string count, as the tree finds them.
        const bool read = done || Children(m_names.C, [&](std::string_view Name, bool EmptyChild) {
                              if (Same(Name, m_names.V) && !hasV) {
                                  hasV = true;
                                  return TextElement(Name, EmptyChild, m_value);
                              }
                              if (Same(Name, m_names.Is) && !hasIs) {
                                  hasIs = true;
                                  return InlineString(EmptyChild);
                              }
                              return EmptyChild || Skip(Name);
                          });
        if (!read) return false;
        // An inline string makes the cell used even when its text is empty; a value element does
        // so only when it has text. Used decides whether the cell widens the used block.
        cell.Used = hasIs || !m_value.empty();
        if (inlineString) {
            if (!SetText(cell, TSheetCells::TKind::Text, m_text)) return false;
        } else if (!m_value.empty() && !Decode(cell, type)) {
            return false;
        }
        // Extra has two meanings: the style for a number, which needs it to be told from a date,
        // and the length in bytes for a text, set by SetText. The style must not be written over
        // that length.
        if (cell.Kind == TSheetCells::TKind::Number) cell.Extra = styleIndex;
        m_cells.m_cells.push_back(cell);
        return true;
    }

    // The text is copied into the pool because m_text and m_value are reused for the next cell.
    // Its length is kept in 32 bits, hence the check.
    bool SetText(TSheetCells::TCell& Cell, TSheetCells::TKind Kind, std::string_view Utf8)
    {
        if (Utf8.size() > UINT32_MAX) return false;
        Cell.Kind = Kind;
        Cell.Offset = m_cells.AddText(Utf8);
        Cell.Extra = uint32_t(Utf8.size());
        return true;
    }

    // A value element's text by the cell's type.
    bool Decode(TSheetCells::TCell& Cell, std::string_view Type)
    {
        using K = TSheetCells::TKind;
        const char* first = m_value.data();
        const char* last = first + m_value.size();
        if (Type == "s") {
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(first, last, index);
            // An index that does not parse is recorded, not refused: the rest of the sheet stays
            // readable and the error is raised when this cell's value is asked for. BadNumber
            // below works the same way.
            Cell.Kind = ec == std::errc() && end == last ? K::Shared : K::BadShared;
            Cell.Index = index;
        } else if (Type == "str") {
            return SetText(Cell, K::Text, m_value);
        } else if (Type == "b") {
            Cell.Kind = K::Boolean;
            // Any value text but exactly "0" counts as true.
            Cell.Code = m_value != "0";
        } else if (Type == "e") {
            Cell.Kind = K::Error;
            Cell.Code = ErrorValueCode(m_value);
        } else if (Type == "d") {
            TDateTime date = 0;
            // A text that is no ISO date is kept as the cell's text.
            if (!SheetIsoDate(m_value, date)) return SetText(Cell, K::Text, m_value);
            Cell.Kind = K::Date;
            Cell.Number = date;
        } else {
            // Reached for a cell without a type and for any type not named above. The whole text
            // must be the number: "1.5" is read, while "1.5 " with a space after it becomes a
            // BadNumber that keeps its text for the message.
            double number = 0;
            const auto [end, ec] = std::from_chars(first, last, number);
            if (ec != std::errc() || end != last) return SetText(Cell, K::BadNumber, m_value);
            Cell.Kind = K::Number;
            Cell.Number = number;
        }
        return true;
    }

    // The start of the segment, from which TagAt, Start and End are counted.
    const char* m_begin = nullptr;
    const char* m_p = nullptr;
    const char* m_end = nullptr;
    TSheetNames m_names;
    std::string m_isStart, m_isEnd, m_vStart, m_cEnd;  // the usual cells' tags
    Integer m_previousRow = 0;
    TSheetCells& m_cells;
    // The attributes of the start tag read last.
    std::vector<TAttr> m_attrs;
    std::vector<std::string_view> m_stack;
    std::string m_text;   // an inline string's
    std::string m_value;  // a value element's
};

// Prefix includes its colon: "x:" gives "x:row", and an empty one the plain names.
TSheetNames SheetNames(const std::string& Prefix)
{
    const auto name = [&Prefix](const char* Local) { return Prefix + Local; };
    return TSheetNames{.Row = name("row"), .C = name("c"), .V = name("v"), .Is = name("is"), .T = name("t"), .R = name("r")};
}

namespace {

// Where the last row element of the window starts, after From: the rows before it are whole. Only
// the window past From is searched, so that a long stretch without a row start, read a window at a
// time, is searched once rather than again at every window.
std::size_t LastRowStart(std::string_view Window, std::size_t From, const std::string& RowTag)
{
    const std::string_view tail = Window.substr(std::min(From, Window.size()));
    // A hit at position 0 is not taken, since no whole row would lie before it.
    for (std::size_t at = tail.rfind(RowTag); at != std::string_view::npos && at > 0; at = tail.rfind(RowTag, at - 1)) {
        const std::size_t next = at + RowTag.size();
        // The character after the tag has to be seen, or a longer name starting with the same
        // letters could pass for a row. A tag at the very end of the window is therefore not
        // accepted yet.
        if (next < tail.size() && (IsSpace(tail[next]) || tail[next] == '>' || tail[next] == '/')) return From + at;
    }
    return std::string_view::npos;
}

}  // namespace

// Finds the cell data in a growing window, then scans the rows a window at a time, and last keeps
// the text behind them. Text.Outer ends up as the sheet without its rows. On false the cells and
// Text may be partly filled and are of no use; the part has to be read again another way.
bool TSheetCells::ReadRows(TPartReader& Reader, std::size_t Window, TSheetText& Text)
{
    *this = TSheetCells();
    // A window of 0 would make the calls of fill below ask for nothing more, and the loop would
    // not end.
    Window = std::max<std::size_t>(Window, 1);
    std::string window;
    bool atEnd = false;
    // Reads until the window holds Want bytes or the part ends.
    const auto fill = [&](std::size_t Want) {
        // The reader may give fewer bytes than asked for, so it is called until there are enough.
        // Zero bytes mean the end of the part.
        while (!atEnd && window.size() < Want) {
            const std::size_t at = window.size();
            window.resize(Want);
            const std::size_t n = Reader.Read(window.data() + at, Want - at);
            window.resize(at + n);
            atEnd = n == 0;
        }
    };
    fill(Window);
    std::string dataName;
    // The window at least doubles each time. The segment is set again in every round because
    // growing the string may move its text.
    for (TSheetScanner locator(*this);; fill(window.size() * 2 + 1)) {
        locator.Segment(window);
        if (locator.Locate(dataName, Text.TagAt, Text.Start)) break;
        if (atEnd || window.size() > MaxPrologue) return false;
    }
    // 9 is the length of "sheetData": "x:sheetData" leaves the prefix "x:".
    Text.Prefix = dataName.substr(0, dataName.size() - 9);
    Text.Outer.assign(window, 0, Text.Start);
    TSheetScanner scanner(*this);
    scanner.SetNames(SheetNames(Text.Prefix));
    const std::string rowTag = "<" + scanner.RowName();
    // pos is where the unscanned rows start in the window, and dropped counts the bytes already
    // erased in front of it, so dropped plus a place in the window is the place in the sheet's
    // text.
    std::size_t pos = Text.Start, dropped = 0, end = 0;
    std::size_t searched = pos;  // no row starts after pos and before this (but at pos itself)
    while (!atEnd) {
        const std::size_t boundary = LastRowStart(window, searched, rowTag);
        // With a window of 100 bytes and the tag "<row", the next search starts at 95 at the
        // earliest. A tag at 96 had no character after it yet, and starting one byte before it
        // keeps it off position 0, which LastRowStart does not take.
        if (boundary == std::string_view::npos) {
            // A row tag may end where the window ends: it is searched again once more is read.
            searched = std::max(pos, window.size() > rowTag.size() ? window.size() - rowTag.size() - 1 : 0);
            fill(window.size() + Window);
            continue;
        }
        // The last row started in the window is left out, as its end may not have been read. It
        // becomes the start of the next window.
        scanner.Segment(std::string_view(window).substr(pos, boundary - pos));
        // A boundary found inside some other element leaves that element unfinished in the
        // segment, so Rows refuses it rather than misreading it.
        if (!scanner.Rows(false, dataName, end)) return false;
        window.erase(0, boundary);
        dropped += boundary;
        pos = searched = 0;
        fill(std::max(Window, window.size() + 1));
    }
    scanner.Segment(std::string_view(window).substr(pos));
    if (!scanner.Rows(true, dataName, end)) return false;
    // For Start 1000, 5000 bytes dropped and the end tag at 300 in the last window, the rows are
    // 4300 bytes long. When nothing was dropped, pos still equals Start and the length is just
    // end.
    Text.Length = dropped + pos + end - Text.Start;
    Text.Outer.append(window, pos + end);
    Finish();
    return true;
}

// A text never spans two blocks, and a block is not filled beyond what was reserved for it. The
// answer holds the block's index in the upper 32 bits and the place in it in the lower: place 300
// of the third block is (2 << 32) | 300. A text longer than 64 KiB gets a block reserved at its
// size when the last one has no room.
uint64_t TSheetCells::AddText(std::string_view Utf8)
{
    constexpr std::size_t Block = std::size_t(64) << 10;
    if (m_pool.empty() || m_pool.back().capacity() - m_pool.back().size() < Utf8.size()) {
        m_pool.emplace_back();
        m_pool.back().reserve(std::max(Block, Utf8.size()));
    }
    std::string& block = m_pool.back();
    const uint64_t at = (uint64_t(m_pool.size() - 1) << 32) | block.size();
    block.append(Utf8);
    return at;
}

// Must run after the last row is scanned and before any lookup, as FindRow and ReadBlock search
// the rows by number. The stable sort keeps rows of the same number in file order, so the first of
// them stays; the cells of the others remain in m_cells but no row leads to them.
void TSheetCells::Finish()
{
    const auto byNumber = [](const TRow& A, const TRow& B) { return A.Number < B.Number; };
    if (!std::is_sorted(m_rows.begin(), m_rows.end(), byNumber)) std::stable_sort(m_rows.begin(), m_rows.end(), byNumber);
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end(), [](const TRow& A, const TRow& B) { return A.Number == B.Number; }),
                 m_rows.end());
    for (const TRow& row : m_rows)
        for (std::size_t i = row.First; i < row.First + row.Count; ++i) {
            const TCell& c = m_cells[i];
            m_anyBad = m_anyBad || c.Kind == TKind::BadShared || c.Kind == TKind::BadNumber;
            if (c.Kind == TKind::Shared) {
                // Just the highest index is kept: BlockSource compares it once with the size of
                // the string table instead of checking each cell.
                m_lastShared = m_anyShared ? std::max(m_lastShared, c.Index) : c.Index;
                m_anyShared = true;
            }
            if (!c.Used) continue;
            const TSheetCell at{.Row = row.Number, .Col = c.Col};
            // The rows are in ascending order, so the first used cell settles the top row for
            // good, while the columns can still widen both ways. Used cells B2 and A5 give the
            // block A2:B5.
            if (!m_any) m_used = TSheetBlock{.First = at, .Last = at};
            m_any = true;
            m_used.First.Col = std::min(m_used.First.Col, Integer(c.Col));
            m_used.Last.Col = std::max(m_used.Last.Col, Integer(c.Col));
            m_used.Last.Row = row.Number;
        }
}

// Block is left as it was when no cell is used.
bool TSheetCells::UsedBlock(TSheetBlock& Block) const
{
    if (m_any) Block = m_used;
    return m_any;
}

// The pool keeps texts as the file escaped them, so unescaping is done at each read.
TVariant TSheetCells::Decode(const TCell& Cell, const TSheetReadContext& Context) const
{
    switch (Cell.Kind) {
    case TKind::Empty: return TVariant();
    case TKind::Text: return UnescapeSheetText(TextOf(Cell));
    case TKind::Shared:
        // The index can be checked only here, where the string table is known. One beyond the
        // table falls through to the same error as an unreadable index.
        if (Context.SharedStrings && Cell.Index < Context.SharedStrings->size()) return (*Context.SharedStrings)[Cell.Index];
        [[fallthrough]];
    case TKind::BadShared: throw EOleError(u"The workbook names a shared string it does not hold");
    case TKind::Number: return StyledNumber(Cell.Number, Cell.Extra, Context);
    case TKind::BadNumber:
        throw EOleError(u"The workbook holds a number it cannot read: " + Utf8ToString(TextOf(Cell)));
    case TKind::Boolean: return TVariant(Cell.Code != 0);
    case TKind::Error: return TVarError{int32_t(Cell.Code)};
    case TKind::Date: return TVarDate{Cell.Number};
    }
    return TVariant();
}

const TSheetCells::TRow* TSheetCells::FindRow(Integer Number) const
{
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), Number, [](const TRow& R, Integer N) { return R.Number < N; });
    return it != m_rows.end() && it->Number == Number ? &*it : nullptr;
}

TVariant TSheetCells::Value(TSheetCell Cell, const TSheetReadContext& Context) const
{
    const TRow* row = FindRow(Cell.Row);
    TVariant value;
    if (!row) return value;
    // The whole row is searched, since its cells need not be in column order. When a column occurs
    // twice, the later cell's value is the one answered.
    for (std::size_t i = row->First; i < row->First + row->Count; ++i)
        if (m_cells[i].Col == Cell.Col) value = Decode(m_cells[i], Context);
    return value;
}

void TSheetCells::ReadBlock(const TSheetBlock& Block, TVariantArray& Values, const TSheetReadContext& Context) const
{
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), Block.First.Row, [](const TRow& R, Integer N) { return R.Number < N; });
    // Only the cells the sheet holds are written; the other elements of Values stay as the caller
    // made them. In a block that starts at B2, cell C3 goes to element (2, 2).
    for (; it != m_rows.end() && it->Number <= Block.Last.Row; ++it)
        for (std::size_t i = it->First; i < it->First + it->Count; ++i) {
            const TCell& c = m_cells[i];
            if (c.Col >= Block.First.Col && c.Col <= Block.Last.Col)
                Values.At(it->Number - Block.First.Row + 1, c.Col - Block.First.Col + 1) = Decode(c, Context);
        }
}

// Gives the same value as Decode, but writes texts straight into the value's own string instead of
// making one to hand over.
void TSheetCells::ReadInto(const TCell& Cell, const TSheetReadContext& Context, TVariant& Value) const
{
    if (Cell.Kind == TKind::Text) {
        String& text = Value.SetEmptyText();
        AppendSheetText(text, TextOf(Cell));
    } else if (Cell.Kind == TKind::Shared && Context.SharedStrings && Cell.Index < Context.SharedStrings->size()) {
        Value.SetEmptyText().assign((*Context.SharedStrings)[Cell.Index]);
    } else {
        Value = Decode(Cell, Context);
    }
}

namespace {

// A block's values read a row at a time: the row's cells by column, the last of a column counting
// (as the tree's read lets a later cell overwrite an earlier one).
class TBlockSource : public IVariantSource {
public:
    TBlockSource(std::shared_ptr<const TSheetCells> ACells, const TSheetBlock& ABlock, const TSheetReadContext& AContext,
                 std::shared_ptr<const void> AKeepAlive)
        : m_cells(std::move(ACells)), m_block(ABlock), m_context(AContext), m_keepAlive(std::move(AKeepAlive)),
          m_columns(std::size_t(ABlock.Cols()), NoCell)
    {
    }

    // Row and Col count from 1 within the block: row 1 of a block starting at row 5 is sheet row
    // 5. Reading along a row looks it up once, while jumping between rows loads it anew each time.
    // The loaded row is changed in a const method, so a source serves one reader at a time.
    void Read(Integer Row, Integer Col, TVariant& Value) const override
    {
        const Integer row = m_block.First.Row + Row - 1;
        if (row != m_row) LoadRow(row);
        const std::size_t at = m_columns[std::size_t(Col - 1)];
        if (at == NoCell)
            Value = TVariant();
        else
            m_cells->ReadInto(m_cells->CellAt(at), m_context, Value);
    }

private:
    static constexpr std::size_t NoCell = SIZE_MAX;

    void LoadRow(Integer Row) const
    {
        // Cleared first, so that nothing of the row before shows through; a row the sheet does not
        // hold is then answered as empty cells, and is remembered as loaded too.
        std::fill(m_columns.begin(), m_columns.end(), NoCell);
        m_row = Row;
        const TSheetCells::TRow* row = m_cells->FindRow(Row);
        if (!row) return;
        for (std::size_t i = row->First; i < row->First + row->Count; ++i) {
            const Integer col = m_cells->CellAt(i).Col;
            if (col >= m_block.First.Col && col <= m_block.Last.Col) m_columns[std::size_t(col - m_block.First.Col)] = i;
        }
    }

    std::shared_ptr<const TSheetCells> m_cells;
    TSheetBlock m_block;
    // A copy of the context, though the tables it points to are still the caller's.
    TSheetReadContext m_context;
    // Held for its lifetime alone: nothing here reads it.
    std::shared_ptr<const void> m_keepAlive;
    // Sheet rows count from 1, so 0 means that no row is loaded and the first read loads one.
    mutable Integer m_row = 0;
    mutable std::vector<std::size_t> m_columns;
};

}  // namespace

std::shared_ptr<const IVariantSource> TSheetCells::BlockSource(std::shared_ptr<const TSheetCells> Cells, const TSheetBlock& Block,
                                                               const TSheetReadContext& Context, std::shared_ptr<const void> KeepAlive)
{
    // One unreadable cell anywhere in the kept rows is enough to refuse, even outside the block.
    // Read can then be called later without meeting these errors; the caller falls back to
    // ReadBlock, which raises them at once if they lie in the block.
    if (!Cells || Cells->m_anyBad) return nullptr;
    // With 10 shared strings a highest index of 9 passes and 10 is refused.
    if (Cells->m_anyShared && (!Context.SharedStrings || Cells->m_lastShared >= Context.SharedStrings->size())) return nullptr;
    return std::make_shared<TBlockSource>(std::move(Cells), Block, Context, std::move(KeepAlive));
}

}  // namespace gw
