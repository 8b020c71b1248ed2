// The colour cube: cell layout, hexagons, hit test and the hover hint.
#include "dropdown/color_cube_panel.h"

#include "platform/runtime/format.h"
#include "platform/ui/application.h"
#include "platform/ui/window_canvas.h"

namespace gw {

namespace {

// The cube's colours row by row ($BBGGRR), 7 to 13 and back to 7 cells.
constexpr std::array<uint32_t, 127> kCubeColors{
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066,
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099,
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF00CC,
    0xCC0099,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
    0xCC00CC, 0x660066,
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF, 0x9900CC,
    0x800080,
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC, 0x990099,
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399,
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,
};

// Cells count from 1, so element 0 of FCubeCells stays unused. The check also turns away -1, which
// stands for no cell.
bool ValidCell(Integer Number) { return Number >= 1 && Number <= 127; }

}  // namespace

TExtColorCubePanel::TExtColorCubePanel(TComponent* AOwner) : TExtCustomColorSelectorPanel(AOwner)
{
    InitCells();
    // Goes through the setter because the field's default alone would not switch on the control's
    // own ShowHint.
    SetShowRGBHint(true);
}

// Rows grow from 7 to 13 cells and shrink back, each shifted by one half-width so that the cells
// interlock. Row 1 starts at (55, 20), row 7 at (19, 80) and row 13 at (55, 140). The starts 55
// and 19 fit a half-width of 6 only, since 55 - 6 * 6 = 19; another width needs other starts.
void TExtColorCubePanel::InitCells()
{
    const Integer W = FCubeSize.cx;
    std::size_t Next = 0;
    for (Integer Row = 1; Row <= 13; ++Row) {
        const Integer Cells = Row <= 7 ? Row + 6 : 20 - Row;
        const Integer FirstX = Row <= 7 ? 55 - W * (Row - 1) : 19 + W * (Row - 7);
        const Integer Y = 20 + 10 * (Row - 1);
        // Next runs on across the rows and walks the colour table once; its 127 entries must match
        // the row lengths added together.
        for (Integer i = 0; i < Cells; ++i, ++Next)
            FCubeCells[Next + 1] = {{FirstX + 2 * W * i, Y}, TColor(kCubeColors[Next])};
    }
}

// Tests a circle around each centre, not the hexagon itself. Neighbours in a row are 12 apart, so
// (61, 20) is 6 from both cell 1 and cell 2, and the lower number wins. A point near a side
// corner, such as (61, 23), belongs to no cell and gives -1.
Integer TExtColorCubePanel::CellAtPos(Integer X, Integer Y) const
{
    const Integer W = FCubeSize.cx;
    for (Integer i = 1; i <= 127; ++i) {
        const Integer dx = X - FCubeCells[std::size_t(i)].Center.X, dy = Y - FCubeCells[std::size_t(i)].Center.Y;
        if (dx * dx + dy * dy <= W * W) return i;
    }
    return -1;
}

// Only the hover state is dropped; the selected colour and cell stay.
void TExtColorCubePanel::ResetForDropDown()
{
    FHotIndex = -1;
    SetBounds(Left(), Top(), 182, 160);
}

void TExtColorCubePanel::SetShowRGBHint(bool Value)
{
    FShowRGBHint = Value;
    SetShowHint(Value);
}

// Red is the lowest byte: 0x663300 gives red 0, green 51, blue 102.
String TExtColorCubePanel::RGBHint(TColor Color)
{
    const uint32_t C = uint32_t(Color);
    return Format(u"Red: %d,  Green: %d,  Blue: %d",
                  {Integer(C & 0xFF), Integer((C >> 8) & 0xFF), Integer((C >> 16) & 0xFF)});
}

// A click passes its own cell number, which is kept without a search. With -1 the loop ends at the
// first match, and if there is none the colour is stored with no cell marked.
void TExtColorCubePanel::SetSelection(TColor Color, Integer Number)
{
    FSelectedColor = Color;
    if (Number < 0) {
        for (Integer i = 1; i <= 127 && Number < 0; ++i)
            if (FCubeCells[std::size_t(i)].Color == Color) Number = i;
    }
    FSelectedIndex = Number;
}

void TExtColorCubePanel::DrawHexagon(TCanvas& Canvas, Integer X, Integer Y, Integer h, Integer w)
{
    // The points run clockwise from the top tip. For centre (55, 20) with h = 3 and w = 6 they are
    // (55, 14), (61, 17), (61, 23), (55, 26), (49, 23) and (49, 17).
    const TPoint P[] = {{X, Y - 2 * h}, {X + w, Y - h}, {X + w, Y + h}, {X, Y + 2 * h}, {X - w, Y + h}, {X - w, Y - h}};
    Canvas.Polygon(P);
}

void TExtColorCubePanel::DrawCell(TCanvas& Canvas, Integer Number)
{
    if (!ValidCell(Number)) return;
    const TCubeCell& C = FCubeCells[std::size_t(Number)];
    const Integer W = FCubeSize.cx, H = FCubeSize.cy;
    Canvas.Pen()->SetColor(C.Color);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(C.Color);
    DrawHexagon(Canvas, C.Center.X, C.Center.Y, H, W);
    // Both rings lie within the cell's own hexagon, so redrawing the cell without a mark wipes
    // them out and needs no background repaint.
    auto Mark = [&](TColor Outer) {
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Pen()->SetColor(Outer);
        DrawHexagon(Canvas, C.Center.X, C.Center.Y, H, W - 1);
        Canvas.Pen()->SetColor(clWhite);
        DrawHexagon(Canvas, C.Center.X, C.Center.Y, H - 1, W - 2);
    };
    if (Number == FHotIndex) Mark(TColor(0x0000FF));
    // Drawn after the hot mark, so black covers red on a cell that is both.
    if (Number == FSelectedIndex) Mark(clBlack);
}

void TExtColorCubePanel::DrawCellNow(Integer Number)
{
    if (!HandleAllocated() || !ValidCell(Number)) return;
    TWindowCanvas W(Handle(), false);
    if (W.Canvas()) DrawCell(*W.Canvas(), Number);
}

void TExtColorCubePanel::Paint()
{
    TExtCustomColorSelectorPanel::Paint();
    for (Integer i = 1; i <= 127; ++i) DrawCell(*Canvas(), i);
}

void TExtColorCubePanel::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    const Integer i = CellAtPos(X, Y);
    if (i > 0 && i != FHotIndex) {
        const Integer Old = FHotIndex;
        // Changed before the old cell is redrawn, so that it loses its mark. DrawCellNow ignores
        // an old index of -1.
        FHotIndex = i;
        DrawCellNow(Old);
        DrawCellNow(i);
        if (FShowRGBHint) {
            Hint = RGBHint(FCubeCells[std::size_t(i)].Color);
            // Takes down the hint on show, as its text belongs to the previous cell.
            if (Application) Application->CancelHint();
        }
    } else if (i < 0 && FShowRGBHint) {
        Hint.clear();
        if (Application) Application->CancelHint();
    }
}

void TExtColorCubePanel::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const Integer i = CellAtPos(X, Y);
    if (i < 0) return;
    const Integer Old = FSelectedIndex;
    // With the selection cleared first, the old cell is redrawn without its black ring. A press
    // that misses the cells has already returned and changes nothing.
    FSelectedIndex = -1;
    DrawCellNow(Old);
    SetSelection(FCubeCells[std::size_t(i)].Color, i);
    DrawCellNow(i);
    if (OnSelect) OnSelect(this);
}

// ShouldHide waits for the release, so OnSelect has already run for the press. It is called
// wherever on the panel the button comes up.
void TExtColorCubePanel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
    ShouldHide();
}

}  // namespace gw
