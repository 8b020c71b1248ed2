// The string grid's cell graphics: attaching and removing records by kind, who frees which
// object, the shared row check box of column 0, markers, comments, cell scroll bars, images,
// button and expand geometry, and the sort key of bitmaps.
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/string_list.h"
#include "platform/ui/forms.h"
#include "tests/grid/model/counted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Opens the record lookups and the event hooks of the grid to the tests, which check the stored
// fields directly and fire the hooks without any mouse input.
class TGraphicGrid : public TExtStringGrid {
public:
    using TExtStringGrid::DoColorSelect;
    using TExtStringGrid::DoImageSelect;
    using TExtStringGrid::DoRatingChange;
    using TExtStringGrid::GetCellGraphic;
    using TExtStringGrid::GetCellType;
    using TExtStringGrid::TExtStringGrid;
};

class ExtStringGridGraphics : public ::testing::Test {
protected:
    THarness h;
    TGraphicGrid g{nullptr};
    // Declared ahead of the counted objects because members are initialised in order and each of
    // them is given this counter.
    int deaths = 0;
    Counted<TBitmap> bitmap{deaths};
    Counted<TBitmap> other{deaths};
    Counted<TIcon> icon{deaths};
    Counted<TStringList> items{deaths};
};

// Each row attaches one graphic, checks the type stored, and tries one removal. A removal meant
// for another kind must return false and leave the record. RemoveButton takes plain and bit
// buttons alike, while RemoveBitButton refuses a plain one.
TEST_F(ExtStringGridGraphics, RemovingTakesOnlyItsOwnKindAndFreesOnlyWhatTheGridMade)
{
    using Attach = std::function<void(TGraphicGrid&)>;
    using Remove = std::function<bool(TGraphicGrid&)>;
    struct Case {
        const char* Name;
        Attach Add;
        TCellType Type;
        Remove Take;
        bool Gone;
    };
    // One cell serves the whole table, so each pass of the loop has to leave it empty for the
    // next.
    const Integer c = 2;
    const Integer r = 3;
    const std::vector<Case> cases = {
        {"supplied bitmap, RemoveBitmap", [&](auto& G) { G.AddBitmap(c, r, &bitmap, false, haLeft, vaTop); }, ctBitmap,
         [&](auto& G) { return G.RemoveBitmap(c, r); }, true},
        {"supplied bitmap, RemovePicture", [&](auto& G) { G.AddBitmap(c, r, &bitmap, false, haLeft, vaTop); }, ctBitmap,
         [&](auto& G) { return G.RemovePicture(c, r); }, false},
        {"created bitmap, RemoveBitmap", [&](auto& G) { G.CreateBitmap(c, r, true, haLeft, vaTop); }, ctBitmap,
         [&](auto& G) { return G.RemoveBitmap(c, r); }, true},
        {"created picture, RemoveBitmap", [&](auto& G) { G.CreatePicture(c, r, false, Stretch, 0, haLeft, vaTop); },
         ctPicture, [&](auto& G) { return G.RemoveBitmap(c, r); }, false},
        {"created picture, RemovePicture", [&](auto& G) { G.CreatePicture(c, r, false, Stretch, 0, haLeft, vaTop); },
         ctPicture, [&](auto& G) { return G.RemovePicture(c, r); }, true},
        {"created file picture, RemoveFilePicture",
         [&](auto& G) { G.CreateFilePicture(c, r, false, noStretch, 0, haLeft, vaTop); }, ctFilePicture,
         [&](auto& G) { return G.RemoveFilePicture(c, r); }, true},
        {"supplied icon, RemoveIcon", [&](auto& G) { G.AddIcon(c, r, &icon, haLeft, vaTop); }, ctIcon,
         [&](auto& G) { return G.RemoveIcon(c, r); }, true},
        {"created icon, RemoveBitmap", [&](auto& G) { G.CreateIcon(c, r, haLeft, vaTop); }, ctIcon,
         [&](auto& G) { return G.RemoveBitmap(c, r); }, false},
        {"button, RemoveButton", [&](auto& G) { G.AddButton(c, r, 40, 20, u"Go", haLeft, vaTop); }, ctButton,
         [&](auto& G) { return G.RemoveButton(c, r); }, true},
        {"created bit button, RemoveButton", [&](auto& G) { G.CreateBitButton(c, r, 40, 20, u"Go", haLeft, vaTop); },
         ctBitButton, [&](auto& G) { return G.RemoveButton(c, r); }, true},
        {"supplied bit button, RemoveBitButton",
         [&](auto& G) { G.AddBitButton(c, r, 40, 20, u"Go", &bitmap, haLeft, vaTop); }, ctBitButton,
         [&](auto& G) { return G.RemoveBitButton(c, r); }, true},
        {"button, RemoveBitButton", [&](auto& G) { G.AddButton(c, r, 40, 20, u"Go", haLeft, vaTop); }, ctButton,
         [&](auto& G) { return G.RemoveBitButton(c, r); }, false},
        {"supplied radio list, RemoveRadio", [&](auto& G) { G.AddRadio(c, r, 0, 0, &items); }, ctRadio,
         [&](auto& G) { return G.RemoveRadio(c, r); }, true},
        {"created radio list, RemoveRadio", [&](auto& G) { G.CreateRadio(c, r, 1, 0)->Add(u"one"); }, ctRadio,
         [&](auto& G) { return G.RemoveRadio(c, r); }, true},
        {"comment, RemoveShape", [&](auto& G) { G.AddComment(c, r, u"note"); }, ctComment,
         [&](auto& G) { return G.RemoveShape(c, r); }, false},
        {"comment, RemoveComment", [&](auto& G) { G.AddComment(c, r, u"note"); }, ctComment,
         [&](auto& G) { return G.RemoveComment(c, r); }, true},
        {"shape, RemoveShape", [&](auto& G) { G.AddShape(c, r, csCircle, clRed, clBlack, haLeft, vaTop); }, ctShape,
         [&](auto& G) { return G.RemoveShape(c, r); }, true},
        {"rating, RemoveRating", [&](auto& G) { G.AddRating(c, r, 5, clYellow, clGray); }, ctRating,
         [&](auto& G) { return G.RemoveRating(c, r); }, true},
        {"progress, RemoveExtProgress", [&](auto& G) { G.AddProgress(c, r, clBlue, clWhite); }, ctProgress,
         [&](auto& G) { return G.RemoveExtProgress(c, r); }, false},
        {"ext progress, RemoveExtProgress", [&](auto& G) { G.AddExtProgress(c, r, 0, 10); }, ctXPProgress,
         [&](auto& G) { return G.RemoveExtProgress(c, r); }, true},
        {"pie, RemoveProgressPie", [&](auto& G) { G.AddProgressPie(c, r, clRed, 30); }, ctProgressPie,
         [&](auto& G) { return G.RemoveProgressPie(c, r); }, true},
        {"range, RemoveRangeIndicator", [&](auto& G) { G.AddRangeIndicator(c, r, 10, clRed, clGreen, true); },
         ctRangeIndicator, [&](auto& G) { return G.RemoveRangeIndicator(c, r); }, true},
        {"scroll bar, RemoveScrollBar", [&](auto& G) { G.AddScrollBar(c, r, false); }, ctScrollbar,
         [&](auto& G) { return G.RemoveScrollBar(c, r); }, true},
        {"rotated, RemoveRotated", [&](auto& G) { G.AddRotated(c, r, 90, u"up"); }, ctRotated,
         [&](auto& G) { return G.RemoveRotated(c, r); }, true},
        {"interfaced, RemoveInterfacedCell", [&](auto& G) { G.AddInterfacedCell(c, r, &items); }, ctInterface,
         [&](auto& G) { return G.RemoveInterfacedCell(c, r); }, true},
        {"marker only, RemoveComment", [&](auto& G) { G.AddMarker(c, r, 1, 2); }, ctEmpty,
         [&](auto& G) { return G.RemoveComment(c, r); }, false},
        {"expand, RemoveExpand", [&](auto& G) { G.AddExpand(c, r, 60); }, ctExpand,
         [&](auto& G) { return G.RemoveExpand(c, r); }, true},
        {"balloon, RemoveExpand", [&](auto& G) { G.AddBalloon(c, r, u"T", u"x", biInfo); }, ctBalloon,
         [&](auto& G) { return G.RemoveExpand(c, r); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        k.Add(g);
        ASSERT_NE(g.GetCellGraphic(c, r), nullptr);
        EXPECT_EQ(g.GetCellGraphic(c, r)->CellType, k.Type);
        EXPECT_EQ(k.Take(g), k.Gone);
        // The return value and the record must agree: a removal that reports success but leaves
        // the record, or the other way round, fails here.
        EXPECT_EQ(g.GetCellGraphic(c, r) == nullptr, k.Gone);
        // The counter is never reset, so a supplied object freed by the clean-up at the end of one
        // pass is noticed in the next.
        EXPECT_EQ(deaths, 0) << "an object the caller supplied is never freed";
        // Clears what a refused removal left behind. The result is not checked, since it depends
        // on the row: where the removal worked there is nothing left to take. The second call
        // below must then return false.
        g.RemoveCellGraphic(c, r);
        EXPECT_EQ(g.GetCellGraphic(c, r), nullptr);
        EXPECT_FALSE(g.RemoveCellGraphic(c, r)) << "nothing left to remove";
    }
    // Objects the grid made die with their record (the leak check sees any that does not).
}

// A cell holds one graphic record at a time, and its text is kept apart from it. Replacing a
// record frees the object in it only if the grid created that object, which CellCreated tells.
TEST_F(ExtStringGridGraphics, AddingReplacesTheGraphicAndKeepsTheText)
{
    g.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop);
    EXPECT_EQ(g.GetCellEx(1, 1), u"") << "no text left behind by attaching to an empty cell";
    EXPECT_EQ(g.GetBitmap(1, 1), &bitmap);
    EXPECT_TRUE(g.HasBitmap(1, 1));

    g.AddBitmap(1, 1, &other, false, haLeft, vaTop);
    EXPECT_EQ(g.GetBitmap(1, 1), &other);
    EXPECT_EQ(deaths, 0) << "a replaced supplied bitmap stays the caller's";

    // The grid owns what CreateBitmap returns, and the pointer is good only until the cell's
    // graphic is replaced or removed. It must not be used after the next AddBitmap.
    TBitmap* made = g.CreateBitmap(1, 1, true, haCenter, vaCenter);
    EXPECT_EQ(g.GetBitmap(1, 1), made);
    EXPECT_TRUE(g.GetCellGraphic(1, 1)->CellCreated);
    g.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop);  // frees `made`; the leak check would tell
    EXPECT_FALSE(g.GetCellGraphic(1, 1)->CellCreated);

    // The counterpart to the empty cell above: a text that was there before the icon is still
    // there after it.
    g.SetCellEx(2, 2, u"abc");
    g.AddIcon(2, 2, &icon, haLeft, vaTop);
    EXPECT_EQ(g.GetCellEx(2, 2), u"abc");
    EXPECT_EQ(g.GetBitmap(2, 2), nullptr) << "an icon is no bitmap";
    EXPECT_EQ(deaths, 0);
}

