// TCustomMaskEdit and TMaskEdit: the edit box that takes its input through an edit mask.
#include "platform/controls/mask_edit.h"

#include "platform/controls/message_beep.h"
#include "platform/runtime/strings.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace gw {

namespace {

Char InCase(TEditCharCase Case, Char C)
{
    if (Case == ecUpperCase) return AnsiUpperCase(StringView(&C, 1))[0];
    if (Case == ecLowerCase) return AnsiLowerCase(StringView(&C, 1))[0];
    return C;
}

}  // namespace

void TCustomMaskEdit::TDraft::Write(Integer Index, Char C, bool Entered)
{
    // A text made past the mask (a descendant's own) may be shorter than it.
    if (Index < 0 || Index >= Integer(Edit.size())) return;
    Edit[std::size_t(Index)] = C;
    Entries[std::size_t(Index)] = Entered;
    First = First < Last ? std::min(First, Index) : Index;
    Last = std::max(Last, Index + 1);
}

void TCustomMaskEdit::SetEditMask(const String& Value)
{
    // The characters entered so far move over to the new mask's input positions.
    String typed;
    if (m_mask.IsMasked()) {
        const TMaskEntries entries = Entries();
        for (Integer i = 0; i < m_mask.Length() && i < Integer(EditText().size()); ++i)
            if (!m_mask.IsLiteral(i)) typed += entries[std::size_t(i)] ? EditText()[std::size_t(i)] : u' ';
    }
    const bool wasMasked = m_mask.IsMasked();
    const String text = Text();
    m_maskText = Value;
    m_mask = TEditMask(Value);
    m_engine.Buffer.ConvertsCase = !m_mask.IsMasked();
    TMaskEntries entries;
    String edit;
    if (wasMasked && m_mask.IsMasked()) {
        edit = m_mask.EditTextFromInput(typed, &entries);
        ConvertEntries(edit, entries);
    } else if (wasMasked) {
        edit = typed;
    } else {
        edit = MaskedEditText(text, entries);
    }
    m_engine.SetText(edit);
    KeepEntries(entries);
    m_appliedCase = CharCase();
    SyncText();
    m_oldEditText = edit;
    m_oldEntries = Entries();
    Invalidate();
}

const TMaskEntries& TCustomMaskEdit::KeptEntries() const
{
    // A change made past this edit's own input (a descendant's raw text) leaves the text to say.
    static const TMaskEntries none;
    return m_entriesRevision == m_engine.Buffer.Revision() ? m_entries : none;
}

TMaskEntries TCustomMaskEdit::EntriesOf(StringView Edit, const TMaskEntries& Known) const
{
    TMaskEntries entries(std::size_t(m_mask.Length()), false);
    for (Integer i = 0; i < m_mask.Length(); ++i)
        entries[std::size_t(i)] = !m_mask.IsLiteral(i) && !m_mask.IsBlankAt(Edit, i, Known);
    return entries;
}

TMaskEntries TCustomMaskEdit::Entries() const { return EntriesOf(EditText(), KeptEntries()); }

void TCustomMaskEdit::KeepEntries(TMaskEntries Entries)
{
    m_entries = std::move(Entries);
    m_entriesRevision = m_engine.Buffer.Revision();
}

Char TCustomMaskEdit::EntryFor(Integer Index, Char C) const
{
    // The position's own case switch comes last: it is the narrower rule.
    const Char converted = m_mask.Accept(Index, InCase(CharCase(), C));
    return converted != 0 ? converted : m_mask.Accept(Index, C);
}

void TCustomMaskEdit::ConvertEntries(String& Edit, const TMaskEntries& Entries) const
{
    for (std::size_t i = 0; i < Entries.size() && i < Edit.size(); ++i)
        if (Entries[i])
            if (const Char c = EntryFor(Integer(i), Edit[i])) Edit[i] = c;
}

String TCustomMaskEdit::MaskedEditText(StringView Value, TMaskEntries& Entries) const
{
    String edit = m_mask.EditTextFromText(Value, &Entries);
    ConvertEntries(edit, Entries);
    return edit;
}

String TCustomMaskEdit::EditTextFor(const String& Value) const
{
    TMaskEntries entries;
    return MaskedEditText(Value, entries);
}

String TCustomMaskEdit::TextForEditText(const String& EditText) const
{
    return m_mask.IsMasked() ? m_mask.TextFromEditText(EditText, KeptEntries()) : EditText;
}

