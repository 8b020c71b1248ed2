// The string grid's outline nodes: what a node answers, contracting and expanding with nested
// and span-0 nodes, ExpandOne, all at once, the parent row, the glyph's hit area both ways, and
// node rows that filters never show; the look a new node row's properties take.
#include "grid/foundation/bands.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/background.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/cell_node.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/graphics/bitmap.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class TNodeGrid : public TExtStringGrid {
public:
    using TExtStringGrid::AutoDeleteRow;
    using TExtStringGrid::DeleteRowRange;
    using TExtStringGrid::FHiddenRows;
    using TExtStringGrid::FNumNodes;
    using TExtStringGrid::HasNodes;
    using TExtStringGrid::PressNodeGlyph;
    using TExtStringGrid::QSortGroup;
    using TExtStringGrid::QUnSort;
    using TExtStringGrid::RowNodeIndent;
    using TExtStringGrid::RowNodeLevel;
    using TExtStringGrid::TExtStringGrid;
    using TExtStringGrid::ToggleCellCheckBox;
};

using Rows = std::vector<Integer>;

// One of several ways a test takes to the same end, named for its trace.
struct TNamedStep {
    const char* Name;
    std::function<void()> Run;
};

// Rows 0 .. Count - 1 with their number in column 1, row 0 fixed.
void FillNumbered(TNodeGrid& G, Integer Count)
{
    G.SetColCount(3);
    G.SetRowCount(Count);
    G.SetFixedRows(1);
    for (Integer r = 0; r < Count; ++r) G.SetCellEx(1, r, IntToStr(r));
}

// The numbers of the shown rows below the fixed one (0 for a row without one).
Rows ShownNumbers(TNodeGrid& G)
{
    Rows rows;
    for (Integer r = 1; r < G.RowCount(); ++r) rows.push_back(StrToIntDef(G.GetCellEx(1, r), 0));
    return rows;
}

class ExtStringGridNodes : public ::testing::Test {
protected:
    THarness h;
    TNodeGrid g{nullptr};

    void Fill(Integer Count) { FillNumbered(g, Count); }
    // Count numbered rows again, with no filter, hidden row or node left and ExpandOne off.
    void Refill(Integer Count)
    {
        g.CellNode()->ExpandOne = false;
        g.RemoveAllFilters();
        g.Filter()->Clear();
        g.UnHideRowsAll();
        g.ExpandAll();
        g.RemoveAllNodes();
        Fill(Count);
    }

    // A node as the grid makes one: the graphic of column 0, the block's node levels raised.
    void MakeNode(Integer ARow, Integer Span)
    {
        auto* node = new TCellGraphic();
        node->CellType = ctNode;
        node->CellIndex = Span;
        node->CellAngle = ARow;
        node->CellVar = Integer(-1);
        node->CellHAlign = haBeforeText;
        node->CellVAlign = vaCenter;
        g.GetCellProperties(0, ARow)->SetGraphicObject(node);
        for (Integer r = ARow; r < ARow + Span; ++r) ++g.GetCellProperties(0, r)->NodeLevel;
        ++g.FNumNodes;
    }

    Rows Shown() { return ShownNumbers(g); }
};

TEST_F(ExtStringGridNodes, ANodeAnswersItsLevelSpanAndState)
{
    Fill(10);
    EXPECT_FALSE(g.HasNodes());
    MakeNode(1, 4);
    EXPECT_TRUE(g.HasNodes());
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_FALSE(g.IsNode(2));
    EXPECT_FALSE(g.IsNode(-1));
    EXPECT_EQ(g.GetNodeLevel(1), 1);
    EXPECT_EQ(g.GetNodeLevel(2), -1) << "no node";
    EXPECT_EQ(g.GetNodeSpan(1), 4);
    EXPECT_EQ(g.GetNodeSpan(5), -1);
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_FALSE(g.IsSummary(1));
    g.CellNode()->SetNodeIndent(12);
    EXPECT_EQ(g.RowNodeIndent(3), 12);
    EXPECT_EQ(g.RowNodeIndent(6), 0);

    auto* summary = new TCellGraphic();
    summary->CellType = ctSummary;
    g.GetCellProperties(0, 5)->SetGraphicObject(summary);
    EXPECT_TRUE(g.IsSummary(5));
    EXPECT_FALSE(g.IsNode(5));
    // The graphic and its kind answer any caller of the grid.
    TExtStringGrid& grid = g;
    EXPECT_EQ(grid.GetCellType(0, 1), ctNode);
    EXPECT_EQ(grid.GetCellGraphic(0, 5), summary);
    EXPECT_EQ(grid.GetCellType(0, 2), ctEmpty);
}

TEST_F(ExtStringGridNodes, AddingANodeMarksItsBlockAndRemovingItUndoesThat)
{
    Fill(10);
    g.SetCol(0);
    g.AddNode(1, 4);
    EXPECT_EQ(g.Col(), 1) << "the current column leaves the node column";
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_EQ(g.GetNodeSpan(1), 4);
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_EQ(g.GetNodeLevel(1), 1);
    for (Integer r = 1; r <= 4; ++r) EXPECT_EQ(g.GetCellProperties(0, r)->NodeLevel, 1) << r;
    EXPECT_EQ(g.GetParentRow(3), 1);
    g.AddNode(2, 2);
    EXPECT_EQ(g.GetNodeLevel(2), 2);
    g.ContractNode(1);
    g.RemoveNode(1);  // expanded first, then gone
    EXPECT_FALSE(g.IsNode(1));
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(g.GetNodeLevel(2), 1);
    EXPECT_TRUE(g.HasNodes());
    g.MarkSummaryRow(6);
    EXPECT_TRUE(g.IsSummary(6));
    g.RemoveAllNodes();
    EXPECT_FALSE(g.HasNodes());
    EXPECT_FALSE(g.IsNode(2));
    EXPECT_EQ(g.GetCellProperties(0, 2)->NodeLevel, 0);
    EXPECT_TRUE(g.IsSummary(6)) << "summary rows are no nodes";
}

// A grid whose new cells take a look of their own, every field apart from the grid's and the
// row's number in the font size, so that a field dropped or read for another cell shows.
class TOwnLookGrid : public TNodeGrid {
public:
    using TNodeGrid::TNodeGrid;

protected:
    void GetCellDefaults(Integer /*ACol*/, Integer ARow, TFont& AFont, TBrush& ABrush, TCellLook& Look) override
    {
        AFont.SetName(u"Courier");
        AFont.SetSize(20 + ARow);
        AFont.SetStyle(fsItalic);
        AFont.SetColor(clMaroon);
        ABrush.SetColor(clLime);
        Look = {.ColorTo = clTeal, .HA = taCenter, .VA = vtaBottom, .WW = false, .GD = GradientHorizontal};
    }
};