// While the row select setting is on, column 0 answers with one shared row check box in place of
// the cell's own record. The cell's record stays underneath and shows again when the setting goes
// off.
TEST_F(ExtStringGridGraphics, RowCheckBoxOfColumnZeroIsSharedAndNeverFreed)
{
    g.MouseActions()->SetHotmailRowSelect(true);
    // Row 0 is included, so the header cell of column 0 reads as a row check box too. Column 1 is
    // not affected.
    for (Integer r = 0; r < g.RowCount(); ++r) EXPECT_EQ(g.GetCellType(0, r), ctRowCheckBox) << r;
    EXPECT_EQ(g.GetCellType(1, 1), ctEmpty);

    // Attaching in column 0 works on the cell's own slot: the old record there is freed, the
    // shared one is not touched; the leak and double-free checks watch both.
    g.CreateBitmap(0, 2, false, haLeft, vaTop);
    // Replaces the bitmap the grid has just created in this slot, although the lookup shows the
    // shared record at that moment. Freeing by lookup would hit the shared one.
    g.AddBitmap(0, 2, &bitmap, false, haLeft, vaTop);
    EXPECT_EQ(g.GetCellType(0, 2), ctRowCheckBox);
    EXPECT_FALSE(g.RemoveBitmap(0, 2)) << "the cell reads as a row check box";

    g.MouseActions()->SetHotmailRowSelect(false);
    EXPECT_EQ(g.GetBitmap(0, 2), &bitmap) << "the cell's own record survived";
    EXPECT_TRUE(g.RemoveBitmap(0, 2));
    EXPECT_EQ(deaths, 0);
}

