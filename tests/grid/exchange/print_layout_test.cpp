// The grid's print layout on a recording printer with fixed text metrics: strips, pages, fit to
// page, repeated fixed rows and columns, the page range, forced breaks, cancelling, centring,
// selected-only printing, rows taller than the page and fast printing, with every event's values.
//
// The page of most tests is 100 print units wide and 300 high; columns take fixed widths without
// spacing. At 10 points a line is 35 high, a row 35 + 35 / 8 = 39, the pad Q 4, and a printed row
// steps 39 + 2 x 4 = 47. With the page number at the bottom the footer band is 2 x 4 + 2 x 35 =
// 78, so four rows fit a page (a fifth would end at 188 + 39 = 227 >= 300 - 78).
#include "grid/exchange/print_layout.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/print_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "tests/grid/exchange/print_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace gw::test {
namespace {

class PrintLayout : public ::testing::Test {
protected:
    // A grid of Cols x Rows named cells, no fixed cells, the page number at the bottom centre.
    void Make(Integer Cols, Integer Rows, Integer Width = 100, Integer Height = 300)
    {
        device = std::make_unique<TRecordingPrintDevice>(Width, Height);
        g = std::make_unique<TPrintGrid>(*device);
        g->SetColCount(Cols);
        g->SetRowCount(Rows);
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        g->FillNamed();
        ps().PageNr = ppBottomCenter;
        ps().UseFixedWidth = true;
        ps().FixedWidth = 60;
    }
    TPrintSettings& ps() { return *g->PrintSettings(); }
    // Each sheet's cell texts.
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        for (const auto& sheet : device->Sheets) pages.push_back(SheetTexts(sheet));
        return pages;
    }
    std::vector<std::string> PageNumbers()
    {
        std::vector<std::string> numbers;
        for (const auto& sheet : device->Sheets) numbers.push_back(SheetTexts(sheet, "TextOut"));
        return numbers;
    }
    void Widths(std::vector<Integer> W)
    {
        g->OnPrintSetColumnWidth = [W](TObject*, Integer ACol, Integer& Width) { Width = W[ACol]; };
    }

    THarness h;
    std::unique_ptr<TRecordingPrintDevice> device;
    std::unique_ptr<TPrintGrid> g;
};

TEST_F(PrintLayout, ColumnsFillStripsOfThePageAndStripsNumberTheirPages)
{
    struct Case {
        std::vector<Integer> widths;
        std::vector<std::string> pages;
        std::vector<std::string> numbers;
    } cases[] = {
        // Three columns of 60 on 100: one column per strip.
        {{60, 60, 60}, {"A0 A1", "B0 B1", "C0 C1"}, {"  1-1 ", "  1-2 ", "  1-3 "}},
        // A column wider than the page forms a strip of its own.
        {{50, 150, 50}, {"A0 A1", "B0 B1", "C0 C1"}, {"  1-1 ", "  1-2 ", "  1-3 "}},
        {{50, 50, 30}, {"A0 B0 A1 B1", "C0 C1"}, {"  1-1 ", "  1-2 "}},
        // Exactly the page: one strip, numbered without strips.
        {{30, 30, 40}, {"A0 B0 C0 A1 B1 C1"}, {"  1 "}},
    };
    for (const Case& c : cases) {
        Make(3, 2);
        Widths(c.widths);
        g->Print();
        EXPECT_EQ(Pages(), c.pages) << c.widths[1];
        EXPECT_EQ(PageNumbers(), c.numbers) << c.widths[1];
        EXPECT_EQ(g->PrintNrOfPages(), Integer(c.pages.size()));
        EXPECT_EQ(g->PrintColEnd(), 2);
    }
}

TEST_F(PrintLayout, TheJobBeginsOnceAndTurnsASheetPerPage)
{
    Make(1, 12);
    Widths({60});
    g->Print();
    EXPECT_EQ(device->Log, (std::vector<std::string>{"BeginDoc", "NewPage", "NewPage", "EndDoc"}));
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 A1 A2 A3", "A4 A5 A6 A7", "A8 A9 A10 A11"}));
    EXPECT_EQ(PageNumbers(), (std::vector<std::string>{"  1/3 ", "  2/3 ", "  3/3 "}));
    // Pages start and end with the page sizes and offsets negated, as y points up.
    EXPECT_EQ(g->Events, (std::vector<std::string>{"page 1 100x-300", "done 1 row 4 at -188", "page 2 100x-300",
                                                   "done 2 row 8 at -188", "page 3 100x-300",
                                                   "done 3 row 12 at -188"}));
    EXPECT_EQ(g->PrintPageRect(), (TRect{0, 0, 100, 300}));
}


// Five columns shown 96 pixels wide print 254 units wide (S = 254 / 96) plus 20 of spacing each,
// on a page 1000 wide with a left margin of 13.
class PrintFit : public PrintLayout {
protected:
    void MakeFit(Integer Cols)
    {
        Make(Cols, 2, 1000, 3000);
        for (Integer c = 0; c < Cols; ++c) g->SetColWidths(c, 96);
        ps().UseFixedWidth = false;
        ps().NoAutoSize = true;
        ps().LeftSize = 13;
    }
};

