// The column grid: its column items, the collection kept in step with the grid, and the per-cell
// questions answered from the column first.
#include "grid/foundation/bands.h"
#include "grid/foundation/cell_properties.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_column_grid.h"
#include "grid/model/filter.h"
#include "grid/model/grouping.h"
#include "grid/model/print_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "tests/grid/model/paint_grid.h"
#include "tests/grid/model/python_ini.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// A column grid opened up for these tests. The using lines make inherited members callable from
// outside, Invalidates counts repaint requests, and DragColumn runs a move from the base grid.
// Setup steps may raise the count, so a test notes it just before the step it checks and compares
// afterwards instead of expecting an absolute number.
class TColumnTestGrid : public TExtColumnGrid {
public:
    using TExtColumnGrid::ApplyFilterListChoice;
    using TExtColumnGrid::CanEditCell;
    using TExtColumnGrid::ColumnCellGraphic;
    using TExtColumnGrid::ColumnCellType;
    using TExtColumnGrid::ColumnFilterList;
    using TExtColumnGrid::ColumnHeadersChanged;
    using TExtColumnGrid::ColumnMoved;
    using TExtColumnGrid::DoIsPasswordCell;
    using TExtColumnGrid::FColumnVisibility;
    using TExtColumnGrid::FFilterCol;
    using TExtColumnGrid::GetCellAlign;
    using TExtColumnGrid::GetCellBorder;
    using TExtColumnGrid::GetCellColor;
    using TExtColumnGrid::GetCellDefaults;
    using TExtColumnGrid::GetCellPrintBorder;
    using TExtColumnGrid::GetCellPrintColor;
    using TExtColumnGrid::GetCheckFalse;
    using TExtColumnGrid::GetCheckTrue;
    using TExtColumnGrid::GetColumnFloatFormat;
    using TExtColumnGrid::GetEditLimit;
    using TExtColumnGrid::GetEditMask;
    using TExtColumnGrid::GetEditorType;
    using TExtColumnGrid::GetFormattedCell;
    using TExtColumnGrid::GetSortFormat;
    using TExtColumnGrid::GetVersionNr;
    using TExtColumnGrid::GetVersionString;
    using TExtColumnGrid::HasComboBox;
    using TExtColumnGrid::IsFixedCell;
    using TExtColumnGrid::MouseDown;
    using TExtColumnGrid::TExtColumnGrid;
    using TExtColumnGrid::UpdateAutoColSize;
    using TExtColumnGrid::UpdateColSize;

    // Virtual calls made while the base class is still being constructed do not reach the override
    // below, so a new grid starts from 0 whatever its constructor asks for.
    Integer Invalidates = 0;
    void Invalidate() override
    {
        ++Invalidates;
        TExtColumnGrid::Invalidate();
    }
    // The store's own column move, as a user's drag runs it.
    void DragColumn(Integer FromIndex, Integer ToIndex) { TBaseGrid::MoveColumn(FromIndex, ToIndex); }
};

// Stands in for a real pop-up menu: Popup notes the position and does not call the inherited
// method, so no menu opens and no test waits for a choice. The size of Shown tells how often it
// was popped up, and its entries tell where.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    std::vector<TPoint> Shown;
    void Popup(Integer X, Integer Y) override { Shown.push_back(TPoint{X, Y}); }
};

class ExtColumnGrid : public ::testing::Test {
protected:
    // The harness is declared before the grid, so it is set up first and torn down last; the grid
    // is built and destroyed while it exists.
    THarness h;
    TColumnTestGrid g{nullptr};
    // The index is that of the collection, which counts hidden columns too. Once a column is
    // hidden, Item(2) and displayed column 2 can be different columns. The item is looked up
    // afresh on each call, so it follows moves and insertions.
    TGridColumnItem* Item(Integer I) { return g.Columns()->Items(I); }
};

TEST_F(ExtColumnGrid, ANewItemHasTheDefaultsAndTheGridsFontAndColour)
{
    // Font size and colour are changed before the insertion, because the new item takes them from
    // the grid at that moment. All three of its fonts, for cells, header and print, start at 13.
    g.Font()->SetSize(13);
    g.SetColor(TColor(0x123456));
    TGridColumnItem* it = g.Columns()->Insert(0);
    EXPECT_EQ(it->Alignment(), taLeftJustify);
    EXPECT_EQ(it->Borders(), 0);
    EXPECT_EQ(it->BorderPen()->Width(), 1);
    EXPECT_EQ(it->BorderPen()->Color(), TColor(0xC0C0C0));
    EXPECT_EQ(it->CheckFalse, u"N");
    EXPECT_EQ(it->CheckTrue, u"Y");
    EXPECT_EQ(it->Color(), TColor(0x123456));
    EXPECT_EQ(it->ColumnPopupType, cpFixedCellsRClick);
    EXPECT_EQ(it->DropDownCount, 8);
    EXPECT_EQ(it->Editor(), edNormal);
    EXPECT_EQ(it->Font()->Size(), 13);
    EXPECT_EQ(it->HeaderFont()->Size(), 13);
    EXPECT_EQ(it->PrintFont()->Size(), 13);
    EXPECT_TRUE(it->PrintBorderCustom);
    EXPECT_EQ(it->PrintBorders, cbTop | cbLeft | cbRight | cbBottom);
    EXPECT_EQ(it->PrintBorderPen()->Color(), TColor(0));
    EXPECT_EQ(it->PrintColor, TColor(0xFFFFFF));
    EXPECT_TRUE(it->PrintFontCustom);
    EXPECT_EQ(it->SortStyle, ssAutomatic);
    EXPECT_EQ(it->SpinStep, 1);
    EXPECT_EQ(it->WidthField(), 50);

    // An item made without a collection has no grid to ask: its colour is 0, its width 0 and its
    // font that of a plain TFont. The copy tests below use such loose items as targets.
    const TGridColumnItem spare(nullptr);
    EXPECT_EQ(spare.Color(), TColor(0));
    EXPECT_EQ(spare.Width(), 0);
    EXPECT_EQ(spare.Font()->Size(), TFont().Size());
}

// Each property set on a source item to a value no default has, and whether each way of copying
// takes it.
struct TPropCase {
    const char* Name;
    // Set must move the property away from its default and Same must look at that one property. If
    // Set wrote the default, a fresh item would compare equal, and the copying test, which expects
    // a difference after Insert, would fail for the row.
    std::function<void(TGridColumnItem&)> Set;
    std::function<bool(const TGridColumnItem&, const TGridColumnItem&)> Same;
    // The two flags are independent answers. AssignAll has no flag because it is expected to take
    // every row; Insert has none because it is expected to take no row.
    bool Assign;
    bool Visuals;  // AssignVisuals, and so Add
};

std::vector<TPropCase> PropCases()
{
    using I = TGridColumnItem;
    // Builds the comparison for a plain public field from its member pointer. The pointer is
    // captured by value because the returned function is stored in the table and called after this
    // function has returned. Settings read through a getter or a sub-object, such as a pen's
    // width, need a comparison of their own.
    const auto field = [](auto Member) { return [Member](const I& A, const I& B) { return A.*Member == B.*Member; }; };
    // The flags give three groups. Most rows are taken by both ways. Eight, such as Color, Font,
    // Header, Name and Tag, are taken by Assign alone. Three, ColumnPopupType, PrintBorderCustom
    // and PrintFontCustom, are skipped by both and survive only AssignAll. A new property needs a
    // row, which the column stream test then uses too.
    return {
        {"AutoMinSize", [](I& i) { i.AutoMinSize = 7; }, field(&I::AutoMinSize), true, true},
        {"AutoMaxSize", [](I& i) { i.AutoMaxSize = 70; }, field(&I::AutoMaxSize), true, true},
        {"Alignment", [](I& i) { i.SetAlignment(taRightJustify); },
         [](const I& a, const I& b) { return a.Alignment() == b.Alignment(); }, true, true},
        {"Borders", [](I& i) { i.SetBorders(cbLeft); },
         [](const I& a, const I& b) { return a.Borders() == b.Borders(); }, true, true},
        {"BorderPen", [](I& i) { i.BorderPen()->SetWidth(3); },
         [](const I& a, const I& b) { return a.BorderPen()->Width() == b.BorderPen()->Width(); }, true, true},
        {"CheckFalse", [](I& i) { i.CheckFalse = u"no"; }, field(&I::CheckFalse), true, true},
        {"CheckTrue", [](I& i) { i.CheckTrue = u"yes"; }, field(&I::CheckTrue), true, true},
        {"Color", [](I& i) { i.SetColor(TColor(0x0000FF)); },
         [](const I& a, const I& b) { return a.Color() == b.Color(); }, true, false},
        {"ColumnPopupType", [](I& i) { i.ColumnPopupType = cpAllCellsLClick; }, field(&I::ColumnPopupType), false,
         false},
        {"ComboItems", [](I& i) { i.ComboItems()->Add(u"a"); },
         [](const I& a, const I& b) { return a.ComboItems()->Text() == b.ComboItems()->Text(); }, true, false},
        {"DropDownCount", [](I& i) { i.DropDownCount = 3; }, field(&I::DropDownCount), true, false},
        {"EditLength", [](I& i) { i.EditLength = 4; }, field(&I::EditLength), true, true},
        {"EditMask", [](I& i) { i.EditMask = u"000"; }, field(&I::EditMask), true, true},
        {"Editor", [](I& i) { i.SetEditor(edComboList); },
         [](const I& a, const I& b) { return a.Editor() == b.Editor(); }, true, true},
        {"Filter", [](I& i) { i.Filter()->Add(u"x=y"); },
         [](const I& a, const I& b) { return a.Filter()->Text() == b.Filter()->Text(); }, true, true},
        {"FilterCaseSensitive", [](I& i) { i.FilterCaseSensitive = true; }, field(&I::FilterCaseSensitive), true, true},
        {"Fixed", [](I& i) { i.SetFixed(true); }, [](const I& a, const I& b) { return a.Fixed() == b.Fixed(); }, true,
         true},
        {"FloatFormat", [](I& i) { i.SetFloatFormat(u"%.3f"); },
         [](const I& a, const I& b) { return a.FloatFormat() == b.FloatFormat(); }, true, true},
        {"Font", [](I& i) { i.Font()->SetSize(21); },
         [](const I& a, const I& b) { return a.Font()->Size() == b.Font()->Size(); }, true, false},
        {"Header", [](I& i) { i.SetHeaderField(u"Head"); },
         [](const I& a, const I& b) { return a.Header() == b.Header(); }, true, false},
        {"HeaderAlignment", [](I& i) { i.SetHeaderAlignment(taCenter); },
         [](const I& a, const I& b) { return a.HeaderAlignment() == b.HeaderAlignment(); }, true, true},
        {"HeaderFont", [](I& i) { i.HeaderFont()->SetSize(22); },
         [](const I& a, const I& b) { return a.HeaderFont()->Size() == b.HeaderFont()->Size(); }, true, false},
        {"MinSize", [](I& i) { i.MinSize = 40; }, field(&I::MinSize), true, true},
        {"MaxSize", [](I& i) { i.MaxSize = 400; }, field(&I::MaxSize), true, true},
        {"Name", [](I& i) { i.Name = u"nm"; }, field(&I::Name), true, false},
        {"Password", [](I& i) { i.SetPassword(true); },
         [](const I& a, const I& b) { return a.Password() == b.Password(); }, true, true},
        {"PrintBorderCustom", [](I& i) { i.PrintBorderCustom = false; }, field(&I::PrintBorderCustom), false, false},
        {"PrintBorders", [](I& i) { i.PrintBorders = cbTop; }, field(&I::PrintBorders), true, true},
        {"PrintBorderPen", [](I& i) { i.PrintBorderPen()->SetWidth(5); },
         [](const I& a, const I& b) { return a.PrintBorderPen()->Width() == b.PrintBorderPen()->Width(); }, true, true},
        {"PrintColor", [](I& i) { i.PrintColor = TColor(0x00FF00); }, field(&I::PrintColor), true, true},
        {"PrintFontCustom", [](I& i) { i.PrintFontCustom = false; }, field(&I::PrintFontCustom), false, false},
        {"PrintFont", [](I& i) { i.PrintFont()->SetSize(23); },
         [](const I& a, const I& b) { return a.PrintFont()->Size() == b.PrintFont()->Size(); }, true, true},
        {"ReadOnly", [](I& i) { i.ReadOnly = true; }, field(&I::ReadOnly), true, true},
        {"ShowBands", [](I& i) { i.SetShowBands(true); },
         [](const I& a, const I& b) { return a.ShowBands() == b.ShowBands(); }, true, true},
        {"SortStyle", [](I& i) { i.SortStyle = ssNumeric; }, field(&I::SortStyle), true, true},
        {"SortPrefix", [](I& i) { i.SortPrefix = u"p"; }, field(&I::SortPrefix), true, true},
        {"SortSuffix", [](I& i) { i.SortSuffix = u"s"; }, field(&I::SortSuffix), true, true},
        {"SpinMax", [](I& i) { i.SpinMax = 9; }, field(&I::SpinMax), true, true},
        {"SpinMin", [](I& i) { i.SpinMin = -9; }, field(&I::SpinMin), true, true},
        {"SpinStep", [](I& i) { i.SpinStep = 2; }, field(&I::SpinStep), true, true},
        {"Tag", [](I& i) { i.Tag = 77; }, field(&I::Tag), true, false},
        {"Width", [](I& i) { i.SetWidth(91); }, [](const I& a, const I& b) { return a.WidthField() == b.WidthField(); },
         true, true},
    };
}

