// Tests of the rich edit: the RTF subset read and written, formats following edits, the
// character-format messages, selection and resize notifications, drawing a range.
#include "platform/controls/rich_edit.h"

#include "platform/backends/headless/harness.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/streams.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <string>

namespace gw::test {
namespace {

TCharFormat Fmt(TFontStyles Style, TColor Color = clWindowText, Integer Size = 8, Integer Offset = 0)
{
    return {Style, Color, Size, Offset};
}

// A document and the text it reads as.
struct TReadCase {
    std::string Rtf;
    const char16_t* Text;
};

void ExpectTexts(std::initializer_list<TReadCase> Cases)
{
    for (const TReadCase& c : Cases) {
        SCOPED_TRACE(c.Rtf.substr(0, 80));
        const TRichText t = ReadRtf(c.Rtf, Fmt(0));
        EXPECT_EQ(t.Text, c.Text);
        EXPECT_EQ(t.Formats.size(), t.Text.size());
    }
}

TEST(RichText, RoundTripOfTheSubset)
{
    TRichText t;
    t.Text = u"Bold red\r\nsmall x2 {\\} caf\u00e9 \u20ac";
    const TCharFormat plain = Fmt(0);
    t.Formats.assign(t.Text.size(), plain);
    for (int i = 0; i < 4; ++i) t.Formats[std::size_t(i)] = Fmt(fsBold);
    for (int i = 5; i < 8; ++i) t.Formats[std::size_t(i)] = Fmt(fsItalic | fsUnderline, clRed);
    for (int i = 10; i < 15; ++i) t.Formats[std::size_t(i)] = Fmt(0, clWindowText, 14);
    t.Formats[17] = Fmt(0, clWindowText, 8, 40);  // the 2 raised
    const std::string rtf = WriteRtf(t, u"Tahoma");
    EXPECT_TRUE(IsRtf(rtf));
    for (unsigned char c : rtf) EXPECT_LT(c, 128) << "RTF is written in 7-bit ASCII";
    const TRichText back = ReadRtf(rtf, plain);
    EXPECT_EQ(back.Text, t.Text);
    ASSERT_EQ(back.Formats.size(), t.Formats.size());
    for (std::size_t i = 0; i < t.Formats.size(); ++i) EXPECT_EQ(back.Formats[i], t.Formats[i]) << "character " << i;
}

TEST(RichText, ReadsForeignDocumentsAndSkipsWhatItDoesNotKnow)
{
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue255;}"
                            "{\\*\\generator Some Writer;}{\\info{\\title T}}"
                            "\\pard\\f0\\fs20 Hello \\cf1\\b blue\\b0\\cf0  \\'e9t\\'e9\\par "
                            "\\u8364?uro{\\i  it}\\line end\\par}";
    const TRichText t = ReadRtf(rtf, Fmt(0));
    EXPECT_EQ(t.Text, u"Hello blue \u00e9t\u00e9\r\n\u20acuro it\r\nend");
    EXPECT_EQ(t.Formats[6], Fmt(fsBold, RGB(0, 0, 255), 10));
    EXPECT_EQ(t.Formats[0].Size, 10);
    EXPECT_EQ(t.Formats[Integer(t.Text.find(u"it"))].Style, fsItalic);
    EXPECT_EQ(t.Formats[Integer(t.Text.find(u"end"))].Style, 0) << "the group's italics ended with it";
    // Broken input ends where it ends, without failing.
    EXPECT_EQ(ReadRtf("{\\rtf1 abc{\\b de", Fmt(0)).Text, u"abcde");
    // A parameter is a signed 16-bit number: longer runs of digits are held at its ends.
    EXPECT_EQ(ReadRtf("{\\rtf1\\fs99999999999999999999999 x}", Fmt(0)).Formats[0].Size, 16384);
    EXPECT_EQ(ReadRtf("{\\rtf1\\up-99999999999999999999999 x}", Fmt(0)).Formats[0].Offset, -327680);
}

// A colour component is a byte: one past its range is held at 255 (or 0), not wrapped to another
// colour ("\\red300" was 44). A group inside the colour table is passed over whole: its closing
// brace ended the table, the rest of the table was read as text and the table's own brace then
// closed the group around it, so that formats ended early.
TEST(RichText, ColourTablesHoldComponentsToAByteAndKeepTheirGroups)
{
    struct TCase {
        std::string Table;
        TColor Colour;
    };
    const TCase cases[] = {
        {"{\\colortbl;\\red0\\green0\\blue255;}", RGB(0, 0, 255)},
        {"{\\colortbl;\\red300\\green256\\blue99999999999;}", RGB(255, 255, 255)},
        {"{\\colortbl;\\red-5\\green7\\blue8;}", RGB(0, 7, 8)},
        {"{\\colortbl;\\red1\\green2\\blue3;{\\*\\themes x};}", RGB(1, 2, 3)},
        {"{\\colortbl;\\red1{\\*\\x {y}}\\green2\\blue3;}", RGB(1, 2, 3)},
        {"{\\colortbl;\\red1\\green2\\blue3\\}x;}", RGB(1, 2, 3)},
    };
    for (const TCase& c : cases) {
        const TRichText t = ReadRtf("{\\rtf1" + c.Table + "\\cf1 a{\\b b}c\\cf0 d}", Fmt(0));
        ASSERT_EQ(t.Text, u"abcd") << c.Table;
        EXPECT_EQ(t.Formats[0].Color, c.Colour) << c.Table;
        EXPECT_EQ(t.Formats[1].Style, fsBold) << c.Table;
        EXPECT_EQ(t.Formats[2], Fmt(0, c.Colour)) << c.Table << ": the bold group ended with its brace";
        EXPECT_EQ(t.Formats[3].Color, clWindowText) << c.Table;
    }
}

// A hex escape stands for one byte only when two hex digits follow the quote; any other escape
// stands for nothing and what follows it is read as it stands. strtol took what it could ("4z" as
// 4, " 9" as 9, "-1" as 255, "zz" as a NUL) and the two characters after the quote were always
// gone, a closing brace among them.
TEST(RichText, HexEscapesAreTwoHexDigitsOrNothing)
{
    ExpectTexts({
        {"{\\rtf1 a\\'e9b}", u"a\u00e9b"},
        {"{\\rtf1 a\\'C0b}", u"a\u00c0b"},
        {"{\\rtf1 a\\'80b}", u"a\u20acb"},
        {"{\\rtf1 a\\'zzb}", u"azzb"},
        {"{\\rtf1 a\\'4zb}", u"a4zb"},
        {"{\\rtf1 a\\'z4b}", u"az4b"},
        {"{\\rtf1 a\\' 9b}", u"a 9b"},
        {"{\\rtf1 a\\'-1b}", u"a-1b"},
        {"{\\rtf1 a\\'+fb}", u"a+fb"},
        {"{\\rtf1 a\\'0x1b}", u"a0x1b"},
        {"{\\rtf1{\\b a\\'}b}c}", u"abc"},
        {"{\\rtf1 a\\'e", u"ae"},
        {"{\\rtf1 a\\'", u"a"},
    });
    // The brace after a broken escape still ends its group.
    const TRichText grouped = ReadRtf("{\\rtf1{\\b a\\'}b}", Fmt(0));
    ASSERT_EQ(grouped.Text, u"ab");
    EXPECT_EQ(grouped.Formats[1].Style, 0);
}

// The characters that stand in for a \uN character are counted as the reader reads them: an
// escaped backslash or brace is one character, a hex escape one only when it is one, and the
// stand-in never reaches past its group. The escaped backslash counted as its backslash alone, so
// that the next letters were read as a control word and lost; a broken hex escape took the brace
// after it and the character after that.
TEST(RichText, StandInCharactersAreCountedAsTheReaderReadsThem)
{
    ExpectTexts({
        {"{\\rtf1 \\u8364\\'80x}", u"\u20acx"},
        {"{\\rtf1 \\u8364\\\\x}", u"\u20acx"},
        {"{\\rtf1 \\u8364\\{x}", u"\u20acx"},
        {"{\\rtf1 \\u8364\\}x}", u"\u20acx"},
        {"{\\rtf1 \\u8364\\~x}", u"\u20acx"},
        {"{\\rtf1\\uc2 \\u8364\\'80\\'81x}", u"\u20acx"},
        {"{\\rtf1\\uc2 \\u8364\\emdash\\'97x}", u"\u20acx"},
        {"{\\rtf1\\uc2 \\u8364 ab x}", u"\u20ac x"},
        {"{\\rtf1{\\b\\u8364\\'}x}y}", u"\u20acxy"},
        {"{\\rtf1{\\uc3\\u8364 a}b}", u"\u20acb"},
        {"{\\rtf1 \\u8364\\'8", u"\u20ac"},
    });
    const TRichText grouped = ReadRtf("{\\rtf1{\\b\\u8364\\'}x}y}", Fmt(0));
    ASSERT_EQ(grouped.Text, u"\u20acxy");
    EXPECT_EQ(grouped.Formats[0].Style, fsBold);
    EXPECT_EQ(grouped.Formats[1].Style, 0) << "the group ended at its brace";
}

// Binary data after \binN is as many bytes as N says, whatever they hold, and is no text: its
// bytes were read as text and braces, so that a picture's data closed its group and ran into the
// text, or swallowed what followed. Counts beyond a parameter's 16-bit range count as written.
TEST(RichText, BinaryDataIsSkippedByItsCount)
{
    ExpectTexts({
        {"{\\rtf1 a{\\pict\\bin3 }{\\}b}", u"ab"},
        {"{\\rtf1 a{\\pict\\bin1 {}b}", u"ab"},
        {"{\\rtf1 a{\\pict\\bin40000 }" + std::string(39999, 'x') + "}b}", u"ab"},
        {"{\\rtf1 a{\\pict\\bin99 xy", u"a"},
        {"{\\rtf1 a\\bin b}", u"ab"},
        {"{\\rtf1 a\\bin-5 b}", u"ab"},
    });
}

class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 400, 300);
        rich = new TRichEdit(form);
        rich->SetParent(form);
        rich->SetBounds(10, 10, 300, 150);
        rich->OnSelectionChange = [this](TObject*) { ++selChanges; };
        rich->OnResizeRequest = [this](TObject*, TRect& R) { requested = R; };
        form->Show();
        rich->SetFocus();
        h.ProcessMessages();
    }

    THarness h;
    TForm* form = nullptr;
    TRichEdit* rich = nullptr;
    int selChanges = 0;
    TRect requested;
};