TEST_F(PrintFit, FitToPageScalesWidthsAndFontsByItsMode)
{
    struct Case {
        TFitToPage mode;
        Integer cols;
        Integer width;
        Integer pages;
    } cases[] = {
        {fpNever, 5, 254, 2},
        // Narrower than the page: shrinking keeps the size, growing fills the room.
        {fpShrink, 2, 254, 1},
        {fpGrow, 2, 473, 1},  // 254 x (1000 - 13 - 40) / (548 - 40)
        // Wider: shrinking fits all in one strip, growing keeps the size.
        {fpShrink, 5, 177, 1},  // 254 x (1000 - 13 - 100) / (1370 - 100)
        {fpGrow, 5, 254, 2},
        {fpAlways, 5, 177, 1},
        {fpAlways, 2, 473, 1},
    };
    for (const Case& c : cases) {
        MakeFit(c.cols);
        ps().FitToPage = c.mode;
        g->Print();
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.cols));
        for (Integer col = 0; col < c.cols; ++col) EXPECT_EQ(g->GetPrintColWidth(col), c.width);
        EXPECT_EQ(g->PrintNrOfPages(), c.pages);
    }
    // The fonts shrink with the widths: 10 points at 177 / 254 of the size.
    MakeFit(5);
    ps().FitToPage = fpShrink;
    g->Print();
    for (const TCanvasCall& call : device->Sheets[0])
        if (call.Name == "TextRect") EXPECT_EQ(call.FontHeight, MapFontHeight(10, 887.0 / 1270.0)) << call.ToString();
}

TEST_F(PrintFit, ACustomFitAsksItsEventOnlyWhenTheScaleChanges)
{
    struct Case {
        Integer cols;
        double given;
        bool allow;
        Integer width;
        Integer asked;
    } cases[] = {
        {5, 0.5, true, 127, 1},
        {5, 0.5, false, 254, 1},
        {2, 0.5, true, 127, 1},
    };
    for (const Case& c : cases) {
        MakeFit(c.cols);
        ps().FitToPage = fpCustom;
        std::vector<double> asked;
        g->OnFitToPage = [&](TObject*, double& Scale, bool& Allow) {
            asked.push_back(Scale);
            Scale = c.given;
            Allow = c.allow;
        };
        g->Print();
        EXPECT_EQ(g->GetPrintColWidth(0), c.width) << c.cols << " " << c.allow;
        ASSERT_EQ(asked.size(), 2u) << "once in each pass";
        EXPECT_NEAR(asked[0], c.cols == 5 ? 887.0 / 1270.0 : 947.0 / 508.0, 1e-9);
    }
    // A page the widths fill exactly keeps its scale without asking.
    Make(2, 2, 1000, 3000);
    ps().FitToPage = fpCustom;
    ps().FixedWidth = 500;
    bool called = false;
    g->OnFitToPage = [&](TObject*, double&, bool&) { called = true; };
    g->Print();
    EXPECT_FALSE(called);
}

// A grid far wider than the page shrinks its fonts to a unit, not below: a height of 0, the
// default height, printed the text as large as a page of a few columns does.
TEST_F(PrintFit, AFontShrunkBelowAUnitKeepsOne)
{
    Make(200, 2);
    ps().FitToPage = fpShrink;  // 60 x 200 on 100: a scale of 1 / 120
    // Mark-up is drawn in whole points: one at least, 3 pixels at 254 dpi.
    g->SetCells(1, 1, u"<b>bold</b>");
    g->Print();
    EXPECT_EQ(device->Sheets.size(), 1u);
    Integer texts = 0;
    bool markup = false;
    for (const TCanvasCall& call : device->Sheets[0]) {
        if (call.Name == "TextRect") {
            ++texts;
            EXPECT_EQ(call.FontHeight, -1) << call.ToString();
        }
        if (call.Text == u"bold") {
            markup = true;
            EXPECT_EQ(call.FontHeight, -3) << call.ToString();
        }
    }
    EXPECT_EQ(texts, 399);
    EXPECT_TRUE(markup);
}