TEST_F(ExtColumnGrid, EachWayOfCopyingAnItemTakesItsOwnSetOfProperties)
{
    g.SetColCount(2);
    for (const TPropCase& c : PropCases()) {
        SCOPED_TRACE(c.Name);
        // Going down to one column and up again replaces item 1. The one that remains is the
        // default item which the previous round inserted at the front, so no setting from an
        // earlier row leaks into this one through the copying of visuals.
        g.SetColCount(1);
        g.SetColCount(2);
        // The source is held by pointer because its index does not last: the Insert(0) at the end
        // of the round shifts it one place to the right. It must also be the last item when Add
        // runs, since Add copies from there.
        TGridColumnItem* source = Item(1);
        c.Set(*source);

        TGridColumnItem assigned(nullptr);
        assigned.Assign(source);
        EXPECT_EQ(c.Same(assigned, *source), c.Assign) << "Assign";

        TGridColumnItem all(nullptr);  // what a move or a group keeps
        all.AssignAll(*source);
        EXPECT_TRUE(c.Same(all, *source)) << "AssignAll";

        TGridColumnItem* added = g.Columns()->Add();  // copies the visuals of the last item
        EXPECT_EQ(c.Same(*added, *source), c.Visuals) << "Add";

        // Insert runs last in the round. Unlike Add it takes nothing from its neighbours, so a
        // property that was set on the source must still differ here.
        TGridColumnItem* inserted = g.Columns()->Insert(0);
        EXPECT_FALSE(c.Same(*inserted, *source)) << "Insert takes the defaults";
    }
}

TEST_F(ExtColumnGrid, AssignFromAnotherClassChangesNothing)
{
    // Assign accepts any object. One that is no column item is passed over without an exception,
    // and the settings already in the item stay.
    TGridColumnItem* it = g.Columns()->Items(0);
    it->Name = u"kept";
    TStringList other;
    it->Assign(&other);
    EXPECT_EQ(it->Name, u"kept");
}

TEST_F(ExtColumnGrid, LoadingBuildsOneItemPerColumnAndRecordsTheOrder)
{
    g.BeginLoading();
    g.SetColCount(15);
    const Integer before = g.Invalidates;
    // During loading the link from the collection to the grid is cut: the item is added, but the
    // column count stays 15 and no repaint is asked for. Outside loading the same call would give
    // the grid another column.
    g.Columns()->Add();  // while loading the collection leaves the grid alone
    EXPECT_EQ(g.ColCount(), 15);
    EXPECT_EQ(g.Invalidates, before);
    // The extra item sits at index 15, behind the fifteen that belong to columns. It has to go
    // before loading ends, so that items and columns match again when the order is recorded.
    g.Columns()->Delete(15);
    g.EndLoading();
    ASSERT_EQ(g.Columns()->Count(), 15);
    for (Integer i = 0; i < 15; ++i) EXPECT_EQ(Item(i)->DefIdx, i) << i;
}

TEST_F(ExtColumnGrid, AddedItemGetsItsOwnDefaultIndex)
{
    g.SetColCount(3);
    // The order is recorded for three columns before the fourth arrives. The new item copies
    // visuals from its neighbour but must not take that neighbour's default index: it gets 3, the
    // next free place.
    g.Columns()->SetOrganization();
    g.SetColCount(4);
    for (Integer i = 0; i < 4; ++i) EXPECT_EQ(Item(i)->DefIdx, i) << i;
}

TEST_F(ExtColumnGrid, TheCollectionFollowsColCount)
{
    g.SetColCount(3);
    Item(2)->SetAlignment(taCenter);
    Item(2)->Name = u"third";
    // Growing from 3 to 5 adds two items, and each copies the visuals of the one before it, so the
    // centred alignment runs on to items 3 and 4. The name is no visual, so it stays empty.
    // Shrinking cuts items from the end.
    g.SetColCount(5);
    ASSERT_EQ(g.Columns()->Count(), 5);
    EXPECT_EQ(Item(3)->Alignment(), taCenter);
    EXPECT_EQ(Item(4)->Alignment(), taCenter);
    EXPECT_EQ(Item(4)->Name, u"");
    g.SetColCount(2);
    EXPECT_EQ(g.Columns()->Count(), 2);
}

TEST_F(ExtColumnGrid, AddingAndDeletingItemsChangesColCountButNeverToFixedCols)
{
    g.SetColCount(3);
    g.SetFixedCols(1);
    g.Columns()->Add();
    EXPECT_EQ(g.ColCount(), 4);
    g.Columns()->Delete(3);
    EXPECT_EQ(g.ColCount(), 3);
    // Traced through: 3 columns become 4 by Add, then 3 and 2 by deleting. The next Delete would
    // leave one column with FixedCols 1, so the grid stays at 2 while the collection goes down to
    // 1. Items and columns can therefore differ in number, and an index must be checked against
    // the collection before it is used.
    g.Columns()->Delete(2);
    EXPECT_EQ(g.ColCount(), 2);
    g.Columns()->Delete(1);  // one item left = FixedCols: the grid keeps its columns
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.Columns()->Count(), 1);
}

// Code that holds the grid as a string grid (the table windows' common operations) inserts and
// removes columns through it: the items still follow, each with its column.
TEST_F(ExtColumnGrid, ColumnsInsertedOrRemovedThroughAStringGridKeepTheirItems)
{
    g.SetColCount(3);
    Item(2)->Name = u"last";
    // Calling through a base reference matters: a method that the column grid merely hid with one
    // of the same name would be bypassed here, and the collection would no longer match the
    // columns.
    TExtStringGrid& grid = g;
    grid.InsertCols(1, 2);
    ASSERT_EQ(g.ColCount(), 5);
    ASSERT_EQ(g.Columns()->Count(), 5);
    EXPECT_EQ(Item(4)->Name, u"last");
    // Columns 1 to 3 go, which leaves the old first and the old last column. The named item stood
    // at 2, was pushed to 4 by the insertion and now ends up at 1.
    grid.RemoveCols(1, 3);  // the two inserted and the old second one
    ASSERT_EQ(g.Columns()->Count(), 2);
    EXPECT_EQ(Item(1)->Name, u"last");
    EXPECT_EQ(g.ColCount(), 2);
}

// A column index the string grid refuses (before the first column, past the last) inserts no
// column, and so no item: the collection took one anyway, at the nearest end, so that every item
// after it described the column to its right.
TEST_F(ExtColumnGrid, ColumnsInsertedWhereThereIsNoColumnAddNoItem)
{
    // With three columns, -1 lies before the first one, and 4 and 9 lie past the end. Both counts
    // and the order of the names must be unchanged, so the check that refuses the index has to
    // cover the grid and the collection together.
    for (const Integer at : {-1, 4, 9}) {
        SCOPED_TRACE(at);
        TColumnTestGrid grid(nullptr);
        grid.SetColCount(3);
        for (Integer c = 0; c < 3; ++c) grid.Columns()->Items(c)->Name = u"col" + IntToStr(c);
        grid.InsertCols(at, 2);
        EXPECT_EQ(grid.ColCount(), 3);
        ASSERT_EQ(grid.Columns()->Count(), 3);
        for (Integer c = 0; c < 3; ++c) EXPECT_EQ(grid.Columns()->Items(c)->Name, u"col" + IntToStr(c));
    }
}

// The grouped column leaves with its item, kept until UnGroup puts it back. Grouping again by
// another column ungroups first: the item kept then is the new column's as the ungrouped grid
// has it, and the column put back by that ungrouping gets its own.
TEST_F(ExtColumnGrid, GroupingKeepsTheGroupedColumnsItemForTheUngrouping)
{
    g.SetColCount(5);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (Integer c = 0; c < 5; ++c) Item(c)->Name = u"col" + IntToStr(c);
    const char16_t* cities[] = {u"X", u"X", u"Y"};
    const char16_t* kinds[] = {u"p", u"q", u"p"};
    for (Integer r = 1; r < 4; ++r) {
        g.SetGridCell(2, r, cities[r - 1]);
        g.SetGridCell(3, r, kinds[r - 1]);
    }
    // Reads the names in collection order at the moment of the call, so one comparison shows both
    // which item is out and whether the rest kept their order.
    const auto names = [this] {
        std::vector<String> n;
        for (Integer c = 0; c < g.Columns()->Count(); ++c) n.push_back(Item(c)->Name);
        return n;
    };
    g.Group(2);
    EXPECT_EQ(names(), (std::vector<String>{u"col0", u"col1", u"col3", u"col4"}));
    // The index is read in the ungrouped grid. While col2 is grouped away, column 3 is col4; the
    // ungrouping that comes first puts col2 back, and column 3 is then col3. So col3 leaves and
    // col4 stays, and the last UnGroup restores all five.
    g.Group(3);
    EXPECT_EQ(names(), (std::vector<String>{u"col0", u"col1", u"col2", u"col4"}));
    g.UnGroup();
    EXPECT_EQ(names(), (std::vector<String>{u"col0", u"col1", u"col2", u"col3", u"col4"}));
}

TEST_F(ExtColumnGrid, AHiddenColumnKeepsItsItem)
{
    g.SetColCount(4);
    // The column is marked hidden in the visibility record first, and the count is lowered
    // afterwards. In the other order the collection would see a plain shrink from 4 to 3 and cut
    // its last item. With the hidden column counted in, four items remain for three displayed
    // columns.
    ASSERT_TRUE(g.FColumnVisibility.Hide(RealCol(1), 64));
    g.SetColCount(3);  // the grid shows one column less
    EXPECT_EQ(g.Columns()->Count(), 4);
    EXPECT_EQ(Item(1)->Width(), 64);  // the width kept for the hidden column
}

