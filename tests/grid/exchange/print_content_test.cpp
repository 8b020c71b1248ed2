// What the grid puts on a printed page, read from a recording printer with fixed text metrics:
// header and footer slots, title lines, the mark-up title, merged cells, borders and the frame,
// the measure of empty cells, rotated text and each kind of cell graphic.
//
// The page is 400 print units wide and 300 high; at 10 points a character is 17 wide and a line
// 35 high, the pad Q is 4 and a row steps 47.
#include "grid/exchange/print_layout.h"
#include "grid/foundation/file_picture.h"
#include "grid/foundation/int_list.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/print_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/fixed_metric_canvas.h"
#include "platform/graphics/frame_controls.h"
#include "platform/graphics/image_formats.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/string_list.h"
#include "tests/grid/exchange/print_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/wall_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class PrintContent : public ::testing::Test {
protected:
    PrintContent()
    {
        g.SetColCount(3);
        g.SetRowCount(2);
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        g.FillNamed();
        ps().UseFixedWidth = true;
        ps().FixedWidth = 100;
    }
    TPrintSettings& ps() { return *g.PrintSettings(); }
    const std::vector<TCanvasCall>& Sheet(size_t I = 0) { return device.Sheets.at(I); }
    // The first call of that name with that text, or nullptr.
    const TCanvasCall* Find(const std::string& Name, const std::string& Text, size_t I = 0)
    {
        for (const TCanvasCall& c : Sheet(I))
            if (c.Name == Name && StringToUtf8(c.Text) == Text) return &c;
        return nullptr;
    }
    // The lines drawn (MoveTo then LineTo) on the sheet, as "x1,y1-x2,y2".
    std::vector<std::string> Lines(size_t I = 0)
    {
        std::vector<std::string> lines;
        const auto& calls = Sheet(I);
        for (size_t k = 1; k < calls.size(); ++k)
            if (calls[k].Name == "LineTo" && calls[k - 1].Name == "MoveTo")
                lines.push_back(std::to_string(calls[k - 1].Args[0]) + "," + std::to_string(calls[k - 1].Args[1]) + "-" +
                                std::to_string(calls[k].Args[0]) + "," + std::to_string(calls[k].Args[1]));
        return lines;
    }

    // Another grid of Cols x Rows with this grid's print settings, on a printer of its own.
    struct TOther {
        TRecordingPrintDevice device{400, 300};
        TPrintGrid grid{device};
    };
    std::unique_ptr<TOther> Another(Integer Cols, Integer Rows)
    {
        auto other = std::make_unique<TOther>();
        other->grid.SetColCount(Cols);
        other->grid.SetRowCount(Rows);
        other->grid.SetFixedCols(0);
        other->grid.SetFixedRows(0);
        other->grid.PrintSettings()->Assign(g.PrintSettings());
        return other;
    }
    // Another grid of 4 x 2 named cells, the first three of row 0 merged.
    std::unique_ptr<TOther> AnotherMerged()
    {
        auto other = Another(4, 2);
        other->grid.FillNamed();
        other->grid.MergeCells(0, 0, 3, 1);
        return other;
    }

    THarness h;
    TRecordingPrintDevice device{400, 300};
    TPrintGrid g{device};
};

TEST_F(PrintContent, ThePageNumberStandsInTheBottomCentreSlotWithItsBlanks)
{
    g.SetRowCount(10);
    g.FillNamed();
    ps().FixedWidth = 60;
    ps().PageNr = ppBottomCenter;
    ps().PageNumSep = u"/";
    g.Print();
    ASSERT_EQ(device.Sheets.size(), 3u);
    const TCanvasCall* number = Find("TextOut", "  1/3 ");
    ASSERT_NE(number, nullptr);
    // Centred: (400 - 6 x 17) / 2; at 300 - FooterSize 0 - Q 4 - 35 from the top.
    EXPECT_EQ(number->Args, (std::vector<Integer>{149, -261}));
    EXPECT_NE(Find("TextOut", "  3/3 ", 2), nullptr);

    struct Case {
        String prefix, suffix, sep;
        Integer offset, maxOffset;
        std::string text;
    } cases[] = {
        {u"Page", u"!", u" of ", 0, 0, " Page 1 of 3 !"},
        {u"", u"", u"", 0, 0, "  1 "},
        {u"", u"", u"/", 10, 20, "  11/23 "},
    };
    for (const Case& c : cases) {
        const auto o = Another(1, 10);
        TRecordingPrintDevice& other = o->device;
        TPrintGrid& grid = o->grid;
        grid.PrintSettings()->PagePrefix = c.prefix;
        grid.PrintSettings()->PageSuffix = c.suffix;
        grid.PrintSettings()->PageNumSep = c.sep;
        grid.PrintSettings()->PageNumberOffset = c.offset;
        grid.PrintSettings()->MaxPagesOffset = c.maxOffset;
        grid.Print();
        EXPECT_EQ(SheetTexts(other.Sheets.at(0), "TextOut"), c.text);
    }
}