// The spacing of columns that do not print, or spacing that fills the page alone, made the
// scale too large, zero or negative.
TEST_F(PrintFit, TheScaleCountsOnlyPrintedColumnsAndKeepsOneWhenSpacingFillsThePage)
{
    MakeFit(5);
    ps().FitToPage = fpAlways;
    g->SetSelection(TGridRect{1, 0, 2, 1});
    g->PrintSelectedCols();
    EXPECT_EQ(g->GetPrintColWidth(1), 473);  // 254 x (1000 - 13 - 40) / (548 - 40)
    EXPECT_EQ(g->GetPrintColWidth(2), 473);
    EXPECT_EQ(g->PrintNrOfPages(), 1) << "both selected columns fit one strip";
    EXPECT_EQ(Pages(), (std::vector<std::string>{"B0 C0 B1 C1"}));

    // Spacing of 200 (two columns a strip) and 320 (one) alone fills the page's 1000.
    for (const auto& [spacing, pages] : {std::pair{180, 3}, std::pair{300, 5}}) {
        MakeFit(5);
        ps().FitToPage = fpAlways;
        ps().ColumnSpacing = spacing;
        g->Print();
        for (Integer col = 0; col < 5; ++col) EXPECT_EQ(g->GetPrintColWidth(col), 254) << spacing;
        EXPECT_EQ(g->PrintNrOfPages(), pages);
    }
    EXPECT_DOUBLE_EQ(FitScale(fpAlways, 1000, 13, 0, 1370, 1000), 1.0);
    EXPECT_DOUBLE_EQ(FitScale(fpAlways, 1000, 0, 0, 1370, 1100), 1.0);
}

TEST_F(PrintLayout, FixedRowsRepeatOnLaterPagesAndAFixedRowOutsideTheRangeHeadsItsFirstPage)
{
    struct Case {
        bool repeat;
        TGridRect range;
        std::vector<std::string> pages;
    } cases[] = {
        {true, {0, 0, 0, 9}, {"A0 A1 A2 A3", "A0 A4 A5 A6", "A0 A7 A8 A9"}},
        {false, {0, 0, 0, 9}, {"A0 A1 A2 A3", "A4 A5 A6 A7", "A8 A9"}},
        {true, {0, 5, 0, 9}, {"A0 A5 A6 A7", "A0 A8 A9"}},
    };
    for (const Case& c : cases) {
        Make(1, 10);
        g->SetFixedRows(1);
        ps().RepeatFixedRows = c.repeat;
        g->PrintRect(c.range);
        EXPECT_EQ(Pages(), c.pages) << c.repeat << " " << c.range.Top;
    }
}

TEST_F(PrintLayout, FixedColumnsRepeatInLaterStrips)
{
    for (const bool repeat : {true, false}) {
        Make(3, 2);
        g->SetFixedCols(1);
        ps().RepeatFixedCols = repeat;
        Widths({30, 60, 60});
        g->Print();
        if (repeat) {
            EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 B0 A1 B1", "A0 C0 A1 C1"}));
            EXPECT_EQ(g->GetPrintColOffset(0), 0);
            EXPECT_EQ(g->GetPrintColOffset(2), 30) << "the strip starts after the repeated column";
        } else {
            EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 B0 A1 B1", "C0 C1"}));
            EXPECT_EQ(g->GetPrintColOffset(2), 0);
        }
    }
}

