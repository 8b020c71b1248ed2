// The printer as the grid's print job sees it: the system printer, or a stand-in a test records.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/ui/printer_orientation.h"

namespace gw {

// One job at a time: BeginDoc, NewPage for every sheet after the first, EndDoc (or Abort). The
// canvas draws on the sheet being printed.
class TGridPrintDevice {
public:
    virtual ~TGridPrintDevice() = default;
    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation Value) = 0;
    // The sheet in device pixels as it lies.
    virtual Integer PageWidth() const = 0;
    virtual Integer PageHeight() const = 0;
    virtual Integer GetDeviceCaps(Integer Index) const = 0;
    // The angle, counter-clockwise, by which the printer turns landscape pages.
    virtual Integer LandscapeRotation() const = 0;
    virtual void SetTitle(const String& Value) = 0;
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void Abort() = 0;
    virtual TCanvas* Canvas() const = 0;
};

// The program's printer (Printer()).
TGridPrintDevice& SystemPrintDevice();

}  // namespace gw