void TCustomMaskEdit::ApplyStyle(Cardinal Style)
{
    TCustomEdit::ApplyStyle(Style);
    if (CharCase() == m_appliedCase) return;
    m_appliedCase = CharCase();
    if (!m_mask.IsMasked()) return;
    // A new CharCase converts what was entered, as the plain edit converts its text.
    const TMaskEntries entries = Entries();
    String edit = EditText();
    ConvertEntries(edit, entries);
    if (edit == EditText()) return;
    TEditBuffer& b = m_engine.Buffer;
    const Integer anchor = b.Anchor(), caret = b.Caret();
    b.SetText(edit);
    b.SetSel(anchor, caret);
    KeepEntries(entries);
    SyncText();
}

void TCustomMaskEdit::ShowEditText(const String& Edit, const TMaskEntries& Entries)
{
    m_engine.SetText(Edit);
    KeepEntries(Entries);
    SyncText();
    EditTextChanged();
    NotifyParent(EN_CHANGE);
}

void TCustomMaskEdit::SetEditText(const String& Value)
{
    if (!m_mask.IsMasked()) {
        SetText(Value);
        return;
    }
    // Position by position; characters a position does not take leave it empty, and so does the
    // blank character, as the edit text shows empty positions.
    String edit = m_mask.EmptyEditText();
    for (Integer i = 0; i < m_mask.Length() && i < Integer(Value.size()); ++i)
        if (!m_mask.IsLiteral(i))
            if (const Char c = m_mask.Accept(i, Value[std::size_t(i)])) edit[std::size_t(i)] = c;
    const TMaskEntries entries = EntriesOf(edit, {});
    ConvertEntries(edit, entries);
    if (edit != EditText() || entries != Entries()) ShowEditText(edit, entries);
}

void TCustomMaskEdit::Reset()
{
    if (!m_engine.Modified) return;
    if (m_oldEditText != EditText() || m_oldEntries != Entries()) ShowEditText(m_oldEditText, m_oldEntries);
    m_engine.Modified = false;
}

void TCustomMaskEdit::ValidateEdit()
{
    if (!m_mask.IsMasked() || !m_engine.Modified) return;
    const Integer missing = m_mask.FirstMissing(EditText(), KeptEntries());
    if (missing < 0) return;
    if (!Focused() && CanFocus()) SetFocus();
    m_engine.SetSel(missing, missing);
    throw EDBEditError(SMaskEditErr);
}

void TCustomMaskEdit::DoEnter()
{
    m_oldEditText = EditText();
    m_oldEntries = Entries();
    TCustomEdit::DoEnter();
}

void TCustomMaskEdit::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_EXIT: CMExit(M); return;
    default: TCustomEdit::Dispatch(M); return;
    }
}

void TCustomMaskEdit::CMExit(TMessage& M)
{
    // Leaving with a required position empty raises, and the focus stays.
    if (m_mask.IsMasked()) {
        ValidateEdit();
        m_engine.Modified = false;
    }
    TCustomEdit::Dispatch(M);
}

void TCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);  // OnKeyDown may free it
    TCustomEdit::KeyDown(Key, Shift);
    if (!watch.Freed() && Key == VK_ESCAPE && m_mask.IsMasked() && m_engine.Modified && Shift == 0) {
        Reset();
        SelectAll();
        Key = 0;
    }
}

void TCustomMaskEdit::Commit(const TDraft& D, Integer Caret)
{
    // The mask fixes the length: the positions are overwritten one for one, whatever they hold
    // (MaxLength is the plain edit's limit, kept for when the mask goes).
    TEditBuffer& b = m_engine.Buffer;
    const TMaskEntries before = Entries();
    const bool changed = D.Edit != b.Text() || D.Entries != before;
    if (D.First < D.Last) {
        const auto count = std::size_t(D.Last - D.First);
        b.ReplaceRange(D.First, Integer(count), StringView(D.Edit).substr(std::size_t(D.First), count));
        m_undoEntries = before;
        m_undoEntriesStep = b.UndoStepsSaved();
        KeepEntries(D.Entries);
    }
    b.SetSel(Caret, Caret);
    if (changed)
        m_engine.TextChanged();
    else
        m_engine.SetSel(Caret, Caret);
}

