// PDF documents through cairo's PDF surface, written into memory and saved atomically.
#include "platform/graphics/pdf_document.h"

#include "platform/graphics/surface_metrics.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"

#include <cairo-pdf.h>

#include <cmath>

namespace gw {

namespace {

cairo_status_t Append(void* Closure, const unsigned char* Data, unsigned int Length)
{
    static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The page's device units for a canvas: its size in whole units and its resolution.
void TPdfDocument::UseUnits()
{
    cairo_surface_t* surface = m_surface.get();
    const double perPoint = m_pixelsPerInch / 72.0;
    cairo_surface_set_device_scale(surface, 1 / perPoint, 1 / perPoint);
    SetSurfaceMetrics(surface, {static_cast<Integer>(std::lround(m_pageWidth * perPoint)),
                                static_cast<Integer>(std::lround(m_pageHeight * perPoint)), m_pixelsPerInch});
}

// A new page starts as white paper, for what combines with the page below (xor, inversion).
void TPdfDocument::StartPage()
{
    UseUnits();
    PaintPaper(m_surface.get());
}

void TPdfDocument::SetPixelsPerInch(Integer PixelsPerInch)
{
    m_pixelsPerInch = PixelsPerInch;
    UseUnits();
}

TPdfDocument::TPdfDocument(double PageWidth, double PageHeight)
    : m_pageWidth(PageWidth), m_pageHeight(PageHeight),
      m_surface(cairo_pdf_surface_create_for_stream(Append, &m_bytes, PageWidth, PageHeight), cairo_surface_destroy)
{
    StartPage();
}

TPdfDocument::~TPdfDocument() = default;

void TPdfDocument::SetTitle(const String& Title)
{
    cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_TITLE, StringToUtf8(Title).c_str());
}

void TPdfDocument::NewPage(double PageWidth, double PageHeight)
{
    cairo_surface_show_page(m_surface.get());
    // Cairo cuts a page given a size to whole points; a page as large as the one before keeps
    // its own.
    if (PageWidth != m_pageWidth || PageHeight != m_pageHeight)
        cairo_pdf_surface_set_size(m_surface.get(), PageWidth, PageHeight);
    m_pageWidth = PageWidth;
    m_pageHeight = PageHeight;
    StartPage();
}

void PaintSheet(cairo_t* Context, cairo_surface_t* Sheet, Integer PixelsPerInch)
{
    cairo_save(Context);
    const double scale = 72.0 / PixelsPerInch;
    cairo_scale(Context, scale, scale);
    cairo_set_source_surface(Context, Sheet, 0, 0);
    cairo_paint(Context);
    cairo_restore(Context);
}

void TPdfDocument::DrawSheet(cairo_surface_t* Sheet, Integer PixelsPerInch)
{
    cairo_t* cr = cairo_create(m_surface.get());
    // In points, whatever the page's device units.
    cairo_scale(cr, m_pixelsPerInch / 72.0, m_pixelsPerInch / 72.0);
    PaintSheet(cr, Sheet, PixelsPerInch);
    cairo_destroy(cr);
}

std::string TPdfDocument::Finish()
{
    if (!m_finished) {
        m_finished = true;
        cairo_surface_finish(m_surface.get());
    }
    const cairo_status_t status = cairo_surface_status(m_surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
        throw EWriteError(u"The PDF document cannot be made. " + Utf8ToString(cairo_status_to_string(status)));
    return m_bytes;
}

void TPdfDocument::SaveToFile(const String& FileName) { WriteFileAtomic(FileName, Finish()); }

}  // namespace gw
