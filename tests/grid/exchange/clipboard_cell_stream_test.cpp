// The grid's own cell stream pasted from the clipboard: cells and their properties at the start
// cell, the rows marked from this grid's copy or from elsewhere, growth by the block's counts and
// rows inserted for it, hidden columns on both sides, and a stream that cannot be read.
#include "grid/exchange/component_records.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/floating_footer.h"
#include "grid/model/show_modified.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/streams.h"
#include "platform/ui/forms.h"
#include "tests/grid/exchange/clipboard_grid.h"

namespace gw::test {
namespace {

class CellStreamPaste : public ClipboardGridTest {
protected:
    CellStreamPaste()
    {
        for (TClipGrid* grid : {&g, &other}) {
            grid->SetColCount(5);
            grid->SetRowCount(6);
            grid->SetFixedCols(1);
            grid->SetFixedRows(1);
            grid->SetOptions(grid->Options() | goEditing | goRangeSelect);
            grid->Navigation()->AllowFmtClipboard = true;
            grid->Navigation()->AllowClipboardColGrow = false;
            grid->Navigation()->AllowClipboardRowGrow = false;
        }
        Fill(1, 1, 4, 5);
    }
    // Columns 1..4 of rows 1..5 of a grid.
    static std::string Data(TClipGrid& G)
    {
        std::string s;
        for (Integer r = 1; r < G.RowCount(); ++r) {
            if (r > 1) s += "/";
            for (Integer c = 1; c < G.ColCount(); ++c) s += (c > 1 ? "|" : "") + StringToUtf8(G.GetCellEx(c, r));
        }
        return s;
    }
    Integer Paste(TClipGrid& G, Integer ACol, Integer ARow)
    {
        cols = -1;
        rows = -1;
        return G.PasteClipboardAt(ACol, ARow, cols, rows);
    }