TEST_F(PrintContent, ThePageNumberEventRewritesTheText)
{
    ps().PageNr = ppTopRight;
    std::vector<std::string> asked;
    g.OnPrintGetPageNum = [&](TObject*, Integer Page, Integer Strip, String& Text) {
        asked.push_back(std::to_string(Page) + "/" + std::to_string(Strip) + " " + StringToUtf8(Text));
        Text = u"p" + Text;
    };
    g.Print();
    EXPECT_EQ(asked, std::vector<std::string>{"1/1 1"});
    const TCanvasCall* number = Find("TextOut", "  p1 ");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Args, (std::vector<Integer>{400 - 5 * 17 - 0 - 20, 0})) << "right slot, 20 in from the margin";
}

TEST_F(PrintContent, DateAndTimeInOneSlotGiveTheDateFirst)
{
    const TDateTime at = EncodeDate(2026, 3, 14) + EncodeTime(9, 26, 53, 0);
    FixedWallClock clock(at);
    ps().Time = ppTopLeft;
    ps().Date = ppTopLeft;
    ps().HeaderSize = 12;
    ps().LeftSize = 7;
    g.Print();
    const std::string expected =
        StringToUtf8(FormatDateTime(u"dd/mm/yyyy", at)) + " " + StringToUtf8(FormatDateTime(u"hh:nn", at)) + " ";
    const TCanvasCall* slot = Find("TextOut", expected);
    ASSERT_NE(slot, nullptr) << SheetTexts(Sheet(), "TextOut");
    EXPECT_EQ(slot->Args, (std::vector<Integer>{7, -12}));
    EXPECT_NE(expected.find("09:26"), std::string::npos);
}

TEST_F(PrintContent, TwoTitleLinesStackInTheirSlotAndPushTheRowsDown)
{
    ps().Title = ppTopCenter;
    ps().TitleLines()->Add(u"First");
    ps().TitleLines()->Add(u"Second line");
    g.Print();
    const TCanvasCall* first = Find("TextOut", "First");
    const TCanvasCall* second = Find("TextOut", "Second line");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Args, (std::vector<Integer>{(400 - 5 * 17) / 2, 0}));
    EXPECT_EQ(second->Args, (std::vector<Integer>{(400 - 11 * 17) / 2, -35}));
    // The header band is Q + 35 + one more line of 35: the first row's text at 74 + Q.
    const TCanvasCall* cell = Find("TextRect", "A0");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Args[5], -(74 + 4));

    // A title text takes the slot alone.
    const auto o = Another(3, 2);
    TRecordingPrintDevice& other = o->device;
    TPrintGrid& grid = o->grid;
    grid.PrintSettings()->TitleText = u"Report";
    grid.PrintSettings()->Title = ppBottomLeft;
    grid.Print();
    EXPECT_EQ(SheetTexts(other.Sheets.at(0), "TextOut"), "Report  Second line");
}

// At the bottom the title's lines still read downwards, and the footer rises by the further ones
// into the room the page keeps for them: the last line ends where a footer of one line would,
// not below the paper's edge (300), and the rows stop above the first.
TEST_F(PrintContent, TitleLinesAtTheBottomStayOnThePage)
{
    g.SetRowCount(6);
    g.FillNamed();
    ps().Title = ppBottomCenter;
    ps().PageNr = ppBottomRight;
    for (const char16_t* line : {u"One", u"Two", u"Six"}) ps().TitleLines()->Add(line);
    g.Print();
    const Integer last = 300 - 4 - 35;
    const struct {
        const char* Text;
        Integer Top;
    } lines[] = {{"One", last - 2 * 35}, {"Two", last - 35}, {"Six", last}, {"  1/2 ", last - 2 * 35}};
    for (const auto& l : lines) {
        const TCanvasCall* call = Find("TextOut", l.Text);
        ASSERT_NE(call, nullptr) << l.Text;
        EXPECT_EQ(call->Args[1], -l.Top) << l.Text;
    }
    // The footer band keeps 2 x 4 + 2 x 35 + 2 x 35 = 148: rows while they end above 152.
    EXPECT_EQ(SheetTexts(Sheet()), "A0 B0 C0 A1 B1 C1 A2 B2 C2");
}

TEST_F(PrintContent, AMarkupTitleIsDrawnInDevicePixelsAboveTheRows)
{
    ps().Title = ppTopLeft;
    ps().TitleLines()->Add(u"<b>Quarterly</b> report");
    g.Print();
    const auto& calls = Sheet();
    const auto title = std::find_if(calls.begin(), calls.end(), [](const TCanvasCall& c) {
        return StringToUtf8(c.Text).find("Quarterly") != std::string::npos;
    });
    ASSERT_NE(title, calls.end());
    EXPECT_EQ(title->MapMode, MM_TEXT);
    EXPECT_EQ(title->FontStyle & fsBold, fsBold);
    // The rows start below the header line (Q + 35) and the title's measured line (35 at 254 dpi).
    const TCanvasCall* cell = Find("TextRect", "A0");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Args[5], -(4 + 35 + 35 + 4));
}