TEST_F(RichEditTest, TypedTextTakesTheFormatBeforeItAndSelAttributesFormatsTheSelection)
{
    h.Type(u"plain ");
    rich->SelAttributes()->SetStyle(fsBold);  // nothing selected: the text typed next
    h.Type(u"bold");
    EXPECT_EQ(rich->Formats()[0].Style, 0);
    EXPECT_EQ(rich->Formats()[7].Style, fsBold);
    h.Press(VK_HOME);
    h.Type(u">");
    EXPECT_EQ(rich->Formats()[0].Style, 0);
    rich->SetSelStart(1);
    rich->SetSelLength(5);
    rich->SelAttributes()->SetColor(clRed);
    EXPECT_EQ(rich->Formats()[1].Color, clRed);
    EXPECT_EQ(rich->Formats()[7].Color, clWindowText);
    rich->SetSelStart(8);
    rich->SetSelLength(2);
    h.Press(VK_DELETE);
    EXPECT_EQ(rich->Text(), u">plain bd");
    EXPECT_EQ(rich->Formats().size(), rich->Text().size());
    EXPECT_EQ(rich->Formats()[8].Style, fsBold);
}

// Undo gives back the characters' formats with the characters: the deleted bold word comes
// back bold (it took the format of the character before it), redo and undo again alike, while
// a format set on the kept text after the step stays.
TEST_F(RichEditTest, UndoGivesBackTheFormatsOfTheText)
{
    h.Type(u"ab");
    rich->SelAttributes()->SetStyle(fsBold);
    h.Type(u"BOLD");
    rich->SelAttributes()->SetColor(clRed);
    h.Type(u"red");
    rich->SelAttributes()->SetStyle(0);
    rich->SelAttributes()->SetColor(clWindowText);
    h.Type(u"cd");
    const auto styles = [this] {
        String s;
        for (const TCharFormat& f : rich->Formats()) s += f.Color == clRed ? u'r' : f.Style == fsBold ? u'b' : u'.';
        return s;
    };
    ASSERT_EQ(styles(), u"..bbbbrrr..");

    rich->SetSelStart(1);
    rich->SetSelLength(7);  // "bBOLDre"
    h.Press(VK_DELETE);
    EXPECT_EQ(rich->Text(), u"adcd");
    rich->SetSelStart(3);
    rich->SetSelLength(1);
    rich->SelAttributes()->SetStyle(fsItalic);  // a change after the step, outside its range

    h.Press('Z', ssCtrl);
    EXPECT_EQ(rich->Text(), u"abBOLDredcd");
    EXPECT_EQ(styles(), u"..bbbbrrr..");
    EXPECT_EQ(rich->Formats()[10].Style, fsItalic);
    h.Press('Z', ssCtrl);  // undoing again redoes
    EXPECT_EQ(rich->Text(), u"adcd");
    EXPECT_EQ(styles(), u".r..");
    rich->Perform(EM_UNDO, 0, 0);
    EXPECT_EQ(styles(), u"..bbbbrrr..");
    EXPECT_EQ(rich->Formats().size(), rich->Text().size());

    // A typed run taken back and given again keeps its format too.
    rich->SetSelStart(0);
    rich->SelAttributes()->SetColor(clRed);
    h.Type(u"xy");
    EXPECT_EQ(styles().substr(0, 3), u"rr.");
    h.Press('Z', ssCtrl);
    EXPECT_EQ(rich->Text(), u"abBOLDredcd");
    h.Press('Z', ssCtrl);
    EXPECT_EQ(rich->Text(), u"xyabBOLDredcd");
    EXPECT_EQ(styles(), u"rr..bbbbrrr..");
}

