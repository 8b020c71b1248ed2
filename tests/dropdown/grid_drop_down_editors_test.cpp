// The grid's drop-down in-place editors: made once, the cell's value in, the unchanged commit,
// Esc leaving the cell as it was, and the relays of the pop-up's bars.
#include "grid_drop_down_editors_fixture.h"

#include "dropdown/drop_down_form.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/control_look.h"

#include <map>

namespace gw::test {
namespace {

TEST_F(GridDropDownEditorsTest, EachGetterMakesItsEditorOnceHiddenAsAChildInTheGridsStyle)
{
    TColorTones tones;
    tones.Background.BorderColor = TColor(0x123456);
    grid->SetColorTones(tones);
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
        EXPECT_EQ(first->BorderColor(), TColor(0x123456)) << "in the grid's tones";
    }
    EXPECT_TRUE(GridEditors::TrackbarDropDown(*grid)->EditorEnabled());
    EXPECT_TRUE(GridEditors::CalculatorDropDown(*grid)->EditorEnabled());
    EXPECT_GT(GridEditors::ColorPickerDropDown(*grid)->Colors()->Count(), 0) << "the default colours";
}

// The cell's colour goes into every editor but the colour and image pickers: the two grid pickers
// take it before the application's OnGetEditorProp, which may change it and fill their lists,
// the others after it.
TEST_F(GridDropDownEditorsTest, TheEditorsTakeTheCellsColourAroundTheApplicationsProperties)
{
    for (Integer c = 0; c < Columns; ++c) grid->SetColors(c, 3, clAqua);
    grid->SetCellEx(ColumnOf(edGridDropDown), 3, u"Banana");
    grid->SetCellEx(ColumnOf(edExtGridDropDown), 3, u"Banana");
    bool fixedRowAlways = false;
    std::map<Integer, TColor> seen;
    grid->OnGetEditorProp = [&](TObject*, Integer ACol, Integer) {
        const auto type = static_cast<TEditorType>(edTrackbarDropDown + ACol);
        seen[type] = Control(type).Color();
        Control(type).SetColor(clYellow);
        if (type == edGridDropDown) {
            TGridGridDropDown& list = *GridEditors::GridDropDown(*grid);
            list.Columns()->Add();
            for (const char16_t* fruit : {u"Apple", u"Banana", u"Cherry"}) list.Items()->Add()->Text()->Add(fruit);
        }
        if (type == edExtGridDropDown) {
            TGridExtGridDropDown& ext = *GridEditors::ExtGridDropDown(*grid);
            fixedRowAlways = ext.Grid()->FixedRowAlways;
            ext.Columns()->Add();
            for (const char16_t* fruit : {u"Apple", u"Banana", u"Cherry"}) ext.Items()->Add()->Text()->Add(fruit);
        }
    };
    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) {
        const auto type = static_cast<TEditorType>(t);
        SCOPED_TRACE(std::to_string(t));
        const bool own = type == edColorPickerDropDown || type == edImagePickerDropDown;
        const bool before = type == edGridDropDown || type == edExtGridDropDown;
        grid->DropDownEditor(type);
        Open(type, 3);
        if (before) EXPECT_EQ(seen[type], clAqua) << "the cell's colour before the application's properties";
        EXPECT_EQ(Control(type).Color(), own || before ? clYellow : clAqua);
        grid->HideInplaceEdit();
    }
    EXPECT_TRUE(fixedRowAlways) << "the inner grid's fixed row is on before the application sees it";
    EXPECT_EQ(GridEditors::GridDropDown(*grid)->ItemIndex(), 1) << "the list found in the items just given";
    EXPECT_EQ(GridEditors::ExtGridDropDown(*grid)->ItemIndex(), 1);
    EXPECT_EQ(Cell(edExtGridDropDown, 3), "Banana");
}

TEST_F(GridDropDownEditorsTest, AnEditorNeedsAStringGridAsItsOwner)
{
    EXPECT_THROW(TGridMemoDropDown{form}, EInvalidCast);
}