    TClipGrid other{nullptr};
    Integer cols = -1, rows = -1;
};

TEST_F(CellStreamPaste, CellsComeWithTheirPropertiesAndMarkTheirRows)
{
    g.SetColors(1, 1, clRed);
    g.SetFontStyles(2, 2, fsBold);
    Select(1, 1, 2, 2);
    g.CopySelectionToClipboard();
    EXPECT_EQ(Paste(other, 2, 3), 4);
    EXPECT_EQ(cols, -1) << "left as they were without growth";
    EXPECT_EQ(Data(other), "|||/|||/|11|21|/|12|22|/|||");
    EXPECT_EQ(other.GetColors(2, 3), clRed);
    EXPECT_EQ(other.GetFontStyles(3, 4), fsBold);
    ASSERT_EQ(other.Marks.size(), 1u);
    EXPECT_EQ(other.Marks[0].From, Point(-1, -1)) << "from another grid";
    EXPECT_EQ(other.Marks[0].R, (TGridRect{2, 3, 3, 4}));
    EXPECT_EQ(other.Hooks, (std::vector<std::string>{"starting", "finished"}));

    // From this grid's own copy, the copy's top-left cell goes to the marking; a grid's window
    // names the grid.
    TForm form(nullptr);
    g.SetParent(&form);
    g.HandleNeeded();
    g.CopySelectionToClipboard();
    g.ShowModified()->Enabled = true;
    Paste(g, 3, 4);
    EXPECT_EQ(g.Marks.back().From, Point(1, 1));
    EXPECT_TRUE(g.GetRowModified(5));
    EXPECT_FALSE(g.GetRowModified(3));
    EXPECT_EQ(g.GetColors(3, 4), clRed);
    g.SetParent(nullptr);

    // Without the formatted clipboard the text beside it is pasted.
    other.Navigation()->AllowFmtClipboard = false;
    other.Clear();
    g.CopySelectionToClipboard();
    Paste(other, 1, 1);
    EXPECT_EQ(Data(other), "11|21||/12|22||/|||/|||/|||");
    EXPECT_EQ(other.GetColors(1, 1), clNone);
}

TEST_F(CellStreamPaste, TheGridGrowsOrMakesRoomByTheBlocksCounts)
{
    Select(1, 1, 2, 2);
    g.CopySelectionToClipboard();
    other.Navigation()->AllowClipboardColGrow = true;
    other.Navigation()->AllowClipboardRowGrow = true;
    Paste(other, 4, 5);
    EXPECT_EQ(other.ColCount(), 6);
    EXPECT_EQ(other.RowCount(), 7);
    EXPECT_EQ(cols, 6) << "the grid's counts";
    EXPECT_EQ(rows, 7);
    EXPECT_EQ(other.GetCellEx(5, 6), u"22");

    // A header that claims more than its cells grows the grid by what it carries only.
    std::string forged;
    TRecordWriter w(forged);
    w.Begin("TGridPropIO");
    w.WriteInteger("ColCount", 100000);
    w.WriteInteger("RowCount", 3);
    w.WriteBoolean("FullGrid", false);
    w.WriteInteger("ID", 0);
    w.End();
    for (Integer c = 0; c < 2; ++c) {
        w.Begin("TGridCellIO");
        w.WriteInteger("Col", c);
        w.WriteInteger("Row", 0);
        w.WriteString("Cell", u"f");
        w.WriteBoolean("HasProp", false);
        w.End();
    }
    Clipboard()->SetBuffer(TExtStringGrid::CellClipboardFormat(), forged);
    EXPECT_EQ(Paste(other, 5, 1), 4);
    EXPECT_EQ(other.ColCount(), 7);
    EXPECT_EQ(other.RowCount(), 7);

    TClipGrid inserting(nullptr);
    inserting.SetColCount(5);
    inserting.SetRowCount(4);
    inserting.Navigation()->AllowFmtClipboard = true;
    inserting.Navigation()->ClipboardPasteAction = paInsert;
    inserting.SetOptions(inserting.Options() | goEditing);  // a grid that takes pasted text
    inserting.SetCellEx(1, 1, u"was 1");
    inserting.SetCellEx(1, 2, u"was 2");
    g.CopySelectionToClipboard();
    Paste(inserting, 1, 1);
    EXPECT_EQ(inserting.RowCount(), 6);
    EXPECT_EQ(inserting.GetCellEx(1, 1), u"11");
    EXPECT_EQ(inserting.GetCellEx(2, 2), u"22");
    EXPECT_EQ(inserting.GetCellEx(1, 3), u"was 1");
    EXPECT_EQ(inserting.GetCellEx(1, 4), u"was 2");
    // At the last row too the inserted rows make the block's room: the grid grows no further.
    inserting.SetCellEx(1, 5, u"last");
    Paste(inserting, 1, 5);
    EXPECT_EQ(inserting.RowCount(), 8);
    EXPECT_EQ(inserting.GetCellEx(2, 6), u"22");
    EXPECT_EQ(inserting.GetCellEx(1, 7), u"last");
}

// A block pasted at the last data row grows the grid above its footer rows: they stay its last
// rows with their texts, a fixed footer above the floating footer's row too.
TEST_F(CellStreamPaste, ABlockPastedPastTheDataRowsComesInAboveTheFooters)
{
    struct TCase {
        const char* Name;
        Integer FixedFooters;
        bool Floating;
        const char* Column1;
    };
    const TCase cases[] = {
        {"a fixed footer", 1, false, "///11/12/13/sum5"},
        {"two fixed footers", 2, false, "//11/12/13/sum4/sum5"},
        {"the floating footer's row", 0, true, "///11/12/13/sum5"},
        {"a fixed footer above the floating footer's row", 2, true, "//11/12/13/sum4/sum5"},
    };
    Select(1, 1, 2, 3);
    g.CopySelectionToClipboard();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClipGrid grid(nullptr);
        ShapeClipboardGrid(grid);
        grid.Navigation()->AllowFmtClipboard = true;
        grid.FloatingFooter()->EnableCalculation = false;
        const Integer footers = std::max(c.FixedFooters, Integer(1));
        if (footers == 2) grid.SetCellEx(1, 4, u"sum4");
        grid.SetCellEx(1, 5, u"sum5");
        if (c.Floating) grid.FloatingFooter()->SetVisible(true);
        if (c.FixedFooters > grid.FixedFooters()) grid.SetFixedFooters(c.FixedFooters);
        Integer cols = -1, rows = -1;
        grid.PasteClipboardAt(1, 5 - footers, cols, rows);
        EXPECT_EQ(grid.RowCount(), 8);
        EXPECT_EQ(GridCells(grid, 1, 1, 1, grid.RowCount() - 1), c.Column1);
    }
}

// The copy takes the columns as shown, the paste puts them at the columns shown.
TEST_F(CellStreamPaste, HiddenColumnsAreLeftOutOnBothSides)
{
    g.HideColumn(2);
    Select(1, 1, 2, 2);
    g.CopySelectionToClipboard();
    EXPECT_EQ(Text(), "11\t31\r\n12\t32\r\n");
    other.HideColumn(1);
    Paste(other, 1, 1);
    EXPECT_EQ(Data(other), "|11|31/|12|32/||/||/||");
    other.UnHideColumn(1);
    EXPECT_EQ(other.GetCellEx(1, 1), u"") << "the hidden column was not written";
}

TEST_F(CellStreamPaste, AStreamThatCannotBeReadChangesNothing)
{
    Clipboard()->SetBuffer(TExtStringGrid::CellClipboardFormat(),
                           std::string("TPF0\x0BTGridPropIO\x00\x05" "Bogus\x09\x00\x00", 26));
    const std::string before = Data(other);
    EXPECT_THROW(Paste(other, 1, 1), EReadError);
    EXPECT_EQ(Data(other), before);
    EXPECT_EQ(other.Hooks, (std::vector<std::string>{"starting", "finished"}));
    Clipboard()->SetAsText(u"after");
    EXPECT_FALSE(Clipboard()->HasFormat(TExtStringGrid::CellClipboardFormat())) << "the clipboard was closed";
}

// A block writes only the cells a text paste may write (read-only cells and those the editing
// event refuses keep their texts and properties), and what it writes is one undo step that gives
// the cells their texts and properties back and whose redo brings the block's again. A grid that
// takes no pasted text takes no block, nor grows for one.
TEST_F(CellStreamPaste, ABlockWritesWhereATextPasteMayAsOneUndoStep)
{
    g.SetColors(1, 1, clRed);
    g.SetColors(2, 1, clGreen);
    g.SetFontStyles(2, 2, fsBold);
    Select(1, 1, 2, 2);
    g.CopySelectionToClipboard();
    TExtGridUndoRedo undo(nullptr);
    other.SetUndoRedo(&undo);
    other.SetCellEx(2, 3, u"ro");
    other.GetCellProperties(2, 3)->ReadOnly = true;
    other.SetCellEx(3, 3, u"x");
    other.SetColors(3, 3, clBlue);
    other.SetCellEx(2, 4, u"refused");
    other.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) {
        if (ACol == 2 && ARow == 4) CanEdit = false;
    };
    const std::string before = Data(other);
    const auto looks = [this] {
        return std::vector<Integer>{Integer(other.GetColors(2, 3)), Integer(other.GetColors(3, 3)),
                                    Integer(other.GetFontStyles(3, 4)), other.GetCellProperties(2, 3)->ReadOnly};
    };
    const std::vector<Integer> looksBefore = looks();
    Paste(other, 2, 3);
    const std::string pasted = "|||/|||/|ro|21|/|refused|22|/|||";
    const std::vector<Integer> looksPasted{looksBefore[0], Integer(clGreen), Integer(fsBold), true};
    EXPECT_EQ(Data(other), pasted);
    EXPECT_EQ(looks(), looksPasted);
    undo.Undo();
    EXPECT_EQ(Data(other), before);
    EXPECT_EQ(looks(), looksBefore);
    EXPECT_FALSE(other.CellHasProperties(3, 4)) << "a cell without properties gets none back";
    EXPECT_FALSE(undo.CanUndo()) << "one step";
    undo.Redo();
    EXPECT_EQ(Data(other), pasted);
    EXPECT_EQ(looks(), looksPasted);
    undo.Undo();

    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "the clipboard writing anywhere" : "a grid that takes no pasted text");
        other.SetOptions(other.Options() & ~goEditing);
        other.Navigation()->AllowClipboardAlways = always;
        other.Navigation()->AllowClipboardRowGrow = true;
        EXPECT_EQ(Paste(other, 2, 5), always ? 4 : 0);
        EXPECT_EQ(other.RowCount(), always ? 7 : 6);
        EXPECT_EQ(other.GetCellEx(2, 5), always ? u"11" : u"");
        EXPECT_EQ(undo.CanUndo(), always);
        other.Navigation()->AllowClipboardRowGrow = false;
    }
    other.SetUndoRedo(nullptr);
}

