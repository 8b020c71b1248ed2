// The HTML export's texts without the grid: style items in their order, links, the table tag.
#include "grid/exchange/html_text.h"
#include "grid/model/html_settings.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Each row's result is compared whole, so a changed order or a stray semicolon at the end fails
// too. Colour values hold red in the low byte: 0x112233 is written as #332211.
TEST(HtmlText, AStyleListsItsItemsInOrderAndResolvesSystemColours)
{
    const struct {
        const char* Name;
        // Members a row leaves out keep their defaults: the last row sets no alignment and expects
        // vertical-align: top but no text-align.
        THtmlCellStyle Style;
        // False drops the background item although the row sets a colour; clHtmlNoColour drops it
        // even when true.
        bool SaveColor;
        const char* Text;
    } cases[] = {
        {"all items",
         {.Background = TColor(0x112233), .TextColour = TColor(0x0000FF), .Size = 10, .Style = fsBold | fsItalic,
          .FontName = u"Arial", .HA = taRightJustify, .VA = vtaBottom},
         true,
         "background-color: #332211;color: #FF0000;font-size:10pt;font-style: italic;font-weight: bold;"
         "font-family: Arial;text-align: right;vertical-align: bottom"},
        {"colours not saved, centred, middle",
         {.Background = TColor(0x112233), .Size = 8, .FontName = u"Tahoma", .HA = taCenter, .VA = vtaCenter},
         false, "font-size:8pt;font-family: Tahoma;text-align: center;vertical-align: middle"},
        {"no colour and a system colour",
         {.Background = clHtmlNoColour, .TextColour = clWindowText, .Size = 9, .FontName = u"X"},
         true, "color: #000000;font-size:9pt;font-family: X;vertical-align: top"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToUtf8(HtmlStyleText(c.Style, c.SaveColor)), c.Text) << c.Name;
}

TEST(HtmlText, WebAndMailAddressesBecomeAnchors)
{
    const struct {
        const char16_t* Text;
        // Changes the caption only: true shows the whole address, false what follows :// or
        // mailto:.
        bool Full;
        // Text that already holds an anchor, or has no address, must come back unchanged.
        const char* Html;
    } cases[] = {
        {u"http://example.com/a", false, "<a href=http://example.com/a>example.com/a</a>"},
        {u"http://example.com/a", true, "<a href=http://example.com/a>http://example.com/a</a>"},
        {u"see ftp://h", false, "<a href=see ftp://h>h</a>"},
        {u"mailto:me@x.org", false, "<a href=mailto:me@x.org>me@x.org</a>"},
        {u"mailto:me@x.org", true, "<a href=mailto:me@x.org>mailto:me@x.org</a>"},
        {u"<a href=x>http://y</a>", false, "<a href=x>http://y</a>"},
        {u"plain text", false, "plain text"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToUtf8(LinkUrlsToAnchors(c.Text, c.Full)), c.Html);
    // The shortened caption is cut from 300 to 255 characters, while the href must keep all 307,
    // scheme included, or the link would lead elsewhere.
    const String longUrl = u"http://" + String(300, u'a');
    EXPECT_EQ(LinkUrlsToAnchors(longUrl, false), u"<a href=" + longUrl + u">" + String(255, u'a') + u"</a>");
}

}  // namespace
}  // namespace gw::test
