// The drawing of a print job's sheets on the surface GTK's print job gives, apart from the job's
// sending, so that a surface that fails can be shown to stop the job.
#pragma once

#include "platform/ui/print_job.h"

#include <cairo.h>

namespace gw {

// Draws the job's sheets, each a page of the paper, and finishes the surface. A surface that
// could not take them (its spool file could not be written, memory ran out) raises EPrinter: what
// it holds is no whole job, and sending it would report a broken file as printed.
void DrawPrintSheets(cairo_surface_t* Surface, const TPrintJob& Job);

}  // namespace gw
