// How much room a cell's graphic takes beside its text, by type and placement, on screen and in
// print, and the repaint of the active cell's headers. Text widths come from the grid's own canvas.
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/string_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace gw::test {
namespace {

// The using lines open members of the grid that the tests call directly. The two overrides note a
// request before handing it on to the base, so the grid behaves as usual while it is watched.
class TSizeGrid : public TExtStringGrid {
public:
    using TExtStringGrid::CalcCellGraphicSize;
    using TExtStringGrid::CalcPrintGraphicSize;
    using TExtStringGrid::GetCellGraphic;
    using TExtStringGrid::TExtStringGrid;
    void RepaintCell(Integer ACol, Integer ARow) override
    {
        // Kept in call order: the header test compares the whole list, so a cell repainted twice
        // or out of turn fails it too.
        Repainted.push_back({ACol, ARow});
        TExtStringGrid::RepaintCell(ACol, ARow);
    }
    void Invalidate() override
    {
        ++Invalidated;
        TExtStringGrid::Invalidate();
    }
    std::vector<TPoint> Repainted;
    int Invalidated = 0;
};

// A painter of fixed size that draws nothing. What matters is that it implements ICellPainter:
// AddInterfacedCell also takes a plain TBitmap, and the size tests set the two side by side.
class TPainter : public TPersistent, public ICellPainter {
public:
    TPainter(Integer W, Integer H) : m_w(W), m_h(H) {}
    void Draw(TCanvas&, const TRect&, Integer, Integer, bool, TExtStringGrid*) override {}
    Integer GetWidth() const override { return m_w; }
    Integer GetHeight() const override { return m_h; }
    bool IsBackground() const override { return false; }

private:
    Integer m_w;
    Integer m_h;
};

class ExtStringGridGraphicSize : public ::testing::Test {
protected:
    // Without grid lines the cell (1, 1) measures exactly 100 by 40. The bitmap is not square, so
    // a swapped width and height would show as 12 by 24.
    ExtStringGridGraphicSize()
    {
        g.SetGridLineWidth(0);
        g.SetColWidths(1, 100);
        g.SetRowHeights(1, 40);
        icon.SetWidth(16);
        icon.SetHeight(16);
        bitmap.SetWidth(24);
        bitmap.SetHeight(12);
    }
    // Six columns, real 1 hidden: displayed 1, 2 and 3 are the real columns 2, 3 and 4, 30, 100
    // and 70 wide.
    void HideTheFirstDataColumn()
    {
        // The column is hidden before the widths are set because SetColWidths counts displayed
        // columns: index 1 then means real column 2.
        g.SetColCount(6);
        g.HideColumn(1);
        g.SetColWidths(1, 30);
        g.SetColWidths(2, 100);
        g.SetColWidths(3, 70);
    }
    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // grid is made and until after it is gone.
    THarness h;
    TSizeGrid g{nullptr};
    TIcon icon;
    TBitmap bitmap;
};

// A zero in an expected size means the graphic takes no room from the text in that direction. The
// same bitmap gives 0 by 0 at the left of a text, 24 by 0 after it, 0 by 12 under it, and its full
// 24 by 12 in an empty cell.
TEST_F(ExtStringGridGraphicSize, ScreenSizeByTypeAndPlacement)
{
    using Attach = std::function<void()>;
    struct Case {
        const char* Name;
        Attach Add;
        const char16_t* Text;
        TPoint Expected;
    };
    // Asked of the grid's control look instead of written as numbers, so the rows hold for
    // whatever box sizes that look uses.
    const Integer check = g.ControlLook()->CheckSize();
    const Integer radio = g.ControlLook()->RadioSize();
    const TPoint cell = g.CellSize(1, 1);
    ASSERT_EQ(cell, (TPoint{100, 40}));
    // The second painter reports no height; its row expects the whole cell, 100 by 40, as does the
    // row whose object is no ICellPainter.
    TPainter painter(7, 9);
    TPainter flat(7, 0);
    // A rating of 5 is 90 wide, 18 for each step. A stretched picture loses 1 and 4 from both
    // sides of the cell, giving 95 by 35, and a padding of 5 comes off once more, giving 90 by 30.
    // The rows share one cell with no removal between them, and AddMarker keeps a record it finds,
    // so its row has to follow one that takes no room either, here the comment.
    const std::vector<Case> cases = {
        {"icon left, text", [&] { g.AddIcon(1, 1, &icon, haLeft, vaTop); }, u"abc", {0, 16}},
        {"icon left, no text", [&] { g.AddIcon(1, 1, &icon, haLeft, vaTop); }, u"", {16, 16}},
        {"icon beside", [&] { g.AddIcon(1, 1, &icon, haBeforeText, vaTop); }, u"abc", {16, 16}},
        {"bitmap left, text", [&] { g.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop); }, u"abc", {0, 0}},
        {"bitmap after text", [&] { g.AddBitmap(1, 1, &bitmap, false, haAfterText, vaTop); }, u"abc", {24, 0}},
        {"bitmap under text", [&] { g.AddBitmap(1, 1, &bitmap, false, haLeft, vaUnderText); }, u"abc", {0, 12}},
        {"bitmap, no text", [&] { g.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop); }, u"", {24, 12}},
        {"bitmap haFull", [&] { g.AddBitmap(1, 1, &bitmap, false, haFull, vaTop); }, u"", {100, 12}},
        {"bitmap vaFull", [&] { g.AddBitmap(1, 1, &bitmap, false, haLeft, vaFull); }, u"abc", {0, 40}},
        {"bitmap both full", [&] { g.AddBitmap(1, 1, &bitmap, false, haFull, vaFull); }, u"abc", {100, 40}},
        {"button, text", [&] { g.AddButton(1, 1, 60, 20, u"Go", haLeft, vaCenter); }, u"abc", {60, 0}},
        {"button under text", [&] { g.AddButton(1, 1, 60, 20, u"Go", haLeft, vaUnderText); }, u"abc", {0, 20}},
        {"button centred, text", [&] { g.AddButton(1, 1, 60, 20, u"Go", haCenter, vaCenter); }, u"abc", {0, 0}},
        {"button, no text", [&] { g.AddButton(1, 1, 60, 20, u"Go", haLeft, vaCenter); }, u"", {60, 20}},
        {"check box", [&] { g.AddCheckBox(1, 1, true, false); }, u"abc", {check, check}},
        {"tri-state box", [&] { g.AddCheckBox(1, 1, cbGrayed); }, u"", {check, check}},
        {"radio button", [&] { g.AddRadioButton(1, 1, true); }, u"abc", {radio, radio}},
        {"rating", [&] { g.AddRating(1, 1, 5, clYellow, clGray); }, u"", {90, 16}},
        {"pie", [&] { g.AddProgressPie(1, 1, clRed, 10); }, u"", {20, 20}},
        {"painter", [&] { g.AddInterfacedCell(1, 1, &painter); }, u"", {7, 9}},
        {"painter without height", [&] { g.AddInterfacedCell(1, 1, &flat); }, u"", cell},
        {"object without the painter", [&] { g.AddInterfacedCell(1, 1, &bitmap); }, u"", cell},
        {"comment", [&] { g.AddComment(1, 1, u"c"); }, u"", {0, 0}},
        {"marker only", [&] { g.AddMarker(1, 1, 0, 1); }, u"", {0, 0}},
        {"expand", [&] { g.AddExpand(1, 1, 60); }, u"", {0, 0}},
        {"picture stretched",
         [&] { g.CreatePicture(1, 1, false, Stretch, 0, haLeft, vaTop); },
         u"",
         {100 - 1 - 4, 40 - 1 - 4}},
        {"picture stretched, padding 5",
         [&] { g.CreatePicture(1, 1, false, Stretch, 5, haLeft, vaTop); },
         u"",
         {100 - 1 - 4 - 5, 40 - 1 - 4 - 5}},
    };
    for (const Case& c : cases) {
        // The text of the row before is cleared first, so the graphic is attached to an empty
        // cell. The row's own text comes afterwards and leaves the graphic in place.
        g.SetCellEx(1, 1, u"");
        c.Add();
        g.SetCellEx(1, 1, c.Text);
        EXPECT_EQ(g.GetCellGraphicSize(1, 1), c.Expected) << c.Name;
    }
    g.RemoveCellGraphic(1, 1);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), TPoint{}) << "no graphic";

    // The third argument is height held back from the picture: 35 less 10 leaves 25, while the
    // width stays at 95.
    g.CreatePicture(1, 1, false, Stretch, 0, haLeft, vaTop);
    EXPECT_EQ(g.CalcCellGraphicSize(1, 1, 10), (TPoint{95, 25})) << "the reserve comes off the height";
}

