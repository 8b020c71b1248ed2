// The grid's drop-down in-place editors: made once, the cell's value in, the unchanged commit,
// Esc leaving the cell as it was, and the relays of the pop-up's bars.
#include "grid_drop_down_editors_fixture.h"

#include "grid/model/control_look.h"

namespace gw::test {
namespace {

TEST_F(GridDropDownEditorsTest, EachGetterMakesItsEditorOnceHiddenAsAChildInTheGridsStyle)
{
    grid->SetComponentStyle(tsOffice2010Blue);
    struct Case {
        TEditorType Type;
        std::function<TExtCustomDropDown*()> Get;
        const char* ClassName;
    };
    const Case cases[] = {
        {edTrackbarDropDown, [&] { return GridEditors::TrackbarDropDown(*grid); }, "TGridTrackbarDropDown"},
        {edMemoDropDown, [&] { return GridEditors::MemoDropDown(*grid); }, "TGridMemoDropDown"},
        {edCalculatorDropDown, [&] { return GridEditors::CalculatorDropDown(*grid); }, "TGridCalculatorDropDown"},
        {edTimePickerDropDown, [&] { return GridEditors::TimePickerDropDown(*grid); }, "TGridTimepickerDropDown"},
        {edDetailDropDown, [&] { return GridEditors::DetailPickerDropDown(*grid); }, "TGridDetailPickerDropDown"},
        {edGridDropDown, [&] { return GridEditors::GridDropDown(*grid); }, "TGridGridDropDown"},
        {edColorPickerDropDown, [&] { return GridEditors::ColorPickerDropDown(*grid); }, "TGridColorDropDown"},
        {edImagePickerDropDown, [&] { return GridEditors::ImagePickerDropDown(*grid); }, "TGridImageDropDown"},
        {edExtGridDropDown, [&] { return GridEditors::ExtGridDropDown(*grid); }, "TGridExtGridDropDown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClassName);
        EXPECT_EQ(grid->ExistingDropDownEditor(c.Type), nullptr) << "nothing is made before the first read";
        TExtCustomDropDown* first = c.Get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(c.Get(), first) << "the second read gives the same editor";
        EXPECT_EQ(Utf8(first->ClassName()), c.ClassName);
        EXPECT_FALSE(first->Visible());
        EXPECT_EQ(first->Parent(), grid);
        EXPECT_EQ(first->Owner(), grid);
        EXPECT_EQ(first->GetComponentStyle(), tsOffice2010Blue);
    }
    EXPECT_TRUE(GridEditors::TrackbarDropDown(*grid)->EditorEnabled());
    EXPECT_TRUE(GridEditors::CalculatorDropDown(*grid)->EditorEnabled());
    EXPECT_GT(GridEditors::ColorPickerDropDown(*grid)->Colors()->Count(), 0) << "the default colours";
}

TEST_F(GridDropDownEditorsTest, AnEditorNeedsAStringGridAsItsOwner)
{
    EXPECT_THROW(TGridMemoDropDown{form}, EInvalidCast);
}

// What goes into each editor, and what an unchanged commit stores.
TEST_F(GridDropDownEditorsTest, TheCellsValueGoesInAndAnUnchangedCommitKeepsIt)
{
    FillLists();
    grid->SetCellEx(ColumnOf(edTrackbarDropDown), 2, u"12abc");
    GridEditors::TrackbarDropDown(*grid)->SetMax(100);
    struct Case {
        TEditorType Type;
        Integer Row;
        const char* EditorText;
        const char* Stored;
    };
    const Case cases[] = {
        {edTrackbarDropDown, 1, "42", "42"},
        // The track bar takes the leading whole number.
        {edTrackbarDropDown, 2, "12", "12"},
        // The memo stores every line followed by a line break.
        {edMemoDropDown, 1, "abc", "abc\r\n"},
        {edTimePickerDropDown, 1, "10:30:15", "10:30:15"},
        {edDetailDropDown, 1, "Beta", "Beta"},
        {edGridDropDown, 1, "Banana", "Banana"},
        {edExtGridDropDown, 1, "Banana", "Banana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " row " + std::to_string(c.Row));
        Open(c.Type, c.Row);
        TExtCustomDropDown& editor = Control(c.Type);
        EXPECT_TRUE(editor.Visible());
        EXPECT_TRUE(editor.Focused());
        EXPECT_EQ(Utf8(editor.Text()), c.EditorText);
        grid->HideInplaceEdit();
        EXPECT_FALSE(editor.Visible());
        EXPECT_FALSE(editor.Enabled());
        EXPECT_EQ(Cell(c.Type, c.Row), c.Stored);
    }
    EXPECT_EQ(GridEditors::DetailPickerDropDown(*grid)->ItemIndex(), 1);
    EXPECT_EQ(GridEditors::GridDropDown(*grid)->ItemIndex(), 1);
    EXPECT_EQ(GridEditors::ExtGridDropDown(*grid)->ItemIndex(), 1);
}

TEST_F(GridDropDownEditorsTest, TheColourPickerTakesAndWritesTheCellColourOrTheShapeColour)
{
    const Integer col = ColumnOf(edColorPickerDropDown);
    grid->AddShape(col, 2, csRectangle, clBlue, clBlack, haCenter, vaCenter);
    std::vector<std::string> selected;
    grid->OnColorSelected = [&](TObject*, Integer ACol, Integer ARow, TColor& Color, String& Value) {
        selected.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Utf8(Value));
        (void)Color;
    };
    Open(edColorPickerDropDown, 1);
    TGridColorDropDown& picker = *GridEditors::ColorPickerDropDown(*grid);
    EXPECT_EQ(picker.SelectedColor(), clRed);
    picker.SetSelectedColor(clLime);
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetColors(col, 1), clLime);
    EXPECT_EQ(grid->GetCellEx(col, 1), picker.SelectedColorText()) << "the colour's text is stored";

    Open(edColorPickerDropDown, 2);
    EXPECT_EQ(picker.SelectedColor(), clBlue) << "a shape cell starts from the shape's colour";
    picker.SetSelectedColor(clYellow);
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetShapeColor(col, 2), clYellow);
    EXPECT_NE(grid->GetColors(col, 2), clYellow) << "the shape's colour, not the cell's";
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].substr(0, 4), "6,1 ");
}

