// TCustomGrid: counts and sizes, options, the current cell and the selection, and where cells show.
#include "platform/grids/custom_grid.h"

#include "platform/grids/inplace_edit.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace gw {

namespace {

const String IndexOutOfRange = u"Grid index out of range";

}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The grid captures the mouse and raises its clicks itself, by state.
    ControlStyle = csOpaque | csDoubleClicks;
    // Line width and default sizes go into the axes before the counts. No window exists yet, so
    // nothing here works out a scroll range; CreateWnd does that.
    m_cols.SetLineWidth(1);
    m_rows.SetLineWidth(1);
    m_cols.SetDefaultSize(64);
    m_rows.SetDefaultSize(24);
    m_cols.SetCount(5);
    m_rows.SetCount(5);
    SetBounds(Left(), Top(), 320, 120);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomGrid::~TCustomGrid() = default;

// --- messages -------------------------------------------------------------------------------------

void TCustomGrid::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_HSCROLL: WMScroll(M, false); return;
    case WM_VSCROLL: WMScroll(M, true); return;
    case WM_SIZE: WMSize(M); return;
    case WM_TIMER: WMTimer(M); return;
    case WM_CHAR: WMChar(M); return;
    case WM_SETFOCUS: WMSetFocus(M); return;
    case WM_CANCELMODE:
    case CM_CANCELMODE: WMCancelMode(M); return;
    case WM_CAPTURECHANGED: WMCaptureChanged(M); return;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(M); return;
    case CM_BIDIMODECHANGED: CMBiDiModeChanged(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TCustomGrid::CreateWnd()
{
    // The base class creates the window first, since the scroll range is set on it. Counts and
    // sizes given before that moment take effect on the scroll bars here.
    TCustomControl::CreateWnd();
    UpdateScrollRange();
}

void TCustomGrid::WMScroll(TMessage& M, bool Vertical)
{
    const TWMScroll scroll(M);
    ScrollMessage(Vertical, scroll.Code, scroll.Pos);
}

void TCustomGrid::WMTimer(TMessage& M)
{
    // Only the grid's own scroll timer is handled here. A timer with another id goes on to the
    // base class.
    if (TWMTimer(M).TimerId == AutoScrollTimer)
        TimedScroll();
    else
        TCustomControl::Dispatch(M);
}

void TCustomGrid::WMSetFocus(TMessage& M)
{
    TCustomControl::Dispatch(M);
    // Back from the editor the grid leaves it closed; from elsewhere an editor that was open
    // (or always shows) comes back.
    if (!m_inplaceEdit || TWMFocus(M).Other != m_inplaceEdit->HandleIfAllocated()) UpdateEdit();
}

// Whatever the mouse was doing ends: a sizing or a move leaves nothing changed.
void TCustomGrid::WMCancelMode(TMessage& M)
{
    CancelMode();
    TCustomControl::Dispatch(M);
}

// The columns change sides: the scroll bar's position and the editor follow.
void TCustomGrid::CMBiDiModeChanged(TMessage& M)
{
    TCustomControl::Dispatch(M);
    UpdateScrollPos();
    PlaceEditor();
}

void TCustomGrid::WMCaptureChanged(TMessage& M)
{
    // Losing the capture to another window ends a sizing, a move or a selection under way. A
    // message that names the grid itself as the new holder changes nothing, and in gsNormal there
    // is nothing to end.
    if (m_gridState != gsNormal && TWMCaptureChanged(M).NewCapture != HandleIfAllocated()) CancelMode();
    TCustomControl::Dispatch(M);
}

// --- counts and sizes ---------------------------------------------------------------------------

void TCustomGrid::SetColCount(Integer Value)
{
    if (Value != ColCount()) ChangeSize(Value, RowCount());
}

void TCustomGrid::SetRowCount(Integer Value)
{
    if (Value != RowCount()) ChangeSize(ColCount(), Value);
}

void TCustomGrid::ChangeSize(Integer NewColCount, Integer NewRowCount)
{
    // The old counts are read before the axes change, because SizeChanged gets them afterwards,
    // when ColCount and RowCount already give the new ones.
    const Integer oldCols = ColCount(), oldRows = RowCount();
    // A count below 1 becomes 1, so there is at least one cell.
    m_cols.SetCount(std::max(NewColCount, 1));
    m_rows.SetCount(std::max(NewRowCount, 1));
    // At least one column and one row stay scrollable. Going from 5 columns with 2 fixed to 2
    // columns leaves 1 fixed. This must come before KeepInRange, whose std::clamp needs a lower
    // bound no greater than the upper one.
    m_fixedCols = std::min(m_fixedCols, ColCount() - 1);
    m_fixedRows = std::min(m_fixedRows, RowCount() - 1);
    // The top left cell is noted before and after the clamp because UpdateScrollRange may move it
    // again. TellTopLeftKept compares the three values so that TopLeftChanged is not raised twice
    // for one change.
    const TGridCoord topLeft = m_topLeft;
    KeepInRange();
    const TGridCoord kept = m_topLeft;
    if (MouseItemGone()) CancelMode();
    SizeChanged(oldCols, oldRows);
    UpdateScrollRange();
    Invalidate();
    UpdateEdit();
    TellTopLeftKept(topLeft, kept);
}

// Raises TopLeftChanged only if the clamp moved the top left cell and nothing has moved it since.
// With Before at column 4 and Kept at column 2, it is raised while m_topLeft is still at 2, but
// not if the scroll range went on to 1.
void TCustomGrid::TellTopLeftKept(TGridCoord Before, TGridCoord Kept)
{
    // A move of the scroll range's own (everything fits) told it already.
    if (Kept != Before && m_topLeft == Kept) TopLeftChanged();
}

// Brings the current cell, the anchor and the top left cell back among the scrollable cells. It
// relies on both fixed counts being less than their totals. A selection parked outside by
// ParkSelectionOutside comes back onto a cell here too.
void TCustomGrid::KeepInRange()
{
    auto clampCell = [this](TGridCoord& C) {
        C.X = std::clamp(C.X, m_fixedCols, ColCount() - 1);
        C.Y = std::clamp(C.Y, m_fixedRows, RowCount() - 1);
    };
    clampCell(m_current);
    clampCell(m_anchor);
    clampCell(m_topLeft);
}

// Tells whether a column or row being sized or moved has dropped out of the grid, so it must be
// asked after the new counts are set. If column 4 is being moved and 4 columns remain, 4 >= 4 ends
// the move.
bool TCustomGrid::MouseItemGone() const
{
    const bool columns = m_gridState == gsColSizing || m_gridState == gsColMoving;
    const bool rows = m_gridState == gsRowSizing || m_gridState == gsRowMoving;
    if (!columns && !rows) return false;
    return std::max({m_sizingIndex, m_moveIndex, m_movePos}) >= (columns ? ColCount() : RowCount());
}

void TCustomGrid::FixedCountChanged()
{
    // Follows the same order as ChangeSize: clamp, scroll range, repaint, editor, and the notice
    // of a new top left cell last. Handlers of that notice thus find the grid in its new state.
    const TGridCoord topLeft = m_topLeft;
    KeepInRange();
    const TGridCoord kept = m_topLeft;
    UpdateScrollRange();
    Invalidate();
    // The current cell may have moved off the cells that became fixed: an open editor follows it.
    UpdateEdit();
    PlaceEditor();
    TellTopLeftKept(topLeft, kept);
}

void TCustomGrid::SetFixedCols(Integer Value)
{
    // Both checks throw before anything is changed. Unlike ChangeSize, which quietly lowers the
    // fixed count, a direct request for too many fixed columns is refused, and KeepInRange can
    // count on one scrollable column.
    if (Value < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (Value >= ColCount()) throw EInvalidGridOperation(u"Fixed column count must be less than column count");
    if (Value == m_fixedCols) return;
    m_fixedCols = Value;
    FixedCountChanged();
}

void TCustomGrid::SetFixedRows(Integer Value)
{
    if (Value < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (Value >= RowCount()) throw EInvalidGridOperation(u"Fixed row count must be less than row count");
    if (Value == m_fixedRows) return;
    m_fixedRows = Value;
    FixedCountChanged();
}

void TCustomGrid::SetDefaultColWidth(Integer Value)
{
    m_cols.SetDefaultSize(Value);
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value)
{
    m_rows.SetDefaultSize(Value);
    RowHeightsChanged();
}

void TCustomGrid::SetColWidths(Integer Index, Integer Value)
{
    if (Index < 0 || Index >= ColCount()) throw EInvalidGridOperation(IndexOutOfRange);
    // The size is compared as clamped, so a value that clamps to the present width causes no new
    // scroll range and no repaint.
    if (m_cols.Size(Index) == TGridAxis::ClampSize(Value)) return;
    m_cols.SetSize(Index, Value);
    ColWidthsChanged();
}

void TCustomGrid::DeleteRowHeights(const std::vector<Integer>& Ascending)
{
    // When the axis has no exceptions there are no separate heights to take out, so the scroll
    // range and the painting are left alone.
    if (Ascending.empty() || !m_rows.HasExceptions()) return;
    m_rows.DeleteItems(Ascending);
    RowHeightsChanged();
}

void TCustomGrid::InsertRowHeights(const std::vector<TGridAxis::TPlacedSize>& Ascending)
{
    if (Ascending.empty()) return;
    m_rows.InsertItems(Ascending);
    RowHeightsChanged();
}

void TCustomGrid::SetRowHeights(Integer Index, Integer Value)
{
    if (Index < 0 || Index >= RowCount()) throw EInvalidGridOperation(IndexOutOfRange);
    if (m_rows.Size(Index) == TGridAxis::ClampSize(Value)) return;
    m_rows.SetSize(Index, Value);
    RowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(Integer Value)
{
    // Clamping comes before the comparison, so an out-of-range value that ends up as the present
    // width does nothing. Both axes get the same width.
    Value = TGridAxis::ClampSize(Value);
    if (Value == GridLineWidth()) return;
    m_cols.SetLineWidth(Value);
    m_rows.SetLineWidth(Value);
    UpdateScrollRange();
    Invalidate();
    PlaceEditor();
}

void TCustomGrid::ColWidthsChanged()
{
    // A new width leaves the current cell the same but may change its rectangle, so the editor is
    // only placed again. The scroll range comes first because it can move the top left cell, on
    // which that rectangle depends.
    UpdateScrollRange();
    Invalidate();
    PlaceEditor();
}

void TCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    Invalidate();
    PlaceEditor();
}

// A hook for derived grids, empty here. ChangeSize calls it when counts and cells are already in
// range but before the scroll range is updated.
void TCustomGrid::SizeChanged(Integer /*OldColCount*/, Integer /*OldRowCount*/) {}

Integer TCustomGrid::GridWidth() const
{
    // The width taken up by columns, cut at the client's edge: columns ending at pixel 325 in a
    // client 320 wide give 320. When no scrollable column shows, LastPartial is First - 1 and the
    // fixed columns alone count.
    const TAxisView h = HorzView();
    const int64_t end = h.LastPartial >= h.First ? h.PixelOf(m_cols, h.LastPartial + 1) : h.FixedExtent;
    return Integer(std::min<int64_t>(end, h.Client));
}

Integer TCustomGrid::GridHeight() const
{
    const TAxisView v = VertView();
    const int64_t end = v.LastPartial >= v.First ? v.PixelOf(m_rows, v.LastPartial + 1) : v.FixedExtent;
    return Integer(std::min<int64_t>(end, v.Client));
}

// --- options and looks --------------------------------------------------------------------------

void TCustomGrid::SetOptions(TGridOptions Value)
{
    const TGridOptions old = m_options;
    if (Value == old) return;
    m_options = Value;
    // The order of the cases matters. Missing goEditing or a set goRowSelect closes the editor
    // even when goAlwaysShowEditor is on. Next, goAlwaysShowEditor opens it, and the last case
    // closes it when that option has just been turned off. Otherwise an open editor stays as it
    // is.
    if (!(Value & goEditing) || (Value & goRowSelect)) {
        HideEditor();
    } else if (Value & goAlwaysShowEditor) {
        m_editorMode = true;
        UpdateEdit();
    } else if (old & goAlwaysShowEditor) {
        HideEditor();
    }
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value)
{
    if (Value == m_scrollBars) return;
    m_scrollBars = Value;
    UpdateScrollRange();
}

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (Value == m_fixedColor) return;
    m_fixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Value == m_defaultDrawing) return;
    m_defaultDrawing = Value;
    Invalidate();
}

// --- the current cell and the selection --------------------------------------------------------

void TCustomGrid::CheckCell(Integer ACol, Integer ARow) const
{
    // Fixed cells pass this check; only indexes outside the grid throw.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) throw EInvalidGridOperation(IndexOutOfRange);
}

// Accepts every cell here. An override that returns false makes MoveCurrent stop before the
// current cell, the anchor or the editor has changed.
bool TCustomGrid::SelectCell(Integer /*ACol*/, Integer /*ARow*/) { return true; }

void TCustomGrid::SetCol(Integer Value)
{
    // Setting the present column again does nothing, so a wider selection survives it. A real
    // change moves the anchor as well and reduces the selection to the new cell.
    if (Value != Col()) MoveColRow(Value, Row(), true, true);
}

void TCustomGrid::SetRow(Integer Value)
{
    if (Value != Row()) MoveColRow(Col(), Value, true, true);
}

void TCustomGrid::MoveColRow(Integer ACol, Integer ARow, bool MoveAnchor, bool Show)
{
    MoveCurrent(ACol, ARow, MoveAnchor, Show);
}

// The step shared by all single-cell moves. It throws for a cell outside the grid, and returns
// false when SelectCell refuses the cell or the grid was freed meanwhile. After a false result a
// caller may not touch members unless it knows the grid still lives.
bool TCustomGrid::MoveCurrent(Integer ACol, Integer ARow, bool MoveAnchor, bool Show)
{
    CheckCell(ACol, ARow);
    // SelectCell's handlers may free the grid (a pop-up grid goes with the drop-down its choice
    // frees): a freed grid makes no move.
    const TFreeWatch watch(*this);
    if (!SelectCell(ACol, ARow) || watch.Freed()) return false;
    const TGridRect oldSelection = Selection();
    const TGridCoord oldCurrent = m_current;
    const TGridCoord cell{ACol, ARow};
    // The editor gives its text back to the cell it holds before another cell is current.
    if (cell != m_current) {
        // An always shown editor only hands over its text, and UpdateEdit below takes it to the
        // new cell. Both calls need m_current to be still the old cell, so they come before the
        // assignment.
        if (m_options & goAlwaysShowEditor)
            UpdateText();
        else
            HideEditor();
    }
    m_current = cell;
    // The anchor stays behind only if the caller asks for it and goRangeSelect is on. With the
    // anchor at {1,1}, a move to {3,2} then selects columns 1 to 3 and rows 1 to 2.
    if (MoveAnchor || !(m_options & goRangeSelect)) m_anchor = cell;
    // Scrolling comes before SelectionMoved, which works out its rectangles from the present top
    // left cell.
    if (Show) ClampInView(cell);
    SelectionMoved(oldSelection, oldCurrent);
    UpdateEdit();
    return true;
}

// Moves the current cell and raises Click only if the cell or the selection really changed. The
// result of MoveCurrent is tested first, so the members are not read when the grid was freed
// during the move.
void TCustomGrid::FocusCell(Integer ACol, Integer ARow, bool MoveAnchor)
{
    const TGridCoord before = m_current;
    const TGridRect selection = Selection();
    if (MoveCurrent(ACol, ARow, MoveAnchor, true) && (m_current != before || Selection() != selection)) Click();
}

// The selection is not stored but worked out from the anchor and the current cell, whichever way
// they lie. Anchor {3,4} and current {1,2} give columns 1 to 3 and rows 2 to 4. With goRowSelect
// it takes in all scrollable columns.
TGridRect TCustomGrid::Selection() const
{
    TGridRect r{std::min(m_anchor.X, m_current.X), std::min(m_anchor.Y, m_current.Y), std::max(m_anchor.X, m_current.X),
                std::max(m_anchor.Y, m_current.Y)};
    if (m_options & goRowSelect) {
        r.Left = m_fixedCols;
        r.Right = ColCount() - 1;
    }
    return r;
}

void TCustomGrid::SetSelection(const TGridRect& Value)
{
    // Both corners are checked before anything changes. The top left becomes the anchor and the
    // bottom right the current cell. Unlike MoveCurrent, this does not ask SelectCell and does not
    // scroll the cell into view.
    CheckCell(Value.Left, Value.Top);
    CheckCell(Value.Right, Value.Bottom);
    const TGridRect oldSelection = Selection();
    const TGridCoord oldCurrent = m_current;
    m_anchor = Value.TopLeft();
    if (Value.BottomRight() != m_current) {
        if (m_options & goAlwaysShowEditor)
            UpdateText();
        else
            HideEditor();
    }
    m_current = Value.BottomRight();
    SelectionMoved(oldSelection, oldCurrent);
    UpdateEdit();
}

void TCustomGrid::ParkSelectionOutside()
{
    const TGridRect oldSelection = Selection();
    const TGridCoord oldCurrent = m_current;
    // The editor gives its text back and hides; its mode stays for the next current cell.
    HideEdit();
    // One past the last column and row is no cell, so none is current or selected. Such an index
    // must not be used to read a cell. Invalidating it finds no rectangle, so only the old
    // selection is repainted.
    m_current = {ColCount(), RowCount()};
    m_anchor = m_current;
    SelectionMoved(oldSelection, oldCurrent);
}

void TCustomGrid::SelectionMoved(const TGridRect& OldSelection, TGridCoord OldCurrent)
{
    // The current cell is compared as well, since with goRowSelect it can move along a row while
    // the selection stays equal. It is also invalidated by itself, because a current cell in a
    // fixed column lies outside a row selection.
    const TGridRect now = Selection();
    if (now == OldSelection && m_current == OldCurrent) return;
    InvalidateCells(OldSelection);
    InvalidateCells(now);
    InvalidateCell(OldCurrent.X, OldCurrent.Y);
    InvalidateCell(m_current.X, m_current.Y);
}

void TCustomGrid::MoveColumn(Integer FromIndex, Integer ToIndex)
{
    CheckCell(FromIndex, 0);
    CheckCell(ToIndex, 0);
    if (FromIndex == ToIndex) return;
    // The editor closes while m_current still names its cell by the old index; after the axis has
    // moved, that index would mean another column.
    CloseEditorForMove();
    m_cols.Move(FromIndex, ToIndex);
    // The current cell and the anchor stay with their cells, both ends of the move included.
    auto follow = [&](Integer& X) {
        // Moving column 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2, while 0 and 4 stay. In the
        // other direction, the columns between go up by one.
        if (X == FromIndex)
            X = ToIndex;
        else if (FromIndex < ToIndex && X > FromIndex && X <= ToIndex)
            --X;
        else if (ToIndex < FromIndex && X >= ToIndex && X < FromIndex)
            ++X;
    };
    follow(m_current.X);
    follow(m_anchor.X);
    ColumnMoved(FromIndex, ToIndex);
    Invalidate();
    UpdateEdit();
}

void TCustomGrid::MoveRow(Integer FromIndex, Integer ToIndex)
{
    CheckCell(0, FromIndex);
    CheckCell(0, ToIndex);
    // CanMoveRow may refuse the move, which then ends quietly with nothing changed. Column moves
    // ask no such question.
    if (FromIndex == ToIndex || !CanMoveRow(FromIndex, ToIndex)) return;
    CloseEditorForMove();
    m_rows.Move(FromIndex, ToIndex);
    auto follow = [&](Integer& Y) {
        if (Y == FromIndex)
            Y = ToIndex;
        else if (FromIndex < ToIndex && Y > FromIndex && Y <= ToIndex)
            --Y;
        else if (ToIndex < FromIndex && Y >= ToIndex && Y < FromIndex)
            ++Y;
    };
    follow(m_current.Y);
    follow(m_anchor.Y);
    RowMoved(FromIndex, ToIndex);
    Invalidate();
    UpdateEdit();
}

void TCustomGrid::CloseEditorForMove()
{
    // HideEdit leaves the editor mode on, so the UpdateEdit that ends the move can show an always
    // shown editor at the cell's new place.
    if (m_options & goAlwaysShowEditor)
        HideEdit();
    else
        HideEditor();
}

// An empty hook for derived grids. It is called when the axis, the current cell and the anchor
// already have their new indexes, but before the repaint.
void TCustomGrid::ColumnMoved(Integer /*FromIndex*/, Integer /*ToIndex*/) {}

void TCustomGrid::RowMoved(Integer /*FromIndex*/, Integer /*ToIndex*/) {}

// --- where cells show ----------------------------------------------------------------------------

TCustomGrid::TAxisView TCustomGrid::View(const TGridAxis& Axis, Integer Fixed, Integer First, Integer Client) const
{
    // Works out which items of one axis show. With items starting every 65 pixels, one fixed,
    // First 1 and a client of 320, the room is 255. Axis pixel 319 lies in item 4, so LastPartial
    // is 4; pixel 320 still does, so LastFull is 3.
    TAxisView v;
    v.Fixed = Fixed;
    v.First = First;
    v.Client = Client;
    v.FixedExtent = Axis.Start(Fixed);
    v.FirstStart = Axis.Start(First);
    // First - 1 for both means that no scrollable item shows, and it stays so when the fixed items
    // fill the client.
    v.LastFull = v.LastPartial = First - 1;
    const int64_t room = Client - v.FixedExtent;
    if (room <= 0 || First >= Axis.Count()) return v;
    v.LastPartial = std::min(Axis.IndexAt(v.FirstStart + room - 1), Axis.Count() - 1);
    // The item at the first pixel past the room is the first not shown whole.
    v.LastFull = std::max(std::min(Axis.IndexAt(v.FirstStart + room), Axis.Count()) - 1, First - 1);
    return v;
}

TCustomGrid::TAxisView TCustomGrid::HorzView() const { return View(m_cols, m_fixedCols, m_topLeft.X, ClientWidth()); }

TCustomGrid::TAxisView TCustomGrid::VertView() const { return View(m_rows, m_fixedRows, m_topLeft.Y, ClientHeight()); }

Integer TCustomGrid::MaxFirst(const TGridAxis& Axis, Integer Fixed, Integer Client)
{
    return FirstShowing(Axis, Fixed, Client, Axis.Count() - 1);
}

// Finds the smallest first item with which Index still shows whole. With items every 65 pixels,
// one fixed and a client of 320, item 9 ends at 650, so the first may not start before 650 - 255 =
// 395. Item 6 starts at 390, so the answer is 7.
Integer TCustomGrid::FirstShowing(const TGridAxis& Axis, Integer Fixed, Integer Client, Integer Index)
{
    const int64_t room = Client - Axis.Start(Fixed);
    if (room <= 0) return std::max(Fixed, Index);
    const int64_t from = Axis.Start(Index + 1) - room;
    if (from <= Axis.Start(Fixed)) return Fixed;
    Integer first = Axis.IndexAt(from);
    if (Axis.Start(first) < from) ++first;
    // An item larger than the room cannot show whole, and the search then runs past it; the clamp
    // makes that item itself the first. The inner max keeps the bounds in order when Index is a
    // fixed item.
    return std::clamp(first, Fixed, std::max(Fixed, Index));
}

Integer TCustomGrid::VisibleColCount() const
{
    const TAxisView h = HorzView();
    // Counts only scrollable columns that show whole, not the fixed ones or one cut by the
    // client's edge.
    return std::max(h.LastFull - h.First + 1, 0);
}

Integer TCustomGrid::VisibleRowCount() const
{
    const TAxisView v = VertView();
    return std::max(v.LastFull - v.First + 1, 0);
}

Integer TCustomGrid::LastLeftCol() const { return std::max(MaxFirst(m_cols, m_fixedCols, ClientWidth()), m_fixedCols); }

Integer TCustomGrid::LastTopRow() const { return std::max(MaxFirst(m_rows, m_fixedRows, ClientHeight()), m_fixedRows); }

// Gives the pixels covered by items A to B as one stretch. With one fixed item and First 5, items
// 0 to 6 run from 0 to the end of item 6, since the scrolled away items 1 to 4 take no pixels. On
// a false result Lo and Hi may not be set.
bool TCustomGrid::AxisSpan(const TGridAxis& Axis, const TAxisView& V, Integer A, Integer B, int64_t& Lo,
                           int64_t& Hi) const
{
    bool any = false;
    if (A < V.Fixed) {
        Lo = Axis.Start(A);
        Hi = Axis.Start(std::min(B, V.Fixed - 1) + 1);
        any = true;
    }
    const Integer a = std::max(A, V.First), b = std::min(B, V.LastPartial);
    if (a <= b) {
        if (!any) Lo = V.PixelOf(Axis, a);
        Hi = V.PixelOf(Axis, b + 1);
        any = true;
    }
    if (!any) return false;
    Lo = std::max<int64_t>(Lo, 0);
    Hi = std::min<int64_t>(Hi, V.Client);
    return Lo < Hi;
}

TRect TCustomGrid::BoxRect(const TGridRect& Cells) const
{
    // The rectangle is in left-to-right pixels; the caller mirrors it. The four values are read
    // only after both spans have been found.
    int64_t l, r, t, b;
    if (!AxisSpan(m_cols, HorzView(), Cells.Left, Cells.Right, l, r)) return {};
    if (!AxisSpan(m_rows, VertView(), Cells.Top, Cells.Bottom, t, b)) return {};
    return Rect(Integer(l), Integer(t), Integer(r), Integer(b));
}

// Painting asks for every cell it paints: no whole view is worked out for one cell.
TRect TCustomGrid::CellRect(Integer ACol, Integer ARow) const
{
    // A cell outside the grid or scrolled away gives an empty rectangle, not an exception. A cell
    // that shows partly gives its full size, not cut at the client's edge as in BoxRect.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return {};
    int64_t x = 0, y = 0;
    if (!ShownAt(m_cols, m_fixedCols, m_topLeft.X, ClientWidth(), ACol, x) ||
        !ShownAt(m_rows, m_fixedRows, m_topLeft.Y, ClientHeight(), ARow, y))
        return {};
    return MirrorClientRect(Bounds(Integer(x), Integer(y), m_cols.Size(ACol), m_rows.Size(ARow)));
}

bool TCustomGrid::ShownAt(const TGridAxis& Axis, Integer Fixed, Integer First, Integer Client, Integer Index,
                          int64_t& Pixel)
{
    // A scrolling item before the first one shown is scrolled away; any other shows when it
    // starts inside the client.
    if (Index >= Fixed && Index < First) return false;
    // Fixed items stand at their own start; the others follow the fixed ones, counted from First.
    // With items every 65 pixels, one fixed and First 3, item 4 stands at 65 + 260 - 195 = 130.
    Pixel = Index < Fixed ? Axis.Start(Index) : Axis.Start(Fixed) + Axis.Start(Index) - Axis.Start(First);
    return Pixel < Client;
}

TRect TCustomGrid::MirrorClientRect(const TRect& R) const
{
    if (!UseRightToLeftAlignment()) return R;
    const Integer w = ClientWidth();
    // Left and right change places so that the rectangle keeps its order: 0 to 64 in a client of
    // 320 becomes 256 to 320. An empty rectangle stays empty, which InvalidateCells relies on.
    return {w - R.Right, R.Top, w - R.Left, R.Bottom};
}

void TCustomGrid::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) const
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