// What a node row's new properties hold of the look (the node's record aside).
struct TNodeLook {
    String FontName;
    Integer FontSize = 0;
    TFontStyles FontStyle = 0;
    TColor FontColor = clNone, BrushColor = clNone, BrushColorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = true;
    TCellGradientDirection GD = GradientVertical;
    Integer NodeLevel = 0;
    bool operator==(const TNodeLook&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TNodeLook& L)
{
    return Out << StringToUtf8(L.FontName) << " " << L.FontSize << " s" << int(L.FontStyle) << " f" << L.FontColor
               << " b" << L.BrushColor << " to" << L.BrushColorTo << " ha" << int(L.HA) << " va" << int(L.VA)
               << " ww" << L.WW << " gd" << int(L.GD) << " lv" << L.NodeLevel;
}

TNodeLook LookOf(const TCellProperties& P)
{
    return {P.FontName, P.FontSize, P.FontStyle, P.FontColor, P.BrushColor(), P.BrushColorTo(), P.Alignment,
            P.VAlignment(), P.WordWrap(), P.GradientDirection, P.NodeLevel};
}

// A font's fields as a look, the rest from the brush colour given and the grid's defaults.
TNodeLook FontLook(const TFont& F, TColor Brush)
{
    return {.FontName = F.Name(), .FontSize = F.Size(), .FontStyle = F.Style(), .FontColor = F.Color(),
            .BrushColor = Brush, .NodeLevel = 1};
}

// AddNode makes column 0's properties of the node row with the look the cell has at that moment:
// the colour hook asked for that row alone, a selected row's (not the selection's colours), a
// fixed column's font, a subclass's own defaults.
TEST(ExtStringGridNodeLook, ANewNodeRowsPropertiesHoldTheCellsLook)
{
    THarness h;
    struct Case {
        const char* Name;
        std::function<void(TNodeGrid&)> Prepare;
        std::function<TNodeLook(TNodeGrid&)> Expected;
        bool OwnLook = false;
    };
    const Case cases[] = {
        {"plain", [](TNodeGrid&) {}, [](TNodeGrid& G) { return FontLook(*G.Font(), G.Color()); }},
        {"colour hook",
         [](TNodeGrid& G) {
             G.OnGetCellColor = [](TObject*, Integer ARow, Integer, TGridDrawState, TBrush* ABrush, TFont* AFont) {
                 if (ARow != 2) return;
                 ABrush->SetColor(clYellow);
                 AFont->SetColor(clNavy);
                 AFont->SetStyle(fsBold);
             };
         },
         [](TNodeGrid& G) {
             TNodeLook look = FontLook(*G.Font(), clYellow);
             look.FontColor = clNavy;
             look.FontStyle = fsBold;
             return look;
         }},
        {"selected row, another current",
         [](TNodeGrid& G) {
             G.MouseActions()->SetDisjunctRowSelect(true);
             G.SetRowSelect(2, true);
             G.SetRowEx(4);
         },
         // The selection's colours are painted, never stored.
         [](TNodeGrid& G) { return FontLook(*G.Font(), G.Color()); }},
        {"fixed column",
         [](TNodeGrid& G) { G.SetFixedCols(1); },
         // The fixed font, and no colour of its own: the fixed colour is painted.
         [](TNodeGrid& G) { return FontLook(*G.FixedFont(), clNone); }},
        {"own defaults",
         [](TNodeGrid&) {},
         [](TNodeGrid&) {
             return TNodeLook{u"Courier", 22, fsItalic, clMaroon, clLime, clTeal, taCenter, vtaBottom, false,
                              GradientHorizontal, 1};
         },
         true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TNodeGrid> grid = c.OwnLook ? std::make_unique<TOwnLookGrid>(nullptr)
                                                    : std::make_unique<TNodeGrid>(nullptr);
        TNodeGrid& g = *grid;
        g.SetColCount(3);
        g.SetRowCount(6);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        g.Font()->SetColor(clGreen);
        g.FixedFont()->SetColor(clPurple);
        g.FixedFont()->SetSize(11);
        c.Prepare(g);
        g.AddNode(2, 2);
        const TCellProperties* props = g.GetGridObject(0, 2);
        ASSERT_NE(props, nullptr) << c.Name;
        EXPECT_EQ(LookOf(*props), c.Expected(g)) << c.Name;
        EXPECT_EQ(props->CalcType, acNONE) << c.Name;
        EXPECT_EQ(g.GetGridObject(1, 2), nullptr) << c.Name << ": no other cell of the row gets properties";
        EXPECT_EQ(g.RowNodeLevel(3), 1) << c.Name;
    }
}

// Nodes made one after another may share the look computed for an earlier one: the grid itself
// does, while a derived class (TNodeGrid overrides nothing but does not say so) computes every
// look afresh and serves as the oracle. Each change between two AddNodes enters the look of the
// second node's row, so a look kept across it shows.
TEST(ExtStringGridNodeLook, ANodeAddedAfterALookChangeTakesTheNewLook)
{
    THarness h;
    struct Case {
        const char* Name;
        std::function<void(TExtStringGrid&)> Prepare;
        std::function<void(TExtStringGrid&)> Change;
    };
    const auto none = [](TExtStringGrid&) {};
    const auto fixedColumn = [](TExtStringGrid& G) { G.SetFixedCols(1); };
    const Case cases[] = {
        {"font colour", none, [](TExtStringGrid& G) { G.Font()->SetColor(clRed); }},
        {"font size", none, [](TExtStringGrid& G) { G.Font()->SetSize(15); }},
        {"fixed font", fixedColumn, [](TExtStringGrid& G) { G.FixedFont()->SetStyle(fsItalic); }},
        {"grid colour", none, [](TExtStringGrid& G) { G.SetColor(clYellow); }},
        {"word wrap", none, [](TExtStringGrid& G) { G.SetWordWrap(false); }},
        {"vertical alignment", none, [](TExtStringGrid& G) { G.SetVAlignment(vtaBottom); }},
        {"fixed column", none, fixedColumn},
        {"footer rows", none, [](TExtStringGrid& G) { G.SetFixedFooters(2); }},
        {"grid disabled", none, [](TExtStringGrid& G) { G.SetEnabled(false); }},
        {"bands", none, [](TExtStringGrid& G) { G.Bands()->SetActive(true); }},
        {"background gradient", none, [](TExtStringGrid& G) { G.BackGround()->SetDisplay(bdGradientVert); }},
        {"row check boxes", none, [](TExtStringGrid& G) { G.MouseActions()->SetHotmailRowSelect(true); }},
        {"colour hook", none,
         [](TExtStringGrid& G) {
             G.OnGetCellColor = [](TObject*, Integer ARow, Integer, TGridDrawState, TBrush* ABrush, TFont* AFont) {
                 ABrush->SetColor(TColor(0x10000 * ARow));
                 AFont->SetStyle(fsUnderline);
             };
         }},
        {"gradient hook", none,
         [](TExtStringGrid& G) {
             G.OnGetCellGradient = [](TObject*, Integer, Integer, TColor&, TColor& ColorTo, TColor&, TColor&,
                                      TCellGradientDirection& GD) {
                 ColorTo = clBlue;
                 GD = GradientHorizontal;
             };
         }},
        {"alignment hook", none,
         [](TExtStringGrid& G) {
             G.OnGetAlignment = [](TObject*, Integer, Integer, TAlignment& HA, TVAlignment&) { HA = taCenter; };
         }},
        {"word wrap hook", none,
         [](TExtStringGrid& G) { G.OnGetWordWrap = [](TObject*, Integer, Integer, bool& WW) { WW = false; }; }},
        {"fixed cell hook", none,
         [](TExtStringGrid& G) {
             G.OnIsFixedCell = [](TObject*, Integer ARow, Integer, bool& Fixed) { Fixed = ARow == 4; };
         }},
        // A selected row that is not the current one is painted a shade darker.
        {"selected row", [](TExtStringGrid& G) { G.MouseActions()->SetDisjunctRowSelect(true); },
         [](TExtStringGrid& G) { G.SetRowSelect(4, true); }},
        {"active header cell", fixedColumn,
         [](TExtStringGrid& G) {
             G.ActiveCellFont()->SetStyle(fsItalic);
             G.SetActiveCellShow(true);
             G.SetRowEx(4);
         }},
        {"numbers aligned by their text", none,
         [](TExtStringGrid& G) {
             G.AutoNumAlign = true;
             G.SetDefaultAlignment(taCenter);
             G.SetGridCell(0, 4, u"=1+2");
         }},
    };
    for (const Case& c : cases) {
        auto look = [&](TExtStringGrid& g) {
            g.SetColCount(3);
            g.SetRowCount(6);
            g.SetFixedRows(1);
            g.SetFixedCols(0);
            g.SetRowEx(1);
            c.Prepare(g);
            g.AddNode(2, 1);
            c.Change(g);
            g.AddNode(4, 1);
            return std::pair{LookOf(*g.GetGridObject(0, 2)), LookOf(*g.GetGridObject(0, 4))};
        };
        TExtStringGrid grid{nullptr};
        TNodeGrid oracle{nullptr};
        const auto [before, after] = look(grid);
        const auto expected = look(oracle);
        EXPECT_EQ(before, expected.first) << c.Name;
        EXPECT_EQ(after, expected.second) << c.Name;
        EXPECT_NE(before, after) << c.Name << ": the change enters the look";
    }
}

// A Group over rows whose colour hook answers per row gives each group's node row its own look,
// as computed afresh for every node.
TEST(ExtStringGridNodeLook, GroupNodesTakeTheLookOfTheirOwnRow)
{
    THarness h;
    const auto group = [](TExtStringGrid& G) {
        G.SetColCount(3);
        G.SetRowCount(13);
        G.SetFixedRows(1);
        G.SetFixedCols(0);
        for (Integer r = 1; r < G.RowCount(); ++r) {
            G.SetGridCell(1, r, u"k" + IntToStr((r - 1) / 3));
            G.SetGridCell(2, r, IntToStr(r));
        }
        G.OnGetCellColor = [](TObject*, Integer ARow, Integer ACol, TGridDrawState, TBrush* ABrush, TFont*) {
            ABrush->SetColor(TColor(0x100 * ARow + ACol));
        };
        G.Group(1);
        std::vector<TNodeLook> looks;
        for (Integer r = 1; r < G.RowCount(); ++r)
            if (G.IsNode(r)) looks.push_back(LookOf(*G.GetGridObject(0, r)));
        return looks;
    };
    TExtStringGrid grid{nullptr};
    TNodeGrid oracle{nullptr};
    const std::vector<TNodeLook> looks = group(grid);
    ASSERT_EQ(looks.size(), 4u);
    EXPECT_EQ(looks, group(oracle));
    EXPECT_NE(looks[0].BrushColor, looks[1].BrushColor) << "the hook answers per row";
}

// The levels of rows 1 .. RowCount() - 1 as the indent painting uses them.
std::vector<Integer> Levels(TNodeGrid& G)
{
    std::vector<Integer> levels;
    for (Integer r = 1; r < G.RowCount(); ++r) levels.push_back(G.RowNodeIndent(r) / G.CellNode()->NodeIndent());
    return levels;
}

// A block's rows keep their level without properties in column 0 (the node row has some for its
// graphic): properties made later take the level over, and clearing or freeing them takes it
// away, as when it stood in them.
TEST_F(ExtStringGridNodes, ABlocksRowsKeepTheirLevelWithoutColumnZerosProperties)
{
    Fill(8);
    g.AddNode(1, 4);
    g.AddNode(2, 2);
    EXPECT_EQ(Levels(g), (Rows{1, 2, 2, 1, 0, 0, 0}));
    for (Integer r : {3, 4}) EXPECT_FALSE(g.CellHasProperties(0, r)) << r;
    EXPECT_EQ(g.GetCellProperties(0, 3)->NodeLevel, 2) << "new properties take the row's level over";
    g.GetCellProperties(0, 3)->NodeLevel = 3;
    EXPECT_EQ(Levels(g), (Rows{1, 2, 3, 1, 0, 0, 0})) << "the properties hold it now";
    g.SetCellProperties(0, 3, nullptr);
    g.ClearRect(0, 4, 1, 4);
    EXPECT_EQ(Levels(g), (Rows{1, 2, 0, 0, 0, 0, 0}));
    g.RemoveNode(1);
    EXPECT_EQ(Levels(g), (Rows{0, 1, 0, 0, 0, 0, 0}));
}

// The level is the row's: it moves with the row wherever the row goes whole, and stays where
// column 0 stays. Rows 1 .. 7 numbered in column 1, a node at 1 over 4 rows and one at 2 over 2.
TEST_F(ExtStringGridNodes, ARowsLevelGoesWithTheRow)
{
    struct Case {
        const char* What;
        std::function<void(TNodeGrid&)> Change;
        Rows Numbers;
        Rows Levels;
    };
    const std::vector<Case> cases = {
        {"a row put in", [](TNodeGrid& G) { G.InsertRows(3, 1, true); }, {1, 2, 0, 3, 4, 5, 6, 7},
         {1, 2, 0, 2, 1, 0, 0, 0}},
        {"a row taken out", [](TNodeGrid& G) { G.RemoveRows(2, 1); }, {1, 3, 4, 5, 6, 7}, {1, 2, 1, 0, 0, 0}},
        {"a row moved down", [](TNodeGrid& G) { G.MoveRow(3, 6); }, {1, 2, 4, 5, 6, 3, 7}, {1, 2, 1, 0, 0, 2, 0}},
        {"a row moved up", [](TNodeGrid& G) { G.MoveRow(6, 1); }, {6, 1, 2, 3, 4, 5, 7}, {0, 1, 2, 2, 1, 0, 0}},
        {"rows swapped", [](TNodeGrid& G) { G.SwapRows(3, 5); }, {1, 2, 5, 4, 3, 6, 7}, {1, 2, 0, 1, 2, 0, 0}},
        {"cells moved from column 1 on", [](TNodeGrid& G) { G.MoveRowCells(3, 6, 1); }, {1, 2, 4, 5, 6, 3, 7},
         {1, 2, 2, 1, 0, 0, 0}},
        {"cells moved up from column 1 on", [](TNodeGrid& G) { G.MoveRowCells(6, 2, 1); }, {1, 6, 2, 3, 4, 5, 7},
         {1, 2, 2, 1, 0, 0, 0}},
        {"rows hidden and shown", [](TNodeGrid& G) {
             G.HideRows(2, 5);
             G.UnHideRowsAll();
         }, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 2, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 8);
        grid.AddNode(1, 4);
        grid.AddNode(2, 2);
        c.Change(grid);
        EXPECT_EQ(ShownNumbers(grid), c.Numbers);
        EXPECT_EQ(Levels(grid), c.Levels);
    }
}

// The node count follows AddNode and RemoveNode only: a node that goes with its row leaves it
// high. The outline (column 0 out of reach, its lines, the indent of the rows still keeping a
// level) must still end with the last node, whichever way it went, and stay while one is left,
// shown or hidden. Rows 1 .. 9 under a fixed row; a node at 2 over 3 rows, one at 6 over 2.
TEST_F(ExtStringGridNodes, TheOutlineEndsWithTheLastNodeHoweverItGoes)
{
    struct Case {
        const char* What;
        std::function<void(TNodeGrid&)> Change;
        bool NodesLeft;
    };
    const std::vector<Case> cases = {
        {"both node rows removed", [](TNodeGrid& G) {
             G.RemoveRows(6, 1);
             G.RemoveRows(2, 1);
         }, false},
        {"both node rows cleared", [](TNodeGrid& G) { G.ClearRows(2, 5); }, false},
        {"the rows cut off", [](TNodeGrid& G) { G.SetRowCount(2); }, false},
        {"the first node's row removed", [](TNodeGrid& G) { G.RemoveRows(2, 1); }, true},
        {"the last node's row removed", [](TNodeGrid& G) { G.RemoveRows(6, 1); }, true},
        {"one node removed, the other hidden", [](TNodeGrid& G) {
             G.RemoveRows(2, 1);
             G.HideRow(5);
         }, true},
        {"one node removed, the other hidden and shown", [](TNodeGrid& G) {
             G.RemoveRows(2, 1);
             G.HideRow(5);
             G.HasNodes();
             G.UnHideRowsAll();
         }, true},
        {"one node hidden, then both removed", [](TNodeGrid& G) {
             G.HideRow(6);
             G.HasNodes();
             G.UnHideRowsAll();
             G.RemoveRows(6, 1);
             G.RemoveRows(2, 1);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TNodeGrid grid{nullptr};
        grid.SetColCount(3);
        grid.SetRowCount(10);
        grid.SetFixedRows(1);
        grid.CellNode()->SetNodeIndent(12);
        grid.AddNode(2, 3);
        grid.AddNode(6, 2);
        // Asked before the change: what was found then must not answer for after it.
        ASSERT_TRUE(grid.HasNodes());
        c.Change(grid);
        EXPECT_EQ(grid.HasNodes(), c.NodesLeft);
        // The rows of a removed node's block keep their level: indented only while nodes are left.
        for (Integer r = 0; r < grid.RowCount(); ++r)
            EXPECT_EQ(grid.RowNodeIndent(r), c.NodesLeft ? 12 * grid.RowNodeLevel(r) : 0) << r;
        if (!c.NodesLeft) {
            EXPECT_EQ(grid.FNumNodes, 0) << "the count is right again";
            grid.AddNode(1, 1);
            EXPECT_TRUE(grid.HasNodes());
            EXPECT_EQ(grid.FNumNodes, 1);
        }
    }
}

// A child row put in or taken out moves the cell controls below it with their rows, once; the
// control of the row taken out goes with it. On a shown form, buttons in column 2 of rows 3, 4
// and 7, under a node at 1 over 5 rows.
TEST_F(ExtStringGridNodes, ChildRowsMoveTheCellControlsBelowThemWithTheirRows)
{
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 500, 400);
    auto* grid = new TNodeGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 400, 300);
    grid->SetColCount(3);
    grid->SetRowCount(10);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(20);
    grid->AddNode(1, 5);
    form->Show();
    h.ProcessMessages();
    auto* three = new TButton(form);
    auto* four = new TButton(form);
    auto* seven = new TButton(form);
    grid->SetCellControls(2, 3, three);
    grid->SetCellControls(2, 4, four);
    grid->SetCellControls(2, 7, seven);
    // Each button shown over column 2 of its row, or hidden (-1).
    const auto expectRows = [&](Integer Three, Integer Four, Integer Seven) {
        const std::pair<TButton*, Integer> places[] = {{three, Three}, {four, Four}, {seven, Seven}};
        for (const auto& [button, row] : places) {
            SCOPED_TRACE(row);
            EXPECT_EQ(button->Visible(), row >= 0);
            if (row >= 0) EXPECT_EQ(button->Top(), grid->CellRect(2, row).Top - 1);
        }
    };
    expectRows(3, 4, 7);
    grid->InsertChildRow(2, 1);
    EXPECT_EQ(grid->GetNodeSpan(1), 6);
    expectRows(4, 5, 8);
    grid->RemoveChildRow(4);
    EXPECT_EQ(grid->GetNodeSpan(1), 5);
    expectRows(-1, 4, 7);
    EXPECT_EQ(grid->CellControlCount(), 2);
    // A child row put in at a node row takes that row's cells, and their controls with them.
    auto* node = new TButton(form);
    grid->SetCellControls(2, 1, node);
    grid->InsertChildRow(1, 0);
    EXPECT_EQ(grid->GetCellControls(2, 2), node);
    grid->CellControlsUpdate(false);
    EXPECT_TRUE(node->Visible());
    EXPECT_EQ(node->Top(), grid->CellRect(2, 2).Top - 1);
    expectRows(-1, 5, 8);
    delete form;
}

TEST_F(ExtStringGridNodes, TheNodeSettersChangeNodesOnlyAndTheStateSetterContractsAndExpands)
{
    Fill(10);
    MakeNode(1, 4);
    g.SetNodeState(1, true);
    EXPECT_TRUE(g.GetNodeState(1));
    EXPECT_EQ(Shown(), (Rows{1, 5, 6, 7, 8, 9}));
    g.SetNodeState(1, true);  // contracted already
    EXPECT_EQ(g.RowCount(), 7);
    g.SetNodeState(1, false);
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    g.SetNodeState(6, true);  // no node
    EXPECT_EQ(g.RowCount(), 10);

    g.SetNodeSpan(1, 3);
    EXPECT_EQ(g.GetNodeSpan(1), 3);
    g.UpdateNodeSpan(1, 2);
    EXPECT_EQ(g.GetNodeSpan(1), 5);
    g.UpdateNodeSpan(1, -1);
    EXPECT_EQ(g.GetNodeSpan(1), 4);
    g.UpdateSubNodeCount(1, 2);
    g.UpdateSubNodeCount(1, -1);
    EXPECT_EQ(g.GetSubNodeCount(1), 1);
    // A row that is no node keeps answering the no-node values.
    g.SetNodeSpan(6, 3);
    g.UpdateNodeSpan(6, 1);
    g.UpdateSubNodeCount(6, 1);
    EXPECT_EQ(g.GetNodeSpan(6), -1);
    EXPECT_EQ(g.GetSubNodeCount(6), 0);
    EXPECT_FALSE(g.IsNode(6));
}

TEST_F(ExtStringGridNodes, TheSpanTypeTellsWhetherTheBlockGoesOnBelowARow)
{
    // Rows 1-4 a node with a nested node at 2 (rows 2-3), row 5 outside, a one-row node at 6,
    // rows 7-8 a two-row node, row 9 a footer.
    Fill(10);
    MakeNode(1, 4);
    MakeNode(2, 2);
    MakeNode(6, 1);
    MakeNode(7, 2);
    g.GetCellProperties(0, 9)->NodeLevel = 1;
    g.SetFixedFooters(1);
    struct Case {
        Integer Row;
        Integer Type;
    };
    // Row 5 stands outside every node (level 0), which no level below it is under.
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{6, 0}, Case{7, 0},
                          Case{8, 1}, Case{9, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(g.GetNodeSpanType(c.Row), c.Type);
    }
    g.SetFixedFooters(0);
    EXPECT_EQ(g.GetNodeSpanType(8), 2) << "without the footer the deeper row below continues the block";
}

TEST_F(ExtStringGridNodes, AutoCheckGroupReachesTheRowsOfAContractedGroup)
{
    Fill(10);
    g.AddNode(1, 4);
    g.AddNode(5, 3);
    for (Integer r = 1; r < 8; ++r) g.AddCheckBox(2, r, false, false);
    g.Grouping()->AutoCheckGroup = true;
    g.ContractNode(1);
    ASSERT_TRUE(g.ToggleCellCheckBox(2, 1, false));
    g.ExpandNode(1);
    for (Integer r = 1; r <= 4; ++r) EXPECT_TRUE(g.IsChecked(2, r)) << r;
    EXPECT_FALSE(g.IsChecked(2, 5)) << "the next group is left alone";
    g.ContractNode(5);
    ASSERT_TRUE(g.ToggleCellCheckBox(2, g.DisplRowIndex(5), false));
    for (Integer r = 6; r <= 7; ++r) EXPECT_TRUE(g.IsChecked(2, r)) << r << ", hidden";
}

// A toggle that checks its group's boxes (or a child's that sets the node's) is one undo step:
// the undo gives back every box it changed, in rows a contracted node hides too and in rows that
// moved since, and the redo sets them all again. Rows 1-4 are a group, rows 5-7 the next.
TEST_F(ExtStringGridNodes, UndoOfAnAutoCheckGroupToggleGivesBackEveryBoxItChanged)
{
    struct Case {
        const char* Name;
        bool DataBoxes;  // the children's state is their text
        Integer Toggled;  // real row
        std::function<void()> Before;  // before the toggle
        std::function<void()> Between;  // between the toggle and the undo
    };
    const Case cases[] = {
        {"the node's box", false, 1, [] {}, [] {}},
        {"the node's box, contracted", false, 1, [&] { g.ContractNode(1); }, [] {}},
        {"the node's box, data boxes, contracted", true, 1, [&] { g.ContractNode(1); }, [] {}},
        {"a child's box sets the node's", false, 3, [] {}, [] {}},
        {"a child's box, data boxes", true, 3, [] {}, [] {}},
        {"the node's box, a row inserted above before the undo", false, 1, [] {}, [&] { g.InsertRows(1, 1, true); }},
        {"the node's box, contracted, expanded before the undo", true, 1, [&] { g.ContractNode(1); },
         [&] { g.ExpandNode(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g.RemoveAllNodes();
        g.Grouping()->AutoCheckGroup = false;
        Fill(10);
        g.AddNode(1, 4);
        g.AddNode(5, 3);
        for (const Integer node : {1, 5}) g.AddCheckBox(2, node, TCheckBoxState(cbUnchecked));
        for (Integer r = 2; r < 8; ++r)
            if (r != 5) g.AddCheckBox(2, r, false, c.DataBoxes);
        g.Grouping()->AutoCheckGroup = true;
        TExtGridUndoRedo undo(nullptr);
        g.SetUndoRedo(&undo);
        // Per numbered row 1..7 (found by its number, wherever it stands): x checked, - not, g grayed.
        const auto boxes = [&] {
            std::string s;
            for (Integer number = 1; number < 8; ++number)
                for (Integer r = 0; r < g.TotalRowCount(); ++r) {
                    if (g.GetCellsEx(1, r) != IntToStr(number)) continue;
                    TCheckBoxState state = cbUnchecked;
                    if (!g.GetCheckBoxState(2, r, state)) s += '?';
                    s += state == cbChecked ? 'x' : state == cbGrayed ? 'g' : '-';
                }
            return s;
        };
        c.Before();
        const std::string before = boxes();
        ASSERT_TRUE(g.ToggleCellCheckBox(2, g.DisplRowIndex(c.Toggled), false));
        const std::string toggled = boxes();
        ASSERT_NE(toggled.substr(0, 4), std::string(before).substr(0, 4));
        c.Between();
        undo.Undo();
        EXPECT_EQ(boxes(), before) << "after the undo";
        EXPECT_FALSE(undo.CanUndo()) << "one step";
        undo.Redo();
        EXPECT_EQ(boxes(), toggled) << "after the redo";
        g.SetUndoRedo(nullptr);
    }
}

TEST_F(ExtStringGridNodes, AutoCheckGroupCountsEveryChildUpToTheLast)
{
    // Rows 1-4 a group: the node row and three children, each with a box in column 2.
    Fill(8);
    g.AddNode(1, 4);
    for (Integer r = 1; r <= 5; ++r) g.AddCheckBox(2, r, TCheckBoxState(cbUnchecked));
    g.Grouping()->AutoCheckGroup = true;
    const auto parent = [&] {
        TCheckBoxState s = cbUnchecked;
        g.GetCheckBoxState(2, 1, s);
        return s;
    };
    struct Step {
        Integer Row;  // the child toggled
        TCheckBoxState Parent;
    };
    // A child's box cycles unchecked, grayed, checked: each child is toggled twice to check it.
    for (const Step& step : {Step{2, cbGrayed}, Step{3, cbGrayed}, Step{4, cbChecked}}) {
        SCOPED_TRACE(step.Row);
        ASSERT_TRUE(g.ToggleCellCheckBox(2, step.Row, false));
        ASSERT_TRUE(g.ToggleCellCheckBox(2, step.Row, false));
        EXPECT_EQ(parent(), step.Parent);
    }
    // The row after the group is no child of it.
    ASSERT_TRUE(g.ToggleCellCheckBox(2, 5, false));
    EXPECT_EQ(parent(), cbChecked);
}

// A group's rows are the real rows its span counts, whether a filter hides some of them: with
// row 2 of group 1..3 filtered out, the group's boxes are its own rows' (the hidden one too),
// none of the row after it.
TEST_F(ExtStringGridNodes, UnderAFilterAGroupsRowsAreThoseItsSpanCounts)
{
    struct Case {
        const char* Name;
        std::vector<Integer> Toggled;  // real rows
        std::vector<bool> Checked;  // rows 1..5
        TCheckBoxState Node;
    };
    for (const Case& c : {Case{"the node's box", {1}, {true, true, true, false, false}, cbChecked},
                          Case{"the last child's box", {3}, {true, true, true, false, false}, cbChecked}}) {
        g.RemoveAllFilters();
        g.Filter()->Clear();
        g.RemoveAllNodes();
        Fill(9);
        for (Integer r = 1; r < 9; ++r) g.SetCellEx(1, r, r == 2 ? u"out" : u"in");
        g.AddNode(1, 3);
        g.AddNode(5, 3);
        // The node row's box has three states, the others two.
        g.AddCheckBox(2, 1, TCheckBoxState(cbUnchecked));
        for (Integer r = 2; r < 9; ++r) g.AddCheckBox(2, r, r == 2, false);
        g.Grouping()->AutoCheckGroup = true;
        TFilterData* condition = g.Filter()->Add();
        condition->Column = 1;
        condition->Condition = u"in";
        g.ApplyFilter();
        for (const Integer r : c.Toggled) ASSERT_TRUE(g.ToggleCellCheckBox(2, g.DisplRowIndex(r), false)) << c.Name;
        for (Integer r = 1; r <= 5; ++r) EXPECT_EQ(g.IsChecked(2, r), c.Checked[size_t(r - 1)]) << c.Name << ", row " << r;
        TCheckBoxState node = cbGrayed;
        g.GetCheckBoxState(2, 1, node);
        EXPECT_EQ(node, c.Node) << c.Name;
    }
}

TEST_F(ExtStringGridNodes, ANodeRowsTriStateBoxStepsBetweenCheckedAndUnchecked)
{
    // A node row is told apart while AutoCheckGroup is on.
    Fill(6);
    g.AddNode(1, 3);
    g.Grouping()->AutoCheckGroup = true;
    struct Case {
        Integer Row;
        TCheckBoxState From, To;
    };
    for (const Case& c : {Case{1, cbGrayed, cbChecked}, Case{1, cbChecked, cbUnchecked},
                          Case{1, cbUnchecked, cbChecked}, Case{2, cbUnchecked, cbGrayed},
                          Case{2, cbGrayed, cbChecked}}) {
        SCOPED_TRACE(std::to_string(c.Row) + " from " + std::to_string(int(c.From)));
        g.AddCheckBox(2, c.Row, c.From);
        ASSERT_TRUE(g.ToggleCellCheckBox(2, c.Row, false));
        TCheckBoxState now = c.From;
        g.GetCheckBoxState(2, c.Row, now);
        EXPECT_EQ(now, c.To);
    }
}

TEST_F(ExtStringGridNodes, RemovingAllNodesOfAGridWithoutNodesChangesNothing)
{
    Fill(5);
    g.RemoveAllNodes();
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4}));
    EXPECT_FALSE(g.HasNodes());
}

TEST_F(ExtStringGridNodes, ContractingHidesTheBlockAndExpandingShowsIt)
{
    Fill(10);
    MakeNode(1, 4);
    g.ContractNode(1);
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_TRUE(g.GetNodeState(1));
    EXPECT_EQ(Shown(), (Rows{1, 5, 6, 7, 8, 9}));
    g.ContractNode(1);  // contracted already
    EXPECT_EQ(g.RowCount(), 7);
    g.ExpandNode(1);
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    g.ExpandNode(1);  // expanded already
    EXPECT_EQ(g.RowCount(), 10);
    g.ContractNode(7);  // no node
    EXPECT_EQ(g.RowCount(), 10);
}

// A span counts the rows of its block whether shown or not. With a filter hiding a row inside a
// block (2) and one just below it (4), contracting hides that block's rows alone, not the next
// node's header nor its rows, and expanding shows the rows contracting hid, neither the filtered
// row inside the block nor the one below it.
TEST_F(ExtStringGridNodes, UnderAFilterANodeContractsAndExpandsItsOwnBlockOnly)
{
    struct Case {
        const char* Name;
        std::function<void()> Contract, Expand;
        Rows Contracted;
        bool SecondContracted;
    };
    for (const Case& c : {Case{"one node", [&] { g.ContractNode(1); }, [&] { g.ExpandNode(1); }, {1, 5, 6, 7, 8}, false},
                          Case{"all nodes", [&] { g.ContractAll(); }, [&] { g.ExpandAll(); }, {1, 5, 8}, true}}) {
        g.RemoveAllNodes();
        g.UnHideRowsAll();
        Fill(9);
        for (Integer r = 1; r < 9; ++r) g.SetCellEx(2, r, r == 2 || r == 4 ? u"out" : u"in");
        MakeNode(1, 3);
        MakeNode(5, 3);
        TFilterData* condition = g.Filter()->Add();
        condition->Column = 2;
        condition->Condition = u"in";
        g.ApplyFilter();
        ASSERT_EQ(Shown(), (Rows{1, 3, 5, 6, 7, 8})) << c.Name;
        c.Contract();
        EXPECT_EQ(Shown(), c.Contracted) << c.Name;
        EXPECT_EQ(g.GetNodeState(g.DisplRowIndex(5)), c.SecondContracted) << c.Name;
        c.Expand();
        EXPECT_EQ(Shown(), (Rows{1, 3, 5, 6, 7, 8})) << c.Name;
        g.RemoveAllFilters();
        EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8})) << c.Name;
        g.Filter()->Clear();
    }
}

