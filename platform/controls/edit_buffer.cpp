// The text model behind every edit control: text, caret, selection, one-level undo and limits.
#include "platform/controls/edit_buffer.h"

#include "platform/graphics/text_boundaries.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <atomic>

namespace gw {

namespace {

// Edits a UTF-16 string together with its caret, anchor and a single undo step. Pasted text and
// deletions pass through ReplaceSel: it normalizes the input, cuts it to the limit, saves or
// forgets the undo step, replaces the selection and sets both ends behind the insertion. Typing
// takes a path of its own so that a run of characters shares one step. SaveUndo has to come before
// a change of m_text and TextChanged after it, as readers of the text compare revisions.
bool IsHighSurrogate(Char C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLowSurrogate(Char C) { return C >= 0xDC00 && C <= 0xDFFF; }

}  // namespace

void TEditBuffer::TextChanged()
{
    // One counter serves all buffers, so a number given to one buffer is never given to another;
    // the atomic keeps that true across threads.
    static std::atomic<uint64_t> revisions{0};
    m_revision = ++revisions;
}

bool IsEditWordBreak(Char C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }

void TEditBuffer::SetText(StringView Value)
{
    m_text = ConvertCase(Value);
    TextChanged();
    m_caret = m_anchor = 0;
    EmptyUndoBuffer();
}

String TEditBuffer::SelText() const { return m_text.substr(std::size_t(SelStart()), std::size_t(SelLength())); }

bool TEditBuffer::IsLineBreakAt(Integer Position) const
{
    return Position >= 0 && Position + 1 < Length() && m_text[std::size_t(Position)] == u'\r' &&
        m_text[std::size_t(Position + 1)] == u'\n';
}

Integer TEditBuffer::ClampPosition(Integer Position) const
{
    Position = std::clamp(Position, 0, Length());
    // In "ab\r\ncd" position 3 lies between CR and LF: a break begins at 2, so 2 is returned.
    if (IsLineBreakAt(Position - 1)) return Position - 1;
    return Integer(CharacterStartAt(m_text, std::size_t(Position)));
}

Integer TEditBuffer::NextCharacter(Integer Position) const
{
    Position = ClampPosition(Position);
    if (IsLineBreakAt(Position)) return Position + 2;
    return Integer(NextCharacterBoundary(m_text, std::size_t(Position)));
}

void TEditBuffer::SetSel(Integer Start, Integer End)
{
    // Ends the typing run, so the next typed character saves an undo step of its own.
    m_typing = false;
    if (Start < 0) {
        m_anchor = m_caret;
        return;
    }
    if (End < 0) End = Length();
    m_anchor = ClampPosition(Start);
    m_caret = ClampPosition(End);
}

void TEditBuffer::MoveCaret(Integer Position, bool Extend)
{
    m_typing = false;
    m_caret = ClampPosition(Position);
    if (!Extend) m_anchor = m_caret;
}

String TEditBuffer::ConvertCase(StringView S) const
{
    if (!ConvertsCase) return String(S);
    switch (m_charCase) {
    case ecUpperCase: return AnsiUpperCase(S);
    case ecLowerCase: return AnsiLowerCase(S);
    default: return String(S);
    }
}

String TEditBuffer::Normalize(StringView S) const
{
    String result = ConvertCase(S);
    if (!Multiline) {
        // The rest goes with the break: "ab\r\ncd" becomes "ab".
        const auto cut = result.find_first_of(u"\r\n");
        if (cut != String::npos) result.resize(cut);
    }
    return result;
}

void TEditBuffer::SetCharCase(TEditCharCase Value)
{
    if (Value == m_charCase) return;
    m_charCase = Value;
    if (!ConvertsCase) return;
    m_text = ConvertCase(m_text);
    // Without this an undo would bring back text in the old case.
    m_undoText = ConvertCase(m_undoText);
    TextChanged();
}

void TEditBuffer::SaveUndo()
{
    m_undoText = m_text;
    m_undoCaret = m_caret;
    m_undoAnchor = m_anchor;
    m_hasUndo = true;
    ++m_undoSaves;
}

bool TEditBuffer::ReplaceSel(StringView S, bool CanUndo)
{
    String insert = Normalize(S);
    if (MaxLength > 0) {
        // With a limit of 10, 8 units of text and 3 selected, room is 10 - (8 - 3) = 5. It is 0
        // when the text is already over the limit, which SetText allows.
        const Integer room = std::max(0, MaxLength - (Length() - SelLength()));
        if (Integer(insert.size()) > room) {
            std::size_t keep = std::size_t(room);
            // Never keep half of a surrogate pair or of a CR LF.
            if (keep > 0 && (IsHighSurrogate(insert[keep - 1]) || insert[keep - 1] == u'\r')) --keep;
            insert.resize(keep);
        }
    }
    // An empty insert with a selection is a deletion and goes on. Otherwise the return comes
    // before the undo step is touched.
    if (insert.empty() && !HasSelection()) return false;
    // A change that cannot be undone leaves no older step to undo either: that step would bring
    // back a text from before this change and drop the change unseen.
    if (CanUndo)
        SaveUndo();
    else
        EmptyUndoBuffer();
    m_typing = false;
    const Integer start = SelStart();
    m_text.replace(std::size_t(start), std::size_t(SelLength()), insert);
    TextChanged();
    m_caret = m_anchor = start + Integer(insert.size());
    return true;
}

void TEditBuffer::ReplaceRange(Integer Start, Integer Count, StringView S)
{
    Start = std::clamp(Start, 0, Length());
    // Clamped after Start, so the range cannot pass the end: 10 units from 6 in a text of 8 become
    // 2.
    Count = std::clamp(Count, 0, Length() - Start);
    SaveUndo();
    m_typing = false;
    m_text.replace(std::size_t(Start), std::size_t(Count), ConvertCase(S));
    TextChanged();
    m_caret = m_anchor = Start + Integer(S.size());
}

bool TEditBuffer::TypeChar(Char C)
{
    const String insert = Normalize(StringView(&C, 1));
    if (insert.empty()) return false;
    // A character beyond the first plane comes as two typed halves: the first is taken only
    // with room for both, the second only where it completes the first, so that a full buffer
    // never keeps half a character.
    const Integer units = IsHighSurrogate(C) ? 2 : Integer(insert.size());
    // With a limit of 5 and 4 units present a letter fits, but a first half counts as 2 and is
    // refused.
    if (MaxLength > 0 && Length() - SelLength() + units > MaxLength) return false;
    if (IsLowSurrogate(C) && (HasSelection() || m_caret == 0 || !IsHighSurrogate(m_text[std::size_t(m_caret - 1)])))
        return false;
    // Within a run only the first character saves; typing over a selection saves again, so that
    // undo can return the replaced text.
    if (!m_typing || HasSelection()) SaveUndo();
    const Integer start = SelStart();
    m_text.replace(std::size_t(start), std::size_t(SelLength()), insert);
    // The halves of a character beyond the first plane take its case together, as a pasted one.
    if (IsLowSurrogate(C)) {
        const String pair = ConvertCase(StringView(m_text).substr(std::size_t(start - 1), 2));
        m_text.replace(std::size_t(start - 1), pair.size(), pair);
    }
    TextChanged();
    m_caret = m_anchor = start + Integer(insert.size());
    m_typing = true;
    return true;
}

bool TEditBuffer::DeleteBackward(bool Word)
{
    if (!HasSelection()) {
        if (m_caret == 0) return false;
        // The anchor stays at the old caret while the caret moves back, which makes the selection
        // ReplaceSel then removes. SaveUndo records that selection, so undo brings the text back
        // selected.
        m_anchor = m_caret;
        // A CR LF goes whole, as does a character, a vowel sign excepted (BackspaceStartAt).
        if (Word)
            m_caret = PrevWordStart(m_caret);
        else
            m_caret =
                IsLineBreakAt(m_caret - 2) ? m_caret - 2 : Integer(BackspaceStartAt(m_text, std::size_t(m_caret)));
    }
    return ReplaceSel(u"");
}

bool TEditBuffer::DeleteForward(bool Word)
{
    if (!HasSelection()) {
        if (m_caret >= Length()) return false;
        m_anchor = m_caret;
        m_caret = Word ? NextWordStart(m_caret) : NextCharacter(m_caret);
    }
    return ReplaceSel(u"");
}

Integer TEditBuffer::PrevWordStart(Integer Position) const
{
    // Blanks first, then the word: in "foo bar  " position 9 goes back to 7 in the first loop and
    // to 4 in the second.
    Integer p = std::clamp(Position, 0, Length());
    while (p > 0 && IsEditWordBreak(m_text[std::size_t(p - 1)])) --p;
    while (p > 0 && !IsEditWordBreak(m_text[std::size_t(p - 1)])) --p;
    return p;
}

Integer TEditBuffer::NextWordStart(Integer Position) const
{
    Integer p = std::clamp(Position, 0, Length());
    while (p < Length() && !IsEditWordBreak(m_text[std::size_t(p)])) ++p;
    while (p < Length() && IsEditWordBreak(m_text[std::size_t(p)])) ++p;
    return p;
}

void TEditBuffer::SelectWordAt(Integer Position)
{
    Integer p = std::clamp(Position, 0, Length());
    // A position at the end takes the last character; only an empty text still meets the next
    // condition.
    if (p == Length() && p > 0) --p;
    if (p >= Length()) {
        SetSel(p, p);
        return;
    }
    Integer start = p;
    Integer end = p;
    if (IsEditWordBreak(m_text[std::size_t(p)])) {
        // On blanks: the blanks themselves (not across a line break).
        while (start > 0 && (m_text[std::size_t(start - 1)] == u' ' || m_text[std::size_t(start - 1)] == u'\t'))
            --start;
        while (end < Length() && (m_text[std::size_t(end)] == u' ' || m_text[std::size_t(end)] == u'\t')) ++end;
    } else {
        while (start > 0 && !IsEditWordBreak(m_text[std::size_t(start - 1)])) --start;
        while (end < Length() && !IsEditWordBreak(m_text[std::size_t(end)])) ++end;
        while (end < Length() && (m_text[std::size_t(end)] == u' ' || m_text[std::size_t(end)] == u'\t')) ++end;
    }
    // In "foo bar" position 1 gives 0 to 4, the word and its blank.
    SetSel(start, end);
}

bool TEditBuffer::Undo()
{
    if (!m_hasUndo) return false;
    // Swapping keeps the undone state in the undo fields, and m_hasUndo stays true, so the next
    // call redoes.
    std::swap(m_text, m_undoText);
    ++m_undoTakes;
    TextChanged();
    std::swap(m_caret, m_undoCaret);
    std::swap(m_anchor, m_undoAnchor);
    m_typing = false;
    return true;
}

}  // namespace gw
