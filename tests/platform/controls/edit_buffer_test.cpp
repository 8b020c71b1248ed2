// Tests of the edit text model and its line layout: typing, selection, limits, undo, wrapping.
#include "platform/controls/edit_buffer.h"
#include "platform/controls/edit_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace gw::test {

namespace {

// Every character is 7 pixels wide, so positions and pixels are easy to reason about.
Integer Fixed7(StringView S) { return Integer(S.size()) * 7; }

}  // namespace

TEST(EditBuffer, TypingReplacesTheSelectionAndMovesTheCaret)
{
    TEditBuffer b;
    b.SetText(u"hello world");
    b.SetSel(0, 5);
    EXPECT_EQ(b.SelText(), u"hello");
    EXPECT_TRUE(b.TypeChar(u'J'));
    EXPECT_EQ(b.Text(), u"J world");
    EXPECT_EQ(b.Caret(), 1);
    EXPECT_FALSE(b.HasSelection());
}

TEST(EditBuffer, SetSelFollowsTheEditMessageRules)
{
    struct Case {
        Integer start, end, selStart, selLength, caret;
    };
    const Case cases[] = {
        {2, 4, 2, 2, 4},  // anchor 2, caret 4
        {4, 2, 2, 2, 2},  // reversed: caret at the start
        {0, -1, 0, 6, 6},  // -1 = to the end
        {3, 99, 3, 3, 6},  // clamped
        {-1, 0, 6, 0, 6},  // -1 start: selection removed, caret kept (was 6)
    };
    TEditBuffer b;
    b.SetText(u"abcdef");
    for (const Case& c : cases) {
        b.SetSel(0, 6);
        b.SetSel(c.start, c.end);
        EXPECT_EQ(b.SelStart(), c.selStart) << c.start << "," << c.end;
        EXPECT_EQ(b.SelLength(), c.selLength) << c.start << "," << c.end;
        EXPECT_EQ(b.Caret(), c.caret) << c.start << "," << c.end;
    }
}

TEST(EditBuffer, MaxLengthCutsPastedTextAndRefusesTypedCharacters)
{
    TEditBuffer b;
    b.MaxLength = 5;
    b.SetText(u"abc");
    b.MoveCaret(3, false);
    EXPECT_TRUE(b.ReplaceSel(u"defgh"));
    EXPECT_EQ(b.Text(), u"abcde");
    EXPECT_FALSE(b.TypeChar(u'x'));
    EXPECT_EQ(b.Text(), u"abcde");
    b.SetSel(0, 1);  // replacing one character leaves room for one
    EXPECT_TRUE(b.TypeChar(u'x'));
    EXPECT_EQ(b.Text(), u"xbcde");
}

TEST(EditBuffer, MaxLengthNeverKeepsHalfASurrogatePair)
{
    TEditBuffer b;
    b.MaxLength = 2;
    b.SetText(u"a");
    b.MoveCaret(1, false);
    b.ReplaceSel(u"\U0001F600");
    EXPECT_EQ(b.Text(), u"a");
}

// A character beyond the first plane is typed as its two halves: with room for one unit only,
// both are refused rather than the first kept alone (or the second kept after the first's refusal).
TEST(EditBuffer, TypingNeverKeepsHalfASurrogatePair)
{
    const struct {
        Integer maxLength;
        const char16_t* text;
        Integer selStart, selEnd;
        const char16_t* expected;
    } cases[] = {
        {3, u"ab", 2, 2, u"ab"},              // one unit left
        {4, u"ab", 2, 2, u"ab\U0001F600"},    // room for both
        {4, u"abc", 1, 2, u"a\U0001F600c"},  // the selection makes room
        {0, u"ab", 1, 1, u"a\U0001F600b"},    // no limit
    };
    for (const auto& c : cases) {
        TEditBuffer b;
        b.MaxLength = c.maxLength;
        b.SetText(c.text);
        b.SetSel(c.selStart, c.selEnd);
        b.TypeChar(u'\xD83D');
        b.TypeChar(u'\xDE00');
        EXPECT_EQ(b.Text(), c.expected) << "limit " << c.maxLength;
    }
    // A second half with no first half before it is no character.
    TEditBuffer b;
    b.SetText(u"ab");
    b.MoveCaret(1, false);
    EXPECT_FALSE(b.TypeChar(u'\xDE00'));
    EXPECT_EQ(b.Text(), u"ab");
}