// A repeated fixed column prints in every row of the range, so its cells count in the rows'
// heights like the range's own: row 1's fixed cell holds three lines (a step of 3 x 35 + 13 + 8 =
// 126), every other cell one (a step of 47). A fixed column that is not repeated prints nowhere
// in a range after it and counts nothing.
TEST_F(PrintLayout, ARepeatedFixedColumnsTallCellSetsItsRowsHeight)
{
    const struct {
        const char* what;
        bool repeat;
        TGridRect range;
        std::string done;
    } cases[] = {
        {"the whole grid", true, {0, 0, 2, 1}, "done 1 row 2 at -173"},
        {"a range after the fixed column, repeated", true, {1, 0, 2, 1}, "done 1 row 2 at -173"},
        {"a range after the fixed column, not repeated", false, {1, 0, 2, 1}, "done 1 row 2 at -94"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(3, 2, 300, 600);
        g->SetFixedCols(1);
        g->Multilinecells = true;
        g->SetCells(0, 1, u"x\r\ny\r\nz");
        ps().RepeatFixedCols = c.repeat;
        g->PrintRect(c.range);
        ASSERT_EQ(device->Sheets.size(), 1u);
        EXPECT_EQ(g->Events.back(), c.done);
    }
}

// A page or strip that starts inside the fixed rows or columns (the one before ended among them)
// repeats only those before it and prints the rest as its own: none is printed twice.
TEST_F(PrintLayout, APageOrStripStartingInsideTheFixedCellsPrintsEachOnce)
{
    Make(1, 6);
    g->SetFixedRows(2);
    ps().RepeatFixedRows = true;
    g->OnPrintNewPage = [](TObject*, Integer ARow, bool& NewPage) { NewPage = ARow == 1; };
    g->Print();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0", "A0 A1 A2 A3", "A0 A1 A4 A5"}));

    Make(3, 2);
    g->SetFixedCols(2);
    ps().RepeatFixedCols = true;
    Widths({80, 30, 30});
    std::vector<Integer> offsets;
    g->OnPrintPage = [&](TObject*, TCanvas*, Integer, Integer, Integer) {
        offsets.push_back(g->GetPrintColOffset(g->PrintColStart()));
    };
    g->Print();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 A1", "A0 B0 A1 B1", "A0 B0 C0 A1 B1 C1"}));
    EXPECT_EQ(offsets, (std::vector<Integer>{0, 80, 110})) << "each strip starts after the columns repeated";
}

// A fixed row taller than the page prints alone on its page; repeated on the pages after, it
// left no room and pushed their rows below the paper's edge, every row a page of its own. The
// pages after it print their rows without it.
TEST_F(PrintLayout, AFixedRowTallerThanThePageIsNotRepeatedOverTheRows)
{
    Make(1, 4);
    g->SetFixedRows(1);
    ps().RepeatFixedRows = true;
    g->OnPrintSetRowHeight = [](TObject*, Integer ARow, Integer& Height) {
        if (ARow == 0) Height = 400;
    };
    g->Print();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0", "A1 A2 A3"}));
    EXPECT_EQ(g->Events,
              (std::vector<std::string>{"page 1 100x-300", "done 1 row 1 at -408", "page 2 100x-300",
                                        "done 2 row 4 at -141"}));
}

// Each row's height is measured once per pass (the one-entry cache) and handed to its event,
// whose answer the page is laid out with: row 2 made 100 high leaves no room for row 3.
TEST_F(PrintLayout, TheRowHeightEventIsAskedOncePerRowAndPassAndDecidesTheBreaks)
{
    Make(1, 6);
    std::vector<std::string> asked;
    g->OnPrintSetRowHeight = [&](TObject*, Integer ARow, Integer& Height) {
        asked.push_back(std::to_string(ARow) + ":" + std::to_string(Height));
        if (ARow == 2) Height = 100;
    };
    g->Print();
    const std::vector<std::string> pass{"0:39", "1:39", "2:39", "3:39", "4:39", "5:39"};
    std::vector<std::string> both = pass;
    both.insert(both.end(), pass.begin(), pass.end());
    EXPECT_EQ(asked, both) << "the counting pass, then the drawing pass";
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 A1 A2", "A3 A4 A5"}));
    EXPECT_EQ(g->Events, (std::vector<std::string>{"page 1 100x-300", "done 1 row 3 at -202", "page 2 100x-300",
                                                   "done 2 row 6 at -141"}))
        << "row 2 steps 100 + 2 x 4";
}

// Every row step of every pass is told to the export hook: as a new row when the whole grid
// prints, as a selected row when the range leaves rows out; the job's start and end once each.
TEST_F(PrintLayout, TheRowsLaidOutAreToldAsNewOrSelectedRows)
{
    const struct {
        const char* Name;
        TGridRect Range;
        Integer Footers;
        std::vector<std::string> Told;
    } cases[] = {
        {"the whole grid", {0, 0, 0, 2}, 0, {"0:-1", "1:0", "1:1", "1:2", "1:0", "1:1", "1:2", "2:-1"}},
        {"rows below the first", {0, 1, 0, 2}, 0, {"0:-1", "3:1", "3:2", "3:1", "3:2", "2:-1"}},
        {"rows above the last", {0, 0, 0, 1}, 0, {"0:-1", "3:0", "3:1", "3:0", "3:1", "2:-1"}},
        {"down to the footer row", {0, 0, 0, 1}, 1, {"0:-1", "1:0", "1:1", "1:0", "1:1", "2:-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(1, 3);
        g->SetFixedFooters(c.Footers);
        g->PrintRect(c.Range);
        EXPECT_EQ(g->Exports, c.Told);
    }
}

TEST_F(PrintLayout, ANewPageAskedForBreaksBothPassesAlike)
{
    Make(1, 10);
    std::vector<Integer> asked;
    g->OnPrintNewPage = [&](TObject*, Integer ARow, bool& NewPage) {
        asked.push_back(ARow);
        NewPage = ARow == 3;
    };
    g->Print();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 A1 A2", "A3 A4 A5 A6", "A7 A8 A9"}));
    EXPECT_EQ(PageNumbers(), (std::vector<std::string>{"  1/3 ", "  2/3 ", "  3/3 "})) << "counted as printed";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 3), 2) << "the counting and the drawing pass";
    EXPECT_EQ(asked.size(), 20u);

    // A break at row 6 of 12 rows makes four pages of what would be three: the total printed on
    // every page shows that the counting pass broke there too.
    Make(1, 12);
    g->OnPrintNewPage = [](TObject*, Integer ARow, bool& NewPage) { NewPage = ARow == 6; };
    g->Print();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 A1 A2 A3", "A4 A5", "A6 A7 A8 A9", "A10 A11"}));
    EXPECT_EQ(PageNumbers(), (std::vector<std::string>{"  1/4 ", "  2/4 ", "  3/4 ", "  4/4 "}));
    EXPECT_EQ(g->PrintNrOfPages(), 4);
}

// Where only the selected rows print, a new page asked for before rows left out makes no page
// without a row: one asked for before the page holds a row goes on to its first, and rows left
// out after the last page's break start none.
TEST_F(PrintLayout, ANewPageAskedForAmongRowsLeftOutPrintsNoEmptyPage)
{
    Make(1, 12);
    g->MouseActions()->SetDisjunctRowSelect(true);
    for (Integer r : {2, 3, 9}) g->SetRowSelect(r, true);
    g->OnPrintNewPage = [](TObject*, Integer ARow, bool& NewPage) { NewPage = ARow == 4 || ARow == 6 || ARow == 10; };
    g->PrintSelectedRows();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A2 A3", "A9"}));
    EXPECT_EQ(PageNumbers(), (std::vector<std::string>{"  1/2 ", "  2/2 "}));
    EXPECT_EQ(g->PrintNrOfPages(), 2);
}

TEST_F(PrintLayout, APreviewDrawsOnlyItsPageAndLaysOutTheOthers)
{
    Make(1, 12);
    TSurfaceRef surface = CreateSheet(100, 300, 254);
    TFixedMetricCanvas canvas(surface.get());
    std::vector<bool> previewing;
    g->OnPrintStart = [&](TObject*, Integer Pages, Integer& From, Integer& To) {
        g->Events.push_back("start " + std::to_string(Pages) + " " + std::to_string(From) + ".." + std::to_string(To));
        previewing.push_back(g->IsPrintPreview());
    };
    g->SetPreviewPage(2);
    g->PrintPreview(canvas, TRect{0, 0, 100, 300});
    EXPECT_EQ(SheetTexts(canvas.Calls()), "A4 A5 A6 A7");
    EXPECT_EQ(SheetTexts(canvas.Calls(), "TextOut"), "  2/3 ");
    EXPECT_EQ(g->Events, (std::vector<std::string>{"start 3 1..3", "page 2 100x-300", "done 2 row 8 at -188"}));
    EXPECT_EQ(previewing, std::vector<bool>{true});
    EXPECT_FALSE(g->IsPrintPreview());
    EXPECT_EQ(g->PrintNrOfPages(), 3);
    EXPECT_EQ(canvas.MapMode(), MM_TEXT) << "the mapping is given back";
    EXPECT_EQ(g->Exports.front(), "0:-1");
    EXPECT_EQ(g->Exports.back(), "2:-1");
    EXPECT_TRUE(device->Log.empty()) << "a preview prints nothing";

    // A start event's empty range draws nothing.
    canvas.ClearCalls();
    g->OnPrintStart = [](TObject*, Integer, Integer& From, Integer&) { From = 0; };
    g->PrintPreview(canvas, TRect{0, 0, 100, 300});
    EXPECT_EQ(SheetTexts(canvas.Calls()), "");
    EXPECT_FALSE(g->IsPrintPreview());
}

// A job leaves its page range behind (1 to its last page, or what its start event chose); a
// preview drawn after it still draws its one page, not every page of that range over each other.
TEST_F(PrintLayout, APreviewAfterAJobDrawsOnlyItsPage)
{
    const struct {
        Integer From, To;
        std::string Drawn;
    } cases[] = {{1, 3, "A0 A1 A2 A3"}, {2, 3, "A4 A5 A6 A7"}};
    for (const auto& c : cases) {
        Make(1, 12);
        g->OnPrintStart = [&](TObject*, Integer, Integer& From, Integer& To) {
            if (g->IsPrintPreview()) return;
            From = c.From;
            To = c.To;
        };
        g->Print();
        TSurfaceRef surface = CreateSheet(100, 300, 254);
        TFixedMetricCanvas canvas(surface.get());
        g->Events.clear();
        g->PrintPreview(canvas, TRect{0, 0, 100, 300});
        SCOPED_TRACE(c.From);
        EXPECT_EQ(SheetTexts(canvas.Calls()), c.Drawn);
        EXPECT_EQ(g->Events.size(), 2u) << "one page begun and done";
        EXPECT_EQ(g->PreviewPage(), c.From);
        EXPECT_EQ(g->PrintPageTo(), c.To) << "the job's range is left as it was";
    }
}

// A preview keeps to its rectangle: a column wider than the page, drawn there alone, drew on over
// the canvas beside it (another page of a preview, say).
TEST_F(PrintLayout, APreviewDrawsNothingOutsideItsRectangle)
{
    Make(1, 3);
    ps().UseFixedWidth = false;
    ps().Borders = pbSingle;
    g->SetCells(0, 1, u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    TBitmap bitmap(300, 200);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect{0, 0, 300, 200});
    g->PrintPreview(canvas, TRect{100, 0, 200, 200});
    Integer inside = 0;
    for (Integer y = 0; y < 200; ++y)
        for (Integer x = 0; x < 300; ++x) {
            if (canvas.Pixels(x, y) == clWhite) continue;
            ASSERT_TRUE(x >= 100 && x < 200) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 0) << "the page is drawn";
}

TEST_F(PrintLayout, ADrawPutsTheFirstPageIntoItsRectangle)
{
    Make(1, 12);
    TSurfaceRef surface = CreateSheet(300, 600, 254);
    TFixedMetricCanvas canvas(surface.get());
    g->PrintDraw(canvas, TRect{50, 100, 150, 400});
    EXPECT_EQ(SheetTexts(canvas.Calls()), "A0 A1 A2 A3") << "the page is the rectangle: 100 x 300";
    EXPECT_EQ(g->Events, (std::vector<std::string>{"page 1 100x-300", "done 1 row 4 at -188"}));
    EXPECT_EQ(g->PrintNrOfPages(), 1);
    for (const TCanvasCall& call : canvas.Calls())
        if (call.Name == "TextRect") EXPECT_EQ(call.MapMode, MM_LOMETRIC);
    EXPECT_EQ(canvas.MapMode(), MM_TEXT);
    EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
    EXPECT_TRUE(device->Log.empty());
    ASSERT_FALSE(g->Exports.empty());
    EXPECT_EQ(g->Exports.front(), "1:0") << "rows are told, but no start of an export";
}

TEST_F(PrintLayout, TheStartEventChoosesThePagesOfTheJob)
{
    struct Case {
        Integer from, to;
        std::vector<std::string> log;
        std::vector<std::string> pages;
        std::vector<std::string> events;
        bool fast = false;
    } cases[] = {
        {3, 4, {"BeginDoc", "Abort", "BeginDoc", "NewPage", "EndDoc"}, {"A8 A9 A10 A11", "A12 A13 A14 A15"},
         {"start 4", "page 3 100x-300", "done 3 row 12 at -188", "page 4 100x-300", "done 4 row 16 at -188"}},
        {4, 3, {"BeginDoc", "Abort"}, {}, {"start 4"}},
        {0, 4, {"BeginDoc", "Abort"}, {}, {"start 4"}},
        // A range that holds none of the pages prints no blank sheet: the job is dropped.
        {5, 9, {"BeginDoc", "Abort", "BeginDoc", "Abort"}, {}, {"start 4"}},
        {-2, -1, {"BeginDoc", "Abort", "BeginDoc", "Abort"}, {}, {"start 4"}},
        {5, 9, {"BeginDoc", "Abort", "BeginDoc", "Abort"}, {}, {"start 2147483647"}, true},
        {4, 9, {"BeginDoc", "Abort", "BeginDoc", "EndDoc"}, {"A12 A13 A14 A15"},
         {"start 2147483647", "page 4 100x-300", "done 4 row 16 at -188"}, true},
    };
    for (const Case& c : cases) {
        Make(1, 16);
        g->FastPrint = c.fast;
        g->OnPrintStart = [&](TObject*, Integer Pages, Integer& From, Integer& To) {
            g->Events.push_back("start " + std::to_string(Pages));
            From = c.from;
            To = c.to;
        };
        g->Print();
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + (c.fast ? " without a count" : ""));
        EXPECT_EQ(device->Log, c.log);
        EXPECT_EQ(Pages(), c.pages);
        EXPECT_EQ(g->Events, c.events);
        EXPECT_EQ(g->Exports.back(), "2:-1") << "the job's end is told";
    }
}

