// Text measurement and DrawText layout against the installed fonts.
#include "pixel_map.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_internal.h"
#include "platform/graphics/fixed_metric_canvas.h"
#include "platform/graphics/text_height.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace gw {
namespace {

std::vector<String> Texts(const std::vector<TTextLine>& lines)
{
    std::vector<String> out;
    for (const auto& l : lines) out.push_back(l.Text);
    return out;
}

class DrawTextTest : public ::testing::Test {
protected:
    TCanvas canvas;  // no surface: layout and measurement only
    Integer lineHeight = canvas.TextHeight(u"Ag");
};

TEST_F(DrawTextTest, MeasurementIsFixedByTheSubstitutedFaces)
{
    // The default font (Tahoma 8) is DejaVu Sans at 11 pixels: ascent 10, descent 3.
    EXPECT_EQ(canvas.TextHeight(u"x"), 13);
    EXPECT_EQ(canvas.TextWidth(u"Hello"), 28);
    EXPECT_EQ(canvas.TextWidth(u""), 0);
    EXPECT_EQ(canvas.TextExtent(u"Hello"), (TSize{28, 13}));
    canvas.Font()->SetName(u"Arial");
    canvas.Font()->SetSize(10);
    EXPECT_EQ(canvas.TextWidth(u"Hello"), 29);
    EXPECT_EQ(canvas.TextHeight(u"x"), 15);
    canvas.Font()->SetStyle(fsBold);
    EXPECT_GT(canvas.TextWidth(u"Hello"), 29);
    // A positive height is the cell height.
    canvas.Font()->SetHeight(20);
    EXPECT_EQ(canvas.TextHeight(u"x"), 20);
}

// Texts of characters below U+0300 in faces of every kind the program uses. Among them: the values
// a table shows, characters some faces take from another font (alone and between spaces), and
// those pango draws by their neighbours (soft hyphen, no-break space, a control).
const char16_t* const kSimpleTexts[] = {u"Hello world",
                                        u"AVAWAY To",
                                        u"fi fl ffi",
                                        u"caf\u00e9 na\u00efve Z\u00fcrich",
                                        u"\u0141\u00f3d\u017a \u0218tefan \u01c4",
                                        u"  (12,34) [x] {y} ~!@#$%^&*_+|",
                                        u"-12.50 0.123456 31/12/2024 10.0.0.255 AB-1234",
                                        u"\u0237 \u0237j\u0237 \u01c4 \u02ea\u02eb x",
                                        u"co\u00adop a\u00a0b c\u007fd"};
const std::pair<const char16_t*, Integer> kFonts[] = {
    {u"Tahoma", -11}, {u"Arial", -13}, {u"Times New Roman", 16}, {u"Courier New", -12}, {u"Verdana", -20}};

// The texts of kSimpleTexts whose characters some faces take from another font.
bool MayComeFromAFallbackFont(const char16_t* Text) { return Text == kSimpleTexts[7] || Text == kSimpleTexts[8]; }

// Calls Check(face, name) for every font of kFonts, plain and bold italic.
template <class Check>
void ForEachFace(Check check)
{
    for (const auto& [name, height] : kFonts) {
        for (TFontStyles style : {TFontStyles(0), TFontStyles(fsBold | fsItalic)}) {
            TFont font;
            font.SetName(name);
            font.SetHeight(height);
            font.SetStyle(style);
            check(detail::FaceOf(font), StringToUtf8(name));
        }
    }
}

// The first pixel (x, y) where two surfaces of one size differ in any byte, or (-1, -1).
TPoint FirstDifference(cairo_surface_t* a, cairo_surface_t* b)
{
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const Integer w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    for (Integer y = 0; y < h; ++y) {
        auto rowA = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
        auto rowB = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
        for (Integer x = 0; x < w; ++x)
            if (rowA[x] != rowB[x]) return {x, y};
    }
    return {-1, -1};
}

// Texts below U+0300 are drawn from glyphs shaped once and kept (put together from their
// characters' glyphs where they all come from one font); they must be the pixels pango draws, for
// every face, at whole and odd positions, and a second draw (from the cache) too.
TEST(TextRuns, CachedGlyphsDrawWhatPangoDraws)
{
    ForEachFace([](const detail::FontFace& face, const std::string& name) {
        for (const char16_t* t : kSimpleTexts) {
            ASSERT_TRUE(detail::IsSimpleText(t));
            std::vector<std::unique_ptr<TBitmap>> pictures;
            for (int way = 0; way < 3; ++way) {
                pictures.push_back(std::make_unique<TBitmap>(320, 40));
                cairo_t* cr = cairo_create(pictures.back()->Surface());
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                if (way == 0)
                    detail::ShowTextWithPango(cr, face, 0xFFFFFF, 3, 7, t);
                else
                    detail::ShowText(cr, face, 0xFFFFFF, 3, 7, t);
                cairo_destroy(cr);
            }
            for (int way = 1; way < 3; ++way)
                for (Integer y = 0; y < 40; ++y)
                    for (Integer x = 0; x < 320; ++x)
                        ASSERT_EQ(pictures[size_t(way)]->PixelColor(x, y), pictures[0]->PixelColor(x, y))
                            << name << " " << StringToUtf8(t) << " at " << x << "," << y;
        }
    });
}

// A face keeps the texts it shaped up to a number of characters, not of texts alone: an edit
// measures its whole line at each keystroke, and the runs of a long line at every length it passed
// through held hundreds of megabytes. The text just shaped is always kept.
TEST(TextRuns, AFaceKeepsABoundedNumberOfCharacters)
{
    TFont font;
    font.SetName(u"Tahoma");
    font.SetSize(31);
    const detail::FontFace& face = detail::FaceOf(font);
    TBitmap picture(64, 64);
    cairo_t* cr = cairo_create(picture.Surface());
    const auto keptCharacters = [&] {
        size_t n = 0;
        for (const auto& [text, run] : face.runs) n += text.size();
        return n;
    };
    const auto text = [](int I) { return String(3990, Char(u'a' + I % 26)) + u"-" + IntToStr(I); };
    for (int i = 0; i < 400; ++i) {
        detail::ShowText(cr, face, 0, 0, 0, text(i));
        ASSERT_LE(keptCharacters(), size_t(1) << 19) << "after " << i + 1 << " texts";
        EXPECT_EQ(face.runCharacters, keptCharacters());
    }
    EXPECT_TRUE(face.runs.contains(text(399)));
    cairo_destroy(cr);
}

// Filling a text's pixels straight into the surface must give cairo's pixels byte for byte:
// through a clip that cuts glyphs, one of two rectangles, partly off the surface, on surfaces
// with and without alpha, the first time (the mask is made) and from the kept mask.
TEST(TextRuns, FilledTextIsWhatCairoDrawsThroughTheSameClip)
{
    const std::vector<TRect> clips[] = {
        {Rect(0, 0, 320, 40)}, {Rect(11, 9, 37, 16)}, {Rect(0, 0, 20, 12), Rect(25, 14, 200, 40)}};
    const TPoint places[] = {{3, 7}, {-4, -5}, {290, 30}};
    const uint32_t colour = 0x3060C0;
    ForEachFace([&](const detail::FontFace& face, const std::string& name) {
        for (const char16_t* t : kSimpleTexts)
            for (TPixelFormat format : {pf24bit, pf32bit})
                for (const auto& clip : clips)
                    for (const TPoint& at : places)
                        for (int time = 0; time < 2; ++time) {
                            auto cairoDrawn = test::WhiteBitmap(320, 40);
                            auto filled = test::WhiteBitmap(320, 40);
                            cairoDrawn->SetPixelFormat(format);
                            filled->SetPixelFormat(format);
                            cairo_t* cr = cairo_create(cairoDrawn->Surface());
                            // As the canvas draws: glyphs a fallback font gives are not smoothed.
                            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                            for (const TRect& r : clip) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
                            cairo_clip(cr);
                            detail::ShowTextWithPango(cr, face, colour, at.X, at.Y, t);
                            cairo_destroy(cr);
                            detail::Pixels px(filled->Surface());
                            if (!detail::FillText(px, clip, face, colour, at.X, at.Y, t)) {
                                // Only a text with characters some faces take from another font
                                // may be left to cairo; then nothing is written.
                                ASSERT_TRUE(MayComeFromAFallbackFont(t)) << name << " \"" << StringToUtf8(t) << "\"";
                                ASSERT_EQ(FirstDifference(filled->Surface(), test::WhiteBitmap(320, 40)->Surface()),
                                          (TPoint{-1, -1}));
                                continue;
                            }
                            px.MarkDirty();
                            const TPoint d = FirstDifference(filled->Surface(), cairoDrawn->Surface());
                            ASSERT_EQ(d, (TPoint{-1, -1})) << name << " \"" << StringToUtf8(t) << "\" at " << at.X
                                                           << "," << at.Y << " format " << format;
                        }
    });
}

// What only cairo draws exactly is declined, and nothing is written: decorations, characters from
// U+0300 on, a surface of 8 bits a pixel.
TEST(TextRuns, FillingDeclinesWhatOnlyCairoDraws)
{
    TFont font;
    const detail::FontFace& plain = detail::FaceOf(font);
    font.SetStyle(fsUnderline);
    const detail::FontFace& underlined = detail::FaceOf(font);
    font.SetStyle(fsStrikeOut);
    const detail::FontFace& struck = detail::FaceOf(font);
    const std::vector<TRect> all{Rect(0, 0, 100, 20)};
    auto white = test::WhiteBitmap(100, 20);
    detail::Pixels px(white->Surface());
    struct TCase {
        const detail::FontFace& face;
        const char16_t* text;
    };
    for (const TCase& c : {TCase{underlined, u"Hello"}, TCase{struck, u"Hello"}, TCase{plain, u"c\u0301a"},
                           TCase{plain, u"\u05e9\u05dc\u05d5\u05dd"}, TCase{plain, u"\u4e2d"}}) {
        EXPECT_FALSE(detail::FillText(px, all, c.face, 0, 2, 2, c.text)) << StringToUtf8(c.text);
    }
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 100; ++x) ASSERT_EQ(white->PixelColor(x, y), clWhite);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> grey(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 100, 20), cairo_surface_destroy);
    detail::Pixels greyPixels(grey.get());
    EXPECT_FALSE(detail::FillText(greyPixels, all, plain, 0, 2, 2, u"Hello"));
    EXPECT_TRUE(detail::FillText(px, all, plain, 0, 2, 2, u""));
}

