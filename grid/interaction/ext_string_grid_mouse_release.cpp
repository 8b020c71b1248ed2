// TExtStringGrid: the left button's release (the end of a column or row move, the click on a
// header that sorts), the double click (a header border fits its column, OnDblClickCell) and the
// right button (the cell under it selected, the row marks kept for a pop-up menu).
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/model/control_look.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/sort_settings.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"

namespace gw {

namespace {

// A double click this near a header cell's edge fits the column left of that edge.
constexpr Integer AutoSizeZone = 3;
// A release this near a header cell's edge ends a sizing, not a click.
constexpr Integer SizingReleaseZone = 4;
// The drop-down button of a header cell takes its rightmost pixels.
constexpr Integer DropDownButtonWidth = 16;

}  // namespace

bool TExtStringGrid::EnhancedMoveUnderWay() const
{
    return EnhRowColMove && (GridState() == gsColMoving || GridState() == gsRowMoving);
}

// --- the left button's release ------------------------------------------------------------------

void TExtStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TGridRect taken = Selection();
    // A release on a header's filter glyph opens its list; any other release closes it.
    FilterDropDownMouseUp(X, Y);
    m_pointer.FDropDownDown = false;
    if (Button != mbLeft) {
        if (ReleaseSteps(Button, Shift, X, Y, taken) && !(Button == mbRight && EnhancedMoveUnderWay()))
            InheritedMouseUp(Button, Shift, X, Y);
        return;
    }
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    // The pointer session ends with the release, however the release ends.
    const TScopeExit ended([this] { m_pointer.Apply(TPointerInput::Release); });
    m_pointer.ColMoveFlg = false;
    m_pointer.ColSizeFlg = false;
    m_pointer.FMouseDown = false;
    MouseSelectMode = msNormal;
    m_pointer.FCtrlDown = false;
    m_pointer.FDropDownDown = false;
    RepaintListViewHeaders();
    const bool sizing =
        GridState() == gsColSizing || GridState() == gsRowSizing || m_pointer.Mode() == TPointerMode::SizingFixed;
    ReleaseFixedSizing(X, Y);
    ReleaseFixedCellButton();
    const bool moving = GridState() == gsColMoving || GridState() == gsRowMoving;
    // A press on a header where headers may be dragged starts a move; only one the mouse carried
    // (its move shown) or one that moved the column is a move, and a click that never moved sorts.
    const bool moveShown = moving && m_pointer.Movecell() >= 0;
    if (moving) EndMoveVisuals();
    if (moving) DropRefusedMove();
    if (m_pointer.FPushedCellButton.X >= 0 && !ReleaseCellButton(ACol, ARow, X, Y)) return;
    if (FScrollHintShow && (IsDesigning() || HintShowSizing)) ReleaseSizingHint();
    if (!ReleaseSteps(Button, Shift, X, Y, taken)) return;
    // A press on the selection that could have started a drag of cells skipped the row marks'
    // press: the release keeps them as a click anywhere else does. A plain click forgets them (the
    // row it selects is marked after); a Ctrl click (or any, with DisjunctRowSelectNoCtrl) flips
    // its row's mark and is all the release does.
    if (m_pointer.FSelectionClick() && MouseActions()->DisjunctRowSelect() && DragDropSettings()->OleDropSource &&
        ACol >= FixedCols() && ARow >= FixedRows()) {
        if (!(Shift & ssCtrl) && !MouseActions()->DisjunctRowSelectNoCtrl) {
            ClearRowSelect();
        } else {
            m_pointer.Apply(TPointerInput::Release);
            const Integer row = SelectionRow(ARow);
            SetRowSelect(row, !GetRowSelect(row));
            Invalidate();
            if (OnMouseUp) OnMouseUp(this, mbLeft, ssCtrl, X, Y);
            return;
        }
    }
    ReleaseSelectionClick(ACol, ARow);
    ReleaseDisjunct(ACol, ARow);
    // The base grid ends a sizing or a move here: its width change or MoveColumn sets the flags.
    InheritedMouseUp(Button, Shift, X, Y);
    // After the base grid's release, which ends a range selection at the cell let go on.
    ReleaseOnGroup(ACol, ARow);
    ReleaseSelectionResizer();
    m_pointer.ColSizeFlg = m_pointer.ColSizeFlg || sizing;
    if (m_pointer.ColMoveFlg || m_pointer.ColSizeFlg || moveShown || ACol < 0 || ARow < 0) return;
    if (ACol >= FixedCols() || SortSettings()->FixedCols) ClickToSort(ACol, ARow, X, Y, Shift);
}

