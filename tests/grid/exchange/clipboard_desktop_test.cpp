// The grid's clipboard with other programs on the GTK back end of a private Xvfb, xclip standing
// for them: what they find after a copy (targets, text, cells, HTML that xmllint parses, rich
// text) and what the grid takes from them (their line ends, quoted multi-line fields, rich text,
// a damaged cell block under the grid's own format name).
#include "platform/runtime/exceptions.h"
#include "platform/runtime/streams.h"
#include "tests/grid/exchange/clipboard_grid.h"
#include "tests/platform/backends/gtk_session.h"
#include "tests/support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace gw::test {
namespace {

std::string FileBytes(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool Holds(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

class ClipboardWithOtherPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xclip", "xmllint"})
            if (!ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup.sh installs it)";
        m_session = std::make_unique<TGtkSession>();
        ASSERT_TRUE(m_session->Ok()) << "Xvfb did not start";
        m_grid = std::make_unique<TClipGrid>(nullptr);
        ShapeClipboardGrid(*m_grid);
        Clipboard()->Clear();
    }
    void TearDown() override
    {
        m_owner.reset();  // xclip gives the clipboard up before the grid and the display go
        m_grid.reset();
        m_session.reset();
    }

    static std::string Display() { return std::getenv("DISPLAY"); }

    // What another program reads of the clipboard under Target; this program's loop runs
    // meanwhile, for it is the one that answers.
    std::string ReadAsOtherProgram(const std::string& Target)
    {
        const std::filesystem::path out = m_scratch / "read";
        TChildProcess xclip({"xclip", "-o", "-selection", "clipboard", "-t", Target}, Display(), out.string());
        EXPECT_TRUE(m_session->Until([&] { return !xclip.Running(); })) << "xclip read " << Target;
        EXPECT_EQ(xclip.WaitExit(0), 0) << "xclip read " << Target;
        return FileBytes(out);
    }

    // Another program takes the clipboard with Bytes under Target and holds it until the next
    // call or the test's end; returns once this program sees Format offered.
    void OfferAsOtherProgram(const std::string& Target, const std::string& Bytes, UINT Format)
    {
        m_owner.reset();
        Clipboard()->Clear();
        const std::filesystem::path in = m_scratch / "offer";
        std::ofstream(in, std::ios::binary) << Bytes;
        m_owner = std::make_unique<TChildProcess>(
            std::vector<std::string>{"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", Target, in.string()},
            Display(), (m_scratch / "owner.log").string());
        ASSERT_TRUE(m_session->Until([&] { return Clipboard()->HasFormat(Format); })) << "xclip offers " << Target;
    }

    std::string Cells(Integer Left, Integer Top, Integer Right, Integer Bottom)
    {
        return GridCells(*m_grid, Left, Top, Right, Bottom);
    }
    void Dot()
    {
        for (Integer r = 1; r < m_grid->RowCount(); ++r)
            for (Integer c = 1; c < m_grid->ColCount(); ++c) m_grid->SetCellEx(c, r, u".");
    }

    ScratchDir m_scratch{"clipboard_desktop"};
    std::unique_ptr<TGtkSession> m_session;
    std::unique_ptr<TClipGrid> m_grid;
    std::unique_ptr<TChildProcess> m_owner;
};

TEST_F(ClipboardWithOtherPrograms, FindTheCopysTextCellsAndHtmlUnderTheirTargets)
{
    TClipGrid& g = *m_grid;
    g.SetCellEx(1, 1, u"Z\u00FCrich");
    g.SetCellEx(2, 1, u"two\r\nlines");
    g.SetCellEx(1, 2, u"say \"hi\"");
    g.SetCellEx(2, 2, u"4");
    g.Navigation()->AllowFmtClipboard = true;
    g.SetSelection({1, 1, 2, 2});
    g.CopySelectionToClipboard();

    std::string targets = ReadAsOtherProgram("TARGETS");
    EXPECT_TRUE(Holds(targets, "TExtStringGrid Cells\n")) << targets;
    EXPECT_TRUE(Holds(targets, "UTF8_STRING\n")) << targets;
    EXPECT_FALSE(Holds(targets, "text/html")) << targets;
    EXPECT_EQ(ReadAsOtherProgram("UTF8_STRING"), "Z\xC3\xBCrich\t\"two\nlines\"\r\nsay \"hi\"\t4\r\n")
        << "the copy's own text, line ends and quoting as they are";
    std::string cells;
    ASSERT_TRUE(Clipboard()->GetBuffer(TExtStringGrid::CellClipboardFormat(), cells));
    EXPECT_EQ(ReadAsOtherProgram("TExtStringGrid Cells"), cells) << "the cell block byte for byte";

    // The HTML copy empties the clipboard: its own two forms and the text/html of other programs.
    g.CopyToClipBoardAsHTML();
    targets = ReadAsOtherProgram("TARGETS");
    EXPECT_TRUE(Holds(targets, "text/html\n")) << targets;
    EXPECT_TRUE(Holds(targets, "HTML Format\n")) << targets;
    EXPECT_FALSE(Holds(targets, "TExtStringGrid Cells")) << targets;
    const std::string html = ReadAsOtherProgram("text/html");
    EXPECT_EQ(html.rfind("<!DOCTYPE HTML", 0), 0u) << "the document, without the clipboard header: " << html;
    const std::filesystem::path page = m_scratch / "page.html";
    std::ofstream(page, std::ios::binary) << html;
    const std::filesystem::path parsed = m_scratch / "parsed";
    EXPECT_EQ(RunTool({"xmllint", "--html", "--noout", page.string()}, "", 10000, parsed.string()), 0)
        << FileBytes(parsed);
    ASSERT_EQ(RunTool({"xmllint", "--html", "--xpath", "string(//table)", page.string()}, "", 10000, parsed.string()),
              0);
    EXPECT_TRUE(Holds(FileBytes(parsed), "Z\xC3\xBCrich")) << FileBytes(parsed);

    // A second copy replaces the HTML again.
    g.CopySelectionToClipboard();
    targets = ReadAsOtherProgram("TARGETS");
    EXPECT_TRUE(Holds(targets, "TExtStringGrid Cells\n")) << targets;
    EXPECT_TRUE(Holds(targets, "UTF8_STRING\n")) << targets;
    EXPECT_FALSE(Holds(targets, "text/html")) << targets;
}

TEST_F(ClipboardWithOtherPrograms, FindACellsRichTextAsTextRtfWithoutTheClipboardsZero)
{
    TClipGrid& g = *m_grid;
    const String rtf = u"{\\rtf1\\ansi Gr\\'fc\\'dfe {\\b bold}}";
    g.SetCellEx(1, 1, rtf);
    g.Navigation()->AllowRTFClipboard = true;
    g.SetSelection({1, 1, 1, 1});
    g.CopySelectionToClipboard();
    const std::string targets = ReadAsOtherProgram("TARGETS");
    EXPECT_TRUE(Holds(targets, "text/rtf\n")) << targets;
    EXPECT_TRUE(Holds(targets, "Rich Text Format\n")) << targets;
    EXPECT_EQ(ReadAsOtherProgram("text/rtf"), StringToUtf8(rtf));
    EXPECT_EQ(ReadAsOtherProgram("Rich Text Format"), StringToUtf8(rtf) + '\0') << "the format as the grid wrote it";
}

TEST_F(ClipboardWithOtherPrograms, TheirTextAndRichTextPasteIntoTheRightCells)
{
    struct Case {
        const char* Name;
        const char* Target;
        std::string Bytes;
        const char* Cells;  // columns 1..2 of rows 1..3
    };
    const Case cases[] = {
        {"lines ended by LF", "UTF8_STRING", "a\tb\nc\td\n", "a|b/c|d/.|."},
        {"quoted multi-line fields", "UTF8_STRING", "\"x\ny\"\tz\nw\t\"say \"\"hi\"\"\n\n\"\n", "x\r\ny|z/w|say \"hi\"\r\n\r\n/.|."},
        {"CR LF ends, no final break", "UTF8_STRING", "1\t2\r\n3\t4\r\n5", "1|2/3|4/5|."},
        {"beyond ASCII", "UTF8_STRING", "Z\xC3\xBCrich\t\xE2\x82\xAC", "Z\xC3\xBCrich|\xE2\x82\xAC/.|./.|."},
        {"plain text of another kind", "text/plain", "p\tq\nr", "p|q/r|./.|."},
        {"rich text", "text/rtf", "{\\rtf1\\ansi Gr\\'fc\\'dfe}", "{\\rtf1\\ansi Gr\\'fc\\'dfe}|./.|./.|."},
    };
    TClipGrid& g = *m_grid;
    g.Navigation()->AllowRTFClipboard = true;
    const UINT rtf = RegisterClipboardFormat(u"Rich Text Format");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Dot();
        const bool rich = std::string(c.Target) == "text/rtf";
        OfferAsOtherProgram(c.Target, c.Bytes, rich ? rtf : CF_UNICODETEXT);
        g.SetSelection({1, 1, 1, 1});
        g.PasteSelectionFromClipboard();
        EXPECT_EQ(Cells(1, 1, 2, 3), c.Cells);
    }
}