// Outline and filter fixture: node 1 holds rows 2..5 with node 3 (row 4) inside, node 7 holds
// rows 8 and 9; the filter hides rows 2, 4 and 9, inside blocks, and 5 (column 1 is not "5")
// when a second level is stacked on it.
class ExtStringGridNodesFiltered : public ExtStringGridNodes {
protected:
    static constexpr Integer kRows = 12;

    // The rows, nodes and filter texts afresh, nothing hidden, no filter level open.
    void Build()
    {
        g.RemoveAllFilters();
        g.UnHideRowsAll();
        g.RemoveAllNodes();
        g.Filter()->Clear();
        Fill(kRows);
        for (Integer r = 1; r < kRows; ++r) g.SetCellEx(2, r, r == 2 || r == 4 || r == 9 ? u"out" : u"in");
        MakeNode(1, 5);
        MakeNode(3, 2);
        MakeNode(7, 3);
    }
    void Filter(Integer Column, const String& Condition)
    {
        g.Filter()->Clear();
        TFilterData* condition = g.Filter()->Add();
        condition->Column = int16_t(Column);
        condition->Condition = Condition;
        g.ApplyFilter();
    }
    void FilterOut() { Filter(2, u"in"); }
    void ContractBoth()
    {
        g.ContractNode(1);
        g.ContractNode(7);
    }
    void ExpandBoth()
    {
        g.ExpandNode(1);
        g.ExpandNode(7);
    }
    // Both nodes contracted or expanded by their state.
    void SetBothStates(bool Contracted)
    {
        g.SetNodeState(g.DisplRowIndex(1), Contracted);
        g.SetNodeState(g.DisplRowIndex(7), Contracted);
    }
    // Both nodes' glyphs pressed.
    void PressBothGlyphs()
    {
        g.MouseActions()->PreciseNodeClick = false;
        for (const Integer real : {1, 7}) g.PressNodeGlyph(0, g.DisplRowIndex(real), 0, 0, g.CellRect(0, g.DisplRowIndex(real)));
    }

    // The ways of contracting the nodes and expanding them again.
    struct TWays {
        const char* Name;
        std::function<void()> Contract, Expand;
    };
    std::vector<TWays> Ways()
    {
        return {
            {"each node", [&] { ContractBoth(); }, [&] { ExpandBoth(); }},
            {"the inner node contracted first",
             [&] {
                 g.ContractNode(3);
                 ContractBoth();
             },
             [&] { ExpandBoth(); }},
            {"by the state", [&] { SetBothStates(true); }, [&] { SetBothStates(false); }},
            {"by the glyph", [&] { PressBothGlyphs(); }, [&] { PressBothGlyphs(); }},
            {"all at once", [&] { g.ContractAll(); }, [&] { g.ExpandAll(); }},
            {"all, one contracted before",
             [&] {
                 g.ContractNode(3);
                 g.ContractAll();
             },
             [&] { g.ExpandAll(); }},
            {"all, node by node (a cell control)",
             [&] {
                 g.SetCellControls(1, g.RowCount() - 1, new TButton(&g));
                 g.ContractAll();
             },
             [&] { g.ExpandAll(); }},
        };
    }
};

// However a contracted node is expanded, the rows its contracting hid come back and those the
// filter hides stay hidden until the filter goes.
TEST_F(ExtStringGridNodesFiltered, ExpandingShowsNoRowTheFilterHides)
{
    for (const TWays& c : Ways()) {
        Build();
        FilterOut();
        ASSERT_EQ(Shown(), (Rows{1, 3, 5, 6, 7, 8, 10, 11})) << c.Name;
        c.Contract();
        EXPECT_EQ(Shown(), (Rows{1, 6, 7, 10, 11})) << c.Name;
        c.Expand();
        EXPECT_EQ(Shown(), (Rows{1, 3, 5, 6, 7, 8, 10, 11})) << c.Name;
        for (const Integer node : {1, 3, 7}) EXPECT_FALSE(g.GetNodeState(g.DisplRowIndex(node))) << c.Name << ' ' << node;
        g.RemoveAllFilters();
        EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << c.Name;
    }
}

