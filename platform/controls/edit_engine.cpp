// The behaviour of a native edit box: keys, mouse, edit messages, scrolling and painting of the
// text, shared by the edit controls and the edit part of the combo box.
#include "platform/controls/edit_engine.h"

#include "platform/controls/edit_messages.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <utility>

namespace gw {

namespace {

// Turns keyboard, mouse and clipboard input into calls on Buffer and paints the result from a
// cached layout. After a change of the text the engine runs TextChanged, after a caret move
// SelMoved; both scroll the caret into view, invalidate and then call the host's hook. Layout
// rebuilds itself when the text revision, width, font or flags differ, so the position methods
// start from it. They share m_topLine and m_scrollX, which tie text positions to client points. A
// position at a soft line break belongs to two lines: m_endPending, set before SelMoved, passes
// the choice on to m_atLineEnd.
bool Has(TShiftState S, TShiftStateBit B) { return (S & B) != 0; }

// The characters of WM_CHAR the edit acts on rather than types.
enum : Char {
    CtrlA = 0x01,
    CtrlC = 0x03,
    CharBackspace = 0x08,
    CharTab = 0x09,
    CharLineFeed = 0x0A,
    CharReturn = 0x0D,
    CtrlV = 0x16,
    CtrlX = 0x18,
    CtrlZ = 0x1A,
    CharCtrlBackspace = 0x7F,
};

}  // namespace

bool ClipboardHasText() { return Clipboard()->HasFormat(CF_UNICODETEXT) || Clipboard()->HasFormat(CF_TEXT); }

String ClipboardText() { return Clipboard()->AsText(); }

void SetClipboardText(const String& Text) { Clipboard()->SetAsText(Text); }

// Members are initialized in the order of their declaration, so m_measure has to be declared
// before m_widths, whose initializer dereferences it.
TEditEngine::TEditEngine()
    : m_measure(std::make_unique<TCanvas>()), m_widths(std::make_unique<TEditTextWidths>(*m_measure))
{
}

// At least 1, because VisibleLines and LineAtY divide by it.
Integer TEditEngine::LineHeight() const { return std::max(1, m_measure->TextHeight(u"Wg")); }

String TEditEngine::DisplayText() const
{
    // One password character stands for each UTF-16 unit, so positions in the layout and in Buffer
    // stay the same.
    if (HidesText()) return String(std::size_t(Buffer.Length()), PasswordChar);
    return Buffer.Text();
}

const TEditLayout& TEditEngine::Layout() const
{
    const Integer width = FormatRect.Width();
    // Packs the settings into one number to compare: bit 0, bit 1 and the password character from
    // bit 2 up. Multiline with word wrap and a zero PasswordChar gives 3.
    const Integer flags = (Multiline ? 1 : 0) | (WordWrap ? 2 : 0) | (Integer(PasswordChar) << 2);
    // The text is known by its revision: comparing it whole made each look at the layout (a
    // few for every painted line, one for every EM_LINEINDEX) cost as much as the text is long.
    if (!m_layoutValid || m_layoutFlags != flags || m_layoutRevision != Buffer.Revision() || m_layoutWidth != width ||
        m_layoutFont != m_measure->Font()->ChangeCount()) {
        // A change of one line lays the whole text out again: the other lines' widths are
        // looked up, not measured (a memo of 5,000 lines of shaped text took half a second a key).
        TEditTextWidths* widths = m_widths.get();
        widths->BeginLayout();
        m_layout = TEditLayout(DisplayText(), Multiline, Multiline && WordWrap, width,
                               [widths](StringView S) { return widths->Width(S); });
        // These are the values tested above. A new setting that affects the layout has to be added
        // in both places, or an outdated layout is returned.
        m_layoutRevision = Buffer.Revision();
        m_layoutWidth = width;
        m_layoutFont = m_measure->Font()->ChangeCount();
        m_layoutFlags = flags;
        m_layoutValid = true;
    }
    return m_layout;
}

// Counts whole lines: a height of 50 with lines of 16 gives 3. The minimum of 1 keeps Page Up and
// Page Down moving in a very low box.
Integer TEditEngine::VisibleLines() const { return std::max(1, FormatRect.Height() / LineHeight()); }

TPoint TEditEngine::PosFromChar(Integer Position) const
{
    const TEditLayout& l = Layout();
    const Integer line = l.LineFromChar(Position);
    Integer x = FormatRect.Left - m_scrollX + l.XOfChar(Position);
    // Measured whole: the end of a soft-broken line is where the next line starts, so the x of
    // that position is the next line's and says nothing of this line's width.
    const Integer lineWidth = l.LineWidth(line);
    if (Alignment == taRightJustify)
        x += std::max(0, FormatRect.Width() - lineWidth - 1);
    else if (Alignment == taCenter)
        x += std::max(0, (FormatRect.Width() - lineWidth) / 2);
    // A line above m_topLine gets a y above FormatRect.Top; nothing is clamped here.
    return {x, FormatRect.Top + (line - m_topLine) * LineHeight()};
}

Integer TEditEngine::CaretLine() const
{
    const Integer line = Layout().LineFromChar(Buffer.Caret());
    // If a line wraps at position 10, the layout puts 10 on the next line; with m_atLineEnd set
    // the caret counts as on the line before.
    return m_atLineEnd && line > 0 && IsSoftLineEnd(line - 1, Buffer.Caret()) ? line - 1 : line;
}

TPoint TEditEngine::CaretPoint() const
{
    const Integer line = CaretLine();
    const TEditLayout& l = Layout();
    // When the lines differ, the caret is at the end of a wrapped line, where PosFromChar would
    // give the start of the next one. The x is then built from this line's start and width.
    if (line == l.LineFromChar(Buffer.Caret())) return PosFromChar(Buffer.Caret());
    const TPoint start = PosFromChar(l.Line(line).Start);
    return {start.X + l.LineWidth(line), start.Y};
}

Integer TEditEngine::LineAtY(Integer Y) const
{
    // Rows above the top line count down from it whole: rounded down, not towards zero.
    const Integer dy = Y - FormatRect.Top, h = LineHeight();
    // With a line height of 16, a dy of -1 or -16 gives row -1 and -17 gives -2. Plain division
    // would put -1 in row 0.
    const Integer rows = dy >= 0 ? dy / h : -((-dy + h - 1) / h);
    return std::clamp(m_topLine + rows, 0, Layout().LineCount() - 1);
}

bool TEditEngine::IsSoftLineEnd(Integer Line, Integer Position) const
{
    const TEditLayout& l = Layout();
    const TEditLine& line = l.Line(Line);
    // No break of its own and a line after it: the line ended by wrapping. The last line of the
    // text does not count.
    return line.BreakLength == 0 && Line + 1 < l.LineCount() && Position == line.Start + line.Length;
}

Integer TEditEngine::CharFromPos(TPoint P) const
{
    const TEditLayout& l = Layout();
    const Integer line = LineAtY(P.Y);
    // The origin already contains the alignment shift and the sideways scroll, so the difference
    // is an x within the line.
    const Integer origin = PosFromChar(l.Line(line).Start).X;
    return l.CharFromX(line, P.X - origin);
}

void TEditEngine::MoveCaretToPoint(TPoint P, bool Extend)
{
    // A point past the end of a soft-broken line leaves the caret at that line's end.
    const Integer position = CharFromPos(P);
    // The caller has to call SelMoved next, which takes this flag over; otherwise it would apply
    // to a later, unrelated move.
    m_endPending = IsSoftLineEnd(LineAtY(P.Y), position);
    Buffer.MoveCaret(position, Extend);
}

void TEditEngine::SetTopLine(Integer Line)
{
    const Integer top = std::clamp(Line, 0, std::max(0, Layout().LineCount() - 1));
    if (top != m_topLine) {
        m_topLine = top;
        Invalidate();
    }
    // Called even when the top line stays the same, so a handler that calls SetTopLine every time
    // would recurse without end.
    if (OnScrolled) OnScrolled();
}

void TEditEngine::SetScrollX(Integer X)
{
    // A longest line of 300 in a width of 200 allows scrolling up to 102, two pixels past the
    // text.
    const Integer sx = std::clamp(X, 0, std::max(0, Layout().MaxLineWidth() - FormatRect.Width() + 2));
    if (sx != m_scrollX) {
        m_scrollX = sx;
        Invalidate();
    }
    if (OnScrolled) OnScrolled();
}

void TEditEngine::ScrollCaret()
{
    const TEditLayout& l = Layout();
    const Integer caret = Buffer.Caret();
    const Integer line = CaretLine();
    Integer top = m_topLine;
    if (line < top)
        top = line;
    else if (line >= top + VisibleLines())
        top = line - VisibleLines() + 1;
    // Stays 0 for text that wraps or fits, which also takes back an earlier sideways scroll.
    Integer sx = 0;
    const Integer width = std::max(1, FormatRect.Width() - 1);
    // Text that fits is not scrolled (and keeps its alignment); longer text scrolls sideways
    // whatever its alignment, so that the caret stays in sight.
    if (!(Multiline && WordWrap) && l.MaxLineWidth() > width) {
        sx = m_scrollX;
        // Leaving the view jumps by a further quarter of the width, so that not every character
        // scrolls. With width 200 and sx 100, a caret at 450 gives 300 and one at 80 gives 30.
        const Integer x = l.XOfChar(caret);
        if (x < sx)
            sx = std::max(0, x - width / 4);
        else if (x > sx + width)
            sx = x - width + width / 4;
    }
    if (top != m_topLine || sx != m_scrollX) {
        m_topLine = top;
        m_scrollX = sx;
        Invalidate();
    }
    if (OnScrolled) OnScrolled();
}

void TEditEngine::TextChanged()
{
    // Cleared before ScrollCaret, which asks CaretLine for the line; a flag left from before the
    // edit could choose the wrong one.
    m_atLineEnd = false;
    Modified = true;
    InvalidateLayout();
    m_desiredX = -1;
    ScrollCaret();
    Invalidate();
    // Comes last, so that the handler finds layout, scroll position and Modified already up to
    // date.
    if (OnChange) OnChange();
}

void TEditEngine::SelMoved()
{
    // The exchange uses the flag up: it holds for this one move, and a move that did not set it
    // clears m_atLineEnd.
    m_atLineEnd = std::exchange(m_endPending, false);
    ScrollCaret();
    Invalidate();
    if (OnSelChange) OnSelChange();
}

void TEditEngine::SetText(StringView Value)
{
    Buffer.SetText(Value);
    m_atLineEnd = false;
    // Unlike an edit, setting the text leaves Modified false and calls no OnChange. The caret is
    // at 0 after Buffer.SetText, so scrolling back to the origin brings it into view.
    Modified = false;
    m_topLine = 0;
    m_scrollX = 0;
    InvalidateLayout();
    Invalidate();
    if (OnScrolled) OnScrolled();
}

bool TEditEngine::InsertText(StringView S, bool CanUndo)
{
    // ReplaceSel does not look at ReadOnly, so input that has to respect it comes through here.
    if (ReadOnly) {
        Beep();
        return false;
    }
    return ReplaceSel(S, CanUndo);
}

bool TEditEngine::ReplaceSel(StringView S, bool CanUndo)
{
    // Both numbers are taken before the buffer changes, as the replacement alters length and
    // selection. With a limit of 10, 8 units of text and 3 selected, a paste of 7 has room for 5
    // and is reported. Without a limit room equals wanted and nothing is.
    const Integer wanted = Integer(Buffer.Normalize(S).size());
    const Integer room = Buffer.MaxLength > 0 ? Buffer.MaxLength - (Buffer.Length() - Buffer.SelLength()) : wanted;
    const bool changed = Buffer.ReplaceSel(S, CanUndo);
    // The limit is reported also when none of the text fitted.
    if (wanted > room && OnMaxText) OnMaxText();
    if (!changed) return false;
    TextChanged();
    return true;
}

void TEditEngine::SetSel(Integer Start, Integer End)
{
    Buffer.SetSel(Start, End);
    m_desiredX = -1;
    SelMoved();
}

bool TEditEngine::CopyToClipboard()
{
    if (!Buffer.HasSelection() || HidesText()) return false;
    SetClipboardText(Buffer.SelText());
    return true;
}

bool TEditEngine::CutToClipboard()
{
    // ReadOnly is tested first, so a refused cut leaves the clipboard alone. The text is removed
    // only once the copy returned true, so hidden text is not cut either.
    if (ReadOnly || !CopyToClipboard()) return false;
    return Clear();
}

bool TEditEngine::PasteFromClipboard()
{
    if (!ClipboardHasText()) return false;
    return InsertText(ClipboardText());
}

bool TEditEngine::Clear()
{
    if (!Buffer.HasSelection()) return false;
    return InsertText(u"");
}

bool TEditEngine::Undo()
{
    if (ReadOnly || !Buffer.Undo()) return false;
    // An undo counts as an edit too: Modified becomes true and OnChange is called, even if the
    // text is back to what was first set.
    TextChanged();
    return true;
}

Integer TEditEngine::LineStartAt(Integer Line) const
{
    const TEditLayout& l = Layout();
    // A line out of range is clamped: -1 gives the start of the first line, a number too large
    // that of the last.
    return l.Line(std::clamp(Line, 0, l.LineCount() - 1)).Start;
}

// --- input ------------------------------------------------------------------------------------------

bool TEditEngine::HandleMessage(TMessage& M) { return InputMessage(M) || EditMessage(M); }

bool TEditEngine::InputMessage(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN: WMKeyDown(M); return true;
    case WM_CHAR: WMChar(M); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: WMLButtonDown(M); return true;
    case WM_MOUSEMOVE: WMMouseMove(M); return true;
    case WM_LBUTTONUP: m_dragging = false; return true;
    // The drag ends, and the control's own handling of the capture goes on.
    case WM_CAPTURECHANGED: m_dragging = false; return false;
    default: return false;
    }
}

