// The grid printed to a PDF file on the system printer - a display without printers writes it
// itself, GTK's print-to-file printer on a private Xvfb the other way - read back with qpdf,
// pdfinfo, pdftotext and pdftoppm: a sound file, A4 portrait or landscape, header and footer
// texts, page numbers and every page's cells in order, a repeated header row on every page; and
// the two ways show the same pages.
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/backends/gtk/gtk_backend.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "tests/platform/backends/x_session.h"
#include "tests/support/page_pixels.h"
#include "tests/support/pdf_readers.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// "r<row>" in column 0, "c<col>r<row>" in the others, "Head" in a fixed header row.
void Fill(TExtStringGrid& G, Integer Cols, Integer Rows)
{
    G.SetColCount(Cols);
    G.SetRowCount(Rows);
    G.SetFixedCols(0);
    G.SetFixedRows(1);
    for (Integer c = 0; c < Cols; ++c) G.SetCells(c, 0, u"Head" + Utf8ToString(std::to_string(c)));
    for (Integer r = 1; r < Rows; ++r) {
        G.SetCells(0, r, Utf8ToString("r" + std::to_string(r)));
        for (Integer c = 1; c < Cols; ++c) G.SetCells(c, r, Utf8ToString("c" + std::to_string(c) + "r" + std::to_string(r)));
    }
    TPrintSettings& ps = *G.PrintSettings();
    ps.TitleText = u"Gateway slaves";
    ps.Title = ppTopCenter;
    ps.PageNr = ppBottomRight;
    ps.PagePrefix = u"Page";
    ps.JobName = u"Grid job";
}

// The row numbers of the "r<n>" cells of a page's text, in the order they read.
std::vector<int> RowsOf(const std::string& Text)
{
    std::vector<int> rows;
    static const std::regex cell("(^|\\s)r([0-9]+)(\\s|$)");
    for (auto it = std::sregex_iterator(Text.begin(), Text.end(), cell); it != std::sregex_iterator(); ++it)
        rows.push_back(std::stoi((*it)[2]));
    return rows;
}

// Prints a grid of 3 columns and 150 rows to File and checks what the readers find.
void PrintAndReadBack(const std::filesystem::path& File, TPrinterOrientation Orientation, const std::string& Picture)
{
    TExtStringGrid g(nullptr);
    Fill(g, 3, 150);
    g.PrintSettings()->Orientation = Orientation;
    Printer()->FileName = Utf8ToString(File.string());
    g.Print();
    std::string said;
    ASSERT_EQ(QpdfCheck(File, &said), 0) << said;
    const auto info = PdfInfo(File);
    const Integer pages = g.PrintNrOfPages();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(info.at("Pages"), std::to_string(pages));
    EXPECT_EQ(info.at("Page size"), Orientation == poPortrait ? "595.276 x 841.89 pts (A4)" : "841.89 x 595.276 pts (A4)");
    EXPECT_EQ(info.at("Title"), "Grid job");
    std::vector<int> all;
    for (Integer page = 1; page <= pages; ++page) {
        const std::string text = PdfPageText(File, page);
        SCOPED_TRACE(page);
        EXPECT_NE(text.find("Gateway slaves"), std::string::npos) << text;
        EXPECT_NE(text.find("Page " + std::to_string(page) + "/" + std::to_string(pages)), std::string::npos) << text;
        const std::vector<int> rows = RowsOf(text);
        EXPECT_FALSE(rows.empty());
        for (int r : rows) {
            const std::string line = "r" + std::to_string(r) + " +c1r" + std::to_string(r) + " +c2r" + std::to_string(r);
            EXPECT_TRUE(std::regex_search(text, std::regex(line))) << "row " << r << " reads across";
        }
        all.insert(all.end(), rows.begin(), rows.end());
    }
    std::vector<int> expected;
    for (int r = 1; r < 150; ++r) expected.push_back(r);
    EXPECT_EQ(all, expected) << "every row once, in order, page after page";
    EXPECT_EQ(SavePdfPageAsPng(File, 1, Picture), 0);
}

class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PdfReadersInstalled()) GTEST_SKIP() << "poppler-utils or qpdf is not installed (the test command installs them)";
    }
    void TearDown() override
    {
        Printer()->Abort();
        Printer()->FileName.clear();
        Printer()->SetOrientation(poPortrait);
    }
    ScratchDir dir{"grid_print_pdf"};
};

TEST_F(PrintToPdf, ADisplayWithoutPrintersWritesTheJobAsPdf)
{
    THarness h;
    PrintAndReadBack(dir / "portrait.pdf", poPortrait, "grid_print_portrait");
    PrintAndReadBack(dir / "landscape.pdf", poLandscape, "grid_print_landscape");
}