TEST_F(ExtColumnGrid, EditorRepaintsOnlyToOrFromTheDataCheckBox)
{
    struct Case {
        TEditorType From, To;
        bool Repaints;
    };
    for (const Case c : {Case{edNormal, edComboList, false}, Case{edNormal, edDataCheckBox, true},
                         Case{edDataCheckBox, edComboEdit, true}, Case{edDataCheckBox, edDataCheckBox, false},
                         Case{edComboList, edComboList, false}}) {
        Item(0)->SetEditor(c.From);
        // The count is taken after the first SetEditor, which may repaint by itself when it enters
        // or leaves the check box type. Only the second change is judged. Moving between two text
        // or combo editors, or setting the same type again, must ask for no repaint.
        const Integer before = g.Invalidates;
        Item(0)->SetEditor(c.To);
        EXPECT_EQ(g.Invalidates > before, c.Repaints) << int(c.From) << "->" << int(c.To);
    }
}

TEST_F(ExtColumnGrid, FilterListChangesRepaint)
{
    // The entry is added straight to the string list, not through a setter of the item, so the
    // list itself has to report its change for the grid to repaint.
    const Integer before = g.Invalidates;
    Item(0)->Filter()->Add(u"a=b");
    EXPECT_GT(g.Invalidates, before);
}

TEST_F(ExtColumnGrid, HeaderWritesRowZeroOnlyWithFixedRows)
{
    g.SetColCount(3);
    g.SetRowCount(3);
    // Without fixed rows, row 0 holds data, so the header text must not overwrite it: it goes to
    // the header list alone. With one fixed row it goes to both the list and cell (2, 0). The list
    // has an entry for each of the three columns in either case.
    g.SetFixedRows(0);
    Item(1)->SetHeader(u"B");
    EXPECT_EQ(g.GetGridCell(1, 0), u"");
    ASSERT_EQ(g.ColumnHeaders()->Count(), 3);
    EXPECT_EQ(g.ColumnHeaders()->Strings(1), u"B");

    g.SetFixedRows(1);
    Item(2)->SetHeader(u"C");
    EXPECT_EQ(g.GetGridCell(2, 0), u"C");
    EXPECT_EQ(g.ColumnHeaders()->Strings(2), u"C");
}

TEST_F(ExtColumnGrid, UpdateColumnHeadersTakesEmptyHeadersFromRowZero)
{
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetFixedRows(1);
    g.SetGridCell(0, 0, u"from cell");
    // SetHeaderField gives item 1 a header of its own, and the cell above it then gets a different
    // text. The update must keep the item's text and fill in only the empty header of item 0. The
    // header list is rebuilt from the result, one line per column.
    Item(1)->SetHeaderField(u"own");
    g.SetGridCell(1, 0, u"ignored");
    g.UpdateColumnHeaders();
    EXPECT_EQ(Item(0)->Header(), u"from cell");
    EXPECT_EQ(Item(1)->Header(), u"own");
    EXPECT_EQ(g.ColumnHeaders()->Text(), u"from cell\r\nown\r\n");
}

TEST_F(ExtColumnGrid, ColumnHeadersChangedSetsTheHeaderFieldsItHasStringsFor)
{
    g.SetColCount(3);
    g.SetRowCount(2);
    g.SetFixedRows(1);
    // The list is cut to two strings for three columns. The update goes as far as the strings
    // reach, and the third item keeps the header it had instead of being blanked.
    g.ColumnHeaders()->Clear();
    g.ColumnHeaders()->Add(u"x");
    g.ColumnHeaders()->Add(u"y");
    Item(2)->SetHeaderField(u"z");
    g.ColumnHeadersChanged();
    EXPECT_EQ(Item(0)->Header(), u"x");
    EXPECT_EQ(Item(1)->Header(), u"y");
    EXPECT_EQ(Item(2)->Header(), u"z");
}

TEST_F(ExtColumnGrid, DisplayNameAndColumnByName)
{
    g.SetColCount(3);
    // The number in a display name is the zero-based index, with or without a name after it. The
    // lookup by name respects case and returns nullptr when nothing matches, so callers have to
    // test the result.
    EXPECT_EQ(Item(2)->GetDisplayName(), u"Column 2");
    Item(2)->Name = u"Addr";
    EXPECT_EQ(Item(2)->GetDisplayName(), u"Col 2: Addr");
    EXPECT_EQ(g.GetColumnByName(u"Addr"), Item(2));
    EXPECT_EQ(g.GetColumnByName(u"addr"), nullptr);
    EXPECT_EQ(g.GetColumnByName(u""), Item(0));  // the first nameless one
}

TEST_F(ExtColumnGrid, WidthsGoToTheGridAndComeBack)
{
    g.SetColCount(3);
    Item(1)->SetWidth(77);
    EXPECT_EQ(g.ColWidths(1), 77);
    // The width is changed on the grid's side this time and must reach the item in both readings,
    // the stored field and Width(). Otherwise a later copy or save of the item would carry the old
    // width.
    g.SetColWidths(2, 33);  // as a user's drag sets it
    EXPECT_EQ(Item(2)->WidthField(), 33);
    EXPECT_EQ(Item(2)->Width(), 33);
}

// A width given to the item of a hidden column is the width the column comes back with; the shown
// columns keep theirs meanwhile. It was dropped: the column came back as wide as when hidden.
TEST_F(ExtColumnGrid, AHiddenColumnsItemKeepsTheWidthGivenWhileHidden)
{
    g.SetColCount(4);
    for (Integer i = 0; i < 4; ++i) Item(i)->SetWidth(20 + i);
    g.HideColumn(1);
    // The columns start 20, 21, 22 and 23 wide. With column 1 hidden, displayed column 1 is the
    // one of width 22, so writing 55 to that displayed index would widen the wrong column. The 55
    // must wait with the hidden column and appear in second place when it is shown again.
    Item(1)->SetWidth(55);
    EXPECT_EQ(Item(1)->Width(), 55);
    EXPECT_EQ(g.GetAllColWidths(1), 55);
    const auto shown = [&] {
        std::vector<Integer> w;
        for (Integer d = 0; d < g.ColCount(); ++d) w.push_back(g.ColWidths(d));
        return w;
    };
    EXPECT_EQ(shown(), (std::vector<Integer>{20, 22, 23})) << "the shown columns keep their widths";
    g.UnHideColumn(1);
    EXPECT_EQ(shown(), (std::vector<Integer>{20, 55, 22, 23}));
    EXPECT_EQ(Item(1)->Width(), 55);
}

TEST_F(ExtColumnGrid, SizeLimitsClampAndTheEventSeesTheClampedWidth)
{
    g.SetColCount(2);
    Item(1)->MinSize = 40;
    Item(1)->MaxSize = 90;
    Item(1)->AutoMinSize = 20;
    Integer seen = -1;
    // The handler gets the width by reference after the limits were applied: for an input of 10 it
    // sees 40, and for 91 it sees 90.
    g.OnUpdateColumnSize = [&](TObject*, Integer, Integer& W) { seen = W; };
    for (const auto& [in, out] : std::vector<std::pair<Integer, Integer>>{{10, 40}, {40, 40}, {60, 60}, {91, 90}}) {
        Integer w = in;
        g.UpdateColSize(1, w);
        EXPECT_EQ(w, out) << in;
        EXPECT_EQ(seen, out);
    }
    Integer w = 10;
    // Automatic sizing has limits of its own. A width of 10 rises to AutoMinSize, 20, and is not
    // lifted further to MinSize, 40.
    g.UpdateAutoColSize(1, w);
    EXPECT_EQ(w, 20);
    w = 5;
    // Index 5 has no item in a grid of two columns. The width must pass through unchanged, so the
    // index is checked before the limits are read.
    g.UpdateColSize(5, w);  // beyond the collection: unchanged
    EXPECT_EQ(w, 5);
}

// The sizing hooks are told a displayed column; its limits are those of the real column's item.
// Past a hidden column they were another column's: the hidden one's maximum squeezed its
// neighbour, and the neighbour's minimum widened the column after it.
TEST_F(ExtColumnGrid, SizeLimitsPastAHiddenColumnAreTheShownColumnsOwn)
{
    g.SetColCount(4);
    g.SetRowCount(2);
    Item(1)->MaxSize = 30;
    Item(1)->AutoMaxSize = 30;
    Item(2)->MinSize = 40;
    Item(2)->AutoMinSize = 120;
    g.HideColumn(1);
    ASSERT_EQ(g.RealColIndex(1), 2);
    struct TCase {
        Integer Displayed;
        bool Auto;
        Integer In, Out;
    };
    // Displayed column 1 is real column 2, with minimum 40 and automatic minimum 120; displayed
    // column 2 is real column 3, which has no limits. Each row tells the mapping apart: 60 would
    // be cut to 30 by the hidden item's maximum, and 10 in displayed column 2 would be raised to
    // 40 or 120 by its neighbour's minimum.
    for (const TCase& c : {TCase{1, false, 10, 40}, TCase{1, false, 60, 60}, TCase{1, true, 10, 120},
                           TCase{1, true, 200, 200}, TCase{2, false, 10, 10}, TCase{2, true, 10, 10}}) {
        Integer w = c.In;
        if (c.Auto)
            g.UpdateAutoColSize(c.Displayed, w);
        else
            g.UpdateColSize(c.Displayed, w);
        EXPECT_EQ(w, c.Out) << "displayed " << c.Displayed << (c.Auto ? " auto " : " ") << c.In;
    }
    // The same limits through a public call: the column's cells are empty, so its text needs
    // little room and the automatic minimum of 120 decides. The result must be found both at
    // displayed index 1 and in real item 2.
    g.AutoSizeCol(1, 0);
    EXPECT_EQ(g.ColWidths(1), 120);
    EXPECT_EQ(Item(2)->Width(), 120);
}

TEST_F(ExtColumnGrid, ChangeScaleScalesScreenFontsNotThePrintFont)
{
    g.SetColCount(2);
    Item(1)->Font()->SetSize(10);
    Item(1)->HeaderFont()->SetSize(9);
    Item(1)->PrintFont()->SetSize(10);
    // The factor is 3/2: the cell font goes from 10 to 15 and the header font from 9 to 13.5,
    // shown as 14. The print font stays at 10. The later call with 2/2 is a factor of one and must
    // change nothing.
    g.ChangeScale(3, 2);
    EXPECT_EQ(Item(1)->Font()->Size(), 15);
    EXPECT_EQ(Item(1)->HeaderFont()->Size(), 14);  // 13.5 rounds up
    EXPECT_EQ(Item(1)->PrintFont()->Size(), 10);
    g.ChangeScale(2, 2);
    EXPECT_EQ(Item(1)->Font()->Size(), 15);
}

// The items are kept by real column: a hidden column's fonts scale with the others, and so do
// those of the last columns, past the displayed count. (Scaled up to the displayed count, a
// hidden column left the last item unscaled, and the hidden one came back unscaled too.)
TEST_F(ExtColumnGrid, ChangeScaleScalesTheFontsOfEveryColumnHiddenOrNot)
{
    g.SetColCount(5);
    for (Integer i = 0; i < 5; ++i) {
        Item(i)->Font()->SetSize(10);
        Item(i)->HeaderFont()->SetSize(8);
    }
    g.HideColumn(1);
    g.HideColumn(3);
    // Two of the five columns are hidden, so the grid displays three while the items run from 0 to
    // 4. The scaling therefore has to count items, not displayed columns: 10 becomes 15 and 8
    // becomes 12 in all five.
    g.ChangeScale(3, 2);
    for (Integer i = 0; i < 5; ++i) {
        EXPECT_EQ(Item(i)->Font()->Size(), 15) << "column " << i;
        EXPECT_EQ(Item(i)->HeaderFont()->Size(), 12) << "column " << i;
    }
}

TEST_F(ExtColumnGrid, VersionIsItsOwn)
{
    // The number holds the four parts of the version in the text below, one byte each: 3 *
    // 16777216 + 1 * 65536 + 3 * 256 + 1 = 50397953. The two have to be changed together.
    EXPECT_EQ(g.GetVersionNr(), 50397953);
    EXPECT_EQ(g.GetVersionString(), u"3.1.3.1 Aug, 2012");
}