void TEditEngine::WMKeyDown(TMessage& M)
{
    M.Result = 0;
    const TShiftState shift = KeyboardStateToShiftState();
    switch (TWMKey(M).Key) {
    case VK_LEFT: KeyLeft(shift); return;
    case VK_RIGHT: KeyRight(shift); return;
    case VK_HOME: KeyHome(shift); return;
    case VK_END: KeyEnd(shift); return;
    case VK_UP: MoveLines(-1, Has(shift, ssShift)); return;
    case VK_DOWN: MoveLines(1, Has(shift, ssShift)); return;
    case VK_PRIOR: MoveLines(-VisibleLines(), Has(shift, ssShift)); return;
    case VK_NEXT: MoveLines(VisibleLines(), Has(shift, ssShift)); return;
    case VK_DELETE: KeyDelete(shift); return;
    case VK_INSERT: KeyInsert(shift); return;
    default: return;
    }
}

void TEditEngine::MoveCaretTo(Integer Position, bool Extend)
{
    Buffer.MoveCaret(Position, Extend);
    SelMoved();
    m_desiredX = -1;
}

void TEditEngine::KeyLeft(TShiftState Shift)
{
    const bool extend = Has(Shift, ssShift);
    const Integer caret = Buffer.Caret();
    // With a selection the key only collapses it to its near end, even with Ctrl. Without one,
    // caret - 1 may be -1 or inside a character; ClampPosition moves it to a valid start.
    if (!extend && Buffer.HasSelection())
        MoveCaretTo(Buffer.SelStart(), false);
    else
        MoveCaretTo(Has(Shift, ssCtrl) ? PrevWordStart(caret) : Buffer.ClampPosition(caret - 1), extend);
}

