// The printer on the headless display: a job's sheets become one PDF at the file name set, which
// qpdf finds sound and poppler shows as A4 with the job's title and each sheet's text; an aborted
// job writes nothing, and a job after an error starts clean.
#include "platform/backends/headless/headless_backend.h"
#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/printer.h"
#include "tests/support/pdf_readers.h"
#include "tests/support/printed_job.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gw {
namespace {

namespace fs = std::filesystem;
using test::PdfInfo;
using test::PdfPageText;

// Runs print jobs through the printer that Printer() returns and checks the PDFs they leave in a
// scratch folder with outside readers. Title, file name and orientation are set before BeginDoc;
// then come drawing on the canvas and NewPage, and either EndDoc, which writes the file, or Abort,
// which drops the job. The tests work on one printer object, so SetUp resets its settings and
// TearDown ends a job left open. The tests are skipped when the PDF readers are not installed.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::PdfReadersInstalled())
            GTEST_SKIP() << "poppler-utils or qpdf is not installed (the test command installs them)";
        P.Title = u"";
        P.FileName = u"";
        P.SetOrientation(poPortrait);
    }
    void TearDown() override
    {
        // Abort comes first because SetOrientation throws EPrinter while a job is running, and
        // some tests end with a job open. Without a job it does nothing.
        P.Abort();
        P.SetOrientation(poPortrait);
    }

    String Path(const std::string& Leaf) const { return Utf8ToString((dir / Leaf).string()); }

    // Members are built in this order, so the display exists before Printer() is called, and the
    // scratch folder is the first to go.
    THeadlessBackend display;
    TPrinter& P = *Printer();
    test::ScratchDir dir{"printer"};
};

