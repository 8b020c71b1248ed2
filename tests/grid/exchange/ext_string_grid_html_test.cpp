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
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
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

// An object that paints its cell itself (a ctInterface cell).
class TSelfPainter : public TPersistent, public ICellPainter {
public:
    void Draw(TCanvas& Canvas, const TRect& R, Integer, Integer, bool, TExtStringGrid*) override
    {
        Canvas.Brush()->SetColor(clRed);
        Canvas.FillRect(R);
    }
    Integer GetWidth() const override { return 8; }
    Integer GetHeight() const override { return 8; }
    bool IsBackground() const override { return false; }
};

// The content of cell (Col, 1) of a page written with its pictures in Dir, each picture tag as
// "[imgN]".
std::string ContentOfCell(const String& Html, const std::string& Dir, Integer Col)
{
    String page = Html;
    for (int n = 1; n <= 9; ++n)
        page = StringReplace(page, Utf8ToString("<img src= \"file://" + Dir + "images/img" + std::to_string(n) + ".jpg\">"),
                             Utf8ToString("[img" + std::to_string(n) + "]"), rfReplaceAll);
    size_t cell = page.find(u"<TD", page.rfind(u"<TR>"));
    for (Integer c = 0; c < Col; ++c) cell = page.find(u"<TD", cell + 1);
    const size_t open = page.find(u">", cell) + 1;
    return StringToUtf8(page.substr(open, page.find(u"</td>", open) - open));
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
    // Every row and column shown again and no merge left; Cols x Rows cells without fixed ones,
    // each holding "c<column>r<row>".
    void LabelledCells(Integer Cols, Integer Rows)
    {
        g.UnHideRowsAll();
        g.UnHideColumnsAll();
        g.SplitAllCells();
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        g.SetColCount(Cols);
        g.SetRowCount(Rows);
        for (Integer c = 0; c < Cols; ++c)
            for (Integer r = 0; r < Rows; ++r)
                g.SetCellsEx(c, r, Utf8ToString("c" + std::to_string(c) + "r" + std::to_string(r)));
    }

    // The grid of the golden page, an XHTML one: a header row that keeps its mark-up and an
    // accented letter (a reference in XHTML, "?" in an ASCII page without it), escaped body cells
    // (the letter as its number, blanks that do not break), links with the scheme cut from the
    // label, a span, cells of one look sharing a class, a bold cell with its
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

// The cells of a page as "[attributes]text" rows, read by Python's XML parser (expat, which
// refuses what is not well-formed and knows no HTML entity) or by its HTML parser.
std::string PageCells(const std::filesystem::path& Dir, const std::filesystem::path& Page, bool Xml)
{
    const std::string script =
        "import sys, html.parser, xml.etree.ElementTree as ET\n"
        "def look(attrs):\n"
        "    a = dict(attrs)\n"
        "    return '[' + ' '.join(k if k == 'nowrap' else k + '=' + a[k] for k in sorted(a)) + ']'\n"
        "def mark(tag, attrs):\n"
        "    return {'br': '/', 'img': '[img]', 'a': '{' + dict(attrs).get('href', '') + '}'}.get(tag, '')\n"
        "class P(html.parser.HTMLParser):\n"
        "    def __init__(s):\n"
        "        super().__init__(convert_charrefs=True); s.rows = []; s.cell = None\n"
        "    def handle_starttag(s, tag, attrs):\n"
        "        if tag == 'tr': s.rows.append([])\n"
        "        elif tag == 'td': s.cell = look(attrs)\n"
        "        elif s.cell is not None: s.cell += mark(tag, attrs)\n"
        "    def handle_endtag(s, tag):\n"
        "        if tag == 'td': s.rows[-1].append(s.cell); s.cell = None\n"
        "    def handle_data(s, data):\n"
        "        if s.cell is not None: s.cell += data\n"
        "def inner(e):\n"
        "    t = e.text or ''\n"
        "    for c in e:\n"
        "        t += mark(c.tag.split('}')[-1], c.attrib.items()) + inner(c) + (c.tail or '')\n"
        "    return t\n"
        "if sys.argv[2] == 'xml':\n"
        "    ns = '{http://www.w3.org/1999/xhtml}'\n"
        "    root = ET.parse(sys.argv[1]).getroot()\n"
        "    rows = [[look(td.attrib.items()) + inner(td) for td in tr.iter(ns + 'td')] for tr in root.iter(ns + 'tr')]\n"
        "else:\n"
        "    p = P(); p.feed(open(sys.argv[1], encoding='utf-16').read()); rows = p.rows\n"
        "sys.stdout.reconfigure(encoding='utf-8')\n"
        "for row in rows: print('|'.join(row))\n";
    writeBytes(Dir / "cells.py", script);
    int rc = -1;
    const std::string cells = runCommand("python3 '" + (Dir / "cells.py").string() + "' '" + Page.string() + "' " +
                                         (Xml ? "xml" : "html") + " 2>&1", &rc);
    EXPECT_EQ(rc, 0) << cells;
    return cells;
}

// With the XHTML option the page is XML an XML parser takes (no HTML entity, lower-case tags,
// quoted values, closed empty elements) and shows what the HTML page shows: the same cells,
// texts, links, pictures, spans and classes; an ASCII file keeps letters beyond ASCII as
// references, and a UTF-16 file says so in its declaration.
TEST_F(GridHtml, AnXhtmlPageIsWellFormedAndShowsWhatTheHtmlPageShows)
{
    FillGoldenGrid();
    g.SetRowCount(6);
    g.SetCellsEx(0, 5, u"\U0001F600 smile");
    g.SetCellsEx(1, 5, u"<B>bold</b> & <i>open");
    g.SetCellsEx(2, 5, u"   ");
    g.SetCellsEx(0, 0, u"<B>Head</b><br>er &nbsp;&eacute;");
    const struct {
        const char* Name;
        bool Escaped;
        bool NonBreaking;
        bool Unicode;
        const char* Declaration;
    } cases[] = {
        {"escaped texts, blanks that do not break, ASCII", true, true, false, "encoding=\"utf-8\""},
        {"texts as written, UTF-16", false, false, true, "encoding=\"utf-16\""},
        {"texts as written, ASCII", false, false, false, "encoding=\"utf-8\""},
        {"escaped texts, UTF-16", true, false, true, "encoding=\"utf-16\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        g.HTMLSettings()->ConvertSpecialChars = c.Escaped;
        g.HTMLSettings()->NonBreakingText = c.NonBreaking;
        g.HTMLSettings()->XHTML = false;
        g.SaveToHTML(File("page.html"), false, true);
        g.HTMLSettings()->XHTML = true;
        g.SaveToHTML(File("page.xhtml"), false, c.Unicode);
        int rc = -1;
        const std::string lint = runCommand("xmllint --noout '" + (dir / "page.xhtml").string() + "' 2>&1", &rc);
        EXPECT_EQ(rc, 0) << lint;
        EXPECT_EQ(lint, "");
        const std::string bytes = readBytes(dir / "page.xhtml");
        const std::string head = c.Unicode ? StringToUtf8(DecodeTextBytes(bytes)).substr(0, 60) : bytes.substr(0, 60);
        EXPECT_NE(head.find(c.Declaration), std::string::npos) << head;
        if (!c.Unicode) EXPECT_EQ(bytes.find('?', 40), std::string::npos) << "a character lost to ASCII";
        const std::string html = PageCells(dir.path(), dir / "page.html", false);
        EXPECT_EQ(PageCells(dir.path(), dir / "page.xhtml", true), html);
        EXPECT_NE(html.find("\U0001F600"), std::string::npos) << html;
    }
}

// Texts that are no mark-up keep their "<", "&" and ">" in an XHTML page written without
// escaping, each cell on its own: a "<" in one cell takes in none of the tags after it.
TEST_F(GridHtml, AnXhtmlPageKeepsTheTextsOfCellsThatAreNoMarkup)
{
    LabelledCells(3, 2);
    const char16_t* texts[] = {u"x<y", u"a & b", u"1 > 0", u"<", u"&copy", u"a</td>b"};
    for (Integer i = 0; i < 6; ++i) g.SetCellsEx(i % 3, i / 3, texts[i]);
    g.HTMLSettings()->XHTML = true;
    g.SaveToHTML(File("page.xhtml"));
    EXPECT_EQ(PageCells(dir.path(), dir / "page.xhtml", true),
              "[class=c0]x<y|[class=c0]a & b|[class=c0]1 > 0\n"
              "[class=c0]<|[class=c0]&copy|[class=c0]ab\n");
}

TEST_F(GridHtml, EveryPictureIsItsOwnJpegFileAtItsSize)
{
    FillGoldenGrid();
    g.HTMLSettings()->XHTML = false;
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

// The page names its pictures by number: pictures of a new export in place beside the old page
// (or a new page beside pictures that are still the old ones) would show other pictures than either
// export wrote. A page or picture that cannot be written leaves the page and its pictures as they
// were, and a pictures' folder the export made goes again.
TEST_F(GridHtml, AFailedExportLeavesThePageAndItsPicturesAsTheyWere)
{
    namespace fs = std::filesystem;
    FillGoldenGrid();
    const auto files = [this] {
        std::map<std::string, std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            tree[fs::relative(entry.path(), dir.path()).string()] =
                entry.is_directory() ? "<folder>" : readBytes(entry.path());
        return tree;
    };
    const struct {
        const char* Name;
        const char* Blocked;  // a folder where this file belongs
        bool Old;             // an earlier export is there
    } cases[] = {
        {"the page", "page.html", true},
        {"the second picture", "images/img2.jpg", true},
        {"the page of a first export", "page.html", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir / "images");
        fs::remove_all(dir / "page.html");
        if (c.Old) {
            g.SaveToHTML(File("page.html"));
            writeBytes(dir / "page.html", "the old page");
            for (const char* n : {"1", "2", "3"}) writeBytes(dir / "images" / ("img" + std::string(n) + ".jpg"), n);
        }
        fs::remove_all(dir / c.Blocked);
        fs::create_directories(dir / c.Blocked);
        const auto before = files();
        EXPECT_THROW(g.SaveToHTML(File("page.html")), EWriteError);
        EXPECT_EQ(files(), before);
    }
    fs::remove_all(dir / "page.html");
    g.SaveToHTML(File("page.html"));
    EXPECT_EQ(readBytes(dir / "images" / "img3.jpg").substr(0, 2), "\xFF\xD8") << "a JPEG written once nothing blocks";
}

// Each cell type writes the pictures it shows. What the screen cannot show either - an index the
// image list lacks, a picture without pixels - is left out of the page while the cell's other
// pictures and its text stay (no JPEG can be made of nothing: it stopped the whole export).
TEST_F(GridHtml, CellTypesWithoutAPictureOrWithoutAFolderExportTheirText)
{
    g.GridImages = images.get();
    TSelfPainter painter;
    TBitmap empty;
    TPicture emptyPicture;
    emptyPicture.SetGraphic(&empty);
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
        {"an object painting its cell: the text alone", [&](TExtStringGrid& G) { G.AddInterfacedCell(1, 1, &painter); },
         true, "t"},
        {"no folder: the text alone", [](TExtStringGrid& G) { G.AddImageIdx(1, 1, 2, haLeft, vaTop); }, false, "t"},
        {"a bitmap without pixels", [&](TExtStringGrid& G) { G.AddBitmap(1, 1, &empty, false, haLeft, vaTop); }, true,
         "t"},
        {"a picture without pixels",
         [&](TExtStringGrid& G) { G.AddPicture(1, 1, &emptyPicture, false, noStretch, 0, haLeft, vaTop); }, true, "t"},
        // Last: its pictures are looked at below.
        {"indexes beyond the list and below it between two it holds",
         [](TExtStringGrid& G) {
             G.AddMultiImage(1, 1, 0, haLeft, vaTop);
             for (Integer i : {0, 7, -1, 2}) G.GetCellImages(1, 1)->Add(i);
         },
         true, "[img1][img2]t"},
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
        const std::string content =
            ContentOfCell(grid.SaveToHTMLString(c.Folder ? Utf8ToString(Dir()) : String()), Dir(), c.Col);
        EXPECT_EQ(content, c.Content);
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "img" + std::to_string(n);
            EXPECT_EQ(std::filesystem::exists(dir / "images" / (name + ".jpg")), content.find("[" + name + "]") != std::string::npos)
                << name;
        }
    }
    // The second picture of the last cell is the list's third image (blue), not a neighbour of
    // the indexes left out.
    int rc = -1;
    const std::string colour = runCommand("djpeg -pnm '" + (dir / "images" / "img2.jpg").string() +
                                              "' | python3 -c \"import sys; b = sys.stdin.buffer.read(); "
                                              "d = b.split(maxsplit=4)[4]; print(*[round(x / 51) * 51 for x in d[0:3]])\"",
                                          &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(colour, "0 0 255\n");
}

// A page named without a folder lies in the current folder; its pictures go beside it and the
// page names them in full, so that it finds them wherever it is opened from.
TEST_F(GridHtml, APageNamedWithoutAFolderNamesItsPicturesInFull)
{
    g.GridImages = images.get();
    g.AddImageIdx(1, 1, 0, haLeft, vaTop);
    const std::filesystem::path before = std::filesystem::current_path();
    TScopeExit back([&before] { std::filesystem::current_path(before); });
    std::filesystem::current_path(dir.path());
    g.SaveToHTML(u"here.html");
    const std::string page = readBytes(dir / "here.html");
    EXPECT_NE(page.find("<img src= \"file://" + Dir() + "images/img1.jpg\">"), std::string::npos) << page;
    EXPECT_TRUE(std::filesystem::exists(dir / "images" / "img1.jpg"));
}

// A page's pictures are named by file URLs that lead to them whatever their folder is called: a
// browser's reading of the page (Python's HTML parser, then the URL's path unescaped) finds each
// picture file. Named as they stood, a "#" cut the path short, a quote ended the attribute, an
// escape or an entity in the name was read as what it stands for, and a letter beyond ASCII became
// "?" in an ASCII page.
TEST_F(GridHtml, PicturesAreFoundFromThePageWhateverTheirFolderIsCalled)
{
    LabelledCells(2, 2);
    g.GridImages = images.get();
    g.AddImageIdx(1, 1, 0, haLeft, vaTop);
    // Each page's folder and encoding, a line each; the reader prints, per page, whether its
    // picture exists and where it lies from the page's folder.
    std::string pages, want;
    for (const char* folder : {"Q&A #2", "say \"hi\"", "a%20b", "a&lt;b", "caf\u00e9", "why?"})
        for (const bool xhtml : {false, true})
            for (const bool unicode : {false, true}) {
                const std::filesystem::path sub =
                    dir / (std::string(folder) + (xhtml ? " x" : "") + (unicode ? " u" : ""));
                std::filesystem::create_directories(sub);
                g.HTMLSettings()->XHTML = xhtml;
                g.SaveToHTML(Utf8ToString((sub / "page.html").string()), false, unicode);
                pages += sub.string() + "\t" + (unicode ? "utf-16" : "ascii") + "\n";
                want += sub.filename().string() + ": True images/img1.jpg\n";
            }
    writeBytes(dir / "pages.txt", pages);
    writeBytes(dir / "src.py",
               "import sys, os\n"
               "from html.parser import HTMLParser\n"
               "from urllib.parse import urlparse, unquote\n"
               "class Pictures(HTMLParser):\n"
               "    def handle_starttag(self, tag, attrs):\n"
               "        if tag == 'img':\n"
               "            path = unquote(urlparse(dict(attrs)['src']).path)\n"
               "            print(os.path.basename(folder) + ':', os.path.exists(path),\n"
               "                  os.path.relpath(path, folder))\n"
               "for line in open(sys.argv[1], encoding='utf-8').read().splitlines():\n"
               "    folder, encoding = line.split('\\t')\n"
               "    Pictures().feed(open(os.path.join(folder, 'page.html'), encoding=encoding).read())\n");
    int rc = -1;
    const std::string found =
        runCommand("python3 '" + (dir / "src.py").string() + "' '" + (dir / "pages.txt").string() + "'", &rc);
    EXPECT_EQ(rc, 0) << found;
    EXPECT_EQ(found, want);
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

// An append without Unicode keeps what the file already holds: a page in UTF-8 (with or without
// its mark) or UTF-16, or in the 8-bit code page beyond ASCII, is written on in its own encoding,
// the grid's text too; only a file of plain ASCII (or none) takes the 7-bit form.
TEST_F(GridHtml, AnAppendKeepsTheEncodingOfWhatTheFileHolds)
{
    g.SetCellsEx(0, 1, u"\u00e9t\u00e9");
    const struct {
        const char* Name;
        std::string Before;
        TTextEncoding Encoding;
        const char16_t* Kept;
        const char16_t* Cell;
    } cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF<p>caf\xC3\xA9 \xE2\x82\xAC</p>\r\n", TTextEncoding::Utf8, u"<p>caf\u00e9 \u20ac</p>",
         u">\u00e9t\u00e9</td>"},
        {"UTF-8 without a mark", "<p>caf\xC3\xA9</p>\r\n", TTextEncoding::Utf8, u"<p>caf\u00e9</p>", u">\u00e9t\u00e9</td>"},
        {"UTF-16", "\xFF\xFE" + std::string("<\0p\0>\0\xAC\x20<\0/\0p\0>\0\r\0\n\0", 20), TTextEncoding::Utf16LE,
         u"<p>\u20ac</p>", u">\u00e9t\u00e9</td>"},
        {"the 8-bit code page", "<p>caf\xE9</p>\r\n", TTextEncoding::Ansi, u"<p>caf\u00e9</p>", u">\u00e9t\u00e9</td>"},
        {"plain ASCII", "<p>cafe</p>\r\n", TTextEncoding::Ansi, u"<p>cafe</p>", u">?t?</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        writeBytes(dir / "old.html", c.Before);
        g.AppendToHTML(File("old.html"));
        const std::string bytes = readBytes(dir / "old.html");
        const String text = DecodeBytesAs(bytes, c.Encoding);
        EXPECT_EQ(bytes.substr(0, 2), c.Before.substr(0, 2)) << "the mark stays";
        EXPECT_EQ(text.find(c.Kept), 0u) << StringToUtf8(text);
        EXPECT_NE(text.find(c.Cell), String::npos) << StringToUtf8(text);
    }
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
    // The summary is a text: a quote in it must not end the attribute and open the tag to the rest.
    g.HTMLSettings()->Summary = u"say \"hi\" & <b>";
    EXPECT_NE(StringToUtf8(g.SaveToHTMLString(String())).find("SUMMARY=\"say &quot;hi&quot; &amp; &lt;b&gt;\"  class"),
              std::string::npos);
}

// A cell's class follows every item of its look: cells that differ in one item alone have classes
// of their own, a cell of the same look as another shares its class, and without SaveColor cells
// that differ only in colour write the same style and share one.
TEST_F(GridHtml, EachItemOfACellsLookDecidesItsClass)
{
    const struct {
        const char* Name;
        std::function<void(TExtStringGrid&, Integer)> Change;
        bool ColourOnly = false;
    } cases[] = {
        {"background", [](TExtStringGrid& G, Integer C) { G.SetColors(C, 1, clYellow); }, true},
        {"text colour", [](TExtStringGrid& G, Integer C) { G.SetFontColors(C, 1, clRed); }, true},
        {"size", [](TExtStringGrid& G, Integer C) { G.SetFontSizes(C, 1, 12); }},
        {"bold", [](TExtStringGrid& G, Integer C) { G.SetFontStyles(C, 1, fsBold); }},
        {"italic", [](TExtStringGrid& G, Integer C) { G.SetFontStyles(C, 1, fsItalic); }},
        {"family", [](TExtStringGrid& G, Integer C) { G.SetFontNames(C, 1, u"Courier New"); }},
        {"right", [](TExtStringGrid& G, Integer C) { G.SetAlignments(C, 1, taRightJustify); }},
        {"centred", [](TExtStringGrid& G, Integer C) { G.SetAlignments(C, 1, taCenter); }},
        {"bottom", [](TExtStringGrid& G, Integer C) {
             G.OnGetAlignment = [C](TObject*, Integer ARow, Integer ACol, TAlignment&, TVAlignment& VA) {
                 if (ARow == 1 && ACol == C) VA = vtaBottom;
             };
         }},
    };
    for (const bool saveColor : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (saveColor ? "" : ", colours not saved"));
            // Row 1: the plain look, the changed one, the plain look again; the changed cell
            // comes between, so a class found for the wrong look would show on the third.
            TExtStringGrid grid(nullptr);
            grid.SetColCount(3);
            grid.SetRowCount(2);
            grid.SetFixedCols(0);
            grid.HTMLSettings()->SaveColor = saveColor;
            for (Integer col = 0; col < 3; ++col) grid.SetCellsEx(col, 1, u"x");
            c.Change(grid, 1);
            const std::string html = StringToUtf8(grid.SaveToHTMLString(String()));
            std::vector<std::string> classes;
            for (size_t at = html.find("<TD class=\"", html.rfind("<TR>")); at != std::string::npos;
                 at = html.find("<TD class=\"", at + 1))
                classes.push_back(html.substr(at + 11, html.find('"', at + 11) - at - 11));
            ASSERT_EQ(classes.size(), 3u) << html;
            EXPECT_EQ(classes[0], classes[2]);
            EXPECT_EQ(classes[1] == classes[0], c.ColourOnly && !saveColor) << html;
        }
}

// A merge over two columns and three rows is written once with both spans; the cells it covers
// are left out of their rows. Links follow the grid's switches: none without URLShow, labelled
// by what follows the scheme, or by the whole address with URLFull.
TEST_F(GridHtml, AMergeSpansItsRowsAndColumnsAndLinksFollowTheGridsSwitches)
{
    g.SetFixedRows(0);
    g.SetColCount(3);
    g.SetRowCount(4);
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 3; ++c) g.SetCellsEx(c, r, Utf8ToString(std::string(1, char('a' + c)) + std::to_string(r)));
    g.MergeCells(0, 0, 2, 3);
    std::string html = StringToUtf8(g.SaveToHTMLString(String()));
    EXPECT_NE(html.find("<TR>\r\n<TD class=\"c0\" COLSPAN=\"2\" ROWSPAN=\"3\">a0</td>\r\n<TD class=\"c0\">c0</td>\r\n</TR>\r\n"
                        "<TR>\r\n<TD class=\"c0\">c1</td>\r\n</TR>\r\n<TR>\r\n<TD class=\"c0\">c2</td>\r\n</TR>\r\n"
                        "<TR>\r\n<TD class=\"c0\">a3</td>"),
              std::string::npos)
        << html;

    g.SetCellsEx(2, 3, u"https://example.com/p");
    const struct {
        bool Show, Full;
        const char* Cell;
    } links[] = {
        {false, false, ">https://example.com/p</td>"},
        {true, false, "><a href=https://example.com/p>example.com/p</a></td>"},
        {true, true, "><a href=https://example.com/p>https://example.com/p</a></td>"},
    };
    for (const auto& l : links) {
        g.SetURLShow(l.Show);
        g.SetURLFull(l.Full);
        html = StringToUtf8(g.SaveToHTMLString(String()));
        EXPECT_NE(html.find(l.Cell), std::string::npos) << l.Show << l.Full << "\n" << html;
    }
}