TEST_F(PrintToPdf, ALongGridRepeatsItsHeaderRowOnEveryPage)
{
    THarness h;
    TExtStringGrid g(nullptr);
    Fill(g, 2, 1000);
    g.PrintSettings()->RepeatFixedRows = true;
    const auto file = dir / "long.pdf";
    Printer()->FileName = Utf8ToString(file.string());
    g.Print();
    ASSERT_EQ(QpdfCheck(file), 0);
    const Integer pages = g.PrintNrOfPages();
    ASSERT_GT(pages, 10);
    EXPECT_EQ(PdfInfo(file).at("Pages"), std::to_string(pages));
    int last = 0;
    for (Integer page = 1; page <= pages; ++page) {
        const std::string text = PdfPageText(file, page);
        EXPECT_NE(text.find("Head0"), std::string::npos) << "page " << page;
        EXPECT_LT(text.find("Head0"), text.find("r" + std::to_string(last + 1))) << "the header heads page " << page;
        const std::vector<int> rows = RowsOf(text);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), last + 1);
        last = rows.back();
    }
    EXPECT_EQ(last, 999);
}

// Header and footer texts on paper as given, special characters and all; a line break in one
// stands as a blank on the slot's one line, losing nothing after it (the page number behind a
// prefix that ends in one, the rest of a title).
TEST_F(PrintToPdf, HeaderAndFooterTextsPrintWholeOnTheirLine)
{
    THarness h;
    TExtStringGrid g(nullptr);
    Fill(g, 2, 5);
    TPrintSettings& ps = *g.PrintSettings();
    const struct {
        String Title, Prefix;
        std::string TitleRead, NumberRead;
    } cases[] = {
        {u"A & B <c> \u00c4\u20ac 100% \"q\"", u"Seite", "A & B <c> \u00c4\u20ac 100% \"q\"", "Seite +1"},
        {u"First\r\nSecond\rThird\nFourth", u"Page\r\n", "First Second Third Fourth", "Page +1"},
    };
    for (const auto& c : cases) {
        ps.TitleText = c.Title;
        ps.PagePrefix = c.Prefix;
        const auto file = dir / "slots.pdf";
        Printer()->FileName = Utf8ToString(file.string());
        g.Print();
        const std::string text = PdfPageText(file, 1);
        EXPECT_NE(text.find(c.TitleRead), std::string::npos) << text;
        EXPECT_TRUE(std::regex_search(text, std::regex(c.NumberRead))) << text;
    }
}

// Columns 600 units wide (60 mm) on A4 (210 mm) between margins: each strip takes the columns
// that end before the right margin, counted from where the strip starts, so every cell lands on
// the paper inside the margins and once in the job.
TEST_F(PrintToPdf, EveryColumnPrintsOnThePaperBetweenTheMargins)
{
    THarness h;
    constexpr double PointsPerUnit = 72.0 / 254.0;
    const struct {
        bool Centered;
        Integer LeftSize, RightSize;
        int Strips;
    } cases[] = {
        {false, 1000, 0, 4},   // three columns from 100 mm on would end at 280 mm
        {false, 700, 200, 2},  // the third would start at 190 mm, on the right margin
        {false, 0, 300, 2},
        {true, 1000, 0, 2},  // a centred strip starts where centring puts it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.LeftSize) + " " + std::to_string(c.RightSize) + (c.Centered ? " centred" : ""));
        TExtStringGrid g(nullptr);
        Fill(g, 4, 3);
        TPrintSettings& ps = *g.PrintSettings();
        ps.UseFixedWidth = true;
        ps.FixedWidth = 600;
        ps.Centered = c.Centered;
        ps.LeftSize = c.LeftSize;
        ps.RightSize = c.RightSize;
        const auto file = dir / "margins.pdf";
        Printer()->FileName = Utf8ToString(file.string());
        g.Print();
        ASSERT_EQ(QpdfCheck(file), 0);
        EXPECT_EQ(g.PrintNrOfPages(), c.Strips);
        const double right = 595.276 - c.RightSize * PointsPerUnit;
        const double left = c.Centered ? 0.0 : c.LeftSize * PointsPerUnit;
        std::multiset<std::string> cells;
        static const std::regex cell("Head[0-9]|r[0-9]|c[0-9]r[0-9]");
        for (const TPdfWord& w : PdfWords(file)) {
            if (!std::regex_match(w.Text, cell)) continue;
            cells.insert(w.Text);
            EXPECT_GE(w.XMin, left) << w.Text;
            EXPECT_LE(w.XMax, right) << w.Text;
        }
        std::multiset<std::string> expected;
        for (int col = 0; col < 4; ++col) {
            expected.insert("Head" + std::to_string(col));
            for (int row = 1; row < 3; ++row)
                expected.insert(col == 0 ? "r" + std::to_string(row) : "c" + std::to_string(col) + "r" + std::to_string(row));
        }
        EXPECT_EQ(cells, expected) << "every cell once, on the paper";
    }
}