// haFull does not always mean the cell's width. A captioned button in an empty cell takes its
// caption's width, and a rating takes the width of its steps.
TEST_F(ExtStringGridGraphicSize, FullWidthButtonsAndRatingsKeepTheirWidth)
{
    // The caption is measured on the grid's canvas, so the test does not depend on the font. The
    // button's own width of 60 plays no part once it is haFull.
    const Integer caption = g.Canvas()->TextWidth(u"Caption") + 4;
    g.AddButton(1, 1, 60, 20, u"Caption", haFull, vaCenter);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{caption, 20})) << "captioned, no text: the caption's width";
    g.SetCellEx(1, 1, u"text");
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{100, 0})) << "with text the full width stretches";
    g.SetCellEx(1, 1, u"");
    g.AddButton(1, 1, 60, 20, u"", haFull, vaCenter);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{100, 20})) << "without caption the full width stretches";
    // AddRating takes no alignment and the record reads haFull, yet the size is 4 times 18, or 72,
    // and not the cell's 100.
    g.AddRating(1, 1, 4, clYellow, clGray);
    EXPECT_EQ(g.GetCellGraphic(1, 1)->CellHAlign, haFull);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{72, 16}));
}

// The direction argument works in opposite ways: 0 stacks the items of a radio group but lays
// images side by side, and 1 does the reverse.
TEST_F(ExtStringGridGraphicSize, RadioGroupsAndImageStrips)
{
    TStringList items;
    items.Add(u"a");
    items.Add(u"bbb");
    const TCanvas& canvas = *g.Canvas();
    const Integer th = canvas.TextHeight(u"gh");
    // Stacked, the group is as wide as its longest item plus 12, and on screen each line is at
    // least 16 high. With a text height of 13 the two lines take 32 on screen and 26 in print.
    g.AddRadio(1, 1, 0, 0, &items);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{12 + canvas.TextWidth(u"bbb"), std::max<Integer>(16, th) * 2}));
    EXPECT_EQ(g.CalcPrintGraphicSize(1, 1, 100, 40, 1.0), (TPoint{12 + canvas.TextWidth(u"bbb"), th * 2}))
        << "print takes the text height without the minimum";
    // Side by side, each item adds its own width and 12, and the height is one text height without
    // the minimum of 16.
    g.AddRadio(1, 1, 1, 0, &items);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{canvas.TextWidth(u"a") + 12 + canvas.TextWidth(u"bbb") + 12, th}));

    TCustomImageList images;
    images.SetWidth(10);
    images.SetHeight(8);
    g.GridImages = &images;
    g.AddMultiImage(1, 1, 0, haLeft, vaTop);
    for (Integer i : {1, 2, 3}) g.GetCellImages(1, 1)->Add(i);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{30, 8}));
    // Adding again replaces the record and its list, so the count starts from nothing: two images
    // of height 8 stacked give 16.
    g.AddMultiImage(1, 1, 1, haLeft, vaTop);
    g.GetCellImages(1, 1)->Add(0);
    g.GetCellImages(1, 1)->Add(0);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{10, 16}));
    g.AddImageIdx(1, 1, 0, haLeft, vaTop);
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{10, 8}));
    g.SetCellEx(1, 1, u"x");
    EXPECT_EQ(g.GetCellGraphicSize(1, 1), (TPoint{0, 0}));
    EXPECT_EQ(g.CalcPrintGraphicSize(1, 1, 100, 40, 1.0), (TPoint{0, 8})) << "print keeps the height";
    // The image list is a local that dies before the fixture's grid, so the grid has to let go of
    // it here.
    g.GridImages = nullptr;
}

