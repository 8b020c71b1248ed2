// TExtStringGrid: the mouse wheel (scrolling, moving the current row, zooming with Ctrl), the
// zoom itself, the base grid's wheel steps, and middle-button panning with its picture.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/search_footer.h"
#include "grid/interaction/pan_indicator.h"
#include "grid/interaction/pointer_rules.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace gw {

namespace {

constexpr Integer ZoomLimit = 10;

bool SameRect(const TGridRect& A, const TGridRect& B)
{
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

// The cursor shape of a pan cursor number: the program's own cursor when it carries one,
// else the four-way arrow.
TCursor PanCursorShape(Integer Number)
{
    if (Screen->Cursors(Number) != 0) return TCursor(Number);
    const Integer handle = LoadCursorFromResource(u"#" + IntToStr(Number));
    if (handle == 0) return crSizeAll;
    Screen->SetCursors(Number, handle);
    return TCursor(Number);
}

// A zoom step changes a size that shows (above 0) and stays shown.
bool ZoomsSize(Integer Size, Integer Factor) { return Size > 0 && Size + Factor > 0; }

// The sizes hidden columns and rows keep for their return take the step too: shown again they
// match the zoom of the others, and zooming back gives them their own size, not one a step off.
void ZoomHiddenSizes(TColumnVisibility& Columns, Integer TotalColCount, THiddenRows& Rows, Integer Factor)
{
    const Integer hideable = std::min(TotalColCount, TColumnVisibility::HideableColumns);
    for (Integer c = 0; c < hideable && Columns.NumHiddenColumns() > 0; ++c) {
        Integer width = Columns.StoredWidth(RealCol(c));
        if (!ZoomsSize(width, Factor) || !Columns.Show(RealCol(c), width)) continue;
        Columns.Hide(RealCol(c), width + Factor);
    }
    for (Integer i = 0; i < Rows.Count(); ++i) {
        TGridItem& item = Rows.Items(i);
        if (ZoomsSize(item.Height, Factor)) item.Height += Factor;
    }
}

}  // namespace

// --- zoom ------------------------------------------------------------------------------------

void TExtStringGrid::Zoom(Integer Factor)
{
    // Summed wide: a step near the Integer range's ends is out of the limits, not an overflow.
    const Int64 factor = Int64(FZoomFactor) + Factor;
    if (factor < -ZoomLimit || factor > ZoomLimit) return;
    FZoomFactor = Integer(factor);
    {
        TTemporaryChange<bool> lock(FScrollLock, true);
        for (Integer c = 0; c < ColCount(); ++c)
            if (ZoomsSize(ColWidths(c), Factor)) SetColWidths(c, ColWidths(c) + Factor);
        for (Integer r = 0; r < RowCount(); ++r)
            if (ZoomsSize(RowHeights(r), Factor)) SetRowHeights(r, RowHeights(r) + Factor);
        ZoomHiddenSizes(FColumnVisibility, TotalColCount(), FHiddenRows, Factor);
    }
    if (!m_scrollProportional) return;
    UpdateVertProportionalScroll();
    UpdateHorzProportionalScroll();
}

Integer TExtStringGrid::NewColWidth() const
{
    const Integer width = DefaultColWidth();
    return ZoomsSize(width, FZoomFactor) ? width + FZoomFactor : width;
}

// --- the wheel message -----------------------------------------------------------------------

void TExtStringGrid::ReportSelectionChange(const TGridRect& Before)
{
    const TGridRect now = Selection();
    if (!SameRect(now, Before)) DoSelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
}

void TExtStringGrid::WMWheel(TMessage& Message)
{
    const TGridRect before = Selection();
    const TWMMouseWheel wheel(Message);
    const bool down = wheel.WheelDelta < 0;
    // A parent that takes the wheel itself (a scrolling box) has it; the grid only keeps its
    // synchronised grid in step.
    if (Parent() && PerformAs(*Parent(), CM_MOUSEWHEEL, Message) != 0) {
        TBaseGrid::WndProc(Message);
        return;
    }
    if ((wheel.Shift() & ssCtrl) && IntelliZoom) {
        Zoom(down ? wheelscrl : -wheelscrl);
        AutoSizeCells(true, 4, 4);
        return;
    }
    if (!EnableWheel || (FixedRowAlways && RowCount() == 1)) return;
    // A selection parked past the last cell (no data row shown, or hidden by the program) names
    // no cell: a column set on its row raises, and a move would bring it onto a row (with no data
    // row, a footer). With no data row there is nothing to scroll either; else the view scrolls.
    const bool parked = SelectionPastLastCell();
    if (parked && !HasDataRow()) return;
    const Integer n = WheelStep(MouseActions()->WheelIncrement, wheelscrl);
    const bool moves = !parked && MouseActions()->WheelAction() == waMoveSelection;
    Integer target = Row();
    if (moves)
        target = down ? Row() + n : Row() - n;
    else
        SetTopRow(WheelScrolledTopRow(TopRow(), n, down, FixedRows(), LastTopRow()));
    target = std::clamp(target, FixedRows(), std::max(FixedRows(), RowCount() - 1 - FFixedFooters));
    if (!parked && (Col() < FixedCols() || Col() > ColCount() - 1)) SetCol(std::clamp(Col(), FixedCols(), ColCount() - 1));
    Integer delta = 0;
    if (target >= 0 && target < RowCount()) {
        ++FUpdateCount;
        TScopeExit reset([this] { --FUpdateCount; });
        if (MouseActions()->DisjunctRowSelect() && moves) ClearRowSelect();
        delta = target - Row();
        const Integer leftCol = LeftCol();
        if (moves) WheelMoveRow(target);
        if ((Options() & goRowSelect) && Navigation()->KeepHorizScroll) SetLeftCol(leftCol);
    }
    bool handled = true;
    WheelRowMoved(delta, handled);
    if ((MouseActions()->WheelIncrement != 0 || MouseActions()->DisjunctRowSelect()) && handled) {
        Message.Result = 1;
        bool eventHandled = false;
        const TMouseWheelUpDownEvent& event = down ? OnMouseWheelDown : OnMouseWheelUp;
        if (event) event(this, KeyboardStateToShiftState(), wheel.Pos, eventHandled);
    }
    ReportSelectionChange(before);
    if (SearchFooter()->Visible() && TopRow() == RowCount() - VisibleRowCount()) KeepLastRowAboveSearchPanel();
}

// The row the wheel aims at, or, when the grid will not go there at once (a disabled row, a
// refusing handler), half the way to it with the view one row up.
void TExtStringGrid::WheelMoveRow(Integer Target)
{
    SetRowEx(Target);
    if (Row() == Target) return;
    const Integer step = WheelHalfStep(Target - Row());
    if (step != 0) SetRowEx(Row() + step);
    if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
}

void TExtStringGrid::WheelRowMoved(Integer /*Delta*/, bool& /*Handled*/) {}

// --- the base grid's wheel steps ---------------------------------------------------------------

bool TExtStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    return BaseWheelStep(true, Shift, MousePos);
}