TEST_F(PrintContent, AThreeColumnMergePrintsOnceWithoutInnerBorders)
{
    g.SetColCount(4);
    g.FillNamed();
    g.MergeCells(0, 0, 3, 1);
    g.Print();
    EXPECT_EQ(SheetTexts(Sheet()), "A0 D0 A1 B1 C1 D1");
    const TCanvasCall* merged = Find("TextRect", "A0");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Args[2], 300) << "clipped to the three columns";
    // Row 0 spans 0..47 from the top: no vertical line at the inner edges 100 and 200.
    std::vector<std::string> verticals;
    for (const std::string& l : Lines()) {
        const auto dash = l.find('-', 1);
        const std::string from = l.substr(0, dash), to = l.substr(dash + 1);
        if (from.substr(0, from.find(',')) == to.substr(0, to.find(',')) && from.ends_with(",0"))
            verticals.push_back(from.substr(0, from.find(',')));
    }
    EXPECT_EQ(std::count(verticals.begin(), verticals.end(), "100"), 0);
    EXPECT_EQ(std::count(verticals.begin(), verticals.end(), "200"), 0);
    EXPECT_EQ(std::count(verticals.begin(), verticals.end(), "0"), 1);
    EXPECT_GE(std::count(verticals.begin(), verticals.end(), "300"), 1);
}