TEST_F(ExtStringGridGraphics, TypeTestsLookAtTheBaseCell)
{
    g.AddButton(1, 1, 30, 16, u"b", haLeft, vaTop);
    g.AddCheckBox(3, 1, true, false);
    g.AddRating(3, 3, 5, clRed, clGray);
    // The merge starts at (1, 1) and spans two columns and two rows, so (2, 1) and (2, 2) have no
    // graphic of their own and answer for the button attached before.
    g.MergeCells(1, 1, 2, 2);
    EXPECT_TRUE(g.HasButton(2, 2)) << "a merged cell answers for its base";
    EXPECT_TRUE(g.HasControlGraphic(2, 1));
    EXPECT_FALSE(g.HasCheckBox(2, 2));
    EXPECT_TRUE(g.HasCheckBox(3, 1));
    EXPECT_FALSE(g.HasDataCheckBox(3, 1));
    // A rating has its own test and does not count as a control graphic, while the button does.
    EXPECT_TRUE(g.HasRating(3, 3));
    EXPECT_FALSE(g.HasControlGraphic(3, 3));
    // Negative coordinates are answered with false or ctEmpty, so callers may pass the result of a
    // failed lookup without checking it first.
    EXPECT_FALSE(g.HasButton(-1, 1));
    EXPECT_FALSE(g.HasCheckBox(3, -1));
    EXPECT_EQ(g.GetCellType(-1, 0), ctEmpty);

    g.AddDataImage(4, 4, 1, haLeft, vaTop);
    EXPECT_FALSE(g.HasDataImage(4, 4)) << "no image list, no data image";
    TCustomImageList images;
    g.GridImages = &images;
    // Attached again now that the grid has an image list. The index 3 is also written as the
    // cell's text, because a data graphic shows a value held in the cell.
    g.AddDataImage(4, 4, 3, haLeft, vaTop);
    EXPECT_TRUE(g.HasDataImage(4, 4));
    EXPECT_TRUE(g.HasDataGraphic(4, 4));
    EXPECT_EQ(g.GetCellEx(4, 4), u"3") << "an empty cell gets the index as its value";
    // Removing the data image clears the text as well, unlike the other graphics, where the text
    // stays.
    EXPECT_TRUE(g.RemoveDataImage(4, 4));
    EXPECT_EQ(g.GetCellEx(4, 4), u"");
    // The list is a local and dies before the fixture's grid, which must not keep pointing to it.
    g.GridImages = nullptr;
}