// ---- column moves ----

TEST_F(ExtColumnGrid, AMovedColumnTakesItsItemWithEverySetting)
{
    g.SetColCount(5);
    g.SetRowCount(2);
    Item(1)->Name = u"moved";
    // The popup type and the two print switches are the settings that Assign leaves out. They are
    // set here so that a move which rebuilt the item by Assign would lose them and fail.
    Item(1)->ColumnPopupType = cpAllCellsLClick;
    Item(1)->PrintBorderCustom = false;
    Item(1)->PrintFontCustom = false;
    // The item's address is kept to show that the object itself travels to the new place. Pointers
    // to an item that were taken before a move stay good after it, and no second item is made, as
    // the count of five confirms.
    TGridColumnItem* const moved = Item(1);
    std::vector<std::pair<Integer, Integer>> fired;
    g.OnAfterColumnMoved = [&](TObject*, Integer F, Integer T) { fired.emplace_back(F, T); };
    g.SetGridCell(1, 1, u"cell");
    g.DragColumn(1, 3);
    EXPECT_EQ(Item(3), moved);
    EXPECT_EQ(Item(3)->Name, u"moved");
    EXPECT_EQ(Item(3)->ColumnPopupType, cpAllCellsLClick);
    EXPECT_FALSE(Item(3)->PrintBorderCustom);
    EXPECT_FALSE(Item(3)->PrintFontCustom);
    EXPECT_EQ(g.Columns()->Count(), 5);
    EXPECT_EQ(g.ColCount(), 5);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], std::make_pair(1, 3));
}

