// An edit open while the program changes the rows or columns under it: the typed text stays with
// the cell it was typed into, and no other cell's text is written over, whatever moved, came or
// went.
#include "grid/foundation/mouse_actions.h"
#include "grid/interaction/grid_combo.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "platform/ui/clipboard.h"
#include "tests/grid/interaction/edit_grid_fixture.h"

#include <functional>
#include <map>
#include <vector>

namespace gw::test {
namespace {

struct TRowChange {
    const char* Name;
    std::function<void(TEditTestGrid&)> Change;
    bool RowStays;  // the edited row is still one of the grid's
    std::function<void(TEditTestGrid&)> Before = nullptr;  // before the edit opens
};

void PrintTo(const TRowChange& Change, std::ostream* Out) { *Out << Change.Name; }

// Column 3 names each row; the edit types into the row named "a" (row 3 unless rows were hidden
// before), in the text column 1 or the editable combo of column 2.
class EditUnderRowChangesTest : public EditGridTest,
                                public ::testing::WithParamInterface<std::tuple<TRowChange, Integer>> {
protected:
    void BeforeShow() override
    {
        const char16_t* names[] = {u"b", u"c", u"a", u"d", u"e"};
        for (Integer r = 1; r < 6; ++r) grid->SetCellEx(3, r, names[r - 1]);
    }

    const TRowChange& Change() const { return std::get<0>(GetParam()); }
    Integer EditedCol() const { return std::get<1>(GetParam()); }

    // Prepares the change and opens the edit on the row named "a".
    void EditRowA()
    {
        if (Change().Before) Change().Before(*grid);
        for (Integer r = 1; r < grid->RowCount(); ++r)
            if (grid->GetCellEx(3, r) == u"a") grid->FocusCell(EditedCol(), r);
        h.Type(u"typed");
    }

    // The edited column by row name, over the grid's rows.
    std::map<String, String> TextsByName() const
    {
        std::map<String, String> texts;
        for (Integer r = 1; r < grid->RowCount(); ++r) texts[grid->GetCellEx(3, r)] = grid->GetCellEx(EditedCol(), r);
        return texts;
    }
};

const TRowChange RowChanges[] = {
    {"a row removed above", [](TEditTestGrid& g) { g.RemoveRows(1, 1); }, true},
    {"a row removed above, fast", [](TEditTestGrid& g) { g.RemoveRowsEx(1, 1); }, true},
    {"the edited row removed", [](TEditTestGrid& g) { g.RemoveRows(3, 1); }, false},
    {"a row inserted above", [](TEditTestGrid& g) { g.InsertRows(1, 1, true); }, true},
    {"rows sorted", [](TEditTestGrid& g) { g.SortByColumn(3); }, true},
    {"rows swapped", [](TEditTestGrid& g) { g.SwapRows(3, 4); }, true},
    {"a row moved", [](TEditTestGrid& g) { g.MoveRow(3, 1); }, true},
    {"rows moved together", [](TEditTestGrid& g) { g.MoveRows(2, 4, 2); }, true},
    {"the row count cut above the edited row", [](TEditTestGrid& g) { g.SetRowCount(3); }, false},
    {"a row range deleted above", [](TEditTestGrid& g) { g.DeleteRowRange(1, 1); }, true},
    {"duplicates removed with the edited row", [](TEditTestGrid& g) { g.RemoveDuplicates(0, true); }, false},
    {"a row hidden above", [](TEditTestGrid& g) { g.HideRow(1); }, true},
    {"the edited row hidden", [](TEditTestGrid& g) { g.HideRow(3); }, false},
    {"a hidden row shown above", [](TEditTestGrid& g) { g.UnHideRow(1); }, true,
     [](TEditTestGrid& g) { g.HideRow(1); }},
    // A visible floating footer's row stays last: cut to the edited row, the footer's row takes it.
    {"the row count cut to the edited row under a floating footer", [](TEditTestGrid& g) { g.SetRowCount(4); }, false,
     [](TEditTestGrid& g) { g.FloatingFooter()->SetVisible(true); }},
    {"the row count cut to the edited row under a footer merged with the row above",
     [](TEditTestGrid& g) { g.SetRowCount(4); }, false,
     [](TEditTestGrid& g) {
         g.FloatingFooter()->SetVisible(true);
         g.MergeCells(1, 4, 2, 2);
     }},
    {"the row count cut below the edited row under a floating footer", [](TEditTestGrid& g) { g.SetRowCount(5); }, true,
     [](TEditTestGrid& g) { g.FloatingFooter()->SetVisible(true); }},
    // A fixed footer row is the grid's last row: cut to the edited row, that row becomes it.
    {"the row count cut to the edited row under a fixed footer row", [](TEditTestGrid& g) { g.SetRowCount(4); }, true,
     [](TEditTestGrid& g) { g.SetFixedFooters(1); }},
};

TEST_P(EditUnderRowChangesTest, TheTypedTextStaysWithItsRowAndNoOtherRowChanges)
{
    EditRowA();
    ASSERT_TRUE(grid->EditMode());
    Change().Change(*grid);
    h.ProcessMessages();
    const bool editorShown = EditorShown() || grid->Combobox()->Visible();
    EXPECT_FALSE(editorShown && grid->Row() >= grid->RowCount() - grid->FixedFooters())
        << "an editor over a footer row";
    // The rows as the change left them: the typed row (where it stays) holds the typed text.
    std::map<String, String> expected = TextsByName();
    if (Change().RowStays) expected[u"a"] = u"typed";
    std::map<Integer, String> pastTheEnd;
    for (Integer r = grid->RowCount(); r < 6; ++r) pastTheEnd[r] = grid->GetCellEx(EditedCol(), r);
    // Enter commits an edit still open, or opens one on the current cell that Escape closes.
    h.Press(VK_RETURN);
    h.Press(VK_ESCAPE);
    h.ProcessMessages();
    EXPECT_EQ(TextsByName(), expected);
    for (const auto& [row, text] : pastTheEnd)
        EXPECT_EQ(grid->GetCellEx(EditedCol(), row), text) << "written past the rows, at " << row;
}

// The same changes made by an OnCellValidate handler while the typed text is validated: the text
// stays with the row it was typed into (the editor wrote it there before validating) and the
// validation writes nothing into the row that took the edited row's place, nor past the rows.
TEST_P(EditUnderRowChangesTest, AValidationHandlerThatChangesTheRowsLeavesTheTextWithItsRow)
{
    std::map<String, String> expected;
    std::map<Integer, String> pastTheEnd;
    Integer validations = 0;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool&) {
        ++validations;
        Change().Change(*grid);
        expected = TextsByName();
        if (Change().RowStays) expected[u"a"] = u"typed";
        for (Integer r = grid->RowCount(); r < 6; ++r) pastTheEnd[r] = grid->GetCellEx(EditedCol(), r);
    };
    EditRowA();
    ASSERT_TRUE(grid->EditMode());
    h.Press(VK_RETURN);
    h.ProcessMessages();
    ASSERT_EQ(validations, 1);
    grid->OnCellValidate = nullptr;
    EXPECT_EQ(TextsByName(), expected);
    for (const auto& [row, text] : pastTheEnd)
        EXPECT_EQ(grid->GetCellEx(EditedCol(), row), text) << "written past the rows, at " << row;
}

INSTANTIATE_TEST_SUITE_P(Changes, EditUnderRowChangesTest,
                         ::testing::Combine(::testing::ValuesIn(RowChanges), ::testing::Values(1, 2)));

struct TColChange {
    const char* Name;
    std::function<void(TEditTestGrid&)> Change;
    bool ColStays;  // the edited column is still one of the grid's
};

void PrintTo(const TColChange& Change, std::ostream* Out) { *Out << Change.Name; }

// Row 0 names each column; the edit types into column "B" (column 1) of row 3.
class EditUnderColChangesTest : public EditGridTest, public ::testing::WithParamInterface<TColChange> {
protected:
    void BeforeShow() override
    {
        for (Integer c = 0; c < 5; ++c) grid->SetCellEx(c, 0, String(1, Char(u'A' + c)));
    }