// Covers the kinds whose setters depend on what the cell already holds: a marker joins an existing
// record, a comment is changed or created but does not displace a button, and a shape colour or
// scroll position belongs to its own kind.
TEST_F(ExtStringGridGraphics, MarkersCommentsShapesAndScrollBars)
{
    g.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop);
    g.AddMarker(1, 1, 4, 3);
    // Started at -1 so that the zeros expected further down prove that GetMarker writes both
    // values even when there is no marker.
    Integer pos = -1;
    Integer len = -1;
    g.GetMarker(1, 1, pos, len);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(len, 3);
    EXPECT_EQ(g.GetBitmap(1, 1), &bitmap) << "the marker rides on the bitmap's record";
    g.RemoveMarker(1, 1);
    g.GetMarker(1, 1, pos, len);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(g.GetBitmap(1, 1), &bitmap);
    // On a cell without a graphic the marker needs a record of its own, with the type ctEmpty.
    // Such a record is dropped along with its marker, while the bitmap's record at (1, 1) merely
    // loses the marker.
    g.AddMarker(2, 1, 0, 1);
    EXPECT_EQ(g.GetCellType(2, 1), ctEmpty);
    g.RemoveAllMarkers();
    EXPECT_EQ(g.GetCellGraphic(2, 1), nullptr) << "a marker-only record goes";
    EXPECT_EQ(g.GetBitmap(1, 1), &bitmap);
    g.GetMarker(3, 3, pos, len);
    EXPECT_EQ(pos + len, 0);

    g.AddComment(2, 2, u"first");
    // For a comment CellIndex holds its colour, and without one given it is the control look's
    // comment colour. Other kinds use the same field differently.
    EXPECT_EQ(TColor(g.GetCellGraphic(2, 2)->CellIndex), g.ControlLook()->CommentColor());
    g.SetComment(2, 2, u"second");
    EXPECT_EQ(g.GetComment(2, 2), u"second");
    // The button's record is of another kind, so SetComment leaves it and its caption alone. On
    // the empty cell (4, 2) the same call creates a comment.
    g.AddButton(3, 2, 10, 10, u"b", haLeft, vaTop);
    g.SetComment(3, 2, u"ignored");
    EXPECT_EQ(g.GetComment(3, 2), u"");
    EXPECT_EQ(g.GetButtonText(3, 2), u"b");
    g.SetComment(4, 2, u"new");
    EXPECT_EQ(g.GetComment(4, 2), u"new");
    g.RemoveAllComments();
    String comment;
    EXPECT_FALSE(g.IsComment(2, 2, comment));
    EXPECT_FALSE(g.IsComment(4, 2, comment));
    EXPECT_TRUE(g.HasButton(3, 2));

    // The value returned for a cell without a shape; the cell holds the button here.
    EXPECT_EQ(g.GetShapeColor(3, 2), TColor(0x1FFFFFFF));
    g.AddShape(1, 3, csStar, clRed, clBlack, haLeft, vaTop);
    g.SetShapeColor(1, 3, clGreen);
    EXPECT_EQ(g.GetShapeColor(1, 3), clGreen);
    g.SetShapeColor(3, 2, clGreen);
    // A button keeps its two sizes in CellIndex, 16 bits apart: 10 and 10 make 655370. Writing a
    // shape colour into that field would destroy them.
    EXPECT_EQ(g.GetCellGraphic(3, 2)->CellIndex, Integer((10 << 16) | 10)) << "no shape, no change";

    // Without a scroll bar both getters answer with -1. A new bar starts with the range 0 to 100.
    EXPECT_EQ(g.GetScrollPosition(2, 3), -1);
    EXPECT_EQ(g.GetScrollProp(2, 3), (TPoint{-1, -1}));
    g.AddScrollBar(2, 3, false);
    EXPECT_EQ(g.GetScrollProp(2, 3), (TPoint{0, 100}));
    g.SetScrollPosition(2, 3, 40);
    // Changing the range leaves the position alone: 40 lies between 10 and 200 and is still 40
    // afterwards.
    g.SetScrollProp(2, 3, {10, 200});
    EXPECT_EQ(g.GetScrollPosition(2, 3), 40);
    EXPECT_EQ(g.GetScrollProp(2, 3), (TPoint{10, 200}));
    EXPECT_FALSE(g.HasAutoRangeScrollBar(2, 3));
}

// The grid noting the cells it repaints, and whether it repainted the whole.
class TRepaintGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    void RepaintCell(Integer ACol, Integer ARow) override
    {
        Repainted.emplace_back(ACol, ARow);
        TExtStringGrid::RepaintCell(ACol, ARow);
    }
    void Invalidate() override
    {
        Whole = true;
        TExtStringGrid::Invalidate();
    }
    // Pairs have a ready-made order, which the sorting and the removal of duplicates in the tests
    // below rely on.
    std::vector<std::pair<Integer, Integer>> Repainted;
    bool Whole = false;
};