// The cells of each row as "text" or "text*span" (the columns a cell spans), rows "/".
std::string TableCells(const std::string& Html)
{
    std::string cells;
    for (size_t at = Html.find("<TR>"); at != std::string::npos; at = Html.find("<TR>", at + 1)) {
        const size_t end = Html.find("</TR>", at);
        if (!cells.empty()) cells += "/";
        std::string row;
        for (size_t td = Html.find("<TD", at); td < end; td = Html.find("<TD", td + 1)) {
            const size_t close = Html.find('>', td), text = close + 1;
            const std::string tag = Html.substr(td, close - td);
            row += (row.empty() ? "" : "|") + Html.substr(text, Html.find("</td>", text) - text);
            if (const size_t span = tag.find("COLSPAN=\""); span != std::string::npos)
                row += "*" + tag.substr(span + 9, tag.find('"', span + 9) - span - 9);
        }
        cells += row;
    }
    return cells;
}

// A merge spans the stored columns, a hidden one among them too: the page has no column for that
// one, so the merged cell spans only the displayed columns it covers and every row keeps the
// table's width.
TEST_F(GridHtml, AMergeOverAHiddenColumnSpansTheColumnsItShowsIn)
{
    const struct {
        Integer First, Width, Hidden;
        const char* Cells;
    } cases[] = {
        {0, 3, 1, "c0r0*2|c3r0/c0r1|c2r1|c3r1"},
        {1, 3, 2, "c0r0|c1r0*2/c0r1|c1r1|c3r1"},
        {0, 3, 3, "c0r0*3/c0r1|c1r1|c2r1"},  // the hidden column after the merge
        {0, 2, 1, "c0r0|c2r0|c3r0/c0r1|c2r1|c3r1"},  // one shown column left: no span
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Cells);
        LabelledCells(4, 2);
        g.MergeCells(k.First, 0, k.Width, 1);
        g.HideColumn(k.Hidden);
        EXPECT_EQ(TableCells(StringToUtf8(g.SaveToHTMLString(String()))), k.Cells);
    }
}