void TEditEngine::KeyRight(TShiftState Shift)
{
    const bool extend = Has(Shift, ssShift);
    const Integer caret = Buffer.Caret();
    if (!extend && Buffer.HasSelection()) {
        MoveCaretTo(Buffer.SelEnd(), false);
        return;
    }
    // A step never lands inside a character.
    MoveCaretTo(Has(Shift, ssCtrl) ? NextWordStart(caret) : Buffer.NextCharacter(caret), extend);
}

void TEditEngine::KeyHome(TShiftState Shift)
{
    // CaretLine rather than the layout's own answer: at the end of a wrapped line Home goes to the
    // start of the line the caret is shown on.
    const TEditLine& line = Layout().Line(CaretLine());
    MoveCaretTo(Has(Shift, ssCtrl) ? 0 : line.Start, Has(Shift, ssShift));
}

void TEditEngine::KeyEnd(TShiftState Shift)
{
    const Integer index = CaretLine();
    const TEditLine& line = Layout().Line(index);
    // The end of a soft-broken line is where the next line starts: the caret stays on this one.
    const Integer end = Has(Shift, ssCtrl) ? Buffer.Length() : line.Start + line.Length;
    // Has to be set before MoveCaretTo, whose SelMoved takes it over.
    m_endPending = !Has(Shift, ssCtrl) && IsSoftLineEnd(index, end);
    MoveCaretTo(end, Has(Shift, ssShift));
}