// Cell properties, the cells they belong to and their check boxes and radio groups are kept by
// stored column: what changes in them repaints the column the cell shows in, and nothing while it
// is hidden (the displayed column of that number is another cell's).
TEST(ExtStringGridCellRepaints, AStoredCellRepaintsTheColumnItShowsIn)
{
    using TCells = std::vector<std::pair<Integer, Integer>>;
    // With real column 1 hidden, column 0 still shows at 0, column 3 shows at 2 and column 4 at 3.
    // The change names the stored column and the expectation names the displayed one.
    const struct {
        const char* Name;
        std::function<void(TExtStringGrid&)> Change;
        TCells Repainted;
    } cases[] = {
        {"a marker on a plain cell after the hidden column",
         [](TExtStringGrid& G) { G.AddMarker(3, 1, 0, 1); },
         {{2, 1}}},
        {"the colour of a cell before it",
         [](TExtStringGrid& G) { G.GetCellProperties(0, 2)->SetBrushColor(clRed); },
         {{0, 2}}},
        {"the colour of a hidden column's cell",
         [](TExtStringGrid& G) { G.GetCellProperties(1, 2)->SetBrushColor(clRed); },
         {}},
        {"the text of a cell with properties after it", [](TExtStringGrid& G) { G.SetCellEx(4, 2, u"x"); }, {{3, 2}}},
        {"a check box's state set",
         [](TExtStringGrid& G) {
             G.AddCheckBox(3, 1, false, false);
             G.SetCheckBoxState(3, 1, true);
         },
         {{2, 1}}},
        {"a tri-state box's state set",
         [](TExtStringGrid& G) {
             G.AddCheckBox(3, 1, cbUnchecked);
             G.SetCheckBoxState(3, 1, cbGrayed);
         },
         {{2, 1}}},
        {"every box of the column checked",
         [](TExtStringGrid& G) {
             G.AddCheckBox(3, 1, false, false);
             G.CheckAll(3);
         },
         {{2, 1}}},
        {"a radio group's item set",
         [](TExtStringGrid& G) {
             G.CreateRadio(3, 1, 0, 0)->Add(u"a");
             G.SetRadioIdx(3, 1, 0);
         },
         {{2, 1}}},
    };
    THarness h;
    // Made outside the loop, so it outlives the grid of each pass, which has it as its parent.
    TForm form(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRepaintGrid g(nullptr);
        g.SetParent(&form);
        g.SetColCount(5);
        g.SetRowCount(3);
        // Gives the cell (4, 2) its properties in advance, by stored column, for the row that only
        // sets that cell's text. It runs before the list is cleared, so it adds nothing to the
        // result.
        g.GetCellProperties(4, 2);
        g.HideColumn(1);
        g.Repainted.clear();
        c.Change(g);
        // Some changes attach a control and then set its state, so a cell may be repainted several
        // times. Sorting and dropping duplicates leaves the question of which cells were touched,
        // not how often.
        std::sort(g.Repainted.begin(), g.Repainted.end());
        g.Repainted.erase(std::unique(g.Repainted.begin(), g.Repainted.end()), g.Repainted.end());
        EXPECT_EQ(g.Repainted, c.Repainted);
    }
}

// A cell's list of images repaints the cell it is in when it changes: the cell as it is found
// after rows were inserted, removed, moved or sorted, the whole grid when its column moved.
TEST(ExtStringGridCellRepaints, AListOfImagesRepaintsTheCellItMovedTo)
{
    using TCells = std::vector<std::pair<Integer, Integer>>;
    // The image list starts at (1, 2). Now is where it must be found after the move, and Repainted
    // is what a change to it must repaint there. After a column move no single cell is repainted
    // but the whole grid is.
    const struct {
        const char* Name;
        std::function<void(TExtStringGrid&)> Move;
        TPoint Now;
        TCells Repainted;
        bool Whole;
    } cases[] = {
        {"left in place", [](TExtStringGrid&) {}, {1, 2}, {{1, 2}}, false},
        {"a row inserted above", [](TExtStringGrid& G) { G.InsertRows(1, 1, true); }, {1, 3}, {{1, 3}}, false},
        {"a row removed above", [](TExtStringGrid& G) { G.RemoveRows(1, 1); }, {1, 1}, {{1, 1}}, false},
        {"its row moved down", [](TExtStringGrid& G) { G.MoveRow(2, 4); }, {1, 4}, {{1, 4}}, false},
        {"the rows sorted",
         [](TExtStringGrid& G) {
             // The list's row 2 gets the text e, the greatest of the five, so sorting by column 2
             // takes it from row 2 to row 5.
             const char16_t* texts[] = {u"b", u"e", u"a", u"c", u"d"};
             for (Integer r = 1; r <= 5; ++r) G.SetCells(2, r, texts[r - 1]);
             G.SortByColumn(2);
         },
         {1, 5},
         {{1, 5}},
         false},
        {"its column moved", [](TExtStringGrid& G) { G.MoveColumn(1, 3); }, {3, 2}, {}, true},
    };
    THarness h;
    TForm form(nullptr);
    // Declared before the loop, so it outlives the grids that point to it and needs no resetting
    // at the end of a pass.
    TCustomImageList images;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRepaintGrid g(nullptr);
        g.SetParent(&form);
        g.SetColCount(5);
        g.SetRowCount(6);
        // Has to come before AddMultiImage, which attaches nothing while the grid has no image
        // list.
        g.GridImages = &images;
        g.AddMultiImage(1, 2, 0, haLeft, vaTop);
        c.Move(g);
        TIntList* list = g.GetCellImages(c.Now.X, c.Now.Y);
        ASSERT_NE(list, nullptr);
        // Cleared after the move, which may repaint by itself, so that what follows comes from the
        // change to the list alone.
        g.Repainted.clear();
        g.Whole = false;
        list->Add(1);
        // Compared without dropping duplicates: one added image means exactly one repaint of the
        // cell, or none where the whole grid is repainted.
        EXPECT_EQ(g.Repainted, c.Repainted);
        EXPECT_EQ(g.Whole, c.Whole);
    }
}