// However the filter is taken away, the rows it hid inside a contracted node's block stay hidden
// with the block's, the nodes contracted one by one or all at once; expanding the nodes then
// shows every row.
TEST_F(ExtStringGridNodesFiltered, TakingTheFilterAwayShowsNoRowOfAContractedNode)
{
    struct Case {
        const char* Name;
        std::function<void()> Apply, TakeAway;
    };
    const Case cases[] = {
        {"the last filter", [&] { FilterOut(); }, [&] { g.RemoveLastFilter(); }},
        {"every filter", [&] { FilterOut(); }, [&] { g.RemoveAllFilters(); }},
        {"two levels",
         [&] {
             FilterOut();
             Filter(1, u"!5");
         },
         [&] { g.RemoveAllFilters(); }},
        {"the second of two levels",
         [&] {
             Filter(1, u"!5");
             FilterOut();
         },
         [&] { g.RemoveLastFilter(); }},
        {"the filter made inactive",
         [&] {
             g.Filter()->Clear();
             TFilterData* condition = g.Filter()->Add();
             condition->Column = 2;
             condition->Condition = u"in";
             g.SetFilterActive(true);
         },
         [&] { g.SetFilterActive(false); }},
        {"the narrowing emptied", [&] { g.NarrowDown(u"i", 2); }, [&] { g.NarrowDown(u"", 2); }},
        {"the row list shown again",
         [&] {
             TIntList rows(0, 0);
             for (const Integer r : {2, 4, 9}) rows.Add(r);
             g.HideRowList(rows);
         },
         [&] { g.UnHideRowList(); }},
    };
    for (const bool all : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(all ? "all contracted" : "each contracted");
            Build();
            c.Apply();
            if (all)
                g.ContractAll();
            else
                ContractBoth();
            c.TakeAway();
            EXPECT_EQ(Shown(), (Rows{1, 6, 7, 10, 11})) << c.Name;
            EXPECT_TRUE(g.GetNodeState(g.DisplRowIndex(1))) << c.Name;
            g.ExpandAll();
            g.RemoveAllFilters();
            EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << c.Name;
        }
    }
}

// Rows the user hid inside the nodes' blocks (4 in node 3's inside node 1's, 8 in node 7's),
// before the nodes contract or inside their contracted blocks: however the nodes expand, those
// rows stay hidden, and each shows again at its own place once the user shows it.
TEST_F(ExtStringGridNodesFiltered, ExpandingShowsNoRowTheUserHid)
{
    struct THide {
        const char* Name;
        bool WhileContracted;  // hidden inside the contracted blocks (by real index only)
        std::function<void()> Hide;
    };
    const THide hides[] = {
        {"HideRow", false, [&] { g.HideRow(4), g.HideRow(8); }},
        {"HideRow in the contracted blocks", true, [&] { g.HideRow(4), g.HideRow(8); }},
        {"HideRows in the contracted blocks", true, [&] { g.HideRows(8, 8), g.HideRows(4, 4); }},
        {"HideRowsEx", false, [&] { g.HideRowsEx(8, 8), g.HideRowsEx(4, 4); }},
        {"HideSelectedRows", false,
         [&] {
             g.MouseActions()->SetDisjunctRowSelect(true);
             g.SetRowSelect(g.DisplRowIndex(4), true);
             g.SetRowSelect(g.DisplRowIndex(8), true);
             g.HideSelectedRows();
             g.ClearRowSelect();
             g.MouseActions()->SetDisjunctRowSelect(false);
         }},
    };
    for (const THide& hide : hides) {
        for (const TWays& way : Ways()) {
            SCOPED_TRACE(std::string(hide.Name) + ", " + way.Name);
            Build();
            if (!hide.WhileContracted) hide.Hide();
            way.Contract();
            if (hide.WhileContracted) hide.Hide();
            EXPECT_EQ(Shown(), (Rows{1, 6, 7, 10, 11}));
            way.Expand();
            EXPECT_EQ(Shown(), (Rows{1, 2, 3, 5, 6, 7, 9, 10, 11}));
            for (const Integer node : {1, 3, 7}) EXPECT_FALSE(g.GetNodeState(g.DisplRowIndex(node))) << node;
            g.UnHideRow(8);
            g.UnHideRow(4);
            EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        }
    }
}

// Showing the user's rows (4 and 8, hidden before the nodes contracted) while the nodes are
// contracted leaves them hidden with the blocks, the nodes' alone: expanding shows them.
TEST_F(ExtStringGridNodesFiltered, ShowingAUsersRowInAContractedBlockLeavesItTheNodes)
{
    struct Case {
        const char* Name;
        std::function<void()> Show;
    };
    const Case cases[] = {
        {"UnHideRow",
         [&] {
             g.UnHideRow(4);
             g.UnHideRow(8);
         }},
        {"UnHideRows", [&] { g.UnHideRows(2, 9); }},
        {"UnHideRows from each row", [&] { g.UnHideRows(4, 4), g.UnHideRows(8, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Build();
        g.HideRow(4);
        g.HideRow(8);
        ContractBoth();
        c.Show();
        EXPECT_EQ(Shown(), (Rows{1, 6, 7, 10, 11}));
        EXPECT_TRUE(g.GetNodeState(g.DisplRowIndex(1)));
        ExpandBoth();
        EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }
}

// Ways a node row is hidden, by the user or by a filter refusing "out" in column 2, and shown.
struct THideNodeRow {
    const char* Name;
    std::function<void(TNodeGrid&, Integer)> Hide;
    std::function<void(TNodeGrid&, Integer)> Show;
};
std::vector<THideNodeRow> NodeRowHidings()
{
    return {
        {"by the user", [](TNodeGrid& G, Integer R) { G.HideRow(R); }, [](TNodeGrid& G, Integer R) { G.UnHideRow(R); }},
        {"by a filter",
         [](TNodeGrid& G, Integer R) {
             G.FilterNormalCellsOnly = false;
             G.SetCellsEx(2, R, u"out");
             G.Filter()->Clear();
             TFilterData* condition = G.Filter()->Add();
             condition->Column = 2;
             condition->Condition = u"!out";
             G.ApplyFilter();
         },
         [](TNodeGrid& G, Integer) {
             G.RemoveAllFilters();
             G.Filter()->Clear();
         }},
    };
}

// A contracted node whose own row is hidden is expanded by ExpandAll like every other: its row
// stays hidden while the user or the filter hides it, its block shows but for a row hidden
// otherwise (7, hidden by the user). Nodes: 2 over 2..4 (span 3 or 0, up to node 5), 5 over 5..8.
TEST_F(ExtStringGridNodes, ExpandAllExpandsAContractedNodeWhoseRowIsHidden)
{
    struct TWay {
        const char* Name;
        bool Control;  // a cell control makes ExpandAll go node by node
    };
    for (const THideNodeRow& hiding : NodeRowHidings()) {
        for (const Integer span : {3, 0}) {
            for (const TWay way : {TWay{"at once", false}, TWay{"node by node", true}}) {
                SCOPED_TRACE(std::string(hiding.Name) + ", " + way.Name + ", span " + std::to_string(span));
                g.RemoveAllFilters();
                g.Filter()->Clear();
                g.UnHideRowsAll();
                g.ExpandAll();
                g.RemoveAllNodes();
                Fill(11);
                MakeNode(2, span);
                MakeNode(5, 4);
                g.HideRow(7);
                g.ContractNode(5);
                g.ContractNode(2);
                ASSERT_EQ(Shown(), (Rows{1, 2, 5, 9, 10}));
                hiding.Hide(g, 2);
                ASSERT_EQ(Shown(), (Rows{1, 5, 9, 10}));
                if (way.Control) g.SetCellControls(1, g.RowCount() - 1, new TButton(&g));
                g.ExpandAll();
                EXPECT_EQ(Shown(), (Rows{1, 3, 4, 5, 6, 8, 9, 10}));
                hiding.Show(g, 2);
                EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 8, 9, 10}));
                EXPECT_FALSE(g.GetNodeState(2)) << "the node is expanded";
                g.UnHideRow(7);
                EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
                g.ContractNode(2);
                EXPECT_EQ(Shown(), (Rows{1, 2, 5, 6, 7, 8, 9, 10})) << "the node contracts again";
                g.ExpandNode(2);
                if (way.Control) g.SetCellControls(1, g.RowCount() - 1, nullptr);
            }
        }
    }
}

// ContractAll expands first, as ExpandAll does, a contracted node whose row is hidden: its rows
// show with the others before the shown nodes contract. Where no shown node was contracted, the
// at-once way took nothing as expanded already and left that node's rows hidden, unlike the node
// by node way. Node 2 over 2..4, contracted, its row then hidden; node 6 over 6..7.
TEST_F(ExtStringGridNodes, ContractAllExpandsAContractedNodeWhoseRowIsHiddenFirst)
{
    for (const THideNodeRow& hiding : NodeRowHidings()) {
        for (const bool control : {false, true}) {
            SCOPED_TRACE(std::string(hiding.Name) + (control ? ", node by node" : ", at once"));
            Refill(10);
            MakeNode(2, 3);
            MakeNode(6, 2);
            g.ContractNode(2);
            hiding.Hide(g, 2);
            ASSERT_EQ(Shown(), (Rows{1, 5, 6, 7, 8, 9}));
            if (control) g.SetCellControls(1, 1, new TButton(&g));
            g.ContractAll();
            EXPECT_EQ(Shown(), (Rows{1, 3, 4, 5, 6, 8, 9}));
            EXPECT_TRUE(g.GetNodeState(g.DisplRowIndex(6)));
            hiding.Show(g, 2);
            EXPECT_FALSE(g.GetNodeState(g.DisplRowIndex(2))) << "the hidden node was expanded";
            if (control) g.SetCellControls(1, 1, nullptr);
        }
    }
}

// A contracted inner node whose row is hidden keeps its rows hidden when the node around it
// contracts and expands: they are its own, its glyph still says contracted. Outer node 1 over
// 1..7; inner node 3 over 3..5 (span 3, or span 0 up to node 6 over 6..7).
TEST_F(ExtStringGridNodes, ExpandingAroundAContractedHiddenNodeLeavesItsRowsHidden)
{
    const TNamedStep expands[] = {
        {"ExpandNode", [&] { g.ExpandNode(1); }},
        {"by the state", [&] { g.SetNodeState(1, false); }},
        {"RemoveNode", [&] { g.RemoveNode(1); }},
    };
    for (const THideNodeRow& hiding : NodeRowHidings()) {
        for (const Integer span : {3, 0}) {
            for (const TNamedStep& expand : expands) {
                SCOPED_TRACE(std::string(hiding.Name) + ", " + expand.Name + ", span " + std::to_string(span));
                g.RemoveAllFilters();
                g.Filter()->Clear();
                g.UnHideRowsAll();
                g.ExpandAll();
                g.RemoveAllNodes();
                Fill(10);
                MakeNode(1, 7);
                MakeNode(3, span);
                MakeNode(6, 2);
                g.ContractNode(3);
                hiding.Hide(g, 3);
                g.ContractNode(1);
                ASSERT_EQ(Shown(), (Rows{1, 8, 9}));
                expand.Run();
                EXPECT_EQ(Shown(), (Rows{1, 2, 6, 7, 8, 9}));
                hiding.Show(g, 3);
                EXPECT_EQ(Shown(), (Rows{1, 2, 3, 6, 7, 8, 9}));
                EXPECT_TRUE(g.GetNodeState(3)) << "the inner node is still contracted";
                g.ExpandNode(3);
                EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
            }
        }
    }
}

// A filter tests the rows a contracted node hides as well: expanding the node shows none it
// refuses, and taking the filter away while the node is contracted leaves them hidden with the
// node's. Node 1 over 1..5, the filter refusing rows 2 and 4 ("out" in column 2).
TEST_F(ExtStringGridNodes, AFilterTestsTheRowsOfAContractedNode)
{
    struct TFilterWay {
        const char* Name;
        std::function<void()> Apply, TakeAway;
    };
    const auto condition = [&](const String& Text) {
        g.Filter()->Clear();
        TFilterData* c = g.Filter()->Add();
        c->Column = 2;
        c->Condition = Text;
    };
    const TFilterWay ways[] = {
        {"ApplyFilter",
         [&] {
             condition(u"!out");
             g.ApplyFilter();
         },
         [&] { g.RemoveLastFilter(); }},
        {"the filter made active",
         [&] {
             condition(u"!out");
             g.SetFilterActive(true);
         },
         [&] { g.SetFilterActive(false); }},
        {"narrowing", [&] { g.NarrowDown(u"i", 2); }, [&] { g.NarrowDown(u"", 2); }},
    };
    for (const TFilterWay& way : ways) {
        for (const bool expandFirst : {true, false}) {
            SCOPED_TRACE(std::string(way.Name) + (expandFirst ? ", expanded under the filter" : ", filter taken away first"));
            g.RemoveAllFilters();
            g.Filter()->Clear();
            g.ExpandAll();
            g.RemoveAllNodes();
            Fill(8);
            for (Integer r = 1; r < 8; ++r) g.SetCellEx(2, r, r == 2 || r == 4 ? u"out" : u"in");
            MakeNode(1, 5);
            g.ContractNode(1);
            way.Apply();
            EXPECT_EQ(Shown(), (Rows{1, 6, 7}));
            if (expandFirst) {
                g.ExpandNode(1);
                EXPECT_EQ(Shown(), (Rows{1, 3, 5, 6, 7})) << "the refused rows stay hidden";
                way.TakeAway();
                EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7}));
            } else {
                way.TakeAway();
                EXPECT_EQ(Shown(), (Rows{1, 6, 7})) << "the node still hides its rows";
                EXPECT_TRUE(g.GetNodeState(1));
                g.ExpandNode(1);
                EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7}));
            }
        }
    }
}

// The custom filter is asked about the rows the filter tests by their displayed index, so about
// the shown normal rows alone: the rows a contracted node hides are judged by the conditions.
// Node 1 over 1..5 contracted, the condition refusing rows 2 and 4, the custom filter row 7.
TEST_F(ExtStringGridNodes, TheCustomFilterIsAskedAboutTheShownRowsAlone)
{
    Fill(8);
    for (Integer r = 1; r < 8; ++r) g.SetCellEx(2, r, r == 2 || r == 4 ? u"out" : u"in");
    MakeNode(1, 5);
    g.ContractNode(1);
    TFilterData* c = g.Filter()->Add();
    c->Column = 2;
    c->Condition = u"!out";
    Rows asked;
    g.OnCustomFilter = [&](TObject*, Integer ARow, bool& Accept) {
        asked.push_back(ARow);
        Accept = Accept && g.GetCellEx(1, ARow) != u"7";
    };
    g.ApplyFilter();
    EXPECT_EQ(asked, (Rows{2, 3})) << "the displayed rows of 6 and 7";
    EXPECT_EQ(Shown(), (Rows{1, 6}));
    g.ExpandNode(1);
    EXPECT_EQ(Shown(), (Rows{1, 3, 5, 6}));
    g.RemoveLastFilter();
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7}));
}