// The default order is put back with hidden columns too: each column goes to its default place
// with its item and cells, and the hidden ones stay hidden there. A hidden column that had to
// move raised an index error (no displayed column stands for it) and the order stayed.
TEST_F(ExtColumnGrid, ResettingTheOrganizationMovesHiddenColumnsAndKeepsThemHidden)
{
    struct TCase {
        const char* What;
        std::vector<std::pair<Integer, Integer>> Moves;  // displayed, all columns shown
        std::vector<Integer> Hidden;  // by default index (the item's header)
    };
    // Each row gives a different layout for the reset. Moving 0 to 4 turns 0 1 2 3 4 into 1 2 3 4
    // 0. A second move, 0 to 2, makes that 2 3 1 4 0, which leaves both hidden columns out of
    // place. Moving 3 to 1 gives 0 3 1 2 4, with hidden column 1 pushed aside by another.
    const TCase cases[] = {
        {"the hidden column moves itself", {{0, 4}}, {0}},
        {"a hidden column stays where it is", {{0, 4}}, {2}},
        {"two hidden, both moved", {{0, 4}, {0, 2}}, {0, 1}},
        {"the hidden column is the one moved over", {{3, 1}}, {1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TColumnTestGrid grid{nullptr};
        grid.SetColCount(5);
        grid.SetRowCount(3);
        // There are no fixed columns here, so column 0 is an ordinary one and can take part in the
        // moves.
        grid.SetFixedCols(0);
        for (Integer i = 0; i < 5; ++i) {
            grid.Columns()->Items(i)->SetHeader(u"H" + IntToStr(i));
            grid.Columns()->Items(i)->SetWidth(30 + i);
            grid.SetGridCell(i, 1, u"c" + IntToStr(i));
        }
        // The present order has to be recorded before any move, since it is what ResetOrganization
        // goes back to. Headers, widths and cells carry the original index, so that the loop at
        // the end can recognise every column.
        grid.Columns()->SetOrganization();
        for (const auto& [from, to] : c.Moves) grid.MoveColumn(from, to);
        // Columns are hidden after the moves, when their index no longer tells which one is meant,
        // so each is looked up by its header. The items include columns hidden a moment ago, so i
        // stays a real index throughout.
        for (const Integer hidden : c.Hidden)
            for (Integer i = 0; i < 5; ++i)
                if (grid.Columns()->Items(i)->Header() == u"H" + IntToStr(hidden)) grid.HideColumn(i);
        ASSERT_EQ(grid.NumHiddenColumns(), Integer(c.Hidden.size()));
        // The reset must move hidden columns without showing them. Afterwards header, cell, width
        // and hidden state are all read by real index; the width of a hidden column comes from the
        // one kept for it, 30 + i as set above.
        grid.Columns()->ResetOrganization();
        for (Integer i = 0; i < 5; ++i) {
            EXPECT_EQ(grid.Columns()->Items(i)->Header(), u"H" + IntToStr(i)) << "item " << i;
            EXPECT_EQ(grid.GetGridCell(i, 1), u"c" + IntToStr(i)) << "real column " << i;
            EXPECT_EQ(grid.GetAllColWidths(i), 30 + i) << "real column " << i;
            const bool hidden = std::find(c.Hidden.begin(), c.Hidden.end(), i) != c.Hidden.end();
            EXPECT_EQ(grid.IsHiddenColumn(i), hidden) << "real column " << i;
        }
        EXPECT_EQ(grid.ColCount(), 5 - Integer(c.Hidden.size()));
    }
}

// ---- per-cell questions ----

// A grid like a table window: a fixed row and column, a footer row, a fixed right column, and one
// column of each editor type.
class ColumnGridCells : public ExtColumnGrid {
protected:
    // The layout the tests below count on: rows 1 to 4 and columns 1 to 4 are body cells, row 0 is
    // the header, row 5 the footer, column 0 fixed and column 5 fixed on the right. Columns 0 and
    // 5 are given the check box editor so that a test can see it ignored outside the body.
    void SetUp() override
    {
        g.SetColCount(6);
        g.SetRowCount(6);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetFixedFooters(1);
        g.SetFixedRightCols(1);
        Item(1)->SetEditor(edNormal);
        Item(2)->SetEditor(edComboList);
        Item(2)->ComboItems()->Add(u"Off");
        Item(2)->ComboItems()->Add(u"On");
        Item(2)->DropDownCount = 4;
        Item(3)->SetEditor(edComboEdit);
        Item(4)->SetEditor(edDataCheckBox);
        Item(5)->SetEditor(edDataCheckBox);  // the fixed right column
        Item(0)->SetEditor(edDataCheckBox);  // the fixed column
    }
};

TEST_F(ColumnGridCells, EditorTypesAndComboBoxesOnlyInBodyCells)
{
    struct Case {
        Integer Col, Row;
        TEditorType Editor;
        bool Combo;
    };
    for (const Case c : {Case{1, 2, edNormal, false}, Case{2, 2, edComboList, true}, Case{3, 2, edComboEdit, true},
                         Case{4, 2, edDataCheckBox, false}, Case{2, 0, edNone, false}, Case{0, 2, edNone, false},
                         Case{9, 2, edNone, false}}) {
        // The type is passed in and written back, so it starts at edNone for each row. In the
        // header, in the fixed column and past the last item the call leaves it like that.
        TEditorType editor = edNone;
        g.GetEditorType(c.Col, c.Row, editor);
        EXPECT_EQ(editor, c.Editor) << c.Col << "," << c.Row;
        EXPECT_EQ(g.HasComboBox(c.Col, c.Row), c.Combo) << c.Col << "," << c.Row;
    }
    TEditorType editor = edNone;
    // Asking for the editor type has a side effect: the column's DropDownCount, 4, is copied to
    // the grid's control look, where the drop-down reads it. The question is therefore not a pure
    // query, and the column asked last decides.
    g.GetEditorType(2, 2, editor);
    EXPECT_EQ(g.ControlLook()->DropDownCount, 4);
    // A column's FloatFormat becomes the grid's in any row, and stays.
    g.FloatFormat = u"%.2f";
    Item(3)->SetFloatFormat(u"%.1f");
    g.GetEditorType(3, 0, editor);
    EXPECT_EQ(g.FloatFormat, u"%.1f");
    // Column 1 has no float format of its own, so the call leaves the grid's format alone, and
    // that is still the one column 3 put there. The result depends on the order in which columns
    // are asked.
    g.GetEditorType(1, 2, editor);
    EXPECT_EQ(g.FloatFormat, u"%.1f");
}

TEST_F(ColumnGridCells, TheEventsSeeAndMayChangeTheColumnsAnswer)
{
    // The handler receives the column's answer in Has and may overrule it. Column 3 has a combo
    // editor, so it would say true on its own; the handler turns that into false and leaves column
    // 2 as it was.
    g.OnHasComboBox = [](TObject*, Integer ACol, Integer, bool& Has) { Has = Has && ACol != 3; };
    EXPECT_TRUE(g.HasComboBox(2, 2));
    EXPECT_FALSE(g.HasComboBox(3, 2));
    TEditorType seen = edNone;
    g.OnGetEditorType = [&](TObject*, Integer, Integer, TEditorType& E) { seen = E; };
    TEditorType editor = edNone;
    g.GetEditorType(2, 2, editor);
    EXPECT_EQ(seen, edComboList);
}

TEST_F(ColumnGridCells, DataCheckBoxesOnlyInBodyCellsOfTheirColumn)
{
    struct Case {
        const char* Kind;
        Integer Col, Row;
        bool Box;
    };
    for (const Case c : {Case{"body", 4, 2, true}, Case{"header row", 4, 0, false}, Case{"footer row", 4, 5, false},
                         Case{"fixed column", 0, 2, false}, Case{"fixed right column", 5, 2, false},
                         Case{"normal column", 1, 2, false}, Case{"past the collection", 7, 2, false}}) {
        // ctEmpty stands for a cell without a type of its own. The type and the graphic must agree
        // on where a box is shown, so both are asked for the same cells. Column 7 has no item and
        // has to be caught before one is looked up.
        EXPECT_EQ(g.ColumnCellType(c.Col, c.Row, ctEmpty) == ctDataCheckBox, c.Box) << c.Kind;
        TCellGraphic* graphic = g.ColumnCellGraphic(c.Col, c.Row, nullptr);
        EXPECT_EQ(graphic != nullptr, c.Box) << c.Kind;
        if (graphic != nullptr) {
            EXPECT_EQ(graphic->CellType, ctVirtCheckBox);
        }
    }
    // A cell with a type or a graphic of its own keeps it; the box is shared, transparent when flat.
    EXPECT_EQ(g.ColumnCellType(4, 2, ctCheckBox), ctCheckBox);
    TCellGraphic own;
    EXPECT_EQ(g.ColumnCellGraphic(4, 2, &own), &own);
    // Two cells get the same object back, so a caller must not free it or store anything in it
    // that belongs to one cell. The transparency checked below is likewise common to all the
    // boxes.
    EXPECT_EQ(g.ColumnCellGraphic(4, 2, nullptr), g.ColumnCellGraphic(4, 3, nullptr));
    g.ControlLook()->SetControlStyle(csFlat);
    EXPECT_TRUE(g.ColumnCellGraphic(4, 2, nullptr)->CellTransparent);
    g.ControlLook()->SetControlStyle(csClassic);
    EXPECT_FALSE(g.ColumnCellGraphic(4, 2, nullptr)->CellTransparent);
}

TEST_F(ColumnGridCells, TheColumnsCheckTextsWinInBodyCells)
{
    Item(4)->CheckTrue = u"Y";
    // Three sources compete for the text. In a body cell the column's own text wins over the
    // handler. In the header row the column has no say, and the handler's text replaces the
    // grid's.
    g.CheckTrue = u"grid";
    g.OnGetCheckTrue = [](TObject*, Integer, Integer, String& V) { V = u"handler"; };
    String v;
    g.GetCheckTrue(4, 2, v);
    EXPECT_EQ(v, u"Y");
    g.GetCheckTrue(4, 0, v);
    EXPECT_EQ(v, u"handler");
    Item(4)->CheckFalse = u"N0";
    g.GetCheckFalse(4, 3, v);
    EXPECT_EQ(v, u"N0");
    // Column 5 has a check box editor but lies in the fixed right part, so the column's text is
    // passed over and the grid's own comes back.
    g.GetCheckFalse(5, 3, v);
    EXPECT_EQ(v, g.CheckFalse);
}

TEST_F(ColumnGridCells, CheckAllWritesTheColumnsTextsWithoutAnEvent)
{
    // No event assigned: the grid-wide texts would do for a plain grid, not for a column's boxes.
    Item(4)->CheckTrue = u"on";
    Item(4)->CheckFalse = u"off";
    // Row 2 already holds the column's text for checked. CheckAll finds nothing to change there
    // and raises no event for it, which is why the list of changed rows is 1, 3, 4 and not 1 to 4.
    g.SetCellEx(4, 2, u"on");
    std::vector<Integer> changed;
    g.OnCheckBoxChange = [&](TObject*, Integer, Integer ARow, bool) { changed.push_back(ARow); };
    g.CheckAll(4);
    for (Integer r = 1; r < 5; ++r) EXPECT_EQ(g.GetCellEx(4, r), u"on") << r;
    EXPECT_EQ(changed, (std::vector<Integer>{1, 3, 4})) << "the footer row has no box";
    g.UnCheckAll(4);
    EXPECT_EQ(g.GetCellEx(4, 3), u"off");
}

TEST_F(ColumnGridCells, ColoursFontsAlignmentBordersAndFormatsComeFromTheColumn)
{
    Item(1)->SetColor(TColor(0x0000AA));
    Item(1)->Font()->SetColor(TColor(0x000011));
    Item(1)->HeaderFont()->SetColor(TColor(0x000022));
    Item(1)->SetAlignment(taRightJustify);
    Item(1)->SetHeaderAlignment(taCenter);
    Item(1)->SetBorders(cbBottom);
    Item(1)->BorderPen()->SetColor(TColor(0x0000BB));
    Item(1)->PrintBorders = cbTop;
    Item(1)->SortStyle = ssNumeric;
    Item(1)->SortPrefix = u"<";
    Item(2)->SetFixed(true);
    g.SetFixedColor(TColor(0x00CCCC));

    TBrush brush;
    TFont font;
    g.GetCellColor(1, 2, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), TColor(0x0000AA));
    EXPECT_EQ(font.Color(), TColor(0x000011));
    // The brush is put back to white before each question, so that a call which leaves it alone
    // can be told from one that sets a colour. The header row and the footer row leave it white,
    // while the Fixed column gives the grid's fixed colour.
    brush.SetColor(clWhite);
    g.GetCellColor(1, 0, 0, &brush, &font);  // header row: the header font, no column colour
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(font.Color(), TColor(0x000022));
    g.GetCellColor(2, 2, 0, &brush, &font);  // a Fixed column
    EXPECT_EQ(brush.Color(), TColor(0x00CCCC));
    brush.SetColor(clWhite);
    g.GetCellColor(1, 5, 0, &brush, &font);  // footer row: the column has no say
    EXPECT_EQ(brush.Color(), clWhite);

    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    g.GetCellAlign(1, 2, ha, va);
    EXPECT_EQ(ha, taRightJustify);
    // The same column gives two alignments: its own in the body and the header alignment in the
    // fixed row.
    g.GetCellAlign(1, 0, ha, va);
    EXPECT_EQ(ha, taCenter);

    TPen pen;
    TCellBorders borders = 0;
    g.GetCellBorder(1, 2, &pen, borders);
    EXPECT_EQ(borders, cbBottom);
    EXPECT_EQ(pen.Color(), TColor(0x0000BB));
    // The borders variable is reset because the call writes to it only where the column has
    // something to say. In the header row it stays 0 even though the column has a bottom border.
    borders = 0;
    g.GetCellBorder(1, 0, &pen, borders);
    EXPECT_EQ(borders, 0);
    g.GetCellPrintBorder(1, 2, &pen, borders);
    EXPECT_EQ(borders, cbTop);
    // PrintBorders is still cbTop, but without the custom switch the column's print borders are
    // not used and the variable stays 0.
    Item(1)->PrintBorderCustom = false;
    borders = 0;
    g.GetCellPrintBorder(1, 2, &pen, borders);
    EXPECT_EQ(borders, 0);

    TSortStyle style = ssAutomatic;
    String prefix, suffix;
    g.GetSortFormat(1, style, prefix, suffix);
    EXPECT_EQ(style, ssNumeric);
    EXPECT_EQ(prefix, u"<");

    // The grid's format is the fallback: it is returned as long as the column has none, and the
    // column's own replaces it once set.
    g.FloatFormat = u"%.2f";
    EXPECT_EQ(g.GetColumnFloatFormat(1, 2), u"%.2f");
    Item(1)->SetFloatFormat(u"%.4f");
    EXPECT_EQ(g.GetColumnFloatFormat(1, 2), u"%.4f");
}

TEST_F(ColumnGridCells, ANewCellsPropertiesStartFromItsColumn)
{
    Item(1)->SetColor(TColor(0x00AA00));
    Item(1)->Font()->SetSize(17);
    Item(1)->SetAlignment(taRightJustify);
    Item(1)->SetHeaderAlignment(taCenter);
    g.SetVAlignment(vtaBottom);
    g.SetWordWrap(false);
    // A header cell is one the grid calls fixed: no brush there, as in a banded column.
    struct Case {
        Integer Col, Row;
        bool Bands;
        TColor Brush;
        TAlignment HA;
    };
    // The brush is the column's colour in a plain body cell, but clNone in the header cell and in
    // a banded column, so that the new cell does not paint over the fixed colour or the bands. The
    // alignment switches to the header's in row 0, while the font is the item's cell font, size
    // 17, in all three rows.
    for (const Case c : {Case{1, 2, false, TColor(0x00AA00), taRightJustify}, Case{1, 0, false, clNone, taCenter},
                         Case{1, 2, true, clNone, taRightJustify}}) {
        // Both switches are set together: the bands count here when the column shows them and the
        // grid has them active.
        Item(1)->SetShowBands(c.Bands);
        g.Bands()->SetActive(c.Bands);
        TFont font;
        TBrush brush;
        TCellLook look;
        // ColorTo starts as red so that the call can be seen to reset it to clNone. The caller's
        // old value must not turn into a gradient in the new cell.
        look.ColorTo = clRed;
        g.GetCellDefaults(c.Col, c.Row, font, brush, look);
        EXPECT_EQ(brush.Color(), c.Brush) << c.Col << "," << c.Row;
        EXPECT_EQ(look.HA, c.HA) << c.Col << "," << c.Row;
        EXPECT_EQ(look.VA, vtaBottom);
        EXPECT_FALSE(look.WW);
        EXPECT_EQ(look.ColorTo, clNone);
        EXPECT_EQ(font.Size(), 17);
    }
    g.Bands()->SetActive(false);
    // Asking the store for a cell that has no properties yet creates them from the same defaults,
    // so the column's right alignment appears there. Bands were switched off first to leave a
    // plain column.
    EXPECT_EQ(g.GetCellProperties(1, 3)->Alignment, taRightJustify);  // through the cell store
}

TEST_F(ColumnGridCells, PrintColoursAndFonts)
{
    Item(1)->PrintColor = TColor(0x0000CC);
    Item(1)->PrintFont()->SetSize(11);
    g.PrintSettings()->FixedFont()->SetSize(7);
    g.PrintSettings()->Font()->SetSize(9);
    auto* props = new TCellProperties(nullptr, 1, 3);
    props->SetBrushColor(TColor(0x00DD00));
    props->FontColor = TColor(0x000033);
    g.SetCellProperties(1, 3, props);
    struct Case {
        const char* Name;
        Integer Col, Row;
        TColor Brush;
        Integer FontSize;
    };
    // Starts each question with a white brush and a fresh font, so a colour that comes back white
    // was not set. It returns the font colour because just one row has something to say about it.
    const auto check = [&](const Case& c) {
        TBrush brush;
        brush.SetColor(clWhite);
        TFont font;
        g.GetCellPrintColor(c.Col, c.Row, 0, &brush, &font);
        EXPECT_EQ(brush.Color(), c.Brush) << c.Name;
        EXPECT_EQ(font.Size(), c.FontSize) << c.Name;
        return font.Color();
    };
    // The font sizes tell where the font came from: 11 is the column's print font, 7 the print
    // settings' fixed font and 9 their normal font. A cell's own brush and font colour win over
    // the column's, but the font size stays 11.
    check({"body", 1, 2, TColor(0x0000CC), 11});
    EXPECT_EQ(check({"own brush and font colour", 1, 3, TColor(0x00DD00), 11}), TColor(0x000033));
    check({"header row: the fixed font", 1, 0, clWhite, 7});
    check({"footer row", 1, 5, clWhite, 7});
    Item(1)->PrintFontCustom = false;
    check({"no custom print font", 1, 2, TColor(0x0000CC), 9});
    // Settings add up from here: the custom print font is still off, hence size 9. For a Fixed
    // column the grid's fixed colour wins even over the brush that cell (1, 3) has of its own.
    Item(1)->SetFixed(true);
    g.SetFixedColor(TColor(0x00EEEE));
    check({"Fixed column: no cell brush", 1, 3, TColor(0x00EEEE), 9});
}

TEST_F(ColumnGridCells, FixedAndPasswordColumns)
{
    Item(2)->SetFixed(true);
    Item(3)->SetPassword(true);
    // The flags are set back to false before each question, because the answer is written into
    // them and an earlier true would hide a missing one. The password answer depends on the column
    // alone, so row 0 gives true as well.
    bool fixed = false;
    g.IsFixedCell(2, 2, fixed);
    EXPECT_TRUE(fixed);
    fixed = false;
    g.IsFixedCell(1, 2, fixed);
    EXPECT_FALSE(fixed);
    fixed = false;
    g.IsFixedCell(1, 0, fixed);  // the header row is fixed by the string grid
    EXPECT_TRUE(fixed);
    bool password = false;
    g.DoIsPasswordCell(3, 0, password);  // every row
    EXPECT_TRUE(password);
    password = false;
    g.DoIsPasswordCell(1, 2, password);
    EXPECT_FALSE(password);
}

TEST_F(ColumnGridCells, HiddenColumnsMapDisplayedIndexesForFixedMaskAndLimit)
{
    Item(3)->SetFixed(true);
    Item(3)->EditMask = u"999";
    Item(3)->EditLength = 3;
    // The column is hidden by hand, and the count is lowered after it so that the items stay. A
    // question about displayed column 2 must now be answered by item 3, whose settings differ from
    // those of the hidden item 2.
    ASSERT_TRUE(g.FColumnVisibility.Hide(RealCol(2), 50));
    g.SetColCount(5);
    // Displayed column 2 is real column 3.
    bool fixed = false;
    g.IsFixedCell(2, 2, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(g.GetEditMask(2, 2), u"999");
    // GetEditLimit takes no cell: it answers for the current column, so that has to be moved to
    // displayed column 2 first.
    g.SetCol(2);
    EXPECT_EQ(g.GetEditLimit(), 3);
    g.OnGetEditMask = [](TObject*, Integer, Integer, String& M) { M = u"own"; };
    EXPECT_EQ(g.GetEditMask(2, 2), u"own");
}

TEST_F(ColumnGridCells, CanEditCellMatrix)
{
    struct Case {
        const char* Name;
        Integer Col, Row;
        bool ReadOnly, Fixed, CellReadOnly;
        int Handler;  // -1 none, else what it sets
        bool Expected;
    };
    const std::vector<Case> cases = {
        {"body", 1, 2, false, false, false, -1, true},
        {"read-only column", 1, 2, true, false, false, -1, false},
        {"fixed column", 1, 2, false, true, false, -1, false},
        {"read-only cell", 1, 2, false, false, true, -1, false},
        {"handler forbids", 1, 2, false, false, false, 0, false},
        {"handler allows a read-only column", 1, 2, true, false, false, 1, true},
        {"header row", 1, 0, false, false, false, -1, false},
        {"fixed col", 0, 2, false, false, false, -1, false},
        {"past the collection", 8, 2, false, false, false, -1, false},
        {"past the collection, handler allows", 8, 2, false, false, false, 1, true},
    };
    for (const Case& c : cases) {
        // Rows share cell (1, 2), so the properties left by an earlier row are taken off before
        // this one is set up. The column's two flags are rewritten each time for the same reason,
        // wherever there is an item to hold them.
        if (c.Col < g.ColCount()) g.SetCellProperties(c.Col, c.Row, nullptr);
        if (TGridColumnItem* it = c.Col < g.Columns()->Count() ? Item(c.Col) : nullptr) {
            it->ReadOnly = c.ReadOnly;
            it->SetFixed(c.Fixed);
        }
        if (c.CellReadOnly) {
            auto* props = new TCellProperties(nullptr, c.Col, c.Row);
            props->ReadOnly = true;
            g.SetCellProperties(c.Col, c.Row, props);
        }
        g.OnCanEditCell = nullptr;
        // The handler is asked last and has the final word in both directions. It can forbid an
        // ordinary cell, and it can allow one in a read-only column or even past the last item.
        if (c.Handler >= 0) g.OnCanEditCell = [&](TObject*, Integer, Integer, bool& E) { E = c.Handler == 1; };
        bool can = true;
        g.CanEditCell(c.Col, c.Row, can);
        EXPECT_EQ(can, c.Expected) << c.Name;
    }
    // The handler of the last row answers true to everything. It must go before the loading check,
    // which expects false from the grid itself.
    g.OnCanEditCell = nullptr;
    Item(1)->ReadOnly = false;
    Item(1)->SetFixed(false);
    g.BeginLoading();
    bool can = true;
    g.CanEditCell(1, 2, can);
    EXPECT_FALSE(can) << "loading";
    g.EndLoading();
    // The variable is still false from the call during loading, so a true here shows that
    // CanEditCell writes its answer and does not merely leave the value it was given.
    g.CanEditCell(1, 2, can);
    EXPECT_TRUE(can);
}

// ---- pop-up menus ----

TEST_F(ColumnGridCells, ColumnPopupsByClickAndRow)
{
    TRecordingMenu menu(nullptr);
    struct Case {
        TColumnPopupType Type;
        TMouseButton Button;
        Integer Row;
        bool Event, Shown;
    };
    // The mouse button alone decides whether the event fires; the row then decides whether the
    // menu opens. With cpFixedCellsRClick a right click in row 2 fires the event but shows no
    // menu, and a left click does neither.
    const std::vector<Case> cases = {
        {cpFixedCellsRClick, mbRight, 0, true, true},  {cpFixedCellsRClick, mbRight, 2, true, false},
        {cpFixedCellsRClick, mbLeft, 0, false, false}, {cpNormalCellsLClick, mbLeft, 2, true, true},
        {cpNormalCellsLClick, mbLeft, 0, true, false}, {cpAllCellsRClick, mbRight, 0, true, true},
        {cpAllCellsRClick, mbRight, 2, true, true},    {cpAllCellsLClick, mbRight, 2, false, false},
    };
    Item(2)->SetColumnPopup(&menu);
    for (const Case& c : cases) {
        Item(2)->ColumnPopupType = c.Type;
        menu.Shown.clear();
        bool event = false;
        g.OnColumnPopup = [&](TObject*, Integer ACol, Integer ARow, TPopupMenu* M) {
            event = ACol == 2 && ARow == c.Row && M == &menu;
        };
        // The click lands two pixels inside the cell, clear of its top left edges. The menu does
        // not open under the mouse but at the cell's lower left corner, converted to screen
        // coordinates.
        const TRect r = g.CellRect(2, c.Row);
        g.MouseDown(c.Button, 0, r.Left + 2, r.Top + 2);
        EXPECT_EQ(event, c.Event) << int(c.Type) << " row " << c.Row;
        ASSERT_EQ(menu.Shown.size(), c.Shown ? 1u : 0u) << int(c.Type) << " row " << c.Row;
        if (c.Shown) {
            const TPoint p = g.ClientToScreen(TPoint{r.Left, r.Bottom});
            EXPECT_EQ(menu.Shown[0].X, p.X);
            EXPECT_EQ(menu.Shown[0].Y, p.Y);
        }
    }
    Item(2)->SetColumnPopup(nullptr);
}

TEST_F(ColumnGridCells, TheMenuOfAHiddenColumnsNeighbourIsTheRealColumns)
{
    TRecordingMenu real3(nullptr);
    TRecordingMenu real2(nullptr);
    Item(3)->SetColumnPopup(&real3);
    Item(2)->SetColumnPopup(&real2);
    // Item 2 keeps its menu while hidden. A click on displayed column 2 must be translated to real
    // column 3, so that menu 3 opens and the hidden column's menu stays closed.
    ASSERT_TRUE(g.FColumnVisibility.Hide(RealCol(2), 50));
    g.SetColCount(5);
    const TRect r = g.CellRect(2, 0);  // displayed column 2 is real column 3
    g.MouseDown(mbRight, 0, r.Left + 2, r.Top + 2);
    EXPECT_EQ(real3.Shown.size(), 1u);
    EXPECT_EQ(real2.Shown.size(), 0u);
    Item(3)->SetColumnPopup(nullptr);
    Item(2)->SetColumnPopup(nullptr);
}

TEST_F(ExtColumnGrid, AFreedMenuIsForgotten)
{
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    Item(0)->SetColumnPopup(menu.get());
    // The item does not own its menu. When the menu is destroyed elsewhere the item has to drop
    // the pointer, or the next click in that column would use a freed object.
    menu.reset();
    EXPECT_EQ(Item(0)->ColumnPopup(), nullptr);
}

// ---- filter lists ----

TEST_F(ExtColumnGrid, FilterListShowsFriendlyNamesOnlyForColumnsWithAFilter)
{
    g.SetColCount(3);
    // An entry reads as name=condition. The list shows the part before the first equals sign, so
    // "a=b=c" gives "a", and an entry without the sign is shown whole. The string that was in the
    // list before is gone.
    Item(1)->Filter()->Add(u"Active=Y");
    Item(1)->Filter()->Add(u"N");
    Item(1)->Filter()->Add(u"a=b=c");
    g.FilterList()->SetSorted(false);  // as GetColumnFilter leaves it before the string grid fills it
    g.FilterList()->Add(u"old");
    EXPECT_TRUE(g.ColumnFilterList(1));
    EXPECT_EQ(g.FilterList()->Text(), u"Active\r\nN\r\na\r\n");
    // False means that the column has no list of its own, and the caller can fill one from the
    // cells. A column past the collection gets the same answer instead of an index error.
    EXPECT_FALSE(g.ColumnFilterList(2));  // no Filter list
    EXPECT_FALSE(g.ColumnFilterList(7));  // past the collection
}

TEST_F(ExtColumnGrid, AChosenFilterEntrySetsTheConditionAndHeader)
{
    struct Case {
        const char* Entry;
        bool Display;
        const char16_t* Header;
        const char16_t* Condition;
    };
    // The condition is what follows the first equals sign: "x=>5" gives ">5", and "N" serves as
    // name and condition both. "Empty=" gives an empty condition, yet the filter entry must exist.
    // With the display switched off the header stays blank.
    for (const Case c : {Case{"Active=Y", true, u"Active", u"Y"}, Case{"N", true, u"N", u"N"},
                         Case{"Empty=", true, u"Empty", u""}, Case{"x=>5", false, u"", u">5"}}) {
        // The column count goes down and up so that column 2 gets a new item. Otherwise the header
        // written by one row would still stand in the last row, which expects none.
        g.SetColCount(1);
        g.SetColCount(3);
        g.SetRowCount(3);
        g.SetFixedRows(1);
        g.AutoFilterUpdate = false;  // leaves the filter engine out
        g.Filter()->Clear();
        g.AutoFilterDisplay = c.Display;
        Item(2)->Filter()->Clear();
        Item(2)->Filter()->Add(u"other=1");
        Item(2)->Filter()->Add(Utf8ToString(c.Entry));
        Item(2)->FilterCaseSensitive = true;
        String friendly;
        g.OnFilterSelect = [&](TObject*, Integer Col, Integer Index, const String& F, String&) {
            if (Col == 2 && Index == 1) friendly = F;
        };
        // ApplyFilterListChoice takes just the index in the list; the column comes from
        // FFilterCol. The field is reset to -1 afterwards, so it has to be set again before every
        // choice, as the calls below do.
        g.FFilterCol = 2;
        g.ApplyFilterListChoice(1);
        EXPECT_EQ(g.FFilterCol, -1) << c.Entry;
        EXPECT_EQ(Item(2)->Header(), String(c.Header)) << c.Entry;
        EXPECT_EQ(friendly, Item(2)->Filter()->Strings(1).substr(0, friendly.size())) << c.Entry;
        ASSERT_TRUE(g.Filter()->HasFilter(2)) << c.Entry;
        EXPECT_EQ(g.Filter()->GetColFilter(2)->Condition, String(c.Condition)) << c.Entry;
        EXPECT_TRUE(g.Filter()->GetColFilter(2)->CaseSensitive) << c.Entry;
    }
    // The handler may change the condition; an index outside the list changes nothing.
    g.OnFilterSelect = [](TObject*, Integer, Integer, const String&, String& C) { C = u"changed"; };
    g.FFilterCol = 2;
    g.ApplyFilterListChoice(0);
    EXPECT_EQ(g.Filter()->GetColFilter(2)->Condition, u"changed");
    g.FFilterCol = 2;
    // Index 5 is past the list's two entries. The condition stays as it was, but the pending
    // column is still cleared, so a failed choice does not stay open.
    g.ApplyFilterListChoice(5);
    EXPECT_EQ(g.Filter()->GetColFilter(2)->Condition, u"changed");
    EXPECT_EQ(g.FFilterCol, -1);
}

// A column's condition may have been left by type-ahead narrowing (plain text looked for) or read
// literally; a filter entry chosen for the column is an expression all the same.
TEST_F(ExtColumnGrid, AChosenFilterEntryIsReadAsAnExpressionWhateverTheColumnsConditionWas)
{
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    for (Integer r = 1; r < 4; ++r) g.SetGridCell(1, r, IntToStr(r * 4));  // 4, 8, 12
    Item(1)->Filter()->Add(u"Big=>5");
    struct Case {
        const char* How;
        std::function<void()> Leave;
    };
    // Both rows leave the column's condition in a mode where ">5" would be looked for as text.
    // None of 4, 8 and 12 contains it, so no data row would be left. Read as an expression it
    // keeps 8 and 12, which with the header makes 3 rows.
    for (const Case& c : {Case{"narrowed and cleared", [&] {
                              g.NarrowDown(u"1", 1);
                              g.NarrowDown(u"", 1);
                          }},
                          Case{"literal", [&] { g.Filter()->GetColFilter(1)->Method = fmLiteral; }}}) {
        // The filter is switched off and its conditions are cleared first, so that the four rows
        // are back before the next way of leaving a condition is tried.
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.Filter()->Clear();
        c.Leave();
        ASSERT_EQ(g.RowCount(), 4) << c.How;
        g.FFilterCol = 1;
        g.ApplyFilterListChoice(0);
        ASSERT_EQ(g.RowCount(), 3) << c.How;
        EXPECT_EQ(g.GetGridCell(1, 1), u"8") << c.How;
        EXPECT_EQ(g.GetGridCell(1, 2), u"12") << c.How;
    }
}

// A chosen entry makes the first data row current once the filter is applied; where it leaves no
// data row shown above the footer row, the footer row is not made current (the selection stays
// parked past the rows, as the string grid's own choice leaves it).
TEST_F(ExtColumnGrid, AChosenFilterEntryMakesNoFooterRowCurrent)
{
    struct Case {
        const char16_t* Entry;
        Integer Shown;  // data rows left
    };
    // The grid has a header, three data rows and a footer. ">5" keeps 8 and 12, so 4 rows remain;
    // ">100" keeps none, so header and footer remain and the footer is row 1, the very row that
    // would otherwise become current.
    for (const Case c : {Case{u"Some=>5", 2}, Case{u"None=>100", 0}}) {
        SCOPED_TRACE(StringToUtf8(c.Entry));
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.Filter()->Clear();
        g.SetColCount(3);
        g.SetRowCount(5);
        g.SetFixedRows(1);
        g.SetFixedFooters(1);
        for (Integer r = 1; r < 4; ++r) g.SetGridCell(1, r, IntToStr(r * 4));  // 4, 8, 12
        g.SetGridCell(1, 4, u"total");
        Item(1)->Filter()->Clear();
        Item(1)->Filter()->Add(c.Entry);
        // The current row is set to 3 beforehand, so that a result of 1 shows the choice moved it.
        g.FocusCell(1, 3);
        g.FFilterCol = 1;
        g.ApplyFilterListChoice(0);
        ASSERT_EQ(g.RowCount(), 2 + c.Shown);
        EXPECT_EQ(g.GetGridCell(1, g.RowCount() - 1), u"total");
        if (c.Shown > 0)
            EXPECT_EQ(g.Row(), 1);
        else
            EXPECT_GE(g.Row(), g.RowCount()) << "not on the footer row";
    }
}

// ---- formatted cells ----

TEST_F(ExtColumnGrid, FormattedCellsUseTheColumnsFloatFormatOnNumbersOnly)
{
    g.SetColCount(2);
    g.SetRowCount(2);
    Item(1)->SetFloatFormat(u"%.3f");
    struct Case {
        const char16_t* Text;
        const char16_t* Shown;
    };
    // Plain decimal numbers take the column's format. The text 1e3 is left as typed, and so are
    // words and empty cells.
    for (const Case c :
         {Case{u"1.5", u"1.500"}, Case{u"7", u"7.000"}, Case{u"1e3", u"1e3"}, Case{u"abc", u"abc"}, Case{u"", u""}}) {
        g.SetGridCell(1, 1, c.Text);
        EXPECT_EQ(g.GetFormattedCell(1, 1), String(c.Shown)) << StringToUtf8(c.Text);
    }
    Item(1)->SetFloatFormat(u"%.1f");
    g.SetGridCell(1, 1, u"abc");
    // The handler may declare a cell to be a number. When its text is none, the call raises an
    // exception instead of returning the text, so a caller that must go on has to catch it.
    g.OnGetFloatFormat = [](TObject*, Integer, Integer, bool& IsFloat, String&) { IsFloat = true; };
    EXPECT_THROW(g.GetFormattedCell(1, 1), Exception);  // "Cell does not contain a float value"
    // An empty format from the handler switches the formatting off for the cell, and the stored
    // text comes back.
    g.OnGetFloatFormat = [](TObject*, Integer, Integer, bool&, String& F) { F.clear(); };
    g.SetGridCell(1, 1, u"3");
    EXPECT_EQ(g.GetFormattedCell(1, 1), u"3");
}

// A column format that takes no floating-point number leaves the cell's text, wherever the text
// goes: the export and the print of the grid went no further than such a cell.
TEST_F(ExtColumnGrid, AColumnFormatThatTakesNoFloatLeavesTheTextForExportsAndPrints)
{
    ScratchDir dir("column_format_misfit");
    g.SetColCount(3);
    g.SetRowCount(2);
    g.SetGridCell(1, 1, u"2");
    g.SetGridCell(2, 1, u"2.25");
    Item(2)->SetFloatFormat(u"%.1f");
    // None of these formats fits a single floating-point number: three want another type, one
    // wants two numbers and the last is incomplete. The neighbouring 2.25 is expected as 2.3, so a
    // half is rounded up here, where rounding half to even would give 2.2.
    for (const char16_t* format : {u"%d", u"%s", u"%x", u"%.1f to %.1f", u"%"}) {
        SCOPED_TRACE(StringToUtf8(format));
        Item(1)->SetFloatFormat(format);
        EXPECT_EQ(g.GetFormattedCell(1, 1), u"2");
        EXPECT_EQ(g.GetFormattedCell(2, 1), u"2.3") << "a neighbour's format still applies";
        const auto csv = dir / "shown.csv";
        ASSERT_NO_THROW(g.SaveToCSV(Utf8ToString(csv.string())));
        std::ifstream in(csv);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("2,2.3"), std::string::npos) << text;
        const auto pdf = dir / "printed.pdf";
        // Naming a file sends the print there instead of to a device. The name belongs to the
        // shared printer, so the scope guard clears it even when a check leaves the test early.
        Printer()->FileName = Utf8ToString(pdf.string());
        const TScopeExit noFile([] { Printer()->FileName.clear(); });
        EXPECT_NO_THROW(g.Print());
        EXPECT_TRUE(std::filesystem::exists(pdf));
        // The file is removed so that the next format's check finds one only if its own print
        // wrote it.
        std::filesystem::remove(pdf);
    }
}

// The painter and the measuring keep a cell's own text where the column's format fails on it.
TEST_F(ExtColumnGrid, PaintingKeepsTheRawTextWhereTheColumnFormatFails)
{
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 400, 300);
    g.SetParent(form);
    g.SetBounds(0, 0, 300, 200);
    g.SetColCount(2);
    g.SetRowCount(2);
    struct Case {
        const char16_t* Format;
        bool ForceFloat;
        const char16_t* Text;
    };
    // Three ways a cell can meet its format: one that takes no float, a word the handler declares
    // a number, and a proper match. Just the last is drawn formatted, as 2.0; the other two must
    // appear as stored.
    for (const Case c : {Case{u"%d", false, u"2"}, Case{u"%.1f", true, u"abc"}, Case{u"%.1f", false, u"2"}}) {
        SCOPED_TRACE(StringToUtf8(c.Format) + " " + StringToUtf8(c.Text));
        Item(1)->SetFloatFormat(c.Format);
        g.OnGetFloatFormat = [&](TObject*, Integer, Integer, bool& IsFloat, String&) {
            IsFloat = IsFloat || c.ForceFloat;
        };
        g.SetGridCell(1, 1, c.Text);
        TRecordingCanvas canvas;
        EXPECT_NO_THROW(g.PaintCell(canvas, 1, 1, g.CellRect(1, 1), 0));
        String drawn;
        // Text is drawn by the same call that measures it, and the flag in the fifth argument
        // tells the two apart. Measuring calls are skipped, so drawn ends as the last text really
        // painted.
        for (const TCanvasCall& k : canvas.Calls())
            if (k.Name == "DrawText" && !(k.Args[4] & DT_CALCRECT)) drawn = k.Text;
        const bool formats = String(c.Text) == u"2" && String(c.Format) == u"%.1f";
        EXPECT_EQ(drawn, formats ? String(u"2.0") : String(c.Text));
        EXPECT_NO_THROW(g.CalcAutoColWidth(1, false));
    }
    // The grid belongs to the fixture, not to the form. It is taken off the form before that is
    // deleted, so that the form does not free it with its controls.
    g.SetParent(nullptr);
    delete form;
}

