// The grid's print device over the program's printer.
#include "grid/exchange/grid_print_device.h"

#include "platform/ui/printer.h"

namespace gw {

namespace {

// Passes each call of the print device interface straight to the object Printer() returns, fetched
// anew every time. It holds no fields, so page size, orientation and canvas are whatever that
// printer reports at the moment of the call.
class TSystemPrintDevice final : public TGridPrintDevice {
public:
    TPrinterOrientation Orientation() const override { return Printer()->Orientation(); }
    void SetOrientation(TPrinterOrientation Value) override { Printer()->SetOrientation(Value); }
    Integer PageWidth() const override { return Printer()->PageWidth(); }
    Integer PageHeight() const override { return Printer()->PageHeight(); }
    Integer GetDeviceCaps(Integer Index) const override { return Printer()->GetDeviceCaps(Index); }
    Integer LandscapeRotation() const override { return Printer()->LandscapeRotation(); }
    void SetTitle(const String& Value) override { Printer()->Title = Value; }
    void BeginDoc() override { Printer()->BeginDoc(); }
    void NewPage() override { Printer()->NewPage(); }
    void EndDoc() override { Printer()->EndDoc(); }
    void Abort() override { Printer()->Abort(); }
    TCanvas* Canvas() const override { return Printer()->Canvas(); }
};

}  // namespace

TGridPrintDevice& SystemPrintDevice()
{
    // Built on the first call and kept until the program ends: callers share this one object by
    // reference and must not delete it.
    static TSystemPrintDevice device;
    return device;
}

}  // namespace gw