// A contracted node's span set or changed: the rows it hid past its new block show (none stays
// hidden by a node that no longer reaches it, which nothing but UnHideRowsAll brought back), a row
// the user hid as well stays the user's, and rows a longer span takes in stay shown until the node
// contracts again. Rows 1 .. 9 under a fixed row, node 2 over 2..6 contracted (3 .. 6 hidden).
TEST_F(ExtStringGridNodes, AContractedNodesNewSpanShowsTheRowsItNoLongerReaches)
{
    struct Case {
        const char* What;
        std::function<void(TNodeGrid&)> Change;
        Rows Shown;
        Rows ContractedAgain;
        bool UserHidSix = false;
        bool NodeAtFive = false;
    };
    const std::vector<Case> cases = {
        {"SetNodeSpan shorter", [](TNodeGrid& G) { G.SetNodeSpan(2, 3); }, {1, 2, 5, 6, 7, 8, 9}, {1, 2, 5, 6, 7, 8, 9}},
        {"UpdateNodeSpan shorter", [](TNodeGrid& G) { G.UpdateNodeSpan(2, -3); }, {1, 2, 4, 5, 6, 7, 8, 9}, {1, 2, 4, 5, 6, 7, 8, 9}},
        {"SetNodeSpan to the node's row alone", [](TNodeGrid& G) { G.SetNodeSpan(2, 1); },
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"UpdateNodeSpan by one less", [](TNodeGrid& G) { G.UpdateNodeSpan(2, -1); }, {1, 2, 6, 7, 8, 9}, {1, 2, 6, 7, 8, 9}},
        // Span 0 reaches the next node row, hidden inside the block.
        {"SetNodeSpan 0 before a node row", [](TNodeGrid& G) { G.SetNodeSpan(2, 0); }, {1, 2, 5, 6, 7, 8, 9}, {1, 2, 5, 6, 7, 8, 9},
         false, true},
        {"SetNodeSpan shorter, a row the user hid past it", [](TNodeGrid& G) { G.SetNodeSpan(2, 3); }, {1, 2, 5, 7, 8, 9},
         {1, 2, 5, 7, 8, 9}, true},
        {"SetNodeSpan longer", [](TNodeGrid& G) { G.SetNodeSpan(2, 7); }, {1, 2, 7, 8, 9}, {1, 2, 9}},
        {"UpdateNodeSpan longer", [](TNodeGrid& G) { G.UpdateNodeSpan(2, 1); }, {1, 2, 7, 8, 9}, {1, 2, 8, 9}},
        {"SetNodeSpan unchanged", [](TNodeGrid& G) { G.SetNodeSpan(2, 5); }, {1, 2, 7, 8, 9}, {1, 2, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 10);
        grid.AddNode(2, 5);
        if (c.NodeAtFive) grid.AddNode(5, 2);
        if (c.UserHidSix) grid.HideRow(6);
        grid.ContractNode(2);
        c.Change(grid);
        EXPECT_EQ(ShownNumbers(grid), c.Shown);
        EXPECT_TRUE(grid.GetNodeState(2));
        // Expanding shows every row the node hid, the user's row staying the user's.
        grid.ExpandNode(2);
        const Rows all = c.UserHidSix ? Rows{1, 2, 3, 4, 5, 7, 8, 9} : Rows{1, 2, 3, 4, 5, 6, 7, 8, 9};
        EXPECT_EQ(ShownNumbers(grid), all);
        grid.ContractNode(2);
        EXPECT_EQ(ShownNumbers(grid), c.ContractedAgain);
        grid.ExpandNode(2);
        grid.UnHideRow(6);
        EXPECT_EQ(grid.NumHiddenRows(), 0);
    }
}

// A child row inserted at a contracted node of span 0 (its block up to the next node row) raises
// the span to 1, which takes the block's rows out of it: they show with the node expanded, none
// left hidden by it. Rows 1 .. 7, node 2 of span 0 contracted (3 .. 7 hidden).
TEST_F(ExtStringGridNodes, AChildRowAtAContractedNodeOfSpanZeroShowsItsRows)
{
    struct Case {
        Integer InsertAt;
        Rows Shown;
    };
    // At 0 the new row below the node row takes its texts.
    for (const Case& c : {Case{0, {1, 0, 2, 3, 4, 5, 6, 7}}, Case{1, {1, 2, 0, 3, 4, 5, 6, 7}}, Case{2, {1, 2, 3, 0, 4, 5, 6, 7}}}) {
        SCOPED_TRACE(testing::Message() << "InsertAt " << c.InsertAt);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 8);
        grid.AddNode(2, 0);
        grid.ContractNode(2);
        ASSERT_EQ(ShownNumbers(grid), (Rows{1, 2}));
        grid.InsertChildRow(2, c.InsertAt);
        EXPECT_EQ(ShownNumbers(grid), c.Shown);
        EXPECT_EQ(grid.NumHiddenRows(), 0);
        EXPECT_FALSE(grid.GetNodeState(2));
        EXPECT_EQ(grid.GetNodeSpan(2), 1);
    }
}

// A child row put in at a node row takes the node row's texts directly below it, above the rows
// the user hid there: placed below them, the texts left the node's block and passed the rows
// they stood before. Rows 1 .. 9, node 2 over 2 .. 4, rows 3 .. 6 hidden by the user.
TEST_F(ExtStringGridNodes, AChildRowAtANodeRowGoesAboveTheRowsHiddenBelowIt)
{
    Fill(10);
    // A selection kept by real row: the flags of the hidden rows move down with them.
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.MouseActions()->RowSelectPersistent = true;
    g.AddNode(2, 3);
    g.HideRows(3, 6);
    g.SetRowSelect(4, true);
    g.SetRowSelect(7, true);
    g.InsertChildRow(2, 0);
    EXPECT_EQ(Shown(), (Rows{1, 0, 2, 7, 8, 9}));
    EXPECT_EQ(g.GetNodeSpan(2), 4);
    EXPECT_EQ(g.GetAllGridCells(1, 3), u"2") << "the node row's texts at real row 3";
    for (Integer r = 0; r < g.TotalRowCount(); ++r) EXPECT_EQ(g.GetRowSelect(r), r == 5 || r == 8) << r;
    g.UnHideRowsAll();
    EXPECT_EQ(Shown(), (Rows{1, 0, 2, 3, 4, 5, 6, 7, 8, 9}));
    g.ContractNode(2);
    EXPECT_EQ(Shown(), (Rows{1, 0, 5, 6, 7, 8, 9})) << "the block holds the node row's texts";
}