bool TExtStringGrid::ReleaseSteps(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, const TGridRect& Taken)
{
    if ((GridState() == gsColSizing && X > Width()) || (GridState() == gsRowSizing && Y > Height())) {
        // A sizing let go outside the grid is cancelled: the width or height stays.
        SetGridState(gsNormal);
        SetMouseCapture(false);
        Invalidate();
        return false;
    }
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (Button == mbLeft && ACol >= 0 && ARow >= 0 && MouseActions()->DisjunctCellSelect() &&
        !DisjunctCellClick(ACol, ARow, Shift))
        return false;
    if ((Button == mbLeft || (Button == mbRight && MouseActions()->SelectOnRightClick)) &&
        !(Taken == m_pointer.FPressSelection)) {
        DoSelectionChanged(Taken.Left, Taken.Top, Taken.Right, Taken.Bottom);
        m_pointer.FPressSelection = Taken;
    }
    return true;
}

// The base grid's release; a pressed header cell repaints, and a selection it changed is reported.
void TExtStringGrid::InheritedMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TGridRect before = Selection();
    TBaseGrid::MouseUp(Button, Shift, X, Y);
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (ACol >= 0 && ARow == FixedRows() - 1 && IsHoverFixedCell(ACol, ARow) &&
        ControlLook()->FixedGradientDownFrom() != TColor(0x1FFFFFFF))
        RepaintCell(ACol, ARow);
    ReportSelectionChange(before);
}

bool TExtStringGrid::ReleaseCellButton(Integer ACol, Integer ARow, Integer X, Integer Y)
{
    const TPoint held = m_pointer.FPushedCellButton;
    m_pointer.FPushedCellButton = {-1, -1};
    SetMouseCapture(false);
    const bool onCell = ACol >= 0 && ARow >= 0;
    const bool noDisabledLook = ControlLook()->NoDisabledButtonLook();
    const bool enabled =
        onCell && !noDisabledLook ? IsEditableCell(RealColIndex(ACol), ARow) : (Options() & goEditing) != 0;
    const bool fixedCol = held.X < FixedCols(), fixedRow = held.Y < FixedRows();
    // The press drew it pushed whatever the cell allows: it comes up again, clicked or not.
    if (!IsNode(held.Y)) PushButton(held.X, held.Y, false);
    if (!enabled && !noDisabledLook && !fixedCol && !fixedRow) return true;
    if (!onCell) return true;
    const TCellButtonHit hit = CellButtonHitAt(ACol, ARow, {X, Y});
    // A fixed cell acts as a whole button.
    const bool whole = (FixedAsButtons && fixedCol) || fixedRow;
    if (hit.OnButton || whole) DoButtonClick(held.X, held.Y);
    if (hit.HasExpand && (hit.OnExpand || whole)) {
        // The held cell is a displayed one; the glyph's state and height are kept by real column.
        const Integer real = RealColIndex(held.X);
        ToggleExpand(real, held.Y);
        DoExpandClick(real, held.Y, GetExpandState(real, held.Y));
    }
    return !hit.OnButton && !hit.OnExpand;
}

void TExtStringGrid::SimulateCellClick(Integer ACol, Integer ARow)
{
    const TRect r = CellRect(ACol, ARow);
    const TTemporaryChange forced(m_edit.FForceSel, true);
    const TTemporaryChange down(OnMouseDown, TMouseEvent{});
    const TTemporaryChange up(OnMouseUp, TMouseEvent{});
    MouseDown(mbLeft, 0, r.Left + 2, r.Top + 2);
    MouseUp(mbLeft, 0, r.Left + 2, r.Top + 2);
}

void TExtStringGrid::ClickToSort(Integer ACol, Integer ARow, Integer X, Integer Y, TShiftState Shift)
{
    // The cell's controls are kept by real column, the check box state by real row too. A merged
    // cell's control is its base cell's, which the press toggled and reported.
    const Integer col = RealColIndex(ACol);
    const TPoint base = ShownBaseCell(ACol, ARow);
    const Integer baseCol = RealColIndex(base.X);
    bool state = false;
    Integer index = -1;
    if (HasCheckBox(baseCol, base.Y) && GetCheckBoxState(baseCol, RealRowIndex(base.Y), state) && OnCheckBoxMouseUp)
        OnCheckBoxMouseUp(this, baseCol, base.Y, state);
    if (IsRadio(baseCol, base.Y) && GetRadioIdx(baseCol, base.Y, index) && OnRadioMouseUp)
        OnRadioMouseUp(this, baseCol, base.Y, index);
    if (m_pointer.FDblClk) {
        m_pointer.FDblClk = false;
        return;
    }
    const TRect r = CellRect(ACol, ARow);
    if (ARow == 0 && (Options() & goColSizing) && (X - r.Left < SizingReleaseZone || r.Right - X < SizingReleaseZone))
        return;
    Integer pressCol = -1, pressRow = -1;
    MouseToCell(m_pointer.Clickposx, m_pointer.Clickposy, pressCol, pressRow);
    // The header's glyphs stand at its end as it reads: right to left, at its left on the screen.
    if (MirrorClientX(X) >= MirrorClientRect(r).Right - DropDownButtonWidth &&
        ((ControlLook()->FixedDropDownButton && CanShowFixedDropDown(col)) || GetColumnFilter(col)))
        return;
    TSortSettings& sort = *SortSettings();
    const bool asked = ARow == sort.Row() && pressRow == sort.Row() && FixedRows() > 0 &&
        !IsInCheckBox(col, ARow, X, Y) && sort.Show() && RowCount() > 2;
    if (!asked) return;
    bool doSort = !IsIgnoredColumn(col);
    if (OnCanSort) OnCanSort(this, col, doSort);
    if (doSort)
        SortByClick(col, Shift);
    else
        InvalidateCell(ACol, sort.Row());
}