void TEditEngine::MoveLines(Integer Lines, bool Extend)
{
    if (!Multiline) return;
    const TEditLayout& l = Layout();
    // The column the moves started from is kept across lines too short to reach it.
    if (m_desiredX < 0) m_desiredX = CaretPoint().X;
    const Integer target = std::clamp(CaretLine() + Lines, 0, l.LineCount() - 1);
    const Integer y = FormatRect.Top + (target - m_topLine) * LineHeight();
    // Held in a local, since an OnSelChange handler run by SelMoved can reset m_desiredX through
    // SetSel.
    const Integer keep = m_desiredX;
    MoveCaretToPoint({m_desiredX, y}, Extend);
    SelMoved();
    m_desiredX = keep;
}

void TEditEngine::KeyDelete(TShiftState Shift)
{
    // Tested before ReadOnly, because CutToClipboard makes that test itself.
    if (Has(Shift, ssShift))
        ClipboardKey(WM_CUT);
    else if (ReadOnly)
        Beep();
    else if (DeleteWordOrCharacter(false, Has(Shift, ssCtrl)))
        TextChanged();
}

bool TEditEngine::DeleteWordOrCharacter(bool Backward, bool Word)
{
    // The text is selected from the caret to its far end and then deleted as a selection. With
    // nothing on that side no selection arises, and the buffer call returns false.
    if (Word && HidesText() && !Buffer.HasSelection()) {
        // The rest of the hidden text is its one word.
        Buffer.MoveCaret(Backward ? PrevWordStart(Buffer.Caret()) : NextWordStart(Buffer.Caret()), true);
        Word = false;
    }
    return Backward ? Buffer.DeleteBackward(Word) : Buffer.DeleteForward(Word);
}

