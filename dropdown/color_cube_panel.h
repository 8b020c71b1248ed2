// TExtColorCubePanel: a honeycomb of 127 hexagonal colour cells to pick a colour from.
#pragma once

#include "dropdown/color_selector_panel.h"
#include "platform/graphics/colour.h"

#include <array>

namespace gw {

struct TCubeCell {
    TPoint Center;
    TColor Color = clNone;
};

class TExtColorCubePanel : public TExtCustomColorSelectorPanel {
public:
    explicit TExtColorCubePanel(TComponent* AOwner);
    String ClassName() const override { return u"TExtColorCubePanel"; }

    // Cells 1 to 127, row by row; centres by the honeycomb's row rule.
    void InitCells();
    const TCubeCell& Cell(Integer Number) const { return FCubeCells.at(std::size_t(Number)); }
    // The first cell (in number order) whose centre lies within the half-width of the point, -1.
    Integer CellAtPos(Integer X, Integer Y) const;

    TColor SelectedColor() const { return FSelectedColor; }
    // Stores the colour and marks the first cell with it (or none); repaints nothing.
    void SetSelectedColor(TColor Value) { SetSelection(Value, -1); }
    Integer SelectedIndex() const { return FSelectedIndex; }
    Integer HotIndex() const { return FHotIndex; }
    // The hot cell forgotten and the panel at its 182 x 160 size, as the drop-down prepares it.
    void ResetForDropDown();
    bool ShowRGBHint() const { return FShowRGBHint; }
    void SetShowRGBHint(bool Value);
    // The hover hint of a colour: its red, green and blue bytes.
    static String RGBHint(TColor Color);

    TNotifyEvent OnSelect;

    // Draws one cell with its hot and selected marks (numbers outside 1 to 127 draw nothing).
    void DrawCell(TCanvas& Canvas, Integer Number);
    // The closed hexagon of centre (X, Y), quarter height h and half-width w.
    static void DrawHexagon(TCanvas& Canvas, Integer X, Integer Y, Integer h, Integer w);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    // Number -1: the first cell with the colour.
    void SetSelection(TColor Color, Integer Number);
    void DrawCellNow(Integer Number);

    std::array<TCubeCell, 128> FCubeCells{};
    TSize FCubeSize{6, 3};
    TColor FSelectedColor = clNone;
    Integer FSelectedIndex = -1;
    Integer FHotIndex = -1;
    bool FShowRGBHint = true;
};

}  // namespace gw