// A block of which no cell may be written, pasted by Ctrl+V, leaves the grid as it was: the rows
// and columns grown or inserted for it go again, and there is nothing to undo.
TEST_F(CellStreamPaste, ABlockThatWritesNoCellLeavesTheGridAsItWas)
{
    Select(1, 1, 2, 2);
    g.CopySelectionToClipboard();
    for (const TClipboardPasteAction action : {paReplace, paInsert}) {
        SCOPED_TRACE(action == paInsert ? "rows inserted" : "the grid grown");
        TClipGrid target(nullptr);
        ShapeClipboardGrid(target);
        target.Navigation()->AllowFmtClipboard = true;
        target.Navigation()->ClipboardPasteAction = action;
        target.OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
        for (Integer r = 1; r < 6; ++r) target.SetCellEx(1, r, u"r" + IntToStr(r));
        TExtGridUndoRedo undo(nullptr);
        target.SetUndoRedo(&undo);
        const std::string before = Data(target);
        target.SetSelection({4, 5, 4, 5});
        target.PasteSelectionFromClipboard();
        EXPECT_EQ(target.ColCount(), 5);
        EXPECT_EQ(target.RowCount(), 6);
        EXPECT_EQ(Data(target), before);
        EXPECT_FALSE(undo.CanUndo());
        target.SetUndoRedo(nullptr);
    }
}