// Random bytes, and the grid's own block cut short or with bytes changed, under the grid's
// format name: a paste either places cells or stops with a read error and leaves the grid as it
// was.
TEST_F(ClipboardWithOtherPrograms, ADamagedCellBlockUnderTheGridsNamePastesHarmlessly)
{
    TClipGrid& g = *m_grid;
    g.Navigation()->AllowFmtClipboard = true;
    for (Integer r = 1; r < 6; ++r)
        for (Integer c = 1; c < 5; ++c) g.SetCellEx(c, r, Utf8ToString("c" + std::to_string(c) + std::to_string(r)));
    TMemoryStream stream;
    g.SaveRectToBinStream({1, 1, 3, 3}, &stream);
    const std::string block(stream.Memory(), std::size_t(stream.Size()));
    std::mt19937 random(63);
    int placed = 0, refused = 0;
    for (int round = 0; round < 12; ++round) {
        std::string bytes = block;
        if (round % 3 == 0) {
            bytes.assign(std::size_t(random() % 300), '\0');
            for (char& b : bytes) b = char(random());
        } else if (round % 3 == 1) {
            bytes.resize(std::size_t(random()) % bytes.size());
        } else {
            for (int k = 0; k < 4; ++k) bytes[std::size_t(random()) % bytes.size()] = char(random());
        }
        SCOPED_TRACE(round);
        OfferAsOtherProgram("TExtStringGrid Cells", bytes, TExtStringGrid::CellClipboardFormat());
        const std::string before = Cells(0, 0, g.ColCount() - 1, g.RowCount() - 1);
        g.SetSelection({2, 2, 2, 2});
        try {
            g.PasteSelectionFromClipboard();
            ++placed;
        } catch (const EReadError&) {
            ++refused;
            EXPECT_EQ(Cells(0, 0, g.ColCount() - 1, g.RowCount() - 1), before) << "a refused block changes nothing";
        }
        EXPECT_LE(Int64(g.ColCount()) * g.RowCount(), 100000) << "no block grows the grid beyond what it carries";
    }
    EXPECT_GT(refused, 0) << "damaged blocks were met";
    EXPECT_EQ(placed + refused, 12);
}

}  // namespace
}  // namespace gw::test