    // Every stored column's texts by its name.
    std::map<String, std::vector<String>> TextsByName() const
    {
        std::map<String, std::vector<String>> texts;
        for (Integer c = 0; c < grid->TotalColCount(); ++c)
            for (Integer r = 1; r < grid->RowCount(); ++r) texts[grid->GetCellEx(c, 0)].push_back(grid->GetCellEx(c, r));
        return texts;
    }
};

const TColChange ColChanges[] = {
    {"a column inserted before", [](TEditTestGrid& g) { g.InsertCols(0, 1); }, true},
    {"a column inserted at the edited one", [](TEditTestGrid& g) { g.InsertCols(1, 1); }, true},
    {"a column removed before", [](TEditTestGrid& g) { g.RemoveCols(0, 1); }, true},
    {"the edited column removed", [](TEditTestGrid& g) { g.RemoveCols(1, 1); }, false},
    {"the edited column moved", [](TEditTestGrid& g) { g.MoveColumn(1, 3); }, true},
    {"columns swapped", [](TEditTestGrid& g) { g.SwapColumns(1, 3); }, true},
};

TEST_P(EditUnderColChangesTest, TheTypedTextStaysWithItsColumnAndNoOtherCellChanges)
{
    grid->FocusCell(1, 3);
    h.Type(u"typed");
    ASSERT_TRUE(grid->EditMode());
    GetParam().Change(*grid);
    h.ProcessMessages();
    std::map<String, std::vector<String>> expected = TextsByName();
    if (GetParam().ColStays) expected[u"B"][2] = u"typed";
    h.Press(VK_RETURN);
    h.Press(VK_ESCAPE);
    h.ProcessMessages();
    EXPECT_EQ(TextsByName(), expected);
}

// The same changes made by an OnCellValidate handler while the typed text is validated: the text
// stays with the column it was typed into, and the validation writes nothing into the column that
// took the edited column's place.
TEST_P(EditUnderColChangesTest, AValidationHandlerThatChangesTheColumnsLeavesTheTextWithItsColumn)
{
    std::map<String, std::vector<String>> expected;
    Integer validations = 0;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool&) {
        ++validations;
        GetParam().Change(*grid);
        expected = TextsByName();
    };
    grid->FocusCell(1, 3);
    h.Type(u"typed");
    ASSERT_TRUE(grid->EditMode());
    h.Press(VK_RETURN);
    h.ProcessMessages();
    ASSERT_EQ(validations, 1);
    grid->OnCellValidate = nullptr;
    EXPECT_EQ(TextsByName(), expected);
}