// What goes into each editor, and what an unchanged commit stores. An empty cell (row 3) stays
// empty, but where the editor's value is a number: the track bar has a position, the calculator
// shows an empty number as 0.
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
        {edTrackbarDropDown, 3, "0", "0"},
        // The memo left unchanged stores the cell's text as it was.
        {edMemoDropDown, 3, "", ""},
        {edMemoDropDown, 1, "abc", "abc"},
        // The calculator shows, and so stores, its number with its decimals.
        {edCalculatorDropDown, 3, "0.00", "0.00"},
        {edCalculatorDropDown, 1, "12.00", "12.00"},
        // The time mask's separators and blanks are no time.
        {edTimePickerDropDown, 3, "  :  :  ", ""},
        {edTimePickerDropDown, 1, "10:30:15", "10:30:15"},
        {edDetailDropDown, 3, "", ""},
        {edDetailDropDown, 1, "Beta", "Beta"},
        {edGridDropDown, 3, "", ""},
        {edGridDropDown, 1, "Banana", "Banana"},
        {edExtGridDropDown, 3, "", ""},
        {edExtGridDropDown, 1, "Banana", "Banana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " row " + std::to_string(c.Row));
        Open(c.Type, c.Row);
        TExtCustomDropDown& editor = Control(c.Type);
        EXPECT_TRUE(editor.Visible());
        EXPECT_TRUE(editor.Focused());
        EXPECT_EQ(editor.BorderStyle(), bsNone) << "the cell's lines frame the editor";
        EXPECT_EQ(editor.BoundsRect(), CellEditorRect(ColumnOf(c.Type), c.Row));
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

// A number typed into the track bar's cell editor is taken as typed while it is typed (a Min of
// 10 must not turn the "2" of "25" into 10) and goes into the cell settled into the range, by
// Enter as by an edit ended from elsewhere, however many digits it has.
TEST_F(GridDropDownEditorsTest, ATrackBarCellTakesATypedNumberSettledIntoTheRange)
{
    TGridTrackbarDropDown& bar = *GridEditors::TrackbarDropDown(*grid);
    bar.SetMax(100);
    bar.SetMin(10);
    const struct {
        const char16_t* Typed;
        bool Enter;
        const char* Stored;
    } cases[] = {{u"25", true, "25"},          {u"105", true, "100"},         {u"5", true, "10"},
                 {u"105", false, "100"},       {u"5", false, "10"},           {u"42", false, "42"},
                 // Past what an integer holds, a number is still far above the range.
                 {u"99999999999", true, "100"}, {u"99999999999", false, "100"}, {u"2147483648", true, "100"},
                 // Leading zeros are no digits of size.
                 {u"00000000000042", true, "42"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.Typed) + (c.Enter ? " Enter" : " hidden"));
        Open(edTrackbarDropDown, 2);
        bar.SelectAll();
        h.Type(c.Typed);
        EXPECT_EQ(bar.Text(), c.Typed);
        if (c.Enter)
            h.Press(VK_RETURN);
        else
            grid->HideInplaceEdit();
        h.ProcessMessages();
        EXPECT_FALSE(bar.Visible());
        EXPECT_EQ(Cell(edTrackbarDropDown, 2), c.Stored);
    }
}

