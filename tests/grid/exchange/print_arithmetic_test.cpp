// The print layout's window-free arithmetic: font heights, the fit scale, strips, page number
// texts, slots and the joining of cell sides into lines.
#include "grid/exchange/print_layout.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

TEST(PrintArithmetic, FontHeightsInTenthsOfAMillimetreTruncate)
{
    EXPECT_EQ(MapFontHeight(10, 1.0), -35);  // 35.27
    EXPECT_EQ(MapFontHeight(8, 1.0), -28);   // 28.22
    EXPECT_EQ(MapFontHeight(10, 0.5), -17);  // 17.63
    // Below one unit a font keeps one: height 0 would be the default height.
    EXPECT_EQ(MapFontHeight(10, 0.02), -1);  // 0.71
    EXPECT_EQ(MapFontHeight(10, 0.03), -1);  // 1.06
    EXPECT_EQ(MapFontHeight(0, 0.5), 0);
    EXPECT_EQ(MapFontSize(-35), -9);         // -9.92 toward zero
    EXPECT_EQ(MapFontSize(254), 72);
}

TEST(PrintArithmetic, AStripTakesWhatFitsAndAtLeastItsFirstColumn)
{
    const std::vector<Integer> steps{60, 60, 60, 150, 20, 20};
    struct Case {
        Integer first, start, limit, last, width;
    } cases[] = {
        {0, 0, 100, 0, 60}, {0, 0, 120, 1, 120}, {0, 0, 119, 0, 60}, {3, 0, 100, 3, 150},
        {4, 0, 100, 5, 40}, {4, 30, 70, 5, 70},  {4, 31, 70, 4, 51},
    };
    for (const Case& c : cases) {
        const TPrintStrip s = FitStrip(steps, c.first, 5, c.start, c.limit);
        EXPECT_EQ(s.Last, c.last) << c.first << " " << c.start << " " << c.limit;
        EXPECT_EQ(s.Width, c.width) << c.first << " " << c.start << " " << c.limit;
    }
}

// Columns left out (no room) never end a strip, and never make one alone: a strip of them printed
// pages without a cell.
TEST(PrintArithmetic, ColumnsLeftOutJoinTheStripBesideThem)
{
    struct Case {
        std::vector<Integer> steps;
        Integer first, start, last, width;
    } cases[] = {
        {{60, 150, 0, 0}, 1, 0, 3, 150},  // after a column wider than the page
        {{0, 0, 150, 20}, 0, 0, 2, 150},  // before one
        {{0, 0, 150, 20}, 0, 30, 2, 180},  // after the repeated fixed columns
        {{0, 60, 0, 50, 0}, 0, 0, 2, 60},  // between columns that do not fit together
        {{0, 60, 0, 40, 0}, 0, 0, 4, 100},  // or do
    };
    for (const Case& c : cases) {
        const TPrintStrip s = FitStrip(c.steps, c.first, Integer(c.steps.size()) - 1, c.start, 100);
        EXPECT_EQ(s.Last, c.last) << c.first << " " << c.start << " " << c.width;
        EXPECT_EQ(s.Width, c.width) << c.first << " " << c.start << " " << c.width;
    }
}

TEST(PrintArithmetic, PageNumbersByStripOrWithTheirTotal)
{
    struct Case {
        TPageNumberArgs args;
        std::string text;
    } cases[] = {
        {{.SeveralStrips = true, .PageIndex = 5, .PageInStrip = 1, .Strip = 3, .Total = 9}, "2-3"},
        {{.PageIndex = 0, .Total = 3, .PageNumSep = u"/"}, "1/3"},
        {{.PageIndex = 0, .Total = 1, .PageNumSep = u"/"}, "1"},
        {{.PageIndex = 2, .Total = 0, .PageNumSep = u"/"}, "3"},
        {{.PageIndex = 2, .Total = 3, .PageNumSep = u""}, "3"},
        {{.PageIndex = 2, .Total = 3, .PageNumberOffset = 10, .MaxPagesOffset = 20, .PageNumSep = u" of "}, "13 of 23"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringToUtf8(PageNumberText(c.args)), c.text);
}

TEST(PrintArithmetic, SlotItemsJoinWithABlankOnTheirSide)
{
    TPrintSlots slots{};
    AddSlotItem(slots, ppTopLeft, u"12:00");
    AddSlotItem(slots, ppTopLeft, u"01/02/2026");
    AddSlotItem(slots, ppBottomCenter, u" 1/3 ");
    AddSlotItem(slots, ppNone, u"lost");
    AddSlotTitle(slots, ppTopRight, u"Title");
    AddSlotTitle(slots, ppBottomCenter, u"T");
    AddSlotTitle(slots, ppTopLeft, u"");
    EXPECT_EQ(slots[ppTopLeft - 1], u"01/02/2026 12:00 ");
    EXPECT_EQ(slots[ppTopRight - 1], u"Title");
    EXPECT_EQ(slots[ppBottomCenter - 1], u"  1/3  T");
}

TEST(PrintArithmetic, SidesThatContinueOneAnotherBecomeOneLine)
{
    auto line = [](Integer X1, Integer Y1, Integer X2, Integer Y2, TColor C = clBlack, Integer W = 3) {
        return TPrintLine{.X1 = X1, .Y1 = Y1, .X2 = X2, .Y2 = Y2, .Color = C, .Width = W};
    };
    auto text = [](const std::vector<TPrintLine>& Lines) {
        std::string s;
        for (const TPrintLine& l : Lines)
            s += std::to_string(l.X1) + "," + std::to_string(l.Y1) + "-" + std::to_string(l.X2) + "," +
                 std::to_string(l.Y2) + (l.Color == clBlack ? "" : "r") + " ";
        return s;
    };
    // Row tops across three cells, a gap, another pen; cell sides down two rows; a point.
    const std::vector<TPrintLine> sides{
        line(100, 0, 200, 0), line(0, 0, 100, 0),  line(200, 0, 300, 0), line(400, 0, 500, 0),
        line(500, 0, 600, 0, clRed), line(100, 47, 100, 94), line(100, 0, 100, 47), line(97, 0, 97, 47),
        line(300, 0, 250, 0), line(50, 60, 50, 60),
    };
    EXPECT_EQ(text(MergePrintLines(sides)), "0,0-300,0 400,0-500,0 500,0-600,0r 50,60-50,60 97,0-97,47 100,0-100,94 ");
    // Another width does not join.
    EXPECT_EQ(text(MergePrintLines({line(0, 0, 10, 0, clBlack, 1), line(10, 0, 20, 0)})), "0,0-10,0 10,0-20,0 ");
}

}  // namespace
}  // namespace gw
