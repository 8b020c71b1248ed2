// Fuzz target: the cell painter. One cell face of arbitrary text, text kind and flags, alignment,
// fixed-cell look, control style, graphic type and graphic values is painted, selected or not,
// onto a picture, with no grid behind it: nothing may crash and nothing may be raised.
#include "fuzz/fuzz_support.h"

#include "grid/model/cell_graphic.h"
#include "grid/model/cell_painter.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/pen.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"

#include <memory>

namespace {

using namespace gw;

// The switches of the first byte.
constexpr uint8_t FixedCellBit = 1, WordWrapBit = 2, UrlBit = 4, FilterBit = 8, SortBit = 16, FrameBit = 32,
                  GraphicBit = 64, SelectedBit = 128;

// Turns the first eight bytes into one face, reading Data[0] to Data[7], so the caller must have
// checked the size. Most bytes feed several fields, so those fields vary together; the remainders
// keep the enum casts within a fixed range. Graphic may be null. It is borrowed, not owned, and
// must be filled in beforehand, since its alignments and type are copied here.
TCellFace FaceOf(const uint8_t* Data, const String& Text, const String& Caption, TCellGraphic* Graphic)
{
    const uint8_t switches = Data[0];
    TCellFace f;
    f.Col = f.RealCol = 1 + Data[1] % 3;
    f.Row = 1 + Data[1] / 64;
    // The right edge is at most 1 + 20 + 199 = 220 and the bottom at most 1 + 10 + 59 = 70, so the
    // cell lies inside the 300 by 120 picture.
    f.Rect = Rect(1, 1, 1 + 20 + Data[7] % 200, 1 + 10 + Data[6] % 60);
    f.State = (switches & SelectedBit) ? gdSelected : 0;
    f.GridLineWidth = Data[4] % 3;
    // Multiplying by 0x10101 repeats the byte in all three colour channels, so the XOR leaves the
    // top byte zero.
    f.BrushColor = TColor(0x00F0E0D0 ^ (Data[3] * 0x10101));
    f.Font->SetSize(6 + Data[2] % 12);
    f.Look.HA = TAlignment(Data[2] % 3);
    // Dividing by 3 first makes this choice independent of HA: a byte of 7 gives HA 1 and VA 2.
    f.Look.VA = TVAlignment((Data[2] / 3) % 3);
    f.Look.WW = (switches & WordWrapBit) != 0;
    f.FixedCell = (switches & FixedCellBit) != 0;
    if (f.FixedCell) {
        f.FixedFill.Kind = TFixedFill::TKind(Data[3] % 4);
        f.FixedFill.ColorTo = TColor(Data[5] * 0x10203);
        f.FixedEdges = TFixedEdges{TGridLook(Data[3] % 10), TColor(0x808080), (Data[4] & 1) != 0, (Data[4] & 2) != 0};
    }
    // Remainder 3 falls back to ctkPlain, so the cast sees no other value above 2.
    f.TextKind = TCellTextKind(Data[1] % 4 == 3 ? ctkPlain : Data[1] % 4);
    f.Text = Text;
    f.TextFlags = DT_EDITCONTROL | DT_NOPREFIX | (f.Look.WW ? DT_WORDBREAK : DT_SINGLELINE);
    f.Url = (switches & UrlBit) != 0;
    f.FilterGlyph = (switches & FilterBit) != 0;
    if (switches & SortBit) {
        TSortIndicator& s = f.Sort.emplace();
        s.IndexShow = Data[5] & 1;
        // Runs from -1 to 3, so an index below zero is painted too.
        s.Index = Data[5] % 5 - 1;
        s.Descending = Data[5] & 2;
        f.SortBesideText = true;
    }
    if (switches & FrameBit) f.SelectionFrame = TSelectionFrame{true, true, true, true, clBlack, true, f.Rect};
    // The borders' handler is asked with the painter's pen, as the grid's event is.
    const TCellBorders sides = TCellBorders(Data[6] % 16);
    const Integer penWidth = 1 + Data[4] % 4;
    // Captures by value because the painter calls this after FaceOf has returned and its locals
    // are gone.
    f.Borders.Sides = [sides, penWidth](TPen& Pen, TCellBorders& Sides) {
        Pen.SetWidth(penWidth);
        Sides = sides;
    };
    f.FocusRect = Data[7] & 1;
    if (Graphic) {
        TFaceGraphic& g = f.Graphic.emplace();
        g.Graphic = Graphic;
        g.Width = Data[6] % 40;
        g.Height = Data[7] % 40;
        g.HAlign = Graphic->CellHAlign;
        g.VAlign = Graphic->CellVAlign;
        g.Enabled = Data[4] & 4;
        g.Checked = Data[7] & 2;
        g.Grayed = Data[7] & 4;
        g.Check.Kind = Graphic->CellType;
        g.Check.Size = 13;
        g.CheckLook.Style = TControlStyle(Data[4] % 7);
        g.RadioLook.ControlStyle = g.ControlStyle = TControlStyle(Data[4] % 7);
        g.RadioLook.CellText = Caption;
        g.Value = Data[7] / 25.0;
        g.IntValue = Data[7] - 64;
        g.RawText = Text;
        g.Node.Type = TCellNodeType(Data[3] % 5);
        g.Node.Indent = Data[5] % 30;
        // Taken from another byte than Indent, so it can be the larger of the two.
        g.Node.OwnIndent = Data[6] % 60;
        g.Node.Stubs = true;
        g.XPLook.Steps = Data[5] % 20;
    }
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8) return 0;
    static TBitmap picture(300, 120);
    // The rest: the cell text, a NUL, the graphic's caption.
    const String rest = gw::fuzz::FuzzText(gw::fuzz::Bytes(data + 8, size - 8));
    const size_t nul = rest.find(u'\0');
    const String text = rest.substr(0, nul);
    const String caption = nul == String::npos ? String() : rest.substr(nul + 1);
    // Declared outside the try block so that it outlives the face, which keeps only a raw pointer
    // to it. Without GraphicBit it stays null and FaceOf adds no graphic.
    std::unique_ptr<TCellGraphic> graphic;
    if (data[0] & GraphicBit) {
        graphic = std::make_unique<TCellGraphic>();
        graphic->CellType = TCellType(data[5] % 33);
        graphic->CellHAlign = TCellHAlign(data[6] % 6);
        graphic->CellVAlign = TCellVAlign((data[6] / 6) % 6);
        graphic->CellBoolean = data[7] & 1;
        // The signed cast gives negative angles as well: a byte of 200 becomes -56, then -168.
        graphic->CellAngle = int8_t(data[7]) * 3;
        graphic->CellIndex = data[7] * 0x10101;
        // Start (0 to 36) and length (0 to 25) are not fitted to the text, so the marked range may
        // pass its end.
        graphic->CellErrFrom = data[4] / 7;
        graphic->CellErrLen = data[3] / 10;
        graphic->CellText = caption;
        if (graphic->CellType == ctRadio) {
            auto items = std::make_unique<TStringList>();
            items->SetText(text);
            graphic->AdoptCellBitmap(std::move(items));
        }
    }
    try {
        (void)DrawCellFace(*picture.Canvas(), FaceOf(data, text, caption, graphic.get()));
    } catch (const gw::Exception&) {
        gw::fuzz::Fail("painting raised");
    }
    return 0;
}