// The calls pass 60 by 30 at a scale of 0.5, but few kinds use these. The picture divides them by
// the scale, giving 120 by 60; the progress bar takes the cell's own 100 by 40.
TEST_F(ExtStringGridGraphicSize, PrintSizes)
{
    struct Case {
        const char* Name;
        std::function<void()> Add;
        TPoint Expected;
    };
    // In print a missing height is filled from the row, giving 7 by 40, and the object without a
    // painter gets nothing, where the screen gives it the whole cell.
    TPainter painter(7, 0);
    const std::vector<Case> cases = {
        {"bitmap, text ignored", [&] { g.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop); }, {24, 12}},
        {"icon", [&] { g.AddIcon(1, 1, &icon, haLeft, vaTop); }, {16, 16}},
        {"button", [&] { g.AddButton(1, 1, 60, 20, u"Go", haFull, vaFull); }, {60, 20}},
        {"progress", [&] { g.AddProgress(1, 1, clBlue, clWhite); }, {100, 40}},
        {"shape", [&] { g.AddShape(1, 1, csCircle, clRed, clBlack, haLeft, vaTop); }, {36, 36}},
        {"pie", [&] { g.AddProgressPie(1, 1, clRed, 1); }, {20, 20}},
        {"painter", [&] { g.AddInterfacedCell(1, 1, &painter); }, {7, 40}},
        {"no painter", [&] { g.AddInterfacedCell(1, 1, &bitmap); }, {0, 0}},
        {"picture at half scale", [&] { g.CreatePicture(1, 1, false, Stretch, 0, haLeft, vaTop); }, {120, 60}},
        {"comment", [&] { g.AddComment(1, 1, u"c"); }, {0, 0}},
    };
    // Set once for the whole table, since attaching a graphic keeps the cell's text. The bitmap
    // still expects its full 24 by 12.
    g.SetCellEx(1, 1, u"text");
    for (const Case& c : cases) {
        c.Add();
        EXPECT_EQ(g.CalcPrintGraphicSize(1, 1, 60, 30, 0.5), c.Expected) << c.Name;
    }
}

