// Harness tests of TMemo: lines as a string list, Enter and Tab handling, word wrap, line
// navigation and scrolling.
#include "platform/controls/mask_edit.h"
#include "platform/controls/memo.h"

#include "platform/backends/headless/harness.h"
#include "platform/controls/edit_messages.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/window_system.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace gw::test {
namespace {

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 400, 300);
        memo = new TMemo(form);
        memo->SetParent(form);
        memo->SetBounds(10, 10, 200, 100);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 150, 100, 21);
        memo->OnChange = [this](TObject*) { ++changes; };
        form->Show();
        memo->SetFocus();
        h.ProcessMessages();
    }

    THarness h;
    TForm* form = nullptr;
    TMemo* memo = nullptr;
    TEdit* edit = nullptr;
    int changes = 0;
};

TEST_F(MemoTest, LinesEditTheTextAndTheTextSplitsIntoLines)
{
    memo->Lines()->Add(u"one");
    memo->Lines()->Add(u"two");
    memo->Lines()->Insert(1, u"between");
    EXPECT_EQ(memo->Text(), u"one\r\nbetween\r\ntwo");
    memo->Lines()->Delete(0);
    memo->Lines()->SetStrings(1, u"2");
    EXPECT_EQ(memo->Text(), u"between\r\n2");
    memo->SetText(u"a\r\nb\nc\r\n");
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(2), u"c");
    EXPECT_THROW(memo->Lines()->Strings(3), EStringListError);
    memo->Lines()->Clear();
    EXPECT_EQ(memo->Lines()->Count(), 0);
}

// The memo's lines after adding Texts one at a time, the rule AddStrings must keep.
String TextAfterAddingOneAtATime(TMemo& Memo, const String& Before, const std::vector<String>& Texts)
{
    Memo.SetText(Before);
    for (const String& t : Texts) Memo.Lines()->Add(t);
    return Memo.Text();
}

TEST_F(MemoTest, AddStringsAndAssignGiveWhatAddingOneLineAtATimeGives)
{
    struct Case {
        const char16_t* before;
        std::vector<String> added;
    };
    const Case cases[] = {
        {u"", {u"one", u"two"}},
        {u"x", {u"", u"y", u""}},
        {u"x\ny\r", {u"a\r\nb", u"c\n", u"\r", u"\n\nd"}},
        {u"x\r\n\r\n", {u"z"}},
        {u"", {u""}},
        {u"p", {u"q\rr", u"", u"", u"s\r\n"}},
    };
    TStringList list;
    for (const Case& c : cases) {
        const String expected = TextAfterAddingOneAtATime(*memo, c.before, c.added);
        list.Clear();
        for (const String& t : c.added) list.Add(t);
        memo->SetText(c.before);
        changes = 0;
        memo->Lines()->AddStrings(&list);
        EXPECT_EQ(memo->Text(), expected) << StringToUtf8(c.before);
        // One change of the text for all of them, not one for each.
        EXPECT_EQ(changes, 1) << StringToUtf8(c.before);
    }
    // Random lines, some empty or holding breaks; the lines read back are the lines added.
    std::mt19937 rng(5);
    const char16_t* pieces[] = {u"", u"a", u"bc", u"d e"};
    for (int round = 0; round < 20; ++round) {
        std::vector<String> added;
        list.Clear();
        for (int i = int(rng() % 12); i > 0; --i) {
            added.push_back(pieces[rng() % 4]);
            list.Add(added.back());
        }
        const String expected = TextAfterAddingOneAtATime(*memo, u"", added);
        memo->Lines()->Assign(&list);
        ASSERT_EQ(memo->Text(), expected) << round;
        ASSERT_EQ(memo->Lines()->Count(), list.Count()) << round;
        for (Integer i = 0; i < list.Count(); ++i) EXPECT_EQ(memo->Lines()->Strings(i), list.Strings(i)) << round;
    }
}

TEST_F(MemoTest, EmptyLinesSurviveTheLineList)
{
    // An empty last line was joined without a break after it, so the next split lost it: blank
    // lines of a text assigned line by line, or a last line set empty, went missing.
    TStringList list;
    list.SetText(u"a\r\n\r\nb\r\n\r\n");
    ASSERT_EQ(list.Count(), 4);
    memo->Lines()->Assign(&list);
    EXPECT_EQ(memo->Lines()->Count(), 4);
    EXPECT_TRUE(memo->Lines()->Equals(&list));
    memo->Lines()->SetStrings(0, u"");
    EXPECT_EQ(memo->Lines()->Count(), 4);
    memo->Lines()->Delete(1);
    memo->Lines()->Delete(1);
    EXPECT_EQ(memo->Text(), u"\r\n\r\n");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    TStringList back;
    back.Assign(memo->Lines());
    EXPECT_EQ(back.Count(), 2);
}