// Image graphics hold numbers into the grid's image list. Without that list, adding one leaves the
// cell without a record, and reading an index gives -1.
TEST_F(ExtStringGridGraphics, ImagesNeedTheGridsImageList)
{
    g.AddImageIdx(1, 1, 2, haLeft, vaTop);
    g.AddMultiImage(1, 2, 0, haLeft, vaTop);
    EXPECT_EQ(g.GetCellGraphic(1, 1), nullptr);
    EXPECT_EQ(g.GetCellGraphic(1, 2), nullptr);

    TCustomImageList images;
    g.GridImages = &images;
    g.AddImageIdx(1, 1, 2, haLeft, vaTop);
    EXPECT_EQ(g.GetImageIdx(1, 1), 2);
    g.SetImageIdx(1, 1, 5);
    EXPECT_EQ(g.GetImageIdx(1, 1), 5);
    EXPECT_EQ(g.GetImageIdx(2, 1), -1);
    g.AddMultiImage(1, 2, 0, haLeft, vaTop);
    ASSERT_NE(g.GetCellImages(1, 2), nullptr);
    g.GetCellImages(1, 2)->Add(3);
    EXPECT_TRUE(g.GetCellGraphic(1, 2)->CellBoolean) << "direction 0 lays images side by side";
    // The cell (1, 1) has a single image index and no list of images, so there is nothing to
    // return.
    EXPECT_EQ(g.GetCellImages(1, 1), nullptr);
    // Also needed because the list is a local that dies before the grid. The record at (1, 1) is
    // still there, but its index cannot be read any more.
    g.GridImages = nullptr;
    EXPECT_EQ(g.GetImageIdx(1, 1), -1) << "read only while the list is set";
}

TEST_F(ExtStringGridGraphics, RotatedTextAndSortKeys)
{
    // Angles are brought into the range of a full turn: -90 plus 360 is stored as 270. The rotated
    // text becomes the cell's text as well.
    g.AddRotated(1, 1, -90, u"side");
    Integer angle = 0;
    EXPECT_TRUE(g.IsRotated(1, 1, angle));
    EXPECT_EQ(angle, 270);
    EXPECT_EQ(g.GetCellEx(1, 1), u"side");
    g.AddComment(2, 1, u"c");
    // SetRotated works on the record it finds and changes its kind, so the cell is no longer a
    // comment afterwards.
    g.SetRotated(2, 1, 45);
    EXPECT_TRUE(g.IsRotated(2, 1, angle)) << "the existing record turns rotated";
    EXPECT_EQ(angle, 45);
    EXPECT_FALSE(g.IsRotated(3, 1));

    TCustomImageList images;
    g.GridImages = &images;
    // The first row gets the bitmap declared second in the fixture. Later members lie at higher
    // addresses, so keys taken from the address would put these two the other way round.
    g.AddBitmap(1, 2, &other, false, haLeft, vaTop);
    g.AddBitmap(1, 3, &bitmap, false, haLeft, vaTop);
    g.AddBitmap(1, 4, &other, false, haLeft, vaTop);
    g.AddImageIdx(1, 5, 7, haLeft, vaTop);
    const Integer first = g.GetGraphicSortKey(1, 2);
    const Integer second = g.GetGraphicSortKey(1, 3);
    EXPECT_EQ(first, 0) << "numbered in the order first seen, not by address";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(g.GetGraphicSortKey(1, 4), first) << "the same bitmap keeps its number";
    // An image index is its own sort key, 7 here, and a cell without a graphic gets -1, which
    // sorts before the others.
    EXPECT_EQ(g.GetGraphicSortKey(1, 5), 7);
    EXPECT_EQ(g.GetGraphicSortKey(3, 3), -1);
    g.GridImages = nullptr;
}

// The rectangles are in grid coordinates. Round column widths and row heights and no grid lines
// put the cell (1, 1) at 100, 40 to 200, 60, which the numbers below are counted from.
TEST_F(ExtStringGridGraphics, ButtonAndExpandRectanglesSitInTheCell)
{
    g.SetGridLineWidth(0);
    g.SetColWidths(0, 100);
    g.SetColWidths(1, 100);
    g.SetRowHeights(0, 40);
    g.SetRowHeights(1, 20);
    const TRect cell = g.CellRect(1, 1);
    ASSERT_EQ(cell, (TRect{100, 40, 200, 60})) << "the fixture's cell";

    g.AddExpand(1, 1, 80);
    // The expand box is 11 by 11 and sits in the top right corner, 2 in from the cell's right edge
    // at 200 and 2 below its top at 40.
    EXPECT_EQ(g.CellExpandRect(1, 1), (TRect{187, 42, 198, 53}));
    EXPECT_EQ(g.CellExpandRect(2, 1), TRect{});
    // Expanded, the answer is the 80 given when the graphic was added; collapsed, it is the row's
    // present height of 20. A cell without the record gets the default row height.
    EXPECT_EQ(g.GetExpandHeight(1, 1, true), 80);
    EXPECT_EQ(g.GetExpandHeight(1, 1, false), 20);
    EXPECT_EQ(g.GetExpandHeight(2, 2, true), g.DefaultRowHeight());
    EXPECT_FALSE(g.GetExpandState(1, 1));
    // The return value is the new state, so two calls give true and then false. Without a record
    // nothing is toggled and the answer stays false.
    EXPECT_TRUE(g.ToggleExpand(1, 1));
    EXPECT_TRUE(g.GetExpandState(1, 1));
    EXPECT_FALSE(g.ToggleExpand(1, 1));
    EXPECT_FALSE(g.ToggleExpand(2, 2)) << "no record";

    struct Case {
        TCellHAlign H;
        TCellVAlign V;
        TRect Expected;
    };
    // A plain button starts at the cell's corner plus the stored offset: 100 + 7 and 40 + 3, then
    // 30 wide and 12 high, to 137 and 55. haFull replaces the horizontal pair with the cell's 100
    // to 200, and vaFull the vertical pair with 40 to 60.
    for (const Case& k : {Case{haLeft, vaTop, {107, 43, 137, 55}}, Case{haFull, vaTop, {100, 43, 200, 55}},
                          Case{haLeft, vaFull, {107, 40, 137, 60}}}) {
        g.AddButton(1, 1, 30, 12, u"ok", k.H, k.V);
        // Nothing is painted in this test, so the offset is written by hand. It is set after
        // AddButton, which makes a new record each time.
        g.GetCellGraphic(1, 1)->CellValue = {7, 3};  // where the painter put it
        EXPECT_EQ(g.CellButtonRect(1, 1), k.Expected) << int(k.H) << "/" << int(k.V);
    }
    EXPECT_EQ(g.CellButtonRect(2, 1), TRect{});
    // The pressed state is kept in CellBoolean, a field that means something else for other kinds.
    g.PushButton(1, 1, true);
    EXPECT_TRUE(g.GetCellGraphic(1, 1)->CellBoolean);
    g.SetButtonText(1, 1, u"go");
    EXPECT_EQ(g.GetButtonText(1, 1), u"go");
    g.RemoveAllButtons();
    EXPECT_FALSE(g.HasButton(1, 1));
}