// Changing the letter case converts the text in place: every character keeps its format, and
// the edits after it and their undo keep them too. The edit kept the text it had before the
// conversion as its last known text, so the next edit took every character between the first and
// the last converted one for changed and gave them all the format of the one before.
TEST_F(RichEditTest, LetterCaseConvertsTheTextAndKeepsItsFormats)
{
    const auto styles = [this] {
        String s;
        for (const TCharFormat& f : rich->Formats()) s += f.Style == fsBold ? u'b' : f.Color == clRed ? u'r' : u'.';
        return s;
    };
    h.Type(u"ab");
    rich->SelAttributes()->SetStyle(fsBold);
    h.Type(u"cd");
    rich->SelAttributes()->SetStyle(0);
    rich->SelAttributes()->SetColor(clRed);
    h.Type(u"ef");
    rich->SelAttributes()->SetColor(clWindowText);
    h.Type(u"g");
    ASSERT_EQ(styles(), u"..bbrr.");

    rich->SetCharCase(ecUpperCase);
    EXPECT_EQ(rich->Text(), u"ABCDEFG");
    EXPECT_EQ(styles(), u"..bbrr.");
    h.Press(VK_END);  // a new undo step
    h.Type(u"h");
    EXPECT_EQ(rich->Text(), u"ABCDEFGH");
    EXPECT_EQ(styles(), u"..bbrr..");
    h.Press('Z', ssCtrl);
    EXPECT_EQ(rich->Text(), u"ABCDEFG");
    EXPECT_EQ(styles(), u"..bbrr.");
    rich->SetSelStart(3);
    rich->SetSelLength(2);
    h.Type(u"x");
    EXPECT_EQ(rich->Text(), u"ABCXFG");
    EXPECT_EQ(styles(), u"..bbr.") << "the typed letter takes the format before it";

    rich->SetCharCase(ecLowerCase);
    EXPECT_EQ(rich->Text(), u"abcxfg");
    EXPECT_EQ(styles(), u"..bbr.");
    rich->SetSelStart(6);
    h.Type(u"Y");
    EXPECT_EQ(rich->Text(), u"abcxfgy");
    EXPECT_EQ(styles(), u"..bbr..");
    rich->SetCharCase(ecNormal);
    h.Type(u"Z");
    EXPECT_EQ(rich->Text(), u"abcxfgyZ") << "normal case converts nothing";
    EXPECT_EQ(styles(), u"..bbr...");
    const TRichText saved = ReadRtf(rich->RtfText(), rich->DefaultFormat());
    EXPECT_EQ(saved.Text, rich->Text());
    EXPECT_EQ(saved.Formats, rich->Formats());
}