INSTANTIATE_TEST_SUITE_P(Changes, EditUnderColChangesTest, ::testing::ValuesIn(ColChanges));

// A column that becomes a fixed right column under an open edit (the fixed right count raised over
// it, or the column count cut to just past it) ends the edit with the typed text in its cell, as it
// was typed while the column took edits: the editor does not stay, or come back, over the fixed
// cell for more typing to reach it.
TEST_F(EditGridTest, AnEditEndsWhenItsColumnBecomesAFixedRightOne)
{
    struct Case {
        const char* Name;
        std::function<void(TEditTestGrid&)> Change;
        TGridOptions Options;
    };
    const Case cases[] = {
        {"the fixed right count raised over it", [](TEditTestGrid& g) { g.SetFixedRightCols(4); }, 0},
        {"the column count cut past it", [](TEditTestGrid& g) { g.SetColCount(2); }, 0},
        {"the fixed right count raised, the editor always shown", [](TEditTestGrid& g) { g.SetFixedRightCols(4); },
         goAlwaysShowEditor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (grid->EditMode()) grid->HideInplaceEdit();
        grid->SetOptions((grid->Options() & ~TGridOptions(goAlwaysShowEditor)) | c.Options);
        grid->SetColCount(5);
        grid->SetFixedRightCols(1);
        grid->SetCellEx(1, 3, u"10.0.0.3");
        grid->FocusCell(1, 3);
        h.Type(u"typed");
        ASSERT_TRUE(EditorShown());
        c.Change(*grid);
        h.ProcessMessages();
        EXPECT_EQ(Utf8(grid->GetCellEx(1, 3)), "typed");
        EXPECT_FALSE(EditorShown());
        h.Type(u"more");
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_EQ(Utf8(grid->GetCellEx(1, 3)), "typed") << "typing reached the fixed cell";
    }
}

// Every row shown again and the grid back to 5 columns: rows 1 to 4 "d1" .. "d4" in every column,
// row 5 a footer of "total".
void FillAboveAFooterRow(TEditTestGrid& Grid)
{
    Grid.UnHideRowsAll();
    Grid.SetFixedFooters(0);
    Grid.SetColCount(5);
    Grid.SetRowCount(6);
    for (Integer c = 0; c < 5; ++c) {
        for (Integer r = 1; r < 5; ++r) Grid.SetCellEx(c, r, u"d" + IntToStr(r));
        Grid.SetCellEx(c, 5, u"total");
    }
    Grid.SetFixedFooters(1);
}

// With every data row gone from the display (hidden, filtered out or removed) only the header and
// the footer row are shown, and no current cell stands on the footer: typing, the row keys, the
// clipboard keys and the operations on "the selected rows" or the current row change nothing of
// it, whichever way the rows went.
TEST_F(EditGridTest, WithNoDataRowShownNoEditOrRemovalReachesTheFooterRow)
{
    struct TEmptying {
        const char* Name;
        std::function<void(TEditTestGrid&)> Run;
    };
    const TEmptying emptyings[] = {
        {"HideRows", [](TEditTestGrid& g) { g.HideRows(1, 4); }},
        {"HideRowsEx", [](TEditTestGrid& g) { g.HideRowsEx(1, 4); }},
        {"HideRow, row by row", [](TEditTestGrid& g) { for (Integer r = 1; r <= 4; ++r) g.HideRow(r); }},
        {"HideSelectedRows",
         [](TEditTestGrid& g) {
             g.MouseActions()->SetDisjunctRowSelect(true);
             for (Integer r = 1; r <= 4; ++r) g.SetRowSelect(r, true);
             g.HideSelectedRows();
             g.MouseActions()->SetDisjunctRowSelect(false);
         }},
        {"a filter",
         [](TEditTestGrid& g) {
             TFilterData* condition = g.Filter()->Add();
             condition->Column = 3;
             condition->Condition = u"none";
             g.SetFilterActive(true);
         }},
        {"RemoveRows", [](TEditTestGrid& g) { g.RemoveRows(1, 4); }},
        {"RemoveRowsEx", [](TEditTestGrid& g) { g.RemoveRowsEx(1, 4); }},
        {"a column added after HideRows", [](TEditTestGrid& g) { g.HideRows(1, 4); g.AddColumn(); }},
    };
    struct TAct {
        std::string Name;
        std::function<void(TEditTestGrid&, THarness&)> Run;
    };
    std::vector<TAct> acts = {
        {"typing", [](TEditTestGrid&, THarness& H) { H.Type(u"typed"); H.Press(VK_RETURN); }},
        {"Up, then typing", [](TEditTestGrid&, THarness& H) {
             H.Press(VK_UP);
             H.Type(u"typed");
             H.Press(VK_RETURN);
         }},
        {"Ctrl+V", [](TEditTestGrid&, THarness& H) {
             Clipboard()->SetAsText(u"pasted");
             H.Press('V', ssCtrl);
         }},
        {"Ctrl+X", [](TEditTestGrid&, THarness& H) { H.Press('X', ssCtrl); }},
        {"Delete", [](TEditTestGrid& g, THarness& H) {
             g.Navigation()->AllowDeleteRow = true;
             H.Press(VK_DELETE);
         }},
        {"RemoveSelectedRows", [](TEditTestGrid& g, THarness&) { g.RemoveSelectedRows(); }},
        {"HideSelectedRows", [](TEditTestGrid& g, THarness&) { g.HideSelectedRows(); }},
        {"RemoveRowsEx of the current row", [](TEditTestGrid& g, THarness&) { g.RemoveRowsEx(g.Row(), 1); }},
        {"Tab, then typing", [](TEditTestGrid& g, THarness& H) {
             g.SetOptions(g.Options() | goTabs);
             H.Press(VK_TAB);
             H.Type(u"typed");
             H.Press(VK_RETURN);
         }},
        {"Shift+Tab, then typing", [](TEditTestGrid& g, THarness& H) {
             g.SetOptions(g.Options() | goTabs);
             H.Press(VK_TAB, ssShift);
             H.Type(u"typed");
             H.Press(VK_RETURN);
         }},
        {"Tab down the column", [](TEditTestGrid& g, THarness& H) {
             g.SetOptions(g.Options() | goTabs);
             g.Navigation()->TabAdvanceDirection = adTopBottom;
             H.Press(VK_TAB);
             H.Press(VK_TAB, ssShift);
             g.Navigation()->TabAdvanceDirection = adLeftRight;
         }},
        {"Tab adding a row at the end", [](TEditTestGrid& g, THarness& H) {
             g.SetOptions(g.Options() | goTabs);
             g.Navigation()->SetAdvanceInsert(true);
             H.Press(VK_TAB);
             g.Navigation()->SetAdvanceInsert(false);
         }},
    };
    // Home and End by every way the grid reads them, each then typed over.
    const std::pair<const char*, THomeEndAction> homeEnds[] = {
        {"column", heFirstLastColumn}, {"row", heFirstLastRow}, {"cell", heFirstLastCell}};
    const std::pair<const char*, TShiftState> shifts[] = {{"", 0}, {"Ctrl+", ssCtrl}, {"Shift+", ssShift}};
    for (const auto& homeEnd : homeEnds)
        for (const auto& shiftState : shifts)
            for (const Word key : {VK_HOME, VK_END})
                acts.push_back({std::string(shiftState.first) + (key == VK_HOME ? "Home" : "End") + " (" +
                                    homeEnd.first + "), then typing",
                                [action = homeEnd.second, shift = shiftState.second, key](TEditTestGrid& g, THarness& H) {
                                    g.Navigation()->HomeEndKey = action;
                                    H.Press(key, shift);
                                    H.Type(u"typed");
                                    H.Press(VK_RETURN);
                                    g.Navigation()->HomeEndKey = heFirstLastColumn;
                                }});
    for (const TEmptying& e : emptyings) {
        for (const TAct& a : acts) {
            SCOPED_TRACE(std::string(e.Name) + ", then " + a.Name);
            grid->SetFilterActive(false);
            grid->Filter()->Clear();
            FillAboveAFooterRow(*grid);
            grid->Navigation()->AllowClipboardShortCuts = true;
            grid->FocusCell(1, 3);
            e.Run(*grid);
            h.ProcessMessages();
            ASSERT_EQ(grid->RowCount(), 2);
            EXPECT_NE(grid->Row(), 1) << "the current cell on the footer row";
            const Integer cols = grid->ColCount();
            a.Run(*grid, h);
            h.ProcessMessages();
            ASSERT_EQ(grid->RowCount(), 2) << "the footer row removed or hidden";
            EXPECT_EQ(grid->ColCount(), cols) << "the grid grown";
            for (Integer c = 0; c < 5; ++c) EXPECT_EQ(grid->GetCellEx(c, 1), u"total") << "column " << c;
            // Hidden rows shown again take the current cell in: typing edits a data row.
            grid->SetFilterActive(false);
            grid->UnHideRowsAll();
            if (grid->RowCount() == 2) continue;
            const Integer row = grid->Row();
            ASSERT_TRUE(row >= 1 && row < grid->RowCount() - 1) << "the current row " << row;
            grid->FocusCell(1, row);
            h.Type(u"again");
            h.Press(VK_RETURN);
            h.ProcessMessages();
            EXPECT_EQ(grid->GetCellEx(1, row), u"again");
            for (Integer c = 0; c < 5; ++c) EXPECT_EQ(grid->GetCellEx(c, grid->RowCount() - 1), u"total") << "column " << c;
        }
    }
}

// A parked selection with the editor mode left on by typing: a column count change clamps it onto
// the footer row for a moment before it parks again. No editor opens on that footer cell there
// (the text editor of column 3, the combo of column 2): a special editor would stay shown over no
// current cell, and a double click on the footer would validate the parked selection's empty
// text as that edit and write it over the footer's cell.
TEST_F(EditGridTest, AParkedSelectionOpensNoEditorOnTheFooterRowAsTheColumnCountChanges)
{
    for (const Integer cols : {4, 3}) {
        SCOPED_TRACE("the count cut to " + std::to_string(cols));
        // Each round starts out of the editor mode the last one's typing left on.
        grid->SetEditorMode(false);
        FillAboveAFooterRow(*grid);
        grid->FocusCell(1, 3);
        grid->HideRows(1, 4);
        h.ProcessMessages();
        ASSERT_EQ(grid->RowCount(), 2);
        h.Type(u"typed");
        grid->SetColCount(cols);
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditSession().FEditing) << "an edit open with no cell to edit";
        const TWinControl* special = grid->EditSession().EditCtrl;
        EXPECT_FALSE(EditorShown() || (special && special->Visible())) << "an editor shown with no cell to edit";
        h.DoubleClick(grid, CellCentre(cols - 1, 1));
        h.ProcessMessages();
        for (Integer c = 0; c < cols; ++c) EXPECT_EQ(grid->GetCellEx(c, 1), u"total") << "column " << c;
    }
}