// A child row put in at a contracted node row nested in another node goes directly below the
// node row, inside its block: the node shows its rows first. Kept contracted, its hidden rows
// were pushed down past the row and its block's end, and stayed hidden for good (expanding the
// node showed none, the new row standing right below it). Under ExpandOne the parent's expansion
// contracts the node on the way. Rows 1 .. 9, node 1 over 1 .. 8, node 3 over 3 .. 5.
TEST_F(ExtStringGridNodes, AChildRowAtANestedContractedNodeRowShowsTheNodesRows)
{
    for (const bool expandOne : {false, true}) {
        SCOPED_TRACE(expandOne ? "ExpandOne, the node expanded" : "the node contracted");
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 10);
        grid.AddNode(1, 8);
        grid.AddNode(3, 3);
        grid.CellNode()->ExpandOne = expandOne;
        if (!expandOne) grid.ContractNode(3);
        grid.InsertChildRow(3, 0);
        EXPECT_EQ(ShownNumbers(grid), (Rows{1, 2, 0, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_FALSE(grid.GetNodeState(3));
        EXPECT_EQ(grid.GetNodeSpan(1), 9);
        // The node's block holds the new row and the next one; the row past it is the outer node's.
        grid.ContractNode(3);
        EXPECT_EQ(ShownNumbers(grid), (Rows{1, 2, 0, 5, 6, 7, 8, 9}));
        grid.CellNode()->ExpandOne = false;
        grid.ExpandAll();
        EXPECT_EQ(grid.NumHiddenRows(), 0);
    }
}

// A node whose row is hidden still heads its block: a child row put in or taken out inside it
// lengthens or shortens that node (and every node around it), whether the hidden node is the
// row's own parent or one further out. The parent was looked for among the shown rows alone:
// the hidden node kept its span (so the last row of its block fell out of it, or a row of the
// next block fell in), and one around it was taken for the parent. Rows 1 .. 11, node 1 over
// 1 .. 6, node 2 over 2 .. 4; the step names real row 3.
TEST_F(ExtStringGridNodes, AChildRowUnderAHiddenNodeChangesThatNodesSpan)
{
    struct Case {
        const char* What;
        Integer Hidden;  // the node row hidden
        bool Insert;
        Integer Outer, Inner;  // the spans afterwards
    };
    const Case cases[] = {
        {"the parent hidden, a row put in", 2, true, 7, 4},
        {"the parent hidden, a row taken out", 2, false, 5, 2},
        {"the outer node hidden, a row put in", 1, true, 7, 4},
        {"the outer node hidden, a row taken out", 1, false, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Refill(12);
        MakeNode(1, 6);
        MakeNode(2, 3);
        g.HideRow(c.Hidden);
        // Past a hidden parent no shown row answers for it; the shown inner node is its row's.
        EXPECT_EQ(g.GetParentRow(g.DisplRowIndex(3)), c.Hidden == 2 ? -1 : g.DisplRowIndex(2));
        if (c.Insert)
            g.InsertChildRow(3, 0);
        else
            g.RemoveChildRow(3);
        g.UnHideRowsAll();
        EXPECT_EQ(g.GetNodeSpan(1), c.Outer);
        EXPECT_EQ(g.GetNodeSpan(2), c.Inner);
        if (c.Insert) EXPECT_EQ(g.RowNodeLevel(3), 2) << "the new row lies in both blocks";
        // Each block holds its own rows: contracted, the inner one hides the rows below it up to
        // its end, and the outer one everything up to row 6.
        g.ContractNode(2);
        EXPECT_EQ(g.NumHiddenRows(), c.Inner - 1);
        g.ExpandNode(2);
        g.ContractNode(1);
        EXPECT_EQ(g.NumHiddenRows(), c.Outer - 1);
        EXPECT_EQ(g.GetCellEx(1, 2), u"7");
    }
}

// A lower RowCount that cuts a contracted node's row off takes the node's rows past the count
// with it: none stays hidden, standing for a row past the grid's end (showing every row then put
// rows out of their order and dropped others). Raising the count again shows the rows the store
// kept past it in their order, as it does without nodes, and no node hiding some of them. A node
// the count keeps keeps its rows hidden. Rows 1 .. 9 under a fixed row, node 2 over 2..5 and
// node 7 over 7..8 contracted: 1, 2, 6, 7 and 9 show.
TEST_F(ExtStringGridNodes, ALowerRowCountTakesTheRowsOfTheContractedNodesItCutsOff)
{
    struct Case {
        Integer Count;
        Integer Hidden;  // rows still hidden after the cut
        Rows AllShown;   // every node expanded and every row shown then
        Rows Raised;     // the count raised to 10 instead
    };
    const Case cases[] = {
        {1, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {2, 0, {1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {3, 3, {1, 2, 3, 4, 5}, {1, 2, 6, 7, 8, 9, 0, 0, 0}},
        {4, 3, {1, 2, 3, 4, 5, 6}, {1, 2, 6, 7, 8, 9, 0, 0, 0}},
        {5, 4, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 6, 7, 9, 0, 0, 0, 0}},
    };
    const auto outlined = [](bool UserToo) {
        auto grid = std::make_unique<TNodeGrid>(nullptr);
        FillNumbered(*grid, 10);
        grid->AddNode(2, 4);
        grid->AddNode(7, 2);
        if (UserToo) {
            grid->HideRow(4);
            grid->HideRow(8);
        }
        grid->ContractNode(7);
        grid->ContractNode(2);
        return grid;
    };
    // The user may have hidden a row of each block as well: a block cut off goes whole.
    for (const bool userToo : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "RowCount " << c.Count << (userToo ? ", rows 4 and 8 the user's too" : ""));
            auto grid = outlined(userToo);
            ASSERT_EQ(ShownNumbers(*grid), (Rows{1, 2, 6, 7, 9}));
            grid->SetRowCount(c.Count);
            EXPECT_EQ(grid->RowCount(), c.Count);
            EXPECT_EQ(grid->NumHiddenRows(), c.Hidden);
            Integer hidden = 0;
            for (Integer r = 0; r < grid->TotalRowCount(); ++r) hidden += grid->IsHiddenRow(r);
            EXPECT_EQ(hidden, c.Hidden) << "every hidden row within the grid";
            auto raised = outlined(userToo);
            raised->SetRowCount(c.Count);
            raised->SetRowCount(10);
            EXPECT_EQ(ShownNumbers(*raised), c.Raised);
            EXPECT_EQ(raised->NumHiddenRows(), c.Hidden);
            grid->ExpandAll();
            grid->UnHideRowsAll();
            EXPECT_EQ(ShownNumbers(*grid), c.AllShown);
            EXPECT_EQ(grid->NumHiddenRows(), 0);
        }
    }
}

// A contracted node the count keeps last keeps its block hidden; a row the user hid right after
// the block stands past the rows kept and goes with the rows cut off, as does one hidden further
// on: expanding and showing every row brings back the block alone.
TEST_F(ExtStringGridNodes, ALowerRowCountKeepsTheBlockOfTheNodeItKeepsLastAlone)
{
    for (const Integer hidden : {5, 7}) {
        SCOPED_TRACE(testing::Message() << "row " << hidden << " hidden by the user");
        TNodeGrid grid(nullptr);
        FillNumbered(grid, 10);
        grid.AddNode(2, 3);
        grid.HideRow(hidden);
        grid.ContractNode(2);
        grid.SetRowCount(3);
        EXPECT_EQ(ShownNumbers(grid), (Rows{1, 2}));
        EXPECT_EQ(grid.NumHiddenRows(), 2) << "the block's rows 3 and 4";
        grid.ExpandAll();
        grid.UnHideRowsAll();
        EXPECT_EQ(ShownNumbers(grid), (Rows{1, 2, 3, 4}));
        EXPECT_EQ(grid.NumHiddenRows(), 0);
    }
}

// A node's block counts the rows hidden in it: adding the node raises their depth as it raises
// the shown rows', and removing it lowers it again, so that once shown they stand at the depth of
// their block. A node added among them then nests in the outer node, which a child row put in
// below it grows. Rows 1 .. 9, rows 3 and 4 hidden by the user, node 2 over 2 .. 5.
TEST_F(ExtStringGridNodes, ANodesBlockDeepensTheRowsHiddenInIt)
{
    Fill(10);
    g.HideRows(3, 4);
    g.AddNode(2, 4);
    g.UnHideRowsAll();
    for (Integer r = 2; r <= 5; ++r) EXPECT_EQ(g.RowNodeLevel(r), 1) << r;
    g.AddNode(3, 2);
    EXPECT_EQ(g.GetNodeLevel(3), 2);
    EXPECT_EQ(g.GetParentRow(3), 2);
    g.InsertChildRow(4, 1);
    EXPECT_EQ(g.GetNodeSpan(3), 3);
    EXPECT_EQ(g.GetNodeSpan(2), 5) << "the outer block grows with the inner one";
    g.RemoveAllNodes();
    g.HideRows(3, 4);
    g.AddNode(2, 4);
    g.RemoveNode(2);
    g.UnHideRowsAll();
    for (Integer r = 1; r < g.RowCount(); ++r) EXPECT_EQ(g.RowNodeLevel(r), 0) << r;
}

// The keyboard's row deletion names the current row by its real index: the row removed (or
// cleared, when it is the last one shown) is that one, whatever rows above it the user or a
// contracted node hid, with nodes or without, and the report names it as it was given.
TEST_F(ExtStringGridNodes, TheKeyboardsRowDeletionTakesTheRealRowNamed)
{
    struct Case {
        const char* Name;
        Integer Count;  // rows 1 .. Count - 1
        std::function<void(TNodeGrid&)> Hide;
        Integer Deleted;  // real
        Rows Shown, AllShown;  // after, then with every row shown
    };
    const Case cases[] = {
        {"row 1 hidden by the user", 6, [](TNodeGrid& G) { G.HideRow(1); }, 3, {2, 4, 5}, {1, 2, 4, 5}},
        {"row 2 hidden by a contracted node",
         6,
         [](TNodeGrid& G) {
             G.AddNode(1, 2);
             G.ContractNode(1);
         },
         4,
         {1, 3, 5},
         {1, 2, 3, 5}},
        {"the last row shown, cleared", 4, [](TNodeGrid& G) { G.HideRows(1, 2); }, 3, {0}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, c.Count);
        c.Hide(grid);
        Integer reported = -1;
        grid.OnAutoDeleteRow = [&](TObject*, Integer ARow) { reported = ARow; };
        grid.AutoDeleteRow(c.Deleted);
        EXPECT_EQ(ShownNumbers(grid), c.Shown);
        EXPECT_EQ(reported, c.Deleted);
        grid.ExpandAll();
        grid.UnHideRowsAll();
        EXPECT_EQ(ShownNumbers(grid), c.AllShown);
    }
}

// A contracted node of span 0 reaches the next node row, past rows shown since it contracted
// (appended ones). Kept last by a lower count, it keeps its hidden rows up to the first row cut
// off; a row hidden past that one goes with the rows cut off, and none stands past the grid's end.
// Rows 1 .. 9, node 2 of span 0 contracted, rows 10 and 11 appended and 11 hidden by the user.
TEST_F(ExtStringGridNodes, ALowerRowCountKeepsASpanZeroNodesBlockUpToTheFirstRowCutOff)
{
    Fill(10);
    g.AddNode(2, 0);
    g.ContractNode(2);
    for (const Integer n : {10, 11}) {
        g.AddRow();
        g.SetCellEx(1, g.RowCount() - 1, IntToStr(n));
    }
    g.HideRow(11);
    ASSERT_EQ(Shown(), (Rows{1, 2, 10}));
    g.SetRowCount(3);
    EXPECT_EQ(Shown(), (Rows{1, 2}));
    EXPECT_EQ(g.NumHiddenRows(), 7) << "the block's rows 3 .. 9";
    EXPECT_EQ(g.TotalRowCount(), 10);
    Integer hidden = 0;
    for (Integer r = 0; r < g.TotalRowCount(); ++r) hidden += g.IsHiddenRow(r);
    EXPECT_EQ(hidden, 7) << "every hidden row within the grid";
    g.ExpandAll();
    g.UnHideRowsAll();
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// A node added on a contracted node's row takes its place: the rows the old one hid show first,
// none left hidden by a node that is gone. Node 2 over 2..4 contracted, a new one over 2..3.
TEST_F(ExtStringGridNodes, ANodeAddedOnAContractedNodesRowShowsTheRowsTheOldOneHid)
{
    Fill(7);
    MakeNode(2, 3);
    g.ContractNode(2);
    ASSERT_EQ(Shown(), (Rows{1, 2, 5, 6}));
    g.AddNode(2, 2);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(g.NumHiddenRows(), 0);
    EXPECT_FALSE(g.GetNodeState(2));
    g.ContractNode(2);
    EXPECT_EQ(Shown(), (Rows{1, 2, 4, 5, 6})) << "the new node hides its own block";
}

// A contracted node whose row goes, or whose cell is cleared, hides nothing any more: the rows it
// hid stay, and show where they stand, but a row the user hid as well, which stays the user's. Rows 1 .. 7 under a fixed
// row, a node at 2 over 3 rows contracted (3 and 4 hidden), so rows 1, 2, 5, 6 and 7 show; column 2
// holds a, a, b, b, c, a, d; each removal takes the node's row among others.
TEST_F(ExtStringGridNodes, AContractedNodeWhoseRowGoesShowsTheRowsItHid)
{
    struct Case {
        const char* What;
        std::function<void(TNodeGrid&)> Remove;
        Rows Shown;
        bool UserHidThree = false;
    };
    const std::vector<Case> cases = {
        {"RemoveRows of the node's row", [](TNodeGrid& G) { G.RemoveRows(2, 1); }, {1, 3, 4, 5, 6, 7}},
        {"RemoveRows round the node's row", [](TNodeGrid& G) { G.RemoveRows(1, 3); }, {3, 4, 6, 7}},
        {"RemoveRows with a row the user hid too", [](TNodeGrid& G) { G.RemoveRows(2, 1); }, {1, 4, 5, 6, 7}, true},
        {"RemoveRowsEx from the node's row", [](TNodeGrid& G) { G.RemoveRowsEx(2, 2); }, {1, 3, 4, 6, 7}},
        {"DeleteRowRange up to the node's row", [](TNodeGrid& G) { G.DeleteRowRange(1, 2); }, {3, 4, 5, 6, 7}},
        {"RemoveNormalRow", [](TNodeGrid& G) { G.RemoveNormalRow(2); }, {1, 3, 4, 5, 6, 7}},
        // The node is its own parent: its span shrinks by the row, after it showed every row.
        {"RemoveChildRow of the node's row", [](TNodeGrid& G) { G.RemoveChildRow(2); }, {1, 3, 4, 5, 6, 7}},
        {"RemoveSelectedRows", [](TNodeGrid& G) {
             G.SetSelection({1, 2, 2, 3});
             G.RemoveSelectedRows();
         }, {1, 3, 4, 6, 7}},
        {"RemoveSelectedRows, rows flagged", [](TNodeGrid& G) {
             G.MouseActions()->SetDisjunctRowSelect(true);
             G.SetRowSelect(2, true);
             G.SetRowSelect(4, true);
             G.RemoveSelectedRows();
         }, {1, 3, 4, 5, 7}},
        {"RemoveUnSelectedRows", [](TNodeGrid& G) {
             G.MouseActions()->SetDisjunctRowSelect(true);
             for (const Integer r : {1, 3, 4, 5}) G.SetRowSelect(r, true);
             G.RemoveUnSelectedRows();
         }, {1, 3, 4, 5, 6, 7}},
        {"RemoveCheckedRows", [](TNodeGrid& G) {
             for (Integer r = 1; r < G.RowCount(); ++r) G.AddCheckBox(1, r, r == 2 || r == 5, false);
             G.RemoveCheckedRows(1, true);
         }, {1, 3, 4, 5, 6}},
        // The rows shown again are none of those compared: 4 repeats 3 and stays.
        {"RemoveDuplicates", [](TNodeGrid& G) { G.RemoveDuplicates(2, true); }, {1, 3, 4, 5, 7}},
        // Column 0's properties go with the cells, and the node with them; the rows it hid keep
        // their cells.
        {"ClearRows round the node's row", [](TNodeGrid& G) { G.ClearRows(2, 2); }, {1, 0, 3, 4, 0, 6, 7}},
        {"ClearRect from column 0", [](TNodeGrid& G) { G.ClearRect(0, 1, 1, 2); }, {0, 0, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 8);
        const char16_t* texts[] = {u"", u"a", u"a", u"b", u"b", u"c", u"a", u"d"};
        for (Integer r = 0; r < 8; ++r) grid.SetCellEx(2, r, texts[r]);
        grid.AddNode(2, 3);
        if (c.UserHidThree) grid.HideRow(3);
        grid.ContractNode(2);
        ASSERT_EQ(grid.RowCount(), 6);
        c.Remove(grid);
        EXPECT_EQ(ShownNumbers(grid), c.Shown);
        EXPECT_EQ(grid.NumHiddenRows(), c.UserHidThree ? 1 : 0);
        EXPECT_EQ(grid.TotalRowCount(), grid.RowCount() + grid.NumHiddenRows());
        if (!c.UserHidThree) continue;
        grid.UnHideRow(2);
        EXPECT_FALSE(grid.IsHiddenRow(2)) << "the user's row shows when the user shows it";
    }
}

// The same where the node's row is the last data row shown: the grid keeps no empty row of its own
// once the rows come back, with or without a fixed row and a footer row. A node over 3 rows (A, B
// and C, contracted to A) between the fixed row and the footer row where they are.
TEST_F(ExtStringGridNodes, AContractedNodeThatWasTheLastRowShownLeavesItsRowsAndNoEmptyOne)
{
    struct Removal {
        const char* What;
        std::function<void(TNodeGrid&, Integer)> Remove;
    };
    const std::vector<Removal> removals = {
        {"RemoveRows", [](TNodeGrid& G, Integer R) { G.RemoveRows(R, 1); }},
        {"RemoveRowsEx", [](TNodeGrid& G, Integer R) { G.RemoveRowsEx(R, 1); }},
        {"DeleteRowRange", [](TNodeGrid& G, Integer R) { G.DeleteRowRange(R, 1); }},
        {"RemoveSelectedRows", [](TNodeGrid& G, Integer R) {
             G.SetSelection({1, R, 2, R});
             G.RemoveSelectedRows();
         }},
    };
    for (const Removal& removal : removals) {
        for (const Integer fixed : {0, 1}) {
            for (const Integer footers : {0, 1}) {
                SCOPED_TRACE(std::string(removal.What) + " fixed " + std::to_string(fixed) + " footers " + std::to_string(footers));
                TNodeGrid grid{nullptr};
                grid.SetColCount(3);
                grid.SetRowCount(fixed + 3 + footers);
                grid.SetFixedRows(fixed);
                if (fixed) grid.SetCellEx(1, 0, u"head");
                for (Integer r = 0; r < 3; ++r) grid.SetCellEx(1, fixed + r, String(1, char16_t(u'A' + r)));
                if (footers) {
                    grid.SetCellEx(1, fixed + 3, u"foot");
                    grid.SetFixedFooters(1);
                }
                grid.AddNode(fixed, 3);
                grid.ContractNode(fixed);
                ASSERT_EQ(grid.RowCount(), fixed + 1 + footers);
                removal.Remove(grid, fixed);
                std::vector<String> shown;
                for (Integer r = 0; r < grid.RowCount(); ++r) shown.push_back(grid.GetCellEx(1, r));
                std::vector<String> expected;
                if (fixed) expected.push_back(u"head");
                expected.insert(expected.end(), {u"B", u"C"});
                if (footers) expected.push_back(u"foot");
                EXPECT_EQ(shown, expected);
                EXPECT_EQ(grid.NumHiddenRows(), 0);
                EXPECT_EQ(grid.TotalRowCount(), grid.RowCount());
            }
        }
    }
}

// A sort or a move that takes a contracted node's row away from the rows it hides shows them first
// (the node expanded), and they take part: sorted, or moved below their node with it. Rows 1 .. 7
// under a fixed row, a node at 2 over 3 rows contracted (3 and 4 hidden): 1, 2, 5, 6, 7 show.
TEST_F(ExtStringGridNodes, ASortOrMoveThatPartsAContractedNodeFromItsRowsShowsThemFirst)
{
    struct Case {
        const char* What;
        std::function<void(TNodeGrid&)> Change;
        Rows Shown;
        Integer Hidden = 0;
    };
    const std::vector<Case> cases = {
        {"a sort", [](TNodeGrid& G) { G.Sort(1, sdDescending); }, {7, 6, 5, 4, 3, 2, 1}},
        {"an indexed sort", [](TNodeGrid& G) {
             G.SortIndexes().AddIndex(1, false);
             G.QSortIndexed();
         }, {7, 6, 5, 4, 3, 2, 1}},
        // Column 0 stays where it is, the node row with it: its rows stay hidden below it.
        {"a sort of the normal cells beside a fixed column", [](TNodeGrid& G) {
             G.SetFixedCols(1);
             G.SortSettings()->NormalCellsOnly = true;
             G.Sort(1, sdDescending);
         }, {7, 6, 5, 2, 1}, 2},
        {"a sort of one other column alone", [](TNodeGrid& G) {
             G.SortSettings()->SingleColumn = true;
             G.Sort(1, sdDescending);
         }, {7, 6, 5, 2, 1}, 2},
        {"the order before the sort, the node contracted since", [](TNodeGrid& G) {
             G.Sort(1, sdDescending);
             G.ContractNode(G.RealRowIndex(6));
             G.QUnSort();
         }, {1, 2, 3, 4, 5, 6, 7}},
        {"the node's row moved down", [](TNodeGrid& G) { G.MoveRow(2, 4); }, {1, 3, 4, 5, 6, 2, 7}},
        {"a row moved up past the node", [](TNodeGrid& G) { G.MoveRow(4, 1); }, {6, 1, 2, 3, 4, 5, 7}},
        {"a row moved down past the node", [](TNodeGrid& G) { G.MoveRow(1, 2); }, {2, 3, 4, 1, 5, 6, 7}},
        {"a row moved where no node is", [](TNodeGrid& G) { G.MoveRow(5, 3); }, {1, 2, 7, 5, 6}, 2},
        {"a block with the node moved", [](TNodeGrid& G) { G.MoveRows(2, 5, 2); }, {1, 6, 2, 3, 4, 5, 7}},
        {"a block without the node moved", [](TNodeGrid& G) { G.MoveRows(3, 1, 2); }, {5, 6, 1, 2, 7}, 2},
        {"the node's row swapped", [](TNodeGrid& G) { G.SwapRows(2, 4); }, {1, 6, 3, 4, 5, 2, 7}},
        {"rows swapped round the node", [](TNodeGrid& G) { G.SwapRows(4, 1); }, {6, 2, 5, 1, 7}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 8);
        grid.AddNode(2, 3);
        grid.ContractNode(2);
        c.Change(grid);
        EXPECT_EQ(ShownNumbers(grid), c.Shown);
        EXPECT_EQ(grid.NumHiddenRows(), c.Hidden);
        if (c.Hidden > 0) {
            Integer node = 1;
            while (node < grid.RowCount() && !grid.IsNode(node)) ++node;
            EXPECT_TRUE(grid.GetNodeState(node)) << "still contracted over its rows";
            grid.ExpandNode(grid.RealRowIndex(node));
            EXPECT_EQ(grid.NumHiddenRows(), 0);
        }
    }
}

// A node's rows keep their level through a block move, as through a single row's: the level a row
// holds beside its cells while its first cell has no properties (the rows below the node) goes
// with it, and the rows the block passes keep theirs. The node at 2 over rows 2 .. 4. The old code
// copied the block's cells alone: the node's rows lost their level (and their indent).
TEST_F(ExtStringGridNodes, RowsMovedInABlockKeepTheirLevels)
{
    struct Case {
        const char* What;
        Integer From, To, Count;
        Rows Shown;  // the numbers of the rows below the fixed one afterwards
    };
    const Case cases[] = {
        {"the node with its rows moved down", 2, 8, 3, {1, 5, 6, 7, 2, 3, 4, 8}},
        {"the node's rows moved up", 3, 1, 2, {3, 4, 1, 2, 5, 6, 7, 8}},
        {"one of the node's rows moved down", 4, 7, 1, {1, 2, 3, 5, 6, 4, 7, 8}},
        {"rows moved up past the node", 5, 2, 2, {1, 5, 6, 2, 3, 4, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 9);
        grid.AddNode(2, 3);
        std::vector<Integer> levelOf;
        for (Integer r = 0; r < grid.RowCount(); ++r) levelOf.push_back(grid.RowNodeLevel(r));
        ASSERT_EQ(levelOf, (std::vector<Integer>{0, 0, 1, 1, 1, 0, 0, 0, 0}));
        grid.MoveRows(c.From, c.To, c.Count);
        ASSERT_EQ(ShownNumbers(grid), c.Shown);
        for (Integer r = 1; r < grid.RowCount(); ++r)
            EXPECT_EQ(grid.RowNodeLevel(r), levelOf[std::size_t(c.Shown[std::size_t(r - 1)])]) << "row " << r;
    }
}

// A block holding a contracted node grows by the rows the node shows first: every block move the
// grid takes, to any place, keeps every row (a place past the rows left after the grown block was
// out lost rows). The node at 2 over 2 .. 4, contracted: the rows shown are 1, 2, 5, 6, 7.
TEST_F(ExtStringGridNodes, EveryBlockMoveOfAContractedNodeKeepsEveryRow)
{
    for (Integer from = 1; from <= 5; ++from)
        for (Integer to = 1; to <= 5; ++to)
            for (Integer count = 1; count <= 4; ++count) {
                SCOPED_TRACE("MoveRows(" + std::to_string(from) + ", " + std::to_string(to) + ", " + std::to_string(count) + ")");
                TNodeGrid grid{nullptr};
                FillNumbered(grid, 8);
                grid.AddNode(2, 3);
                grid.ContractNode(2);
                grid.MoveRows(from, to, count);
                grid.UnHideRowsAll();
                Rows numbers = ShownNumbers(grid);
                std::sort(numbers.begin(), numbers.end());
                EXPECT_EQ(numbers, (Rows{1, 2, 3, 4, 5, 6, 7}));
            }
}

// A sort inside the groups sorts a node of a lesser level among a group's rows as a row: contracted,
// it shows its rows first, which are sorted with the others. A group at 1 over rows 1 .. 7 (the
// deepest level), a node at 3 of level 0 over 3 and 4, contracted; column 1 sorted descending.
TEST_F(ExtStringGridNodes, ASortInsideTheGroupsShowsTheRowsOfAContractedNodeSortedAsARow)
{
    Fill(8);
    MakeNode(1, 7);
    MakeNode(3, 2);
    g.GetCellProperties(0, 3)->NodeLevel = 0;
    g.GetCellProperties(0, 4)->NodeLevel = 1;
    g.ContractNode(3);
    ASSERT_EQ(Shown(), (Rows{1, 2, 3, 5, 6, 7}));
    g.SortSettings()->Column = 1;
    g.SortSettings()->Direction = sdDescending;
    g.QSortGroup();
    EXPECT_EQ(Shown(), (Rows{1, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(g.NumHiddenRows(), 0);
}

TEST_F(ExtStringGridNodes, ExpandingKeepsRowSelectAndTheCurrentRow)
{
    Fill(10);
    MakeNode(1, 4);
    g.SetOptions(g.Options() | goRowSelect);
    g.MouseActions()->SetDisjunctRowSelect(false);
    g.ContractNode(1);
    g.SetRow(3);  // real row 6
    g.ExpandNode(1);
    EXPECT_TRUE(g.Options() & goRowSelect);
    EXPECT_FALSE(g.MouseActions()->DisjunctRowSelect());
    EXPECT_EQ(g.Row(), 3) << "the current row stays where it was";
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ExtStringGridNodes, ASpanZeroNodeRunsToTheNextNode)
{
    Fill(10);
    MakeNode(2, 0);
    MakeNode(6, 2);
    g.ContractNode(2);
    EXPECT_EQ(Shown(), (Rows{1, 2, 6, 7, 8, 9}));
    g.ExpandNode(2);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ExtStringGridNodes, ANestedContractedNodeComesBackExpandedWithItsParent)
{
    Fill(10);
    MakeNode(1, 6);
    MakeNode(3, 3);
    EXPECT_EQ(g.GetNodeLevel(3), 2);
    g.ContractNode(3);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 6, 7, 8, 9}));
    g.ContractNode(1);
    EXPECT_EQ(Shown(), (Rows{1, 7, 8, 9}));
    g.ExpandNode(1);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(g.GetNodeState(3));
    g.ContractNode(3);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 6, 7, 8, 9}));
}

// Outlines may overlap: a contracted node inside a block that contracts is marked expanded, and the
// rows it hid past that block show, hidden by no node any more. A node at 1 over 5 rows, one at 4
// over 4 rows (to 7), contracted first.
TEST_F(ExtStringGridNodes, AContractingNodeShowsTheRowsAContractedNodeInsideHidPastItsBlock)
{
    Fill(10);
    MakeNode(1, 5);
    MakeNode(4, 4);
    g.ContractNode(4);
    ASSERT_EQ(Shown(), (Rows{1, 2, 3, 4, 8, 9}));
    g.ContractNode(1);
    EXPECT_EQ(Shown(), (Rows{1, 6, 7, 8, 9}));
    g.ExpandNode(1);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(g.GetNodeState(4));
}

TEST_F(ExtStringGridNodes, ExpandOneContractsTheOtherNodes)
{
    Fill(10);
    MakeNode(1, 3);
    MakeNode(5, 3);
    g.ContractNode(1);
    g.CellNode()->ExpandOne = true;
    g.ExpandNode(1);
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_TRUE(g.GetNodeState(g.DisplRowIndex(5)));
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 8, 9}));
}