TEST(EditBuffer, CharCaseConvertsTypedSetAndExistingText)
{
    TEditBuffer b;
    b.SetText(u"Mixed");
    b.SetCharCase(ecUpperCase);
    EXPECT_EQ(b.Text(), u"MIXED");
    b.MoveCaret(5, false);
    b.TypeChar(u'x');
    EXPECT_EQ(b.Text(), u"MIXEDX");
    b.SetCharCase(ecLowerCase);
    b.SetText(u"ABC");
    EXPECT_EQ(b.Text(), u"abc");
}

// A letter beyond the first plane is typed as its two halves; together they take the case as the
// same letter pasted does. Each half alone was converted, which left the letter as typed.
TEST(EditBuffer, CharCaseConvertsALetterTypedAsTwoHalves)
{
    const struct {
        TEditCharCase charCase;
        const char16_t* letter;  // typed
        const char16_t* other;  // in the other case
    } cases[] = {
        {ecUpperCase, u"\U00010428", u"\U00010400"},  // Deseret long i
        {ecLowerCase, u"\U00010400", u"\U00010428"},
        {ecNormal, u"\U00010428", u"\U00010428"},
    };
    for (const auto& c : cases) {
        TEditBuffer pasted;
        pasted.SetCharCase(c.charCase);
        pasted.ReplaceSel(c.letter);
        ASSERT_EQ(pasted.Text(), c.other) << "the letter has a case on this system";
        TEditBuffer typed;
        typed.SetCharCase(c.charCase);
        typed.SetText(u"ab");
        typed.MoveCaret(1, false);
        EXPECT_TRUE(typed.TypeChar(c.letter[0]));
        EXPECT_TRUE(typed.TypeChar(c.letter[1]));
        const String expected =
            (c.charCase == ecUpperCase ? u"A" : u"a") + String(c.other) + (c.charCase == ecUpperCase ? u"B" : u"b");
        EXPECT_EQ(typed.Text(), expected) << "case " << c.charCase;
        EXPECT_EQ(typed.Caret(), 3);
        // One typing step: undone whole.
        ASSERT_TRUE(typed.Undo());
        EXPECT_EQ(typed.Text(), c.charCase == ecUpperCase ? u"AB" : u"ab");
    }
}

// Switching the case converts the text the undo step would bring back too: undoing never
// returns letters of the other case.
TEST(EditBuffer, UndoAfterACaseSwitchBringsBackConvertedText)
{
    TEditBuffer b;
    b.SetText(u"Mixed");
    b.MoveCaret(5, false);
    b.TypeChar(u'x');
    b.SetCharCase(ecUpperCase);
    EXPECT_EQ(b.Text(), u"MIXEDX");
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), u"MIXED");
    ASSERT_TRUE(b.Undo());  // undoing again redoes
    EXPECT_EQ(b.Text(), u"MIXEDX");
}

TEST(EditBuffer, SingleLinePasteStopsAtTheFirstLineBreak)
{
    TEditBuffer b;
    b.ReplaceSel(u"one\r\ntwo");
    EXPECT_EQ(b.Text(), u"one");
    TEditBuffer m;
    m.Multiline = true;
    m.ReplaceSel(u"one\r\ntwo");
    EXPECT_EQ(m.Text(), u"one\r\ntwo");
}

// A range replaced one for one (a masked edit's positions) keeps its length whatever it holds:
// no cut at a line break, no limit, no end moved off the middle of a pair; undo takes it back.
TEST(EditBuffer, ARangeIsReplacedOneForOne)
{
    TEditBuffer b;
    b.SetText(u"a\xD83D\xDE00" u"b");
    b.MaxLength = 2;
    b.ReplaceRange(1, 1, u"\r");
    EXPECT_EQ(b.Text(), u"a\r\xDE00" u"b");
    b.ReplaceRange(0, 3, u"\n\r\xD83D");
    EXPECT_EQ(b.Text(), u"\n\r\xD83D" u"b");
    EXPECT_EQ(b.Caret(), 3);
    EXPECT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), u"a\r\xDE00" u"b");
}