TEST_F(RichEditTest, OffsetThroughTheCharacterFormatMessages)
{
    rich->SetText(u"x2");
    rich->Perform(EM_SETSEL, 1, 2);
    TCharFormatW cf;
    cf.dwMask = CFM_OFFSET;
    cf.yOffset = 40;
    rich->Perform(EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&cf));
    TCharFormatW got;
    got.dwMask = CFM_OFFSET;
    rich->Perform(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&got));
    EXPECT_EQ(got.yOffset, 40);
    rich->Perform(EM_SETSEL, 0, 2);
    rich->Perform(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&got));
    EXPECT_FALSE(got.dwMask & CFM_OFFSET) << "mixed offsets are left out of the mask";
    EXPECT_EQ(rich->Formats()[0].Offset, 0);
}

// Each attribute that differs inside the selection is left out of the mask, and only that one.
// Strike-out was never compared, so a selection half struck out read as uniform.
TEST_F(RichEditTest, MixedAttributesAreLeftOutOfTheMaskOneByOne)
{
    const struct {
        const char* Name;
        std::function<void(TTextAttributes&)> Change;
        Cardinal Mixed;
    } cases[] = {
        {"bold", [](TTextAttributes& A) { A.SetStyle(fsBold); }, CFM_BOLD},
        {"italic", [](TTextAttributes& A) { A.SetStyle(fsItalic); }, CFM_ITALIC},
        {"underline", [](TTextAttributes& A) { A.SetStyle(fsUnderline); }, CFM_UNDERLINE},
        {"strike-out", [](TTextAttributes& A) { A.SetStyle(fsStrikeOut); }, CFM_STRIKEOUT},
        {"colour", [](TTextAttributes& A) { A.SetColor(clRed); }, CFM_COLOR},
        {"size", [](TTextAttributes& A) { A.SetSize(20); }, CFM_SIZE},
        {"offset", [](TTextAttributes& A) { A.SetOffset(40); }, CFM_OFFSET},
    };
    const Cardinal all = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_OFFSET | CFM_COLOR | CFM_SIZE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        rich->Clear();  // the same text set again would keep its formats
        rich->SetText(u"abc");
        rich->Perform(EM_SETSEL, 1, 2);
        c.Change(*rich->SelAttributes());
        TCharFormatW got;
        rich->Perform(EM_SETSEL, 0, 3);
        EXPECT_EQ(Cardinal(rich->Perform(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&got))), all & ~c.Mixed);
        EXPECT_EQ(got.dwMask, all & ~c.Mixed);
        rich->Perform(EM_SETSEL, 1, 2);
        rich->Perform(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&got));
        EXPECT_EQ(got.dwMask, all) << "one character is uniform";
    }
}