TEST_F(ExtStringGridGraphics, RemovingEveryOneOfAKindReachesTheColumnsAfterAHiddenOne)
{
    using Step = std::function<void(TGraphicGrid&)>;
    struct Case {
        const char* Name;
        Step Add, RemoveAll;
        std::function<bool(TGraphicGrid&)> Left;
    };
    // Every row uses real column 4, the last one. A loop that took the displayed column count as
    // its limit would stop at real column 3 and leave this cell as it was.
    const std::vector<Case> cases = {
        {"comments", [](auto& G) { G.AddComment(4, 2, u"c"); }, [](auto& G) { G.RemoveAllComments(); },
         [](auto& G) {
             String comment;
             return G.IsComment(4, 2, comment);
         }},
        {"markers", [](auto& G) { G.AddMarker(4, 2, 0, 1); }, [](auto& G) { G.RemoveAllMarkers(); },
         [](auto& G) { return G.GetCellGraphic(4, 2) != nullptr; }},
        {"buttons", [](auto& G) { G.AddButton(4, 2, 10, 10, u"b", haLeft, vaTop); },
         [](auto& G) { G.RemoveAllButtons(); }, [](auto& G) { return G.HasButton(4, 2); }},
        {"column headers", [](auto& G) { G.SetCellEx(4, 0, u"head"); }, [](auto& G) { G.ClearColumnHeaders(); },
         [](auto& G) { return !G.GetCellEx(4, 0).empty(); }},
    };
    g.SetColCount(5);
    g.SetRowCount(4);
    g.HideColumn(1);  // real column 4 is displayed at 3, the last
    for (const Case& c : cases) {
        c.Add(g);
        // Makes sure there is something to remove. Without it a row whose Add did nothing would
        // pass the check below.
        ASSERT_TRUE(c.Left(g)) << c.Name;
        c.RemoveAll(g);
        EXPECT_FALSE(c.Left(g)) << c.Name;
    }
}

// A graphic changed by its real column repaints the cell where that column shows: past a hidden
// column that is another displayed column (the displayed column of the same index shows another
// cell).
TEST_F(ExtStringGridGraphics, AGraphicChangedByRealColumnRepaintsWhereItShows)
{
    // Hides the class of the same name above within this test. It builds on TGraphicGrid and keeps
    // points instead of pairs, as the list is searched here and not sorted.
    class TRepaintGrid : public TGraphicGrid {
    public:
        using TGraphicGrid::TGraphicGrid;
        std::vector<TPoint> Repainted;
        void RepaintCell(Integer ACol, Integer ARow) override
        {
            Repainted.push_back({ACol, ARow});
            TGraphicGrid::RepaintCell(ACol, ARow);
        }
    };
    using Step = std::function<void(TRepaintGrid&)>;
    const Integer c = 3, r = 1;  // real column 3 shows at 2 with column 1 hidden
    // Add brings the cell into the state the change starts from, and its repaints are not counted.
    // Change is the call under test, made with the real column 3.
    const struct {
        const char* Name;
        Step Add, Change;
    } cases[] = {
        {"RemoveComment", [&](auto& G) { G.AddComment(c, r, u"n"); }, [&](auto& G) { G.RemoveComment(c, r); }},
        {"SetProgressPie", [&](auto& G) { G.AddProgressPie(c, r, clRed, 10); },
         [&](auto& G) { G.SetProgressPie(c, r, 50); }},
        {"AddMarker beside a comment", [&](auto& G) { G.AddComment(c, r, u"n"); },
         [&](auto& G) { G.AddMarker(c, r, 0, 2); }},
        {"RemoveMarker of a marker alone", [&](auto& G) { G.AddMarker(c, r, 0, 2); },
         [&](auto& G) { G.RemoveMarker(c, r); }},
        {"RemoveMarker beside a comment",
         [&](auto& G) {
             G.AddComment(c, r, u"n");
             G.AddMarker(c, r, 0, 2);
         },
         [&](auto& G) { G.RemoveMarker(c, r); }},
        {"SetScrollPosition", [&](auto& G) { G.AddScrollBar(c, r, false); },
         [&](auto& G) { G.SetScrollPosition(c, r, 3); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        // A new grid for each row, so no graphic or marker of the row before is left for AddMarker
        // to join.
        TRepaintGrid grid(nullptr);
        grid.SetColCount(6);
        grid.SetRowCount(3);
        grid.HideColumn(1);
        k.Add(grid);
        grid.Repainted.clear();
        k.Change(grid);
        // Looks for the displayed cell (2, 1) anywhere in the list. Further repaints are allowed,
        // since a change may touch other cells too.
        EXPECT_NE(std::find(grid.Repainted.begin(), grid.Repainted.end(), TPoint{c - 1, r}), grid.Repainted.end());
    }
}

// Calls the hooks directly. The rating hook passes its value and permission by reference, so a
// handler can change the one and refuse the other; the two select hooks just report.
TEST_F(ExtStringGridGraphics, HooksFireTheirEvents)
{
    double rate = 3;
    EXPECT_TRUE(g.DoRatingChange(1, 2, rate)) << "allowed without a handler";
    g.OnRatingChange = [](TObject*, Integer ACol, Integer ARow, double& NewRate, bool& Allow) {
        EXPECT_TRUE(Allow) << "allowed beforehand";
        // For column 1 and row 2 this gives 10 + 2 + 0.5, or 12.5, which shows that both
        // coordinates arrive and that the fraction is not rounded away.
        NewRate = ACol * 10 + ARow + 0.5;
        Allow = false;
    };
    EXPECT_FALSE(g.DoRatingChange(1, 2, rate));
    EXPECT_EQ(rate, 12.5) << "half stars pass through";

    std::vector<std::string> seen;
    g.OnColorSelect = [&](TObject* Sender, Integer ACol, Integer ARow, TColor Color, const String& Value) {
        EXPECT_EQ(Sender, &g);
        // Narrows the text character by character, which works for plain ASCII such as a colour
        // name.
        seen.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "," + std::to_string(Color) + "," +
                       std::string(Value.begin(), Value.end()));
    };
    g.OnImageSelect = [&](TObject*, Integer ACol, Integer ARow, Integer Index) {
        seen.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + ",#" + std::to_string(Index));
    };
    // The handler gets the colour twice, as a number and as its name: clRed arrives as 255 and as
    // the text clRed.
    g.DoColorSelect(2, 3, clRed);
    g.DoImageSelect(4, 1, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"2,3,255,clRed", "4,1,#6"}));
}

