// The edit-mask language of the masked edit: parsing, character checks, formatting, validation.
#include "platform/controls/edit_mask.h"

#include "platform/runtime/format_settings.h"
#include "platform/runtime/strings.h"

#include <algorithm>

namespace gw {

// Turns a mask string into a list of positions, one for each character of the edit text, and
// converts between that edit text and the stored text. The constructor builds the list and the
// other methods read it without changing it. EditTextFromText picks out the characters meant for
// input and EditTextFromInput places them, flagging the positions it fills; IsBlankAt reads those
// flags for the checks and for the way back. An index therefore means the same place in the mask,
// the edit text and the flags, and callers must keep the three in step.
const Char* const SMaskEditErr = u"Invalid input value.  Use escape key to abandon changes";

namespace {

bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }
// Half of a character beyond the first plane: a position, one unit wide, cannot hold it.
bool IsSurrogate(Char C) { return C >= 0xD800 && C <= 0xDFFF; }

}  // namespace

TEditMask::TEditMask(StringView Mask)
{
    // Split off the two trailing fields; a ';' escaped by '\' belongs to the picture.
    StringView picture = Mask;
    std::vector<StringView> fields;
    {
        std::size_t start = 0;
        for (std::size_t i = 0; i < Mask.size(); ++i) {
            if (Mask[i] == u'\\') {
                // The escaped character is stepped over here, but the backslash stays in the
                // picture for the second pass to interpret.
                ++i;
                continue;
            }
            if (Mask[i] == u';') {
                fields.push_back(Mask.substr(start, i - start));
                start = i + 1;
            }
        }
        // The remainder is added even when empty, so fields[0] exists for an empty mask too.
        fields.push_back(Mask.substr(start));
        picture = fields[0];
    }
    // A missing or empty field keeps its default. "(00);0;*" has the picture "(00)", drops
    // literals from the text and shows '*' in empty positions.
    if (fields.size() > 1 && !fields[1].empty()) m_saveLiterals = fields[1][0] != u'0';
    if (fields.size() > 2 && !fields[2].empty()) m_blank = fields[2][0];

    TMaskCase mode = TMaskCase::None;
    // Directives use continue and so take no position; they affect the positions pushed after
    // them. ">LL<>l" yields three positions: two upper case and one unconverted.
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const Char c = picture[i];
        TMaskPosition p;
        p.Case = mode;
        switch (c) {
        case u'!': m_leadingBlanks = true; continue;
        case u'>':
            // The pair ends case conversion in either order, so the second character must be
            // consumed or it would start a new mode.
            if (i + 1 < picture.size() && picture[i + 1] == u'<') {
                mode = TMaskCase::None;
                ++i;
            } else {
                mode = TMaskCase::Upper;
            }
            continue;
        case u'<':
            if (i + 1 < picture.size() && picture[i + 1] == u'>') {
                mode = TMaskCase::None;
                ++i;
            } else {
                mode = TMaskCase::Lower;
            }
            continue;
        case u'\\':
            // A backslash at the very end has nothing to escape and adds no position.
            if (i + 1 >= picture.size()) continue;
            p.Literal = picture[++i];
            break;
        case u'L':
            p.Kind = TMaskKind::Letter;
            p.Required = true;
            break;
        case u'l': p.Kind = TMaskKind::Letter; break;
        case u'A':
            p.Kind = TMaskKind::AlphaNumeric;
            p.Required = true;
            break;
        case u'a': p.Kind = TMaskKind::AlphaNumeric; break;
        case u'C':
            p.Kind = TMaskKind::AnyChar;
            p.Required = true;
            break;
        case u'c': p.Kind = TMaskKind::AnyChar; break;
        case u'0':
            p.Kind = TMaskKind::Digit;
            p.Required = true;
            break;
        case u'9': p.Kind = TMaskKind::Digit; break;
        case u'#': p.Kind = TMaskKind::DigitOrSign; break;
        // The separator is copied when the mask is parsed, so a later change of the settings does
        // not reach an existing mask.
        case u':': p.Literal = FormatSettings.TimeSeparator; break;
        case u'/': p.Literal = FormatSettings.DateSeparator; break;
        case u'_': p.Literal = u' '; break;
        default: p.Literal = c; break;
        }
        m_positions.push_back(p);
    }
}

Char TEditMask::Accept(Integer Index, Char C) const
{
    // An index outside the mask takes no character, so callers can pass one without checking it
    // first.
    if (Index < 0 || Index >= Length()) return 0;
    const TMaskPosition& p = Position(Index);
    bool ok = false;
    switch (p.Kind) {
    case TMaskKind::Literal: ok = false; break;
    case TMaskKind::Letter: ok = IsUnicodeLetter(C); break;
    case TMaskKind::AlphaNumeric: ok = IsUnicodeLetter(C) || IsDigit(C); break;
    case TMaskKind::AnyChar: ok = C >= u' ' && !IsSurrogate(C); break;
    case TMaskKind::Digit: ok = IsDigit(C); break;
    case TMaskKind::DigitOrSign: ok = IsDigit(C) || C == u'+' || C == u'-'; break;
    }
    if (!ok) return 0;
    // Conversion comes after the check and keeps one unit, since a position is one unit wide.
    if (p.Case == TMaskCase::Upper) return AnsiUpperCase(StringView(&C, 1))[0];
    if (p.Case == TMaskCase::Lower) return AnsiLowerCase(StringView(&C, 1))[0];
    return C;
}

