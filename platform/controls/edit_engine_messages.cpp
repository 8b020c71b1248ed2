// TEditEngine's programmatic messages (EM_* and the clipboard and undo messages): what a
// program asks of an edit box, apart from what the keys and the mouse do (edit_engine.cpp).
#include "platform/controls/control_message_records.h"
#include "platform/controls/edit_engine.h"
#include "platform/controls/edit_messages.h"

namespace gw {

// Answers the programmatic edit messages. The switch settles short queries on the spot and passes
// the rest to a method that reads the parameters through a record type, acts on the engine and
// puts any answer in M.Result. True means the message was recognised, not that something changed:
// the success flags of cut, copy, paste and clear are dropped here. Questions about lines go
// through Layout(), so a handler that alters what the layout is built from marks it invalid before
// scrolling or repainting.
bool TEditEngine::EditMessage(TMessage& M)
{
    switch (M.Msg) {
    case WM_CUT: CutToClipboard(); return true;
    case WM_COPY: CopyToClipboard(); return true;
    case WM_PASTE: PasteFromClipboard(); return true;
    case WM_CLEAR: Clear(); return true;
    case WM_UNDO:
    case EM_UNDO: M.Result = Undo() ? 1 : 0; return true;
    case EM_CANUNDO: M.Result = Buffer.CanUndo() ? 1 : 0; return true;
    case EM_EMPTYUNDOBUFFER: Buffer.EmptyUndoBuffer(); return true;
    case EM_GETSEL: EMGetSel(M); return true;
    case EM_SETSEL: EMSetSel(M); return true;
    case EM_REPLACESEL: EMReplaceSel(M); return true;
    case EM_LIMITTEXT: EMLimitText(M); return true;
    case EM_GETLIMITTEXT: M.Result = Buffer.MaxLength > 0 ? Buffer.MaxLength : 0x7FFFFFFE; return true;
    case EM_GETRECT: EMGetRect(M); return true;
    case EM_SETRECT:
    case EM_SETRECTNP: EMSetRect(M); return true;
    case EM_POSFROMCHAR: EMPosFromChar(M); return true;
    case EM_CHARFROMPOS: EMCharFromPos(M); return true;
    case EM_LINEFROMCHAR: EMLineFromChar(M); return true;
    case EM_LINEINDEX: EMLineIndex(M); return true;
    case EM_LINELENGTH: EMLineLength(M); return true;
    case EM_GETLINECOUNT: M.Result = Layout().LineCount(); return true;
    case EM_GETFIRSTVISIBLELINE: M.Result = m_topLine; return true;
    case EM_SCROLLCARET: ScrollCaret(); return true;
    case EM_GETMODIFY: M.Result = Modified ? 1 : 0; return true;
    case EM_SETMODIFY: EMSetModify(M); return true;
    case EM_SETREADONLY: EMSetReadOnly(M); return true;
    case EM_SETPASSWORDCHAR: EMSetPasswordChar(M); return true;
    case EM_GETPASSWORDCHAR: M.Result = PasswordChar; return true;
    default: return false;
    }
}

void TEditEngine::EMGetSel(TMessage& M)
{
    const TWMGetSel sel(M);
    // The caller may leave out either pointer. The result also packs both ends into 16 bits each,
    // so a selection from 3 to 8 gives 0x00080003; larger positions come whole only through the
    // pointers.
    const Cardinal s = Cardinal(Buffer.SelStart()), e = Cardinal(Buffer.SelEnd());
    if (sel.Start) *sel.Start = s;
    if (sel.End) *sel.End = e;
    M.Result = LRESULT(MakeLParam(Integer(s), Integer(e))) & 0xFFFFFFFF;
}

void TEditEngine::EMSetSel(TMessage& M)
{
    const TWMSetSel sel(M);
    SetSel(sel.Start, sel.End);
}

void TEditEngine::EMReplaceSel(TMessage& M)
{
    // WParam says whether the replacement can be undone. A read-only edit takes it too.
    ReplaceSel(TWMText(M).View(), TWMFlag(M).Value);
}

void TEditEngine::EMLimitText(TMessage& M) { Buffer.MaxLength = TWMIndex(M).Value; }

void TEditEngine::EMGetRect(TMessage& M)
{
    if (TRect* r = TWMRecord<TRect>(M).Data) *r = FormatRect;
}

void TEditEngine::EMSetRect(TMessage& M)
{
    // Without a rectangle the current one stays, but the layout is still rebuilt and the caret
    // scrolled into view.
    if (const TRect* r = TWMRecord<const TRect>(M).Data) FormatRect = *r;
    InvalidateLayout();
    ScrollCaret();
    // EM_SETRECTNP leaves the repaint to the caller.
    if (M.Msg == EM_SETRECT) Invalidate();
}

void TEditEngine::EMPosFromChar(TMessage& M)
{
    const Integer i = TWMIndex(M).Value;
    // The end of the text is refused here, though PosFromChar accepts it: in "abc", index 3
    // answers -1.
    if (i < 0 || i >= Buffer.Length()) {
        M.Result = -1;
        return;
    }
    const TPoint p = PosFromChar(i);
    M.Result = MakeLParam(p.X, p.Y);
}

void TEditEngine::EMCharFromPos(TMessage& M)
{
    const Integer i = CharFromPos(TWMPoint(M).Pos);
    // The line is worked out from the character, so a point past the end of a soft-broken line
    // reports the line that follows.
    M.Result = MakeLParam(i, Layout().LineFromChar(i));
}

void TEditEngine::EMLineFromChar(TMessage& M)
{
    const Integer i = TWMIndex(M).Value;
    M.Result = Layout().LineFromChar(i < 0 ? Buffer.SelStart() : i);
}

void TEditEngine::EMLineIndex(TMessage& M)
{
    Integer line = TWMIndex(M).Value;
    // CaretLine rather than LineFromChar, because after End at a soft break the caret stays on the
    // earlier line.
    if (line < 0) line = CaretLine();
    M.Result = line < Layout().LineCount() ? Layout().Line(line).Start : -1;
}

void TEditEngine::EMLineLength(TMessage& M)
{
    const Integer i = TWMIndex(M).Value;
    // The parameter is a character position, not a line number: in a multiline "ab", CR LF, "cde",
    // position 5 is on the second line and gives 3, the break left out.
    M.Result = Layout().Line(i < 0 ? CaretLine() : Layout().LineFromChar(i)).Length;
}

void TEditEngine::EMSetModify(TMessage& M) { Modified = TWMFlag(M).Value; }

void TEditEngine::EMSetReadOnly(TMessage& M)
{
    ReadOnly = TWMFlag(M).Value;
    M.Result = 1;
    Invalidate();
}

void TEditEngine::EMSetPasswordChar(TMessage& M)
{
    PasswordChar = TWMChar(M).CharCode;
    // The displayed characters change, so widths measured for the old ones no longer hold.
    InvalidateLayout();
    Invalidate();
}

}  // namespace gw
