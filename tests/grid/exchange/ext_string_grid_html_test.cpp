// The string grid's HTML export: the page as written (a golden file with the edge cases), read by
// xmllint's HTML parser and Python's html.parser, the pictures decoded by djpeg, the file forms
// (ASCII and UTF-16, header and footer files, appending, opening with the shell).
#include "grid/foundation/int_list.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/html_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/net/shell_open.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Three 16 x 12 images of their own colours.
std::unique_ptr<TCustomImageList> ThreeImages()
{
    auto list = std::make_unique<TCustomImageList>(nullptr);
    list->SetWidth(16);
    list->SetHeight(12);
    for (TColor colour : {TColor(0x0000FF), TColor(0x00FF00), TColor(0xFF0000)}) {
        TBitmap bitmap(16, 12);
        bitmap.Canvas()->Brush()->SetColor(colour);
        bitmap.Canvas()->FillRect(TRect{0, 0, 16, 12});
        list->Add(&bitmap, nullptr);
    }
    return list;
}

class GridHtml : public ::testing::Test {
protected:
    GridHtml()
    {
        g.SetColCount(3);
        g.SetRowCount(5);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
    }
    ~GridHtml() override { SetShellOpener(nullptr); }
    String File(const std::string& Leaf) { return Utf8ToString((dir / Leaf).string()); }
    std::string Dir() { return dir.path().string() + "/"; }

    // The grid of the golden page: a header row that keeps its mark-up and an accented letter
    // (ASCII turns it into "?"), escaped body cells (the letter as its entity, blanks that do not
    // break), links with the
    // scheme cut from the label, a span, cells of one look sharing a class, a bold cell with its
    // own class, a centred cell, three pictures in one cell.
    void FillGoldenGrid()
    {
        const char16_t* cells[5][3] = {
            {u"First name", u"<b>Caf\u00e9</b>", u""},
            {u"a < b & c", u"http://example.com/x", u"caf\u00e9"},
            {u"joined", u"", u"mailto:me@example.com"},
            {u"two  blanks", u"same", u"pictures"},
            {u"line1\r\nline2", u"bold", u"centre"},
        };
        for (Integer r = 0; r < 5; ++r)
            for (Integer c = 0; c < 3; ++c) g.SetCellsEx(c, r, cells[r][c]);
        g.MergeCells(0, 2, 2, 1);
        g.SetFontStyles(1, 4, fsBold);
        g.SetWordWraps(0, 3, false);
        g.SetAlignments(2, 4, taCenter);
        g.GridImages = images.get();
        g.AddMultiImage(2, 3, 0, haLeft, vaTop);
        for (Integer i : {0, 1, 2}) g.GetCellImages(2, 3)->Add(i);
        g.HTMLSettings()->ConvertSpecialChars = true;
        g.HTMLSettings()->NonBreakingText = true;
        g.HTMLSettings()->XHTML = true;
        g.HTMLSettings()->Summary = u"golden";
        g.SetURLShow(true);
    }

    THarness h;
    ScratchDir dir{"grid_html"};
    TRecordingGrid g{nullptr};
    std::unique_ptr<TCustomImageList> images = ThreeImages();
};

TEST_F(GridHtml, ThePageIsWrittenAsTheGoldenFileHasIt)
{
    FillGoldenGrid();
    g.SaveToHTML(File("golden.html"));
    std::string page = readBytes(dir / "golden.html");
    // The pictures' folder is the page's own.
    for (size_t at; (at = page.find(Dir())) != std::string::npos;) page.replace(at, Dir().size(), "DIR/");
    EXPECT_EQ(page, readBytes(fixture("grid_golden.html")));
    EXPECT_EQ(g.Log, (std::vector<std::string>{"export 0 1", "export 5 1", "export 5 2", "export 5 3", "export 5 4",
                                               "export 2 -1"}));
}