// A column's formatted cell starts from the text the cell shows, as the string grid's does: the
// display hook, a group's count and a merge's base text reach the screen, the print and the
// exports, and a hook that shows a word is never taken for a number.
TEST_F(ExtColumnGrid, FormattedCellsStartFromTheTextTheCellShows)
{
    g.SetColCount(3);
    g.SetRowCount(6);
    Item(1)->SetFloatFormat(u"%.1f");
    Item(2)->SetFloatFormat(u"%.1f");
    for (Integer r = 1; r < 6; ++r) {
        g.SetGridCell(1, r, IntToStr(r));
        g.SetGridCell(2, r, IntToStr(10 * r));
    }
    // The hook replaces one text and leaves the others. Its result decides whether the cell counts
    // as a number: cell (2, 2) stores 20, which would format as 20.0, but shows a word and stays
    // one.
    g.OnGetDisplText = [](TObject*, Integer ACol, Integer ARow, String& Value) {
        if (ACol == 2 && ARow == 2) Value = u"twenty";
    };
    EXPECT_EQ(g.GetFormattedCell(2, 1), u"10.0") << "a number the hook leaves is formatted";
    EXPECT_EQ(g.GetFormattedCell(2, 2), u"twenty") << "a word the hook shows stays a word";
    g.OnGetDisplText = nullptr;

    // The node at row 1 spans three rows, itself and two below it, which gives the count of 2 in
    // the text. With the count added, "1 (2)" is no number any more, so the column's format must
    // leave it alone.
    g.AddNode(1, 3);
    g.Grouping()->ShowGroupCount = true;
    EXPECT_EQ(g.GetFormattedCell(1, 1), u"1 (2)") << "the group's count is shown, not formatted away";
    g.Grouping()->ShowGroupCount = false;

    // The merge joins rows 4 and 5 of column 2. Row 5 stores 50 of its own but is covered, so the
    // base cell's 40 is what gets formatted.
    g.MergeCells(2, 4, 1, 2);
    EXPECT_EQ(g.GetFormattedCell(2, 5), u"40.0") << "a merge's piece shows its base cell";
}

