// Colour values, names and the system palette; fonts, pens and brushes.
#include "platform/graphics/brush.h"
#include "platform/graphics/colour.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "tests/support/c_locale.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// The expected colours are fixed numbers, so this fails if ColorToRGB ever takes its answers from
// the desktop's current theme.
TEST(Colour, SystemColoursResolveToTheClassicPalette)
{
    struct Case {
        TColor colour;
        TColor rgb;
    };
    const Case cases[] = {
        {clBtnFace, RGB(212, 208, 200)},
        {clBtnShadow, RGB(128, 128, 128)},
        {clBtnHighlight, clWhite},
        {cl3DDkShadow, RGB(64, 64, 64)},
        {cl3DLight, RGB(212, 208, 200)},
        {clWindow, clWhite},
        {clWindowText, clBlack},
        {clHighlight, RGB(10, 36, 106)},
        {clHighlightText, clWhite},
        {clGrayText, RGB(128, 128, 128)},
        {clInfoBk, RGB(255, 255, 225)},
        {clInfoText, clBlack},
        {clActiveCaption, RGB(10, 36, 106)},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.colour), c.rgb) << std::hex << c.colour;
    // Plain colours, clNone and clDefault pass unchanged.
    EXPECT_EQ(ColorToRGB(clSkyBlue), clSkyBlue);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(clDefault), clDefault);
    EXPECT_EQ(clNone, 0x1FFFFFFF);
    // Read as a signed 32-bit number, 0xFF00000F is -16777201, the decimal text that StringToColor
    // must turn back into clBtnFace in the next test.
    EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0xFF00000Fu);
}

TEST(Colour, NamesRoundTripAndUnknownValuesUseHex)
{
    // Each pair is checked in both directions, so a name belongs here only if ColorToString
    // prefers it: clDkGray would fail, since its value prints as clGray.
    const std::pair<TColor, const char*> cases[] = {
        {clRed, "clRed"},     {clSkyBlue, "clSkyBlue"}, {clMoneyGreen, "clMoneyGreen"},
        {clCream, "clCream"}, {clMedGray, "clMedGray"}, {clBtnFace, "clBtnFace"},
        {clNone, "clNone"},   {clDefault, "clDefault"}, {cl3DDkShadow, "cl3DDkShadow"},
    };
    for (const auto& [colour, name] : cases) {
        EXPECT_EQ(ColorToString(colour), S(name));
        EXPECT_EQ(StringToColor(S(name)), colour);
    }
    EXPECT_EQ(ColorToString(0x00123456), u"$00123456");
    EXPECT_EQ(ColorToString(clGray), u"clGray");  // clDkGray shares the value; the first name wins
    EXPECT_EQ(StringToColor(u"CLRED"), clRed);
    EXPECT_EQ(StringToColor(u"$00ABCDEF"), 0xABCDEF);
    EXPECT_EQ(StringToColor(u"255"), 255);
    EXPECT_EQ(StringToColor(u"-16777201"), clBtnFace);
    String ident;
    // A value without a name is reported as false here, while ColorToString falls back to eight
    // hex digits.
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    // A known name followed by more letters must not match as clRed.
    EXPECT_THROW(StringToColor(u"clRedish"), EConvertError);
    // Nine hex digits need 36 bits, more than a colour holds; this must be an error and not a
    // truncated value.
    EXPECT_THROW(StringToColor(u"$FFFFFFFFF"), EConvertError);
    EXPECT_THROW(StringToColor(u""), EConvertError);
}

// Height is minus the size times 96/72, rounded to the nearest pixel, and Size reverses it. Size 8
// gives 10.67, so -11, which reads back as 8.25, so 8; size 10 gives 13.33, so -13, which reads
// back as 9.75, so 10.
TEST(Font, SizeAndHeightAreTwoViewsAt96Dpi)
{
    TFont font;
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Size(), 10);
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
}

// Sizes beyond what a height can hold stop at the largest one rather than wrapping round.
TEST(Font, SizesPastTheRangeOfHeightsSaturate)
{
    TFont font;
    font.SetSize(INT32_MAX);
    EXPECT_EQ(font.Height(), -INT32_MAX);
    EXPECT_EQ(font.Size(), 1610612735);  // 0.75 of it
    // A negative size gives a positive height, here 4/3 of 2^31, which stops at INT32_MAX.
    font.SetSize(INT32_MIN);
    EXPECT_EQ(font.Height(), INT32_MAX);
    // The magnitude 2147483648 does not fit in 32 signed bits, so negating the height in that type
    // would overflow; three quarters of it is exactly 1610612736.
    font.SetHeight(INT32_MIN);
    EXPECT_EQ(font.Size(), 1610612736);
    font.SetSize(-12);
    EXPECT_EQ(font.Height(), 16);
}

