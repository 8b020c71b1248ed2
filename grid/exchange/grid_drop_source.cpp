// The grid's drag source: the effect offered and the drag image that follows the cursor.
#include "grid/exchange/grid_drop_source.h"

#include "grid/interaction/header_drag_button.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// The picture of the cells stands this far right of and below the cursor.
constexpr Integer ImageOffset = 4;

}  // namespace

void TGridDropSource::CurrentEffect(Cardinal Effect)
{
    if (Effect == DROPEFFECT_COPY || Effect == DROPEFFECT_MOVE) m_lastEffect = Integer(Effect);
}

void TGridDropSource::QueryDrag()
{
    TExtStringGrid& g = *FGrid;
    const TPoint at = GetCursorPos();
    if (g.DragDropSettings()->ShowCells) {
        if (TForm* form = g.FOleMoveForm)
            form->SetBounds(at.X + ImageOffset, at.Y + ImageOffset, form->Width(), form->Height());
    } else if (THeaderDragButton* button = g.HeaderDragButton; button && button->Visible()) {
        button->SetBounds(at.X, at.Y - button->Height(), button->Width(), button->Height());
    }
}

void TGridDropSource::EndDragOperation()
{
    if (!FGrid->DragDropSettings()->ShowCells) return;
    delete FGrid->FOleMoveForm;
    FGrid->FOleMoveForm = nullptr;
}

}  // namespace gw