TGridCoord TCustomGrid::MouseCoord(Integer X, Integer Y) const
{
    // Each axis is searched by itself, so a point below the last row can have a valid column and
    // row -1. Beyond the fixed items the scrolled distance is added: with a fixed extent of 65 and
    // FirstStart 195, pixel 100 is looked up at 230.
    auto at = [](const TGridAxis& Axis, const TAxisView& V, Integer P) -> Integer {
        if (P < 0 || P >= V.Client) return -1;
        Integer i = P < V.FixedExtent ? Axis.IndexAt(P) : Axis.IndexAt(V.FirstStart + P - V.FixedExtent);
        return i >= 0 && i < Axis.Count() ? i : -1;
    };
    return {at(m_cols, HorzView(), MirrorClientX(X)), at(m_rows, VertView(), Y)};
}

// With redraw off (an update lock) the cells are only gathered, as indexes: finding the
// rectangle of every written cell would cost more than the writes themselves. Without a
// gathering, whoever turns redraw on again repaints the grid whole.
void TCustomGrid::InvalidateCells(const TGridRect& Cells)
{
    const HWND h = HandleIfAllocated();
    if (!h) return;
    if (!IsRedrawEnabled(h)) {
        GatherCells(Cells);
        return;
    }
    const TRect r = MirrorClientRect(BoxRect(WholeCells(Cells)));
    if (!IsRectEmpty(r)) ::gw::InvalidateRect(h, &r, false);
}