TEST_F(MemoTest, TheLinesFollowEveryChangeOfTheText)
{
    // The lines are kept between changes: each way the text changes must show in them.
    const auto lines = [this] {
        String all;
        for (Integer i = 0; i < memo->Lines()->Count(); ++i) all += memo->Lines()->Strings(i) + u"|";
        return all;
    };
    const auto lineCount = [this] { return Integer(memo->Perform(EM_GETLINECOUNT, 0, 0)); };
    memo->SetWordWrap(false);
    memo->SetText(u"ab");
    EXPECT_EQ(lines(), u"ab|");
    h.Type(u"x");
    EXPECT_EQ(lines(), u"xab|");
    h.Press(VK_RETURN);
    EXPECT_EQ(lines(), u"x|ab|");
    EXPECT_EQ(lineCount(), 2);
    h.Press(VK_BACK);
    EXPECT_EQ(lines(), u"xab|");
    EXPECT_EQ(lineCount(), 1);
    memo->Perform(EM_UNDO, 0, 0);
    EXPECT_EQ(lines(), u"x|ab|");
    EXPECT_EQ(lineCount(), 2);
    memo->SetCharCase(ecUpperCase);
    EXPECT_EQ(lines(), u"X|AB|");
    memo->SetSelStart(0);
    memo->SetSelLength(1);
    memo->SetSelText(u"1\r\n2");
    EXPECT_EQ(lines(), u"1|2|AB|");
    EXPECT_EQ(lineCount(), 3);
    memo->Lines()->SetText(u"q");
    EXPECT_EQ(lines(), u"Q|");
    EXPECT_EQ(lineCount(), 1);
}

TEST_F(MemoTest, EnterBreaksTheLineUnlessWantReturnsIsOff)
{
    h.Type(u"ab");
    h.Press(VK_RETURN);
    h.Type(u"cd");
    EXPECT_EQ(memo->Text(), u"ab\r\ncd");
    EXPECT_EQ(memo->CaretPos().Y, 1);
    EXPECT_EQ(memo->CaretPos().X, 2);
    memo->SetWantReturns(false);
    h.Press(VK_RETURN);
    EXPECT_EQ(memo->Text(), u"ab\r\ncd");
}

TEST_F(MemoTest, TabMovesTheFocusUnlessWantTabsIsOn)
{
    h.Press(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), edit);
    memo->SetWantTabs(true);
    memo->SetFocus();
    h.Press(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), memo);
    EXPECT_EQ(memo->Text(), u"\t");
}

TEST_F(MemoTest, WordWrapBreaksLongLinesWithoutChangingTheText)
{
    const String longLine = u"the quick brown fox jumps over the lazy dog again and again";
    memo->SetText(longLine);
    EXPECT_GT(memo->Perform(EM_GETLINECOUNT), 1);
    EXPECT_EQ(memo->Lines()->Count(), 1);
    memo->SetWordWrap(false);
    EXPECT_EQ(memo->Perform(EM_GETLINECOUNT), 1);
    EXPECT_EQ(memo->Text(), longLine);
}

// Right and centred alignment place each wrapped line by its own width: a line that ends at a
// soft break was placed as if it had none, so all but the last line of a paragraph started at
// the right edge (or the middle) and ran out of sight.
TEST_F(MemoTest, AlignedWrappedLinesStayInsideTheMemo)
{
    memo->SetBounds(10, 10, 120, 100);
    memo->SetText(u"alpha beta gamma delta epsilon zeta eta\r\ntheta");
    const Integer right = memo->ClientWidth() - 2;
    TCanvas measure;
    measure.SetFont(memo->Font());
    for (const TAlignment alignment : {taRightJustify, taCenter, taLeftJustify}) {
        memo->SetAlignment(alignment);
        const Integer lines = Integer(memo->Perform(EM_GETLINECOUNT));
        ASSERT_GT(lines, 3) << "the paragraph wraps";
        for (Integer line = 0; line < lines; ++line) {
            const Integer start = Integer(memo->Perform(EM_LINEINDEX, line));
            const Integer length = Integer(memo->Perform(EM_LINELENGTH, start));
            // The line's first and last characters both lie inside; right-aligned text ends
            // within a character of the right edge, whatever its length.
            const Integer first = GetXLParam(memo->Perform(EM_POSFROMCHAR, start));
            const Integer last = GetXLParam(memo->Perform(EM_POSFROMCHAR, start + length - 1));
            EXPECT_GE(first, 2) << alignment << " line " << line;
            EXPECT_LT(last, right) << alignment << " line " << line;
            if (alignment == taRightJustify) EXPECT_GT(last, right - measure.TextWidth(u"WW")) << "line " << line;
        }
    }
}