// A line whose tab-separated parts go different ways (one written straight into the pixels, one
// with a combining mark through cairo) shows both, each where pango puts it.
TEST(DrawTextPixels, PartsWrittenDirectlyAndThroughCairoMeet)
{
    auto drawn = test::WhiteBitmap(200, 30);
    auto expected = test::WhiteBitmap(200, 30);
    TCanvas& c = *drawn->Canvas();
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetColor(clNavy);
    TRect r = Rect(5, 4, 200, 30);
    const String second = u"c\u0301d";
    for (const String& first : {String(u"ab"), String(u"a\u0301b")}) {
        for (auto* bmp : {drawn.get(), expected.get()}) {
            bmp->Canvas()->Brush()->SetColor(clWhite);
            bmp->Canvas()->Brush()->SetStyle(bsSolid);
            bmp->Canvas()->FillRect(Rect(0, 0, 200, 30));
        }
        c.Brush()->SetStyle(bsClear);
        c.DrawText(first + u"\t" + second + u"\tef", r, DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        const detail::FontFace& face = detail::FaceOf(*c.Font());
        const Integer tab = 8 * c.GetTextMetrics().tmAveCharWidth;
        cairo_t* cr = cairo_create(expected->Surface());
        detail::ShowTextWithPango(cr, face, detail::Rgb(clNavy), 5, 4, first);
        detail::ShowTextWithPango(cr, face, detail::Rgb(clNavy), 5 + tab, 4, second);
        detail::ShowTextWithPango(cr, face, detail::Rgb(clNavy), 5 + 2 * tab, 4, u"ef");
        cairo_destroy(cr);
        EXPECT_EQ(FirstDifference(drawn->Surface(), expected->Surface()), (TPoint{-1, -1})) << StringToUtf8(first);
    }
}

TEST_F(DrawTextTest, MeasuringByCharacterAgreesWithShapingTheWholeText)
{
    const char16_t* texts[] = {u"Hello world", u"AVAWAY To", u"fi fl ffi", u"Gateway 12 (COM3)", u"1234567890.,;"};
    const std::pair<const char16_t*, TFontStyles> fonts[] = {
        {u"Tahoma", 0}, {u"Tahoma", fsBold}, {u"Arial", fsItalic}, {u"Courier New", 0}, {u"Times New Roman", 0}};
    for (const auto& [name, style] : fonts) {
        canvas.Font()->SetName(name);
        canvas.Font()->SetStyle(style);
        for (const char16_t* t : texts) {
            const detail::FontFace& face = detail::FaceOf(*canvas.Font());
            EXPECT_EQ(detail::MeasureText(face, t), detail::ShapedWidth(face, t)) << StringToUtf8(t);
            TRect r = Rect(0, 0, 1000, 100);
            auto lines = canvas.LayoutText(t, r, DT_SINGLELINE | DT_NOPREFIX);
            // The pixels drawn span what was measured: draw and find the last inked column.
            auto bmp = test::WhiteBitmap(400, 30);
            bmp->Canvas()->SetFont(canvas.Font());
            bmp->Canvas()->Brush()->SetStyle(bsClear);
            bmp->Canvas()->TextOut(0, 0, t);
            Integer last = -1;
            for (Integer y = 0; y < 30; ++y)
                for (Integer x = 0; x < 400; ++x)
                    if (bmp->PixelColor(x, y) != clWhite) last = std::max(last, x);
            EXPECT_LE(last, lines[0].Width + 1) << StringToUtf8(t);
            EXPECT_GE(last, lines[0].Width - 4) << StringToUtf8(t);
        }
    }
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing)
{
    TRect r = Rect(10, 20, 1000, 20);
    EXPECT_EQ(canvas.DrawText(u"Hello", r, DT_CALCRECT | DT_SINGLELINE), lineHeight);
    EXPECT_EQ(r, Rect(10, 20, 10 + canvas.TextWidth(u"Hello"), 20 + lineHeight));

    // Word break in 40 pixels: two lines; the rectangle takes the widest one.
    r = Rect(0, 0, 40, 0);
    EXPECT_EQ(canvas.DrawText(u"Hello world", r, DT_CALCRECT | DT_WORDBREAK), 2 * lineHeight);
    EXPECT_EQ(r.Bottom, 2 * lineHeight);
    EXPECT_EQ(r.Right, std::max(canvas.TextWidth(u"Hello"), canvas.TextWidth(u"world")));

    // Line breaks count without word break; an empty text is one line high.
    r = Rect(0, 0, 100, 0);
    EXPECT_EQ(canvas.DrawText(u"a\r\nb\nc", r, DT_CALCRECT), 3 * lineHeight);
    r = Rect(0, 0, 100, 0);
    EXPECT_EQ(canvas.DrawText(u"", r, DT_CALCRECT), lineHeight);
    EXPECT_EQ(r.Right, 0);
}

// The height alone, from lines counted instead of made, is what DT_CALCRECT gives at every width,
// in the formats that count (DT_NOPREFIX) and in those that lay the text out (accelerators, a
// single line): line breaks of every kind and at the end, runs of spaces, words wider than the
// line, tabs, accelerators, characters shaped as a whole and surrogate pairs, texts as wide as
// their line and one pixel wider; fixed cases and random ones, some of simple characters only.
TEST_F(DrawTextTest, CalculatedHeightIsWhatCalcRectGives)
{
    std::vector<String> texts = {u"",
                                 u"\n",
                                 u"\r\n\r\n",
                                 u"a\r",
                                 u"Hello world again",
                                 u"Hello   world  ",
                                 u"   leading",
                                 u"Unbreakablewordhere x",
                                 u"a\rb\nc\r\nd",
                                 u"tab\tstops\there and there",
                                 u"&File &&more words here",
                                 u"\u65e5\u672c\u8a9e \u30c6\u30ad\u30b9\u30c8 e\u0301t\u00e9 words",
                                 u"\xd83d\xde00\xd83d\xde01 \xd83d\xde02",
                                 u"one line",
                                 u"one line  ",
                                 u"\u00e9t\u00e9 \u02c6"};
    const StringView alphabet = u"ab W  \r\n\t&\u00e9\u0301\u4e2d";
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // Texts of characters below U+0300 and line breaks alone, long enough to wrap several times,
    // are measured as each line grows: narrow and wide characters, runs of spaces.
    const StringView simple = u"aiW  \r\n\u00e9m";
    for (const StringView letters : {alphabet, simple})
        for (int i = 0; i < 150; ++i) {
            String t;
            for (uint32_t n = next() % 60; n > 0; --n) t += letters[(next() >> 8) % letters.size()];
            texts.push_back(t);
        }
    const Cardinal formats[] = {DT_NOPREFIX | DT_WORDBREAK,
                                DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS,
                                DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL,
                                DT_NOPREFIX | DT_WORDBREAK | DT_EXTERNALLEADING,
                                DT_NOPREFIX,
                                DT_WORDBREAK,
                                DT_NOPREFIX | DT_SINGLELINE | DT_WORDBREAK};
    for (const auto& [family, height] : {std::pair<const char16_t*, Integer>{u"Tahoma", -11}, {u"Times New Roman", 16}}) {
        canvas.Font()->SetName(family);
        canvas.Font()->SetHeight(height);
        for (const String& text : texts)
            for (const Cardinal format : formats)
                // As wide as the text on one line, and one pixel less.
                for (const Integer width :
                     {-6, 0, 1, 17, 40, 75, 1000, canvas.TextWidth(text), canvas.TextWidth(text) - 1}) {
                    TRect r{0, 0, width, 0};
                    canvas.DrawText(text, r, format | DT_CALCRECT);
                    ASSERT_EQ(CalcTextHeight(canvas, text, width, format), r.Bottom - r.Top)
                        << StringToUtf8(text) << " width " << width << " format " << format << " "
                        << StringToUtf8(family);
                }
    }
}

TEST_F(DrawTextTest, WordBreakKeepsLongWordsWholeUnlessInEditControlLook)
{
    TRect r = Rect(0, 0, 40, 200);
    EXPECT_EQ(Texts(canvas.LayoutText(u"Hello world again", r, DT_WORDBREAK)),
              (std::vector<String>{u"Hello", u"world", u"again"}));
    EXPECT_EQ(Texts(canvas.LayoutText(u"a b c d e f", Rect(0, 0, 1000, 0), DT_WORDBREAK)),
              (std::vector<String>{u"a b c d e f"}));
    auto whole = canvas.LayoutText(u"Unbreakablewordhere x", r, DT_WORDBREAK);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].Text, u"Unbreakablewordhere");
    EXPECT_GT(whole[0].Width, 40);
    auto broken = canvas.LayoutText(u"Unbreakablewordhere", r, DT_WORDBREAK | DT_EDITCONTROL);
    ASSERT_GT(broken.size(), 1u);
    String joined;
    for (const auto& l : broken) {
        EXPECT_LE(l.Width, 40);
        joined += l.Text;
    }
    EXPECT_EQ(joined, u"Unbreakablewordhere");
    // A word broken between characters is never broken inside a surrogate pair, at any width.
    for (const String& text : {String(u"\xd83d\xde00\xd83d\xde01\xd83d\xde02\xd83d\xde03"),
                              String(u"\u65e5\xd83d\xde00\u672c\xd83d\xde01\u8a9e x\xd83d\xde02")})
        for (Integer width = 1; width <= 60; ++width) {
            String rejoined;
            for (const auto& l : canvas.LayoutText(text, Rect(0, 0, width, 200), DT_WORDBREAK | DT_EDITCONTROL)) {
                ASSERT_FALSE(l.Text.empty()) << width;
                EXPECT_FALSE(l.Text.front() >= 0xDC00 && l.Text.front() < 0xE000) << "width " << width;
                EXPECT_FALSE(l.Text.back() >= 0xD800 && l.Text.back() < 0xDC00) << "width " << width;
                rejoined += l.Text;
            }
            String expected = text;  // a line broken at the space loses it
            std::erase(expected, u' ');
            std::erase(rejoined, u' ');
            EXPECT_EQ(rejoined, expected) << width;
        }
    // Single-line ignores word break and line breaks.
    EXPECT_EQ(Texts(canvas.LayoutText(u"Hello\r\nworld", r, DT_SINGLELINE | DT_WORDBREAK)),
              (std::vector<String>{u"Helloworld"}));
}