TEST(EditBuffer, TypingInARowIsOneUndoStepAndUndoTwiceRedoes)
{
    TEditBuffer b;
    b.SetText(u"x");
    b.MoveCaret(1, false);
    for (Char c : String(u"abc")) b.TypeChar(c);
    EXPECT_TRUE(b.CanUndo());
    EXPECT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), u"x");
    EXPECT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), u"xabc");
    // A caret move ends the typing run: the next character is its own step.
    b.MoveCaret(0, false);
    b.TypeChar(u'>');
    b.Undo();
    EXPECT_EQ(b.Text(), u"xabc");
    EXPECT_FALSE(TEditBuffer().CanUndo());
}

TEST(EditBuffer, DeletionTakesWholePairsAndWords)
{
    struct Case {
        const char16_t* text;
        Integer caret;
        bool forward;
        bool word;
        const char16_t* expect;
    };
    const Case cases[] = {
        {u"ab\r\ncd", 4, false, false, u"abcd"},  // backspace over CR LF
        {u"ab\r\ncd", 2, true, false, u"abcd"},  // delete CR LF
        {u"a\U0001F600b", 3, false, false, u"ab"},  // surrogate pair as one
        {u"a\U0001F600b", 1, true, false, u"ab"},
        // A letter with its combining marks, a flag and an emoji sequence are one character
        // each, taken whole from either side.
        {u"ae\u0301\u0323b", 4, false, false, u"ab"},
        {u"ae\u0301\u0323b", 1, true, false, u"ab"},
        {u"x\U0001F1EE\U0001F1F9", 1, true, false, u"x"},
        {u"x\U0001F1EE\U0001F1F9", 5, false, false, u"x"},
        {u"x\U0001F468\u200D\U0001F469", 6, false, false, u"x"},
        // A consonant and its vowel sign go whole forward, but Backspace takes back the vowel
        // sign alone, as it was typed, and then the consonant.
        {u"\u0915\u093F\u0915", 0, true, false, u"\u0915"},
        {u"\u0915\u093F\u0915", 2, false, false, u"\u0915\u0915"},
        {u"\u0915\u0915", 1, false, false, u"\u0915"},
        {u"one two three", 7, false, true, u"one  three"},  // Ctrl+Backspace
        {u"one two three", 4, true, true, u"one three"},  // Ctrl+Delete
        {u"abc", 0, false, false, u"abc"},  // nothing before the caret
    };
    for (const Case& c : cases) {
        TEditBuffer b;
        b.Multiline = true;
        b.SetText(c.text);
        b.MoveCaret(c.caret, false);
        c.forward ? b.DeleteForward(c.word) : b.DeleteBackward(c.word);
        EXPECT_EQ(b.Text(), c.expect);
    }
}

TEST(EditBuffer, PositionsNeverSplitPairs)
{
    TEditBuffer b;
    b.Multiline = true;
    b.SetText(u"a\r\nb");
    b.SetSel(2, 2);
    EXPECT_EQ(b.Caret(), 1);
    // Nor a letter from its marks: the caret would stand between them, and a letter typed there
    // would take the marks over.
    b.SetText(u"ae\u0301\u0323b");
    for (Integer inside : {2, 3}) {
        b.SetSel(inside, inside);
        EXPECT_EQ(b.Caret(), 1) << inside;
        EXPECT_EQ(b.NextCharacter(inside - 1), 4) << inside;
    }
    EXPECT_EQ(b.NextCharacter(4), 5);
    EXPECT_EQ(b.NextCharacter(5), 5);
}

TEST(EditBuffer, DoubleClickSelectsTheWordWithItsTrailingBlanks)
{
    TEditBuffer b;
    b.SetText(u"alpha  beta gamma");
    b.SelectWordAt(2);
    EXPECT_EQ(b.SelText(), u"alpha  ");
    b.SelectWordAt(14);
    EXPECT_EQ(b.SelText(), u"gamma");
    b.SelectWordAt(6);  // on the blanks
    EXPECT_EQ(b.SelText(), u"  ");
    EXPECT_EQ(b.NextWordStart(0), 7);
    EXPECT_EQ(b.PrevWordStart(11), 7);
}