// The float format and filter choice events are the grid's own, whichever type the program sets
// them through: the column grid's formatted cells, the string grid's export and its filter list
// all see the one handler.
TEST_F(ExtColumnGrid, TheFloatFormatAndFilterSelectEventsAreOneWhicheverTypeSetsThem)
{
    ScratchDir dir("column_float_event");
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetGridCell(1, 1, u"3.14159");
    // The same grid seen as its base class. If the column grid declared an event of the same name
    // again, setting it through this reference would fill another member and the formatted cells
    // would not see the handler.
    TExtStringGrid& base = g;
    const std::function<void(TFloatFormatEvent)> setters[] = {[&](TFloatFormatEvent E) { g.OnGetFloatFormat = E; },
                                                              [&](TFloatFormatEvent E) { base.OnGetFloatFormat = E; }};
    for (std::size_t how = 0; how < std::size(setters); ++how) {
        SCOPED_TRACE(how == 0 ? "set through the column grid" : "set through the string grid");
        // Both names are cleared before each round, so that a handler left from the first way
        // cannot answer for the second.
        g.OnGetFloatFormat = nullptr;
        base.OnGetFloatFormat = nullptr;
        setters[how]([](TObject*, Integer, Integer, bool&, String& F) { F = u"%.2f"; });
        EXPECT_EQ(g.GetFormattedCell(1, 1), u"3.14");
        // An export of the shown texts writes the cell as it shows.
        const auto csv = dir / "shown.csv";
        g.SaveToCSV(Utf8ToString(csv.string()));
        std::ifstream in(csv);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("3.14"), std::string::npos) << text;
        // The stored text starts with the shown one, so finding "3.14" proves little by itself.
        // The full number must also be absent.
        EXPECT_EQ(text.find("3.14159"), std::string::npos) << text;
    }
    // A filter choice in the column grid's own list runs the handler set through the string grid.
    g.AutoFilterUpdate = false;  // leaves the filter engine out
    Item(1)->Filter()->Add(u"big=>3");
    base.OnFilterSelect = [](TObject*, Integer, Integer, const String&, String& C) { C = u"changed"; };
    g.FFilterCol = 1;
    g.ApplyFilterListChoice(0);
    ASSERT_TRUE(g.Filter()->HasFilter(1));
    EXPECT_EQ(g.Filter()->GetColFilter(1)->Condition, u"changed");
}

// ---- column positions in an INI file ----