// The end of a line that wraps is also the start of the next: End, a click past the line's end
// and Up or Down onto that end leave the caret on the line it was put on, so that Home goes back
// to that line's start and the next Up or Down counts from it. The caret went to the next line.
TEST_F(MemoTest, TheCaretStaysOnAWrappedLineAtItsEnd)
{
    memo->SetBounds(10, 10, 120, 100);
    memo->SetText(u"alpha beta gamma delta epsilon zeta eta theta");
    ASSERT_GE(memo->Perform(EM_GETLINECOUNT), 3);
    const Integer second = Integer(memo->Perform(EM_LINEINDEX, 1));
    const Integer third = Integer(memo->Perform(EM_LINEINDEX, 2));
    const Integer firstY = GetYLParam(memo->Perform(EM_POSFROMCHAR, 0)) + 2;

    memo->SetSelStart(1);
    h.Press(VK_END);
    EXPECT_EQ(memo->SelStart(), second) << "the end of the first line";
    EXPECT_EQ(memo->CaretLine(), 0);
    EXPECT_EQ(memo->Perform(EM_LINEINDEX, WPARAM(-1)), 0);
    h.Press(VK_HOME);
    EXPECT_EQ(memo->SelStart(), 0);
    h.Press(VK_END);
    h.Press(VK_HOME, ssShift);
    EXPECT_EQ(memo->SelStart(), 0);
    EXPECT_EQ(memo->SelLength(), second) << "the first line selected";
    h.Press(VK_END);
    h.Press(VK_DOWN);
    EXPECT_EQ(memo->CaretLine(), 1);
    EXPECT_LE(memo->SelStart(), third);
    h.Press(VK_END);
    EXPECT_EQ(memo->SelStart(), third);
    EXPECT_EQ(memo->CaretLine(), 1);
    h.Press(VK_UP);
    EXPECT_EQ(memo->CaretLine(), 0);

    // A click right of the first line's end.
    h.Advance(1000);
    h.Click(memo, {memo->ClientWidth() - 4, firstY});
    EXPECT_EQ(memo->SelStart(), second);
    EXPECT_EQ(memo->CaretLine(), 0);
    // Any other move, or typing, puts the caret where its position is.
    h.Press(VK_LEFT);
    h.Press(VK_RIGHT);
    EXPECT_EQ(memo->SelStart(), second);
    EXPECT_EQ(memo->CaretLine(), 1);
    h.Press(VK_UP);
    h.Press(VK_END);
    h.Type(u"x");
    EXPECT_EQ(memo->SelStart(), second + 1);
    EXPECT_EQ(memo->CaretLine(), Integer(memo->Perform(EM_LINEFROMCHAR, second + 1)));
}

// Every line a selection reaches shows it, also those that wrap: the end of a wrapped line is the
// next line's start, and the highlight was drawn up to that start's x (the left edge), so the
// selected part of every wrapped line but the last showed no highlight, its text painted in the
// highlight's text colour on the window colour.
TEST_F(MemoTest, ASelectionShowsOnEveryWrappedLineItReaches)
{
    memo->SetBounds(10, 10, 120, 100);
    memo->SetText(u"alpha beta gamma delta epsilon zeta eta theta");
    const Integer lines = Integer(memo->Perform(EM_GETLINECOUNT));
    ASSERT_GE(lines, 3);
    const Integer lineHeight = GetYLParam(memo->Perform(EM_POSFROMCHAR, memo->Perform(EM_LINEINDEX, 1))) -
        GetYLParam(memo->Perform(EM_POSFROMCHAR, 0));
    const TColor highlight = ColorToRGB(clHighlight);
    std::shared_ptr<cairo_surface_t> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, memo->Width(), memo->Height()), cairo_surface_destroy);
    TCanvas canvas(surface.get());
    // The highlighted pixels of a line's band, left of the x of a position and from it on.
    const auto highlighted = [&](Integer Line, Integer Left, Integer Right) {
        const Integer top = GetYLParam(memo->Perform(EM_POSFROMCHAR, memo->Perform(EM_LINEINDEX, Line)));
        Integer n = 0;
        for (Integer y = top; y < top + lineHeight; ++y)
            for (Integer x = std::max(0, Left); x < std::min(memo->ClientWidth(), Right); ++x)
                n += canvas.Pixels(x, y) == highlight;
        return n;
    };
    const Integer second = Integer(memo->Perform(EM_LINEINDEX, 1));
    const Integer third = Integer(memo->Perform(EM_LINEINDEX, 2));
    for (const TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
        memo->SetAlignment(alignment);
        // From inside the first line to inside the third.
        memo->Perform(EM_SETSEL, 2, third + 2);
        memo->PaintTo(canvas, 0, 0);
        const Integer from = GetXLParam(memo->Perform(EM_POSFROMCHAR, 2));
        const Integer lastOfFirst = GetXLParam(memo->Perform(EM_POSFROMCHAR, second - 1));
        EXPECT_EQ(highlighted(0, 0, from - 1), 0) << alignment << ": before the selection";
        EXPECT_GT(highlighted(0, lastOfFirst, lastOfFirst + 3), 0) << alignment << ": the first line's end";
        EXPECT_GT(highlighted(1, 0, memo->ClientWidth()), 0) << alignment << ": the whole second line";
        EXPECT_GT(highlighted(2, 0, memo->ClientWidth()), 0) << alignment << ": the third line's start";
        // All of it: every line.
        memo->SelectAll();
        memo->PaintTo(canvas, 0, 0);
        for (Integer line = 0; line < std::min(lines, Integer(memo->ClientHeight() / lineHeight)); ++line)
            EXPECT_GT(highlighted(line, 0, memo->ClientWidth()), 0) << alignment << ": line " << line;
    }
}

