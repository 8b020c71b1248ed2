// Copy and cut: the clipboard text of a range, the rich text beside it, disjunct selections,
// hidden columns, merged cells, and what a cut empties with its undo step.
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_column_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/grid_column_item.h"
#include "grid/model/show_modified.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/text_encoding.h"
#include "tests/grid/exchange/clipboard_grid.h"

#include <functional>

namespace gw::test {
namespace {

TEST_F(ClipboardGridTest, TheCopiedTextSeparatesCellsByTabsAndEndsEveryRowOfSeveral)
{
    struct Case {
        const char* Name;
        TGridRect Range;
        const char* Text;
    };
    const Case cases[] = {
        {"one cell", {1, 1, 1, 1}, "11"},
        {"one row", {1, 1, 3, 1}, "11\t21\t31"},
        {"two by two", {1, 1, 2, 2}, "11\t21\r\n12\t22\r\n"},
        {"one column", {2, 3, 2, 5}, "23\r\n24\r\n25\r\n"},
    };
    Fill(1, 1, 4, 5);
    for (const Case& c : cases) {
        Select(c.Range.Left, c.Range.Top, c.Range.Right, c.Range.Bottom);
        g.FClipLastOp = coCut;
        g.CopySelectionToClipboard();
        EXPECT_EQ(Text(), c.Text) << c.Name;
        EXPECT_EQ(g.FClipLastOp, coCopy) << c.Name;
        EXPECT_EQ(g.FClipTopLeft, (TPoint{c.Range.Left, c.Range.Top})) << c.Name;
    }
}

TEST_F(ClipboardGridTest, ACellsOwnLineBreaksAndMarkUpAreCopiedInTheirClipboardForm)
{
    struct Case {
        const char* Name;
        const char16_t* Cell;
        bool Excel;
        bool Tags;
        const char16_t* Text;
    };
    const Case cases[] = {
        {"line break quoted as one line feed", u"a\r\nb", false, true, u"\"a\nb\""},
        {"a plain two-line cell under the Excel form", u"a\r\nb", true, true, u"\"a\nb\""},
        {"inner quotes doubled", u"say \"hi\"\r\nnow", false, true, u"\"say \"\"hi\"\"\nnow\""},
        {"mark-up kept", u"<b>x</b>", false, true, u"<b>x</b>"},
        {"mark-up stripped", u"<b>x</b>", false, false, u"x"},
        {"stripped two lines under the Excel form", u"<b>a</b><br>b", true, false,
         u"\"a\x0B"
         u"b\""},
        {"rich text as its plain text", u"{\\rtf1\\ansi {\\b bold} text}", false, true, u"bold text"},
        // what makes a text need more than copying, past the first four units
        {"a line break further in", u"abcdef\r\ng", false, true, u"\"abcdef\ng\""},
        {"mark-up further in, stripped", u"x y z <b>w</b>", false, false, u"x y z w"},
        {"rich text further in", u"abcde {\\rtf1 y}", false, true, u"abcde y"},
        {"wide form decoded", nullptr, false, true, u"\x263A!"},
    };
    Select(2, 2, 2, 2);
    g.Multilinecells = true;
    for (const Case& c : cases) {
        g.ExcelClipboardFormat = c.Excel;
        g.Navigation()->CopyHTMLTagsToClipboard = c.Tags;
        g.SetCellEx(2, 2, c.Cell ? String(c.Cell) : EncodeWideCellText(u"\x263A!"));
        g.CopySelectionToClipboard();
        EXPECT_EQ(Clipboard()->AsText(), c.Text) << c.Name;
    }
}

TEST_F(ClipboardGridTest, RichTextGoesBesideTheTextOnlyWhenAllowedAndTheTopLeftCellHoldsIt)
{
    const UINT rtf = RegisterClipboardFormat(u"Rich Text Format");
    const String doc = u"{\\rtf1\\ansi caf\\'e9}";
    g.SetCellEx(1, 1, doc);
    g.SetCellEx(2, 1, u"plain");
    std::string bytes;
    Select(1, 1, 2, 1);
    g.CopySelectionToClipboard();
    EXPECT_FALSE(Clipboard()->HasFormat(rtf)) << "not allowed";

    g.Navigation()->AllowRTFClipboard = true;
    g.CopySelectionToClipboard();
    ASSERT_TRUE(Clipboard()->GetBuffer(rtf, bytes));
    EXPECT_EQ(bytes, StringToUtf8(doc) + std::string(1, '\0')) << "the 8-bit text and one zero byte";
    EXPECT_EQ(Text(), "caf\xC3\xA9\tplain") << "the text stays beside it";

    Select(2, 1, 2, 1);
    g.CopySelectionToClipboard();
    EXPECT_FALSE(Clipboard()->HasFormat(rtf)) << "a plain top-left cell puts none, and the old one went";
}

TEST_F(ClipboardGridTest, DisjunctRowsCopyTheirWholeRowsAndDisjunctColumnsTheirColumns)
{
    Fill(1, 1, 4, 5);
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.SetRowSelect(2, true);
    g.SetRowSelect(4, true);
    Select(1, 1, 1, 1);
    g.CopySelectionToClipboard();
    EXPECT_EQ(Text(), "12\t22\t32\t42\r\n14\t24\t34\t44\r\n");

    g.MouseActions()->SetDisjunctRowSelect(false);
    g.MouseActions()->SetDisjunctColSelect(true);
    g.SetColSelect(2, true);
    g.SetColSelect(3, true);
    g.CopySelectionToClipboard();
    // The save range from the header row; the last column left out, its line still ends with
    // the tab of the column before.
    EXPECT_EQ(Text(), "\t\t\r\n21\t31\t\r\n22\t32\t\r\n23\t33\t\r\n24\t34\t\r\n25\t35\t\r\n");

    g.Navigation()->AllowFmtClipboard = true;  // the cell stream takes the selection's rectangle
    EXPECT_EQ(StringToUtf8(g.SelectionToText(g.Selection(), false)), "11");
}

TEST_F(ClipboardGridTest, HiddenColumnsAreCopiedAsShownAndTheTextNotesEveryRow)
{
    Fill(1, 1, 4, 5);
    g.HideColumn(2);
    Select(1, 1, 2, 2);
    g.Hooks.clear();
    g.CopySelectionToClipboard();
    EXPECT_EQ(Text(), "11\t31\r\n12\t32\r\n");
    // Start, each row as part of a selection, each row again while its text is made, done.
    EXPECT_EQ(g.Hooks,
              (std::vector<std::string>{"export 0 -1", "export 3 1", "export 3 2", "export 1 1", "export 1 2",
                                        "export 2 -1"}));
}

TEST_F(ClipboardGridTest, ASelectionInsideAMergedCellIsWidenedToTheWholeCell)
{
    Fill(1, 1, 4, 5);
    g.MergeCells(2, 2, 2, 2);
    Select(3, 3, 3, 3);
    g.CopySelectionToClipboard();
    const TGridRect s = g.Selection();
    EXPECT_EQ((std::vector<Integer>{s.Left, s.Top, s.Right, s.Bottom}), (std::vector<Integer>{2, 2, 3, 3}));
    Select(1, 1, 2, 2);
    g.NormalizeMergedSelection();
    EXPECT_EQ(g.Selection().Right, 3) << "the bottom-right cell reaches over its merge";
    EXPECT_EQ(g.Selection().Bottom, 3);
}

TEST_F(ClipboardGridTest, ASelectionCutEmptiesTheEditableCellsAsOneUndoStep)
{
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    g.ShowModified()->Enabled = true;
    Fill(1, 1, 4, 5);
    g.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = !(ACol == 2 && ARow == 2); };
    std::vector<TGridRect> changed;
    g.OnCellsChanged = [&](TObject*, const TGridRect& R) { changed.push_back(R); };
    Select(1, 1, 2, 2);
    g.CutSelectionToClipboard();
    EXPECT_EQ(Text(), "11\t21\r\n12\t22\r\n");
    EXPECT_EQ(Cells(1, 1, 3, 3), "||31/|22|32/13|23|33") << "the read-only cell stays, nothing beyond goes";
    EXPECT_EQ(g.FClipLastOp, coCut);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Right, 2);
    EXPECT_EQ(changed[0].Bottom, 2);
    EXPECT_TRUE(g.GetRowModified(1));
    EXPECT_TRUE(g.GetRowModified(2));
    EXPECT_FALSE(g.GetRowModified(3));
    undo.Undo();
    EXPECT_EQ(Cells(1, 1, 2, 2), "11|21/12|22") << "one undo brings all three back";

