// A printer that records its job on fixed-metric sheets, and a grid that prints to it: the print
// layout's tests read every sheet's drawing calls and every print event with its values.
#pragma once

#include "grid/exchange/grid_print_device.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/graphics/fixed_metric_canvas.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surface_metrics.h"
#include "platform/runtime/unicode.h"

#include <memory>
#include <string>
#include <vector>

namespace gw::test {

// Sheets of Width x Height device pixels at Dpi (254: a pixel is a print unit). The job's steps
// go to Log ("BeginDoc", "NewPage", "EndDoc", "Abort"); each finished sheet keeps its calls.
class TRecordingPrintDevice : public TGridPrintDevice {
public:
    TRecordingPrintDevice(Integer Width, Integer Height, Integer Dpi = 254) : m_width(Width), m_height(Height), m_dpi(Dpi)
    {
        Sheet();
    }
    TPrinterOrientation Orientation() const override { return m_orientation; }
    void SetOrientation(TPrinterOrientation Value) override
    {
        if (Value != m_orientation) std::swap(m_width, m_height);
        m_orientation = Value;
    }
    Integer PageWidth() const override { return m_width; }
    Integer PageHeight() const override { return m_height; }
    Integer GetDeviceCaps(Integer Index) const override
    {
        return Index == HORZRES ? m_width : Index == VERTRES ? m_height : m_dpi;
    }
    Integer LandscapeRotation() const override { return 90; }
    void SetTitle(const String& Value) override { Title = Value; }
    void BeginDoc() override
    {
        Log.push_back("BeginDoc");
        Sheets.clear();
        Sheet();
        m_canvas->ResetDeviceState();
    }
    void NewPage() override
    {
        Log.push_back("NewPage");
        Sheets.push_back(m_canvas->Calls());
        Sheet();
    }
    void EndDoc() override
    {
        Log.push_back("EndDoc");
        Sheets.push_back(m_canvas->Calls());
    }
    void Abort() override { Log.push_back("Abort"); }
    TCanvas* Canvas() const override { return m_canvas.get(); }
    TFixedMetricCanvas& Recording() { return *m_canvas; }

    std::vector<std::string> Log;
    std::vector<std::vector<TCanvasCall>> Sheets;
    String Title;

private:
    void Sheet()
    {
        m_surface = CreateSheet(m_width, m_height, m_dpi);
        if (!m_canvas) m_canvas = std::make_unique<TFixedMetricCanvas>(m_surface.get());
        m_canvas->SetHandle(m_surface.get());
        m_canvas->ClearCalls();
    }

    Integer m_width;
    Integer m_height;
    Integer m_dpi;
    TPrinterOrientation m_orientation = poPortrait;
    TSurfaceRef m_surface;
    std::unique_ptr<TFixedMetricCanvas> m_canvas;
};

// A grid printing to a recording printer, with every font at 10 points (35 print units: a
// character 17 wide, a line 35 high on the fixed-metric canvas) and the print events logged.
class TPrintGrid : public TExtStringGrid {
public:
    explicit TPrintGrid(TRecordingPrintDevice& Device) : TExtStringGrid(nullptr), m_device(Device)
    {
        TPrintSettings& ps = *PrintSettings();
        for (TFont* f : {ps.Font(), ps.HeaderFont(), ps.FooterFont(), ps.FixedFont(), Font()}) f->SetSize(10);
        ps.UseDisplayFont = false;
        ps.Centered = false;
        OnPrintPage = [this](TObject*, TCanvas*, Integer Page, Integer X, Integer Y) {
            Events.push_back("page " + std::to_string(Page) + " " + std::to_string(X) + "x" + std::to_string(Y));
        };
        OnPrintPageDone = [this](TObject*, TCanvas*, Integer Row, Integer Offset, Integer Page, Integer, Integer) {
            Events.push_back("done " + std::to_string(Page) + " row " + std::to_string(Row) + " at " +
                             std::to_string(Offset));
        };
    }
    // Cells "<column letter><row>" over the whole grid.
    void FillNamed()
    {
        for (Integer r = 0; r < RowCount(); ++r)
            for (Integer c = 0; c < ColCount(); ++c) SetCells(c, r, Utf8ToString(std::string(1, char('A' + c)) + std::to_string(r)));
    }
    std::vector<std::string> Events;
    std::vector<std::string> Exports;

protected:
    TGridPrintDevice& PrintDevice() override { return m_device; }
    void ExportNotification(TGridExportState AState, Integer ARow) override
    {
        Exports.push_back(std::to_string(int(AState)) + ":" + std::to_string(ARow));
    }

private:
    TRecordingPrintDevice& m_device;
};

// The texts a sheet's cells show (TextRect, and DrawText that draws), or its slots (TextOut), in
// order, one line: "A0 B0 A1 ...".
inline std::string SheetTexts(const std::vector<TCanvasCall>& Calls, const std::string& Name = "TextRect")
{
    std::string s;
    for (const TCanvasCall& c : Calls) {
        const bool drawn = c.Name == Name ||
                           (Name == "TextRect" && c.Name == "DrawText" && !(Cardinal(c.Args.back()) & DT_CALCRECT));
        if (drawn && !c.Text.empty()) s += (s.empty() ? "" : " ") + StringToUtf8(c.Text);
    }
    return s;
}

}  // namespace gw::test