TEST_F(MemoTest, UpAndDownMoveBetweenLinesKeepingTheColumn)
{
    memo->SetText(u"aaaaaa\r\naa\r\naaaaaaaaa");
    memo->SetCaretPos({4, 0});
    h.Press(VK_DOWN);
    EXPECT_EQ(memo->CaretPos(), (TPoint{2, 1}));
    h.Press(VK_DOWN);
    EXPECT_EQ(memo->CaretPos(), (TPoint{4, 2})) << "the column of the first line is kept";
    h.Press(VK_UP, ssShift);
    EXPECT_EQ(memo->SelText(), u"\r\naaaa");
    EXPECT_EQ(memo->Perform(EM_LINEFROMCHAR, 9), 1);
    EXPECT_EQ(memo->Perform(EM_LINEINDEX, 2), 12);
}

// A column past the end of its line puts the caret at the end of that line, the largest column
// too (as a program asks for "the end of line n"): it was added to the line's start, beyond
// the Integer range.
TEST_F(MemoTest, ACaretColumnPastItsLineStopsAtTheLinesEnd)
{
    memo->SetText(u"aaaaaa\r\naa\r\naaaaaaaaa");
    constexpr Integer MaxInt = std::numeric_limits<Integer>::max();
    struct TCase {
        TPoint Asked;
        TPoint Got;
    };
    const TCase cases[] = {
        {{100, 0}, {6, 0}}, {{MaxInt, 0}, {6, 0}}, {{MaxInt, 1}, {2, 1}},
        {{-5, 2}, {0, 2}},  {{MaxInt, 2}, {9, 2}}, {{MaxInt, MaxInt}, {9, 2}},
    };
    for (const auto& c : cases) {
        memo->SetCaretPos(c.Asked);
        EXPECT_EQ(memo->CaretPos(), c.Got) << c.Asked.X << ", " << c.Asked.Y;
    }
}

TEST_F(MemoTest, TheCaretLineStaysVisibleAndTheScrollBarScrolls)
{
    memo->SetScrollBars(ssVertical);
    for (int i = 0; i < 30; ++i) memo->Lines()->Add(u"line");
    memo->SetSelStart(memo->Text().size());
    h.Press(VK_END, ssCtrl);
    EXPECT_GT(memo->TopLine(), 0);
    const Integer top = memo->TopLine();
    TScrollInfo si;
    ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, si));
    EXPECT_EQ(si.nPos, top);
    EXPECT_EQ(si.nMax, 29) << "thirty lines, numbered from 0";
    const TRect client = memo->ClientRect();
    EXPECT_LT(client.Right, memo->Width()) << "the bar lies outside the client area";
    h.Click(memo, {client.Right + 3, client.Top + 3});  // the up arrow
    EXPECT_EQ(memo->TopLine(), top - 1);
    ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, si));
    EXPECT_EQ(si.nPos, top - 1);
    h.Wheel(memo, 1);
    EXPECT_LT(memo->TopLine(), top - 1);
}