TEST(Font, ChangesAreReportedAndAssignCopiesEverythingAsOneChange)
{
    TFont a, b;
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    b.SetColor(clRed);
    b.SetColor(clRed);  // no change, no event
    EXPECT_EQ(changes, 1);
    a.SetName(u"Arial");
    a.SetStyle(fsBold | fsItalic);
    a.SetHeight(-20);
    a.SetOrientation(900);
    // The setters above ran on a, which has no handler; clearing the count leaves only what Assign
    // reports, one event although several properties differ.
    changes = 0;
    b.Assign(&a);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.Name(), u"Arial");
    EXPECT_EQ(b.Style(), fsBold | fsItalic);
    EXPECT_EQ(b.Height(), -20);
    EXPECT_EQ(b.Color(), a.Color());
    EXPECT_EQ(b.Orientation(), 900);
    TPen pen;
    EXPECT_THROW(b.Assign(&pen), EConvertError);
}

TEST(Font, FacesResolveToInstalledFamiliesDeterministically)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Verdana", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"Segoe UI", "DejaVu Sans"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"No Such Face 123", "DejaVu Sans"},
        {"dejavu sans mono", "DejaVu Sans Mono"},
    };
    for (const auto& [name, family] : cases) EXPECT_EQ(ResolveFontFamily(S(name)), S(family)) << name;
    // For an unknown face the requested pitch decides the fallback: the same name without fpFixed
    // gives DejaVu Sans above.
    EXPECT_EQ(ResolveFontFamily(u"No Such Face 123", fpFixed), u"Liberation Mono");
}

// The display's toolkit sets the user's locale; a Turkish one leaves "I" alone in the C library's
// tolower, and "LUCIDA CONSOLE" fell to a proportional face.
TEST(Font, FacesResolveAlikeUnderATurkishLocale)
{
    // A named object lives to the end of the test; a temporary would be destroyed before the
    // lookups ran.
    const test::TScopedCLocale turkish("tr_TR");
    // Without the locale the lookups would pass and prove nothing, so the test is skipped.
    if (!turkish.Set()) GTEST_SKIP() << "no locale sources to make tr_TR.UTF-8 from";
    EXPECT_EQ(ResolveFontFamily(u"LUCIDA CONSOLE"), u"Liberation Mono");
    EXPECT_EQ(ResolveFontFamily(u"FIXEDSYS"), u"Liberation Mono");
    EXPECT_EQ(ResolveFontFamily(u"MICROSOFT SANS SERIF"), u"DejaVu Sans");
}

TEST(PenBrush, DefaultsChangesAndModes)
{
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    EXPECT_EQ(pen.Mode(), pmCopy);
    pen.SetWidth(0);
    EXPECT_EQ(pen.Width(), 1);
    // Exclusive or with all ones inverts the 24 colour bits: 0x123456 becomes 0xEDCBA9.
    EXPECT_EQ(ApplyPenMode(pmXor, 0xFFFFFF, 0x123456), 0xEDCBA9u);
    // The result is the inverse of the last argument; inverting the 0 before it would give
    // 0xFFFFFF.
    EXPECT_EQ(ApplyPenMode(pmNot, 0, 0x00FF00), 0xFF00FFu);
    // Equal colours cancel to 0, and the inversion must stay within 24 bits, leaving the top byte
    // clear.
    EXPECT_EQ(ApplyPenMode(pmNotXor, 0x0000FF, 0x0000FF), 0xFFFFFFu);
    EXPECT_EQ(ApplyPenMode(pmMask, 0x0F0F0F, 0xFFFF00), 0x0F0F00u);

    TBrush brush;
    int changes = 0;
    brush.OnChange = [&](TObject*) { ++changes; };
    brush.SetStyle(bsClear);
    brush.SetColor(clRed);  // a colour makes a clear brush solid again
    EXPECT_EQ(brush.Style(), bsSolid);
    // One event comes from SetStyle and one from SetColor, even though that call changes both
    // colour and style.
    EXPECT_EQ(changes, 2);
    TBrush copy;
    copy.Assign(&brush);
    EXPECT_EQ(copy.Color(), clRed);
}

}  // namespace
}  // namespace gw