TEST(EditLayout, HitTestingRoundsToTheNearestCharacterEdge)
{
    TEditLayout l(u"abcd", false, false, 0, Fixed7);
    EXPECT_EQ(l.XOfChar(3), 21);
    EXPECT_EQ(l.CharFromX(0, 10), 1);  // 10 is nearer 7 than 14
    EXPECT_EQ(l.CharFromX(0, 11), 2);
    EXPECT_EQ(l.CharFromX(0, -5), 0);
    EXPECT_EQ(l.CharFromX(0, 500), 4);
}

TEST(EditLayout, HardLinesAndWordWrap)
{
    // 10 characters per line fit in 70 pixels.
    TEditLayout l(u"one two three four\r\nx\nlast", true, true, 70, Fixed7);
    ASSERT_EQ(l.LineCount(), 4);
    EXPECT_EQ(l.LineText(0), u"one two ");
    EXPECT_EQ(l.LineText(1), u"three four");
    EXPECT_EQ(l.Line(1).BreakLength, 2);
    EXPECT_EQ(l.LineText(2), u"x");
    EXPECT_EQ(l.Line(2).BreakLength, 1);
    EXPECT_EQ(l.LineText(3), u"last");
    EXPECT_EQ(l.Line(3).BreakLength, 0);
}

TEST(EditLayout, AWordWiderThanTheLineIsCutInside)
{
    TEditLayout l(u"abcdefghijkl", true, true, 35, Fixed7);
    ASSERT_EQ(l.LineCount(), 3);
    EXPECT_EQ(l.LineText(0), u"abcde");
    EXPECT_EQ(l.LineText(2), u"kl");
    EXPECT_EQ(l.LineFromChar(5), 1);  // a soft break belongs to the line it starts
    EXPECT_EQ(l.XOfChar(7), 14);
}

TEST(EditLayout, AWordIsCutAndHitBetweenCharactersAsAReaderSeesThem)
{
    // Each unit 7 pixels wide, the marks too: the cut and the hits never part an e from its mark,
    // which would show alone at the next line's start or take a letter typed before it.
    const TEditLayout l(u"ae\u0301e\u0301", true, true, 14, Fixed7);
    ASSERT_EQ(l.LineCount(), 3);
    EXPECT_EQ(l.LineText(0), u"a");
    EXPECT_EQ(l.LineText(1), u"e\u0301");
    EXPECT_EQ(l.LineText(2), u"e\u0301");
    const TEditLayout narrow(u"e\u0301\u0323x", true, true, 7, Fixed7);
    ASSERT_EQ(narrow.LineCount(), 2);
    EXPECT_EQ(narrow.LineText(0), u"e\u0301\u0323");
    const TEditLayout single(u"ae\u0301\u0323b", false, false, 0, Fixed7);
    // The letter with its marks spans 7 to 28: a hit goes to the nearer of those edges.
    const std::pair<Integer, Integer> hits[] = {{8, 1}, {12, 1}, {17, 1}, {18, 4}, {24, 4}, {29, 4}};
    for (const auto& [x, position] : hits) EXPECT_EQ(single.CharFromX(0, x), position) << x;
}

TEST(EditLayout, SingleLineKeepsEverythingOnOneLine)
{
    TEditLayout l(u"a\r\nb", false, true, 7, Fixed7);
    EXPECT_EQ(l.LineCount(), 1);
    EXPECT_EQ(l.MaxLineWidth(), 28);
}

// Widths that differ by character (a surrogate pair is one wide character), counting how often
// the layout measures.
struct TCountingMeasure {
    int* Calls;
    Integer operator()(StringView S) const
    {
        ++*Calls;
        Integer w = 0;
        for (std::size_t i = 0; i < S.size(); ++i) w += S[i] >= 0xDC00 && S[i] < 0xE000 ? 0 : S[i] >= 0xD800 ? 16 : 4 + S[i] % 7;
        return w;
    }
};

bool StartsPair(StringView S, Integer I)
{
    return I + 1 < Integer(S.size()) && S[std::size_t(I)] >= 0xD800 && S[std::size_t(I)] < 0xDC00 &&
           S[std::size_t(I + 1)] >= 0xDC00 && S[std::size_t(I + 1)] < 0xE000;
}