// A document given as text is read in the code page, one character a byte, as a stream brings it
// in: it was turned into UTF-8 first, so "caf\u00e9" read "caf\u00c3\u00a9".
TEST_F(RichEditTest, DocumentSetAsTextIsReadInTheCodePage)
{
    rich->SetText(u"{\\rtf1 caf\u00e9 \u20ac5 \u00bd\\'e9}");
    EXPECT_EQ(rich->Text(), u"caf\u00e9 \u20ac5 \u00bd\u00e9");
    EXPECT_EQ(rich->Formats().size(), rich->Text().size());
}

// Sizes and offsets are held to what a document can say (signed 16-bit half-points), through the
// attributes and through the messages alike: one at the ends of the integers overflowed where it
// was turned into twips or half-points, or into a line's height.
TEST_F(RichEditTest, SizesAndOffsetsAreHeldToWhatADocumentCanSay)
{
    const auto throughAttributes = [this](Integer Size, Integer Offset) {
        rich->SelAttributes()->SetSize(Size);
        rich->SelAttributes()->SetOffset(Offset);
    };
    const auto throughMessage = [this](Integer Size, Integer Offset) {
        TCharFormatW cf;
        cf.dwMask = CFM_SIZE | CFM_OFFSET;
        cf.yHeight = Size == INT_MAX ? INT_MAX : Size * 20;
        cf.yOffset = Offset;
        rich->Perform(EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&cf));
    };
    const struct {
        Integer Size, Offset, HeldSize, HeldOffset;
    } cases[] = {
        {INT_MAX, INT_MIN, 16384, -327680},
        {INT_MAX, INT_MAX, 16384, 327680},
        {16384, -327680, 16384, -327680},
        {12, 40, 12, 40},
    };
    for (const auto& set : {std::function<void(Integer, Integer)>(throughAttributes), std::function<void(Integer, Integer)>(throughMessage)})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.Size) + " " + std::to_string(c.Offset));
            rich->Clear();
            rich->SetText(u"ab\r\ncd");
            rich->SelectAll();
            set(c.Size, c.Offset);
            EXPECT_EQ(rich->Formats()[0].Size, c.HeldSize);
            EXPECT_EQ(rich->Formats()[5].Offset, c.HeldOffset);
            TCharFormatW got;
            rich->Perform(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&got));
            EXPECT_EQ(got.yHeight, c.HeldSize * 20);
            EXPECT_EQ(got.yOffset, c.HeldOffset);
            EXPECT_EQ(ReadRtf(rich->RtfText(), rich->DefaultFormat()).Formats[0].Size, c.HeldSize);
            EXPECT_GT(rich->ContentSize().cy, 2 * std::abs(c.HeldOffset) / TwipsPerPixel);
        }
    // The format of the text typed next, and the default format.
    rich->SetSelStart(Integer(rich->Text().size()));
    rich->SelAttributes()->SetSize(INT_MIN);
    h.Type(u"x");
    EXPECT_EQ(rich->Formats().back().Size, -16384);
    rich->DefAttributes()->SetOffset(INT_MIN);
    TCharFormatW def;
    rich->Perform(EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&def));
    EXPECT_EQ(def.yOffset, -327680);
}