// Under a mask whose blank character a position also takes ("5" in "00;1;5"), what the user
// typed is a value although it looks like empty positions: the cell takes it. Positions left
// empty still store nothing.
TEST_F(GridDropDownEditorsTest, AMaskedEditorStoresTypedBlankCharacters)
{
    const struct {
        const char16_t* Typed;
        const char* Stored;
    } cases[] = {{u"55", "55"}, {u"15", "15"}, {u"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.Typed));
        Open(edDetailDropDown, 2);
        TExtCustomDropDown& editor = Control(edDetailDropDown);
        editor.SetEditMask(u"00;1;5");
        editor.SetText(u"");
        editor.SelectAll();
        h.Type(c.Typed);
        h.ProcessMessages();
        grid->HideInplaceEdit();
        EXPECT_EQ(Cell(edDetailDropDown, 2), c.Stored);
        editor.SetEditMask(u"");
    }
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

// The pickers closed as they opened: the colour and the image stay; the colour picker stores the
// colour's text.
TEST_F(GridDropDownEditorsTest, AnUnchangedCommitOfThePickersKeepsTheColourAndTheImage)
{
    const Integer colourCol = ColumnOf(edColorPickerDropDown);
    const Integer imageCol = ColumnOf(edImagePickerDropDown);
    grid->AddShape(colourCol, 2, csRectangle, clBlue, clBlack, haCenter, vaCenter);
    grid->SetColors(colourCol, 2, clYellow);
    grid->SetCellEx(imageCol, 2, u"3");
    grid->AddDataImage(imageCol, 2, 1, haLeft, vaTop);
    struct Case {
        const char* Name;
        TEditorType Type;
        Integer Row;
        std::function<void()> Check;
    };
    TGridColorDropDown& colour = *GridEditors::ColorPickerDropDown(*grid);
    const Case cases[] = {
        {"cell colour", edColorPickerDropDown, 1,
         [&] {
             EXPECT_EQ(grid->GetColors(colourCol, 1), clRed);
             EXPECT_EQ(grid->GetCellEx(colourCol, 1), colour.SelectedColorText());
             EXPECT_FALSE(grid->GetCellEx(colourCol, 1).empty());
         }},
        {"shape colour", edColorPickerDropDown, 2,
         [&] {
             EXPECT_EQ(grid->GetShapeColor(colourCol, 2), clBlue);
             EXPECT_EQ(grid->GetColors(colourCol, 2), clYellow) << "the cell's own colour is not the shape's";
             EXPECT_EQ(grid->GetCellEx(colourCol, 2), colour.SelectedColorText());
         }},
        {"picture list", edImagePickerDropDown, 1, [&] { EXPECT_EQ(grid->GetImageIdx(imageCol, 1), 2); }},
        {"data image", edImagePickerDropDown, 2, [&] { EXPECT_EQ(grid->GetCellEx(imageCol, 2), u"3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Type, c.Row);
        EXPECT_EQ(Control(c.Type).BorderStyle(), bsNone);
        grid->HideInplaceEdit();
        c.Check();
    }
}

// Opening a picker on a cell loads the cell's colour or image into it, which is no choice of the
// user's: only a choice made in the open editor reaches OnColorSelect and OnImageSelect, once,
// with the cell edited. The rows hold other values, so each opening moves the picker's entry.
TEST_F(GridDropDownEditorsTest, OpeningAPickerOnItsCellIsNoChoice)
{
    std::vector<std::string> chosen;
    grid->OnColorSelect = [&](TObject*, Integer ACol, Integer ARow, TColor Colour, const String&) {
        chosen.push_back("colour " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(Colour));
    };
    grid->OnImageSelect = [&](TObject*, Integer ACol, Integer ARow, Integer Index) {
        chosen.push_back("image " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(Index));
    };
    grid->SetColors(ColumnOf(edColorPickerDropDown), 2, clBlue);
    grid->AddImageIdx(ColumnOf(edImagePickerDropDown), 2, 3, haLeft, vaTop);
    TGridColorDropDown& colour = *GridEditors::ColorPickerDropDown(*grid);
    TGridImageDropDown& image = *GridEditors::ImagePickerDropDown(*grid);
    struct Case {
        TEditorType Type;
        Integer Row;
        std::function<void()> Choose;
        std::string Told;
    };
    const Case cases[] = {
        {edColorPickerDropDown, 1, [&] { colour.SetSelectedColor(clLime); }, "colour 6,1 65280"},
        {edColorPickerDropDown, 2, [&] { colour.SetSelectedColor(clLime); }, "colour 6,2 65280"},
        {edImagePickerDropDown, 1, [&] { image.SetImageIndex(0); }, "image 7,1 0"},
        {edImagePickerDropDown, 2, [&] { image.SetImageIndex(0); }, "image 7,2 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " row " + std::to_string(c.Row));
        chosen.clear();
        Open(c.Type, c.Row);
        EXPECT_EQ(chosen, std::vector<std::string>{}) << "the opening told of a choice";
        c.Choose();
        EXPECT_EQ(chosen, std::vector<std::string>{c.Told});
        h.Press(VK_ESCAPE);
        h.ProcessMessages();
    }
    EXPECT_EQ(grid->GetColors(ColumnOf(edColorPickerDropDown), 2), clBlue) << "Esc kept the cell's colour";
    EXPECT_EQ(grid->GetImageIdx(ColumnOf(edImagePickerDropDown), 2), 3) << "Esc kept the cell's image";
}

// Enter in a picker's open pop-up takes the item the pointer or the wheel marks hot, as it does in
// the pop-up of the control alone, and the cell stores it; without a hot item the entry stays.
TEST_F(GridDropDownEditorsTest, EnterInAnOpenPickerStoresTheHotItem)
{
    TGridColorDropDown& colour = *GridEditors::ColorPickerDropDown(*grid);
    TGridImageDropDown& image = *GridEditors::ImagePickerDropDown(*grid);
    const Integer colourCol = ColumnOf(edColorPickerDropDown), imageCol = ColumnOf(edImagePickerDropDown);
    for (const TEditorType type : {edColorPickerDropDown, edImagePickerDropDown}) {
        for (const Integer notches : {0, 2}) {
            SCOPED_TRACE(std::to_string(type) + ", notches " + std::to_string(notches));
            grid->SetColors(colourCol, 1, clRed);
            grid->SetImageIdx(imageCol, 1, 2);
            Open(type);
            Control(type).ShowDropDown();
            h.ProcessMessages();
            TExtCustomItemSelector& list =
                *(type == edColorPickerDropDown ? colour.ItemSelector() : image.ItemSelector());
            ASSERT_TRUE(Control(type).DroppedDown());
            for (Integer n = 0; n < notches; ++n) h.Wheel(&list, -1);
            h.ProcessMessages();
            const Integer hot = list.ItemHot();
            ASSERT_EQ(hot >= 0, notches > 0);
            ASSERT_NE(hot, list.ItemIndex()) << "the hot item is another than the entry";
            const Integer taken = hot >= 0 ? hot : list.ItemIndex();
            h.Press(VK_RETURN);
            h.ProcessMessages();
            EXPECT_FALSE(grid->EditMode());
            EXPECT_FALSE(Control(type).DroppedDown());
            if (type == edColorPickerDropDown) {
                EXPECT_EQ(grid->GetColors(colourCol, 1), colour.Colors()->GetItem(taken)->Color());
                EXPECT_EQ(grid->GetCellEx(colourCol, 1), colour.Colors()->GetItem(taken)->Caption());
            } else {
                EXPECT_EQ(grid->GetImageIdx(imageCol, 1), image.Items()->GetItem(taken)->ImageIndex());
            }
        }
    }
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

// A time cell written in another shape than the editor's display keeps its time through an edit
// that changes nothing, in the display's form, instead of the mask's scattering of its digits.
TEST_F(GridDropDownEditorsTest, ATimeCellInAnotherShapeKeepsItsTimeThroughAnUnchangedEdit)
{
    const Integer col = ColumnOf(edTimePickerDropDown);
    struct Case {
        const char16_t* Text;
        const char* Stored;
    } cases[] = {{u"12:34:5", "12:34:05"}, {u"12:30", "12:30:00"}, {u"9:05", "09:05:00"}, {u"10:30:15", "10:30:15"}};
    for (const Case& c : cases) {
        grid->SetCellEx(col, 2, c.Text);
        Open(edTimePickerDropDown, 2);
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_EQ(Cell(edTimePickerDropDown, 2), c.Stored) << Utf8(c.Text);
    }
}

// A text that is no time goes into the display's mask as far as the mask takes it; what it kept,
// where that reads as a time, is shown in full, so that a second unchanged edit stores what the
// first one did (the mask's "00:00:0 " came back as "00:00:00").
TEST_F(GridDropDownEditorsTest, ATimeCellThatHoldsNoTimeStoresTheSameThroughASecondUnchangedEdit)
{
    const Integer col = ColumnOf(edTimePickerDropDown);
    for (const char16_t* text : {u"00000rry000\x19", u"12345x", u"soon", u"1"}) {
        grid->SetCellEx(col, 2, text);
        String stored[2];
        for (String& s : stored) {
            Open(edTimePickerDropDown, 2);
            grid->HideInplaceEdit();
            h.ProcessMessages();
            s = grid->GetCellEx(col, 2);
        }
        EXPECT_EQ(stored[1], stored[0]) << Utf8(text);
    }
    grid->SetCellEx(col, 2, u"00000rry000\x19");
    Open(edTimePickerDropDown, 2);
    grid->HideInplaceEdit();
    h.ProcessMessages();
    EXPECT_EQ(Cell(edTimePickerDropDown, 2), "00:00:00");
}

// Closed with no image chosen, such a cell keeps its text: an empty or worded cell that was only
// passed through must not come back as "-1". A chosen image still writes its number.
TEST_F(GridDropDownEditorsTest, ADataImageCellWithoutANumberKeepsItsTextUnlessAnImageIsChosen)
{
    const Integer col = ColumnOf(edImagePickerDropDown);
    struct Case {
        const char* Name;
        const char16_t* Text;
        Integer Chosen;  // -1: none
        bool ByEnter;
        const char16_t* Stored;
    } cases[] = {
        {"words, Enter", u"two", -1, true, u"two"},
        {"words, closed by the grid", u"two", -1, false, u"two"},
        {"empty, Enter", u"", -1, true, u""},
        {"empty, closed by the grid", u"", -1, false, u""},
        {"words, an image chosen", u"two", 3, true, u"3"},
        {"a number, an image chosen", u"1", 0, false, u"0"},
        {"a number, nothing changed", u"2", -1, true, u"2"},
    };
    grid->AddDataImage(col, 3, 0, haLeft, vaTop);
    for (const Case& c : cases) {
        grid->SetCellEx(col, 3, c.Text);
        Open(edImagePickerDropDown, 3);
        if (c.Chosen >= 0) GridEditors::ImagePickerDropDown(*grid)->SetImageIndex(c.Chosen);
        if (c.ByEnter)
            h.Press(VK_RETURN);
        else
            grid->HideInplaceEdit();
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditMode()) << c.Name;
        EXPECT_EQ(Utf8(grid->GetCellEx(col, 3)), Utf8(c.Stored)) << c.Name;
    }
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

// A drop-down editor's value goes into the cell with its undo step, however the edit ends, also
// where the program wrote the current cell after its last edit: the edit is recorded from the
// text the cell held when it began (recorded from the text the last edit left, the undo gave that
// back, and typing it again was no change at all: no validation, no undo step).
TEST_F(GridDropDownEditorsTest, ACommitIsOneUndoStepFromTheTextTheEditBeganWith)
{
    FillLists();
    enum TEnd { byEnter, byEnterInThePopUp, byFocusElsewhere };
    struct Case {
        TEditorType Type;
        const char16_t* Typed;
        TEnd End;
        const char16_t* Stored;
    };
    const Case cases[] = {
        {edCalculatorDropDown, u"7", byEnter, u"7.00"},
        {edCalculatorDropDown, u"7", byEnterInThePopUp, u"7.00"},
        {edTrackbarDropDown, u"5", byFocusElsewhere, u"5"},
        {edTimePickerDropDown, u"113000", byEnter, u"11:30:00"},
        {edDetailDropDown, u"G", byEnterInThePopUp, u"Gamma"},
        {edGridDropDown, u"C", byEnterInThePopUp, u"Cherry"},
        {edExtGridDropDown, u"C", byFocusElsewhere, u"Cherry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " end " + std::to_string(c.End));
        const Integer col = ColumnOf(c.Type);
        for (bool rewritten : {false, true}) {
            TExtGridUndoRedo undo(nullptr);
            grid->SetUndoRedo(&undo);
            // An edit of the cell first, as the user's last one; the program may write the cell after.
            grid->SetCellEx(col, 1, c.Stored);
            Open(c.Type, 1);
            grid->HideInplaceEdit();
            const String before = rewritten ? u"program" : c.Stored;
            grid->SetCellEx(col, 1, before);
            Open(c.Type, 1);
            TExtCustomDropDown& editor = Control(c.Type);
            editor.SelectAll();
            h.Type(c.Typed);
            if (c.End == byEnterInThePopUp) {
                editor.ShowDropDown();
                h.ProcessMessages();
                ASSERT_TRUE(editor.DroppedDown());
            }
            if (c.End == byFocusElsewhere)
                next->SetFocus();
            else
                h.Press(VK_RETURN);
            h.ProcessMessages();
            grid->HideInplaceEdit();
            EXPECT_EQ(grid->GetCellEx(col, 1), c.Stored) << rewritten;
            if (rewritten) {
                EXPECT_TRUE(undo.CanUndo()) << "the commit is a change of the program's text";
                undo.Undo();
                EXPECT_EQ(grid->GetCellEx(col, 1), before);
            } else {
                EXPECT_FALSE(undo.CanUndo()) << "the same text again is no change";
            }
            grid->SetFocus();
            h.ProcessMessages();
            grid->SetUndoRedo(nullptr);
        }
    }
}

// A grid drop-down's cell opens on the item its text names: an item showing the text whole comes
// before an earlier one that only begins with it, so the pop-up marks it and Enter there keeps
// the cell's value (a cell of "Apple" opened on "Apple pie", and Enter stored that). A text that
// is no item's whole text still finds the first item beginning with it.
TEST_F(GridDropDownEditorsTest, AGridDropDownCellOpensOnTheItemItsTextNames)
{
    TGridExtGridDropDown& ext = *GridEditors::ExtGridDropDown(*grid);
    ext.Columns()->Add();
    for (const char16_t* text : {u"Apple pie", u"Apple", u"apple", u"Banana"}) ext.Items()->Add()->Text()->Add(text);
    struct Case {
        const char16_t* Cell;
        bool CaseSensitive;
        Integer Item;
        const char16_t* Stored;
    } cases[] = {
        {u"Apple", false, 1, u"Apple"},
        {u"APPLE", false, 1, u"APPLE"},
        {u"apple", true, 2, u"apple"},
        {u"App", false, 0, u"Apple pie"},
        {u"Banana", false, 3, u"Banana"},
    };
    const Integer col = ColumnOf(edExtGridDropDown);
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.Cell) + (c.CaseSensitive ? " (case-sensitive)" : ""));
        ext.CaseSensitive = c.CaseSensitive;
        grid->SetCellEx(col, 2, c.Cell);
        Open(edExtGridDropDown, 2);
        EXPECT_EQ(ext.ItemIndex(), c.Item);
        EXPECT_EQ(ext.Text(), c.Cell) << "the editor shows the cell's text";
        ext.ShowDropDown();
        h.ProcessMessages();
        ASSERT_TRUE(ext.DroppedDown());
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_FALSE(ext.DroppedDown());
        grid->HideInplaceEdit();
        EXPECT_EQ(grid->GetCellEx(col, 2), c.Stored);
        grid->SetFocus();
        h.ProcessMessages();
    }
}

// Enter in the open list of the two list editors takes the row the list marks as it opens, as
// Enter in the list of the control alone does; a cell whose text is that row's already (the grid
// drop-down's letter-case rule) keeps it.
TEST_F(GridDropDownEditorsTest, EnterInAnOpenListEditorStoresTheRowItMarks)
{
    FillLists();
    struct Case {
        TEditorType Type;
        const char16_t* Cell;
        const char16_t* Stored;
    } cases[] = {
        {edGridDropDown, u"", u"Apple"},           {edGridDropDown, u"Cherry", u"Cherry"},
        {edGridDropDown, u"Zebra", u"Apple"},      {edExtGridDropDown, u"", u"Apple"},
        {edExtGridDropDown, u"Cherry", u"Cherry"}, {edExtGridDropDown, u"banana", u"banana"},
        {edExtGridDropDown, u"Ch", u"Cherry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " " + Utf8(c.Cell));
        const Integer col = ColumnOf(c.Type);
        grid->SetCellEx(col, 2, c.Cell);
        Open(c.Type, 2);
        Control(c.Type).ShowDropDown();
        h.ProcessMessages();
        ASSERT_TRUE(Control(c.Type).DroppedDown());
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_FALSE(Control(c.Type).DroppedDown());
        EXPECT_FALSE(grid->EditMode());
        EXPECT_EQ(grid->GetCellEx(col, 2), c.Stored);
    }
}

// The memo's pop-up, closed with its text taken, writes the memo's lines into the cell at once;
// Esc afterwards still leaves the cell as the edit found it.
TEST_F(GridDropDownEditorsTest, TheMemosPopUpWritesTheCellWhenItClosesAndEscTakesItBack)
{
    Open(edMemoDropDown, 3);
    TGridMemoDropDown& memo = *GridEditors::MemoDropDown(*grid);
    std::vector<std::string> written;
    grid->OnSetEditText = [&](TObject*, Integer ACol, Integer ARow, const String& Value) {
        written.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Utf8(Value));
    };
    memo.ShowDropDown();
    h.ProcessMessages();
    h.Type(u"one");
    memo.HideDropDown(false);
    h.ProcessMessages();
    EXPECT_TRUE(grid->EditMode());
    EXPECT_EQ(Cell(edMemoDropDown, 3), "one\r\n");
    EXPECT_EQ(written, std::vector<std::string>{"1,3 one\r\n"});
    h.Press(VK_ESCAPE);
    h.ProcessMessages();
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(Cell(edMemoDropDown, 3), "");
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

// The grid's bars with their buttons go into the pop-up; a click on one reaches the grid's event
// with the cell being edited.
TEST_F(GridDropDownEditorsTest, AClickOnABarButtonOfThePopUpReachesTheGrid)
{
    for (const char16_t* caption : {u"One", u"Two"}) {
        THeaderButton* b = grid->ControlLook()->DropDownHeader()->Buttons()->Add();
        b->SetCaption(caption);
        b->SetWidth(30);
        b->Height = 16;
        TFooterButton* f = grid->ControlLook()->DropDownFooter()->Buttons()->Add();
        f->SetCaption(caption);
        f->SetWidth(40);
        f->Height = 16;
    }
    std::vector<std::string> clicks;
    grid->OnDropDownHeaderButtonClick = [&](TObject* Sender, Integer ACol, Integer ARow, Integer Button) {
        clicks.push_back(std::string(Sender == grid ? "" : "(other) ") + "header " + std::to_string(ACol) + "," +
                         std::to_string(ARow) + " " + std::to_string(Button));
    };
    grid->OnDropDownFooterButtonClick = [&](TObject*, Integer ACol, Integer ARow, Integer Button) {
        clicks.push_back("footer " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(Button));
    };
    for (const TEditorType type : {edTimePickerDropDown, edExtGridDropDown}) {
        Open(type, 2);
        TExtCustomDropDown& editor = Control(type);
        editor.ShowDropDown();
        h.ProcessMessages();
        ASSERT_TRUE(editor.DropDownForm()->Header() && editor.DropDownForm()->Footer());
        h.Click(editor.DropDownForm()->Header()->Button(1));
        h.Click(editor.DropDownForm()->Footer()->Button(0));
        editor.HideDropDown(true);
        grid->HideInplaceEdit();
        h.ProcessMessages();
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"header 3,2 1", "footer 3,2 0", "header 8,2 1", "footer 8,2 0"}));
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
