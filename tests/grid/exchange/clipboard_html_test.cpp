// The HTML copy: the export in its clipboard envelope, cut at the envelope's own byte offsets,
// the same envelope as Unicode text, and a later copy that replaces both.
#include "grid/foundation/csv_utils.h"
#include "platform/runtime/convert.h"
#include "platform/ui/clipboard.h"
#include "tests/grid/exchange/clipboard_grid.h"

#include <string>

namespace gw::test {
namespace {

// The decimal value after Key in the envelope's header.
size_t Offset(const std::string& Envelope, const std::string& Key)
{
    // The colon keeps the search off the fragment markers, which hold the same words without one.
    // An absent key gives 0, and the eight digits after the colon are read as decimal despite
    // their leading zeros: "StartHTML:00000097" gives 97.
    const size_t at = Envelope.find(Key + ":");
    return at == std::string::npos ? 0 : std::stoul(Envelope.substr(at + Key.size() + 1, 8));
}

TEST_F(ClipboardGridTest, TheHtmlCopyCarriesTheExportCutExactlyAtItsOffsets)
{
    // The second text tells bytes from UTF-16 units: it takes 13 bytes in UTF-8 but 6 units, so
    // offsets counted in units would cut the fragment in the wrong place.
    const struct {
        const char* Name;
        const char16_t* Text;
    } cases[] = {{"ASCII", u"plain"}, {"beyond ASCII", u"\u00e9\u20ac\u6f22 \U0001F600"}};
    const UINT html = RegisterClipboardFormat(u"HTML Format");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        g.SetCellEx(1, 1, c.Text);
        g.SetCellEx(2, 2, u"a < b");
        // Exported before the copy from the same cells, so that the envelope's fragment has a
        // separate text to match.
        const std::string fragment = StringToUtf8(g.SaveToHTMLString(String()));
        g.CopyToClipBoardAsHTML();
        std::string envelope;
        ASSERT_TRUE(Clipboard()->GetBuffer(html, envelope));
        // With a start position of 0, rfind matches at the very beginning or not at all.
        EXPECT_EQ(envelope.rfind("Version:1.0\r\nStartHTML:00000097\r\n", 0), 0u);
        const size_t startHtml = Offset(envelope, "StartHTML"), endHtml = Offset(envelope, "EndHTML");
        const size_t start = Offset(envelope, "StartFragment"), end = Offset(envelope, "EndFragment");
        EXPECT_EQ(envelope.substr(start, end - start), fragment);
        EXPECT_EQ(envelope.substr(startHtml, 15), "<!DOCTYPE HTML ");
        // The end offsets are exclusive: EndHTML is one past the last byte, so the buffer may hold
        // nothing after the HTML, not even a terminating zero.
        EXPECT_EQ(endHtml, envelope.size());
        // The opening marker is 20 bytes long and ends where the fragment starts; the closing one,
        // 18 bytes, begins right at its end.
        EXPECT_EQ(envelope.substr(start - 20, 20), "<!--StartFragment-->");
        EXPECT_EQ(envelope.substr(end, 18), "<!--EndFragment-->");
        EXPECT_EQ(Clipboard()->AsText(), Utf8ToString(envelope));
    }
}

TEST_F(ClipboardGridTest, TheHtmlCopysOffsetsCountTheBytesOfItsUtf8Envelope)
{
    // Ten ASCII characters: the envelope's figures with its UTF-8 prefix.
    const std::string ten = WrapClipboardHtml(u"0123456789");
    // The header's five lines take 13 + 20 + 18 + 24 + 22 = 97 bytes, which is where the HTML
    // starts. The fragment runs from 269 to 269 + 10 = 279, and 32 bytes follow it up to 311.
    EXPECT_EQ(ten.substr(0, 97), "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000311\r\n"
                                 "StartFragment:00000269\r\nEndFragment:00000279\r\n");
    // A grid's export: the same prefix, the export's own length in bytes.
    g.SetColCount(1);
    g.SetRowCount(1);
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    const size_t length = StringToUtf8(g.SaveToHTMLString(String())).size();
    g.CopyToClipBoardAsHTML();
    std::string envelope;
    ASSERT_TRUE(Clipboard()->GetBuffer(RegisterClipboardFormat(u"HTML Format"), envelope));
    EXPECT_EQ(Offset(envelope, "StartHTML"), 97u);
    EXPECT_EQ(Offset(envelope, "StartFragment"), 269u);
    EXPECT_EQ(Offset(envelope, "EndFragment"), 269u + length);
    // 301 is the 269 bytes before the fragment plus the 32 after it.
    EXPECT_EQ(Offset(envelope, "EndHTML"), 301u + length);
}

TEST_F(ClipboardGridTest, TheHtmlCopyReplacesWhatWasThereAndALaterCopyReplacesIt)
{
    Fill(1, 1, 4, 5);
    g.Navigation()->AllowRTFClipboard = true;
    g.Navigation()->AllowFmtClipboard = true;
    g.SetCellEx(1, 1, u"{\\rtf1 x}");
    Select(1, 1, 2, 2);
    g.CopySelectionToClipboard();
    // Both formats must be there first, or their absence after the HTML copy would prove nothing.
    ASSERT_TRUE(Clipboard()->HasFormat(RegisterClipboardFormat(u"Rich Text Format")));
    ASSERT_TRUE(Clipboard()->HasFormat(TExtStringGrid::CellClipboardFormat()));
    g.CopyToClipBoardAsHTML();
    EXPECT_TRUE(Clipboard()->HasFormat(RegisterClipboardFormat(u"HTML Format")));
    EXPECT_FALSE(Clipboard()->HasFormat(RegisterClipboardFormat(u"Rich Text Format")));
    EXPECT_FALSE(Clipboard()->HasFormat(TExtStringGrid::CellClipboardFormat()));
    EXPECT_EQ(Text().rfind("Version:1.0", 0), 0u);
    g.CopySelectionToClipboard();
    EXPECT_FALSE(Clipboard()->HasFormat(RegisterClipboardFormat(u"HTML Format")));
    EXPECT_EQ(Text(), StringToUtf8(g.GetSelectionAsText()));
}

}  // namespace
}  // namespace gw::test
