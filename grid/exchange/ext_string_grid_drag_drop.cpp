// TExtStringGrid: OLE drag and drop - the drop target's registration with the grid's window, the
// drag of cells or of a column out of the grid with its picture, and a hidden column dragged in
// from a list box.
#include "grid/exchange/grid_drop_source.h"
#include "grid/exchange/grid_drop_target.h"
#include "grid/foundation/arrow_window.h"
#include "grid/foundation/navigation.h"
#include "grid/interaction/header_drag_button.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/controls/list_box.h"

#include <algorithm>

namespace gw {

namespace {

constexpr Cardinal CopyOrMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;

}  // namespace

// --- the drop target ----------------------------------------------------------------------------

// The target is made on first use and kept with the grid; a window that does not exist yet is
// registered when it is made (CreateWnd).
bool TExtStringGrid::RegisterDropTarget()
{
    if (!FGridDropTarget) FGridDropTarget = new TGridDropTarget(*this);
    CopyDropAccepts();
    const HWND wnd = HandleIfAllocated();
    return wnd && RegisterDragDrop(wnd, FGridDropTarget.get()) == S_OK;
}

void TExtStringGrid::CopyDropAccepts()
{
    if (!FGridDropTarget) return;
    auto& target = static_cast<TGridDropTarget&>(*FGridDropTarget.get());
    const TDragDropSettings& s = *m_dragDropSettings;
    target.AcceptText = s.OleAcceptText;
    target.AcceptFiles = s.OleAcceptFiles;
    target.AcceptURLs = s.OleAcceptURLs;
}

void TExtStringGrid::RevokeDropTarget()
{
    if (const HWND wnd = HandleIfAllocated()) RevokeDragDrop(wnd);
}

void TExtStringGrid::SetOleRtfAcceptFlag(bool Value) { gw::SetOleRtfAcceptFlag(Value); }

// A new window has no registration: one its former window had went with it (the platform drops
// the targets of windows that are gone, and a window that is re-created hears no WM_DESTROY).
void TExtStringGrid::RegisterDropTargetOnWindow()
{
    TDragDropSettings& s = *m_dragDropSettings;
    if (s.OleDropTarget() && !IsDesigning()) s.SetDropTargetRegistered(RegisterDropTarget());
}

void TExtStringGrid::RevokeOnWindowGone()
{
    if (!m_dragDropSettings || !m_dragDropSettings->DropTargetRegistered()) return;
    RevokeDropTarget();
    m_dragDropSettings->SetDropTargetRegistered(false);
}

void TExtStringGrid::WMDestroy(TMessage& Message)
{
    RevokeOnWindowGone();
    WMDestroyTheme(Message);
}

// --- the drag out of the grid -------------------------------------------------------------------

// The picture (ShowCells) of the pressed column over the visible rows, or of the visible part of
// the selection, at the press point; without ShowCells a column drag shows its header button.
void TExtStringGrid::ShowOleDragImage(bool ColumnDrag, Integer RealCol)
{
    const TPoint press = ClientToScreen({m_pointer.Clickposx, m_pointer.Clickposy});
    const Integer col = DisplColIndex(RealCol);
    if (!DragDropSettings()->ShowCells) {
        if (!ColumnDrag) return;
        if (!HeaderDragButton) {
            HeaderDragButton = new THeaderDragButton(this);
            HeaderDragButton->Grid = this;
            HeaderDragButton->SetParent(this);
        }
        THeaderDragButton& b = *HeaderDragButton;
        b.SetCaption(GetCellEx(RealCol, 0));
        b.SetBounds(press.X, press.Y, ColWidths(col), RowHeights(0));
        b.SetVisible(true);
        return;
    }
    if (FOleMoveForm) return;
    TGridRect area{col, 0, col, std::min(TopRow() + VisibleRowCount() - FixedRows(), RowCount() - 1)};
    if (!ColumnDrag) {
        const TGridRect s = Selection();
        area = {std::max(s.Left, LeftCol()), std::max(s.Top, TopRow()),
                std::min(s.Right, LeftCol() + VisibleColCount()), std::min(s.Bottom, TopRow() + VisibleRowCount())};
        area.Right = std::max(std::min(area.Right, ColCount() - 1), area.Left);
        area.Bottom = std::max(std::min(area.Bottom, RowCount() - 1), area.Top);
    }
    HideSelection();
    FOleMoveForm = SelectionToForm(area);
    UnHideSelection();
    // Right to left the picture's right edge stands at the press, moved by the first column.
    const Integer left = UseRightToLeftAlignment() ? press.X + ColWidths(0) - FOleMoveForm->Width() : press.X;
    FOleMoveForm->SetBounds(left, press.Y, FOleMoveForm->Width(), FOleMoveForm->Height());
    FOleMoveForm->SetVisible(true);
}

void TExtStringGrid::EndOleDragVisuals()
{
    delete FOleMoveForm;
    FOleMoveForm = nullptr;
    if (HeaderDragButton) HeaderDragButton->SetVisible(false);
    for (TArrowWindow* arrow : ArrowWindows)
        if (arrow) arrow->SetVisible(false);
}

TExtStringGrid::TCellDragResult TExtStringGrid::RunCellDrag(const String& Text, const String& RichText)
{
    // The cells themselves travel beside their text when the grid's own clipboard format may.
    std::unique_ptr<TMemoryStream> stream;
    if (Navigation()->AllowFmtClipboard) {
        stream = std::make_unique<TMemoryStream>();
        SaveRectToBinStream(FDropSelection, stream.get());
    }
    ShowOleDragImage(false, RealColIndex(Col()));
    TScopeExit visuals([this] { EndOleDragVisuals(); });
    const TTemporaryChange<bool> dragging(FOleDragging, true);
    Cardinal effect = DROPEFFECT_NONE;
    const HRESULT result =
        BeginTextDragOperation(new TGridDropSource(*this), Text, RichText, effect, CopyOrMove, stream.get());
    return {result == DRAGDROP_S_CANCEL, Integer(effect)};
}

TExtStringGrid::TCellDragResult TExtStringGrid::RunColumnDrag(Integer RealCol)
{
    ShowOleDragImage(true, RealCol);
    TScopeExit visuals([this] { EndOleDragVisuals(); });
    const TTemporaryChange<bool> dragging(FOleDragging, true);
    Cardinal effect = DROPEFFECT_NONE;
    const HRESULT result = BeginColumnDragOperation(new TGridDropSource(*this), RealCol, CopyOrMove, effect);
    return {result == DRAGDROP_S_CANCEL, Integer(effect)};
}

void TExtStringGrid::OleColumnDragStart(Integer ACol, Integer AIndex, TCustomListBox* AList)
{
    if (FOleDragList) FOleDragList->RemoveFreeNotification(this);
    FOleDragCol = ACol;
    FOleDragIndex = AIndex;
    FOleDragList = AList;
    if (AList) AList->FreeNotification(this);
}

}  // namespace gw