// The record has one set of fields for all kinds, so the same field holds different things:
// CellAngle is a text colour for a formatted progress bar, a value for a pie and the rating for a
// rating. Code reading a field has to check CellType first.
TEST_F(ExtStringGridGraphics, ControlsKeepTheirSettingsInTheRecord)
{
    g.AddProgressFormatted(1, 1, clBlue, clWhite, clSilver, clBlack, u"%d%%", 5, 50);
    // Refers into the grid's record and holds only while that cell keeps its graphic. The graphics
    // added later go into other cells.
    const TCellGraphic& p = *g.GetCellGraphic(1, 1);
    EXPECT_EQ(p.CellType, ctProgress);
    EXPECT_EQ(p.CellBitmapColor, clBlue);
    EXPECT_EQ(p.CellIconColor, clSilver);
    EXPECT_EQ(TColor(p.CellIndex), clWhite);
    EXPECT_EQ(TColor(p.CellAngle), clBlack);
    EXPECT_TRUE(p.CellBoolean) << "text colours given";
    // The last two arguments, the bounds of the bar, go into CellErrFrom and CellErrLen. Without
    // them the upper one is 100, as the plain bar below shows.
    EXPECT_EQ(p.CellErrFrom, 5);
    EXPECT_EQ(p.CellErrLen, 50);
    EXPECT_EQ(p.CellText, u"%d%%");
    g.AddProgress(1, 2, clBlue, clWhite);
    EXPECT_EQ(g.GetCellGraphic(1, 2)->CellErrLen, 100);
    EXPECT_FALSE(g.GetCellGraphic(1, 2)->CellBoolean);

    g.AddProgressPie(2, 1, clRed, 30);
    g.SetProgressPie(2, 1, 75);
    EXPECT_EQ(g.GetCellGraphic(2, 1)->CellAngle, 75);
    EXPECT_EQ(g.GetCellGraphic(2, 1)->CellHAlign, haBeforeText);
    // The cell (1, 2) holds a plain progress bar. Writing 75 there would put it into the field
    // that a formatted bar uses for a colour.
    g.SetProgressPie(1, 2, 75);
    EXPECT_EQ(g.GetCellGraphic(1, 2)->CellAngle, 0) << "not a pie: unchanged";

    g.AddRangeIndicator(3, 1, 20, clRed, clGreen, true);
    const TCellGraphic& r = *g.GetCellGraphic(3, 1);
    EXPECT_EQ(r.CellIndex, 20);
    EXPECT_EQ(r.CellBitmapColor, clRed);
    EXPECT_EQ(r.CellIconColor, clGreen);
    EXPECT_TRUE(r.CellBoolean);

    g.AddRating(4, 1, 5, clYellow, clGray);
    EXPECT_EQ(g.GetCellGraphic(4, 1)->CellAngle, 5);
    EXPECT_EQ(TColor(g.GetCellGraphic(4, 1)->CellIndex), clYellow);
    EXPECT_EQ(g.GetCellGraphic(4, 1)->CellBitmapColor, clGray);

    // The lower bound may be negative and is stored as given, not moved up to 0.
    g.AddExtProgress(1, 3, -10, 10);
    EXPECT_EQ(g.GetCellGraphic(1, 3)->CellErrFrom, -10);
    EXPECT_EQ(g.GetCellGraphic(1, 3)->CellErrLen, 10);
}

}  // namespace
}  // namespace gw::test