void TExtStringGrid::SortByClick(Integer RealCol, TShiftState Shift)
{
    TSortSettings& sort = *SortSettings();
    HideInplaceEdit();
    if (m_sortedRows->Count() != RowCount()) InitSortXRef();
    if (sort.AutoColumnMerge) SplitAllColumnCells();
    const Cardinal start = GetTickCount();
    const bool keepLeft = (Options() & goRowSelect) && Navigation()->KeepHorizScroll;
    const Integer left = LeftCol();
    if (sort.IndexShow)
        SortIndexedByClick(RealCol, (Shift & (sort.IndexSortKey == ikCtrl ? ssCtrl : ssShift)) != 0);
    else
        SortSingleByClick(RealCol);
    if (keepLeft) SetLeftCol(left);
    SortTime = GetTickCount() - start;
    if (sort.AutoColumnMerge) MergeAllColumnCells();
    if (CellControlCount() > 0) CellControlsUpdate(false);
    DoClickSort(sort.Column);
}

// The index list: the modifier adds a column or flips one already listed; a plain click flips
// the only column listed or starts the list anew with the clicked column.
void TExtStringGrid::SortIndexedByClick(Integer RealCol, bool Modifier)
{
    TSortSettings& sort = *SortSettings();
    TSortIndexList& list = SortIndexes();
    const bool initAscending = sort.InitSortDirection == sdAscending;
    if (Modifier) {
        if (list.FindIndex(RealCol) < 0)
            list.AddIndex(RealCol, initAscending);
        else
            list.ToggleIndex(RealCol);
    } else if (list.Count() == 1 && list.GetSortColumns(0) == RealCol) {
        list.ToggleIndex(RealCol);
    } else {
        list.Clear();
        list.AddIndex(RealCol, initAscending);
    }
    if (HasNodes())
        QSortGroupIndexed();
    else
        QSortIndexed();
    sort.Column = SortIndexes().Count() > 0 ? SortIndexes().GetSortColumns(0) : -1;
}

// The three-click cycle: the initial direction, the other one, and with UndoSort the unsorted
// order again.
void TExtStringGrid::SortSingleByClick(Integer RealCol)
{
    TSortSettings& sort = *SortSettings();
    bool undo = false;
    if (sort.Column == RealCol) {
        undo = sort.UndoSort && sort.Direction != sort.InitSortDirection;
        sort.ToggleDirection();
    } else {
        sort.Column = RealCol;
        sort.Direction = sort.InitSortDirection;
    }
    if (HasNodes()) {
        QSortGroup();
    } else if (undo) {
        QUnSort();
        sort.Column = -1;
    } else {
        QSort();
    }
}

void TExtStringGrid::DoClickSort(Integer ACol)
{
    if (OnClickSort) OnClickSort(this, ACol);
}

bool TExtStringGrid::CanShowFixedDropDown(Integer ACol)
{
    bool canShow = true;
    if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, canShow);
    return canShow;
}

// --- the double click ---------------------------------------------------------------------------