TEST_F(DrawTextTest, EllipsesShortenToTheWidth)
{
    Integer w = canvas.TextWidth(u"Hello w...");
    auto end = canvas.LayoutText(u"Hello world", Rect(0, 0, w, 20), DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(end[0].Text, u"Hello w...");
    EXPECT_LE(end[0].Width, w);
    // Fitting text is left alone; with no room at all only the ellipsis remains.
    EXPECT_EQ(canvas.LayoutText(u"Hi", Rect(0, 0, 100, 20), DT_END_ELLIPSIS)[0].Text, u"Hi");
    EXPECT_EQ(canvas.LayoutText(u"Hello", Rect(0, 0, 2, 20), DT_END_ELLIPSIS)[0].Text, u"...");

    auto path = canvas.LayoutText(u"C:\\Program Files\\Gateway\\config.xml", Rect(0, 0, 120, 20),
                                  DT_SINGLELINE | DT_PATH_ELLIPSIS);
    const String& p = path[0].Text;
    EXPECT_LE(path[0].Width, 120);
    EXPECT_TRUE(p.ends_with(u"...\\config.xml")) << StringToUtf8(p);
    EXPECT_TRUE(p.starts_with(u"C:\\"));

    // Edit-control look: only whole lines, the last one shown ends in an ellipsis.
    auto cut = canvas.LayoutText(u"one two three four five six", Rect(0, 0, 60, 2 * lineHeight + 3),
                                 DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_TRUE(cut[1].Text.ends_with(u"...")) << StringToUtf8(cut[1].Text);
}

bool InsidePair(StringView S, size_t I)
{
    return I > 0 && I < S.size() && S[I - 1] >= 0xD800 && S[I - 1] < 0xDC00 && S[I] >= 0xDC00 && S[I] < 0xE000;
}

// The longest start of Text (never ending inside a surrogate pair) for which Fits holds, found by
// trying every length from the longest down.
template <class Fits>
size_t LongestStartDown(StringView Text, Fits fits)
{
    size_t keep = Text.size();
    while (keep > 0 && (InsidePair(Text, keep) || !fits(keep))) --keep;
    return keep;
}

// At every width the end ellipsis keeps the longest start that fits beside "...", and the path
// ellipsis the longest start of the part before the last separator that fits beside "..." and
// that part, exact fits included: for simple texts (found from added-up widths) and others
// (measured whole) alike, none cut inside a surrogate pair.
TEST_F(DrawTextTest, EllipsesKeepTheLongestStartThatFitsAtEveryWidth)
{
    for (const char16_t* text : {u"Gateway 12 (COM3)", u"Wi\u0301ndow\u0300s \u65e5\u672c",
                                 u"\xd83d\xde00\xd83d\xde01 \u0436\xd83d\xde02\u0449\xd83d\xde03"}) {
        String s = text;
        Integer full = canvas.TextWidth(s);
        for (Integer w = 0; w <= full + 1; ++w) {
            String expected = s;
            if (full > w) {
                const size_t keep =
                    LongestStartDown(s, [&](size_t Keep) { return canvas.TextWidth(s.substr(0, Keep) + u"...") <= w; });
                expected = s.substr(0, keep) + u"...";
            }
            auto lines = canvas.LayoutText(s, Rect(0, 0, w, 20), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            ASSERT_EQ(lines[0].Text, expected) << "width " << w;
        }
    }
    const String tail = u"\\config.xml";
    for (const char16_t* head : {u"C:\\Program Files\\Gateway", u"D:\\\u041f\u0440\u043e\u0435\u043a\u0442\u044b \xd83d\xde00\u65e5\u672c"}) {
        const String path = head + tail;
        const Integer full = canvas.TextWidth(path), least = canvas.TextWidth(u"..." + tail);
        for (Integer w = least; w <= full + 1; ++w) {
            String expected = path;
            if (full > w) {
                const StringView h = head;
                const size_t keep = LongestStartDown(h, [&](size_t Keep) {
                    return canvas.TextWidth(String(h.substr(0, Keep)) + u"..." + tail) <= w;
                });
                expected = String(h.substr(0, keep)) + u"..." + tail;
            }
            auto lines = canvas.LayoutText(path, Rect(0, 0, w, 20), DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_NOPREFIX);
            ASSERT_EQ(lines[0].Text, expected) << "width " << w;
        }
    }
}

// The lines of one paragraph broken as a line grown one character at a time first runs over the
// width (its trailing spaces not counted): after the last space before that character, else (edit-
// control look) at it, else after the whole word. A character is a surrogate pair or a unit with
// the acute accents (U+0301) after it, which belong to it: a space carrying one breaks no line.
std::vector<String> GrownLines(const TCanvas& Canvas, StringView S, Integer Width, bool BreakWords)
{
    const auto characterEnd = [&](size_t I) {
        for (I = InsidePair(S, I + 1) ? I + 2 : I + 1; I < S.size() && S[I] == u'\u0301';) ++I;
        return I;
    };
    std::vector<String> out;
    size_t start = 0;
    do {
        size_t end = start, lastBreak = String::npos;
        while (end < S.size()) {
            const size_t next = characterEnd(end);
            size_t trimmed = next;
            while (trimmed > start && S[trimmed - 1] == u' ') --trimmed;
            if (trimmed > start && Canvas.TextWidth(S.substr(start, trimmed - start)) > Width) break;
            if (S[end] == u' ' && next == end + 1) lastBreak = next;
            end = next;
        }
        if (end >= S.size()) {
            out.emplace_back(S.substr(start));
            break;
        }
        size_t cut = lastBreak;
        if (lastBreak == String::npos || lastBreak <= start) {
            if (BreakWords) {
                cut = end > start ? end : characterEnd(start);
            } else {
                for (cut = start; cut < S.size() && S[cut] != u' ';) ++cut;
                while (cut < S.size() && S[cut] == u' ') cut = characterEnd(cut);
            }
        }
        size_t length = cut - start;
        while (length > 0 && S[start + length - 1] == u' ') --length;
        out.emplace_back(S.substr(start, length));
        start = cut;
        if (BreakWords)
            while (start < S.size() && S[start] == u' ' && characterEnd(start) == start + 1) ++start;
    } while (start < S.size());
    return out;
}

// Text with characters from U+0300 up (shaped, so measured whole at each length tried, not added
// up) breaks where growing it one character at a time would: random texts of Cyrillic, Chinese,
// combining marks, surrogate pairs, Latin letters and runs of spaces, at every kind of width.
TEST_F(DrawTextTest, ShapedTextBreaksWhereGrowingItWouldFirstOverflow)
{
    const std::vector<String> characters = {u"\u0436", u"\u0429", u"\u044b", u"\u4e2d", u"\u6587", u"e",  u"\u0301",
                                            u"W",      u" ",      u" ",      u"i",      u"\xd83d\xde00", u"\u05d0"};
    std::mt19937 random(20261213);
    for (int i = 0; i < 120; ++i) {
        String text;
        for (int n = int(random() % 90); n > 0; --n) text += characters[random() % characters.size()];
        if (text.empty() || text.back() == u'\u0301') text += u"\u0436";
        const Integer full = canvas.TextWidth(text);
        for (const Integer width : {0, 1, 9, 17, 40, 75, 160, full, full - 1})
            for (const bool breakWords : {false, true}) {
                const Cardinal format = DT_WORDBREAK | DT_NOPREFIX | (breakWords ? DT_EDITCONTROL : 0);
                EXPECT_EQ(Texts(canvas.LayoutText(text, Rect(0, 0, width, 100000), format)),
                          GrownLines(canvas, text, width, breakWords))
                    << StringToUtf8(text) << " width " << width << (breakWords ? " breaking words" : "");
            }
    }
}

// Texts as the characters a reader sees, each of several units: letters with combining marks,
// consonants with the vowel signs joined to them, an emoji sequence, flags of two halves.
const std::vector<std::vector<String>> kJoinedCharacters = {
    {u"e\u0301", u"e\u0301", u"a\u0308\u0304", u"b"},
    {u"\u0915\u093f", u"\u0924\u093e", u"\u092c", u"\u0915\u0940"},
    {u"\xd83d\xdc68\u200d\xd83d\xdc69\u200d\xd83d\xdc67", u"x"},
    {u"\xd83c\xdde9\xd83c\xddea", u"\xd83c\xddee\xd83c\xddf9", u"\xd83c\xdde8\xd83c\xdded"},
};

// Where the characters of a text of Characters end.
std::set<size_t> CharacterEnds(const std::vector<String>& Characters)
{
    std::set<size_t> ends{0};
    size_t at = 0;
    for (const String& c : Characters) ends.insert(at += c.size());
    return ends;
}

// No line and no shortened text ends inside a character, at any width: a mark on a line of its
// own, or a vowel sign cut from its consonant, shows as another character than the text has.
TEST_F(DrawTextTest, NoLineOrEllipsisCutsACharacter)
{
    for (const auto& characters : kJoinedCharacters) {
        String text;
        for (const String& c : characters) text += c;
        const std::set<size_t> ends = CharacterEnds(characters);
        const String path = u"C:\\" + text + u"\\" + text;
        for (Integer w = 0; w <= canvas.TextWidth(path) + 1; ++w) {
            size_t at = 0;
            for (const auto& l : canvas.LayoutText(text, Rect(0, 0, w, 1000), DT_WORDBREAK | DT_EDITCONTROL)) {
                EXPECT_EQ(text.substr(at, l.Text.size()), l.Text) << "width " << w;
                EXPECT_TRUE(ends.count(at += l.Text.size())) << StringToUtf8(l.Text) << " width " << w;
            }
            EXPECT_EQ(at, text.size()) << "width " << w;
            String shown = canvas.LayoutText(text, Rect(0, 0, w, 20), DT_SINGLELINE | DT_END_ELLIPSIS)[0].Text;
            if (shown.ends_with(u"...")) shown.resize(shown.size() - 3);
            EXPECT_TRUE(text.starts_with(shown) && ends.count(shown.size())) << StringToUtf8(shown) << " width " << w;
            // The part before the last separator is shortened the same way.
            shown = canvas.LayoutText(path, Rect(0, 0, w, 20), DT_SINGLELINE | DT_PATH_ELLIPSIS)[0].Text;
            const size_t dots = shown.find(u"...\\");
            if (dots != String::npos && dots >= 3)
                EXPECT_TRUE(ends.count(dots - 3)) << StringToUtf8(shown) << " width " << w;
        }
    }
}

TEST_F(DrawTextTest, AcceleratorPrefixes)
{
    struct Case {
        const char16_t* text;
        Cardinal flags;
        const char16_t* shown;
        Integer underline;
    };
    const Case cases[] = {
        {u"&File", 0, u"File", 0},
        {u"Save &as", 0, u"Save as", 5},
        {u"A&&B", 0, u"A&B", -1},
        {u"&File", DT_HIDEPREFIX, u"File", -1},
        {u"&File", DT_NOPREFIX, u"&File", -1},
        {u"End&", 0, u"End", -1},
        {u"x\r\n&y", DT_SINGLELINE, u"xy", 1},
    };
    for (const auto& c : cases) {
        auto lines = canvas.LayoutText(c.text, Rect(0, 0, 500, 50), c.flags | DT_SINGLELINE);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Text, c.shown);
        EXPECT_EQ(lines[0].Underline, c.underline) << StringToUtf8(c.text);
    }
}

TEST_F(DrawTextTest, APathCutShortKeepsItsAcceleratorOnItsCharacter)
{
    struct Case {
        const char16_t* text;
        // The part of the shown text that begins with the underlined character; none: no underline.
        const char16_t* underlined;
    };
    const Case cases[] = {
        {u"C:\\Program Files\\Gateway\\con&fig.xml", u"fig.xml"},  // in the last part, moved along
        {u"C:\\Program Files\\Gateway\\&config.xml", u"config.xml"},
        {u"C:\\&Program Files\\Gateway\\config.xml", u"Pro"},  // in the head kept
        {u"C:\\Program Files\\Gate&way\\config.xml", nullptr},  // in the part cut out
    };
    for (const Case& c : cases) {
        const auto lines = canvas.LayoutText(c.text, Rect(0, 0, 120, 20), DT_SINGLELINE | DT_PATH_ELLIPSIS);
        ASSERT_EQ(lines.size(), 1u);
        const String& shown = lines[0].Text;
        ASSERT_TRUE(shown.ends_with(u"...\\config.xml")) << StringToUtf8(shown);
        if (!c.underlined) {
            EXPECT_EQ(lines[0].Underline, -1) << StringToUtf8(shown);
            continue;
        }
        ASSERT_GE(lines[0].Underline, 0) << StringToUtf8(shown);
        EXPECT_TRUE(shown.substr(std::size_t(lines[0].Underline)).starts_with(c.underlined)) << StringToUtf8(shown);
    }
}

TEST_F(DrawTextTest, TabsExpandToEightAverageCharacters)
{
    Integer ave = canvas.GetTextMetrics().tmAveCharWidth;
    auto lines = canvas.LayoutText(u"a\tb", Rect(0, 0, 500, 50), DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_EQ(lines[0].Width, 8 * ave + canvas.TextWidth(u"b"));
}

TEST(DrawTextPixels, AlignmentVerticalCentreUnderlineAndClip)
{
    auto bmp = test::WhiteBitmap(100, 40);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetStyle(bsClear);
    TRect r = Rect(0, 0, 100, 40);
    Integer h = c->TextHeight(u"W");
    Integer ret = c->DrawText(u"W", r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    EXPECT_EQ(ret, (40 - h) / 2 + h);
    // Ink only in the right-hand part and the middle rows.
    Integer w = c->TextWidth(u"W");
    for (Integer y = 0; y < 40; ++y)
        for (Integer x = 0; x < 100; ++x)
            if (bmp->PixelColor(x, y) != clWhite) {
                EXPECT_GE(x, 100 - w);
                EXPECT_GE(y, (40 - h) / 2);
                EXPECT_LT(y, (40 - h) / 2 + h);
            }

    // The accelerator adds an underline: more ink than the hidden one.
    auto count = [](const TBitmap& b) {
        int n = 0;
        for (Integer y = 0; y < b.Height(); ++y)
            for (Integer x = 0; x < b.Width(); ++x) n += b.PixelColor(x, y) != clWhite;
        return n;
    };
    auto shown = test::WhiteBitmap(60, 20), hidden = test::WhiteBitmap(60, 20);
    TRect a = Rect(0, 0, 60, 20), b = a;
    shown->Canvas()->DrawText(u"&Mm", a, DT_SINGLELINE);
    hidden->Canvas()->DrawText(u"&Mm", b, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_GT(count(*shown), count(*hidden));

    // Text is clipped to the rectangle unless NOCLIP; opaque mode fills behind it.
    auto clip = test::WhiteBitmap(60, 20);
    clip->Canvas()->Brush()->SetColor(clRed);
    TRect small = Rect(0, 0, 10, 20);
    clip->Canvas()->DrawText(u"Hello", small, DT_SINGLELINE);
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 10; x < 60; ++x) EXPECT_EQ(clip->PixelColor(x, y), clWhite);
    EXPECT_EQ(clip->PixelColor(0, 0), clRed);

    // Drawing is repeatable pixel for pixel.
    auto again = test::WhiteBitmap(60, 20);
    again->Canvas()->Brush()->SetColor(clRed);
    small = Rect(0, 0, 10, 20);
    again->Canvas()->DrawText(u"Hello", small, DT_SINGLELINE);
    EXPECT_EQ(test::PixelMap(*again, {{clWhite, '.'}, {clRed, 'r'}, {clBlack, '#'}}),
              test::PixelMap(*clip, {{clWhite, '.'}, {clRed, 'r'}, {clBlack, '#'}}));
}

// The accelerator's underline runs under its whole character: one beyond the first plane is a
// surrogate pair, both of whose halves it spans, as an underlined font underlines the character.
TEST(DrawTextPixels, AnAcceleratorIsUnderlinedUnderItsWholeCharacter)
{
    // A letter of the installed font, one no font holds (drawn as a box), one of the first plane.
    for (const String& character : {String(u"\U0001D400"), String(u"\U0001F600"), String(u"M")}) {
        SCOPED_TRACE(StringToUtf8(character));
        auto accelerator = test::WhiteBitmap(30, 20), underlined = test::WhiteBitmap(30, 20);
        TRect a = Rect(0, 0, 30, 20), b = a;
        accelerator->Canvas()->DrawText(u"&" + character, a, DT_SINGLELINE);
        underlined->Canvas()->Font()->SetStyle(fsUnderline);
        underlined->Canvas()->DrawText(character, b, DT_SINGLELINE);
        Integer differing = 0, ink = 0;
        for (Integer y = 0; y < 20; ++y)
            for (Integer x = 0; x < 30; ++x) {
                differing += accelerator->PixelColor(x, y) != underlined->PixelColor(x, y);
                ink += underlined->PixelColor(x, y) != clWhite;
            }
        EXPECT_GT(ink, 0);
        EXPECT_EQ(differing, 0);
    }
}

// The box that holds every pixel of ink on a white bitmap; empty when there is none.
TRect InkBounds(const TBitmap& bmp)
{
    TRect ink = Rect(bmp.Width(), bmp.Height(), 0, 0);
    for (Integer y = 0; y < bmp.Height(); ++y)
        for (Integer x = 0; x < bmp.Width(); ++x)
            if (bmp.PixelColor(x, y) != clWhite)
                ink = Rect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1));
    return ink;
}

TEST(DrawTextPixels, SingleLinePlacementFollowsTheAlignmentFlags)
{
    // A 100 x 40 box at (10, 5); the one line "W" is w wide and h high.
    TCanvas measure;
    const Integer w = measure.TextWidth(u"W");
    const Integer h = measure.TextHeight(u"W");
    struct Case {
        const char* name;
        Cardinal flags;
        Integer left, top;  // where the line's cell must start
        Integer result;  // DrawText's answer
    };
    const Case cases[] = {
        {"left top", DT_LEFT | DT_TOP, 10, 5, h},
        {"centre", DT_CENTER | DT_VCENTER, 10 + (100 - w) / 2, 5 + (40 - h) / 2, (40 - h) / 2 + h},
        {"right bottom", DT_RIGHT | DT_BOTTOM, 110 - w, 45 - h, 40},
        {"centre top", DT_CENTER, 10 + (100 - w) / 2, 5, h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bmp = test::WhiteBitmap(120, 50);
        bmp->Canvas()->Brush()->SetStyle(bsClear);
        TRect r = Rect(10, 5, 110, 45);
        EXPECT_EQ(bmp->Canvas()->DrawText(u"W", r, DT_SINGLELINE | c.flags), c.result);
        const TRect ink = InkBounds(*bmp);
        ASSERT_LT(ink.Left, ink.Right) << "nothing drawn";
        EXPECT_GE(ink.Left, c.left);
        EXPECT_LE(ink.Right, c.left + w);
        EXPECT_GE(ink.Top, c.top);
        EXPECT_LE(ink.Bottom, c.top + h);
        // The glyph fills most of its cell, so a wrong offset cannot hide inside the slack.
        EXPECT_LE(ink.Left - c.left, 2);
        EXPECT_GE(ink.Right, c.left + w - 2);
    }
}

TEST(DrawTextPixels, NoClipDrawsBeyondTheRectangleAndExternalLeadingSpacesLines)
{
    auto bmp = test::WhiteBitmap(80, 20);
    TRect small = Rect(0, 0, 10, 20);
    bmp->Canvas()->Brush()->SetStyle(bsClear);
    bmp->Canvas()->DrawText(u"Hello", small, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkBounds(*bmp).Right, 20);

    // Arial at 20 points (Liberation Sans here) asks for a pixel between lines, as on Windows.
    TCanvas c;
    c.Font()->SetName(u"Arial");
    c.Font()->SetSize(20);
    const TTextMetric m = c.GetTextMetrics();
    ASSERT_GT(m.tmExternalLeading, 0);
    TRect r = Rect(0, 0, 100, 0);
    EXPECT_EQ(c.DrawText(u"a\nb", r, DT_CALCRECT | DT_EXTERNALLEADING), 2 * (m.tmHeight + m.tmExternalLeading));
    r = Rect(0, 0, 100, 0);
    EXPECT_EQ(c.DrawText(u"a\nb", r, DT_CALCRECT), 2 * m.tmHeight);
}

// Drawn without anti-aliasing, pango's decoration lines of small fonts are thinner than a pixel;
// they must still show as one full row in the text colour at their rounded place, for simple
// texts and for texts shaped through pango alike.
TEST(TextOutPixels, StrikeOutAndUnderlineAreOneFullRowAtEverySize)
{
    struct Case {
        Integer pixels;
        Integer strikeAboveBaseline;
    };
    const Case cases[] = {{8, 2}, {9, 2}, {11, 3}, {13, 3}};
    for (const String& text : {String(u"Hello"), String(u"Hello\u0416")})
        for (const Case& c : cases)
            for (TFontStyles style : {TFontStyles(fsStrikeOut), TFontStyles(fsUnderline)}) {
                SCOPED_TRACE(testing::Message() << c.pixels << " px, style " << int(style) << ", " << text.size());
                auto bmp = test::WhiteBitmap(80, 30);
                TCanvas* cv = bmp->Canvas();
                cv->Font()->SetHeight(-c.pixels);
                cv->Font()->SetStyle(style);
                cv->Font()->SetColor(clBlue);
                cv->TextOut(4, 5, text);
                const Integer baseline = 5 + cv->GetTextMetrics().tmAscent;
                const Integer width = cv->TextWidth(text);
                std::vector<Integer> full;
                for (Integer y = 0; y < 30; ++y) {
                    Integer blue = 0;
                    for (Integer x = 4; x < 4 + width; ++x) blue += bmp->PixelColor(x, y) == clBlue;
                    if (blue == width) full.push_back(y);
                }
                const Integer row = style == fsStrikeOut ? baseline - c.strikeAboveBaseline : baseline;
                EXPECT_EQ(full, std::vector<Integer>{row});
                EXPECT_NE(bmp->PixelColor(4 + width, row), clBlue);  // no wider than the text
            }
}

// A line far wider than the surface (a long cell text) shows its start as a short one does, the
// first time and again once its pixels are kept; nothing is set aside for the part out of sight.
TEST(TextOutPixels, ALineWiderThanAnySurfaceShowsItsStart)
{
    auto drawn = [](const String& text) {
        auto bmp = test::WhiteBitmap(40, 20);
        bmp->Canvas()->Brush()->SetStyle(bsClear);
        for (int pass = 0; pass < 2; ++pass) bmp->Canvas()->TextOut(1, 2, text);
        return test::PixelMap(*bmp, {{clWhite, '.'}, {clBlack, '#'}});
    };
    const auto start = drawn(String(10, u'W'));
    ASSERT_NE(start, drawn(u""));
    for (size_t length : {size_t(4000), size_t(6000), size_t(40000)})
        EXPECT_EQ(drawn(String(length, u'W')), start) << length;
}

// Font heights past any screen's are drawn and measured at the largest the canvas draws, with
// either sign; nothing overflows on the way, however long the text.
TEST(TextOutPixels, ExtremeFontHeightsAreBoundedBothWays)
{
    auto measured = [](Integer height) {
        TCanvas c;
        c.Font()->SetHeight(height);
        const TTextMetric m = c.GetTextMetrics();
        return std::vector<Integer>{c.TextWidth(u"Hello"), c.TextHeight(u"Hello"), m.tmAscent, m.tmDescent};
    };
    const auto largestEm = measured(-MaxFontPixels), largestCell = measured(MaxFontPixels);
    EXPECT_GT(largestEm[1], MaxFontPixels);  // the em alone is that high: its cell is higher
    EXPECT_EQ(largestCell[1], MaxFontPixels);
    for (Integer h : {INT32_MIN, -1000000000, -(MaxFontPixels + 1)}) EXPECT_EQ(measured(h), largestEm) << h;
    for (Integer h : {INT32_MAX, 1000000000, MaxFontPixels + 1}) EXPECT_EQ(measured(h), largestCell) << h;
    // Fixed metrics (a line the font's height, a character half as wide) stop there too.
    TFixedMetricCanvas fixed;
    for (Integer h : {INT32_MIN, -MaxFontPixels, INT32_MAX}) {
        fixed.Font()->SetHeight(h);
        EXPECT_EQ(fixed.TextHeight(u"Hello"), MaxFontPixels) << h;
        EXPECT_EQ(fixed.TextWidth(u"Hello"), 5 * MaxFontPixels / 2) << h;
    }

    // Put together from its characters, and shaped whole (a combining mark above each I).
    String shaped;
    for (int i = 0; i < 600; ++i) shaped += u"I\u0300";
    for (const String& text : {String(600, u'I'), shaped}) {
        auto bmp = test::WhiteBitmap(20, 20);
        TCanvas* c = bmp->Canvas();
        c->Font()->SetHeight(INT32_MIN);
        if (text == shaped) {
            ASSERT_FALSE(detail::IsSimpleText(text));
        } else {
            EXPECT_EQ(c->TextWidth(text), 600 * c->TextWidth(u"I"));
        }
        // The bitmap lies within the stroke of the first I, a quarter of the em above the baseline.
        for (int pass = 0; pass < 2; ++pass)
            c->TextOut(10 - c->TextWidth(u"I") / 2, MaxFontPixels / 4 - c->GetTextMetrics().tmAscent, text);
        EXPECT_EQ(test::PixelMap(*bmp, {{clBlack, '#'}}), std::vector<std::string>(20, std::string(20, '#')));
    }
}

// TextOut draws its whole text on one line, as the platform does: a line break neither ends the
// text nor starts a new line, and measuring agrees with what is drawn. DrawText still breaks lines.
TEST(TextOutPixels, LineBreaksStayOnTheOneLine)
{
    auto drawn = [](StringView text) {
        auto bmp = test::WhiteBitmap(90, 30);
        bmp->Canvas()->Brush()->SetStyle(bsClear);
        bmp->Canvas()->TextOut(1, 2, text);
        return bmp;
    };
    TCanvas measure;
    const Integer line = measure.TextHeight(u"Ag");
    for (StringView text : {StringView(u"ab\ncd"), StringView(u"ab\r\ncd"), StringView(u"ab\rcd"),
                            StringView(u"ab\u2029cd"), StringView(u"ab\u2028cd"), StringView(u"ab\u0085cd"),
                            StringView(u"ab\u000Bcd"), StringView(u"ab\u000Ccd"), StringView(u"ab\ncd\u0416")}) {
        SCOPED_TRACE(testing::Message() << text.size() << " units");
        const String tail(text.substr(text.find(u'c')));
        // The text after the break is measured, and drawn where the measure puts it.
        EXPECT_GE(measure.TextWidth(text), measure.TextWidth(u"ab") + measure.TextWidth(tail));
        const auto whole = drawn(text);
        const TRect ink = InkBounds(*whole);
        EXPECT_LT(ink.Bottom, 2 + line);  // nothing on a second line
        EXPECT_GE(ink.Right, 1 + measure.TextWidth(text) - measure.TextWidth(u"d"));
        EXPECT_LE(ink.Right, 1 + measure.TextWidth(text) + 1);
        const auto alone = drawn(tail);
        const Integer shift = measure.TextWidth(text) - measure.TextWidth(tail);
        for (Integer y = 0; y < 30; ++y)
            for (Integer x = 0; x + shift < 90; ++x)
                if (alone->PixelColor(x, y) == clBlack)
                    ASSERT_EQ(whole->PixelColor(x + shift, y), clBlack) << x << "," << y;
    }
    // TextWidth and TextExtent agree with it; DrawText keeps its lines.
    EXPECT_EQ(measure.TextExtent(u"ab\ncd").cx, measure.TextWidth(u"ab\ncd"));
    TRect r = Rect(0, 0, 200, 0);
    EXPECT_EQ(measure.DrawText(u"ab\ncd", r, DT_CALCRECT), 2 * line);
    EXPECT_EQ(r.Right, std::max(measure.TextWidth(u"ab"), measure.TextWidth(u"cd")));
}

TEST(TextOutPixels, OpaqueTransparentAndRectClipping)
{
    auto bmp = test::WhiteBitmap(60, 20);
    TCanvas* c = bmp->Canvas();
    c->Font()->SetColor(clBlue);
    c->Brush()->SetColor(clLime);
    c->TextOut(2, 2, u"Hi");
    EXPECT_EQ(c->PenPos(), Point(2 + c->TextWidth(u"Hi"), 2));
    EXPECT_EQ(bmp->PixelColor(2, 2), clLime);  // opaque background cell
    bool blue = false;
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 60; ++x) {
            TColor p = bmp->PixelColor(x, y);
            EXPECT_TRUE(p == clWhite || p == clLime || p == clBlue);  // no anti-aliasing
            blue = blue || p == clBlue;
        }
    EXPECT_TRUE(blue);
    auto t = test::WhiteBitmap(30, 20);
    t->Canvas()->Brush()->SetStyle(bsClear);
    t->Canvas()->TextOut(0, 0, u"Hi");
    EXPECT_EQ(t->PixelColor(0, 0), clWhite);

    auto r = test::WhiteBitmap(30, 20);
    r->Canvas()->Brush()->SetColor(clRed);
    r->Canvas()->TextRect(Rect(5, 5, 10, 10), 0, 0, u"WWWW");
    // R is filled and the text drawn inside it only.
    bool red = false;
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 30; ++x) {
            TColor p = r->PixelColor(x, y);
            if (x < 5 || x >= 10 || y < 5 || y >= 10)
                EXPECT_EQ(p, clWhite) << x << "," << y;
            else
                EXPECT_TRUE(p == clRed || p == clBlack) << x << "," << y;
            red = red || p == clRed;
        }
    EXPECT_TRUE(red);
}

// Turned text keeps its opaque cell: the box of its width and height turns about the point it
// starts at, as the text does. Spaces ink nothing, so the box is all that shows.
TEST(TextOutPixels, AnOpaqueCellTurnsWithTheText)
{
    const String spaces = u"    ";
    auto probe = test::WhiteBitmap(1, 1);
    const Integer w = probe->Canvas()->TextWidth(spaces), h = probe->Canvas()->TextHeight(spaces);
    ASSERT_GT(w, 4);
    const Integer X = 50, Y = 50;
    const struct {
        Integer angle;
        TRect box;  // the pixels the cell covers at a right angle, empty where it lies aslant
    } cases[] = {
        {0, {X, Y, X + w, Y + h}},    {900, {X, Y - w, X + h, Y}},  {1800, {X - w, Y - h, X, Y}},
        {2700, {X - h, Y, X, Y + w}}, {-900, {X - h, Y, X, Y + w}}, {450, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto bmp = test::WhiteBitmap(100, 100);
        TCanvas* cv = bmp->Canvas();
        cv->Brush()->SetColor(clYellow);
        cv->Font()->SetOrientation(c.angle);
        cv->TextOut(X, Y, spaces);
        Integer filled = 0;
        double sx = 0, sy = 0;
        for (Integer y = 0; y < 100; ++y)
            for (Integer x = 0; x < 100; ++x) {
                const TColor p = bmp->PixelColor(x, y);
                ASSERT_TRUE(p == clWhite || p == clYellow) << x << "," << y << ": no smoothing";
                if (p != clYellow) continue;
                ++filled, sx += x + 0.5, sy += y + 0.5;
                if (!IsRectEmpty(c.box)) ASSERT_TRUE(PtInRect(c.box, Point(x, y))) << x << "," << y;
            }
        if (!IsRectEmpty(c.box)) {
            EXPECT_EQ(filled, w * h);
            continue;
        }
        // Aslant: as large as the box, its middle half the diagonal away along the turned axes.
        EXPECT_NEAR(filled, w * h, (w + h) * 2);
        const double a = c.angle * M_PI / 1800;
        EXPECT_NEAR(sx / filled, X + (w * std::cos(a) + h * std::sin(a)) / 2, 1.0);
        EXPECT_NEAR(sy / filled, Y + (-w * std::sin(a) + h * std::cos(a)) / 2, 1.0);
    }
    // Without an opaque brush the turned text leaves its ground alone.
    auto clear = test::WhiteBitmap(100, 100);
    clear->Canvas()->Brush()->SetStyle(bsClear);
    clear->Canvas()->Font()->SetOrientation(900);
    clear->Canvas()->TextOut(X, Y, spaces);
    EXPECT_EQ(test::PixelMap(*clear, {{clWhite, '.'}}), std::vector<std::string>(100, std::string(100, '.')));
}

}  // namespace
}  // namespace gw
