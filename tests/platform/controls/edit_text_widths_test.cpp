// Tests of the widths an edit keeps between layouts: the canvas's widths, measured once while
// they are asked for, and a change of one line re-measuring that line alone.
#include "platform/controls/edit_engine.h"
#include "platform/controls/edit_text_widths.h"

#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <random>

namespace gw::test {
namespace {

TEST(EditTextWidths, WidthsAreTheCanvasesAndShapedOnesAreMeasuredOnceWhileAskedFor)
{
    THarness h;
    TCanvas canvas;
    TEditTextWidths widths(canvas);
    const String plain[] = {u"", u"abc", u"a\tb \u00e9"};
    const String shaped[] = {u"\u0434\u043e\u043c", u"\u0434\u043e\u043c ", u"\U0001F600x", u"e\u0301", u"\u4e2d\u6587"};
    for (const String& t : plain) EXPECT_EQ(widths.Width(t), canvas.TextWidth(t)) << StringToUtf8(t);
    for (const String& t : shaped) EXPECT_EQ(widths.Width(t), canvas.TextWidth(t)) << StringToUtf8(t);
    const std::size_t measured = widths.Measured();
    for (const String& t : shaped) EXPECT_EQ(widths.Width(t), canvas.TextWidth(t)) << StringToUtf8(t);
    EXPECT_EQ(widths.Measured(), measured) << "a shaped text asked for again was measured again";
    // The canvas adds up plain characters faster than they are looked up: those are not kept.
    for (const String& t : plain) EXPECT_EQ(widths.Width(t), canvas.TextWidth(t)) << StringToUtf8(t);
    EXPECT_EQ(widths.Measured(), measured + std::size(plain));

    // Asked for in the layout before the latest: kept; not asked for since then: measured anew.
    const std::size_t kept = widths.Measured();
    widths.BeginLayout();
    widths.Width(shaped[0]);
    widths.BeginLayout();
    widths.Width(shaped[0]);
    EXPECT_EQ(widths.Measured(), kept);
    widths.Width(shaped[1]);
    EXPECT_EQ(widths.Measured(), kept + 1);

    // Another font: every width is measured again, in it.
    canvas.Font()->SetSize(canvas.Font()->Size() * 3);
    EXPECT_EQ(widths.Width(shaped[0]), canvas.TextWidth(shaped[0]));
    EXPECT_EQ(widths.Measured(), kept + 2);
}

TEST(EditTextWidths, TextsPastTheLimitAreMeasuredWithoutBeingKept)
{
    THarness h;
    TCanvas canvas;
    TEditTextWidths widths(canvas, 10);
    const String a = u"\u0430\u0430\u0430\u0430\u0430\u0430";
    const String b = u"\u0431\u0431\u0431\u0431\u0431";
    widths.Width(a);
    widths.Width(b);
    widths.Width(a);
    EXPECT_EQ(widths.Measured(), 2u) << "the first text fits and is kept";
    widths.Width(b);
    EXPECT_EQ(widths.Measured(), 3u) << "the second is past the limit";
    EXPECT_EQ(widths.Width(b), canvas.TextWidth(b));
    // A new layout leaves the first in the earlier ones: still counted against the limit.
    widths.BeginLayout();
    widths.Width(b);
    EXPECT_EQ(widths.Measured(), 5u);
    widths.Width(a);
    EXPECT_EQ(widths.Measured(), 5u);
}

String ShapedParagraphs(int Lines)
{
    std::mt19937 rng(3);
    String text;
    for (int i = 0; i < Lines; ++i) {
        if (i > 0) text += u"\r\n";
        for (int w = 4 + int(rng() % 8); w > 0; --w) {
            for (int k = 2 + int(rng() % 8); k > 0; --k) text += Char(0x430 + rng() % 26);
            text += u' ';
        }
    }
    return text;
}

void ExpectSameLines(const TEditLayout& A, const TEditLayout& B)
{
    ASSERT_EQ(A.LineCount(), B.LineCount());
    for (Integer i = 0; i < A.LineCount(); ++i) {
        EXPECT_EQ(A.Line(i).Start, B.Line(i).Start) << i;
        EXPECT_EQ(A.Line(i).Length, B.Line(i).Length) << i;
        EXPECT_EQ(A.Line(i).BreakLength, B.Line(i).BreakLength) << i;
    }
}

TEST(EditTextWidths, TypingInAWrappedMemoMeasuresTheChangedLineAlone)
{
    THarness h;
    TEditEngine memo;
    memo.Multiline = true;
    memo.WordWrap = true;
    memo.FormatRect = Rect(0, 0, 150, 2000);
    const int lines = 300;
    memo.SetText(ShapedParagraphs(lines));
    ASSERT_GT(memo.Layout().LineCount(), lines) << "the lines must wrap for the test to mean anything";
    ASSERT_GT(memo.TextWidths().Measured(), std::size_t(lines)) << "the layout measures through the kept widths";
    memo.SetSel(memo.Layout().Line(memo.Layout().LineCount() / 2).Start + 3, -1);
    memo.SetSel(memo.Buffer.SelStart(), memo.Buffer.SelStart());
    for (Char c : String(u"\u0436\u0436 \u0436")) {
        const std::size_t before = memo.TextWidths().Measured();
        memo.Buffer.TypeChar(c);
        memo.TextChanged();
        memo.Layout();
        // The changed line's starts and the line itself; every other line's widths were kept.
        EXPECT_LT(memo.TextWidths().Measured() - before, 40u);
    }
    // The same lines as a layout measured from nothing.
    TEditEngine fresh;
    fresh.Multiline = true;
    fresh.WordWrap = true;
    fresh.FormatRect = memo.FormatRect;
    fresh.SetText(memo.Buffer.Text());
    ExpectSameLines(memo.Layout(), fresh.Layout());
}

}  // namespace
}  // namespace gw::test
