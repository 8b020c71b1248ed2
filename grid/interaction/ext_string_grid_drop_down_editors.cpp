// TExtStringGrid: the drop-down in-place editors - each made once through dropdown/'s factory,
// opened over a cell with its value, closed with the value written back, restyled with the grid.
#include "grid/foundation/header_footer_appearance.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/interaction/drop_down_editor_access.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"

namespace gw {

namespace {

// A data-image cell's text after its picker closed: the chosen image's number, except that no
// image chosen over a text that was no whole number either leaves the text as it was (an empty or
// worded cell only passed through must not come back as "-1").
String DataImageText(Integer Index, const String& Before)
{
    Integer number = 0;
    if (Index < 0 && !TryStrToInt(Trim(Before), number)) return Before;
    return IntToStr(Index);
}

}  // namespace

IGridDropDownEditor** TExtStringGrid::DropDownEditorField(TEditorType Type)
{
    switch (Type) {
    case edTrackbarDropDown: return &FEditTrackBar;
    case edMemoDropDown: return &FEditMemo;
    case edCalculatorDropDown: return &FEditCalculator;
    case edTimePickerDropDown: return &FEditTimePicker;
    case edDetailDropDown: return &FEditDetailPicker;
    case edGridDropDown: return &FEditGridPicker;
    case edColorPickerDropDown: return &FEditColorPicker;
    case edImagePickerDropDown: return &FEditImagePicker;
    case edExtGridDropDown: return &FEditExtGridPicker;
    default: return nullptr;
    }
}

IGridDropDownEditor* TExtStringGrid::ExistingDropDownEditor(TEditorType Type) const
{
    IGridDropDownEditor** field = const_cast<TExtStringGrid&>(*this).DropDownEditorField(Type);
    return field ? *field : nullptr;
}

IGridDropDownEditor* TExtStringGrid::DropDownEditor(TEditorType Type)
{
    IGridDropDownEditor** field = DropDownEditorField(Type);
    if (!field) return nullptr;
    if (!*field) {
        const TDropDownEditorFactory* factory = FindDropDownEditor(Type);
        if (factory) *field = (*factory)(*this);
    }
    return *field;
}

void TExtStringGrid::SetEditorsComponentStyle(TZEQStyle AStyle)
{
    for (TEditorType type : {edColorPickerDropDown, edImagePickerDropDown, edGridDropDown, edDetailDropDown,
                             edTimePickerDropDown, edCalculatorDropDown, edMemoDropDown})
        if (IGridDropDownEditor* editor = ExistingDropDownEditor(type)) editor->SetEditorStyle(AStyle);
}

// The memo's value is a list of lines, which gives every line a line break after it and makes each
// break CR LF: a cell the user did not change would come back with one more break at its end, or
// with its breaks rewritten. Unchanged, the value is the cell's text as it was.
// The image picker's text is its item's caption, never the cell's: a picture-list cell keeps its
// own text, whichever way the edit ends, and a data image's text is the chosen image's number, the
// text that is validated and that the close writes.
String TExtStringGrid::EditedValueText(const String& Value) const
{
    if (m_edit.EditControl == edImagePickerDropDown) {
        const TCellType type = const_cast<TExtStringGrid&>(*this).GetCellType(RealColIndex(Col()), GetRowEx());
        if (type == ctImageList) return m_edit.FCellCache;
        IGridDropDownEditor* picker = ExistingDropDownEditor(edImagePickerDropDown);
        if (type == ctDataImage && picker) return DataImageText(picker->TakeValue().ImageIndex, m_edit.FCellCache);
    }
    if (m_edit.EditControl != edMemoDropDown) return Value;
    TStringList lines;
    lines.SetText(m_edit.FCellCache);
    return Value == lines.Text() ? m_edit.FCellCache : Value;
}

void TExtStringGrid::MemoDropDownChange(TObject*)
{
    if (!FEditMemo) return;
    SetEditText(Col(), GetRowEx(), EditedValueText(FEditMemo->TakeValue().Text));
}

// The colour and image pickers read the cell they will write: the real column.
TDropDownCellValue TExtStringGrid::DropDownCellValue(Integer ACol, Integer ARow)
{
    TDropDownCellValue value;
    value.Text = GetEditText(ACol, ARow);
    const Integer real = RealColIndex(ACol);
    const TCellType type = GetCellType(real, ARow);
    if (m_edit.EditControl == edColorPickerDropDown)
        value.Colour = type == ctShape ? GetShapeColor(real, ARow) : GetColors(real, ARow);
    if (m_edit.EditControl == edImagePickerDropDown && (type == ctImageList || type == ctDataImage)) {
        value.HasImage = true;
        value.Images = GridImages;
        if (type == ctImageList) {
            value.ImageIndex = GetImageIdx(real, ARow);
        } else {
            // A data-image cell whose text is no whole number shows no image.
            Integer index = -1;
            value.ImageIndex = TryStrToInt(Trim(GetCellEx(real, ARow)), index) ? index : -1;
        }
    }
    return value;
}

// The colour and image pickers' value is no text: the writes of the colour or image a picker shows
// never reach CellTextWritten. Loaded as its opening loads it, the picker's unchanged commit keeps
// the program's value instead of writing back the one it opened with, and a choice the user makes
// afterwards starts from it. The picker's own commit (the edit no longer open by then) and writes
// to other cells are no such writes.
void TExtStringGrid::PickerValueWritten(Integer ARealCol, Integer ARow)
{
    const TEditorType type = m_edit.EditControl;
    if (type != edColorPickerDropDown && type != edImagePickerDropDown) return;
    if (!m_edit.FEditMode || !m_edit.FSpecialEditor || m_edit.EditorWriting || FDestroying) return;
    if (ARealCol != RealColIndex(Col()) || ARow != GetRowEx()) return;
    IGridDropDownEditor* editor = ExistingDropDownEditor(type);
    if (!editor) return;
    const TTemporaryChange own(m_edit.EditorWriting, true);
    editor->LoadValue(DropDownCellValue(Col(), ARow));
}

void TExtStringGrid::OpenDropDownEditor(Integer ACol, Integer ARow, const TRect& R, TColor Colour)
{
    IGridDropDownEditor* editor = DropDownEditor(m_edit.EditControl);
    if (!editor) return;
    TWinControl& control = editor->Control();
    const Integer real = RealColIndex(ACol);
    editor->TakeBars(*ControlLook()->DropDownHeader(), *ControlLook()->DropDownFooter());
    editor->SetEditorStyle(FStyle);
    editor->SetBarRelays(
        [this](Integer Button) {
            if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(this, Col(), GetRowEx(), Button);
        },
        [this](Integer Button) {
            if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(this, Col(), GetRowEx(), Button);
        });
    editor->BeforeEditorProp(Colour);
    DoGetEditorProp(real, ARow);
    editor->AfterEditorProp();
    control.SetBounds(R.Left, R.Top, 0, 0);
    control.SetEnabled(true);
    editor->DropBorder();
    control.SetBounds(R.Left, R.Top, R.Width(), R.Height());
    {
        // The cell's own colour or image going in is no choice of the user's: it must not tell
        // OnColorSelect or OnImageSelect of one.
        const TTemporaryChange own(m_edit.EditorWriting, true);
        editor->LoadValue(DropDownCellValue(ACol, ARow));
    }
    if (editor->TakesCellColour()) control.SetColor(Colour);
    control.SetVisible(true);
    if (control.CanFocus()) control.SetFocus();
    if (m_edit.FStartEditChar != 0 && control.HandleIfAllocated())
        PostMessage(control.HandleIfAllocated(), WM_CHAR, m_edit.FStartEditChar, 0);
    if (MouseActions()->DirectComboDrop) {
        editor->DropDown();
        editor->AfterDirectDrop();
    }
    m_edit.EditCtrl = &control;
}

// Esc closes with the text the cell had when the edit began, and writes no colour or image.
void TExtStringGrid::CloseDropDownEditor(Integer ARealCol, Integer ARow)
{
    if (EditorFamily(m_edit.EditControl) != efDropDown || !m_edit.FEditMode) return;
    IGridDropDownEditor* editor = ExistingDropDownEditor(m_edit.EditControl);
    if (!editor) return;
    m_edit.FEditMode = false;
    TWinControl& control = editor->Control();
    // An edit that ends while the pop-up is open closes it too, and the grid takes the focus the
    // pop-up had: a hidden editor must not leave its pop-up behind or the focus nowhere.
    const bool popUpOpen = editor->PopUpOpen();
    if (popUpOpen) editor->ClosePopUp(m_edit.FEditCancelled);
    const bool editorFocused = popUpOpen || control.Focused();
    const TScopeExit hide([&] {
        control.SetVisible(false);
        control.SetEnabled(false);
        if (editorFocused && CanFocus()) SetFocus();
    });
    if (m_edit.FEditCancelled) {
        WriteEditedCell(m_edit.FCellCache);
        return;
    }
    TDropDownEditorValue value = editor->TakeValue();
    if (m_edit.EditControl == edColorPickerDropDown) {
        if (OnColorSelected) OnColorSelected(this, ARealCol, ARow, value.Colour, value.Text);
        WriteEditedCell(value.Text);
        if (GetCellType(ARealCol, ARow) == ctShape)
            SetShapeColor(ARealCol, ARow, value.Colour);
        else
            SetColors(ARealCol, ARow, value.Colour);
    } else if (m_edit.EditControl == edImagePickerDropDown) {
        if (OnImageSelected) OnImageSelected(this, ARealCol, ARow, value.ImageIndex);
        const TCellType type = GetCellType(ARealCol, ARow);
        if (type == ctImageList) SetImageIdx(ARealCol, ARow, value.ImageIndex);
        if (type == ctDataImage) WriteEditedCell(DataImageText(value.ImageIndex, m_edit.FCellCache));
    } else {
        WriteEditedCell(EditedValueText(value.Text));
    }
}

// ---- what the drop-down editors ask of the grid ------------------------------------------------

bool TDropDownEditorAccess::OpenedByClick(const TExtStringGrid& Grid) { return Grid.m_pointer.LButFlg; }

void TDropDownEditorAccess::ClearOpenedByClick(TExtStringGrid& Grid) { Grid.m_pointer.LButFlg = false; }

TZEQStyle TDropDownEditorAccess::ComponentStyle(const TExtStringGrid& Grid) { return Grid.FStyle; }

void TDropDownEditorAccess::HideCancelled(TExtStringGrid& Grid)
{
    const TTemporaryChange cancelled(Grid.m_edit.FEditCancelled, true);
    Grid.HideInplaceEdit();
}

// A value the grid loads into an open picker (a write under it) is no choice of the user's.
void TDropDownEditorAccess::ColorSelect(TExtStringGrid& Grid, TColor Colour)
{
    if (Grid.m_edit.EditorWriting) return;
    Grid.DoColorSelect(Grid.Col(), Grid.GetRowEx(), Colour);
}

void TDropDownEditorAccess::ImageSelect(TExtStringGrid& Grid, Integer Index)
{
    if (Grid.m_edit.EditorWriting) return;
    Grid.DoImageSelect(Grid.Col(), Grid.GetRowEx(), Index);
}

}  // namespace gw