void TExtStringGrid::WMLButtonDblClk(TMessage& Message)
{
    const TWMMouse mouse(Message);
    const Integer X = mouse.Pos.X, Y = mouse.Pos.Y;
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (ACol < 0 && ARow >= 0) {
        if (FixedRowAlways) {
            TBaseGrid::WndProc(Message);
            return;
        }
        // Right of the last column counts as the last column's header.
        ACol = ColCount() - 1;
        ARow = 0;
    }
    if (ARow >= 0 && ARow < FixedRows() && (Options() & goColSizing) && MouseActions()->AutoSizeColOnDblClick) {
        // The edges as the columns read: right to left a column starts at its right edge on the
        // screen, and the border before it ends the column before.
        const TRect r = MirrorClientRect(CellRect(ACol, ARow));
        const Integer x = MirrorClientX(X);
        const bool leftEdge = x - r.Left <= AutoSizeZone, rightEdge = r.Right - x <= AutoSizeZone;
        if (leftEdge || (rightEdge && ACol >= FixedCols())) {
            m_pointer.FDblClk = true;
            const Integer sized = leftEdge ? ACol - 1 : ACol;
            if (sized >= FixedCols()) AutoSizeFromBorder(sized);
            TBaseGrid::WndProc(Message);
            return;
        }
    }
    const TCellButtonHit hit = CellButtonHitAt(ACol, ARow, {X, Y});
    if (hit.OnButton || hit.OnExpand) return;
    TBaseGrid::WndProc(Message);
    if (OnDblClickCell) OnDblClickCell(this, ARow, ACol);
    DblClickFixedCellEdit(ACol, ARow);
    if (!MouseActions()->EditOnDblClickOnly() || ACol < 0 || ARow < 0) return;
    // Editing is off between double clicks: the cell's own permission decides.
    const TTemporaryChange rangeEdit(MouseActions()->RangeSelectAndEdit, true);
    if (IsEditable(RealColIndex(ACol), ARow)) {
        SetOptions(Options() | goEditing);
        m_edit.FOldCol = ACol;
        m_edit.FOldRow = ARow;
        ShowInplaceEdit();
    }
}

// OnColumnSize may refuse; an allowed fit ends with OnEndColumnSize.
bool TExtStringGrid::AutoSizeFromBorder(Integer ACol)
{
    bool allow = true;
    if (OnColumnSize) OnColumnSize(this, ACol, allow);
    if (!allow) return false;
    AutoSizeCol(ACol, 0);
    if (OnEndColumnSize) OnEndColumnSize(this, ACol);
    return true;
}

// --- the right button ---------------------------------------------------------------------------

void TExtStringGrid::WMRButtonDown(TMessage& Message)
{
    TBaseGrid::WndProc(Message);
    const TWMMouse mouse(Message);
    Integer ACol = -1, ARow = -1;
    MouseToCell(mouse.Pos.X, mouse.Pos.Y, ACol, ARow);
    const bool normalCell = ACol >= FixedCols() && ARow >= FixedRows() && ACol < ColCount() - VisibleFixedRightCols() &&
        ARow < RowCount() - FixedFooters();
    const bool keepSelected = MouseActions()->DisjunctCellSelect() && GetSelectedCells(ACol, ARow);
    if (MouseActions()->SelectOnRightClick && normalCell && !keepSelected) {
        RightClickSelect(ACol, ARow, mouse.Pos, mouse.Shift());
        if (MouseActions()->DisjunctRowSelect()) RightClickMarks(ARow, (mouse.Shift() & ssCtrl) != 0);
    }
    if (OnRightClickCell) OnRightClickCell(this, ARow, ACol);
}

void TExtStringGrid::RightClickSelect(Integer ACol, Integer ARow, TPoint At, TShiftState Shift)
{
    // A cell with a control (a check box, a radio group, a button) takes no left click from the
    // right button: its release would report the control's state as a click of the left one.
    // (It is made current all the same, below.)
    if (!HasControlGraphic(RealColIndex(ACol), ARow)) {
        if (OnRightClickCell) {
            FocusCell(ACol, ARow);
        } else {
            MouseDown(mbLeft, Shift & ~TShiftState(ssRight), At.X, At.Y);
            MouseUp(mbLeft, Shift & ~TShiftState(ssRight), At.X, At.Y);
        }
    }
    const TGridRect sel = Selection();
    const bool selected = ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom;
    if (selected) return;
    const TPoint base = ShownBaseCell(ACol, ARow);
    const Integer left = LeftCol();
    MoveColRow(base.X, base.Y, true, true);
    if (Navigation()->KeepHorizScroll) SetLeftCol(left);
}

// Ctrl (or DisjunctRowSelectNoCtrl) flips the row's mark. With several rows marked and a pop-up
// menu attached, a click on a marked row keeps every mark for the menu; any other click leaves
// the clicked row the only one marked.
void TExtStringGrid::RightClickMarks(Integer ARow, bool Ctrl)
{
    // A persistent mark is the shown row's real row's.
    const Integer row = SelectionRow(ARow);
    if (Ctrl || MouseActions()->DisjunctRowSelectNoCtrl) {
        SetRowSelect(row, !GetRowSelect(row));
        return;
    }
    if (RowSelectCount() > 1 && PopupMenu() && GetRowSelect(row)) return;
    ClearRowSelect();
    SetRowSelect(row, true);
}

void TExtStringGrid::WMRButtonUp(TMessage& Message)
{
    // A right release during a move would open the pop-up menu over the dragged header.
    if (EnhancedMoveUnderWay()) {
        Message.Result = 0;
        return;
    }
    TBaseGrid::WndProc(Message);
}

}  // namespace gw
