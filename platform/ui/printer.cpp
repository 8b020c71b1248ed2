// The printer: a job's sheets as recordings, handed to the display's printer when it ends.
#include "platform/ui/printer.h"

#include "platform/runtime/scope.h"
#include "platform/ui/backend.h"

#include <cmath>

namespace gw {

namespace {

// A4 in device pixels, portrait.
Integer PaperPixels(double Points) { return static_cast<Integer>(std::lround(Points * TPrinter::DotsPerInch / 72)); }

// Without a back end only a job with a file name can run, since PrintOut then writes the PDF
// itself.
bool AnyPrinter(const String& FileName)
{
    return HasBackend() ? Backend().PrinterAvailable(FileName) : !FileName.empty();
}

// Whether the display's printer takes recorded sheets rather than a PDF document.
bool PrintsSheets() { return HasBackend() && Backend().PrintsSheets(); }

void PrintOut(const TPrintJob& Job)
{
    if (HasBackend())
        Backend().Print(Job);
    else
        WritePrintJobPdf(Job);
}

}  // namespace

// EndJob puts the blank sheet under the canvas, so GetDeviceCaps has a surface to ask before the
// first job.
TPrinter::TPrinter() : m_canvas(std::make_unique<TCanvas>()) { EndJob(); }

TPrinter::~TPrinter() = default;

void TPrinter::CheckPrinting(bool Expected) const
{
    if (m_printing == Expected) return;
    throw EPrinter(Expected ? u"Printer is not currently printing" : u"Printing in progress");
}

void TPrinter::SetOrientation(TPrinterOrientation Value)
{
    CheckPrinting(false);
    if (Value == m_orientation) return;
    m_orientation = Value;
    // No job is running here, so this only remakes the blank sheet with its sides swapped.
    EndJob();
}

double TPrinter::PaperWidth() const { return m_orientation == poPortrait ? A4WidthPoints : A4HeightPoints; }

double TPrinter::PaperHeight() const { return m_orientation == poPortrait ? A4HeightPoints : A4WidthPoints; }

Integer TPrinter::PageWidth() const { return PaperPixels(PaperWidth()); }

Integer TPrinter::PageHeight() const { return PaperPixels(PaperHeight()); }

Integer TPrinter::GetDeviceCaps(Integer Index) const
{
    switch (Index) {
    case HORZRES: return PageWidth();
    case VERTRES: return PageHeight();
    case LOGPIXELSX:
    case LOGPIXELSY: return DotsPerInch;
    default: return gw::GetDeviceCaps(*m_canvas, Index);
    }
}

void TPrinter::StartSheet()
{
    if (m_document) {
        // A new document already has its first page: m_pages goes from 0 to 1 without NewPage, and
        // only later sheets add one.
        if (m_pages++ > 0) m_document->NewPage(PaperWidth(), PaperHeight());
        m_canvas->SetHandle(m_document->Surface());
        return;
    }
    m_sheets.push_back(CreateSheet(PageWidth(), PageHeight(), DotsPerInch));
    m_canvas->SetHandle(m_sheets.back().get());
}

void TPrinter::BeginDoc()
{
    CheckPrinting(false);
    if (!AnyPrinter(FileName)) throw EPrinter(u"No printer is available");
    // Cleared only once both checks have passed, so a refused BeginDoc leaves the last job's
    // aborted mark standing.
    m_aborted = false;
    m_printing = true;
    m_sheets.clear();
    // Chosen once per job: from here on a non-null m_document sends StartSheet to PDF pages
    // instead of recorded sheets.
    if (!PrintsSheets()) {
        m_document = std::make_unique<TPdfDocument>(PaperWidth(), PaperHeight());
        m_document->SetPixelsPerInch(DotsPerInch);
        m_pages = 0;
    }
    StartSheet();
    m_canvas->ResetDeviceState();
}

void TPrinter::NewPage()
{
    CheckPrinting(true);
    StartSheet();
}

void TPrinter::EndDoc()
{
    CheckPrinting(true);
    const TPrintJob job{.Title = Title,
                        .FileName = FileName,
                        .Orientation = m_orientation,
                        .PaperWidth = PaperWidth(),
                        .PaperHeight = PaperHeight(),
                        .PixelsPerInch = DotsPerInch,
                        .Sheets = m_sheets,
                        .Document = m_document.get()};
    // Runs after PrintOut, even when that throws: the job only borrows m_document, which EndJob
    // destroys, and a failed print must not leave the printer stuck in printing.
    TScopeExit over([this] { EndJob(); });
    PrintOut(job);
}

void TPrinter::Abort()
{
    // Outside a job this does nothing, where EndDoc would throw.
    if (!m_printing) return;
    EndJob();
    m_aborted = true;
}

void TPrinter::EndJob()
{
    m_printing = false;
    m_sheets.clear();
    m_blank = CreateSheet(PageWidth(), PageHeight(), DotsPerInch);
    m_canvas->SetHandle(m_blank.get());
    // Destroyed last, once the canvas has moved off the document's surface.
    m_document.reset();
}

// The one printer is made on the first call and stays owned here, so callers must not delete it.
TPrinter* Printer()
{
    static TPrinter printer;
    return &printer;
}

}  // namespace gw