// A merge's pieces whose base row went (hidden) are cells of their own until the merge is whole
// again: each is written in its row with its own text, so every row keeps the table's width.
TEST_F(GridHtml, APieceWhoseMergesBaseRowWentIsWrittenAsACellOfItsOwn)
{
    const struct {
        const char* What;
        bool MergeAbove, HideBase;
        const char* Cells;
    } cases[] = {
        {"the merge whole", false, false, "c0r0|c1r0|c2r0/c0r1*2|c2r1/c2r2/c0r3|c1r3|c2r3"},
        {"its base row hidden", false, true, "c0r0|c1r0|c2r0/c0r2|c1r2|c2r2/c0r3|c1r3|c2r3"},
        {"its base row hidden under another merge", true, true, "c0r0*2|c2r0/c0r2|c1r2|c2r2/c0r3|c1r3|c2r3"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        LabelledCells(3, 4);
        if (k.MergeAbove) g.MergeCells(0, 0, 2, 1);
        g.MergeCells(0, 1, 2, 2);
        if (k.HideBase) g.HideRow(1);
        EXPECT_EQ(TableCells(StringToUtf8(g.SaveToHTMLString(String()))), k.Cells);
    }
}

// A merge whose base cell the page leaves out - among the fixed cells it does not export, or in a
// hidden column - shows on the screen from its first shown cell with the base's text: so it does
// on the page, spanning the rest of the merge, and every row keeps the table's width (left out,
// the cells after it stood under the wrong columns).
TEST_F(GridHtml, AMergeWhoseBaseThePageLeavesOutStartsAtItsFirstCellOnThePage)
{
    const struct {
        const char* What;
        Integer FixedCols, FixedRows, Col, Row, Width, Height, Hidden;
        const char* Cells;
        const char* StandIn;  // the tag's end and text of the cell that stands for the merge
    } cases[] = {
        {"from a fixed column", 1, 0, 0, 1, 2, 1, -1, "c1r0|c2r0/c0r1|c2r1/c1r2|c2r2", "\"c0\">c0r1<"},
        {"from a fixed row", 0, 1, 1, 0, 2, 2, -1, "c0r1|c1r0*2/c0r2|c1r2|c2r2", "COLSPAN=\"2\">c1r0<"},
        {"from the fixed corner", 1, 1, 0, 0, 2, 3, -1, "c0r0|c2r1/c2r2", "ROWSPAN=\"2\">c0r0<"},
        {"from a hidden column", 0, 0, 0, 1, 3, 1, 0, "c1r0|c2r0/c0r1*2/c1r2|c2r2", "COLSPAN=\"2\">c0r1<"},
        {"its base row and column left out", 1, 1, 0, 0, 3, 2, 1, "c0r0/c2r2", "\"c0\">c0r0<"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        LabelledCells(3, 3);
        g.SaveFixedCells = false;
        g.SetFixedCols(k.FixedCols);
        g.SetFixedRows(k.FixedRows);
        g.MergeCells(k.Col, k.Row, k.Width, k.Height);
        if (k.Hidden >= 0) g.HideColumn(k.Hidden);
        const std::string html = StringToUtf8(g.SaveToHTMLString(String()));
        EXPECT_EQ(TableCells(html), k.Cells) << html;
        EXPECT_NE(html.find(k.StandIn), std::string::npos) << html;
    }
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