TEST_F(GridHtml, OutsideParsersReadThePageAndItsCellsAsExported)
{
    FillGoldenGrid();
    g.HTMLSettings()->XHTML = false;
    g.SaveToHTML(File("page.html"), false, true);
    int rc = -1;
    const std::string lint = runCommand("xmllint --html --noout '" + (dir / "page.html").string() + "'", &rc);
    EXPECT_EQ(rc, 0) << lint;
    EXPECT_EQ(lint, "");
    // Python's html.parser: the text of every cell, row by row (UTF-16 file, entities resolved).
    const std::string script =
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "    def __init__(s):\n"
        "        super().__init__(convert_charrefs=True); s.rows = []; s.cell = None\n"
        "    def handle_starttag(s, tag, attrs):\n"
        "        if tag == 'tr': s.rows.append([])\n"
        "        if tag == 'td': s.cell = ''\n"
        "        if tag == 'br' and s.cell is not None: s.cell += '/'\n"
        "        if tag == 'img' and s.cell is not None: s.cell += '[img]'\n"
        "    def handle_endtag(s, tag):\n"
        "        if tag == 'td': s.rows[-1].append(s.cell); s.cell = None\n"
        "    def handle_data(s, data):\n"
        "        if s.cell is not None: s.cell += data\n"
        "p = P(); p.feed(open(sys.argv[1], encoding='utf-16').read())\n"
        "for row in p.rows: print('|'.join(row))\n";
    writeBytes(dir / "cells.py", script);
    const std::string cells = runCommand("python3 '" + (dir / "cells.py").string() + "' '" +
                                         (dir / "page.html").string() + "'", &rc);
    EXPECT_EQ(rc, 0) << cells;
    EXPECT_EQ(cells,
              "First name|Caf\u00e9|\u00a0\n"
              "a\u00a0<\u00a0b\u00a0&\u00a0c|example.com/x|caf\u00e9\n"
              "joined|me@example.com\n"
              "two\u00a0\u00a0blanks|same|[img][img][img]pictures\n"
              "line1/\nline2|bold|centre\n");
}