TEST_F(ExtStringGridGraphicSize, ActiveHeadersOfTheOldThenTheNewCell)
{
    g.Repainted.clear();
    // The arguments are the old column and row, then the new ones. Each pair repaints its column
    // header in row 0 first and its row header in column 0 second.
    g.RepaintActiveHeaders(2, 3, 4, 5);
    EXPECT_EQ(g.Repainted, (std::vector<TPoint>{{2, 0}, {0, 3}, {4, 0}, {0, 5}}));
    // Without fixed columns there are no row headers, so (0, 3) and (0, 5) drop out. The list is
    // cleared afterwards because changing the fixed columns may itself repaint.
    g.SetFixedCols(0);
    g.Repainted.clear();
    g.RepaintActiveHeaders(2, 3, 4, 5);
    EXPECT_EQ(g.Repainted, (std::vector<TPoint>{{2, 0}, {4, 0}}));
}

TEST_F(ExtStringGridGraphicSize, SortIndicatorRowAndWebAddressSettings)
{
    g.SetRowCount(2);
    g.SortSettings()->SetShow(true);
    g.SortSettings()->SetRow(0);
    EXPECT_FALSE(g.IsSortIndicatorCell(1, 0)) << "one normal row: no indicator";
    g.SetRowCount(4);
    EXPECT_TRUE(g.IsSortIndicatorCell(1, 0));
    EXPECT_FALSE(g.IsSortIndicatorCell(1, 1));
    g.SetRowCount(5);
    g.SetFixedRows(2);
    g.SortSettings()->SetRow(1);
    // The merge starts at row 0 and is two rows high, so its last row is 1, the row the sort
    // settings name. The unmerged header at (2, 0) ends at row 0 and does not match.
    g.MergeCells(1, 0, 1, 2);
    EXPECT_TRUE(g.IsSortIndicatorCell(1, 0)) << "a merged header counts by its last row";
    EXPECT_FALSE(g.IsSortIndicatorCell(2, 0));
    g.SortSettings()->SetShow(false);
    EXPECT_FALSE(g.IsSortIndicatorCell(1, 1));

    g.Invalidated = 0;
    g.SetURLFull(true);
    EXPECT_EQ(g.Invalidated, 0) << "full addresses repaint only while links show";
    g.SetURLShow(true);
    g.SetURLShow(true);
    EXPECT_EQ(g.Invalidated, 1) << "only a new value repaints";
    // The count goes from 1 to 3: links are showing now, so the change to full addresses repaints,
    // and so does switching links on inside text.
    g.SetURLFull(false);
    g.SetURLShowInText(true);
    EXPECT_EQ(g.Invalidated, 3);
    EXPECT_TRUE(g.URLShow());
    EXPECT_TRUE(g.URLShowInText());
    EXPECT_FALSE(g.URLFull());
}