// EM_CHARFROMPOS answers the nearest character of the nearest line for a point anywhere, also
// outside the client area: past a line's ends its ends, above or below the text its first or
// last line, and a point above the top line the line shown there were it scrolled in. The
// first pixel row of a line above the top one found the line before it.
TEST_F(MemoTest, CharFromPosAnswersTheNearestCharacterOfTheNearestLine)
{
    for (int i = 0; i < 30; ++i) memo->Lines()->Add(u"line " + IntToStr(i));
    memo->SetSelStart(memo->Text().size());
    h.Press(VK_END, ssCtrl);
    const Integer top = memo->TopLine();
    ASSERT_GT(top, 2);
    const auto start = [&](Integer line) { return Integer(memo->Perform(EM_LINEINDEX, line)); };
    const auto end = [&](Integer line) { return start(line) + Integer(memo->Perform(EM_LINELENGTH, start(line))); };
    const LRESULT first = memo->Perform(EM_POSFROMCHAR, start(top));
    const Integer y0 = GetYLParam(first);
    const Integer height = GetYLParam(memo->Perform(EM_POSFROMCHAR, start(top + 1))) - y0;
    ASSERT_GT(height, 0);
    const Integer x2 = GetXLParam(memo->Perform(EM_POSFROMCHAR, start(top) + 2));
    const struct {
        const char* where;
        TPoint p;
        Integer line, index;
    } cases[] = {
        {"in the top line", {x2 + 1, y0 + 1}, top, start(top) + 2},
        {"left of the client area", {-40, y0 + height + 1}, top + 1, start(top + 1)},
        {"right of the client area", {memo->Width() + 40, y0 + 1}, top, end(top)},
        {"first row above", {x2 + 1, y0 - height}, top - 1, start(top - 1) + 2},
        {"last row two above", {x2 + 1, y0 - height - 1}, top - 2, start(top - 2) + 2},
        {"far above", {x2 + 1, -30000}, 0, start(0) + 2},
        {"far below and left", {-30000, 30000}, 29, start(29)},
        {"far below and right", {30000, 30000}, 29, end(29)},
    };
    for (const auto& c : cases) {
        const LRESULT hit = memo->Perform(EM_CHARFROMPOS, 0, PointToLParam(c.p));
        EXPECT_EQ(hit & 0xFFFF, c.index) << c.where;
        EXPECT_EQ((hit >> 16) & 0xFFFF, c.line) << c.where;
    }
    EXPECT_EQ(memo->TopLine(), top) << "asking scrolls nothing";
}

// The grid's text editor: a masked edit made multi-line through its window style, which shows
// one line of a cell, takes line breaks, and wraps only when asked to.
class TMultiLineEditor : public TCustomMaskEdit {
public:
    explicit TMultiLineEditor(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
    bool Wrap = false;
    bool RightAligned = false;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TCustomMaskEdit::CreateParams(Params);
        Params.Style |= ES_MULTILINE | ES_WANTRETURN;
        if (Wrap) Params.Style &= ~Cardinal(ES_AUTOHSCROLL);
        if (RightAligned) Params.Style |= ES_RIGHT;
    }
};

TEST(MultiLineStyle, TheWindowStyleMakesAMaskEditMultiLine)
{
    THarness h;
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 300, 200);
    auto* editor = new TMultiLineEditor(form);
    editor->SetParent(form);
    editor->SetBounds(10, 10, 80, 20);
    editor->SetBorderStyle(bsNone);
    form->Show();
    editor->SetFocus();
    EXPECT_EQ(editor->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS) << "Enter and Escape reach it";
    h.Type(u"one two three four");
    EXPECT_EQ(editor->Perform(EM_GETLINECOUNT), 1) << "without wrapping it scrolls sideways";
    h.Press(VK_RETURN);
    h.Type(u"x");
    EXPECT_EQ(editor->Text(), u"one two three four\r\nx");
    EXPECT_EQ(editor->Perform(EM_LINEFROMCHAR, WPARAM(-1)), 1);
    editor->Wrap = true;
    editor->RightAligned = true;
    editor->SetSelStart(2);
    editor->RecreateWnd();
    EXPECT_GT(editor->Perform(EM_GETLINECOUNT), 2) << "without ES_AUTOHSCROLL the words wrap";
    EXPECT_EQ(editor->Text(), u"one two three four\r\nx") << "the text survives the new window";
    EXPECT_EQ(editor->SelStart(), 2);
    const TRect r = Rect(3, 3, 78, 20);
    editor->Perform(EM_SETRECTNP, 0, LPARAM(&r));
    EXPECT_LE(GetXLParam(editor->Perform(EM_POSFROMCHAR, 0)), 78);
}

}  // namespace
}  // namespace gw::test