// A character typed where it opens no editor - into a parked selection, or on a cell showing a
// check box - is no first input of the combo that opens later: the combo shows its cell's text
// (the editor mode typing left on opens it once hidden rows show again; F2 opens it on a cell
// moved to).
TEST_F(EditGridTest, ACharacterThatOpenedNoEditorReachesNoLaterEditor)
{
    struct Case {
        const char* Name;
        std::function<void(TEditTestGrid&, THarness&)> TypeIntoNoEditor;
        std::function<void(TEditTestGrid&, THarness&)> OpenTheCombo;
    };
    const Case cases[] = {
        {"a parked selection, its rows shown again",
         [](TEditTestGrid& g, THarness& H) {
             g.FocusCell(2, 3);
             g.HideRows(1, 4);
             H.ProcessMessages();
             ASSERT_EQ(g.RowCount(), 2);
             H.Type(u"typed");
             g.SetColCount(3);
         },
         [](TEditTestGrid& g, THarness&) { g.UnHideRowsAll(); }},
        {"a check box cell, then F2 on the combo",
         [](TEditTestGrid& g, THarness& H) {
             g.AddCheckBox(1, 2, false, false);
             g.FocusCell(1, 2);
             H.ProcessMessages();
             H.Type(u"typed");
         },
         [](TEditTestGrid& g, THarness& H) {
             g.FocusCell(2, 2);
             H.ProcessMessages();
             H.Press(VK_F2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetEditorMode(false);
        FillAboveAFooterRow(*grid);
        c.TypeIntoNoEditor(*grid, h);
        h.ProcessMessages();
        c.OpenTheCombo(*grid, h);
        h.ProcessMessages();
        ASSERT_EQ(grid->Col(), 2);
        ASSERT_TRUE(grid->EditMode());
        ASSERT_TRUE(grid->Combobox()->Visible());
        const String cell = grid->GetCellEx(2, grid->Row());
        EXPECT_EQ(Utf8(grid->Combobox()->Text()), Utf8(cell)) << "the combo shows its cell's text";
        h.Press(VK_ESCAPE);
        h.ProcessMessages();
        EXPECT_EQ(Utf8(grid->GetCellEx(2, grid->Row())), Utf8(cell));
        grid->RemoveCheckBox(1, 2);
        grid->SetColCount(5);
    }
}

// An edit whose editor the base grid closed alone waits for the next move to validate it. The
// rows below it cut, its row becomes the footer and the selection parks with no cell: the next
// key's move must not validate the parked selection's text as that edit's value and write it
// into the edited cell.
TEST_F(EditGridTest, AnEditWaitingForItsValidationEndsAsTheSelectionParks)
{
    for (const TShiftState shift : {TShiftState(0), TShiftState(ssShift | ssAlt)}) {
        SCOPED_TRACE("Left with shift state " + std::to_string(shift));
        grid->SetEditorMode(false);
        FillAboveAFooterRow(*grid);
        grid->FocusCell(1, 1);
        h.Type(u"x");
        grid->SetEditorMode(false);
        h.ProcessMessages();
        grid->SetRowCount(2);
        h.ProcessMessages();
        h.Press(VK_LEFT, shift);
        h.ProcessMessages();
        for (Integer c = 0; c < 5; ++c) EXPECT_EQ(grid->GetCellEx(c, 1), c == 1 ? u"x" : u"d1") << "column " << c;
    }
}

// An edit left waiting for its validation (its editor closed by the base grid alone, or a
// special editor that does not show) stays behind as End moves on without a cell selection; the
// next move validates it. Its value is its own cell's text, never the text of the cell the move
// starts from, which would be written over the edited cell.
TEST_F(EditGridTest, AWaitingEditLeftByAForcedMoveValidatesItsOwnCellsText)
{
    const Integer last = grid->ColCount() - 1;
    grid->SetCellEx(last, 1, u"x y");
    std::vector<std::string> validated;
    grid->OnCellValidate = [&](TObject*, Integer ACol, Integer ARow, String& Value, bool&) {
        validated.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Utf8(Value));
    };
    grid->FocusCell(1, 1);
    h.ProcessMessages();
    h.Type(u"typed");
    grid->SetEditorMode(false);
    h.Press(VK_END);
    h.ProcessMessages();
    ASSERT_EQ(grid->Col(), last);
    h.Press(VK_LEFT);
    h.ProcessMessages();
    EXPECT_EQ(grid->Col(), last - 1);
    EXPECT_EQ(Utf8(grid->GetCellEx(1, 1)), "typed");
    EXPECT_EQ(Utf8(grid->GetCellEx(last, 1)), "x y");
    EXPECT_EQ(validated, std::vector<std::string>{"1,1 typed"});
}

}  // namespace
}  // namespace gw::test
