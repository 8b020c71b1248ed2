// The grid's side of what its date, button and rich-text editors ask of it.
#include "grid/interaction/editor_grid_access.h"

#include "grid/model/ext_string_grid.h"
#include "platform/runtime/scope.h"

namespace gw {

// The value is written first and judged second, so the validation runs with the new value already
// in the cell. Nothing here puts the old value back on false; a caller reads what to show from
// ValidatedText.
bool TSpecialEditorAccess::Commit(TExtStringGrid& Grid, const String& Text)
{
    {
        // Writing the value is not yet its validation.
        const TTemporaryChange writing(Grid.m_edit.FValidating, true);
        // FValidating is raised for this write alone. The inner block ends before ValidateCell, so
        // the validation starts with the flag as it was before.
        Grid.SetCurrentCell(Grid.EditedValueText(Text));
    }
    return Grid.ValidateCell(Grid.EditedValueText(Text));
}

// Read this after Commit and before the next validation: it is the same field the text editor
// shows after its own judgement.
String TSpecialEditorAccess::ValidatedText(const TExtStringGrid& Grid) { return Grid.m_edit.FNewCellText; }

String TSpecialEditorAccess::CurrentCell(TExtStringGrid& Grid) { return Grid.GetCurrentCell(); }

void TSpecialEditorAccess::SetCurrentCellEditText(TExtStringGrid& Grid, const String& Text)
{
    Grid.SetCurrentCellEditText(Text);
}

bool TSpecialEditorAccess::EditorWantsTab(TExtStringGrid& Grid) { return Grid.EditorWantsTab(); }

void TSpecialEditorAccess::TabToNextCell(TExtStringGrid& Grid, TShiftState Shift)
{
    // The focus moves before the Tab, so the editor has lost it when the grid changes cells. A
    // grid that cannot take the focus still makes the move.
    FocusGrid(Grid);
    Grid.TabToNextCell((Shift & ssShift) != 0);
}

void TSpecialEditorAccess::GridKeyDown(TExtStringGrid& Grid, Word& Key, TShiftState Shift) { Grid.KeyDown(Key, Shift); }

void TSpecialEditorAccess::DoEllipsClick(TExtStringGrid& Grid, String& Text)
{
    Grid.DoEllipsClick(Grid.Col(), Grid.GetRowEx(), Text);
}

void TSpecialEditorAccess::RestoreCellCache(TExtStringGrid& Grid) { Grid.RestoreCellCache(); }

void TSpecialEditorAccess::WriteCaption(TExtStringGrid& Grid, const String& Caption)
{
    const TTemporaryChange own(Grid.m_edit.EditorWriting, true);
    // The column goes through RealColIndex, while the row from GetRowEx is used as it is.
    Grid.SetCellEx(Grid.RealColIndex(Grid.Col()), Grid.GetRowEx(), Caption);
}

void TSpecialEditorAccess::SetNoAutoAdvance(TExtStringGrid& Grid) { Grid.m_edit.FNoAutoAdvance = true; }

TEditorType TSpecialEditorAccess::EditorType(const TExtStringGrid& Grid) { return Grid.m_edit.EditControl; }

void TSpecialEditorAccess::SetEditorType(TExtStringGrid& Grid, TEditorType Type) { Grid.m_edit.EditControl = Type; }

TDateTime TSpecialEditorAccess::OriginalDateTime(const TExtStringGrid& Grid) { return Grid.m_edit.FOriginalDateTime; }

String TSpecialEditorAccess::PickerEditorText(const TExtStringGrid& Grid, TDateTime Shown, const String& ShownText)
{
    return Grid.PickerEditorText(Shown, ShownText);
}

String TSpecialEditorAccess::DateTimePickerText(const TExtStringGrid& Grid) { return Grid.DateTimePickerText(); }

// Only FEditMode is cleared; FEditing keeps its value, unlike when the text editor loses the focus
// to another window.
void TSpecialEditorAccess::ClearEditMode(TExtStringGrid& Grid) { Grid.m_edit.FEditMode = false; }

TExtRichEdit* TSpecialEditorAccess::InplaceRichEdit(const TExtStringGrid& Grid) { return Grid.InplaceRichEdit; }

TExtRichEdit* TSpecialEditorAccess::HiddenRichEdit(const TExtStringGrid& Grid) { return Grid.HiddenRichEdit; }

void TSpecialEditorAccess::WriteEditedCell(TExtStringGrid& Grid, const String& Value) { Grid.WriteEditedCell(Value); }

// Reading the refusal uses it up: after one refused validation the first call gives true and sets
// the flag back, and a second call gives false until another validation is refused.
bool TSpecialEditorAccess::TakeLastValidationRefusal(TExtStringGrid& Grid)
{
    if (Grid.m_edit.FLastValidation) return false;
    Grid.m_edit.FLastValidation = true;
    return true;
}

void TSpecialEditorAccess::SelectCurrentCell(TExtStringGrid& Grid) { Grid.SelectCell(Grid.Col(), Grid.GetRowEx()); }

void TSpecialEditorAccess::DialogCodeFilter(TExtStringGrid& Grid, TMessage& Message, const TWndMethod& Saved)
{
    Grid.ControlDlgCodeFilter(Message, Saved);
}

void TSpecialEditorAccess::FocusGrid(TExtStringGrid& Grid)
{
    if (Grid.CanFocus()) Grid.SetFocus();
}

void TSpecialEditorAccess::SkipNextFocusGain(TExtStringGrid& Grid) { Grid.m_edit.InvokedFocusChange = true; }

}  // namespace gw