bool TExtStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    return BaseWheelStep(false, Shift, MousePos);
}

bool TExtStringGrid::BaseWheelStep(bool Down, TShiftState Shift, TPoint MousePos)
{
    auto baseStep = [&] {
        return Down ? TBaseGrid::DoMouseWheelDown(Shift, MousePos) : TBaseGrid::DoMouseWheelUp(Shift, MousePos);
    };
    if (MouseActions()->WheelAction() == waScroll || !EnableWheel) {
        bool handled = false;
        const TMouseWheelUpDownEvent& event = Down ? OnMouseWheelDown : OnMouseWheelUp;
        if (event) event(this, Shift, MousePos, handled);
        return handled;
    }
    TTemporaryChange<bool> directEdit(MouseActions()->DirectEdit, false);
    if ((Options() & goRowSelect) && Navigation()->KeepHorizScroll) {
        const Integer leftCol = LeftCol();
        ++FUpdateCount;
        TScopeExit reset([this] { --FUpdateCount; });
        const bool result = baseStep();
        SetLeftCol(leftCol);
        return result;
    }
    const bool editing = EditMode();
    const bool result = Down || (Row() < RowCount() && Col() < ColCount()) ? baseStep() : true;
    if (editing && CanFocus()) SetFocus();
    return result;
}

// --- panning ------------------------------------------------------------------------------------

void TExtStringGrid::WMMButtonDown(TMessage& Message)
{
    if (wheelmsg != 0 && !m_pointer.wheelpan() && IntelliPan != ipNone && RowCount() > FixedRows()) {
        const TCursor before = Cursor();
        const TPointerEffects effects = m_pointer.Apply(TPointerInput::PressMiddle);
        if (TPan* pan = m_pointer.Data<TPan>(); pan && (effects & pfStartPanUI)) {
            pan->PrevCursor = before;
            pan->Origin = TWMMouse(Message).Pos;
            SetCursor(PanCursorShape(pan->Cursor));
            SetShowHint(false);
            DrawPanIndicator();
        }
    }
    TBaseGrid::WndProc(Message);
}