TEST_F(PrinterTest, AJobOfThreeSheetsIsOneSoundA4PdfWithItsTitle)
{
    // A4 is 210 x 297 mm: 210 / 25.4 * 600 = 4960.6, so 4961 pixels, and 297 / 25.4 * 600 =
    // 7015.7, so 7016. In points, 210 / 25.4 * 72 = 595.276.
    struct {
        TPrinterOrientation Orientation;
        Integer Width, Height;  // pixels at 600 dpi
        const char* PageSize;
    } cases[] = {
        {poPortrait, 4961, 7016, "595.276 x 841.89 pts (A4)"},
        {poLandscape, 7016, 4961, "841.89 x 595.276 pts (A4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PageSize);
        // The paper must be turned before BeginDoc; within a job this is refused.
        P.SetOrientation(c.Orientation);
        EXPECT_EQ(P.PageWidth(), c.Width);
        EXPECT_EQ(P.PageHeight(), c.Height);
        EXPECT_EQ(P.GetDeviceCaps(LOGPIXELSX), 600);
        EXPECT_EQ(P.GetDeviceCaps(HORZRES), c.Width);
        EXPECT_EQ(P.LandscapeRotation(), 90);
        const std::string name = c.Orientation == poPortrait ? "portrait.pdf" : "landscape.pdf";
        P.FileName = Path(name);
        P.Title = u"Slaves table \u00e9t\u00e9";

        P.BeginDoc();
        EXPECT_TRUE(P.Printing());
        // The canvas is the sheet: its resolution and, mapped, its size in tenths of a millimetre.
        EXPECT_EQ(GetDeviceCaps(*P.Canvas(), LOGPIXELSY), 600);
        EXPECT_EQ(GetDeviceCaps(*P.Canvas(), VERTRES), c.Height);
        P.Canvas()->SetMapMode(MM_LOMETRIC);
        TRect box;
        EXPECT_EQ(GetClipBox(*P.Canvas(), box), SIMPLEREGION);
        // In MM_LOMETRIC y grows upwards, so the sheet's bottom edge is negative: 297 mm is -2970.
        EXPECT_EQ(box, c.Orientation == poPortrait ? Rect(0, 0, 2100, -2970) : Rect(0, 0, 2970, -2100));
        // This ends the measuring job, since a second BeginDoc would be refused, and shows that no
        // file appears before EndDoc.
        P.Abort();
        EXPECT_FALSE(fs::exists(dir / name));

        test::PrintThreeSheets(P);
        EXPECT_FALSE(P.Printing());
        std::string said;
        EXPECT_EQ(test::QpdfCheck(dir / name, &said), 0) << said;
        const auto info = PdfInfo(dir / name);
        EXPECT_EQ(info.at("Pages"), "3");
        EXPECT_EQ(info.at("Page size"), c.PageSize);
        EXPECT_EQ(info.at("Title"), "Slaves table \u00e9t\u00e9");
        for (int sheet = 1; sheet <= 3; ++sheet) {
            const std::string text = PdfPageText(dir / name, sheet);
            EXPECT_NE(text.find(test::SheetWords(sheet)), std::string::npos) << text;
            // Each sheet must lack the words of the other two, which catches pages that are
            // repeated, swapped or drawn over one another.
            for (int other = 1; other <= 3; ++other) {
                if (other == sheet) continue;
                EXPECT_EQ(text.find(test::SheetWords(other)), std::string::npos) << text;
            }
        }
        EXPECT_NE(PdfPageText(dir / name, 1).find("Centred lines"), std::string::npos);
    }
}

TEST_F(PrinterTest, ATestPageForAPerson)
{
    P.FileName = Path("test_page.pdf");
    P.Title = u"Test page";
    test::PrintThreeSheets(P);
    // A fatal check, because file_size on the next line throws if the picture was not made.
    ASSERT_EQ(test::SavePdfPageAsPng(dir / "test_page.pdf", 1, "printer_test_page"), 0);
    EXPECT_GT(fs::file_size(test::picturePath("printer_test_page").string() + ".png"), 10000u);
}

TEST_F(PrinterTest, AnAbortedJobWritesNothing)
{
    P.FileName = Path("aborted.pdf");
    P.BeginDoc();
    test::DrawTestSheet(*P.Canvas(), 1);
    P.NewPage();
    P.Abort();
    EXPECT_FALSE(P.Printing());
    EXPECT_TRUE(P.Aborted());
    EXPECT_TRUE(fs::is_empty(dir.path())) << "neither the file nor anything beside it";
    EXPECT_THROW(P.NewPage(), EPrinter);
    EXPECT_THROW(P.EndDoc(), EPrinter);
    P.Abort();  // nothing to end: nothing happens
    // This job is left open on purpose; TearDown aborts it.
    P.BeginDoc();
    EXPECT_FALSE(P.Aborted()) << "a new job";
}

TEST_F(PrinterTest, RefusalsSayWhy)
{
    struct {
        const char* Name;
        std::function<void()> Step;
        const char16_t* Message;
    } cases[] = {
        {"no printer", [&] { P.BeginDoc(); }, u"No printer is available"},
        {"a job in a job",
         [&] {
             P.FileName = Path("twice.pdf");
             P.BeginDoc();
             P.BeginDoc();
         },
         u"Printing in progress"},
        {"turning the paper in a job",
         [&] {
             P.FileName = Path("turned.pdf");
             P.BeginDoc();
             P.SetOrientation(poLandscape);
         },
         u"Printing in progress"},
        {"a sheet outside a job", [&] { P.NewPage(); }, u"Printer is not currently printing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The job cases throw with their first BeginDoc still in force, so each round ends that
        // job and drops its file name before the next step.
        P.Abort();
        P.FileName = u"";
        try {
            c.Step();
            ADD_FAILURE() << "no error";
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    // The refused turn must leave the orientation as it was.
    EXPECT_EQ(P.Orientation(), poPortrait);
}

TEST_F(PrinterTest, AJobAfterAnErrorStartsClean)
{
    // The first job's file cannot be written: its folder is missing.
    P.FileName = Path("missing/first.pdf");
    // The missing folder does not show here: BeginDoc and drawing succeed, and the error comes
    // only from EndDoc.
    P.BeginDoc();
    // The mapping mode and a clip of 10 x 10 mm are changed so that the second job can show that
    // neither carries over.
    P.Canvas()->SetMapMode(MM_LOMETRIC);
    P.Canvas()->IntersectClipRect(Rect(0, 0, 100, -100));
    P.Canvas()->TextOut(200, -200, u"First job");
    P.NewPage();
    // EndDoc must end the job even when it throws, or the BeginDoc below would be refused with
    // "Printing in progress".
    EXPECT_THROW(P.EndDoc(), EFCreateError);
    EXPECT_FALSE(P.Printing()) << "the job is over";

    P.FileName = Path("second.pdf");
    P.BeginDoc();
    EXPECT_EQ(P.Canvas()->MapMode(), MM_TEXT) << "a fresh device context";
    TRect box;
    GetClipBox(*P.Canvas(), box);
    EXPECT_EQ(box, Rect(0, 0, 4961, 7016)) << "no clip left over";
    // In MM_TEXT a unit is one pixel, so 100 at 600 dpi is a 12 point font.
    P.Canvas()->Font()->SetHeight(-100);
    P.Canvas()->TextOut(500, 500, u"Second job");
    P.EndDoc();
    EXPECT_EQ(PdfInfo(dir / "second.pdf").at("Pages"), "1");
    const std::string text = PdfPageText(dir / "second.pdf", 1);
    EXPECT_NE(text.find("Second job"), std::string::npos) << text;
    EXPECT_EQ(text.find("First job"), std::string::npos) << text;
    // Printing must not create the folder that was missing.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace gw
