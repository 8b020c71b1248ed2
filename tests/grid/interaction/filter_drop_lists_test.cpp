// The header filter lists: opened by a release on the filter glyph (items, ticks, size, place),
// choosing with Enter, ticking, and closing on a press outside.
#include "grid/foundation/csv_utils.h"
#include "grid/interaction/filter_drop_lists.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/filter_drop_down.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "platform/ui/system_metrics.h"

#include <gtest/gtest.h>

#include <memory>

namespace gw {
namespace {

class TFilterListGrid : public TExtStringGrid {
public:
    using TExtStringGrid::FFilterCheckList;
    using TExtStringGrid::FFilterCol;
    using TExtStringGrid::FFilterDropList;
    using TExtStringGrid::FilterDropDownMouseUp;
    using TExtStringGrid::TExtStringGrid;
};

class FilterDropListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 640, 480);
        grid = new TFilterListGrid(form);
        grid->SetParent(form);
        grid->SetBounds(10, 10, 400, 300);
        grid->SetColCount(4);
        grid->SetRowCount(6);
        grid->SetDefaultColWidth(90);
        grid->SetFilterDropDownAuto(true);
        const char16_t* colours[] = {u"red", u"dark blue", u"green", u"red", u"dark blue"};
        for (Integer r = 1; r < 6; ++r) {
            grid->SetCellEx(1, r, colours[r - 1]);
            grid->SetCellEx(3, r, u"x" + IntToStr(r));
        }
        other = new TButton(form);
        other->SetParent(form);
        other->SetBounds(450, 400, 100, 28);
        form->Show();
        grid->SetFocus();
        h.ProcessMessages();
    }
    void TearDown() override { delete form; }
    TPoint Glyph(Integer ACol) const
    {
        const TRect r = grid->CellRect(ACol, 0);
        return {r.Right - 8, r.Top + 5};
    }
    bool OpenAt(Integer ACol)
    {
        const TPoint p = Glyph(ACol);
        const bool opened = grid->FilterDropDownMouseUp(p.X, p.Y);
        h.ProcessMessages();
        return opened;
    }
    std::vector<std::string> Items(TCustomListBox* L) const
    {
        std::vector<std::string> out;
        for (Integer i = 0; i < L->Count(); ++i) out.push_back(StringToUtf8(L->Items()->Strings(i)));
        return out;
    }
    Integer ShownDataRows() const { return grid->RowCount() - grid->FixedRows(); }
    THarness h;
    TForm* form = nullptr;
    TFilterListGrid* grid = nullptr;
    TButton* other = nullptr;
};

TEST_F(FilterDropListsTest, OpensOnlyOnTheGlyphOfAColumnWithValues)
{
    const TRect r = grid->CellRect(1, 0);
    struct Case {
        const char* Name;
        TPoint At;
        bool Opens;
    };
    const Case cases[] = {
        {"on the glyph", {r.Right - 8, r.Top + 5}, true},
        {"just inside the left end", {r.Right - 15, r.Top + 5}, true},
        {"on the left end", {r.Right - 16, r.Top + 5}, false},
        {"on the right margin", {r.Right - 3, r.Top + 5}, false},
        {"below the glyph", {r.Right - 8, r.Top + 19}, false},
        {"a data row", {r.Right - 8, grid->CellRect(1, 2).Top + 5}, false},
    };
    for (const Case& c : cases) {
        grid->FFilterCol = -1;
        EXPECT_EQ(grid->FilterDropDownMouseUp(c.At.X, c.At.Y), c.Opens) << c.Name;
        EXPECT_EQ(grid->FFilterCol, c.Opens ? 1 : -1) << c.Name;
        grid->FFilterDropList->SetVisible(false);
    }
    grid->SetFixedRows(2);
    grid->SetFilterDropDownRow(1);
    EXPECT_FALSE(OpenAt(1)) << "the glyph row moved";
}