TEST_F(PrintLayout, ACancelStopsTheJobAfterItsPage)
{
    Make(1, 16);
    g->OnPrintCancel = [&](TObject*, Integer Page, bool& Cancel) {
        g->Events.push_back("cancel? " + std::to_string(Page));
        Cancel = Page == 2;
    };
    g->Print();
    EXPECT_EQ(device->Log, (std::vector<std::string>{"BeginDoc", "NewPage", "EndDoc"}));
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 A1 A2 A3", "A4 A5 A6 A7"}));
    EXPECT_EQ(g->Events, (std::vector<std::string>{"page 1 100x-300", "done 1 row 4 at -188", "cancel? 1",
                                                   "page 2 100x-300", "done 2 row 8 at -188", "cancel? 2"}));
}

TEST_F(PrintLayout, ACentredStripIgnoresTheLeftMargin)
{
    for (const bool centred : {true, false}) {
        Make(1, 1);
        Widths({40});
        ps().Centered = centred;
        ps().LeftSize = 10;
        g->Print();
        const Integer left = centred ? 30 : 10;
        EXPECT_EQ(g->GetPrintColOffset(0), left);
        EXPECT_EQ(g->GetPrintColOffset(1), left + 40);
        EXPECT_EQ(g->PrintPageWidth(), 40);
        const auto& calls = device->Sheets[0];
        const auto text = std::find_if(calls.begin(), calls.end(), [](const TCanvasCall& c) { return c.Name == "TextRect"; });
        ASSERT_NE(text, calls.end());
        EXPECT_EQ(text->Args[4], left + 8) << "inset by half a character";
    }
}