// A NUL character of a document (\'00, \u0) is no character of the text: the edit's text ended at
// it, and the rest of the document was lost.
TEST_F(RichEditTest, NulCharactersOfADocumentAreLeftOut)
{
    rich->SetRtfText("{\\rtf1 a\\'00b\\u0?c{\\b d}}");
    EXPECT_EQ(rich->Text(), u"abcd");
    ASSERT_EQ(rich->Formats().size(), 4u);
    EXPECT_EQ(rich->Formats()[3].Style, fsBold);
    EXPECT_EQ(ReadRtf("{\\rtf1 a\\'00b}", Fmt(0)).Text, u"ab");
}

TEST_F(RichEditTest, StreamsCarryRtfAndTextStaysPlain)
{
    rich->SetText(u"first\r\nsecond");
    rich->Perform(EM_SETSEL, 0, 5);
    rich->SelAttributes()->SetStyle(fsItalic);
    TMemoryStream out;
    rich->Lines()->SaveToStream(&out);
    out.SetPosition(0);
    const std::string bytes = out.ReadRest();
    EXPECT_TRUE(IsRtf(bytes));
    rich->Clear();
    out.SetPosition(0);
    rich->Lines()->LoadFromStream(&out);
    EXPECT_EQ(rich->Text(), u"first\r\nsecond");
    EXPECT_EQ(rich->Lines()->Count(), 2);
    EXPECT_EQ(rich->Formats()[0].Style, fsItalic);
    EXPECT_EQ(rich->Formats()[8].Style, 0);
    rich->PlainText = true;
    TMemoryStream plain;
    rich->Lines()->SaveToStream(&plain);
    plain.SetPosition(0);
    EXPECT_FALSE(IsRtf(plain.ReadRest()));
}

TEST_F(RichEditTest, SelectionAndResizeNotifications)
{
    selChanges = 0;
    h.Type(u"ab");
    EXPECT_EQ(selChanges, 2);
    h.Press(VK_LEFT, ssShift);
    EXPECT_EQ(selChanges, 3);
    const Integer oneLine = requested.Height();
    EXPECT_GT(oneLine, 0);
    h.Press(VK_END);
    h.Press(VK_RETURN);
    h.Type(u"c");
    EXPECT_GT(requested.Height(), oneLine) << "a new line asks for more height";
    rich->Perform(EM_SETEVENTMASK, 0, 0);
    selChanges = 0;
    h.Type(u"d");
    EXPECT_EQ(selChanges, 0);
}