TEST_F(GridHtml, EveryPictureIsItsOwnJpegFileAtItsSize)
{
    FillGoldenGrid();
    TPicture picture;
    TBitmap big(40, 30);
    big.Canvas()->Brush()->SetColor(TColor(0x336699));
    big.Canvas()->FillRect(TRect{0, 0, 40, 30});
    picture.SetGraphic(&big);
    g.AddPicture(0, 3, &picture, false, noStretch, 0, haLeft, vaTop);
    const String html = g.SaveToHTMLString(Utf8ToString(Dir()));
    // The picture cell comes first in the walk: img1, then the three list images.
    for (const char* name : {"img1", "img2", "img3", "img4"})
        EXPECT_NE(html.find(Utf8ToString("<img src= \"file://" + Dir() + "images/" + name + ".jpg\">")), String::npos)
            << name;
    EXPECT_FALSE(std::filesystem::exists(dir / "images" / "img5.jpg"));
    const struct {
        const char* Name;
        const char* Size;
        const char* Pixel;  // the middle pixel's colour as djpeg decodes it, within the JPEG's loss
    } cases[] = {{"img1", "40 30", "153 102 51"}, {"img2", "16 12", "255 0 0"}, {"img3", "16 12", "0 255 0"},
                 {"img4", "16 12", "0 0 255"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        int rc = -1;
        const std::string ppm = runCommand("djpeg -pnm '" + (dir / "images" / (std::string(c.Name) + ".jpg")).string() +
                                               "' | python3 -c \"import sys; b = sys.stdin.buffer.read(); "
                                               "h = b.split(maxsplit=4); w, t = int(h[1]), int(h[2]); d = h[4]; "
                                               "i = ((t // 2) * w + w // 2) * 3; "
                                               "print(w, t, *[round(x / 51) * 51 for x in d[i:i + 3]])\"",
                                           &rc);
        ASSERT_EQ(rc, 0) << ppm;
        EXPECT_EQ(ppm, std::string(c.Size) + " " + c.Pixel + "\n");
    }
}

TEST_F(GridHtml, APictureFolderThatCannotBeMadeIsNamed)
{
    g.GridImages = images.get();
    g.AddImageIdx(1, 1, 0, haLeft, vaTop);
    writeBytes(dir / "file", "x");
    const String folder = Utf8ToString((dir / "file").string() + "/");
    try {
        g.SaveToHTMLString(folder);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Cannot create " + folder + u"images");
    }
}

TEST_F(GridHtml, CellTypesWithoutAPictureOrWithoutAFolderExportTheirText)
{
    g.GridImages = images.get();
    const struct {
        const char* Name;
        std::function<void(TExtStringGrid&)> Set;
        bool Folder;
        const char* Content;
        Integer Col = 1;
    } cases[] = {
        {"image index in range", [](TExtStringGrid& G) { G.AddImageIdx(1, 1, 2, haLeft, vaTop); }, true, "[img1]t"},
        {"image index beyond the list", [](TExtStringGrid& G) { G.AddImageIdx(1, 1, 3, haLeft, vaTop); }, true, "t"},
        {"data image of a valid number", [](TExtStringGrid& G) { G.AddDataImage(1, 1, 0, haLeft, vaTop); G.SetCellsEx(1, 1, u"1"); },
         true, "[img1]"},
        {"data image of no number is empty", [](TExtStringGrid& G) { G.AddDataImage(1, 1, 0, haLeft, vaTop); }, true, ""},
        {"node", [](TExtStringGrid& G) { G.AddNode(1, 1); G.SetCellsEx(0, 1, u"t"); }, true, "+t", 0},
        {"no folder: the text alone", [](TExtStringGrid& G) { G.AddImageIdx(1, 1, 2, haLeft, vaTop); }, false, "t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(2);
        grid.SetRowCount(2);
        grid.GridImages = images.get();
        grid.SetCellsEx(1, 1, u"t");
        c.Set(grid);
        std::filesystem::remove_all(dir / "images");
        String html = grid.SaveToHTMLString(c.Folder ? Utf8ToString(Dir()) : String());
        html = StringReplace(html, Utf8ToString("<img src= \"file://" + Dir() + "images/img1.jpg\">"), u"[img1]",
                             rfReplaceAll);
        const size_t row = html.rfind(u"<TR>");
        size_t cell = html.find(u"<TD", row);
        if (c.Col == 1) cell = html.find(u"<TD", cell + 1);
        const size_t open = html.find(u">", cell) + 1;
        const String content = html.substr(open, html.find(u"</td>", open) - open);
        EXPECT_EQ(StringToUtf8(content), c.Content);
        EXPECT_EQ(std::filesystem::exists(dir / "images" / "img1.jpg"), std::string(c.Content).find("[img1]") == 0);
    }
}

TEST_F(GridHtml, TheFilesCarryHeaderAndFooterLinesAndAppendToWhatIsThere)
{
    g.SetCellsEx(0, 1, u"\u00e9t\u00e9");
    writeBytes(dir / "head.txt", "<html><body>\r\n<h1>T</h1>\r\n");
    writeBytes(dir / "foot.txt", "</body></html>\n");
    g.HTMLSettings()->HeaderFile = File("head.txt");
    g.HTMLSettings()->FooterFile = File("foot.txt");
    writeBytes(dir / "old.html", "<p>before</p>\r\n");
    g.AppendToHTML(File("old.html"));
    const std::string ascii = readBytes(dir / "old.html");
    EXPECT_EQ(ascii.rfind("<p>before</p>\r\n<html><body>\r\n<h1>T</h1>\r\n<style>", 0), 0u);
    EXPECT_NE(ascii.find("<TD class=\"c1\">?t?</td>"), std::string::npos);
    EXPECT_EQ(ascii.substr(ascii.size() - 28), "</TABLE>\r\n\r\n</body></html>\r\n");
    g.SaveToHTML(File("new.html"), false, true);
    const std::string utf16 = readBytes(dir / "new.html");
    EXPECT_EQ(utf16.substr(0, 2), "\xFF\xFE");
    const String text = DecodeBytesAs(utf16, TTextEncoding::Utf16LE);
    EXPECT_EQ(text.rfind(u"<html><body>", 0), 0u);
    EXPECT_NE(text.find(u">\u00e9t\u00e9</td>"), String::npos);
}

TEST_F(GridHtml, AWrittenFileIsOpenedWhenAskedOrByAutoPreview)
{
    std::vector<std::string> opened;
    SetShellOpener([&opened](const std::string& Argument) {
        opened.push_back(Argument);
        return true;
    });
    const struct {
        const char* Name;
        bool Show, AutoPreview, Opened;
    } cases[] = {{"neither", false, false, false}, {"shown", true, false, true}, {"auto preview", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        opened.clear();
        g.HTMLSettings()->AutoPreview = c.AutoPreview;
        g.SaveToHTML(File("shown.html"), c.Show);
        EXPECT_EQ(opened, c.Opened ? std::vector<std::string>{(dir / "shown.html").string()} : std::vector<std::string>{});
    }
}

TEST_F(GridHtml, TheTableTagAndHeaderCellsFollowTheSettings)
{
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetCellsEx(0, 0, u"h");
    g.SetCellsEx(0, 1, u"b");
    g.HTMLSettings()->ColWidths()->Add(50);
    g.HTMLSettings()->ColWidths()->Add(70);
    const struct {
        const char* Name;
        bool SaveFixed;
        const char* Table;
        const char* Cell;
    } cases[] = {
        {"a header row: widths on its cells only", true,
         "<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">",
         "<TD class=\"c0\" WIDTH=50>h</td>"},
        {"no header row: widths on the body cells", false,
         "<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">",
         "<TD class=\"c0\" width=50>b</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        g.SaveFixedCells = c.SaveFixed;
        const std::string html = StringToUtf8(g.SaveToHTMLString(String()));
        EXPECT_NE(html.find(std::string(c.Table) + "\r\n<TR>\r\n" + c.Cell), std::string::npos) << html;
    }
    g.HTMLSettings()->TableStyle = u"class=\"t\"";
    g.HTMLSettings()->Summary = u"s";
    g.HTMLSettings()->Width = 80;
    EXPECT_NE(StringToUtf8(g.SaveToHTMLString(String()))
                  .find("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\" SUMMARY=\"s\"  class=\"t\"  WIDTH=\"80%\">"),
              std::string::npos);
}

// Numbers of one digit and of several in every place the page writes one: class names in the
// style sheet and on the cells, spans, widths of nought and below.
TEST_F(GridHtml, NumbersOfSeveralDigitsAreWrittenWhole)
{
    g.SetFixedRows(0);
    g.SetColCount(12);
    g.SetRowCount(2);
    for (Integer c = 0; c < 12; ++c) {
        g.SetCellsEx(c, 0, u"x");
        g.SetFontSizes(c, 0, 8 + c);  // a class of its own for each column
    }
    g.MergeCells(0, 1, 12, 1);
    g.SetCellsEx(0, 1, u"wide");
    for (Integer w : {0, -5, 120}) g.HTMLSettings()->ColWidths()->Add(w);
    const std::string html = StringToUtf8(g.SaveToHTMLString(String()));
    for (const char* part : {".c10 {", ".c11 {", "font-size:19pt", "<TD class=\"c0\" width=0>x</td>",
                             "<TD class=\"c1\" width=-5>x</td>", "<TD class=\"c2\" width=120>x</td>",
                             "<TD class=\"c11\">x</td>", "<TD class=\"c0\" COLSPAN=\"12\" width=0>wide</td>"})
        EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
}

}  // namespace
}  // namespace gw::test