TEST_F(GridDropDownEditorsTest, TheImagePickerTakesAndWritesAPictureListIndexOrADataImagesNumber)
{
    const Integer col = ColumnOf(edImagePickerDropDown);
    grid->SetCellEx(col, 2, u"1");
    grid->AddDataImage(col, 2, 1, haLeft, vaTop);
    Open(edImagePickerDropDown, 1);
    TGridImageDropDown& picker = *GridEditors::ImagePickerDropDown(*grid);
    EXPECT_EQ(picker.ItemCount(), 4) << "filled from the grid's images";
    EXPECT_EQ(picker.ImageIndex(), 2);
    picker.SetImageIndex(3);
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetImageIdx(col, 1), 3);

    Open(edImagePickerDropDown, 2);
    EXPECT_EQ(picker.ImageIndex(), 1);
    picker.SetImageIndex(0);
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetCellEx(col, 2), u"0");
}

// With a column hidden before them, the pickers read and write the same cell: the real column's.
TEST_F(GridDropDownEditorsTest, WithAHiddenColumnThePickersReadTheCellTheyWrite)
{
    const Integer colourCol = ColumnOf(edColorPickerDropDown);
    const Integer imageCol = ColumnOf(edImagePickerDropDown);
    grid->HideColumn(0);
    grid->FocusCell(grid->DisplColIndex(colourCol), 1);
    grid->ShowInplaceEdit();
    h.ProcessMessages();
    TGridColorDropDown& colour = *GridEditors::ColorPickerDropDown(*grid);
    EXPECT_EQ(colour.SelectedColor(), clRed);
    colour.SetSelectedColor(clLime);
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetColors(colourCol, 1), clLime);

    grid->FocusCell(grid->DisplColIndex(imageCol), 1);
    grid->ShowInplaceEdit();
    h.ProcessMessages();
    TGridImageDropDown& image = *GridEditors::ImagePickerDropDown(*grid);
    EXPECT_EQ(image.ImageIndex(), 2);
    image.SetImageIndex(1);
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetImageIdx(imageCol, 1), 1);
}