// A range printed from a column at or after the fixed one, with the fixed columns repeated: every
// strip, the first too, begins with the row labels, then its own columns (80 mm each on A4).
// Shrunk to fit the page, the labels take their share of it and all the columns fit one strip.
TEST_F(PrintToPdf, RepeatedFixedColumnsHeadEveryStripOfARangeAfterThem)
{
    THarness h;
    const struct {
        Integer Left;
        TFitToPage Fit;
        std::vector<std::string> Pages;  // each page's columns, left to right
    } cases[] = {
        {1, fpNever, {"r c1", "r c2", "r c3"}},
        {2, fpNever, {"r c2", "r c3"}},
        {1, fpShrink, {"r c1 c2 c3"}},
        {2, fpShrink, {"r c2 c3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Left) + " " + std::to_string(int(c.Fit)));
        TExtStringGrid g(nullptr);
        Fill(g, 4, 3);
        g.SetFixedCols(1);
        TPrintSettings& ps = *g.PrintSettings();
        ps.RepeatFixedCols = true;
        ps.UseFixedWidth = true;
        ps.FixedWidth = 800;
        ps.FitToPage = c.Fit;
        const auto file = dir / "fixed_columns.pdf";
        Printer()->FileName = Utf8ToString(file.string());
        g.PrintRect(TGridRect{c.Left, 0, 3, 2});
        ASSERT_EQ(QpdfCheck(file), 0);
        ASSERT_EQ(g.PrintNrOfPages(), Integer(c.Pages.size()));
        for (Integer page = 1; page <= g.PrintNrOfPages(); ++page) {
            // The columns of the page's second row, as they read from left to right.
            std::vector<TPdfWord> row;
            for (const TPdfWord& w : PdfWords(file, page))
                if (std::regex_match(w.Text, std::regex("r2|c[0-9]r2"))) row.push_back(w);
            std::sort(row.begin(), row.end(), [](const TPdfWord& A, const TPdfWord& B) { return A.XMin < B.XMin; });
            std::string columns;
            for (const TPdfWord& w : row)
                columns += (columns.empty() ? "" : " ") + (w.Text == "r2" ? "r" : w.Text.substr(0, w.Text.size() - 2));
            EXPECT_EQ(columns, c.Pages[size_t(page - 1)]) << "page " << page;
        }
    }
}

// A mark-up title at the bottom prints on every page, on the paper, below the rows and the page
// number, whether or not the footer keeps a band for it; every row once, in order.
TEST_F(PrintToPdf, AMarkupTitleAtTheBottomPrintsBelowTheRowsOnEveryPage)
{
    THarness h;
    for (const Integer footerSize : {0, 200}) {
        SCOPED_TRACE(footerSize);
        TExtStringGrid g(nullptr);
        Fill(g, 2, 150);
        TPrintSettings& ps = *g.PrintSettings();
        ps.TitleText.clear();
        ps.TitleLines()->Add(u"<b>Quarterly</b> report");
        ps.Title = ppBottomCenter;
        ps.FooterSize = footerSize;
        const auto file = dir / "bottom_title.pdf";
        Printer()->FileName = Utf8ToString(file.string());
        g.Print();
        ASSERT_EQ(QpdfCheck(file), 0);
        const Integer pages = g.PrintNrOfPages();
        ASSERT_GT(pages, 1);
        std::vector<int> all;
        for (Integer page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            double title = -1, above = 0;
            for (const TPdfWord& w : PdfWords(file, page)) {
                if (w.Text == "Quarterly") {
                    title = w.YMin;
                    EXPECT_LE(w.YMax, 841.89);
                } else if (w.Text != "report") {
                    above = std::max(above, w.YMax);
                }
            }
            EXPECT_GE(title, above) << "the title stands below the rows and the page number";
            const std::vector<int> rows = RowsOf(PdfPageText(file, page));
            all.insert(all.end(), rows.begin(), rows.end());
        }
        std::vector<int> expected;
        for (int r = 1; r < 150; ++r) expected.push_back(r);
        EXPECT_EQ(all, expected);
    }
}

TEST_F(PrintToPdf, WithoutAFileNoPrinterTakesTheJobAndNothingIsLeftOpen)
{
    THarness h;
    TExtStringGrid g(nullptr);
    Fill(g, 2, 5);
    bool ended = false;
    try {
        g.Print();
    } catch (const EPrinter& e) {
        ended = true;
        EXPECT_EQ(e.Message(), u"No printer is available");
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Printer()->Printing());
}

// Runs Print with GTK's print-to-file printer on a private Xvfb, as GTK_PRINT_BACKENDS=file leaves
// it: no print server is needed. False when the tools are missing (Skipped says why).
bool WithGtkPrinter(const std::function<void()>& Print, std::string& Skipped)
{
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!ToolAvailable(tool)) {
            Skipped = std::string(tool) + " is not installed (tools/setup.sh installs it)";
            return false;
        }
    static TXvfb server;
    EXPECT_TRUE(server.Ok()) << "Xvfb did not start";
    if (!server.Ok()) return true;
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GTK_PRINT_BACKENDS", "file", 1);
    ResetWindowSystem();
    {
        auto display = std::make_unique<TGtkBackend>();
        InitializeUI();
        Print();
        FinalizeUI();
        ResetWindowSystem();
    }
    unsetenv("GTK_PRINT_BACKENDS");
    return true;
}

TEST_F(PrintToPdf, GtksPrintToFilePrinterTakesTheSameJob)
{
    std::string skipped;
    if (!WithGtkPrinter(
            [&] {
                PrintAndReadBack(dir / "gtk_portrait.pdf", poPortrait, "grid_print_gtk_portrait");
                PrintAndReadBack(dir / "gtk_landscape.pdf", poLandscape, "grid_print_gtk_landscape");
            },
            skipped))
        GTEST_SKIP() << skipped;
}

// GTK's printer writes the job beside the file first: a file whose name is near the system's limit
// on a name is printed too, and nothing is left beside it.
TEST_F(PrintToPdf, GtksPrinterTakesAFileWhoseNameIsNearTheLimit)
{
    const std::filesystem::path file = dir / (std::string(251, 'n') + ".pdf");
    std::string skipped;
    if (!WithGtkPrinter(
            [&] {
                TExtStringGrid g(nullptr);
                Fill(g, 2, 5);
                Printer()->FileName = Utf8ToString(file.string());
                g.Print();
            },
            skipped))
        GTEST_SKIP() << skipped;
    std::string said;
    EXPECT_EQ(QpdfCheck(file, &said), 0) << said;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A display without printers draws the job straight on the PDF's pages; GTK's printer takes the
// sheets recorded and puts them on its pages. The paper shows the same: every word where the other
// has it, and every pixel at 100 dpi within a pixel of the other's.
TEST_F(PrintToPdf, PagesDrawnOnTheDocumentShowWhatTheRecordedSheetsShow)
{
    auto print = [](const std::filesystem::path& File) {
        TExtStringGrid g(nullptr);
        Fill(g, 4, 120);
        g.SetColWidths(3, 20);
        g.SetCells(3, 7, u"a text far wider than its narrow cell");
        g.PrintSettings()->NoAutoSize = true;
        Printer()->FileName = Utf8ToString(File.string());
        g.Print();
        return g.PrintNrOfPages();
    };
    Integer pages = 0;
    {
        THarness h;
        pages = print(dir / "drawn.pdf");
    }
    std::string skipped;
    if (!WithGtkPrinter([&] { EXPECT_EQ(print(dir / "recorded.pdf"), pages); }, skipped)) GTEST_SKIP() << skipped;
    ASSERT_GT(pages, 1);
    for (Integer page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(PdfPageText(dir / "drawn.pdf", page), PdfPageText(dir / "recorded.pdf", page));
        const std::vector<TPdfWord> drawn = PdfWords(dir / "drawn.pdf", page);
        const std::vector<TPdfWord> recorded = PdfWords(dir / "recorded.pdf", page);
        ASSERT_EQ(drawn.size(), recorded.size());
        ASSERT_GT(drawn.size(), 10u);
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].Text, recorded[i].Text);
            for (auto edge : {&TPdfWord::XMin, &TPdfWord::YMin, &TPdfWord::XMax, &TPdfWord::YMax})
                EXPECT_NEAR(drawn[i].*edge, recorded[i].*edge, 0.01) << drawn[i].Text;
        }
    }
    const std::vector<TPixels> drawn = Render(dir / "drawn.pdf", pages, 100, 1);
    const std::vector<TPixels> recorded = Render(dir / "recorded.pdf", pages, 100, 1);
    for (Integer page = 0; page < pages; ++page)
        EXPECT_EQ(WithinAPixel(drawn[page], recorded[page]), "") << "page " << page + 1;
}

}  // namespace
}  // namespace gw::test