void TEditEngine::KeyInsert(TShiftState Shift)
{
    if (Has(Shift, ssCtrl))
        ClipboardKey(WM_COPY);
    else if (Has(Shift, ssShift))
        ClipboardKey(WM_PASTE);
}

void TEditEngine::ClipboardKey(UINT Msg)
{
    // A host that sets this hook takes the key over completely: the clipboard work below is
    // skipped, so the handler has to do it.
    if (OnClipboardKey) return OnClipboardKey(Msg);
    if (Msg == WM_PASTE)
        PasteFromClipboard();
    else if (Msg == WM_CUT)
        CutToClipboard();
    else
        CopyToClipboard();
}

void TEditEngine::WMChar(TMessage& M)
{
    M.Result = 0;
    const Char c = TWMChar(M).CharCode;
    switch (c) {
    case CtrlA: SetSel(0, -1); return;
    case CtrlC: ClipboardKey(WM_COPY); return;
    case CtrlV: ClipboardKey(WM_PASTE); return;
    case CtrlX: ClipboardKey(WM_CUT); return;
    case CtrlZ: Undo(); return;
    // Backspace is handled here and not in WMKeyDown, which ignores its key; handling both
    // messages would delete twice for one press.
    case CharBackspace:
    case CharCtrlBackspace: TypeBackspace(c == CharCtrlBackspace); return;
    case CharReturn:
    case CharLineFeed: TypeBreak(); return;
    case CharTab: TypeTab(); return;
    default: TypeChar(c); return;
    }
}

void TEditEngine::TypeBackspace(bool WholeWord)
{
    if (ReadOnly)
        Beep();
    else if (DeleteWordOrCharacter(true, WholeWord))
        TextChanged();
}

void TEditEngine::TypeBreak()
{
    // CR and LF both insert the CR LF form the buffer stores. Without WantReturns the key types
    // nothing.
    if (Multiline && WantReturns) InsertText(u"\r\n");
}

void TEditEngine::TypeTab()
{
    if (Multiline && WantTabs) InsertText(u"\t");
}

void TEditEngine::TypeChar(Char C)
{
    if (C < 32) return;  // other control characters type nothing
    if (ReadOnly) {
        Beep();
        return;
    }
    if (Buffer.TypeChar(C)) {
        TextChanged();
        return;
    }
    if (OnMaxText) OnMaxText();
    Beep();
}