// A cell that keeps its own graphic (the block brings none for it) takes the block's other
// properties, and the undo gives it its own back with the graphic still in the cell; the redo
// takes the block's again, the graphic staying. A cell the block brings a graphic to trades its
// properties whole.
TEST_F(CellStreamPaste, ACellKeepingItsGraphicGetsItsOwnPropertiesBackOnUndo)
{
    g.SetColors(1, 1, clGreen);
    g.AddProgress(2, 1, clRed, clWhite);
    Select(1, 1, 2, 1);
    g.CopySelectionToClipboard();
    TExtGridUndoRedo undo(nullptr);
    other.SetUndoRedo(&undo);
    other.AddCheckBox(2, 3, true, false);
    other.SetColors(2, 3, clBlue);
    other.AddCheckBox(3, 3, false, false);
    other.SetColors(3, 3, clYellow);
    const auto state = [this] {
        return std::vector<Integer>{Integer(other.GetColors(2, 3)), other.HasCheckBox(2, 3),
                                    Integer(other.GetColors(3, 3)), other.HasCheckBox(3, 3), other.HasProgress(3, 3)};
    };
    const std::vector<Integer> before{Integer(clBlue), true, Integer(clYellow), true, false};
    const std::vector<Integer> pasted{Integer(clGreen), true, Integer(g.GetColors(2, 1)), false, true};
    ASSERT_EQ(state(), before);
    Paste(other, 2, 3);
    EXPECT_EQ(state(), pasted);
    undo.Undo();
    EXPECT_EQ(state(), before);
    undo.Redo();
    EXPECT_EQ(state(), pasted);
    undo.Undo();
    EXPECT_EQ(state(), before);
    other.SetUndoRedo(nullptr);
}

// A copy of the whole grid, pasted, empties and writes only the cells a text paste may write: a
// read-only cell keeps its text through the clearing too, and one undo gives every cell back.
TEST_F(CellStreamPaste, AWholeGridsBlockClearsAndWritesOnlyWhereATextPasteMay)
{
    g.CopyToClipBoard();
    for (Integer r = 1; r < 6; ++r)
        for (Integer c = 1; c < 5; ++c) other.SetCellEx(c, r, u"o" + IntToStr(c) + IntToStr(r));
    other.GetCellProperties(2, 2)->ReadOnly = true;
    TExtGridUndoRedo undo(nullptr);
    other.SetUndoRedo(&undo);
    const std::string before = Data(other);
    other.PasteFromClipboard();
    EXPECT_EQ(Data(other), "11|21|31|41/12|o22|32|42/13|23|33|43/14|24|34|44/15|25|35|45");
    undo.Undo();
    EXPECT_EQ(Data(other), before);
    EXPECT_FALSE(undo.CanUndo()) << "one step";
    other.SetUndoRedo(nullptr);
}

}  // namespace
}  // namespace gw::test