// While panning: a timer message steps it, a button press or key ends it (the press or key
// then does what it does). True when the message was handled whole here.
bool TExtStringGrid::PanningMessage(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_TIMER:
        if (wheelmsg != 0 && IntelliPan != ipNone) PanStep();
        return false;
    case WM_MBUTTONDOWN:
        EndPointerMode(TPointerInput::PressMiddle);
        TBaseGrid::WndProc(Message);
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: EndPointerMode(TPointerInput::Press); return false;
    case WM_KEYDOWN: EndPointerMode(TPointerInput::Key); return false;
    default: return false;
    }
}

// The pan's look goes: the cursor it replaced, the hints and the place of its indicator.
void TExtStringGrid::EndPanUI(const TPan& Pan)
{
    SetCursor(Pan.PrevCursor);
    SetShowHint(true);
    ErasePanIndicator(Pan.Origin);
}

void TExtStringGrid::PanStep()
{
    TPan* pan = m_pointer.Data<TPan>();
    if (!pan) return;
    const TGridRect before = Selection();
    const TPoint at = ScreenToClient(GetCursorPos());
    const TPoint shown = PanDirection({at.X - pan->Origin.X, at.Y - pan->Origin.Y}, IntelliPan);
    pan->Cursor = PanCursor(shown);
    // The cursor points where the pointer went on the screen; the columns run as the grid reads:
    // right to left the next column stands left of the one before, as the arrow keys step.
    const TPoint dir{UseRightToLeftAlignment() ? -shown.X : shown.X, shown.Y};
    const Integer lastRow = std::max(FixedRows(), RowCount() - 1 - FFixedFooters);
    const Integer lastCol = std::max(FixedCols(), ColCount() - VisibleFixedRightCols() - 1);
    // A parked selection names no cell and stays parked (brought onto a row it could land on a
    // footer): the pan only scrolls, and with no data row shown there is nothing to scroll.
    const bool parked = SelectionPastLastCell();
    if (parked && !HasDataRow()) return;
    if (!parked && (Row() < FixedRows() || Row() > lastRow)) SetRowEx(std::clamp(Row(), FixedRows(), lastRow));
    if (!parked && (Col() < FixedCols() || Col() > lastCol)) SetCol(std::clamp(Col(), FixedCols(), lastCol));
    if (parked || MouseActions()->WheelAction() == waScroll) {
        const Integer left =
            std::clamp(LeftCol() + dir.X, FixedCols(), std::max(FixedCols(), ColCount() - VisibleColCount()));
        const Integer top =
            std::clamp(TopRow() + dir.Y, FixedRows(), std::max(FixedRows(), RowCount() - VisibleRowCount()));
        if (left != LeftCol()) {
            ErasePanIndicator();
            SetLeftCol(left);
        }
        if (top != TopRow()) {
            ErasePanIndicator();
            SetTopRow(top);
        }
    } else {
        Integer col = Col(), row = Row();
        if ((dir.X < 0 && col > FixedCols()) || (dir.X > 0 && col < lastCol)) col += dir.X;
        if ((dir.Y < 0 && row > FixedRows()) || (dir.Y > 0 && row < lastRow)) row += dir.Y;
        const bool outOfView = row < TopRow() || row >= TopRow() + VisibleRowCount() || col < LeftCol() ||
            col >= LeftCol() + VisibleColCount();
        if (outOfView) ErasePanIndicator();
        if (col != Col()) SetCol(col);
        if (row != Row()) SetRowEx(row);
    }
    SetCursor(PanCursorShape(m_pointer.FPanCursor()));
    DrawPanIndicator();
    ReportSelectionChange(before);
}

void TExtStringGrid::DrawPanIndicator()
{
    const TPan* pan = m_pointer.Data<TPan>();
    if (!pan) return;
    const TPoint origin = pan->Origin;
    DrawOnWindow(false, [this, origin](TCanvas& c) { DrawPanIndicatorShape(c, origin, IntelliPan); });
}

void TExtStringGrid::ErasePanIndicator()
{
    if (const TPan* pan = m_pointer.Data<TPan>()) ErasePanIndicator(pan->Origin);
}

void TExtStringGrid::ErasePanIndicator(TPoint Origin)
{
    if (!HandleAllocated()) return;
    const TRect r{Origin.X, Origin.Y, Origin.X + PanIndicatorEraseSize, Origin.Y + PanIndicatorEraseSize};
    InvalidateRect(HandleIfAllocated(), &r, false);
}

}  // namespace gw
