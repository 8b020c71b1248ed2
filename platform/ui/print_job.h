// A print job as the printer hands it on when it ends: its pages, its paper and where it goes.
#pragma once

#include "platform/graphics/pdf_document.h"
#include "platform/graphics/surface_metrics.h"
#include "platform/runtime/exceptions.h"
#include "platform/ui/printer_orientation.h"

#include <vector>

namespace gw {

// Printer errors: "No printer is available", "Printing in progress", ...
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

struct TPrintJob {
    String Title;
    // A file the job is printed to as PDF: the printer of a display without printers writes it,
    // GTK's print-to-file printer takes it as its output. Empty: a real printer.
    String FileName;
    TPrinterOrientation Orientation = poPortrait;
    // The paper as it lies, in points (landscape: the long side across).
    double PaperWidth = A4WidthPoints;
    double PaperHeight = A4HeightPoints;
    // The sheets, in order: recordings of PixelsPerInch device pixels to the inch.
    Integer PixelsPerInch = 600;
    std::vector<TSurfaceRef> Sheets;
    // Instead of sheets, for a back end that writes jobs as PDF: the pages already drawn on the
    // document (at PixelsPerInch), not finished yet.
    TPdfDocument* Document = nullptr;
};

// The job as one PDF written at its FileName, whole or not at all, its title the job's: its
// document, or its sheets painted on the pages of a new one.
void WritePrintJobPdf(const TPrintJob& Job);

}  // namespace gw