    g.Navigation()->AllowClipboardAlways = true;
    Select(1, 1, 2, 2);
    g.CutSelectionToClipboard();
    EXPECT_EQ(Cells(1, 1, 2, 2), "|/|") << "with AllowClipboardAlways the read-only cell goes too";
    g.SetUndoRedo(nullptr);
}

// A cut of disjunct rows empties them in every column (the fixed one and a hidden one too), of
// disjunct columns from the header row down; either is one undo step that brings every cell back,
// and redone empties them again.
TEST_F(ClipboardGridTest, ADisjunctCutIsOneUndoStepOfEveryCellItEmptied)
{
    struct Case {
        const char* Name;
        bool Rows;
        const char* Cut;  // real columns 0 to 4 of rows 0 to 5
    };
    const Case cases[] = {
        {"rows 2 and 4", true, "00|10|20|30|40/01|11|21|31|41/||||/03|13|23|33|43/||||/05|15|25|35|45"},
        {"columns 2 and 3", false, "00|10|||40/01|11|||41/02|12|||42/03|13|||43/04|14|||44/05|15|||45"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TClipGrid grid{nullptr};
        ShapeClipboardGrid(grid);
        TExtGridUndoRedo undo(nullptr);
        grid.SetUndoRedo(&undo);
        for (Integer r = 0; r <= 5; ++r)
            for (Integer c = 0; c <= 4; ++c) grid.SetCellEx(c, r, Utf8ToString(std::to_string(c) + std::to_string(r)));
        const std::string before = GridCells(grid, 0, 0, 4, 5);
        grid.HideColumn(4);
        if (k.Rows) {
            grid.MouseActions()->SetDisjunctRowSelect(true);
            grid.SetRowSelect(2, true);
            grid.SetRowSelect(4, true);
        } else {
            grid.MouseActions()->SetDisjunctColSelect(true);
            grid.SetColSelect(2, true);
            grid.SetColSelect(3, true);
        }
        grid.CutSelectionToClipboard();
        EXPECT_EQ(GridCells(grid, 0, 0, 4, 5), k.Cut);
        undo.Undo();
        EXPECT_EQ(GridCells(grid, 0, 0, 4, 5), before);
        EXPECT_FALSE(undo.CanUndo()) << "one step";
        undo.Redo();
        EXPECT_EQ(GridCells(grid, 0, 0, 4, 5), k.Cut);
        grid.SetUndoRedo(nullptr);
    }
}

// A marked column shown past a hidden one is the column a cut copies and empties, and the one
// ClearSelection empties: the mark names the shown column, whose real one lies further right.
TEST_F(ClipboardGridTest, AMarkedColumnPastAHiddenOneIsTheOneEmptied)
{
    for (const bool saveHidden : {false, true}) {
        for (const bool cut : {true, false}) {
            SCOPED_TRACE(std::string(saveHidden ? "SaveHiddenCells " : "") + (cut ? "cut" : "ClearSelection"));
            TClipGrid grid{nullptr};
            ShapeClipboardGrid(grid);
            TExtGridUndoRedo undo(nullptr);
            grid.SetUndoRedo(&undo);
            grid.SaveHiddenCells = saveHidden;
            for (Integer r = 0; r <= 5; ++r)
                for (Integer c = 0; c <= 4; ++c)
                    grid.SetCellEx(c, r, Utf8ToString(std::to_string(c) + std::to_string(r)));
            const std::string before = GridCells(grid, 0, 0, 4, 5);
            grid.HideColumn(1);
            grid.MouseActions()->SetDisjunctColSelect(true);
            grid.SetColSelect(2, true);  // shows real column 3
            if (cut) {
                grid.CutSelectionToClipboard();
                const std::string copied = StringToUtf8(Clipboard()->AsText());
                EXPECT_TRUE(copied.find("31") != std::string::npos && copied.find("21") == std::string::npos) << copied;
            } else {
                grid.ClearSelection();
            }
            grid.UnHideColumnsAll();
            EXPECT_EQ(GridCells(grid, 0, 0, 4, 5),
                      "00|10|20||40/01|11|21||41/02|12|22||42/03|13|23||43/04|14|24||44/05|15|25||45");
            if (cut) {
                undo.Undo();
                EXPECT_EQ(GridCells(grid, 0, 0, 4, 5), before) << "the undo gives the emptied column back";
            }
            grid.SetUndoRedo(nullptr);
        }
    }
}

// The fixed right column (real 4) is the last stored one: hidden, it takes its place out of the
// display and leaves the shown column before it (real 3) data that a copy of the grid and of marked
// rows takes in and a cut empties, as while it shows.
TEST_F(ClipboardGridTest, TheShownColumnBeforeAHiddenFixedRightOneIsCopiedAndCut)
{
    struct Case {
        const char* What;
        bool Hidden;
        const char* Copied;  // the whole grid without its fixed cells
        const char* RowCopied;  // row 2 marked
        const char* Cut;  // real columns 0 to 4 of rows 1 and 2 after a cut of the whole grid
    };
    const Case cases[] = {
        {"hidden", true, "11\t21\t31\r\n12\t22\t32\r\n", "12\t22\t32\r\n", "01||||41/02||||42"},
        {"shown", false, "11\t21\t31\r\n12\t22\t32\r\n", "12\t22\t32\r\n", "01||||41/02||||42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        g.UnHideColumnsAll();
        g.SetRowCount(3);
        Fill(0, 0, 4, 2);
        g.SaveFixedCells = false;
        g.SetFixedRightCols(1);
        if (c.Hidden) g.HideColumn(4);
        g.MouseActions()->SetDisjunctRowSelect(false);
        g.CopyToClipBoard();
        EXPECT_EQ(Text(), c.Copied);
        g.MouseActions()->SetDisjunctRowSelect(true);
        g.SetRowSelect(2, true);
        g.CopySelectionToClipboard();
        EXPECT_EQ(Text(), c.RowCopied);
        g.MouseActions()->SetDisjunctRowSelect(false);
        g.CutToClipboard();
        g.UnHideColumnsAll();
        EXPECT_EQ(Cells(0, 1, 4, 2), c.Cut);
    }
}

TEST_F(ClipboardGridTest, TheCellStreamGoesBesideTheTextAndACutOfItTakesThePropertiesAlong)
{
    Fill(1, 1, 4, 5);
    g.SetColors(1, 1, TColor(0x0000FF));
    g.SetColors(3, 1, TColor(0x0000FF));
    Select(1, 1, 2, 2);
    g.CopySelectionToClipboard();
    EXPECT_FALSE(Clipboard()->HasFormat(TExtStringGrid::CellClipboardFormat())) << "not allowed";

    g.Navigation()->AllowFmtClipboard = true;
    g.CopySelectionToClipboard();
    TMemoryStream expected;
    g.SaveRectToBinStream({1, 1, 2, 2}, &expected);
    std::string bytes;
    ASSERT_TRUE(Clipboard()->GetBuffer(TExtStringGrid::CellClipboardFormat(), bytes));
    EXPECT_EQ(bytes, std::string(expected.Memory(), static_cast<size_t>(expected.Size()))) << "exactly the stream";
    EXPECT_EQ(Text(), "11\t21\r\n12\t22\r\n") << "the text stays beside it";

    g.Navigation()->AllowFmtClipboard = false;
    Select(1, 1, 2, 1);
    g.CutSelectionToClipboard();
    EXPECT_TRUE(g.CellHasProperties(1, 1)) << "a text cut leaves the colours";
    g.Navigation()->AllowFmtClipboard = true;
    g.CutSelectionToClipboard();
    EXPECT_FALSE(g.CellHasProperties(1, 1));
    EXPECT_TRUE(g.CellHasProperties(3, 1)) << "outside the selection";
}

// A cut with the cells' formats frees their properties; its undo gives the cells back what the
// user saw, whatever the rows did meanwhile: the texts, each check box with its state, the colours
// (of the cell the cut could not empty too). The redo takes them away again, the next undo gives
// them back once more.
TEST_F(ClipboardGridTest, UndoOfACutWithFormatsGivesBackTheBoxesAndTheLook)
{
    struct TCase {
        const char* What;
        std::function<void()> Between;  // after the cut, before the undo
        Integer Offset;  // where the cut rows stand after it
        std::function<void()> After;  // before the cells are read
    };
    const TCase cases[] = {
        {"nothing between", [] {}, 0, [] {}},
        {"a row inserted above", [&] { g.InsertRows(1, 1, true); }, 1, [] {}},
        {"the rows hidden meanwhile", [&] { g.HideRows(1, 2); }, 0, [&] { g.UnHideRows(1, 2); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        g.UnHideRowsAll();
        g.SetRowCount(6);
        g.Clear();
        Fill(1, 1, 4, 5);
        TExtGridUndoRedo undo(nullptr);
        g.SetUndoRedo(&undo);
        g.Navigation()->AllowFmtClipboard = true;
        g.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = !(ACol == 2 && ARow == 2); };
        g.AddCheckBox(1, 1, true, false);
        g.AddCheckBox(2, 1, cbGrayed);
        g.AddCheckBox(1, 2, false, true);
        g.SetColors(2, 2, TColor(0x0000FF));
        g.SetColors(3, 1, TColor(0x00FF00));
        // Per cell of rows 1-2 (and 3,1), its text, box state (x, -, g) and colour.
        const auto look = [&](Integer Offset) {
            std::string s;
            for (const TPoint p : {Point(1, 1), Point(2, 1), Point(1, 2), Point(2, 2), Point(3, 1)}) {
                const Integer r = p.Y + Offset;
                TCheckBoxState state = cbUnchecked;
                const bool box = g.GetCheckBoxState(p.X, r, state);
                const TCellProperties* props = g.GetGridObject(p.X, r);
                s += StringToUtf8(g.GetCellEx(p.X, r)) + ":" + (box ? state == cbChecked ? "x" : state == cbGrayed ? "g" : "-" : "") +
                    ":" + (props ? std::to_string(props->BrushColor()) : "") + " ";
            }
            return s;
        };
        const std::string before = look(0);
        Select(1, 1, 2, 2);
        g.CutSelectionToClipboard();
        const std::string cut = look(0);
        EXPECT_EQ(cut, ":: :: :: 22:: 31::65280 ") << "boxes and colours go, the read-only cell keeps its text";
        c.Between();
        undo.Undo();
        c.After();
        EXPECT_EQ(look(c.Offset), before) << "after the undo";
        undo.Redo();
        EXPECT_EQ(look(c.Offset), cut) << "after the redo";
        undo.Undo();
        EXPECT_EQ(look(c.Offset), before) << "after the second undo";
        g.SetUndoRedo(nullptr);
        g.OnCanEditCell = nullptr;
    }
}

TEST_F(ClipboardGridTest, TheSaveRangeCutEmptiesWithoutUndoOrNotice)
{
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    Fill(1, 1, 4, 5);
    bool noticed = false;
    g.OnCellsChanged = [&](TObject*, const TGridRect&) { noticed = true; };
    g.CutToClipboard();
    EXPECT_EQ(Cells(1, 1, 4, 5), "|||/|||/|||/|||/|||");
    EXPECT_EQ(Text().substr(0, 20), "\t\t\t\t\r\n\t11\t21\t31\t41\r\n") << "the save range holds the fixed cells";
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(noticed);
    EXPECT_EQ(g.FClipLastOp, coCut);
    g.SetUndoRedo(nullptr);
}

// Column 2 holds 21 .. 24 above a floating footer summing it. A cut of the selection or of the save
// range emptied the cells one by one and left the footer with the sum of the texts cut away.
TEST_F(ClipboardGridTest, TheFooterTotalsWhatACutLeaves)
{
    struct Case {
        const char* Name;
        std::function<void(TClipGrid&)> Cut;
        const char16_t* Sum;
    };
    const Case cases[] = {
        {"a selection",
         [](TClipGrid& G) {
             G.SetSelection({2, 1, 2, 2});
             G.CutSelectionToClipboard();
         },
         u"47.00"},
        {"disjunct rows",
         [](TClipGrid& G) {
             G.MouseActions()->SetDisjunctRowSelect(true);
             G.SetRowSelect(3, true);
             G.CutSelectionToClipboard();
         },
         u"67.00"},
        {"the save range", [](TClipGrid& G) { G.CutToClipboard(); }, u"0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TClipGrid grid{nullptr};
        ShapeClipboardGrid(grid);
        for (Integer r = 1; r <= 4; ++r) grid.SetCellEx(2, r, u"2" + IntToStr(r));
        grid.FloatingFooter()->SetVisible(true);
        grid.FloatingFooter()->SetColumnCalc(2, acSUM);
        ASSERT_EQ(grid.GetCellEx(2, 5), u"90.00");
        c.Cut(grid);
        EXPECT_EQ(grid.GetCellEx(2, 5), c.Sum);
    }
}

TEST_F(ClipboardGridTest, GetSelectionAsTextLeavesTheClipboardAlone)
{
    Fill(1, 1, 4, 5);
    Clipboard()->SetAsText(u"kept");
    Select(3, 4, 4, 4);
    EXPECT_EQ(StringToUtf8(g.GetSelectionAsText()), "34\t44");
    EXPECT_EQ(Text(), "kept");
    EXPECT_EQ(g.FClipTopLeft, (TPoint{3, 4}));
}

// Whatever a hook, a format or a cell's properties make of a cell's text on its way out reaches
// the copy, in the clipboard's UTF-8 as in GetSelectionAsText; a cell nothing changes is copied as
// stored, characters beyond the first plane and a lone surrogate included.
TEST_F(ClipboardGridTest, EveryRuleThatChangesACellsTextOnItsWayOutReachesTheCopy)
{
    struct Case {
        const char* Name;
        std::function<void(TClipGrid&)> Set;
        const char16_t* Text;  // of cells (1, 1) and (2, 1)
    };
    const Case cases[] = {
        {"nothing", [](TClipGrid&) {}, u"a\tZ\u00FCrich \U0001F600"},
        {"a lone surrogate", [](TClipGrid& G) { G.SetCellEx(1, 1, u"x\xD800"); }, u"x\xFFFD\tZ\u00FCrich \U0001F600"},
        {"the display text", [](TClipGrid& G) { G.OnGetDisplText = [](TObject*, Integer, Integer, String& V) { V += u"!"; }; },
         u"a!\tZ\u00FCrich \U0001F600!"},
        {"the wide display text",
         [](TClipGrid& G) { G.OnGetDisplWideText = [](TObject*, Integer, Integer, String& V) { V += u"?"; }; },
         u"a?\tZ\u00FCrich \U0001F600?"},
        {"the saved text", [](TClipGrid& G) { G.OnSaveCell = [](TObject*, Integer, Integer, String& V) { V = u"<" + V; }; },
         u"<a\t<Z\u00FCrich \U0001F600"},
        {"a float format",
         [](TClipGrid& G) {
             G.SetCellEx(1, 1, u"1.5");
             G.OnGetFloatFormat = [](TObject*, Integer, Integer, bool&, String& F) { F = u"%.3f"; };
         },
         u"1.500\tZ\u00FCrich \U0001F600"},
        {"stored texts without the display hooks",
         [](TClipGrid& G) {
             G.SaveVirtCells = false;
             G.OnGetDisplText = [](TObject*, Integer, Integer, String& V) { V += u"!"; };
         },
         u"a\tZ\u00FCrich \U0001F600"},
        {"links in texts", [](TClipGrid& G) { G.SetURLShowInText(true), G.SetCellEx(1, 1, u"see www.a.org"); },
         u"see <a href=\"www.a.org\">www.a.org</a>\tZ\u00FCrich \U0001F600"},
        {"a check box's state", [](TClipGrid& G) { G.SetCellEx(1, 1, u""), G.AddCheckBox(1, 1, true, false); },
         u"Y\tZ\u00FCrich \U0001F600"},
        {"rich text inside a text", [](TClipGrid& G) { G.SetCellEx(1, 1, u"x {\\rtf1 y}"); }, u"x y\tZ\u00FCrich \U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TClipGrid grid(nullptr);
        ShapeClipboardGrid(grid);
        grid.SetCellEx(1, 1, u"a");
        grid.SetCellEx(2, 1, u"Z\u00FCrich \U0001F600");
        c.Set(grid);
        grid.SetSelection({1, 1, 2, 1});
        grid.CopySelectionToClipboard();
        EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), StringToUtf8(c.Text));
        EXPECT_EQ(StringToUtf8(grid.GetSelectionAsText()), StringToUtf8(c.Text));
    }
}

// A column's float format changes its numbers on the way out of a column grid.
TEST_F(ClipboardGridTest, AColumnGridsFloatFormatReachesTheCopy)
{
    TExtColumnGrid grid(nullptr);
    grid.SetRowCount(3);
    while (grid.Columns()->Count() < 3) grid.Columns()->Add();
    grid.Columns()->Items(2)->SetFloatFormat(u"%.2f");
    grid.SetCellEx(1, 1, u"2.5");
    grid.SetCellEx(2, 1, u"2.5");
    grid.SetSelection({1, 1, 2, 1});
    grid.CopySelectionToClipboard();
    EXPECT_EQ(Text(), "2.5\t2.50");
}

}  // namespace
}  // namespace gw::test