// One paragraph's soft lines as growing a line a character at a time breaks them: after the last
// blank of the longest prefix that fits and the blanks after it, else inside the word, after one
// character at least.
std::vector<String> GrownLines(StringView S, Integer Width, const TTextMeasure& Measure)
{
    const auto characterEnd = [&](Integer I) { return StartsPair(S, I) ? I + 2 : I + 1; };
    const auto isBlank = [&](Integer I) { return S[std::size_t(I)] == u' ' || S[std::size_t(I)] == u'\t'; };
    std::vector<String> lines;
    const Integer end = Integer(S.size());
    Integer pos = 0;
    for (;;) {
        Integer fit = pos;
        while (fit < end && Measure(S.substr(std::size_t(pos), std::size_t(characterEnd(fit) - pos))) <= Width) fit = characterEnd(fit);
        if (fit >= end) break;
        Integer brk = fit;
        while (brk > pos && !isBlank(brk)) --brk;
        if (brk > pos || S[std::size_t(pos)] == u' ') {
            while (brk < end && isBlank(brk)) ++brk;
        } else {
            brk = fit > pos ? fit : characterEnd(pos);
        }
        if (brk >= end) break;
        lines.emplace_back(S.substr(std::size_t(pos), std::size_t(brk - pos)));
        pos = brk;
    }
    lines.emplace_back(S.substr(std::size_t(pos)));
    return lines;
}

// Random paragraphs of letters of several widths, blanks and surrogate pairs, at widths from less
// than a character up: the soft lines are those growing a line character by character gives, and
// each x on a line hits the position whose edge is nearer, as stepping through the characters
// finds it; each position lies on the last line starting at or before it. A long paragraph is
// measured a few dozen times per line, not once per character.
TEST(EditLayout, SoftLinesAndHitsAreThoseOfGrowingALineCharacterByCharacter)
{
    int calls = 0;
    const TTextMeasure measure = TCountingMeasure{&calls};
    const StringView letters = u"abcdefgWM  \t\xd83d\xde00";
    std::mt19937 random(61213);
    for (int round = 0; round < 200; ++round) {
        String text;
        for (int n = int(random() % 80); n > 0; --n) {
            const std::size_t k = random() % (letters.size() - 1);
            text += letters.substr(k, letters[k] >= 0xD800 ? 2 : 1);
        }
        const Integer width = Integer(random() % 120) + 1;
        const TEditLayout layout(text, true, true, width, measure);
        std::vector<String> lines;
        for (Integer i = 0; i < layout.LineCount(); ++i) lines.push_back(layout.LineText(i));
        ASSERT_EQ(lines, GrownLines(text, width, measure)) << "round " << round << " width " << width;
        // A position belongs to the last line starting at or before it.
        for (Integer p = -1; p <= Integer(text.size()) + 1; ++p) {
            Integer expected = layout.LineCount() - 1;
            while (expected > 0 && layout.Line(expected).Start > p) --expected;
            ASSERT_EQ(layout.LineFromChar(p), expected) << "round " << round << " position " << p;
        }
        for (Integer i = 0; i < layout.LineCount(); ++i) {
            const TEditLine& line = layout.Line(i);
            const StringView shown = StringView(text).substr(std::size_t(line.Start), std::size_t(line.Length));
            for (Integer x = 1; x <= measure(shown) + 2; ++x) {
                Integer expected = line.Start + line.Length, left = 0;
                for (Integer at = 0; at < line.Length; at += StartsPair(shown, at) ? 2 : 1) {
                    const Integer next = StartsPair(shown, at) ? at + 2 : at + 1;
                    const Integer right = measure(shown.substr(0, std::size_t(next)));
                    if (x < right) {
                        expected = line.Start + (x - left < right - x ? at : next);
                        break;
                    }
                    left = right;
                }
                ASSERT_EQ(layout.CharFromX(i, x), expected) << "round " << round << " line " << i << " x " << x;
            }
        }
    }
    String paragraph;
    for (int i = 0; i < 1000; ++i) paragraph += u"word ";
    calls = 0;
    const TEditLayout layout(paragraph, true, true, 200, measure);
    EXPECT_LT(calls, 30 * layout.LineCount());
    calls = 0;
    const TEditLayout single(paragraph, false, false, 0, measure);
    single.CharFromX(0, 9000);
    EXPECT_LT(calls, 40);
}

}  // namespace gw::test