TEST_F(ExtColumnGrid, ColumnPositionsAreWrittenAsAnIniFilePythonReads)
{
    ScratchDir dir("column_positions");
    g.SetColCount(3);
    // The default indexes are set by hand to an order that is not its own mirror image: reading it
    // backwards would give other numbers. Key CPn holds the default index of the item now at place
    // n.
    Item(0)->DefIdx = 2;
    Item(1)->DefIdx = 0;
    Item(2)->DefIdx = 1;
    const auto ini = dir / "cols.ini";
    g.SaveColumnPositions(Utf8ToString(ini.string()), u"Order");
    // An outside parser reads the file back, so the check does not depend on the grid's own
    // loading code. Where the interpreter is missing the test is skipped, not failed.
    const auto values = ReadWithConfigParser(ini);
    if (!values) GTEST_SKIP() << "python3 is missing";
    using Values = std::map<std::pair<String, String>, String>;
    EXPECT_EQ(*values, (Values{{{u"Order", u"CP0"}, u"2"}, {{u"Order", u"CP1"}, u"0"}, {{u"Order", u"CP2"}, u"1"}}));
}

TEST_F(ExtColumnGrid, AnIniFileThatIsNoPermutationChangesNothing)
{
    ScratchDir dir("column_positions_bad");
    struct Case {
        const char* Name;
        const char* Text;
    };
    const std::vector<Case> cases = {
        {"missing file", nullptr},
        {"missing key", "[S]\nCP0=1\nCP1=0\n"},
        {"duplicate value", "[S]\nCP0=1\nCP1=1\nCP2=0\n"},
        {"out of range", "[S]\nCP0=0\nCP1=1\nCP2=3\n"},
        {"negative", "[S]\nCP0=0\nCP1=-1\nCP2=2\n"},
        {"not a number", "[S]\nCP0=0\nCP1=one\nCP2=2\n"},
        {"other section", "[T]\nCP0=2\nCP1=1\nCP2=0\n"},
    };
    g.SetColCount(3);
    for (const Case& c : cases) {
        // The starting values 10, 11 and 12 occur in none of the files, so even one value taken
        // over would show. The file has to be checked as a whole before the first item is touched:
        // in "missing key" the first two entries are good, and still neither may be applied.
        for (Integer i = 0; i < 3; ++i) Item(i)->DefIdx = 10 + i;
        const auto file = dir / (std::string(c.Name) + ".ini");
        if (c.Text != nullptr) writeBytes(file, c.Text);
        g.LoadColumnPositions(Utf8ToString(file.string()), u"S");
        for (Integer i = 0; i < 3; ++i) EXPECT_EQ(Item(i)->DefIdx, 10 + i) << c.Name;
    }
}

// Loading the positions puts the columns in their saved order and nothing else: a column hidden
// before stays hidden, wherever the order puts it.
TEST_F(ExtColumnGrid, LoadingColumnPositionsKeepsHiddenColumnsHidden)
{
    ScratchDir dir("column_positions_hidden");
    g.SetColCount(4);
    for (Integer i = 0; i < 4; ++i) Item(i)->SetHeader(String(1, char16_t(u'A' + i)));
    // The column count is 4 while the move runs, so displayed and real indexes agree. After the
    // hiding they differ: D is real column 3 but displayed column 2.
    g.MoveColumn(0, 2);  // B C A D
    g.HideColumn(2);  // A, now the third real column
    const String ini = Utf8ToString((dir / "cols.ini").string());
    g.SaveColumnPositions(ini, u"S");
    // The order is read back over the one already in place, so the result must be the same four
    // items, with A still the hidden one at real index 2.
    g.LoadColumnPositions(ini, u"S");
    String order;
    for (Integer i = 0; i < g.Columns()->Count(); ++i) order += Item(i)->Header();
    EXPECT_EQ(order, u"BCAD");
    EXPECT_EQ(g.NumHiddenColumns(), 1);
    EXPECT_TRUE(g.IsHiddenColumn(2));
    EXPECT_EQ(g.ColCount(), 3);
}

// ---- the column stream ----

TEST_F(ExtColumnGrid, TheColumnStreamCarriesEveryProperty)
{
    // The form owns the menu and both grids, so the menu's name can be resolved on either side.
    // The grids are declared after the form and are destroyed before it.
    TComponent form(nullptr);
    TPopupMenu* menu = new TPopupMenu(&form);
    menu->SetName(u"ColMenu");
    TColumnTestGrid source(&form);
    TColumnTestGrid target(&form);
    source.SetColCount(3);
    target.SetColCount(3);
    // All the cases are applied to one item, so the stream must carry them together. A new
    // property added to the table is checked here without further work.
    for (const TPropCase& c : PropCases()) c.Set(*source.Columns()->Items(1));
    source.Columns()->Items(2)->SetColumnPopup(menu);
    source.Columns()->Items(2)->CheckTrue = u"";  // not written: read back as the default
    TMemoryStream stream;
    source.SaveColumnsToStream(&stream);
    // Writing leaves the position at the end, so it goes back to the start before the second grid
    // reads.
    stream.SetPosition(0);
    target.LoadColumnsFromStream(&stream);
    ASSERT_EQ(target.Columns()->Count(), 3);
    for (const TPropCase& c : PropCases())
        EXPECT_TRUE(c.Same(*target.Columns()->Items(1), *source.Columns()->Items(1))) << c.Name;
    EXPECT_EQ(target.Columns()->Items(2)->ColumnPopup(), menu);
    EXPECT_EQ(target.Columns()->Items(2)->CheckTrue, u"Y");
    EXPECT_EQ(target.ColCount(), 3);
}

TEST_F(ExtColumnGrid, ABadColumnStreamRaisesAndLeavesTheColumns)
{
    g.SetColCount(2);
    Item(1)->Name = u"kept";
    TColumnTestGrid source(nullptr);
    source.SetColCount(4);
    source.Columns()->Items(3)->Name = u"new";
    TMemoryStream good;
    source.SaveColumnsToStream(&good);
    const std::string bytes(good.Bytes());
    std::vector<std::string> bad = {"", "junk", bytes + "x"};
    // The good stream is cut at every seventh byte, from nothing up to just short of its full
    // length. It is never whole in this list, so each piece must be refused.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) bad.push_back(bytes.substr(0, cut));
    std::string huge = bytes;
    huge[40] = '\x7F';  // the item count's high byte (after the 36-byte class name and the version)
    bad.push_back(huge);
    for (const std::string& b : bad) {
        TStringStream stream{std::string_view(b)};
        // The stream has to be read and checked to its end before the grid's items are replaced.
        // If items were exchanged while reading, a cut near the end would already have lost the
        // name and changed the count.
        EXPECT_THROW(g.LoadColumnsFromStream(&stream), EReadError) << b.size();
        ASSERT_EQ(g.Columns()->Count(), 2);
        EXPECT_EQ(Item(1)->Name, u"kept");
    }
}

// The data check boxes as painted: the picture keeps the look; the pixels show a checked box
// differs from an unchecked one while boxes of the same state look alike, in every control style
// that draws its own square.
TEST_F(ColumnGridCells, PictureOfTheDataCheckBoxesCheckedAndUnchecked)
{
    g.SetBounds(0, 0, 300, 150);
    g.SetDefaultColWidth(46);
    g.SetDefaultRowHeight(22);
    g.SetColor(clWhite);
    for (Integer c = 1; c < 5; ++c) g.SetCells(c, 0, u"Col " + IntToStr(c));
    // Odd rows are checked and even rows unchecked, which gives two of each kind to compare.
    for (Integer r = 1; r < 5; ++r) g.SetCells(4, r, r % 2 ? u"Y" : u"N");
    // The current cell away from the boxes, so that each shows its own colours.
    g.SetCol(1);
    g.SetRow(4);
    const std::vector<TControlStyle> styles{csClassic, csFlat, csWinXP};
    constexpr Integer W = 300, H = 150;
    TBitmap out;
    // One strip holds the grid three times side by side, each 300 wide with a gap of 10, so it is
    // 930 wide. The 14 extra pixels of height leave room for the caption above each, and the pixel
    // reader below adds the same 14.
    out.SetSize(Integer(styles.size()) * (W + 10), H + 14);
    out.Canvas()->Brush()->SetColor(TColor(0xF8F7ED));
    out.Canvas()->FillRect(Rect(0, 0, out.Width(), out.Height()));
    // The pixels of body cell (4, ARow) of the grid painted at X.
    const auto cellPixels = [&](Integer X, Integer ARow) {
        const TRect cell = g.CellRect(4, ARow);
        std::vector<TColor> px;
        for (Integer y = cell.Top; y < cell.Bottom; ++y)
            for (Integer x = cell.Left; x < cell.Right; ++x) px.push_back(out.Canvas()->Pixels(X + x, 14 + y));
        return px;
    };
    for (size_t i = 0; i < styles.size(); ++i) {
        // The comparisons work within one style. Equal rows show that nothing but the state
        // affects the picture, unequal ones that the state can be seen, and the blank check that
        // an unchecked box is more than an empty white cell.
        g.ControlLook()->SetControlStyle(styles[i]);
        const Integer x = Integer(i) * (W + 10);
        PaintWholeGrid(g, *out.Canvas(), x, 0, u"Style " + IntToStr(Integer(styles[i])));
        ASSERT_FALSE(IsRectEmpty(g.CellRect(4, 1)));
        EXPECT_EQ(cellPixels(x, 1), cellPixels(x, 3)) << "two checked boxes alike, style " << i;
        EXPECT_EQ(cellPixels(x, 2), cellPixels(x, 4)) << "two unchecked boxes alike, style " << i;
        EXPECT_NE(cellPixels(x, 1), cellPixels(x, 2)) << "checked differs from unchecked, style " << i;
        const std::vector<TColor> blank(cellPixels(x, 2).size(), clWhite);
        EXPECT_NE(cellPixels(x, 2), blank) << "the unchecked box is drawn, style " << i;
    }
    const std::filesystem::path file = picturePath("ext_column_grid_check_boxes.png");
    SaveSurfaceToPng(out.Surface(), Utf8ToString(file.string()));
    ASSERT_TRUE(std::filesystem::exists(file));
    // A size limit instead of a comparison with a stored picture: it shows that something was
    // written, while the look itself is left to the eye.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// A column's float format is shown, so rows are sized to the formatted numbers: here wider than
// the stored ones, which would fit their column on one line.
TEST_F(ExtColumnGrid, RowsAreSizedToTheNumbersTheirColumnsFormat)
{
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    TBitmap measure;
    measure.Canvas()->Font()->Assign(g.Font());
    const Integer line = measure.Canvas()->TextHeight(u"gh");
    // The column is made just wide enough for 12.5 in the grid's own font: the text, the offset on
    // both sides and 4 pixels to spare. Longer text therefore has to break.
    g.SetColWidths(1, measure.Canvas()->TextWidth(u"12.5") + 2 * g.XYOffset.X + 4);
    g.SetCells(1, 1, u"12.5");
    g.SetCells(1, 2, u"7");
    // Takes the padding and the grid lines off the row height, so that what remains can be
    // compared with the height of a line of text.
    const auto textHeight = [&](Integer ARow) { return g.RowHeights(ARow) - g.TotalYOffset() - 2 * g.GridLineWidth(); };
    g.AutoSizeRows(false, 0);
    EXPECT_EQ(textHeight(1), line);
    // The stored texts do not change, only the format. Nine decimals make both numbers wider than
    // the column, so the second sizing must measure the formatted text and give both rows more
    // than one line.
    Item(1)->SetFloatFormat(u"%.9f");
    g.AutoSizeRows(false, 0);
    EXPECT_GT(textHeight(1), line) << "12.500000000 breaks";
    EXPECT_GT(textHeight(2), line) << "7.000000000 breaks";
}

}  // namespace
}  // namespace gw::test