void TCustomMaskEdit::Empty(TDraft& D, Integer Start, Integer End) const
{
    Start = std::clamp(Start, 0, m_mask.Length());
    End = std::clamp(End, Start, m_mask.Length());
    if (End == Start) return;
    // Only what is not empty yet is written: emptying literals or empty positions is no change.
    const String empty = m_mask.EmptyEditText();
    for (Integer i = Start; i < End && i < Integer(D.Edit.size()); ++i)
        if (D.Edit[std::size_t(i)] != empty[std::size_t(i)] || D.Entries[std::size_t(i)])
            D.Write(i, empty[std::size_t(i)], false);
}

void TCustomMaskEdit::ClearRange(Integer Start, Integer End, Integer Caret)
{
    if (m_engine.ReadOnly) {
        MessageBeep(0);
        return;
    }
    EmptyRange(Start, End, Caret);
}

void TCustomMaskEdit::EmptyRange(Integer Start, Integer End, Integer Caret)
{
    TDraft d = Draft();
    Empty(d, Start, End);
    Commit(d, Caret);
}

Integer TCustomMaskEdit::LiteralStep(Integer Pos, Char C) const
{
    // The next literal typed early: the positions before it stay empty.
    for (Integer i = Pos; i < m_mask.Length(); ++i)
        if (m_mask.IsLiteral(i) && m_mask.Position(i).Literal == C) return i + 1;
    // One the caret was just moved past, as typing steps over the literals after a position.
    for (Integer i = std::min(Pos, m_mask.Length()) - 1; i >= 0 && m_mask.IsLiteral(i); --i)
        if (m_mask.Position(i).Literal == C) return Pos;
    return -1;
}

Integer TCustomMaskEdit::Enter(TDraft& D, Integer Pos, Integer SelEnd, Char C, bool Pasted) const
{
    // A literal typed where the mask has it just steps over it.
    if (Pos < m_mask.Length() && m_mask.IsLiteral(Pos) && m_mask.Position(Pos).Literal == C) return Pos + 1;
    const Integer p = m_mask.NextInput(Pos);
    const Char accepted = p >= 0 ? EntryFor(p, C) : Char(0);
    if (accepted == 0) {
        if (const Integer step = LiteralStep(Pos, C); step >= 0) return step;
        // Pasted text may show empty positions as the edit text does: they stay empty.
        if (!Pasted || p < 0 || (C != u' ' && C != m_mask.BlankChar())) return -1;
    }
    Empty(D, Pos, SelEnd);
    if (accepted != 0)
        D.Write(p, accepted, true);
    else
        Empty(D, p, p + 1);
    const Integer next = m_mask.NextInput(p + 1);
    return next < 0 ? m_mask.Length() : next;
}

void TCustomMaskEdit::MaskedChar(Char C)
{
    if (m_engine.ReadOnly) {
        MessageBeep(0);
        return;
    }
    const TEditBuffer& b = m_engine.Buffer;
    TDraft d = Draft();
    const Integer caret = Enter(d, b.SelStart(), b.SelEnd(), C, false);
    if (caret < 0)
        MessageBeep(0);
    else if (d.First < d.Last)
        Commit(d, caret);
    else
        m_engine.SetSel(caret, caret);
}

void TCustomMaskEdit::MaskedPaste(const String& S)
{
    if (m_engine.ReadOnly) {
        MessageBeep(0);
        return;
    }
    MaskedReplaceSel(S);
}

void TCustomMaskEdit::MaskedReplaceSel(const String& S)
{
    // A single line, as the plain edit takes it: nothing replaces the selection by nothing.
    const StringView line = StringView(S).substr(0, S.find_first_of(u"\r\n"));
    const TEditBuffer& b = m_engine.Buffer;
    if (line.empty()) {
        if (b.HasSelection()) EmptyRange(b.SelStart(), b.SelEnd(), b.SelStart());
        return;
    }
    // The whole paste is one change and one undo step, as in the plain edit.
    TDraft d = Draft();
    Integer caret = b.SelStart();
    Integer selEnd = b.SelEnd();
    for (Char c : line) {
        const Integer next = Enter(d, caret, selEnd, c, true);
        if (next < 0) {
            MessageBeep(0);  // refused: the rest would land in the wrong places
            break;
        }
        caret = selEnd = next;
    }
    if (d.First < d.Last)
        Commit(d, caret);
    else if (caret != b.SelStart())
        m_engine.SetSel(caret, caret);
}