TEST_F(RichEditTest, FormatRangeDrawsTheTextOntoACanvas)
{
    rich->SetText(u"Drawn");
    rich->SelectAll();
    rich->SelAttributes()->SetColor(clRed);
    std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 30),
                                             cairo_surface_destroy);
    TCanvas canvas(surface.get());
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 100, 30));
    TFormatRange fr;
    fr.hdc = fr.hdcTarget = &canvas;
    fr.rc = Rect(0, 0, 100 * TwipsPerPixel, 30 * TwipsPerPixel);
    fr.rcPage = fr.rc;
    fr.chrg = {0, -1};
    EXPECT_EQ(rich->Perform(EM_FORMATRANGE, 1, LPARAM(&fr)), 5);
    rich->Perform(EM_FORMATRANGE, 0, 0);
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (canvas.Pixels(x, y) == clRed) ++red;
    EXPECT_GT(red, 10);
}

// Scrolled far down with everything selected, a paint lays out and highlights the lines in view
// only, starting with the top line at the top: the lines above are counted, not drawn.
TEST_F(RichEditTest, PaintingDrawsAndHighlightsOnlyTheLinesInView)
{
    String text;
    for (Integer i = 0; i < 600; ++i) text += (i ? u"\r\n" : u"") + (u"line " + IntToStr(i));
    rich->SetText(text);
    rich->SetSelStart(Integer(text.size()));
    rich->SelectAll();
    const Integer top = Integer(rich->Perform(EM_GETFIRSTVISIBLELINE, 0, 0));
    ASSERT_GT(top, 500);
    std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 150),
                                             cairo_surface_destroy);
    TRecordingCanvas canvas(surface.get());
    rich->PaintTo(canvas, 0, 0);
    // The line above the top one may show its last pixels over the border: it counts as drawn.
    std::vector<String> drawn;
    Integer highlighted = 0;
    String topDrawn;
    Integer topY = -1;
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Name == "TextOut") {
            drawn.push_back(call.Text);
            if (topY < 0 && call.Args[1] >= 0) topY = call.Args[1], topDrawn = call.Text;
        }
        if (call.Name == "FillRect" && call.BrushColor == clHighlight) ++highlighted;
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.size(), 20u) << "150 pixels hold a dozen lines";
    const Integer from = drawn[0] == topDrawn ? top : top - 1;
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], u"line " + IntToStr(from + Integer(i)));
    EXPECT_EQ(topDrawn, u"line " + IntToStr(top));
    EXPECT_LT(topY, 10) << "the top line at the top";
    EXPECT_GE(highlighted, Integer(drawn.size()) - 1);
    EXPECT_LE(highlighted, Integer(drawn.size()) + 1);
}

// Word wrap breaks the lines of the layout the caret and the selection follow: painting draws
// those lines, each under the one before, not each paragraph on one line cut off at the edge.
TEST_F(RichEditTest, PaintingDrawsTheWrappedLinesOfItsLayout)
{
    rich->SetBounds(10, 10, 100, 150);
    const String text = u"alpha beta gamma delta epsilon\r\n\r\nzeta eta theta iota";
    rich->SetText(text);
    const Integer lines = Integer(rich->Perform(EM_GETLINECOUNT));
    ASSERT_GE(lines, 6) << "both paragraphs wrap";
    std::vector<String> expected;
    for (Integer i = 0; i < lines; ++i) {
        const Integer start = Integer(rich->Perform(EM_LINEINDEX, i));
        const Integer length = Integer(rich->Perform(EM_LINELENGTH, start));
        if (length > 0) expected.push_back(text.substr(std::size_t(start), std::size_t(length)));
    }
    std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 150),
                                             cairo_surface_destroy);
    TRecordingCanvas canvas(surface.get());
    rich->PaintTo(canvas, 0, 0);
    std::vector<String> drawn;
    std::vector<Integer> ys;
    for (const TCanvasCall& call : canvas.Calls())
        if (call.Name == "TextOut") drawn.push_back(call.Text), ys.push_back(call.Args[1]);
    EXPECT_EQ(drawn, expected);
    for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i], ys[i - 1]) << "line " << i;
}

}  // namespace
}  // namespace gw::test