void TCustomGrid::GatherCells(const TGridRect& Cells)
{
    if (!m_gathered.Gathering) return;
    // Nothing shows before the first column or row; past the last ones BoxRect cuts.
    const TGridRect c{std::max(Cells.Left, 0), std::max(Cells.Top, 0), Cells.Right, Cells.Bottom};
    // A cell before the first column, such as column -1, is cut to Left 0 and Right -1 and is
    // dropped here.
    if (c.Right < c.Left || c.Bottom < c.Top) return;
    TGridRect& g = m_gathered.Cells;
    // One box around everything gathered is kept, so it may cover cells that were not written:
    // {0,0} and {5,5} together give all 36 cells between them. That costs some painting but misses
    // nothing.
    g = m_gathered.Any ? TGridRect{std::min(g.Left, c.Left), std::min(g.Top, c.Top), std::max(g.Right, c.Right),
                                   std::max(g.Bottom, c.Bottom)}
                       : c;
    m_gathered.Any = true;
}

void TCustomGrid::InvalidateCell(Integer ACol, Integer ARow) { InvalidateCells({ACol, ARow, ACol, ARow}); }

// Starts at column 0, so the fixed cells of the row are repainted too.
void TCustomGrid::InvalidateRow(Integer ARow) { InvalidateCells({0, ARow, ColCount() - 1, ARow}); }

void TCustomGrid::InvalidateCol(Integer ACol) { InvalidateCells({ACol, 0, ACol, RowCount() - 1}); }

bool TCustomGrid::RowShown(Integer ARow) const
{
    int64_t pixel = 0;
    return ShownAt(m_rows, m_fixedRows, m_topLeft.Y, ClientHeight(), ARow, pixel);
}

bool TCustomGrid::IsActiveControl() const
{
    const HWND focus = GetFocus();
    // Without this test, no focus and a grid without a window would both be null and compare as
    // equal.
    if (!focus) return false;
    if (focus == HandleIfAllocated()) return true;
    // Focus in the editor counts as focus in the grid.
    return m_inplaceEdit && focus == m_inplaceEdit->HandleIfAllocated();
}

}  // namespace gw