void TEditEngine::WMLButtonDown(TMessage& M)
{
    const TWMMouse mouse(M);
    if (M.Msg == WM_LBUTTONDBLCLK) {
        if (HidesText())
            Buffer.SelectAll();
        else
            Buffer.SelectWordAt(CharFromPos(mouse.Pos));
        SelMoved();
        // Returns before m_dragging is set, so moving the mouse with the button still down keeps
        // the word selected.
        return;
    }
    MoveCaretToPoint(mouse.Pos, Has(mouse.Shift(), ssShift));
    m_desiredX = -1;
    m_dragging = true;
    SelMoved();
}

void TEditEngine::WMMouseMove(TMessage& M)
{
    const TWMMouse mouse(M);
    // The button is tested as well, so that a drag whose release was not seen here does not go on
    // selecting.
    if (!m_dragging || !mouse.LeftDown()) return;
    MoveCaretToPoint(mouse.Pos, true);
    SelMoved();
}

// --- painting ---------------------------------------------------------------------------------------

void TEditEngine::Paint(TCanvas& Canvas, const TPaintOptions& O) const
{
    // The text is drawn in the font it was measured with; another one would put selection and
    // caret beside the characters.
    Canvas.Font()->Assign(m_measure->Font());
    const Integer saved = Canvas.SaveDC();
    Canvas.IntersectClipRect(FormatRect);
    const TEditLayout& l = Layout();
    const Integer lh = LineHeight();
    const bool showSel = Buffer.HasSelection() && (O.Focused || !HideSelection) && O.Enabled;
    const TColor textColour = O.Enabled ? O.Text : clGrayText;
    for (Integer i = m_topLine; i < l.LineCount(); ++i) {
        const Integer y = FormatRect.Top + (i - m_topLine) * lh;
        if (y >= FormatRect.Bottom) break;
        const TEditLine& line = l.Line(i);
        const String text = l.LineText(i);
        const TPoint origin = PosFromChar(line.Start);
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Font()->SetColor(textColour);
        // The whole line is drawn in the normal colour first; the selected part is then filled and
        // drawn again over it.
        Canvas.TextOut(origin.X, y, text);
        if (!showSel) continue;
        // Cuts the selection to this line: for a line from 10 with length 5, a selection from 12
        // to 30 gives 12 to 15.
        const Integer a = std::max(Buffer.SelStart(), line.Start);
        const Integer b = std::min(Buffer.SelEnd(), line.Start + line.Length);
        // A selected line break shows as a strip 4 pixels wide. That is what makes an empty line
        // inside a selection visible, where a equals b.
        const bool breakSelected = Buffer.SelEnd() > line.Start + line.Length && line.BreakLength > 0 &&
            Buffer.SelStart() <= line.Start + line.Length;
        if (a >= b && !breakSelected) continue;
        // The end of a line that wraps is the next line's start: its x is this line's width.
        const auto xOf = [&](Integer P) {
            return P >= line.Start + line.Length ? origin.X + l.LineWidth(i) : PosFromChar(P).X;
        };
        const Integer x1 = xOf(a);
        const Integer x2 = a < b ? xOf(b) : x1;
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(O.Focused ? clHighlight : clBtnFace);
        Canvas.FillRect(Rect(x1, y, x2 + (breakSelected ? 4 : 0), y + lh));
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Font()->SetColor(O.Focused ? clHighlightText : clWindowText);
        if (a < b) Canvas.TextOut(x1, y, StringView(text).substr(std::size_t(a - line.Start), std::size_t(b - a)));
    }
    if (O.Focused && O.Enabled && O.Caret && !Buffer.HasSelection()) {
        // CaretPoint and not PosFromChar, so that a caret at the end of a wrapped line is drawn
        // there.
        const TPoint c = CaretPoint();
        Canvas.Pen()->SetColor(clWindowText);
        Canvas.Pen()->SetWidth(1);
        Canvas.MoveTo(c.X, c.Y);
        Canvas.LineTo(c.X, c.Y + lh);
    }
    // Takes back the clip rectangle. Nothing between SaveDC and here returns early, and a new exit
    // would have to restore as well.
    Canvas.RestoreDC(saved);
}

}  // namespace gw