TEST_F(FilterDropListsTest, AClickOnTheGlyphOpensTheListAndAClickOnACellClosesIt)
{
    h.Click(grid, Glyph(1));
    EXPECT_TRUE(grid->FFilterDropList->Visible());
    EXPECT_EQ(grid->FFilterCol, 1);
    EXPECT_EQ(Items(grid->FFilterDropList), (std::vector<std::string>{"(All)", "dark blue", "green", "red"}));
    const TRect cell = grid->CellRect(2, 3);
    h.Click(grid, {cell.Left + 5, cell.Top + 5});
    EXPECT_FALSE(grid->FFilterDropList->Visible());
    EXPECT_EQ(grid->FFilterCol, -1);
}

// Right to left the glyph is painted at the header cell's left on the screen, the mirror image of
// its left-to-right place: a click there opens the list and sorts nothing, a click at its
// left-to-right place is a header click.
TEST_F(FilterDropListsTest, RightToLeftTheGlyphOpensTheListWhereItShows)
{
    grid->SortSettings()->SetShow(true);
    grid->SetBiDiMode(bdRightToLeft);
    // The glyph's columns of pixels: where the header paints otherwise with the glyph on.
    auto picture = [&](bool Glyph) {
        grid->SetFilterDropDownAuto(Glyph);
        h.ProcessMessages();
        auto b = std::make_unique<TBitmap>();
        b->SetSize(grid->Width(), grid->Height());
        grid->PaintTo(*b->Canvas(), 0, 0);
        return b;
    };
    const auto off = picture(false), on = picture(true);
    const TRect r = grid->CellRect(1, 0);
    Integer first = -1, last = -1;
    for (Integer x = r.Left; x < r.Right; ++x)
        for (Integer y = r.Top; y < r.Bottom; ++y)
            if (on->Canvas()->Pixels(x, y) != off->Canvas()->Pixels(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0);
    ASSERT_LT(last, (r.Left + r.Right) / 2) << "the glyph stands at the cell's left";
    const TPoint glyph{(first + last) / 2, r.Top + 5};
    h.Click(grid, glyph);
    EXPECT_TRUE(grid->FFilterDropList->Visible());
    EXPECT_EQ(grid->FFilterCol, 1);
    EXPECT_EQ(grid->SortSettings()->Column, -1) << "a click on the glyph does not sort";
    h.Advance(1000);
    h.Click(grid, {r.Left + r.Right - 1 - glyph.X, glyph.Y});
    EXPECT_FALSE(grid->FFilterDropList->Visible()) << "the mirror image of the glyph's place is no glyph";
    EXPECT_EQ(grid->SortSettings()->Column, 1) << "but the header, which sorts";
}

TEST_F(FilterDropListsTest, SizeAndPlaceUnderTheHeader)
{
    TFilterDropDown& fd = *grid->FilterDropDown();
    struct Case {
        const char* Name;
        Integer Col;
        bool AutoSize, ColumnWidth;
    };
    const Case cases[] = {
        {"settings' size right of the glyph", 1, false, false},
        {"the column's width", 1, false, true},
        {"past the grid's right edge: ends at the column's edge", 3, false, false},
        {"sized to the items", 1, true, false},
    };
    for (const Case& c : cases) {
        fd.AutoSize = c.AutoSize;
        fd.ColumnWidth = c.ColumnWidth;
        grid->FFilterCol = -1;
        ASSERT_TRUE(OpenAt(c.Col)) << c.Name;
        TDropList* l = grid->FFilterDropList;
        const TRect cell = grid->CellRect(c.Col, 0);
        Integer w = 150, hgt = 150, left = cell.Right - 16;
        if (c.AutoSize) hgt = l->Count() * l->ItemHeight() + 2 * GetSystemMetrics(SM_CYEDGE);
        if (c.ColumnWidth) {
            left = cell.Left;
            w = cell.Width();
        }
        if (left + w > grid->Width()) left = cell.Right - w;
        EXPECT_EQ(l->Top(), cell.Top + 16) << c.Name;
        EXPECT_EQ(l->Left(), left) << c.Name;
        EXPECT_EQ(l->Height(), hgt) << c.Name;
        EXPECT_EQ(l->Width() == w, !c.AutoSize) << c.Name << ": the items' width is below 150";
        EXPECT_TRUE(l->Visible() && l->Focused()) << c.Name;
        EXPECT_EQ(l->Parent(), grid);
        l->SetVisible(false);
    }
}

TEST_F(FilterDropListsTest, EnterChoosesTheHighlightedEntryAndNothingGivesMinusOne)
{
    TDropList* l = grid->FFilterDropList;
    std::vector<Integer> chosen;
    const TDropSelectEvent apply = l->OnSelect;
    l->OnSelect = [&](TObject* S, Integer I) {
        chosen.push_back(I);
        apply(S, I);
    };
    ASSERT_TRUE(OpenAt(1));
    EXPECT_EQ(Items(l), (std::vector<std::string>{"(All)", "dark blue", "green", "red"}));
    EXPECT_EQ(l->ItemIndex(), 0);
    l->SetItemIndex(-1);
    h.Press(VK_RETURN);
    EXPECT_FALSE(l->Visible());
    EXPECT_EQ(ShownDataRows(), 5) << "nothing chosen, nothing changed";
    // The column stays noted as open until the next release elsewhere.
    EXPECT_EQ(grid->FFilterCol, 1);
    EXPECT_FALSE(grid->FilterDropDownMouseUp(5, grid->CellRect(0, 2).Top + 5));
    EXPECT_EQ(grid->FFilterCol, -1);

    ASSERT_TRUE(OpenAt(1));
    h.Press(VK_DOWN);
    h.Press(VK_RETURN);
    EXPECT_EQ(chosen, (std::vector<Integer>{-1, 1}));
    EXPECT_FALSE(l->Visible());
    EXPECT_EQ(grid->FFilterCol, -1);
    EXPECT_EQ(ShownDataRows(), 2) << "the two dark blue rows";
}

TEST_F(FilterDropListsTest, APressOutsideHidesTheListAndForgetsTheColumn)
{
    ASSERT_TRUE(OpenAt(1));
    h.Click(grid->FFilterDropList, {5, 5});
    EXPECT_EQ(ShownDataRows(), 5) << "(All) chosen by the click";
    ASSERT_TRUE(OpenAt(1));
    ASSERT_EQ(grid->FFilterCol, 1);
    h.Click(other);
    EXPECT_FALSE(grid->FFilterDropList->Visible());
    EXPECT_EQ(grid->FFilterCol, -1);

    grid->FilterDropDownCheck = true;
    ASSERT_TRUE(OpenAt(1));
    h.Click(other);
    EXPECT_FALSE(grid->FFilterCheckList->Visible());
    EXPECT_EQ(grid->FFilterCol, -1);
}

// The list's scroll bar scrolls it and chooses nothing: only a release on an entry chooses.
TEST_F(FilterDropListsTest, TheScrollBarScrollsTheListWithoutChoosing)
{
    grid->SetRowCount(41);
    for (Integer r = 1; r < 41; ++r) grid->SetCellEx(3, r, u"x" + IntToStr(100 + r));
    TDropList* l = grid->FFilterDropList;
    ASSERT_TRUE(OpenAt(3));
    ASSERT_GT(l->Count(), l->VisibleCount()) << "the list scrolls";
    const Integer bar = GetSystemMetrics(SM_CXVSCROLL);
    const TPoint down{l->ClientWidth() - bar / 2, l->ClientHeight() - 5};
    h.Click(l, down);
    EXPECT_TRUE(l->Visible());
    EXPECT_EQ(l->TopIndex(), 1);
    EXPECT_EQ(ShownDataRows(), 40);
    h.Advance(1000);
    h.Click(l, {5, 5});
    EXPECT_FALSE(l->Visible());
    EXPECT_EQ(ShownDataRows(), 1) << "the entry clicked chose its rows";
}

TEST_F(FilterDropListsTest, CheckListTicksByQuotedConditionAndAppliesEachTick)
{
    grid->FilterDropDownCheck = true;
    TFilterData* d = grid->Filter()->Add();
    d->Column = 1;
    d->Condition = u"\"dark blue\"";
    ASSERT_TRUE(OpenAt(1));
    TDropCheckList* l = grid->FFilterCheckList;
    EXPECT_EQ(Items(l), (std::vector<std::string>{"(All)", "dark blue", "green", "red"}));
    EXPECT_EQ((std::vector<bool>{l->Checked(0), l->Checked(1), l->Checked(2), l->Checked(3)}),
              (std::vector<bool>{false, true, false, false}));

    l->SetChecked(1, false);
    Integer applied = 0;
    grid->OnFilterCheck = [&](TObject*, Integer Col, Integer, const String&, String&, TDropCheckList* List) {
        EXPECT_EQ(Col, 1);
        EXPECT_EQ(List, l);
    };
    const TDropSelectEvent apply = l->OnSelect;
    l->OnSelect = [&](TObject* S, Integer I) {
        ++applied;
        EXPECT_EQ(I, -1);
        apply(S, I);
    };
    auto tick = [&](Integer Index) {
        const TRect r = l->ItemRect(Index);
        h.Click(l, {r.Left + 6, (r.Top + r.Bottom) / 2});
    };
    tick(2);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(grid->Filter()->Count(), 1);
    EXPECT_EQ(ShownDataRows(), 1) << "green";
    tick(3);
    EXPECT_EQ(applied, 2);
    ASSERT_EQ(grid->Filter()->Count(), 2);
    EXPECT_EQ(grid->Filter()->Items(0)->Operation, foNONE);
    EXPECT_EQ(grid->Filter()->Items(1)->Operation, foOR);
    EXPECT_EQ(ShownDataRows(), 3) << "green or red";
    EXPECT_TRUE(l->Visible()) << "the check list stays open";
    EXPECT_EQ(grid->FFilterCol, 1);
}

// A program's entry ("name=condition") shows ticked when the list opens again on the condition
// its tick set: it showed unticked, and the next tick, which sets the ticked entries anew, dropped
// the condition.
TEST_F(FilterDropListsTest, AProgramsTickedEntryShowsTickedWhenTheListOpensAgain)
{
    grid->FilterDropDownCheck = true;
    grid->OnGetColumnFilter = [](TObject*, Integer ACol, TStrings* List) {
        if (ACol == 3) List->Add(u"Low=x1*");
    };
    TDropCheckList* l = grid->FFilterCheckList;
    auto tick = [&](const String& Entry) {
        const Integer index = l->Items()->IndexOf(Entry);
        ASSERT_GE(index, 0);
        const TRect r = l->ItemRect(index);
        h.Click(l, {r.Left + 6, (r.Top + r.Bottom) / 2});
    };
    ASSERT_TRUE(OpenAt(3));
    tick(u"Low");
    EXPECT_EQ(ShownDataRows(), 1);
    h.Click(other);
    ASSERT_FALSE(l->Visible());
    ASSERT_TRUE(OpenAt(3));
    EXPECT_TRUE(l->Checked(l->Items()->IndexOf(u"Low")));
    tick(u"x2");
    EXPECT_EQ(ShownDataRows(), 2) << "x1 by the program's entry, or x2";
}

TEST_F(FilterDropListsTest, TicksKeepToTheEntriesTheOpenListShows)
{
    // Values of the shown rows only: once a tick has filtered, the column offers fewer values
    // than the open list shows. A further tick still means the entry it was made on.
    grid->FilterDropDownCheck = true;
    grid->FilterIncremental = true;
    ASSERT_TRUE(OpenAt(1));
    TDropCheckList* l = grid->FFilterCheckList;
    ASSERT_EQ(Items(l), (std::vector<std::string>{"(All)", "dark blue", "green", "red"}));
    auto tick = [&](Integer Index) {
        const TRect r = l->ItemRect(Index);
        h.Click(l, {r.Left + 6, (r.Top + r.Bottom) / 2});
    };
    tick(2);
    EXPECT_EQ(ShownDataRows(), 1) << "green";
    tick(3);
    ASSERT_EQ(grid->Filter()->Count(), 2);
    EXPECT_EQ(grid->Filter()->Items(1)->Condition, u"red");
    EXPECT_EQ(ShownDataRows(), 3) << "green or red";
    tick(1);
    EXPECT_EQ(ShownDataRows(), 5) << "and dark blue: every row";
}

// The list offers each value as the filter tests it, so that every entry chosen shows its rows:
// a hidden row's text through the display hook, as the shown rows' (it offered the stored text,
// an entry no row matches, beside the shown one); a wide-encoded text decoded (it offered the
// encoded text, and a last character whose low byte is a blank's code was trimmed off before
// the test decoded the text).
TEST_F(FilterDropListsTest, TheListOffersTheValuesTheFilterTests)
{
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        std::vector<std::string> Items;
        Integer Chosen;  // entry chosen
        Integer Rows;  // data rows shown then
    };
    const TCase cases[] = {
        {"a hidden row through the display hook",
         [this] {
             grid->OnGetDisplText = [](TObject*, Integer ACol, Integer, String& Value) {
                 if (ACol == 3) Value = u"#" + Value;
             };
             grid->HideRow(2);
         },
         {"(All)", "#x1", "#x2", "#x3", "#x4", "#x5"},
         3,
         1},
        {"wide-encoded texts",
         [this] {
             grid->SetCellEx(3, 1, EncodeWideCellText(u"\u65E5\u672C"));
             grid->SetCellEx(3, 2, u"  " + EncodeWideCellText(u"\u65E5\u672C"));
             grid->SetCellEx(3, 4, EncodeWideCellText(u"a\u0120"));
         },
         {"(All)", "a\u0120", "x3", "x5", "\u65E5\u672C"},
         4,
         2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        c.Arrange();
        ASSERT_TRUE(OpenAt(3));
        TDropList* l = grid->FFilterDropList;
        std::vector<std::string> items = Items(l);
        EXPECT_EQ(items, c.Items);
        l->SetItemIndex(c.Chosen);
        h.Press(VK_RETURN);
        EXPECT_EQ(ShownDataRows(), c.Rows);
        TearDown();
    }
    SetUp();
}

// A filter chosen from a column's list stays with that column when columns move, as the sort
// column does: applied again (by the next choice in any list), it tested whichever column had
// come to stand at the old place and hid the wrong rows.
TEST_F(FilterDropListsTest, AChosenFilterMovesWithItsColumn)
{
    struct TCase {
        Integer From, To;
        Integer Filtered;  // where column 1 stands after the move
    };
    const TCase cases[] = {{1, 3, 3}, {0, 2, 0}, {3, 0, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.To));
        SetUp();
        ASSERT_TRUE(OpenAt(1));
        grid->FFilterDropList->SetItemIndex(2);  // green
        h.Press(VK_RETURN);
        ASSERT_EQ(ShownDataRows(), 1);
        grid->MoveColumn(c.From, c.To);
        ASSERT_EQ(grid->Filter()->Count(), 1);
        EXPECT_EQ(grid->Filter()->Items(0)->Column, c.Filtered);
        grid->SetFilterActive(false);
        grid->SetFilterActive(true);
        ASSERT_EQ(ShownDataRows(), 1);
        EXPECT_EQ(grid->GetCellEx(c.Filtered, 1), u"green");
        TearDown();
    }
    SetUp();
}

}  // namespace
}  // namespace gw
