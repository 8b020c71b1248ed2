// PDF documents drawn page by page through cairo's PDF surface and saved whole or not at all.
#pragma once

#include "platform/runtime/types.h"

#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace gw {

// Paper sizes in points (1/72 inch).
constexpr double A4WidthPoints = 210 / 25.4 * 72;
constexpr double A4HeightPoints = 297 / 25.4 * 72;

class TPdfDocument {
public:
    // The size of the first page in points.
    TPdfDocument(double PageWidth, double PageHeight);
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    // The page being drawn, for a canvas: its device units are points (72 per inch) from the
    // page's top-left corner, its size the page's rounded, unless SetPixelsPerInch says otherwise.
    cairo_surface_t* Surface() const { return m_surface.get(); }
    // From the page being drawn on, device units are pixels of PixelsPerInch: a canvas draws on
    // the pages as on a printer's sheet of that resolution, without a recording in between.
    void SetPixelsPerInch(Integer PixelsPerInch);
    // The title a reader shows (the document information's Title).
    void SetTitle(const String& Title);
    // Ends the page being drawn; the next one has this size.
    void NewPage(double PageWidth, double PageHeight);
    // Paints a sheet (a recording of PixelsPerInch device pixels to the inch) onto the page being
    // drawn, its top-left corner on the page's, as shapes, glyphs and pictures: nothing is turned
    // into pixels.
    void DrawSheet(cairo_surface_t* Sheet, Integer PixelsPerInch);
    // Ends the last page and gives the file's bytes; nothing can be drawn afterwards. EWriteError
    // when cairo could not make the document.
    std::string Finish();
    // Finish, then the file written whole or not at all (WriteFileAtomic).
    void SaveToFile(const String& FileName);

private:
    void UseUnits();
    void StartPage();

    std::string m_bytes;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    Integer m_pixelsPerInch = 72;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> m_surface;
    bool m_finished = false;
};

// Paints a sheet of PixelsPerInch onto a cairo context whose units are points.
void PaintSheet(cairo_t* Context, cairo_surface_t* Sheet, Integer PixelsPerInch);

}  // namespace gw