// A stretched picture fills the cell it shows in: past a hidden column, the cell's own column, and
// a merge's displayed columns together.
TEST_F(ExtStringGridGraphicSize, PicturesPastAHiddenColumnFillTheCellsTheyShowIn)
{
    HideTheFirstDataColumn();
    g.CreatePicture(3, 1, false, Stretch, 0, haLeft, vaTop);
    EXPECT_EQ(g.GetCellGraphicSize(3, 1), (TPoint{100 - 1 - 4, 40 - 1 - 4})) << "a plain cell";
    // Real column 3 is about to become part of the merge, so its own picture goes first.
    g.RemoveCellGraphic(3, 1);
    // The merge spans real columns 2 and 3, displayed at 1 and 2, so its width is 30 plus 100.
    // Reading the widths by real index would add 100 and 70 instead.
    g.MergeCells(2, 1, 2, 1);
    g.CreatePicture(2, 1, false, Stretch, 0, haLeft, vaTop);
    EXPECT_EQ(g.GetCellGraphicSize(2, 1), (TPoint{30 + 100 - 1 - 4, 40 - 1 - 4})) << "a merge";
}

// A graphic stretched over its cell takes the cell it shows in: past a hidden column the
// displayed column's width. Pictures keep the offsets off their area once only when the offsets
// stand at the top left.
TEST_F(ExtStringGridGraphicSize, StretchedGraphicsTakeTheCellTheyShowIn)
{
    HideTheFirstDataColumn();
    const Integer picture = 100 - 1 - g.XYOffset.X;
    const struct {
        const char* Name;
        Integer Col, Row;
        std::function<void()> Add;
        TPoint Expected;
    } cases[] = {
        {"a full-width button past a hidden column",
         3,
         1,
         [&] { g.AddButton(3, 1, 20, 10, u"", haFull, vaTop); },
         {100, 10}},
        {"a picture with the offsets at the top left",
         3,
         1,
         [&] {
             // The switch stays on for the rest of the test, so this case comes last. A case added
             // after it would be measured with the offsets taken once.
             g.XYOffsetTopLeftOnly = true;
             g.CreatePicture(3, 1, false, Stretch, 0, haLeft, vaTop);
         },
         {picture, 40 - 1 - g.XYOffset.Y}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Add();
        EXPECT_EQ(g.GetCellGraphicSize(c.Col, c.Row), c.Expected);
    }
}

}  // namespace
}  // namespace gw::test