// A data-image cell whose text is no whole number opens with no image instead of failing.
TEST_F(GridDropDownEditorsTest, ADataImageCellWithoutANumberOpensWithNoImage)
{
    const Integer col = ColumnOf(edImagePickerDropDown);
    grid->AddDataImage(col, 3, 0, haLeft, vaTop);
    grid->SetCellEx(col, 3, u"two");
    Open(edImagePickerDropDown, 3);
    EXPECT_EQ(GridEditors::ImagePickerDropDown(*grid)->ImageIndex(), -1);
    EXPECT_TRUE(grid->EditMode());
    h.Press(VK_ESCAPE);
    EXPECT_EQ(grid->GetCellEx(col, 3), u"two");
}

// Esc drops the edit: text, colour and image stay as they were, the memo's included, and the
// grid has the focus again.
TEST_F(GridDropDownEditorsTest, EscLeavesTheCellsTextColourAndImage)
{
    FillLists();
    const Integer imageCol = ColumnOf(edImagePickerDropDown);
    const Integer colourCol = ColumnOf(edColorPickerDropDown);
    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) {
        const auto type = static_cast<TEditorType>(t);
        SCOPED_TRACE(std::to_string(t));
        const String before = grid->GetCellEx(ColumnOf(type), 1);
        Open(type);
        TExtCustomDropDown& editor = Control(type);
        if (type == edColorPickerDropDown)
            GridEditors::ColorPickerDropDown(*grid)->SetSelectedColor(clLime);
        else if (type == edImagePickerDropDown)
            GridEditors::ImagePickerDropDown(*grid)->SetImageIndex(0);
        else if (type == edTrackbarDropDown)
            GridEditors::TrackbarDropDown(*grid)->SetPosition(7);
        else
            h.Type(u"x");
        h.Press(VK_ESCAPE);
        h.ProcessMessages();
        EXPECT_FALSE(editor.Visible());
        EXPECT_TRUE(grid->Focused());
        EXPECT_FALSE(grid->EditMode());
        EXPECT_EQ(grid->GetCellEx(ColumnOf(type), 1), before);
    }
    EXPECT_EQ(grid->GetColors(colourCol, 1), clRed);
    EXPECT_EQ(grid->GetImageIdx(imageCol, 1), 2);
}

TEST_F(GridDropDownEditorsTest, TheBarButtonsReachTheGridWithTheCellEdited)
{
    std::vector<std::string> clicks;
    grid->OnDropDownHeaderButtonClick = [&](TObject* Sender, Integer ACol, Integer ARow, Integer Button) {
        clicks.push_back(std::string(Sender == grid ? "grid " : "other ") + "header " + std::to_string(ACol) + "," +
                         std::to_string(ARow) + " " + std::to_string(Button));
    };
    grid->OnDropDownFooterButtonClick = [&](TObject*, Integer ACol, Integer ARow, Integer Button) {
        clicks.push_back("footer " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(Button));
    };
    Open(edMemoDropDown, 3);
    TExtCustomDropDown& memo = Control(edMemoDropDown);
    memo.OnDropDownHeaderButtonClick(&memo, 2);
    memo.OnDropDownFooterButtonClick(&memo, 0);
    grid->HideInplaceEdit();
    Open(edCalculatorDropDown, 2);
    Control(edCalculatorDropDown).OnDropDownFooterButtonClick(&Control(edCalculatorDropDown), 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"grid header 1,3 2", "footer 1,3 0", "footer 2,2 1"}));
}

TEST_F(GridDropDownEditorsTest, TheEditorTakesTheGridsBarsAndStyleWhenItOpens)
{
    grid->ControlLook()->DropDownHeader()->Caption = u"Pick one";
    grid->ControlLook()->DropDownFooter()->Caption = u"Footer text";
    GridEditors::TimePickerDropDown(*grid);
    grid->SetComponentStyle(tsOffice2007Obsidian);
    // The grid's style changes afterwards behind the editor's back: the opening brings it over.
    GridEditors::TimePickerDropDown(*grid)->SetComponentStyle(tsWindowsXP);
    Open(edTimePickerDropDown);
    TExtCustomDropDown& picker = Control(edTimePickerDropDown);
    EXPECT_EQ(Utf8(picker.DropDownHeader()->Caption), "Pick one");
    EXPECT_EQ(Utf8(picker.DropDownFooter()->Caption), "Footer text");
    EXPECT_EQ(picker.GetComponentStyle(), tsOffice2007Obsidian);
}

}  // namespace
}  // namespace gw::test