// Columns 0 and 1 are merged in every row: no cell of theirs counts in their print widths, and
// at 0 wide the merge printed its text nowhere. They print as wide as the fixed width, or as
// their screen widths, and the merge covers both, up to column 2.
TEST_F(PrintContent, AMergeOfColumnsWithoutCellsOfTheirOwnPrintsAsWideAsTheyAre)
{
    for (const bool fixedWidth : {true, false}) {
        SCOPED_TRACE(fixedWidth ? "fixed width" : "measured");
        TRecordingPrintDevice wide{2000, 300};
        TPrintGrid grid{wide};
        grid.SetColCount(3);
        grid.SetRowCount(2);
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.FillNamed();
        grid.MergeCells(0, 0, 2, 2);
        grid.PrintSettings()->UseFixedWidth = fixedWidth;
        grid.PrintSettings()->FixedWidth = 100;
        grid.Print();
        const TCanvasCall *merged = nullptr, *next = nullptr;
        for (const TCanvasCall& c : wide.Sheets.at(0)) {
            if (c.Name == "TextRect" && c.Text == u"A0") merged = &c;
            if (c.Name == "TextRect" && c.Text == u"C0") next = &c;
        }
        ASSERT_NE(merged, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(merged->Args[2], next->Args[0]) << "the merge reaches column 2";
        // On the screen a column is 64 pixels wide: two of them are far more than "A0" needs.
        const Integer width = merged->Args[2] - merged->Args[0];
        if (fixedWidth)
            EXPECT_EQ(width, 200);
        else
            EXPECT_EQ(width, 2 * (RoundPrint(grid.ColWidths(0) * 254.0 / 96) + 20));
    }
}

// A merge over a hidden column covers the columns it shows in: it took one displayed column
// more for the hidden one and printed over the next cell.
TEST_F(PrintContent, AMergeOverAHiddenColumnCoversItsShownColumns)
{
    const struct {
        Integer Hidden;
        std::string Texts;
    } cases[] = {{1, "A0 D0 A1 C1 D1"}, {2, "A0 D0 A1 B1 D1"}, {3, "A0 A1 B1 C1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hidden);
        const auto o = AnotherMerged();
        TPrintGrid& grid = o->grid;
        grid.HideColumn(c.Hidden);
        grid.Print();
        EXPECT_EQ(SheetTexts(o->device.Sheets.at(0)), c.Texts);
        for (const TCanvasCall& call : o->device.Sheets.at(0))
            if (call.Name == "TextRect" && call.Text == u"A0") EXPECT_EQ(call.Args[2], c.Hidden == 3 ? 300 : 200);
    }
}

// A merge whose base prints nowhere - its column hidden, or left of the range printed - prints
// the base's text from its first printed cell, as the screen shows it there: it printed without
// any text at all.
TEST_F(PrintContent, AMergeWhoseBasePrintsNowhereShowsItsTextFromItsFirstPrintedCell)
{
    const struct {
        const char* Name;
        Integer Hidden;
        bool RepeatedBase;
        TGridRect Range;
        std::string Texts;
    } cases[] = {
        {"its base column hidden", 0, false, {0, 0, 3, 1}, "A0 D0 B1 C1 D1"},
        {"the range starting inside it", -1, false, {1, 0, 3, 1}, "A0 D0 B1 C1 D1"},
        {"the range starting at its last column", -1, false, {2, 0, 3, 1}, "A0 D0 C1 D1"},
        {"its base a repeated fixed column, which prints it", -1, true, {1, 0, 3, 1}, "A0 D0 A1 B1 C1 D1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto o = AnotherMerged();
        TPrintGrid& grid = o->grid;
        if (c.Hidden >= 0) grid.HideColumn(c.Hidden);
        if (c.RepeatedBase) {
            grid.SetFixedCols(1);
            grid.PrintSettings()->RepeatFixedCols = true;
        }
        grid.PrintRect(c.Range);
        EXPECT_EQ(SheetTexts(o->device.Sheets.at(0)), c.Texts);
    }
}

// A merge a page break or a strip's edge splits shows its text, its background and its top side
// on every page it reaches, from its first cell there, as one that starts on the page does: the
// part past the break printed as empty cells without a top side. Once per page: a row of the merge
// after its first on the page, or a repeated fixed row of it, shows no second text.
TEST_F(PrintContent, AMergeSplitByAPageBreakShowsItsTextOnEveryPage)
{
    const struct {
        const char* Name;
        Integer FixedRows;
        TPoint Base;
        TPoint Size;
        TGridRect Range;
        Integer RightSize;
        std::string Pages;
        Integer FixedCols = 0;
    } cases[] = {
        {"down across a page break",
         0,
         {0, 2},
         {1, 5},
         {0, 0, 1, 9},
         0,
         "A0 B0 A1 B1 A2 B2 B3 B4 | A2 B5 B6 A7 B7 A8 B8 A9 B9"},
        {"the range starting below its base", 0, {0, 2}, {1, 5}, {0, 4, 1, 9}, 0, "A2 B4 B5 B6 A7 B7 A8 B8 | A9 B9"},
        {"below repeated fixed rows",
         1,
         {0, 2},
         {1, 5},
         {0, 0, 1, 9},
         0,
         "A0 B0 A1 B1 A2 B2 B3 B4 | A0 B0 A2 B5 B6 A7 B7 A8 B8 | A0 B0 A9 B9"},
        {"in the repeated fixed rows",
         2,
         {0, 0},
         {1, 2},
         {0, 0, 1, 9},
         0,
         "A0 B0 B1 A2 B2 A3 B3 A4 B4 | A0 B0 B1 A5 B5 A6 B6 A7 B7 | A0 B0 B1 A8 B8 A9 B9"},
        {"across a strip's edge", 0, {0, 0}, {3, 2}, {0, 0, 3, 2}, 150, "A0 A2 B2 | A0 D0 D1 C2 D2"},
        {"down a repeated fixed column, on a later strip",
         0,
         {0, 2},
         {1, 5},
         {0, 0, 3, 9},
         150,
         "A0 B0 A1 B1 A2 B2 B3 B4 | A2 B5 B6 A7 B7 A8 B8 A9 B9 | A0 C0 A1 C1 A2 C2 C3 C4 | A2 C5 C6 A7 C7 A8 C8 A9 C9 "
         "| "
         "A0 D0 A1 D1 A2 D2 D3 D4 | A2 D5 D6 A7 D7 A8 D8 A9 D9",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto o = Another(c.Range.Right + 1, 10);
        TPrintGrid& grid = o->grid;
        grid.FillNamed();
        grid.SetFixedRows(c.FixedRows);
        grid.SetFixedCols(c.FixedCols);
        grid.PrintSettings()->RepeatFixedRows = true;
        grid.PrintSettings()->RepeatFixedCols = true;
        grid.PrintSettings()->RightSize = c.RightSize;
        grid.MergeCells(c.Base.X, c.Base.Y, c.Size.X, c.Size.Y);
        grid.SetColors(c.Base.X, c.Base.Y, clYellow);
        grid.PrintRect(c.Range);
        std::string pages;
        for (const auto& sheet : o->device.Sheets) pages += (pages.empty() ? "" : " | ") + SheetTexts(sheet);
        EXPECT_EQ(pages, c.Pages);
        const String text = u"A" + IntToStr(c.Base.Y);
        for (size_t i = 0; i < o->device.Sheets.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            const auto& sheet = o->device.Sheets[i];
            const auto at = std::find_if(sheet.begin(), sheet.end(), [&](const TCanvasCall& Call) {
                return Call.Name == "TextRect" && Call.Text == text;
            });
            if (at == sheet.end()) continue;  // the merge is not on the page (the texts tell)
            // The text's clip is the piece of the merge on the page.
            const std::vector<Integer> piece(at->Args.begin(), at->Args.begin() + 4);
            EXPECT_TRUE(std::any_of(sheet.begin(), sheet.end(), [&](const TCanvasCall& Call) {
                return Call.Name == "FillRect" && Call.BrushColor == clYellow && Call.Args == piece;
            })) << "its background";
            bool topSide = false;
            for (size_t k = 1; k < sheet.size(); ++k) {
                const std::vector<Integer>& from = sheet[k - 1].Args;
                const std::vector<Integer>& to = sheet[k].Args;
                topSide |= sheet[k - 1].Name == "MoveTo" && sheet[k].Name == "LineTo" && from[1] == piece[1] &&
                           to[1] == piece[1] && from[0] <= piece[0] && to[0] >= piece[2];
            }
            EXPECT_TRUE(topSide) << "its top side";
        }
    }
}

// A merge reaching past the columns printed stops at the last of them: it reached on into the
// margin by the widths of columns not printed (on the page, or past the strip's room), those of a
// range printed earlier where the range ends inside it.
TEST_F(PrintContent, AMergeReachingPastThePrintedColumnsStopsAtTheLast)
{
    const struct {
        const char* Name;
        TGridRect Range;
        Integer RightSize;
        std::string Pages;
    } cases[] = {
        {"the range ends inside it", {0, 0, 1, 1}, 0, "A0 A1 B1"},
        {"the strip ends inside it", {0, 0, 3, 1}, 150, "A0 A1 B1 | A0 D0 C1 D1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto o = AnotherMerged();
        TPrintGrid& grid = o->grid;
        grid.Print();
        o->device.Sheets.clear();
        grid.PrintSettings()->RightSize = c.RightSize;
        grid.PrintRect(c.Range);
        std::string pages;
        for (const auto& sheet : o->device.Sheets) pages += (pages.empty() ? "" : " | ") + SheetTexts(sheet);
        EXPECT_EQ(pages, c.Pages);
        for (const TCanvasCall& call : o->device.Sheets.at(0))
            if (call.Name == "FillRect" || call.Name == "TextRect" || call.Name == "LineTo")
                EXPECT_LE(call.Args[call.Name == "LineTo" ? 0 : 2], 200) << call.ToString();
    }
}

// The border event is asked with the row first and may change a cell's sides and pen.
TEST_F(PrintContent, TheBorderEventChangesACellsSidesAndPen)
{
    std::vector<std::string> asked;
    g.OnGetCellPrintBorder = [&](TObject*, Integer ARow, Integer ACol, TPen* APen, TCellBorders& Borders) {
        asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        if (ACol != 1 || ARow != 0) return;
        Borders = cbTop;
        APen->SetColor(clRed);
    };
    g.Print();
    EXPECT_EQ(asked, (std::vector<std::string>{"0,0", "1,0", "2,0", "0,1", "1,1", "2,1"}));
    std::vector<std::string> red;
    const auto& calls = Sheet();
    for (size_t k = 1; k < calls.size(); ++k)
        if (calls[k].Name == "LineTo" && calls[k].PenColor == clRed)
            red.push_back(std::to_string(calls[k - 1].Args[0]) + "," + std::to_string(calls[k - 1].Args[1]) + "-" +
                          std::to_string(calls[k].Args[0]) + "," + std::to_string(calls[k].Args[1]));
    EXPECT_EQ(red, std::vector<std::string>{"100,0-200,0"}) << "its top alone, in its own colour";
}

// The size event measures a printed cell (a column as wide, a row as high as it says) and the
// draw event gets each cell's rectangle in the sheet's pixels, both told that they print.
TEST_F(PrintContent, TheCustomSizeAndDrawEventsSeeThePrintedCells)
{
    ps().UseFixedWidth = false;
    std::vector<bool> printing;
    g.OnCustomCellSize = [&](TObject*, TCanvas*, Integer ACol, Integer ARow, TPoint& ASize, bool Printing) {
        printing.push_back(Printing);
        if (ACol == 0 && ARow == 1) ASize = TPoint{200, 80};
    };
    std::vector<std::string> drawn;
    g.OnCustomCellDraw = [&](TObject*, TCanvas*, Integer ACol, Integer ARow, TGridDrawState, TRect R, bool Printing) {
        drawn.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(R.Left) + "," +
                        std::to_string(R.Top) + "," + std::to_string(R.Right) + "," + std::to_string(R.Bottom) +
                        (Printing ? "" : " not printing"));
    };
    g.Print();
    EXPECT_FALSE(printing.empty());
    EXPECT_EQ(std::count(printing.begin(), printing.end(), false), 0);
    EXPECT_EQ(g.GetPrintColWidth(0), 200);
    // Columns take their width and 20 of spacing (200, then "B0" 34); row 0 steps 35 + 4 + 2 x 4
    // = 47, row 1 is 80 + 10 high and steps 98.
    EXPECT_EQ(drawn, (std::vector<std::string>{"0,0 0,0,220,47", "1,0 220,0,274,47", "2,0 274,0,328,47",
                                               "0,1 0,47,220,145", "1,1 220,47,274,145", "2,1 274,47,328,145"}));
}

TEST_F(PrintContent, VerticalBordersDrawNoRowLinesAndAroundAddsTheFrame)
{
    struct Case {
        TPrintBorders borders;
        Integer frames;
        bool horizontals;
    } cases[] = {
        {pbVertical, 0, false},
        {pbAroundVertical, 1, false},
        {pbSingle, 0, true},
        {pbHorizontal, 0, true},
        {pbNoborder, 0, false},
    };
    for (const Case& c : cases) {
        const auto o = Another(3, 3);
        TRecordingPrintDevice& other = o->device;
        TPrintGrid& grid = o->grid;
        grid.PrintSettings()->Borders = c.borders;
        grid.Print();
        const auto& calls = other.Sheets.at(0);
        Integer frames = 0, horizontals = 0, verticals = 0;
        for (size_t k = 1; k < calls.size(); ++k) {
            if (calls[k].Name == "Rectangle") ++frames;
            if (calls[k].Name != "LineTo" || calls[k - 1].Name != "MoveTo") continue;
            if (calls[k].Args[1] == calls[k - 1].Args[1]) ++horizontals;
            if (calls[k].Args[0] == calls[k - 1].Args[0]) ++verticals;
        }
        SCOPED_TRACE(int(c.borders));
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(horizontals > 0, c.horizontals);
        EXPECT_EQ(verticals > 0, c.borders != pbHorizontal && c.borders != pbNoborder);
    }
}

TEST_F(PrintContent, AnEmptyCellIsMeasuredAsTextOfOneLine)
{
    for (const bool empty : {true, false}) {
        const auto o = Another(2, 3);
        TPrintGrid& grid = o->grid;
        if (!empty) grid.FillNamed();
        grid.Print();
        EXPECT_EQ(grid.Events.back(), "done 1 row 3 at -141") << empty;
    }
    // Widths measured from the texts: the widest of "A0", "wide text" and an empty cell.
    ps().UseFixedWidth = false;
    g.SetCells(1, 1, u"wide text");
    g.SetCells(2, 0, u"");
    g.SetCells(2, 1, u"");
    g.Print();
    EXPECT_EQ(g.GetPrintColWidth(0), 2 * 17);
    EXPECT_EQ(g.GetPrintColWidth(1), 9 * 17);
    EXPECT_EQ(g.GetPrintColWidth(2), 2 * 17) << "as \"gh\"";
}

// A word-wrapped cell printed without auto-sizing is measured at the room its text is drawn in:
// the margins the text keeps inside the cell (more of them when centred) made it break into more
// lines on paper than the row was measured for, and the last ones were cut off.
TEST_F(PrintContent, AWrappedCellsRowHoldsEveryLineItsTextIsDrawnIn)
{
    const String text = u"aa bb cc dd ee ff gg hh";
    for (const TAlignment align : {taLeftJustify, taCenter, taRightJustify})
        for (Integer width = 60; width <= 200; width += 5)
            for (const bool fixed : {true, false}) {
                SCOPED_TRACE(std::to_string(int(align)) + " width " + std::to_string(width) + (fixed ? " fixed" : ""));
                const auto o = Another(1, 1);
                TPrintGrid& grid = o->grid;
                TPrintSettings& settings = *grid.PrintSettings();
                settings.NoAutoSize = true;
                settings.UseFixedWidth = fixed;
                settings.FixedWidth = width;
                grid.SetColWidths(0, width);
                grid.SetCells(0, 0, text);
                grid.SetAlignments(0, 0, align);
                grid.Print();
                const auto& sheet = o->device.Sheets.at(0);
                const auto drawn = std::find_if(sheet.begin(), sheet.end(), [&](const TCanvasCall& Call) {
                    return Call.Name == "DrawText" && Call.Text == text && !(Call.Args.at(4) & DT_CALCRECT);
                });
                ASSERT_NE(drawn, sheet.end());
                // The lines the text takes at the width it is drawn in, on a canvas of the same
                // metrics and font.
                TFixedMetricCanvas measure;
                measure.Font()->SetHeight(drawn->FontHeight);
                TRect need{0, 0, drawn->Args[2] - drawn->Args[0], 0};
                measure.DrawText(text, need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
                EXPECT_GE(std::abs(drawn->Args[3] - drawn->Args[1]), need.Bottom - need.Top)
                    << "drawn in " << drawn->Args[2] - drawn->Args[0];
            }
}

TEST_F(PrintContent, RotatedTextPrintsWithTheTurnedFontAndMeasuresTurned)
{
    ps().UseFixedWidth = false;
    g.AddRotated(1, 0, 90, u"Turned");
    g.Print();
    const TCanvasCall* turned = Find("TextRect", "Turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->FontOrientation, 900);
    // Turned by 90 degrees the column takes the text's height, the row its width (6 x 17 = 102).
    EXPECT_EQ(g.GetPrintColWidth(1), 35);
    const TCanvasCall* below = Find("TextRect", "A1");
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->Args[5], -(102 + 102 / 8 + 2 * 4 + 4));
}

// An object that paints its cell itself: a rounded frame round the rectangle it is given.
class TRoundPainter : public TPersistent, public ICellPainter {
public:
    void Draw(TCanvas& Canvas, const TRect& R, Integer, Integer, bool, TExtStringGrid*) override
    {
        Canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, 4, 4);
    }
    Integer GetWidth() const override { return 8; }
    Integer GetHeight() const override { return 8; }
    bool IsBackground() const override { return false; }
};

// A graphic on every page it is asked for, at its place inside the cell, each kind drawn its way.
TEST_F(PrintContent, EachKindOfGraphicIsPrintedItsWay)
{
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    TCustomImageList images(nullptr);
    TBitmap picture;
    picture.SetSize(16, 16);
    images.Add(&picture, nullptr);
    TIcon icon;
    icon.Assign(&bitmap);
    TPicture pictureObject;
    pictureObject.SetGraphic(&bitmap);
    TStringList radios;
    radios.Add(u"one");
    radios.Add(u"two");
    ScratchDir dir{"print_graphics"};
    bitmap.SaveToFile(Utf8ToString((dir / "p.bmp").string()));
    TFilePicture filePicture;
    filePicture.SetFilename(Utf8ToString((dir / "p.bmp").string()));
    TRoundPainter painter;
    struct Case {
        std::string kind;
        std::function<void(TPrintGrid&)> add;
        std::string call;
    } cases[] = {
        {"bitmap", [&](TPrintGrid& G) { G.AddBitmap(1, 0, &bitmap, false, haLeft, vaTop); }, "StretchDraw"},
        {"icon", [&](TPrintGrid& G) { G.AddIcon(1, 0, &icon, haLeft, vaTop); }, "StretchDraw"},
        {"picture", [&](TPrintGrid& G) { G.AddPicture(1, 0, &pictureObject, false, noStretch, 0, haLeft, vaTop); },
         "StretchDraw"},
        {"images",
         [&](TPrintGrid& G) {
             G.AddMultiImage(1, 0, 0, haLeft, vaTop);
             G.GetCellImages(1, 0)->Add(0);
         },
         "StretchDraw"},
        {"image list", [&](TPrintGrid& G) { G.AddImageIdx(1, 0, 0, haLeft, vaTop); }, "StretchDraw"},
        {"data image", [&](TPrintGrid& G) { G.AddDataImage(1, 0, 0, haLeft, vaTop); }, "StretchDraw"},
        {"check box", [&](TPrintGrid& G) { G.AddCheckBox(1, 0, true, false); }, "DrawFrameControl"},
        {"radio button", [&](TPrintGrid& G) { G.AddRadioButton(1, 0, true); }, "DrawFrameControl"},
        {"radio", [&](TPrintGrid& G) { G.AddRadio(1, 0, 0, 1, &radios); }, "DrawFrameControl"},
        {"progress", [&](TPrintGrid& G) { G.AddProgress(1, 0, clRed, clWhite); }, "FrameRect"},
        {"progress pie", [&](TPrintGrid& G) { G.AddProgressPie(1, 0, clRed, 40); }, "Ellipse"},
        {"node", [&](TPrintGrid& G) { G.AddNode(0, 2); }, "Rectangle"},
        {"file picture",
         [&](TPrintGrid& G) { G.AddFilePicture(1, 0, &filePicture, false, noStretch, 0, haLeft, vaTop); }, "StretchDraw"},
        {"object painting itself", [&](TPrintGrid& G) { G.AddInterfacedCell(1, 0, &painter); }, "RoundRect"},
    };
    for (const Case& c : cases) {
        const auto o = Another(3, 3);
        TRecordingPrintDevice& other = o->device;
        TPrintGrid& grid = o->grid;
        grid.PrintSettings()->PrintGraphics = true;
        grid.PrintSettings()->Borders = pbNoborder;
        grid.GridImages = &images;
        c.add(grid);
        grid.Print();
        const auto& calls = other.Sheets.at(0);
        const bool found = std::any_of(calls.begin(), calls.end(), [&](const TCanvasCall& call) { return call.Name == c.call; });
        std::string names;
        for (const TCanvasCall& call : calls) names += call.Name + " ";
        EXPECT_TRUE(found) << c.kind << ": " << names;

        // Without PrintGraphics nothing of it is drawn.
        const auto p = Another(3, 3);
        TRecordingPrintDevice& plain = p->device;
        TPrintGrid& without = p->grid;
        without.PrintSettings()->Borders = pbNoborder;
        without.GridImages = &images;
        c.add(without);
        without.Print();
        const auto& none = plain.Sheets.at(0);
        EXPECT_FALSE(std::any_of(none.begin(), none.end(), [&](const TCanvasCall& call) { return call.Name == c.call; }))
            << c.kind;
    }
}

// A progress bar or a data image whose cell holds no whole number prints as the screen shows it:
// a fraction by its value, any other text as 0; nothing stops the print.
TEST_F(PrintContent, ValueGraphicsOfCellsWithoutAWholeNumberPrintAsShown)
{
    TCustomImageList images(nullptr);
    TBitmap picture;
    picture.SetSize(16, 16);
    images.Add(&picture, nullptr);
    const struct {
        const char* Name;
        std::function<void(TPrintGrid&)> Add;
        const char16_t* Text;
        std::string Call, CallText;
    } cases[] = {
        {"progress of a fraction", [](TPrintGrid& G) { G.AddProgress(1, 0, clRed, clWhite); }, u"45.5", "TextRect",
         "46%"},
        {"progress of a word", [](TPrintGrid& G) { G.AddProgress(1, 0, clRed, clWhite); }, u"none", "TextRect", "0%"},
        {"data image of a word", [](TPrintGrid& G) { G.AddDataImage(1, 0, 0, haLeft, vaTop); }, u"none", "StretchDraw",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto o = Another(3, 3);
        o->grid.PrintSettings()->PrintGraphics = true;
        o->grid.GridImages = &images;
        c.Add(o->grid);
        o->grid.SetCells(1, 0, c.Text);
        EXPECT_NO_THROW(o->grid.Print());
        ASSERT_EQ(o->device.Sheets.size(), 1u);
        const auto& calls = o->device.Sheets[0];
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const TCanvasCall& call) {
            return call.Name == c.Call && (c.CallText.empty() || StringToUtf8(call.Text) == c.CallText);
        }));
    }
}

// A check box prints the state of its own row, not that of a hidden row at its index.
TEST_F(PrintContent, ACheckBoxPrintsItsOwnRowsStateAroundAHiddenRow)
{
    const auto o = Another(3, 3);
    TPrintGrid& grid = o->grid;
    grid.PrintSettings()->PrintGraphics = true;
    grid.AddCheckBox(1, 1, true, false);
    grid.AddCheckBox(1, 2, false, false);
    grid.HideRow(1);
    grid.Print();
    std::vector<bool> checked;
    for (const TCanvasCall& call : o->device.Sheets.at(0))
        if (call.Name == "DrawFrameControl") checked.push_back((Cardinal(call.Args.at(5)) & DFCS_CHECKED) != 0);
    EXPECT_EQ(checked, std::vector<bool>{false});
}

// Where a graphic goes in its cell (column 1: 100 to 200) and what it leaves to the text. A
// bitmap of 16 screen pixels prints 42 wide (16 x 254 / 96), 3 (the screen factor) in from the
// side it keeps to; the row steps 47, or 55 where the graphic stands above or below the text
// (42 + 42 / 8 + 2 x 4). A check box without text goes where its cell's text would.
TEST_F(PrintContent, AGraphicTakesItsPlaceInTheCellAndLeavesTheRestToTheText)
{
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    const auto checkBox = [](TAlignment Alignment, bool Text) {
        return [Alignment, Text](TPrintGrid& G) {
            G.AddCheckBox(1, 0, true, false);
            G.SetAlignments(1, 0, Alignment);
            if (!Text) G.SetCells(1, 0, u"");
        };
    };
    const struct {
        const char* Name;
        std::function<void(TPrintGrid&)> Add;
        std::string Call;
        std::vector<Integer> Graphic;  // in the sheet's pixels (print units, y down)
        std::vector<Integer> TextClip;  // on the page's mapping (y up)
    } cases[] = {
        {"left, top", [&](TPrintGrid& G) { G.AddBitmap(1, 0, &bitmap, false, haLeft, vaTop); }, "StretchDraw",
         {103, 0, 145, 42}, {145, 0, 200, -47}},
        {"right, bottom", [&](TPrintGrid& G) { G.AddBitmap(1, 0, &bitmap, false, haRight, vaBottom); }, "StretchDraw",
         {155, 5, 197, 47}, {100, 0, 155, -47}},
        {"centred both ways", [&](TPrintGrid& G) { G.AddBitmap(1, 0, &bitmap, false, haCenter, vaCenter); },
         "StretchDraw", {129, 2, 171, 44}, {100, 0, 200, -47}},
        {"the whole cell", [&](TPrintGrid& G) { G.AddBitmap(1, 0, &bitmap, false, haFull, vaFull); }, "StretchDraw",
         {100, 0, 200, 47}, {100, 0, 200, -47}},
        {"before and above the text", [&](TPrintGrid& G) { G.AddBitmap(1, 0, &bitmap, false, haBeforeText, vaAboveText); },
         "StretchDraw", {103, 0, 145, 42}, {145, -42, 200, -55}},
        {"after and under the text", [&](TPrintGrid& G) { G.AddBitmap(1, 0, &bitmap, false, haAfterText, vaUnderText); },
         "StretchDraw", {155, 13, 197, 55}, {100, 0, 155, -13}},
        {"a check box without text in a right-aligned cell", checkBox(taRightJustify, false), "DrawFrameControl",
         {157, 0, 197, 40}, {100, 0, 157, -53}},
        {"a check box without text in a centred cell", checkBox(taCenter, false), "DrawFrameControl",
         {130, 0, 170, 40}, {100, 0, 200, -53}},
        {"a check box beside its text stays left", checkBox(taRightJustify, true), "DrawFrameControl",
         {103, 0, 143, 40}, {143, 0, 200, -53}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto o = Another(3, 2);
        TPrintGrid& grid = o->grid;
        grid.FillNamed();
        grid.PrintSettings()->PrintGraphics = true;
        grid.PrintSettings()->Borders = pbNoborder;
        c.Add(grid);
        grid.Print();
        const auto& calls = o->device.Sheets.at(0);
        const auto graphic = std::find_if(calls.begin(), calls.end(), [&](const TCanvasCall& k) { return k.Name == c.Call; });
        ASSERT_NE(graphic, calls.end());
        EXPECT_EQ(std::vector<Integer>(graphic->Args.begin(), graphic->Args.begin() + 4), c.Graphic);
        // The cell's text is the first one drawn in column 1.
        const auto text = std::find_if(calls.begin(), calls.end(),
                                       [](const TCanvasCall& k) { return k.Name == "TextRect" && k.Args[0] >= 100 && k.Args[0] < 200; });
        ASSERT_NE(text, calls.end());
        EXPECT_EQ(std::vector<Integer>(text->Args.begin(), text->Args.begin() + 4), c.TextClip);
    }
}

}  // namespace
}  // namespace gw::test