TEST_F(PrintLayout, SelectedRowsAndColumnsPrintAlone)
{
    Make(3, 8);
    ps().FixedWidth = 30;
    g->SetFixedRows(1);
    ps().FixedCellsAlways = true;
    g->MouseActions()->SetDisjunctRowSelect(true);
    g->SetRowSelect(2, true);
    g->SetRowSelect(5, true);
    g->PrintSelectedRows();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 B0 C0 A2 B2 C2 A5 B5 C5"}));

    Make(3, 3);
    ps().FixedWidth = 30;
    g->SetSelection(TGridRect{1, 1, 2, 2});
    g->PrintSelectedCols();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"B1 C1 B2 C2"}));
}

// A column wider than the page beside columns left out of the selection: the left-out columns join
// a strip of printed ones and never make one alone, which printed its pages without a cell.
TEST_F(PrintLayout, ColumnsLeftOutOfTheSelectionMakeNoStripOfTheirOwn)
{
    const struct {
        TGridRect Selection;
        std::vector<Integer> Widths;
        std::vector<std::string> Pages;
    } cases[] = {
        {TGridRect{0, 0, 1, 2}, {60, 150, 60, 60}, {"A0 A1 A2", "B0 B1 B2"}},
        {TGridRect{2, 0, 3, 2}, {60, 60, 150, 60}, {"C0 C1 C2", "D0 D1 D2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Selection.Left);
        Make(4, 3);
        Widths(c.Widths);
        g->SetSelection(c.Selection);
        g->PrintSelectedCols();
        EXPECT_EQ(Pages(), c.Pages);
        EXPECT_EQ(PageNumbers(), (std::vector<std::string>{"  1-1 ", "  1-2 "}));
        EXPECT_EQ(g->PrintNrOfPages(), 2);
    }
}

// A row printed is as tall as its cells that print: a column left out of the selection, with
// eight lines in every cell, made each row eight lines tall and a page of every row.
TEST_F(PrintLayout, ARowOfSelectedColumnsIsAsTallAsTheCellsThatPrint)
{
    Make(2, 4);
    g->Multilinecells = true;
    for (Integer r = 0; r < 4; ++r) g->SetCells(1, r, u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    g->SetSelection(TGridRect{0, 0, 0, 3});
    g->PrintSelectedCols();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A0 A1 A2 A3"}));
    EXPECT_EQ(g->Events, (std::vector<std::string>{"page 1 100x-300", "done 1 row 4 at -188"})) << "rows of 39";
}

// Nothing selected where only the selection prints: no blank sheet, and no empty preview page.
// The fixed cells asked for always still print alone.
TEST_F(PrintLayout, NothingSelectedPrintsNothing)
{
    const struct {
        const char* Name;
        bool DisjunctRows;
        bool FixedAlways;
        std::vector<std::string> Log;
        std::vector<std::string> Pages;
    } cases[] = {
        {"no column", false, false, {"BeginDoc", "Abort"}, {}},
        {"no row", true, false, {"BeginDoc", "Abort"}, {}},
        {"no row but the fixed one", true, true, {"BeginDoc", "EndDoc"}, {"A0 B0 C0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(3, 20, 200, 300);
        ps().FixedWidth = 30;
        g->SetFixedRows(1);
        ps().FixedCellsAlways = c.FixedAlways;
        g->MouseActions()->SetDisjunctRowSelect(c.DisjunctRows);
        g->MouseActions()->SetDisjunctColSelect(!c.DisjunctRows);
        g->PrintSelectedRows();
        EXPECT_EQ(device->Log, c.Log);
        EXPECT_EQ(Pages(), c.Pages);
        EXPECT_EQ(g->Exports.back(), "2:-1") << "the job's end is told";

        TSurfaceRef surface = CreateSheet(200, 300, 254);
        TFixedMetricCanvas canvas(surface.get());
        g->PrintPreviewSelectedRows(canvas, TRect{0, 0, 200, 300});
        EXPECT_EQ(SheetTexts(canvas.Calls()), c.Pages.empty() ? "" : c.Pages[0]);
        EXPECT_EQ(SheetTexts(canvas.Calls(), "TextOut"), c.Pages.empty() ? "" : "  1 ") << "no page, no number";
        EXPECT_EQ(g->PrintNrOfPages(), Integer(c.Pages.size()));
    }
}

TEST_F(PrintLayout, ARowTallerThanThePagePrintsAloneAndTheLayoutEnds)
{
    Make(1, 3);
    ps().FooterSize = 20;
    g->Multilinecells = true;
    g->SetCells(0, 1, u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    g->Print();
    ASSERT_EQ(device->Sheets.size(), 3u);
    EXPECT_EQ(Pages()[0], "A0");
    EXPECT_EQ(Pages()[1], "1 2 3 4 5 6 7 8");
    EXPECT_EQ(Pages()[2], "A2");
    EXPECT_EQ(g->PrintNrOfPages(), 3);
    // Its cell (8 x 35 + 35 + 2 x 4 = 323 high) is clipped at the footer, 300 - 20 from the top.
    for (const TCanvasCall& call : device->Sheets[1])
        if (call.Name == "TextRect") EXPECT_EQ(call.Args[3], -280) << call.ToString();

    // Rows left out above it (not selected) do not leave its page blank: it starts the first one.
    Make(1, 4);
    ps().FooterSize = 20;
    g->Multilinecells = true;
    g->SetCells(0, 2, u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    g->MouseActions()->SetDisjunctRowSelect(true);
    g->SetRowSelect(2, true);
    g->SetRowSelect(3, true);
    g->PrintSelectedRows();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1 2 3 4 5 6 7 8", "A3"}));
    EXPECT_EQ(PageNumbers(), (std::vector<std::string>{"  1/2 ", "  2/2 "}));
}

TEST_F(PrintLayout, FastPrintSkipsTheCountAndStopsAfterTheLastPageAskedFor)
{
    Make(1, 1000);
    g->FastPrint = true;
    TSurfaceRef surface = CreateSheet(100, 300, 254);
    TFixedMetricCanvas canvas(surface.get());
    g->PrintPreview(canvas, TRect{0, 0, 100, 300});
    EXPECT_EQ(SheetTexts(canvas.Calls()), "A0 A1 A2 A3");
    EXPECT_EQ(SheetTexts(canvas.Calls(), "TextOut"), "  1 ") << "no total without a count";
    const auto rows = std::count_if(g->Exports.begin(), g->Exports.end(),
                                    [](const std::string& e) { return e.starts_with("1:"); });
    EXPECT_EQ(rows, 4) << "only the first page laid out";

    Make(1, 10);
    g->FastPrint = true;
    g->Print();
    EXPECT_EQ(PageNumbers(), (std::vector<std::string>{"  1 ", "  2 ", "  3 "}));
    EXPECT_EQ(device->Log, (std::vector<std::string>{"BeginDoc", "NewPage", "NewPage", "EndDoc"}));
}

// A range reaching past the grid prints the cells it holds: the rows and columns past the grid
// gave pages of empty rows and strips of empty columns. A range holding no row prints nothing,
// one holding no column is refused.
TEST_F(PrintLayout, ARangeIsCutToTheGrid)
{
    const struct {
        const char* Name;
        TGridRect Range;
        std::vector<std::string> Log;
        std::vector<std::string> Pages;
    } cases[] = {
        {"past the last row and column", {0, 0, 3, 6}, {"BeginDoc", "EndDoc"}, {"A0 B0 A1 B1 A2 B2"}},
        {"before the first row and column", {-1, -2, 1, 1}, {"BeginDoc", "EndDoc"}, {"A0 B0 A1 B1"}},
        {"rows upside down", {0, 2, 1, 0}, {"BeginDoc", "Abort"}, {}},
        {"rows below the grid", {0, 3, 1, 5}, {"BeginDoc", "Abort"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(2, 3, 200, 300);
        g->PrintRect(c.Range);
        EXPECT_EQ(device->Log, c.Log);
        EXPECT_EQ(Pages(), c.Pages);
        EXPECT_EQ(PageNumbers(), std::vector<std::string>(c.Pages.size(), "  1 ")) << "one page counted";

        TSurfaceRef surface = CreateSheet(200, 300, 254);
        TFixedMetricCanvas canvas(surface.get());
        g->PrintPreviewRect(canvas, TRect{0, 0, 200, 300}, c.Range);
        EXPECT_EQ(SheetTexts(canvas.Calls()), c.Pages.empty() ? "" : c.Pages[0]);
        canvas.ClearCalls();
        g->PrintDrawRect(canvas, TRect{0, 0, 200, 300}, c.Range);
        EXPECT_EQ(SheetTexts(canvas.Calls()), c.Pages.empty() ? "" : c.Pages[0]);
    }
    Make(2, 3, 200, 300);
    EXPECT_THROW(g->PrintRect(TGridRect{2, 0, 4, 2}), EExtGridError);
    EXPECT_TRUE(device->Log.empty());
}

TEST_F(PrintLayout, ARangePastColumn511IsRefusedBeforeAnythingStarts)
{
    Make(513, 1);
    EXPECT_THROW(g->Print(), EExtGridError);
    try {
        g->PrintRect(TGridRect{0, 0, 512, 0});
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), u"Columns is not in valid range");
    }
    TSurfaceRef surface = CreateSheet(100, 300, 254);
    TFixedMetricCanvas canvas(surface.get());
    EXPECT_THROW(g->PrintPreview(canvas, TRect{0, 0, 100, 300}), EExtGridError);
    EXPECT_THROW(g->PrintDraw(canvas, TRect{0, 0, 100, 300}), EExtGridError);
    EXPECT_TRUE(device->Log.empty());
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_TRUE(g->Exports.empty());
    g->PrintRect(TGridRect{500, 0, 511, 0});
    EXPECT_EQ(device->Log.back(), "EndDoc");
}

}  // namespace
}  // namespace gw::test