// Under ExpandOne a node inside another expands inside its parent, which stays open: contracted
// first, it would hide the node, and the node shown in its place (here node 7) was expanded
// instead. Outer node 1 over 1..6, inner node 2 over 2..4, node 7 over 7..9; 2 and 7 contracted.
TEST_F(ExtStringGridNodes, UnderExpandOneANestedNodeExpandsInsideItsOpenParent)
{
    const TNamedStep ways[] = {
        {"ExpandNode", [&] { g.ExpandNode(2); }},
        {"by the state", [&] { g.SetNodeState(2, false); }},
        // The glyph of level 2 lies 16 to 28 pixels into the cell.
        {"a press on the glyph", [&] { g.PressNodeGlyph(0, 2, g.CellRect(0, 2).Left + 20, 0, g.CellRect(0, 2)); }},
    };
    for (const TNamedStep& way : ways) {
        SCOPED_TRACE(way.Name);
        Refill(12);
        MakeNode(1, 6);
        MakeNode(2, 3);
        MakeNode(7, 3);
        g.ContractNode(2);
        g.ContractNode(7);
        ASSERT_EQ(Shown(), (Rows{1, 2, 5, 6, 7, 10, 11}));
        g.CellNode()->ExpandOne = true;
        way.Run();
        EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 10, 11}));
        EXPECT_FALSE(g.GetNodeState(1));
        EXPECT_FALSE(g.GetNodeState(2));
        EXPECT_TRUE(g.GetNodeState(g.DisplRowIndex(7)));
        // Its sibling below contracts: only the open node's ancestors stay open.
        g.ExpandNode(7);
        EXPECT_EQ(Shown(), (Rows{1, 7, 8, 9, 10, 11}));
    }
}

// ContractAll hides the rows of a node of span 0 up to the next node row (or the grid's end), as
// contracting that node alone does: it marked the node contracted and left its rows shown.
TEST_F(ExtStringGridNodes, ContractAllHidesTheRowsOfANodeOfSpanZero)
{
    struct TLayout {
        const char* Name;
        Integer FirstSpan, SecondSpan;  // nodes 2 and 6
        Rows Contracted;
    };
    const TLayout layouts[] = {
        {"up to the next node", 0, 2, {1, 2, 6, 8, 9}},
        {"up to the grid's end", 3, 0, {1, 2, 5, 6}},
    };
    struct TWay {
        const char* Name;
        bool ExpandOne, Control;  // either makes ContractAll expand node by node first
    };
    for (const TLayout& layout : layouts) {
        for (const TWay way : {TWay{"at once", false, false}, TWay{"under ExpandOne", true, false},
                               TWay{"with a cell control", false, true}}) {
            SCOPED_TRACE(std::string(layout.Name) + ", " + way.Name);
            Refill(10);
            MakeNode(2, layout.FirstSpan);
            MakeNode(6, layout.SecondSpan);
            g.CellNode()->ExpandOne = way.ExpandOne;
            if (way.Control) g.SetCellControls(1, 1, new TButton(&g));
            g.ContractAll();
            EXPECT_EQ(Shown(), layout.Contracted);
            EXPECT_TRUE(g.GetNodeState(2));
            EXPECT_TRUE(g.GetNodeState(g.DisplRowIndex(6)));
            g.CellNode()->ExpandOne = false;
            g.ExpandAll();
            EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
            if (way.Control) g.SetCellControls(1, 1, nullptr);
        }
    }
}

// Removing a child row expands its parents; under ExpandOne that must not contract the other
// nodes and move the row the removal then takes.
TEST_F(ExtStringGridNodes, RemovingAChildRowUnderExpandOneTakesThatRow)
{
    Fill(10);
    MakeNode(1, 3);
    MakeNode(5, 3);
    g.CellNode()->ExpandOne = true;
    g.RemoveChildRow(6);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(g.GetNodeSpan(5), 2);
    EXPECT_FALSE(g.GetNodeState(1)) << "the other node stays expanded";
}

// A contracted node given a longer span keeps the rows it takes in shown; a child row among them
// is inserted at or removed from its own place, not the one it had before the node expanded and
// its hidden rows came back above it. Rows 1 .. 9, node 2 over 2 .. 4 contracted, then spanning
// 2 .. 6: 1, 2, 5, 6, 7, 8 and 9 show.
TEST_F(ExtStringGridNodes, AChildRowOfALengthenedContractedNodeIsTheRowNamed)
{
    struct Case {
        const char* Name;
        std::function<void(TNodeGrid&)> Change;
        Rows Shown;
        Integer Span;
    };
    const Case cases[] = {
        {"RemoveChildRow of row 6", [](TNodeGrid& G) { G.RemoveChildRow(6); }, {1, 2, 3, 4, 5, 7, 8, 9}, 4},
        {"RemoveChildRow of row 5", [](TNodeGrid& G) { G.RemoveChildRow(5); }, {1, 2, 3, 4, 6, 7, 8, 9}, 4},
        {"InsertChildRow below row 6", [](TNodeGrid& G) { G.InsertChildRow(6, 1); }, {1, 2, 3, 4, 5, 6, 0, 7, 8, 9}, 6},
        {"InsertChildRow above row 5", [](TNodeGrid& G) { G.InsertChildRow(5, 0); }, {1, 2, 3, 4, 0, 5, 6, 7, 8, 9}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TNodeGrid grid{nullptr};
        FillNumbered(grid, 10);
        grid.AddNode(2, 3);
        grid.ContractNode(2);
        grid.SetNodeSpan(2, 5);
        ASSERT_EQ(ShownNumbers(grid), (Rows{1, 2, 5, 6, 7, 8, 9}));
        c.Change(grid);
        EXPECT_EQ(ShownNumbers(grid), c.Shown);
        EXPECT_FALSE(grid.GetNodeState(2));
        EXPECT_EQ(grid.GetNodeSpan(2), c.Span);
    }
}

TEST_F(ExtStringGridNodes, AllNodesContractAndExpandAtOnceOutOfTheFiltersReach)
{
    Fill(12);
    MakeNode(1, 3);
    MakeNode(5, 5);
    MakeNode(6, 2);
    g.ContractNode(6);
    g.ContractAll();
    EXPECT_EQ(Shown(), (Rows{1, 4, 5, 10, 11}));
    EXPECT_TRUE(g.GetNodeState(1));
    EXPECT_TRUE(g.GetNodeState(3));
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 0) << "node rows are no filter level";
    g.NarrowDown(u"", 1);
    g.RemoveAllFilters();
    EXPECT_EQ(Shown(), (Rows{1, 4, 5, 10, 11})) << "taking filters back leaves node rows hidden";

    g.ExpandAll();
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (Integer r : {1, 5, 6}) EXPECT_FALSE(g.GetNodeState(r)) << r;
}