String TEditMask::EmptyEditText() const
{
    String s;
    for (const TMaskPosition& p : m_positions) s += p.Kind == TMaskKind::Literal ? p.Literal : m_blank;
    return s;
}

Integer TEditMask::NextInput(Integer Index) const
{
    // A negative index starts at the first position, and one past the end finds nothing and gives
    // -1.
    for (Integer i = std::max(Index, 0); i < Length(); ++i)
        if (!IsLiteral(i)) return i;
    return -1;
}

Integer TEditMask::PrevInput(Integer Index) const
{
    for (Integer i = std::min(Index, Length() - 1); i >= 0; --i)
        if (!IsLiteral(i)) return i;
    return -1;
}

bool TEditMask::IsBlankAt(StringView EditText, Integer Index, const TMaskEntries& Entries) const
{
    // A flag outranks the character, so an entered character that equals the blank still counts as
    // filled. An index beyond the text reads as blank.
    if (Index >= 0 && std::size_t(Index) < Entries.size() && Entries[std::size_t(Index)]) return false;
    const Char c = Index >= 0 && Index < Integer(EditText.size()) ? EditText[std::size_t(Index)] : m_blank;
    return c == m_blank || c == u' ';
}

String TEditMask::TextFromEditText(StringView EditText, const TMaskEntries& Entries) const
{
    if (!IsMasked()) return String(EditText);
    String s;
    for (Integer i = 0; i < Length(); ++i) {
        if (IsLiteral(i)) {
            if (m_saveLiterals) s += Position(i).Literal;
        } else {
            // An empty position still contributes a space, so the characters after it keep their
            // places when the text is read back.
            s += IsBlankAt(EditText, i, Entries) ? u' ' : EditText[std::size_t(i)];
        }
    }
    return s;
}

String TEditMask::EditTextFromText(StringView Value, TMaskEntries* Entries) const
{
    if (!IsMasked()) return String(Value);
    // The characters meant for input positions, in order.
    String chars;
    if (m_saveLiterals) {
        // Value follows the mask position by position; a character where the mask has a
        // literal is that literal (or, when it differs, meant for the next input position).
        std::size_t v = 0;
        for (Integer i = 0; i < Length() && v < Value.size(); ++i) {
            if (IsLiteral(i)) {
                // A literal that differs consumes nothing from Value: under "(00)" both "(12)" and
                // "12" leave "12" for the input positions.
                if (Value[v] == Position(i).Literal) ++v;
                continue;
            }
            chars += Value[v++];
        }
    } else {
        chars = String(Value);
    }
    return EditTextFromInput(chars, Entries);
}

String TEditMask::EditTextFromInput(StringView chars, TMaskEntries* Entries) const
{
    String edit = EmptyEditText();
    // Flags from an earlier value are cleared and the vector is sized to the mask, so the indexing
    // below stays in range.
    if (Entries) Entries->assign(std::size_t(Length()), false);
    Integer inputs = 0;
    for (Integer i = 0; i < Length(); ++i) inputs += IsLiteral(i) ? 0 : 1;
    // With leading blanks, a short value fills the last positions.
    Integer skip = (m_leadingBlanks && Integer(chars.size()) < inputs) ? inputs - Integer(chars.size()) : 0;
    std::size_t k = 0;
    for (Integer i = 0; i < Length() && k < chars.size(); ++i) {
        if (IsLiteral(i)) continue;
        // Leading input positions are passed over to align a short value to the right: "!999" with
        // "5" has three inputs, skips two and gives "__5".
        if (skip > 0) {
            --skip;
            continue;
        }
        const Char c = chars[k++];
        // A space or a refused character still uses up its position, so those after it do not
        // shift: "1x3" under "999" gives "1_3". Characters beyond the last input position are
        // dropped.
        const Char accepted = c == u' ' ? 0 : Accept(i, c);
        if (accepted == 0) continue;
        edit[std::size_t(i)] = accepted;
        if (Entries) (*Entries)[std::size_t(i)] = true;
    }
    return edit;
}

Integer TEditMask::FirstMissing(StringView EditText, const TMaskEntries& Entries) const
{
    for (Integer i = 0; i < Length(); ++i) {
        const TMaskPosition& p = Position(i);
        if (p.Kind == TMaskKind::Literal || !p.Required) continue;
        // A character that the position would refuse counts as missing too, such as a letter where
        // a digit is required.
        if (IsBlankAt(EditText, i, Entries) || Accept(i, EditText[std::size_t(i)]) == 0) return i;
    }
    return -1;
}

bool TEditMask::IsEmpty(StringView EditText, const TMaskEntries& Entries) const
{
    // A mask made up of literals alone is empty by this test, as no input position can be filled.
    for (Integer i = 0; i < Length(); ++i)
        if (!IsLiteral(i) && !IsBlankAt(EditText, i, Entries)) return false;
    return true;
}

String FormatMaskText(StringView EditMask, StringView Value)
{
    const TEditMask mask(EditMask);
    TMaskEntries entries;
    // The same flags must serve both conversions. With "00;1;5" and the value "15", the 5 equals
    // the blank character and would come back as a space without its flag.
    const String edit = mask.EditTextFromText(Value, &entries);
    return mask.TextFromEditText(edit, entries);
}

}  // namespace gw
