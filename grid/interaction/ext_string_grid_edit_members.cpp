// TExtStringGrid: the editing members an application reaches from outside: the editor type in
// use, opening the editor as the F2 key does, closing the special editor, following the cell.
#include "grid/model/ext_string_grid.h"
#include "platform/ui/message_records.h"

namespace gw {

TEditorType TExtStringGrid::CurrentEditor() const { return m_edit.EditControl; }

void TExtStringGrid::ShowCellEdit() { Perform(WM_KEYDOWN, VK_F2, 0); }

void TExtStringGrid::HideCellEdit() { CloseCellEditor(Col(), GetRowEx()); }

void TExtStringGrid::UpdateEditMode() { SelectCell(Col(), Row()); }

}  // namespace gw