TEST_F(ExtStringGridNodes, GroupCalculationsWriteEachExpandedGroupsValue)
{
    Fill(10);
    MakeNode(1, 3);
    MakeNode(4, 2);
    MakeNode(6, 3);
    g.ContractNode(6);
    g.GroupCount(2);
    EXPECT_EQ(g.GetCellEx(2, 1), u"2");
    EXPECT_EQ(g.GetCellEx(2, 4), u"1");
    EXPECT_EQ(g.GetCellEx(2, 6), u"") << "a contracted group is left out";

    std::vector<std::pair<Integer, Integer>> ranges;
    g.OnGroupCalc = [&](TObject*, Integer ACol, Integer FromRow, Integer ToRow, double& Res) {
        EXPECT_EQ(ACol, 2);
        ranges.push_back({FromRow, ToRow});
        Res = FromRow + 0.5;
    };
    g.GroupCustomCalc(2);
    EXPECT_EQ(ranges, (std::vector<std::pair<Integer, Integer>>{{2, 3}, {5, 5}}));
    EXPECT_EQ(g.GetCellEx(2, 1), u"2.50");
    EXPECT_EQ(g.GetCellEx(2, 4), u"5.50");
    g.OnGroupCalc = nullptr;
    g.GroupCustomCalc(2);
    EXPECT_EQ(g.GetCellEx(2, 4), u"0.00");
}

// A group (node 1, rows 2..6) holding a sub-group (node 3, rows 4..5): contracting the sub-group
// changes none of the group's results, as its rows are still the group's; a row the user or a
// filter hid counts in neither state.
TEST_F(ExtStringGridNodes, AContractedSubGroupStillCountsInItsGroupsCalculations)
{
    struct TCase {
        const char* Name;
        std::function<void()> Hide;
        double Sum, Avg, Min, Max, Count;
    };
    const TCase cases[] = {
        {"nothing else hidden", [] {}, 48, 9.6, -3, 40, 5},
        {"a row of the sub-group hidden by the user", [&] { g.HideRow(5); }, 51, 12.75, 1, 40, 4},
        {"a row of the sub-group hidden by a filter",
         [&] {
             TFilterData* condition = g.Filter()->Add();
             condition->Column = 1;
             condition->Condition = u"!4";
             g.ApplyFilter();
         },
         8, 2, -3, 8, 4},
    };
    for (const TCase& c : cases) {
        for (const bool contracted : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (contracted ? ", sub-group contracted" : ", sub-group expanded"));
            g.RemoveAllFilters();
            g.Filter()->Clear();
            g.UnHideRowsAll();
            g.RemoveAllNodes();
            Fill(9);
            const String values[] = {u"1", u"2", u"40", u"-3", u"8"};  // rows 2..6
            for (Integer r = 2; r <= 6; ++r) g.SetCellEx(2, r, values[r - 2]);
            g.SetCellEx(2, 7, u"1000");  // below the group
            MakeNode(1, 6);
            MakeNode(3, 3);
            c.Hide();
            if (contracted) g.ContractNode(3);
            const std::pair<Integer, double> results[] = {{1, c.Sum}, {2, c.Avg}, {3, c.Min}, {4, c.Max}, {5, c.Count}};
            for (const auto& [method, expected] : results) {
                g.GroupCalc(2, method);
                EXPECT_DOUBLE_EQ(g.GetFloats(2, 1), expected) << "method " << method;
            }
        }
    }
}

// A node row ends the group of a node of span 0 above it whether shown or hidden: node 1 (span 0)
// heads rows 2 and 3 alone while node 4 (span 0, or over 4..6) is hidden, its own group
// contracted or not.
TEST_F(ExtStringGridNodes, AHiddenNodeRowEndsTheGroupCalculationOfANodeOfSpanZero)
{
    for (const THideNodeRow& hiding : NodeRowHidings()) {
        for (const Integer span : {0, 3}) {
            for (const bool contracted : {false, true}) {
                SCOPED_TRACE(std::string(hiding.Name) + ", span " + std::to_string(span) + (contracted ? ", contracted" : ""));
                g.RemoveAllFilters();
                g.Filter()->Clear();
                g.UnHideRowsAll();
                g.ExpandAll();
                g.RemoveAllNodes();
                Fill(9);
                MakeNode(1, 0);
                MakeNode(4, span);
                if (contracted) g.ContractNode(4);
                hiding.Hide(g, 4);
                g.GroupCalc(1, 1);
                EXPECT_DOUBLE_EQ(g.GetFloats(1, 1), 5);
                g.GroupCalc(1, 5);
                EXPECT_EQ(g.GetCellEx(1, 1), u"2");
                hiding.Show(g, 4);
                if (contracted) g.ExpandNode(4);
            }
        }
    }
}

TEST_F(ExtStringGridNodes, WithSummaryRowsTheValueGoesBelowTheGroup)
{
    Fill(9);  // header 1, data 2-3, summary 4; header 5, data 6, summary 7
    MakeNode(1, 3);
    MakeNode(5, 2);
    g.Grouping()->Summary = true;
    g.GroupCount(2);
    EXPECT_EQ(g.GetCellEx(2, 1), u"");
    EXPECT_EQ(g.GetCellEx(2, 4), u"2");
    EXPECT_EQ(g.GetCellEx(2, 7), u"1");
}

TEST_F(ExtStringGridNodes, TheParentRowIsTheNodeWhoseBlockHoldsTheRow)
{
    Fill(12);
    EXPECT_EQ(g.GetParentRow(2), -1) << "no nodes";
    MakeNode(1, 4);
    MakeNode(6, 5);
    MakeNode(8, 2);
    struct Case {
        Integer Row, Parent;
    };
    for (const Case& c : {Case{2, 1}, Case{4, 1}, Case{5, -1}, Case{1, 1}, Case{7, 6}, Case{9, 8}, Case{8, 6},
                          Case{10, 6}, Case{11, -1}}) {
        EXPECT_EQ(g.GetParentRow(c.Row), c.Parent) << "row " << c.Row;
    }
    g.ContractNode(1);  // displayed rows 3.. are real rows 6..
    EXPECT_EQ(g.GetParentRow(g.DisplRowIndex(7)), g.DisplRowIndex(6));
    EXPECT_EQ(g.GetParentRow(1), 1);
}

TEST_F(ExtStringGridNodes, TheGlyphIsHitWithinItsPlaceForTheLevel)
{
    Fill(6);
    MakeNode(1, 4);
    MakeNode(2, 2);
    g.CellNode()->SetNodeIndent(12);
    struct Case {
        TCellNodeType Type;
        Integer Row, Left, Right;  // the first and last X that hit
    };
    for (const Case& c : {Case{cnXP, 1, 5, 15}, Case{cnXP, 2, 17, 27}, Case{cnFlat, 1, 5, 15}, Case{cn3D, 1, 1, 17},
                          Case{cnLeaf, 1, 3, 19}, Case{cnLeaf, 2, 15, 31}, Case{cnGlyph, 1, 1, 11}}) {
        g.CellNode()->SetNodeType(c.Type);
        EXPECT_FALSE(g.IsOnNodeGlyph(c.Row, c.Left - 1)) << int(c.Type) << " row " << c.Row;
        EXPECT_TRUE(g.IsOnNodeGlyph(c.Row, c.Left)) << int(c.Type) << " row " << c.Row;
        EXPECT_TRUE(g.IsOnNodeGlyph(c.Row, c.Right)) << int(c.Type) << " row " << c.Row;
        EXPECT_FALSE(g.IsOnNodeGlyph(c.Row, c.Right + 1)) << int(c.Type) << " row " << c.Row;
    }
    TBitmap glyph;  // the glyph type uses half the expand glyph's width
    glyph.SetSize(16, 16);
    g.CellNode()->SetExpandGlyph(&glyph);
    EXPECT_FALSE(g.IsOnNodeGlyph(1, 2));
    EXPECT_TRUE(g.IsOnNodeGlyph(1, 3));
    EXPECT_TRUE(g.IsOnNodeGlyph(1, 19));
    EXPECT_FALSE(g.IsOnNodeGlyph(1, 20));
    g.MouseActions()->PreciseNodeClick = false;
    EXPECT_TRUE(g.IsOnNodeGlyph(1, 500));
}

// Random contracting, expanding, hiding, filtering and narrowing over rows with texts, heights and
// properties: every real row keeps them, shown in place or held hidden; showing all restores the
// grid, which is destroyed with rows still hidden.
TEST_F(ExtStringGridNodes, RandomOutlineAndFilterCallsKeepEveryRowInPlace)
{
    constexpr Integer kRows = 30;
    Fill(kRows);
    std::vector<TCellProperties*> props;
    for (Integer r = 0; r < kRows; ++r) {
        g.SetRowHeights(r, 20 + r);
        props.push_back(g.GetCellProperties(2, r));
    }
    MakeNode(2, 6);
    MakeNode(4, 2);
    MakeNode(10, 0);
    MakeNode(15, 6);
    MakeNode(25, 3);
    const std::vector<Integer> nodes = {2, 4, 10, 15, 25};
    const auto check = [&](const std::string& Where) {
        ASSERT_EQ(g.TotalRowCount(), kRows) << Where;
        Integer shown = 0;
        for (Integer r = 0; r < kRows; ++r) {
            ASSERT_EQ(g.GetCellsEx(1, r), IntToStr(r)) << Where;
            ASSERT_EQ(g.RealRowGridObject(2, r), props[static_cast<size_t>(r)]) << Where;
            if (g.IsHiddenRow(r)) continue;
            ASSERT_EQ(g.DisplRowIndex(r), shown++) << Where;
            ASSERT_EQ(g.RowHeights(g.DisplRowIndex(r)), 20 + r) << Where;
        }
        ASSERT_EQ(shown, g.RowCount()) << Where;
    };
    TFilterData* condition = nullptr;
    std::mt19937 random(2026);
    const String digits = u"0123456789";
    for (Integer step = 0; step < 400; ++step) {
        const Integer node = nodes[random() % nodes.size()];
        const Integer a = 1 + static_cast<Integer>(random() % (kRows - 1));
        std::string what;
        switch (random() % 10) {
        case 0:
            what = "contract";
            g.ContractNode(node);
            break;
        case 1:
            what = "expand";
            g.ExpandNode(node);
            break;
        case 2:
            what = "hide";
            g.HideRows(a, std::min(a + 2, kRows - 1));
            break;
        case 3:
            what = "unhide";
            g.UnHideRows(a, kRows - 1);
            break;
        case 4:
            what = "filter";
            g.Filter()->Clear();  // narrowing puts its own condition there
            condition = g.Filter()->Add();
            condition->Column = 1;
            condition->Condition = u"!*" + String(1, digits[random() % 10]) + u"*";
            g.ApplyFilter();
            break;
        case 5:
            what = "remove filter";
            g.RemoveLastFilter();
            break;
        case 6:
            what = "narrow";
            g.NarrowDown(String(1 + random() % 2, digits[random() % 3]), 1);
            break;
        case 7:
            what = "all contracted";
            g.ContractAll();
            break;
        case 8:
            what = "all expanded";
            g.ExpandAll();
            break;
        default:
            what = "show by index";
            g.UnHideRowsAll();
            break;
        }
        check("step " + std::to_string(step) + " " + what);
        if (HasFatalFailure()) return;
    }
    g.NarrowDown(u"", 1);
    g.RemoveAllFilters();
    g.ExpandAll();
    g.UnHideRowsAll();
    EXPECT_EQ(g.RowCount(), kRows);
    check("all shown");
    g.ContractNode(15);
    g.ApplyFilter();
}

// Right to left the glyph stands at column 0's right edge: the x positions that hit it, as client
// x, by level, with and without the vertical bar taking room.
TEST_F(ExtStringGridNodes, RightToLeftTheGlyphIsHitAtTheRightEdge)
{
    struct Case {
        Integer Row;
        Integer First, Last;  // client x from the client's right edge: first and last that hit
    };
    const Case cases[] = {{1, -18, -1}, {2, -30, -13}};
    auto check = [&](TNodeGrid& G, const char* Label) {
        const Integer right = G.ClientWidth();
        for (const Case& k : cases) {
            const Integer left = G.CellRect(0, k.Row).Left;
            auto hit = [&](Integer FromRight) { return G.IsOnNodeGlyph(k.Row, right + FromRight - left); };
            EXPECT_FALSE(hit(k.First - 1)) << Label << " row " << k.Row;
            EXPECT_TRUE(hit(k.First)) << Label << " row " << k.Row;
            EXPECT_TRUE(hit(k.Last)) << Label << " row " << k.Row;
            EXPECT_FALSE(hit(k.Last + 1)) << Label << " row " << k.Row;
        }
    };
    Fill(6);
    MakeNode(1, 4);
    MakeNode(2, 2);
    g.CellNode()->SetNodeIndent(12);
    g.CellNode()->SetNodeType(cnXP);
    g.SetBiDiMode(bdRightToLeft);
    check(g, "no window");
    EXPECT_FALSE(g.IsOnNodeGlyph(1, 5)) << "left-to-right places mean nothing here";
    g.SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_TRUE(g.IsOnNodeGlyph(1, 5)) << "only a mirrored layout moves the glyph";
    EXPECT_FALSE(g.IsOnNodeGlyph(1, 16));

    // On a shown form with more rows than room the vertical bar narrows the client.
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 500, 400);
    auto* shown = new TNodeGrid(form);
    shown->SetParent(form);
    shown->SetBounds(0, 0, 300, 120);
    shown->SetColCount(3);
    shown->SetRowCount(30);
    shown->SetFixedRows(1);
    shown->GetCellProperties(0, 1)->NodeLevel = 1;
    shown->GetCellProperties(0, 2)->NodeLevel = 2;
    shown->CellNode()->SetNodeIndent(12);
    shown->SetBiDiMode(bdRightToLeft);
    form->Show();
    h.ProcessMessages();
    ASSERT_LT(shown->ClientWidth(), shown->Width()) << "the bar takes room";
    check(*shown, "with the bar");
    delete form;
}

// A node goes on the displayed row of its real row; for a hidden row that is the next shown row.
// A hidden row below every shown one has no displayed row to hold a node: nothing is made, and
// nothing raises.
TEST_F(ExtStringGridNodes, AddNodeOnAHiddenRowBelowEveryShownRowMakesNothing)
{
    Fill(8);
    g.HideRows(3, 3);
    g.HideRows(6, 7);
    g.AddNode(3, 2);
    EXPECT_TRUE(g.IsNode(3)) << "the row shown after hidden row 3 (real 4)";
    EXPECT_EQ(g.GetCellEx(1, 3), u"4");
    EXPECT_EQ(g.FNumNodes, 1);
    for (const Integer hidden : {6, 7}) {
        EXPECT_NO_THROW(g.AddNode(hidden, 1)) << hidden;
        EXPECT_EQ(g.FNumNodes, 1) << hidden;
    }
    EXPECT_NO_THROW(g.AddNode(8, 1)) << "past the last row";
    g.UnHideRowsAll();
    for (Integer r = 0; r < g.RowCount(); ++r) EXPECT_EQ(g.IsNode(r), r == 4) << r;
}

}  // namespace
}  // namespace gw::test
