// The system printer: one per program (Printer()), its job, paper, resolution and canvas.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/ui/print_job.h"

#include <memory>
#include <vector>

namespace gw {

// A4 at 600 dots per inch, portrait unless set. A job runs BeginDoc, NewPage for every sheet after
// the first, EndDoc, which hands the job to the display's printer (backend.h): a PDF at FileName on
// a display without printers, its sheets drawn straight on the document's pages; GTK's printer on
// GTK, each sheet kept as a recording. Abort ends a job without printing anything. Outside a job
// the canvas measures on a blank sheet.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    static constexpr Integer DotsPerInch = 600;

    TPrinterOrientation Orientation() const { return m_orientation; }
    // EPrinter "Printing in progress" during a job.
    void SetOrientation(TPrinterOrientation Value);
    // The sheet in device pixels as it lies.
    Integer PageWidth() const;
    Integer PageHeight() const;
    // HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY of the sheet.
    Integer GetDeviceCaps(Integer Index) const;
    // The angle, counter-clockwise, by which the printer turns landscape pages.
    Integer LandscapeRotation() const { return 90; }

    // The job's title, as the printer and the document show it.
    String Title;
    // A file the job is printed to as PDF (see TPrintJob); the program or a test sets it.
    String FileName;

    // Starts a job on its first sheet, the canvas as a fresh device context (MM_TEXT, no clip)
    // with its pen, brush and font. EPrinter "No printer is available" when no printer takes it,
    // "Printing in progress" during a job.
    void BeginDoc();
    // The next sheet; the canvas keeps its state. EPrinter outside a job.
    void NewPage();
    // Prints the sheets. The job is over whatever happens; an error of the printer or of the file
    // comes out here.
    void EndDoc();
    // Ends the job, printing nothing; outside a job it does nothing (so that it can clean up
    // after any failure).
    void Abort();
    bool Printing() const { return m_printing; }
    bool Aborted() const { return m_aborted; }
    // The sheet being drawn.
    TCanvas* Canvas() const { return m_canvas.get(); }

private:
    void StartSheet();
    void EndJob();
    // The paper as it lies, in points.
    double PaperWidth() const;
    double PaperHeight() const;
    void CheckPrinting(bool Expected) const;

    TPrinterOrientation m_orientation = poPortrait;
    bool m_printing = false;
    bool m_aborted = false;
    std::vector<TSurfaceRef> m_sheets;
    // The job's document when the printer writes jobs as PDF (no sheets then), and its pages.
    std::unique_ptr<TPdfDocument> m_document;
    Integer m_pages = 0;
    // Outside a job: the blank sheet the canvas measures on.
    TSurfaceRef m_blank;
    std::unique_ptr<TCanvas> m_canvas;
};

// The program's printer.
TPrinter* Printer();

}  // namespace gw