// --- messages -------------------------------------------------------------------------------------

void TCustomMaskEdit::DefaultHandler(TMessage& M)
{
    // Without a mask this is the plain edit.
    if (!m_mask.IsMasked()) {
        TCustomEdit::DefaultHandler(M);
        return;
    }
    switch (M.Msg) {
    case WM_SETTEXT: MaskedSetText(M); return;
    case WM_CHAR: NativeChar(M); return;
    case WM_KEYDOWN: NativeKeyDown(M); return;
    case WM_CUT: MaskedCut(); return;
    case WM_CLEAR: MaskedClear(); return;
    case WM_PASTE: MaskedPasteClipboard(); return;
    case WM_UNDO:
    case EM_UNDO: MaskedUndo(M); return;
    // The program's replacement passes a read-only edit, as in the plain edit.
    case EM_REPLACESEL: MaskedReplaceSel(TWMText(M).Value()); return;
    default: TCustomEdit::DefaultHandler(M); return;
    }
}

void TCustomMaskEdit::MaskedSetText(TMessage& M)
{
    TMaskEntries entries;
    const String edit = MaskedEditText(TWMText(M).View(), entries);
    ShowEditText(edit, entries);
    M.Result = 1;
}

void TCustomMaskEdit::NativeChar(TMessage& M)
{
    const Char c = TWMChar(M).CharCode;
    if (c == 8)
        MaskedBackspace();
    else if (c == 0x7F)  // Ctrl+Backspace deletes a word: the positions cannot close up
        MessageBeep(0);
    else if (c >= 32)
        MaskedChar(c);
    else if (c == 0x1A)  // Ctrl+Z
        MaskedUndo(M);
    else if (c == u'\r' || c == u'\n' || c == u'\t')
        return;  // no position takes a line break or a tab, in a multi-line edit neither
    else
        TCustomEdit::DefaultHandler(M);  // the clipboard keys (as their messages), select all
}

void TCustomMaskEdit::MaskedUndo(TMessage& M)
{
    TEditBuffer& b = m_engine.Buffer;
    M.Result = 0;
    if (m_engine.ReadOnly || !b.CanUndo()) return;
    // The entries go back with the text: a step this edit wrote keeps them, another is read.
    const TMaskEntries now = Entries();
    const bool ours = m_undoEntriesStep == b.UndoStepsSaved();
    b.Undo();
    KeepEntries(ours ? m_undoEntries : TMaskEntries{});
    // Undoing again redoes: the undo step now holds the text as it was before.
    m_undoEntries = now;
    m_undoEntriesStep = b.UndoStepsSaved();
    m_engine.TextChanged();
    M.Result = 1;
}

void TCustomMaskEdit::MaskedBackspace()
{
    // Backspace empties the selection, or the input position before the caret, and moves
    // the caret there; literals stay.
    const TEditBuffer& b = m_engine.Buffer;
    if (b.HasSelection())
        ClearRange(b.SelStart(), b.SelEnd(), b.SelStart());
    else if (const Integer p = m_mask.PrevInput(b.Caret() - 1); p >= 0)
        ClearRange(p, p + 1, p);
}

void TCustomMaskEdit::NativeKeyDown(TMessage& M)
{
    // Delete empties positions instead of pulling the text left. Shift+Delete and Shift+Insert
    // come back as WM_CUT and WM_PASTE, which cut and paste through the mask.
    const Word key = TWMKey(M).Key;
    if (key != VK_DELETE || (KeyboardStateToShiftState() & ssShift)) {
        TCustomEdit::DefaultHandler(M);
        return;
    }
    const TEditBuffer& b = m_engine.Buffer;
    const Integer start = b.SelStart();
    ClearRange(start, b.HasSelection() ? b.SelEnd() : start + 1, b.Caret());
}

void TCustomMaskEdit::MaskedCut()
{
    if (m_engine.CopyToClipboard()) MaskedClear();
}

void TCustomMaskEdit::MaskedClear()
{
    const TEditBuffer& b = m_engine.Buffer;
    ClearRange(b.SelStart(), b.SelEnd(), b.SelStart());
}

void TCustomMaskEdit::MaskedPasteClipboard()
{
    if (ClipboardHasText()) MaskedPaste(ClipboardText());
}

}  // namespace gw
