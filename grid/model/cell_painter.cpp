// The cell painter: a cell face painted in a fixed order - its own scroll bar, the looks of
// fixed cells, the modified mark, buttons that are always shown, text (plain, mark-up or rich),
// the selection rectangle, borders, the cell graphic, the owner's drawing and the focus
// rectangle - and the glyphs it draws, all without a grid.
#include "grid/model/cell_painter.h"

#include "grid/foundation/bitmap_drawing.h"
#include "grid/foundation/cell_button_tone.h"
#include "grid/foundation/cell_shapes.h"
#include "grid/foundation/colour_arithmetic.h"
#include "grid/foundation/file_picture.h"
#include "grid/foundation/gradients.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/markup_renderer.h"
#include "grid/model/cell_node.h"
#include "grid/model/cell_paint_geometry.h"
#include "grid/model/control_look.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/frame_controls.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/pen.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/string_list.h"
#include "platform/ui/scroll_bar_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <variant>

namespace gw {

namespace {

// What the filter glyph takes of a cell's right side from its plain text, and from mark-up, and
// how far left of the cell's right edge it stands.
constexpr Integer FilterGlyphRoom = 16;
constexpr Integer MarkupFilterGlyphRoom = 18;
constexpr Integer FilterGlyphWidth = 16;

// The pen position stays at (X2, Y2). Callers that draw a bent line go on from there with LineTo,
// so the direction of a Line call matters.
void Line(TCanvas& C, Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    C.MoveTo(X1, Y1);
    C.LineTo(X2, Y2);
}

void DrawGlyph(TCanvas& C, StringView Name, Integer X, Integer Y)
{
    if (const TBitmap* g = GridGlyph(Name)) DrawTransparentBitmap(C, g, clNone, Bounds(X, Y, g->Width(), g->Height()));
}

// The painter's working state: the canvas, the face and the rectangle its steps narrow.
struct TFacePainter {
    TFacePainter(TCanvas& ACanvas, const TCellFace& AFace) : C(ACanvas), F(AFace), R(AFace.Rect) {}
    TCanvas& C;
    const TCellFace& F;
    // Starts as the face's rectangle. The scroll bar, the row indicator and the buttons take their
    // strips from it, and DrawCellFace gives back those of the last two once the body is painted.
    TRect R;
    // The drawn text's width plus 2, set by DrawPlainText and DrawMarkupText and read by
    // DrawGraphic to put the graphic beside the text. It stays 0 for rich text, which
    // PlaceCellGraphic takes as none measured.
    Integer TextWidth = 0;
    // Width of a graphic aligned haLeft; DrawPlainText moves the sort indicator right by it when
    // the text is left-justified.
    Integer SortGlyphOffset = 0;
    Integer ScrollPos = 0;
    TPaintedFace Result;
};

Integer PaintScrollBar(TFacePainter& P)
{
    // The face must have a ScrollBar here. R loses the bar's width first, so the bar fills the
    // strip just given up. The returned position is the number of pixels PaintBody moves the text
    // up.
    const TFaceScrollBar& b = *P.F.ScrollBar;
    P.R.Right -= b.Width;
    DrawScrollBar(P.C, Bounds(P.R.Right, P.R.Top, b.Width, b.Height), sbVertical, b.Layout, true);
    return b.Position;
}

void PaintFixedFill(TFacePainter& P)
{
    const TFixedFill& f = P.F.FixedFill;
    if (f.Kind == TFixedFill::None) return;
    TRect r = P.R;
    if (f.Taller) ++r.Bottom;
    TCanvas& c = P.C;
    switch (f.Kind) {
    case TFixedFill::Gradient: DrawGradientRect(c, f.Color, f.ColorTo, 64, r, false); break;
    case TFixedFill::Mirror:
        DrawMirrorGradientRect(c, r, f.Color, f.ColorTo, f.MirrorColor, f.MirrorColorTo, true, f.Border,
                               f.SideLinesOnly, true);
        break;
    // The first colour is whatever the canvas brush holds, so this step depends on DrawCellFace
    // having set BrushColor before it.
    case TFixedFill::BrushMirror:
        DrawMirrorGradientRect(c, r, c.Brush()->Color(), f.ColorTo, f.MirrorColor, f.MirrorColorTo, true, f.Border,
                               f.SideLinesOnly, true);
        break;
    case TFixedFill::None: break;
    }
}

// The row indicator in front of the cell; how far the cell's left edge moved.
Integer PaintRowIndicator(TFacePainter& P)
{
    // The result is the amount R.Left moves: a bitmap 16 wide is drawn at Left + 2 and the cell
    // then starts at Left + 18. DrawCellFace subtracts it again after the borders, so the borders
    // leave the indicator out while the later steps cover it.
    TBitmap* b = P.F.RowIndicator;
    if (!b) return 0;
    Integer y = P.R.Top;
    if (P.F.IndicatorAlign == vtaCenter) y = P.R.Top + (P.R.Bottom - P.R.Top - b->Height()) / 2;
    if (P.F.IndicatorAlign == vtaBottom) y = P.R.Bottom - b->Height();
    DrawTransparentBitmap(P.C, b, clNone, Bounds(P.R.Left + 2, y, b->Width(), b->Height()));
    P.R.Left += b->Width() + 2;
    return b->Width() + 2;
}

void PaintFixedEdges(TFacePainter& P)
{
    const TFixedEdges& e = *P.F.FixedEdges;
    TCanvas& c = P.C;
    TRect r = P.R;
    // A dark line along the bottom, then a white one from WhiteRight leftwards along the top and
    // down the left side. The looks differ in where the top line starts.
    const auto darkThenWhite = [&](Integer WhiteRight) {
        c.Pen()->SetColor(e.Dark);
        Line(c, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
        c.Pen()->SetColor(clWhite);
        Line(c, WhiteRight, r.Top + 1, r.Left + 1, r.Top + 1);
        c.LineTo(r.Left + 1, r.Bottom - 1);
    };
    switch (e.Look) {
    case glClassic: {
        ++r.Top;
        ++r.Bottom;
        ++r.Left;
        TRect edge = r;
        DrawEdge(c, edge, BDR_RAISEDINNER, BF_LEFT);
        edge = r;
        DrawEdge(c, edge, BDR_RAISEDINNER, BF_TOP);
        edge = r;
        DrawEdge(c, edge, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
        c.Pen()->SetColor(clBlack);
        Line(c, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
        c.LineTo(r.Left - 1, r.Bottom - 1);
        break;
    }
    case glZEQ:
    case glXP:
        ++r.Bottom;
        if (e.HorzLine) darkThenWhite(r.Right - 2);
        break;
    case glSoft:
        ++r.Right;
        ++r.Bottom;
        if (e.HorzLine) darkThenWhite(r.Right);
        if (e.VertLine) {
            c.Pen()->SetColor(e.Dark);
            Line(c, r.Right - 2, r.Top, r.Right - 2, r.Bottom - 1);
            c.Pen()->SetColor(clWhite);
            Line(c, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
        }
        break;
    default: break;
    }
}

void PaintFixedRightLines(TFacePainter& P)
{
    const TFixedRightLines& l = *P.F.FixedRightLines;
    TCanvas& c = P.C;
    const TRect& r = P.R;
    c.Pen()->SetColor(TColor(0x808080));
    c.Pen()->SetWidth(1);
    if (l.HorzLines) {
        Line(c, r.Left - 1, r.Top - 1, r.Right + 1, r.Top - 1);
        Line(c, r.Left - 1, r.Bottom + 1, r.Right + 1, r.Bottom + 1);
    }
    if (l.VertLines) {
        Line(c, r.Left - 1, r.Top - 1, r.Left - 1, r.Bottom + 1);
        Line(c, r.Right + 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
    }
}

void PaintAlwaysButtons(TFacePainter& P)
{
    const TAlwaysButtons& b = *P.F.Buttons;
    // Each button takes 16 pixels off the right side, so with both the spin buttons stand left of
    // the combo button and the body loses 32.
    if (b.Combo) {
        DrawComboDropButton(P.C, b.Wnd, Rect(P.R.Left - 2, P.R.Top - 1, P.R.Right + 1, P.R.Bottom), b.Look, b.State,
                            b.Tones);
        P.R.Right -= 16;
    }
    if (b.Spin) {
        DrawSpinButtons(P.C, b.Wnd, P.R, b.Look, b.State, b.Tones);
        P.R.Right -= 16;
    }
}

void PaintBackground(TFacePainter& P)
{
    const TFaceBackground& bg = P.F.Background;
    TCanvas& c = P.C;
    const Integer g = P.F.GridLineWidth;
    if (bg.Bitmap) {
        TRect r = P.R;
        r.Left -= g - 1;
        r.Top -= g - 1;
        if (bg.Tile)
            TileBackgroundBitmap(c, *bg.Bitmap, bg.Offset, r);
        else
            DrawBackgroundBitmap(c, *bg.Bitmap, bg.At, r);
    }
    if (!bg.Gradient) return;
    const TRect r = Rect(P.R.Left - 1, P.R.Top - g, P.R.Right, P.R.Bottom + g - 1);
    // The end colours are taken where this cell's edges lie along Extent, so that neighbouring
    // cells carry on one gradient: with Extent 400 and edges at 100 and 200, the bands run from
    // the colour at 100 to the colour at 200 of 400.
    const TColor from = BlendColors(bg.Color, bg.ColorTo, 0, bg.Extent, bg.Horizontal ? r.Left : r.Top);
    const TColor to = BlendColors(bg.Color, bg.ColorTo, 0, bg.Extent, bg.Horizontal ? r.Right : r.Bottom);
    c.Brush()->SetColor(to);
    c.Pen()->SetColor(to);
    PaintGradientBands(c, from, to, 128, r, bg.Horizontal);
}

void PaintSelectionFrame(TFacePainter& P)
{
    const TSelectionFrame& s = *P.F.SelectionFrame;
    TCanvas& c = P.C;
    const Integer g = P.F.GridLineWidth;
    const TRect& r = P.R;
    c.Pen()->SetColor(s.Color);
    c.Pen()->SetWidth(2);
    if (s.Left) Line(c, r.Left - g + 1, r.Bottom, r.Left - g + 1, r.Top - g);
    if (s.Right) Line(c, r.Right - 1, r.Bottom, r.Right - 1, r.Top - g);
    const Integer right = s.Right ? r.Right - 1 : r.Right;
    if (s.Top) Line(c, r.Left - g, r.Top - g + 1, right, r.Top - g + 1);
    if (s.Bottom) Line(c, r.Left - g, r.Bottom, right, r.Bottom);
    // The resizer is a square from 4 pixels inside R's corner to the corner of s.Cell. The brush
    // colour is put back because DrawRichText fills the text's place with it afterwards.
    if (s.Resizer) {
        const TColor saved = c.Brush()->Color();
        c.Brush()->SetColor(s.Color);
        c.Rectangle(r.Right - 4, r.Bottom - 4, s.Cell.Right, s.Cell.Bottom);
        c.Brush()->SetColor(saved);
    }
    // PaintFixedEdges sets the pen's colour but not its width, so a pen left 2 wide would thicken
    // its lines.
    c.Pen()->SetWidth(1);
}

Integer SortIndicatorY(const TCellFace& F, const TRect& Cell)
{
    // The result is the indicator's centre, not its top; the plain arrow reaches 4 pixels each way
    // from it. A cell from 0 to 30 gives 8 at the top, 15 centred and 22 at the bottom.
    if (F.Look.VA == vtaCenter) return Cell.Top + (Cell.Bottom - Cell.Top) / 2;
    if (F.Look.VA == vtaBottom) return Cell.Bottom - 8;
    return Cell.Top + 8;
}

void DrawRichText(TFacePainter& P, const TRect& R)
{
    TCanvas& c = P.C;
    // A rectangle in the brush's colour clears the place before the text is drawn. With
    // UnfocusedSelection it is left out, and what was painted there stays. The clear brush then
    // keeps the text from filling its background, and the steps after need the solid one again.
    c.Pen()->SetColor(c.Brush()->Color());
    if (!P.F.UnfocusedSelection) c.Rectangle(R);
    c.Brush()->SetStyle(bsClear);
    if (P.F.RichText) {
        // Right to left the text lies in the cell's mirrored place and reads as left to right:
        // it is drawn run by run, and a mirrored canvas would put the last run first.
        const TRect at = UnmirroredRect(c, P.F.Mirror, R);
        const TCanvasOrientationScope leftToRight(c, false, 0);
        P.F.RichText(c, at);
    }
    c.Brush()->SetStyle(bsSolid);
    c.Font()->SetColor(clBlack);
}

// The filter glyph keeps its corner free of text.
void DrawMarkupText(TFacePainter& P, TRect R)
{
    const TCellFace& F = P.F;
    TCanvas& c = P.C;
    // R is a copy, so the room taken here counts for this text alone. With Sort the text ends 10
    // pixels earlier and the indicator's centre goes 2 pixels right of that end, 8 inside the old
    // one.
    if (F.FilterGlyph) R.Right -= MarkupFilterGlyphRoom;
    R.Left -= 1;
    if (F.Sort) R.Right -= 10;
    TMarkupDrawArgs args;
    args.Canvas = &c;
    args.Text = F.Text;
    // The place is worked out before the orientation scope opens: UnmirroredRect asks the canvas
    // for its current orientation and would find it already left to right inside the scope.
    args.Rect = UnmirroredRect(c, F.Mirror, R);
    args.ShadowColor = TColor(0x808080);
    args.AnchorColor = F.URLColor;
    args.BlinkOn = F.Markup.BlinkOn;
    args.HoverMode = F.Markup.HoverMode;
    args.HoverAnchor = F.Markup.HoverAnchor;
    args.PictureCache = F.Markup.PictureCache;
    args.PictureContainer = F.Markup.PictureContainer;
    args.Selected = (F.State & gdSelected) != 0;
    args.WordWrap = F.Look.WW;
    args.BiDiMode = F.Markup.BiDiMode;
    {
        const TCanvasOrientationScope leftToRight(c, false, 0);
        P.TextWidth = ::gw::DrawMarkupText(args).UsedWidth + 2;
    }
    if (F.Sort) DrawSortIndicator(c, *F.Sort, SortIndicatorY(F, P.R), R.Right + 2);
}

void DrawPlainText(TFacePainter& P, TRect R)
{
    const TCellFace& F = P.F;
    TCanvas& c = P.C;
    const TAlignment ha = F.Look.HA;
    if (ha == taCenter && F.Sort) R.Left += 10;
    if (F.Url) {
        c.Font()->SetStyle(c.Font()->Style() | fsUnderline);
        c.Font()->SetColor(F.URLColor);
    }
    c.SetBkMode(TRANSPARENT);
    if (F.FilterGlyph) R.Right -= FilterGlyphRoom;
    // This call draws nothing. It is made just for a face with a graphic, since DrawGraphic is the
    // one reader of TextWidth. m is a copy because DT_CALCRECT writes the measured size into the
    // rectangle.
    if (F.Graphic && !F.Text.empty()) {
        TRect m = R;
        c.DrawText(F.Text, m, F.TextFlags | DT_CALCRECT);
        P.TextWidth = m.Right - m.Left + 2;
    }
    {
        // Right to left the text reads from its mirrored place, not mirror-image.
        TRect at = UnmirroredRect(c, F.Mirror, R);
        const TCanvasOrientationScope leftToRight(c, false, 0);
        c.DrawText(F.Text, at, F.TextFlags);
    }
    if (F.Sort) {
        TRect cell = P.R;
        if (F.FilterGlyph) cell.Right -= FilterGlyphRoom;
        // q is the text's width, held to the cell less 16 pixels so that the indicator keeps its
        // room beside a long text. In a cell from 0 to 100 without a haLeft graphic,
        // left-justified text 60 wide puts the centre at 70, text 200 wide at 84 + 10 = 94.
        const Integer q = std::max(0, std::min(cell.Right - cell.Left - 16, c.TextWidth(F.Text)));
        Integer x = cell.Left + 8;
        if (ha == taLeftJustify) x = cell.Left + q + P.SortGlyphOffset + 10;
        if (ha == taRightJustify) x = cell.Right - q - 10;
        if (F.SortBesideText) DrawSortIndicator(c, *F.Sort, SortIndicatorY(F, cell), x);
    }
    if (F.Url) c.Font()->SetStyle(c.Font()->Style() & ~fsUnderline);
}

void DrawFaceText(TFacePainter& P, TRect R)
{
    const TCellFace& F = P.F;
    // R is a copy: the offsets, the graphic's room and the indent narrow the text alone, and P.R
    // stays whole for DrawGraphic, which finds the graphic's place itself.
    R.Left += F.Offset.X;
    R.Top += F.Offset.Y;
    if (!F.OffsetTopLeftOnly) R.Right -= F.Offset.X;
    const TAlignment ha = F.Look.HA;
    if (F.Graphic) {
        const TFaceGraphic& g = *F.Graphic;
        if (ha == taLeftJustify && g.HAlign == haBeforeText) R.Left += g.Width;
        if (g.HAlign == haLeft) P.SortGlyphOffset = g.Width;
        if (g.HAlign == haAfterText) R.Right -= g.Width;
        if (ha != taLeftJustify && g.HAlign == haBeforeText) R.Left += g.Width;
        if (g.VAlign == vaAboveText) R.Top += g.Height;
        if (g.VAlign == vaUnderText) R.Bottom -= g.Height;
    }
    R.Left += F.TextIndent;
    if (F.TextKind == ctkRichText)
        DrawRichText(P, R);
    else if (F.TextKind == ctkMarkup)
        DrawMarkupText(P, R);
    else
        DrawPlainText(P, R);
}

void PaintBody(TFacePainter& P)
{
    const TCellFace& F = P.F;
    TCanvas& c = P.C;
    // bcSelection changes just the colours that are given, clNone leaving the canvas as it is.
    // bcSaved sets the face's own colours again, since the modified mark or a background callback
    // may have changed them.
    if (F.BodyColours == TCellFace::bcSelection) {
        if (F.SelectionBrush != clNone) c.Brush()->SetColor(F.SelectionBrush);
        if (F.SelectionFont != clNone) c.Font()->SetColor(F.SelectionFont);
    } else if (F.BodyColours == TCellFace::bcSaved) {
        c.Brush()->SetColor(F.BrushColor);
        c.Font()->SetColor(F.Font->Color());
    }
    if (F.FilterGlyph && F.FilterBitmap)
        DrawTransparentBitmap(c, F.FilterBitmap, F.FilterKey, Bounds(P.R.Right - FilterGlyphWidth, P.R.Top, 0, 0));
    PaintBackground(P);
    if (F.SelectionFrame) PaintSelectionFrame(P);
    TRect textRect = P.R;
    if (F.TextInset) {
        textRect.Left += F.GridLineWidth;
        textRect.Top += F.GridLineWidth;
    }
    // A scrolled cell shows its text moved up, cut at the cell's edges.
    const Integer saved = P.ScrollPos > 0 ? c.SaveDC() : 0;
    // SaveDC and RestoreDC run under the same test, so they stay a pair and the narrowed clip ends
    // with this cell's text. A position of 12 raises the text by 12 pixels.
    if (P.ScrollPos > 0) {
        c.IntersectClipRect(P.R);
        textRect.Top -= P.ScrollPos;
    }
    if (F.DrawText) DrawFaceText(P, textRect);
    if (P.ScrollPos > 0) c.RestoreDC(saved);
}

void PaintBorders(TFacePainter& P, TRect R)
{
    const TFaceBorders& b = P.F.Borders;
    TCanvas& c = P.C;
    TPen saved;
    saved.Assign(c.Pen());
    TCellBorders sides = 0;
    // Sides may restyle the canvas pen and picks the sides to draw. The four pens below start as
    // copies of that pen, so its look holds wherever SidePens changes nothing. The pen saved above
    // is put back on both ways out.
    if (b.Sides) b.Sides(*c.Pen(), sides);
    // Most cells have no border of their own: nothing to draw, only the pen to put back.
    if (sides == 0 && !b.SidePens) {
        c.SetPen(&saved);
        return;
    }
    TPen left, top, right, bottom;
    left.Assign(c.Pen());
    top.Assign(c.Pen());
    right.Assign(c.Pen());
    bottom.Assign(c.Pen());
    if (b.SidePens) b.SidePens(left, top, right, bottom);
    // Half the pen's width, rounded up, to draw a wide line further inside: widths 1 and 2 give 1,
    // width 3 gives 2. It is read from the canvas pen, not from the four side pens, and counts
    // only where VertLines or HorzLines is set.
    const Integer h = (c.Pen()->Width() + 1) / 2;
    const Integer lx = b.VertLines ? h : 0, ly = b.HorzLines ? h : 0;
    const Integer g = P.F.GridLineWidth;
    R.Left += lx;
    R.Bottom -= ly;
    if (sides & cbLeft) {
        c.SetPen(&left);
        Line(c, std::max(0, R.Left), R.Top, std::max(0, R.Left), R.Bottom);
    }
    R.Right -= lx;
    if (sides & cbRight) {
        c.SetPen(&right);
        Line(c, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    }
    if (sides & cbTop) {
        c.SetPen(&top);
        R.Top += ly;
        const Integer y = g != 0 ? std::max(0, R.Top - g) : R.Top + 1;
        Line(c, R.Left, y, R.Right, y);
    }
    if (sides & cbBottom) {
        c.SetPen(&bottom);
        Line(c, R.Left - g - 1, R.Bottom - 1, R.Right, R.Bottom - 1);
    }
    c.SetPen(&saved);
}

void PaintTreeLines(TFacePainter& P)
{
    const TTreeLines& t = *P.F.Tree;
    TCanvas& c = P.C;
    TRect r = P.R;
    c.Pen()->SetColor(t.Color);
    c.Pen()->SetWidth(1);
    const Integer indent = t.Indent;
    r.Left = t.RowIndent;
    // The branch line's column: with an indent of 12 and a row indent of 36 it is 36 - 12 + 6 + 2
    // = 32. DrawNodeGlyph uses the same sum for its stubs, so the two must change together for the
    // lines to meet.
    const Integer x = r.Left - indent + indent / 2 + 2;
    const Integer mid = r.Top + (r.Bottom - r.Top) / 2;
    const Integer level = t.Level;
    if (level > 0) Line(c, x, mid, t.Full ? r.Right : r.Left + 4, mid);
    // SpanType 1 draws the branch line down to the middle of the row, where the row's own line
    // leaves it; 2 carries it through the row and 4 pixels past the bottom, towards the next one.
    if (t.SpanType == 1) Line(c, x, r.Top, x, mid);
    if (t.SpanType == 2) Line(c, x, r.Top, x, r.Bottom + 4);
    // One line for each level, an indent apart: with x at 32, an indent of 12 and level 2 they
    // stand at 20 and 8. A line runs on past the bottom when this is not the last row and
    // NextLevel is not 0. Otherwise it stops at mid-row and bends right to the line beside it,
    // except the leftmost, which just ends.
    for (Integer i = 1; i <= level; ++i) {
        const Integer xi = x - indent * i;
        Line(c, xi, r.Top, xi, mid);
        if (t.LastRow) {
            if (i < level) c.LineTo(x + indent - indent * i, mid);
        } else if (t.NextLevel != 0) {
            c.LineTo(xi, r.Bottom + 4);
        } else if (i < level) {
            c.LineTo(x + indent - indent * i, mid);
        }
    }
    c.Pen()->SetStyle(psSolid);
}

void DrawCheckTypeGraphic(TFacePainter& P, const TFaceGraphic& G, const TRect& Area)
{
    TCheckBoxPlacement place = G.Check;
    place.Area = Area;
    const TRect box = CheckBoxPlace(place);
    // One item without a caption. DrawRadioGlyph counts Checked from 0, so 0 marks that item; -2
    // marks none, whereas -1 would make it compare captions with Look.CellText.
    if (G.Graphic->CellType == ctRadioButton) {
        DrawRadioGlyph(P.C, G.RadioLook, box, 1, G.Graphic->CellBoolean ? 0 : -2, false, !G.Enabled, nullptr, false,
                       G.ControlStyle, 1.0, false);
        return;
    }
    DrawCheckGlyph(P.C, G.CheckLook, box, G.Checked, G.Enabled, G.Grayed);
}

void DrawRotatedText(TFacePainter& P, const TFaceGraphic& G, TRect R)
{
    TCanvas& c = P.C;
    const String& text = G.RawText;
    const Integer angle = G.Graphic->CellAngle;
    // Measured before the font is turned, because PlaceRotatedText wants the extent of the
    // unrotated text.
    const TSize extent = c.TextExtent(text);
    InflateRect(R, -2, -2);
    // Right to left the turned text lies in the cell's mirrored place, aligned from its other
    // side, and is drawn as left to right: a turned run is not as wide as its text, so the
    // canvas cannot mirror its place, and its glyphs must not show mirror-image.
    const bool mirrored = P.F.Mirror.RightToLeft;
    TAlignment ha = P.F.Look.HA;
    if (mirrored && ha != taCenter) ha = ha == taLeftJustify ? taRightJustify : taLeftJustify;
    const TRect at = UnmirroredRect(c, P.F.Mirror, R);
    const TPoint origin = PlaceRotatedText(at, angle, extent, ha, P.F.Look.VA);
    TFont saved;
    saved.Assign(c.Font());
    // The orientation counts in tenths of a degree: 45 degrees is 450.
    c.Font()->SetOrientation(angle * 10);
    c.Brush()->SetStyle(bsClear);
    {
        const TCanvasOrientationScope leftToRight(c, false, 0);
        c.TextRect(at, origin.X, origin.Y, text);
    }
    c.SetFont(&saved);
    c.Brush()->SetStyle(bsSolid);
    if (P.F.Sort) DrawSortIndicator(c, *P.F.Sort, R.Top + 8, R.Right - 10);
}

// A bit button's glyph, drawn transparently: before the caption, or centred alone where it fits
// (Text's left edge then moves past it).
void DrawBitButtonGlyph(TCanvas& C, const TCellGraphic& G, const TRect& At, TRect& Text)
{
    const TBitmap* glyph = G.Bitmap();
    if (!glyph || glyph->Empty()) return;
    Integer y = (At.Height() - glyph->Height()) / 2;
    if (y < 1) y = 3;
    Integer x = At.Left + 3;
    // Beside a caption a glyph 16 wide stands at Left + 3 and the text starts at Left + 23. A
    // glyph as wide as the button or wider is placed the same way, caption or not.
    if (G.CellText.empty() && glyph->Width() < At.Width())
        x = At.Left + (At.Width() - glyph->Width()) / 2;
    else
        Text.Left = x + glyph->Width() + 4;
    DrawTransparentBitmap(C, glyph, clNone, Bounds(x, At.Top + y, glyph->Width(), glyph->Height()));
}

void DrawButtonGraphic(TFacePainter& P, const TFaceGraphic& G, TRect At, bool Enabled)
{
    const TCellGraphic& gr = *G.Graphic;
    TCanvas& c = P.C;
    const TRect cell = P.R;
    if (gr.CellType == ctExpand) At = Rect(cell.Right - 13, cell.Top, cell.Right, cell.Top + 13);
    // Handed back to the caller of DrawCellFace: where the button starts, measured from P.R, which
    // has grown by a pixel on each side by then.
    P.Result.ButtonOffset = Point(At.Left - cell.Left, At.Top - cell.Top);
    const TColor savedBrush = c.Brush()->Color();
    TCellButtonState state = gr.CellBoolean ? TCellButtonState::Pressed : TCellButtonState::Normal;
    if (!gr.CellBoolean && G.Hot) state = TCellButtonState::Hot;
    if (!Enabled && gr.CellType != ctExpand) state = TCellButtonState::Disabled;
    DrawCellButtonFace(c, G.Wnd, At, G.ButtonLook, state, G.Tones);
    if (gr.CellBoolean) OffsetRect(At, 1, 1);
    if (gr.CellType == ctExpand) {
        c.Pen()->SetColor(clBlack);
        const Integer r = cell.Right, t = cell.Top;
        // CellVar counts as expanded just when it holds a bool that is true; another kind of value
        // reads as not expanded. The arrow's tip is up while not expanded and down when expanded.
        const bool expanded = std::holds_alternative<bool>(gr.CellVar) && std::get<bool>(gr.CellVar);
        if (!expanded) {
            Line(c, r - 10, t + 8, r - 7, t + 5);
            c.LineTo(r - 3, t + 9);
        } else {
            Line(c, r - 10, t + 5, r - 7, t + 8);
            c.LineTo(r - 3, t + 4);
        }
    } else {
        TRect text = At;
        ++text.Left;
        if (gr.CellType == ctBitButton) DrawBitButtonGlyph(c, gr, At, text);
        if (!gr.CellText.empty()) {
            c.SetBkMode(TRANSPARENT);
            // The custom tones colour the caption as they colour the face: by the button's state.
            const TColor savedFont = c.Font()->Color();
            const TColor toned = StateTone(G.Tones, state).TextColor;
            if (G.ButtonLook == TCellButtonLook::Custom && toned != clNone) c.Font()->SetColor(toned);
            // DT_VCENTER works only together with DT_SINGLELINE, so a caption with a carriage
            // return is wrapped from the top, and one without stays on one line in the middle, cut
            // with an ellipsis if too long.
            const bool lines = gr.CellText.find(u'\r') != String::npos;
            c.DrawText(gr.CellText, text,
                       DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | (lines ? DT_WORDBREAK : DT_SINGLELINE));
            c.Font()->SetColor(savedFont);
        }
    }
    c.Brush()->SetColor(savedBrush);
}

// Pictures and image-list images of a cell, in the place At the layout gave them.
void DrawImageGraphic(TCanvas& C, const TFaceGraphic& G, const TRect& At)
{
    const TCellGraphic& gr = *G.Graphic;
    const TCustomImageList* list = G.Images;
    switch (gr.CellType) {
    case ctImageList:
        if (list) list->Draw(&C, At.Left, At.Top, gr.CellIndex, true);
        break;
    case ctDataImage:
        // The cell's value picks the image; a value past the list draws nothing.
        if (list) {
            // A cell value of 2 with a CellIndex of 3 draws image 5. Both ends are checked because
            // the sum may also fall below 0.
            const Integer index = G.IntValue + gr.CellIndex;
            if (index >= 0 && index < list->Count()) list->Draw(&C, At.Left, At.Top, index, true);
        }
        break;
    case ctImages:
        if (list && gr.IntList()) {
            const TIntList& images = *gr.IntList();
            for (Integer i = 0; i < images.Count(); ++i) {
                const Integer x = gr.CellBoolean ? At.Left + i * list->Width() : At.Left;
                const Integer y = gr.CellBoolean ? At.Top : At.Top + i * list->Height();
                list->Draw(&C, x, y, images.GetInteger(i), true);
            }
        }
        break;
    case ctPicture:
        if (TPicture* picture = gr.Picture(); picture && picture->Graphic()) {
            // For a picture CellAngle is a switch, not an angle: 0 draws it from At's corner,
            // another value stretches it to At.
            if (gr.CellAngle != 0)
                C.StretchDraw(At, picture->Graphic());
            else
                C.Draw(At.Left, At.Top, picture->Graphic());
        }
        break;
    case ctFilePicture:
        if (const TFilePicture* picture = gr.FilePicture()) picture->DrawPicture(C, At);
        break;
    default: break;
    }
}

void DrawProgressGraphic(TCanvas& C, const TFaceGraphic& G, TRect R)
{
    const TCellGraphic& gr = *G.Graphic;
    InflateRect(R, -2, -2);
    const TColor bar = gr.CellBitmapColor, back = gr.CellIconColor;
    // With CellBoolean the record's CellIndex and CellAngle hold the two text colours. Without it
    // each text takes the inverse of the colour it lies on: 0x800000 gives 0x7FFFFF. ColorToRGB
    // comes first because a system colour is a code, not a value to invert.
    const TColor barText = gr.CellBoolean ? TColor(gr.CellIndex) : TColor(ColorToRGB(bar) ^ 0xFFFFFF);
    const TColor backText = gr.CellBoolean ? TColor(gr.CellAngle) : TColor(ColorToRGB(back) ^ 0xFFFFFF);
    DrawCellProgressBar(C, R, bar, barText, back, backText, G.Value, G.MarginX, G.MarginY, gr.CellErrFrom,
                        gr.CellErrLen, gr.CellText, G.ProgressBorderColor, false);
}

void DrawCommentGraphic(TFacePainter& P, const TFaceGraphic& G, const TRect& R)
{
    const TCellGraphic& gr = *G.Graphic;
    if (G.CommentColor == clNone) return;
    TCanvas& c = P.C;
    const TColor colour = gr.CellAngle != Integer(clNone) ? TColor(gr.CellIndex) : G.CommentColor;
    c.Pen()->SetColor(colour);
    c.Brush()->SetColor(colour);
    // Takes back the inset DrawGraphic made: it moved the edges in by Offset less 1, so x is the
    // full area's Right + 1 and y its Top. The triangle then runs along the top from Right - 7 to
    // Right - 2, whatever the offset.
    const Integer x = R.Right + P.F.Offset.X, y = R.Top - P.F.Offset.Y + 1;
    const std::array<TPoint, 3> corner{Point(x - 8, y), Point(x - 3, y), Point(x - 3, y + 5)};
    c.Polygon(corner);
    c.Brush()->SetColor(G.GridColor);
}

// What drawing can reach on the canvas: its clip, or (on a canvas without one, which records
// what it is asked) the widest a cell's graphic may take.
TRect ShownArea(const TCanvas& C)
{
    const TRect clip = C.ClipRect();
    if (IsRectEmpty(clip))
        return {-RatingWidth(0x7FFFFFFF), -RatingWidth(0x7FFFFFFF), RatingWidth(0x7FFFFFFF), RatingWidth(0x7FFFFFFF)};
    return {std::min(clip.Left, clip.Right), std::min(clip.Top, clip.Bottom), std::max(clip.Left, clip.Right),
            std::max(clip.Top, clip.Bottom)};
}

// The stars from At's left, those the canvas can show: a scale read from a stream may be any number.
void DrawRating(TCanvas& C, const TFaceGraphic& G, const TRect& At)
{
    const TCellGraphic& gr = *G.Graphic;
    // Cut down to halves: 3.7 counts as 3.5.
    const double rating = std::trunc(G.Value * 2) / 2;
    const TRect clip = ShownArea(C);
    const Integer left = clip.Left, right = clip.Right;
    // Skips stars left of the visible part, each 16 wide and 18 apart. With At.Left at -100 and
    // the clip starting at 0 it is (100 - 16) / 18 = 4, so the loop starts with the star at -28.
    const Integer hidden = At.Left + 16 < left ? (left - At.Left - 16) / 18 : 0;
    Integer x = At.Left + hidden * 18;
    for (Integer i = hidden; i < gr.CellAngle && x < right; ++i, x += 18) {
        // For 3.5 the stars 0 to 2 are full, star 3 is drawn empty with a half star over it, and
        // those from 4 on are empty.
        const bool empty = i + 1 > rating;
        const TColor colour = empty ? gr.CellBitmapColor : TColor(gr.CellIndex);
        DrawCellShape(C, x, At.Top, 16, 16, csStar, colour, colour);
        if (empty && i < rating)
            DrawCellShape(C, x, At.Top, 16, 16, csHalfStar, TColor(gr.CellIndex), TColor(gr.CellIndex));
    }
}

void DrawGraphic(TFacePainter& P, TRect R)
{
    const TFaceGraphic& g = *P.F.Graphic;
    const TCellGraphic& gr = *g.Graphic;
    const TCellType type = gr.CellType;
    TCanvas& c = P.C;
    const TRect area = R;
    // The node and the three bar types start from the whole place; the others lose Offset less 1
    // on each side. area keeps the whole place for the check and radio glyphs.
    if (type != ctNode && type != ctProgress && type != ctRangeIndicator && type != ctXPProgress)
        InflateRect(R, -(P.F.Offset.X - 1), -(P.F.Offset.Y - 1));
    // TextWidth is known by now because PaintBody has run; a graphic set before or after the text
    // depends on that order.
    const TRect at = PlaceCellGraphic(R, g.Width, g.Height, g.HAlign, g.VAlign, P.F.Look.HA, P.TextWidth);
    const bool selected = (P.F.State & gdSelected) != 0;
    switch (type) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
    case ctRadioButton: DrawCheckTypeGraphic(P, g, area); break;
    case ctBitmap:
        if (TBitmap* b = gr.Bitmap()) {
            if (gr.CellTransparent)
                DrawTransparentBitmap(c, b, clNone, Bounds(at.Left, at.Top, b->Width(), b->Height()));
            else
                c.Draw(at.Left, at.Top, b);
        }
        break;
    case ctIcon:
        if (TIcon* i = gr.CellIcon()) c.Draw(at.Left, at.Top, i);
        break;
    case ctRotated: DrawRotatedText(P, g, R); break;
    case ctNode: DrawNodeGlyph(c, g.Node, R); break;
    case ctImageList:
    case ctDataImage:
    case ctImages:
    case ctPicture:
    case ctFilePicture: DrawImageGraphic(c, g, at); break;
    // Here the record's CellAngle is the number of items, CellIndex the checked one counted from 0
    // (-1 to match by caption) and CellBoolean asks for a horizontal list.
    case ctRadio:
        DrawRadioGlyph(c, g.RadioLook, R, gr.CellAngle, gr.CellIndex, gr.CellBoolean, !g.Enabled, gr.Strings(),
                       selected, g.ControlStyle, 1.0, false);
        break;
    case ctProgress: DrawProgressGraphic(c, g, R); break;
    case ctComment: DrawCommentGraphic(P, g, R); break;
    case ctButton:
    case ctBitButton:
    case ctExpand: DrawButtonGraphic(P, g, at, g.Enabled || g.ButtonAlwaysEnabled); break;
    case ctProgressPie:
        DrawCellProgressPie(c, Bounds(at.Left, at.Top, 20, 20), gr.CellBitmapColor, gr.CellAngle, false);
        break;
    case ctRangeIndicator:
        InflateRect(R, -g.MarginX, -g.MarginY);
        // The record keeps the negative side's colour as the bitmap, the positive side's as the icon.
        DrawRangeIndicator(c, R, g.IntValue, gr.CellIndex, gr.CellBoolean, gr.CellBitmapColor, gr.CellIconColor);
        break;
    case ctXPProgress: {
        TProgressLook look = g.XPLook;
        // look is a copy, so the face stays as it was. The brush holds the face's own colour here,
        // since DrawCellFace sets it again after the body.
        if (look.UnCompleteColor == clNone) look.UnCompleteColor = c.Brush()->Color();
        InflateRect(R, -g.MarginX, -g.MarginY);
        --R.Right;
        --R.Bottom;
        DrawXPProgressBar(c, R, XPProgressPercent(g.IntValue, gr.CellErrFrom, gr.CellErrLen), look);
        break;
    }
    case ctInterface:
        if (ICellPainter* painter = gr.Painter())
            painter->Draw(c, Rect(R.Left - 1, R.Top - 1, R.Right, R.Bottom), P.F.RealCol, P.F.Row, selected, g.Host);
        break;
    case ctShape:
        // The fill colour (the one SetShapeColor changes) fills, the line colour outlines.
        DrawCellShape(c, at.Left, at.Top, at.Right - at.Left - 1, at.Bottom - at.Top - 1, TCellShape(gr.CellAngle),
                      TColor(gr.CellIndex), gr.CellBitmapColor);
        break;
    case ctRating: DrawRating(c, g, at); break;
    default: break;
    }
}

void PaintFocusRect(TFacePainter& P)
{
    TRect r = P.R;
    InflateRect(r, P.F.GridLineWidth - 1, P.F.GridLineWidth - 1);
    --r.Right;
    --r.Bottom;
    P.C.DrawFocusRect(r);
}

// The bitmap resources of a check box: checked enabled, checked disabled, unchecked enabled,
// unchecked disabled.
const char16_t* CheckResource(TControlStyle Style, bool Checked, bool Enabled)
{
    static constexpr std::array<const char16_t*, 4> winXP{u"ESGCHK05", u"ESGCHK07", u"ESGCHK06", u"ESGCHK08"};
    static constexpr std::array<const char16_t*, 4> zeq{u"ESGCHK01", u"ESGCHK03", u"ESGCHK02", u"ESGCHK04"};
    // Unchecked adds 2 and disabled adds 1, so an unchecked, disabled box is entry 3; both tables
    // must keep that order. A style other than csZEQ gets the first table.
    const size_t i = (Checked ? 0 : 2) + (Enabled ? 0 : 1);
    return Style == csZEQ ? zeq[i] : winXP[i];
}

void DrawBevelCheck(TCanvas& C, const TRect& R, bool Checked, bool Enabled, TColor TickColor, Integer Size)
{
    C.Brush()->SetColor(Enabled ? clBtnFace : clBtnShadow);
    C.Pen()->SetColor(clBtnFace);
    C.Rectangle(R);
    C.Pen()->SetColor(clBtnHighlight);
    Line(C, R.Left, R.Bottom - 1, R.Left, R.Top);
    C.LineTo(R.Right - 1, R.Top);
    C.Pen()->SetColor(clBtnShadow);
    Line(C, R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
    C.LineTo(R.Left, R.Bottom - 1);
    if (!Checked) return;
    C.Pen()->SetColor(Enabled ? TickColor : TColor(0x808080));
    C.Pen()->SetWidth(1);
    // The tick is a short upright stroke and a long rising one, each drawn twice, one pixel apart,
    // to make it thicker.
    Line(C, R.Left + 2, R.Top + Size / 2, R.Left + 2, R.Bottom - 2);
    Line(C, R.Left + 3, R.Top - 1 + Size / 2, R.Left + 3, R.Bottom - 3);
    Line(C, R.Left + 2, R.Bottom - 2, R.Right - 2, R.Top + 2);
    Line(C, R.Left + 3, R.Bottom - 2, R.Right - 1, R.Top + 2);
}

const char16_t* RadioResource(TControlStyle Style, bool Checked, bool Enabled)
{
    static constexpr std::array<const char16_t*, 4> winXP{u"ESGRAD05", u"ESGRAD07", u"ESGRAD06", u"ESGRAD08"};
    static constexpr std::array<const char16_t*, 4> zeq{u"ESGRAD01", u"ESGRAD03", u"ESGRAD02", u"ESGRAD04"};
    const size_t i = (Checked ? 0 : 2) + (Enabled ? 0 : 1);
    return Style == csZEQ ? zeq[i] : winXP[i];
}

// Halves to even, as the runtime rounds.
Integer RoundScaled(double Scale, Integer Size) { return Integer(std::nearbyint(Scale * Size)); }

// Where a vertical list puts the glyph of item I (1-based) of Size, its items Step apart: beside
// its caption, or centred without one.
TPoint VerticalItemOrigin(const TRect& R, Integer I, Integer Step, Integer Size, bool HasCaption)
{
    const Integer x = HasCaption ? R.Left + 2 : R.Left + (R.Right - R.Left - Size) / 2;
    return {x, R.Top + Step * (I - 1) + 2};
}

void DrawBevelRadio(TCanvas& C, Integer X, Integer Y, bool Checked, TColor DotColor)
{
    const TColor saved = C.Brush()->Color();
    C.Brush()->SetColor(clBtnFace);
    C.Pen()->SetColor(clBtnFace);
    const std::array<TPoint, 4> diamond{Point(X + 2, Y + 8), Point(X + 8, Y + 2), Point(X + 14, Y + 8),
                                        Point(X + 8, Y + 14)};
    C.Polygon(diamond);
    // Checked swaps the two edge colours: the dark one goes to the left half, so the diamond looks
    // pressed in.
    C.Pen()->SetColor(Checked ? TColor(0x808080) : clWhite);
    Line(C, X + 8, Y + 14, X + 2, Y + 8);
    C.LineTo(X + 8, Y + 2);
    C.Pen()->SetColor(Checked ? clWhite : TColor(0x808080));
    C.LineTo(X + 14, Y + 8);
    C.LineTo(X + 8, Y + 14);
    if (Checked) {
        C.Brush()->SetColor(DotColor);
        C.Pen()->SetColor(DotColor);
        const std::array<TPoint, 4> dot{Point(X + 6, Y + 8), Point(X + 8, Y + 6), Point(X + 10, Y + 8),
                                        Point(X + 8, Y + 10)};
        C.Polygon(dot);
    }
    C.Brush()->SetColor(saved);
}

// The glyph of the program's resources at (X, Y), its key colour turned into Background.
void DrawNodeResource(TCanvas& C, StringView Name, Integer X, Integer Y, TColor Background)
{
    if (const TBitmap* g = GridGlyph(Name))
        DrawTransparentBitmap(C, g, Background, Bounds(X, Y, g->Width(), g->Height()));
}

}  // namespace

// --- the glyphs --------------------------------------------------------------------------------

const TBitmap* GridGlyph(StringView Name)
{
    // A bitmap is loaded on the first request and kept until the program ends, so callers may hold
    // the pointer but must not free it. std::less<> lets find take the StringView without building
    // a String.
    static std::map<String, std::unique_ptr<TBitmap>, std::less<>> glyphs;
    if (const auto it = glyphs.find(Name); it != glyphs.end()) return it->second.get();
    std::unique_ptr<TBitmap> bitmap;
    if (FindResource(Name, u"BITMAP")) {
        bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromResourceName(Name);
    }
    // A name without a resource is stored with a null bitmap, so the resources are searched for it
    // once and later calls return null from the map.
    return glyphs.emplace(String(Name), std::move(bitmap)).first->second.get();
}

TRect UnmirroredRect(const TCanvas& Canvas, const TFaceMirror& Mirror, const TRect& R)
{
    // Call this before opening a TCanvasOrientationScope, as the answer depends on the canvas's
    // present orientation. With NoRTLOrientation the place is just shifted by OffsetX. On a
    // mirrored canvas 400 wide a rectangle from 10 to 60 becomes 340 to 390, the edges changing
    // places so that Left stays the smaller.
    if (!Mirror.RightToLeft) return R;
    if (Mirror.NoRTLOrientation) {
        TRect r = R;
        OffsetRect(r, -Mirror.OffsetX, 0);
        return r;
    }
    if (!Canvas.RightToLeftOrientation()) return R;
    const Integer w = Canvas.MirrorWidth();
    return {w - R.Right, R.Top, w - R.Left, R.Bottom};
}

void DrawCheckGlyph(TCanvas& Canvas, const TCheckGlyphLook& Look, const TRect& ARect, bool Checked, bool Enabled,
                    bool Grayed)
{
    // Right to left the box takes its mirrored place but its tick is not drawn mirror-image.
    const TRect R = UnmirroredRect(Canvas, Look.Mirror, ARect);
    const TCanvasOrientationScope leftToRight(Canvas, false, 0);
    if (Look.AlwaysEnabled) Enabled = true;
    const Integer size = Look.Size;
    switch (Look.Style) {
    case csWinXP:
    case csZEQ: DrawResourceBitmap(Canvas, clNone, R, CheckResource(Look.Style, Checked, Enabled)); return;
    case csGlyph: {
        TBitmap* glyph = Checked ? Look.CheckedGlyph : Look.UnCheckedGlyph;
        if (glyph && !glyph->Empty()) DrawTransparentBitmap(Canvas, glyph, clNone, R);
        return;
    }
    case csBevel: DrawBevelCheck(Canvas, R, Checked, Enabled, Look.Color, size); return;
    default: {
        // Classic, flat, and the themed style, which draws classic without visual styles.
        TRect box = Bounds(R.Left + (R.Right - R.Left - size) / 2, R.Top + (R.Bottom - R.Top - size) / 2, size, size);
        Cardinal state = DFCS_BUTTONCHECK;
        if (Checked) state |= DFCS_CHECKED;
        // Grayed sets DFCS_CHECKED as well, so a grayed box shows its third-state mark even when
        // Checked is false.
        if (Grayed) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (Look.Style == csFlat) state |= DFCS_FLAT;
        if (!Enabled) state |= DFCS_INACTIVE;
        DrawFrameControl(Canvas, box, DFC_BUTTON, state);
    }
    }
}

void DrawRadioGlyph(TCanvas& Canvas, const TRadioGlyphLook& Look, const TRect& R, Integer Count, Integer Checked,
                    bool Horizontal, bool Disabled, TStrings* Items, bool Selected, TControlStyle Style, double Scale,
                    bool Upward)
{
    // The items' places come from their number; in a horizontal list the widths of the captions so
    // far (w) are added. There are two layouts: one built on Look.Size for the classic and flat
    // styles, one on 16-pixel glyphs for the rest.
    if (Look.AlwaysEnabled) Disabled = false;
    if (Style == csTheme) Style = csClassic;
    TCanvas& c = Canvas;
    c.SetBkMode(TRANSPARENT);
    const Integer d = Upward ? -1 : 1;
    const Integer s = Look.Size;
    const Integer hg = c.TextHeight(u"gh");
    const Integer height = R.Bottom - R.Top;
    const bool classic = Style == csClassic || Style == csFlat;
    const bool bitmapStyle = Style == csWinXP || Style == csZEQ || Style == csGlyph;
    const TRect shown = ShownArea(c);
    Integer w = 0;
    for (Integer i = 1; i <= Count; ++i) {
        String caption;
        const bool hasCaption = Items && Items->Count() >= i;
        if (hasCaption) {
            caption = Items->Strings(i - 1);
            if (Selected && Look.ShowSelection) c.Font()->SetColor(Look.SelectionTextColor);
        }
        // Checked counts from 0 and i from 1. With -1 the item whose caption equals Look.CellText
        // is marked, so equal captions are marked together, and an item without a caption compares
        // as an empty text.
        const bool checked = Checked == -1 ? caption == Look.CellText : i == Checked + 1;
        Integer x = 0, y = 0;
        TPoint at{};
        if (classic) {
            if (Horizontal) {
                x = R.Left + 2 + (i - 1) * s + w;
                y = R.Top + (height - s) / 2;
                at = Point(x + RoundScaled(Scale, s), y - 2);
            } else {
                const TPoint o = VerticalItemOrigin(R, i, hg * d, RoundScaled(Scale, s), hasCaption);
                x = o.X;
                y = o.Y;
                at = Point(x + RoundScaled(Scale, s + 4), y - 2);
            }
        } else {
            const Integer h16 = std::max(16, hg);
            if (Horizontal) {
                // The items start 2 pixels from the left and stand 16 apart before the captions
                // are added: i * 16 - 14 gives 2, 18, 34.
                x = R.Left + i * 16 - 14 + w;
                y = R.Top + (height - 16) / 2;
                at = Point(x + 16, bitmapStyle ? y + 1 : y - 2);
            } else {
                const TPoint o = VerticalItemOrigin(R, i, h16 * d, 16, hasCaption);
                x = o.X;
                y = o.Y;
                at = Point(bitmapStyle ? R.Left + 18 : R.Left + 20, bitmapStyle ? y + 1 : y - 2);
            }
        }
        // The items run on no further than the canvas shows: a count read from a stream may be any number.
        if (Horizontal ? x > shown.Right : !Upward && y > shown.Bottom) break;
        switch (Style) {
        case csBevel: DrawBevelRadio(c, x, y, checked, Look.Color); break;
        case csWinXP:
        case csZEQ: DrawGlyph(c, RadioResource(Style, checked, !Disabled), x, y); break;
        case csGlyph: {
            TBitmap* g = checked ? Look.OnGlyph : Look.OffGlyph;
            if (g && !g->Empty()) DrawTransparentBitmap(c, g, clNone, Bounds(x, y, g->Width(), g->Height()));
            break;
        }
        default: {
            // The flat look draws its box 2 pixels larger than Size. LoneRadioSquare repeats this
            // sum, so the two must change together.
            const Integer size = RoundScaled(Scale, Look.ControlStyle == csFlat ? s + 2 : s);
            TRect box = Bounds(x, y, size, size);
            Cardinal state = DFCS_BUTTONRADIO;
            if (Style == csFlat) state |= DFCS_FLAT;
            if (Disabled) state |= DFCS_INACTIVE;
            if (checked) state |= DFCS_CHECKED;
            DrawFrameControl(c, box, DFC_BUTTON, state);
        }
        }
        if (hasCaption) {
            c.TextOut(at.X, at.Y, caption);
            if (Horizontal) w += c.TextWidth(caption);
        }
    }
}

TRect LoneRadioSquare(const TRadioGlyphLook& Look, const TRect& R)
{
    const TControlStyle style = Look.ControlStyle;
    const bool classic = style == csClassic || style == csFlat || style == csTheme;
    const Integer s = Look.Size;
    const Integer drawn = classic ? (style == csFlat ? s + 2 : s) : 16;
    // Must give the square DrawRadioGlyph draws for one item without a caption at scale 1. The
    // step can be 0 because the first item does not use it. In a cell 40 wide a classic glyph of
    // size 13 gets x = Left + 13 and y = Top + 2.
    const TPoint o = VerticalItemOrigin(R, 1, 0, classic ? s : 16, false);
    return Bounds(o.X, o.Y, drawn, drawn);
}

void DrawSortIndicator(TCanvas& Canvas, const TSortIndicator& Sort, Integer Y, Integer AX)
{
    TCanvas& c = Canvas;
    // Right to left the indicator stands at the mirror image of its centre, drawn as left to
    // right so that its light and dark sides and its number keep their look.
    const bool mirrored = Sort.RightToLeft && c.RightToLeftOrientation();
    // The 1 is taken off because AX is a pixel, not an edge: on a canvas 400 wide, pixel 10
    // becomes 389.
    const Integer X = mirrored ? c.MirrorWidth() - 1 - AX : AX;
    const TCanvasOrientationScope leftToRight(c, false, 0);
    if (Sort.IndexShow) {
        if (Sort.Index < 0) return;
        c.Brush()->SetColor(Sort.IndexColor);
        c.SetBkMode(TRANSPARENT);
        c.Font()->SetColor(clBlack);
        c.Font()->SetSize(6);
        // The glyphs are used as a pair: if one is missing or empty, both directions fall back to
        // the drawn triangle.
        const bool glyphs =
            Sort.IndexUpGlyph && !Sort.IndexUpGlyph->Empty() && Sort.IndexDownGlyph && !Sort.IndexDownGlyph->Empty();
        const String number = IntToStr(Sort.Index + 1);
        if (Sort.Descending) {
            if (glyphs) {
                DrawTransparentBitmap(c, Sort.IndexUpGlyph, clNone, Bounds(X - 7, Y - 7, 0, 0));
            } else {
                const std::array<TPoint, 3> t{Point(X - 7, Y - 5), Point(X + 7, Y - 5), Point(X, Y + 8)};
                c.Polygon(t);
            }
            c.TextOut(X - 2, Y - 4, number);
        } else {
            if (glyphs) {
                DrawTransparentBitmap(c, Sort.IndexDownGlyph, clNone, Bounds(X - 7, Y - 7, 0, 0));
            } else {
                const std::array<TPoint, 3> t{Point(X - 6, Y + 8), Point(X + 6, Y + 8), Point(X, Y - 4)};
                c.Polygon(t);
            }
            c.TextOut(X - 2, Y - 2, number);
        }
        return;
    }
    const bool glyphs = Sort.UpGlyph && !Sort.UpGlyph->Empty() && Sort.DownGlyph && !Sort.DownGlyph->Empty();
    if (glyphs) {
        TBitmap* g = Sort.Descending ? Sort.DownGlyph : Sort.UpGlyph;
        DrawTransparentBitmap(c, g, clNone, Bounds(X - 4, Y - 4, 0, 0));
        c.Brush()->SetColor(Sort.FixedColor);
        return;
    }
    c.Pen()->SetWidth(1);
    // White and grey edges give the triangle a lit and a shaded side; its tip is down for
    // descending and up for ascending. LineTo goes on from the end of Line, so the order of the
    // corners decides which edge gets which colour.
    if (Sort.Descending) {
        c.Pen()->SetColor(clWhite);
        Line(c, X + 4, Y - 4, X, Y + 4);
        c.Pen()->SetColor(TColor(0x808080));
        c.LineTo(X - 4, Y - 4);
        c.LineTo(X + 4, Y - 4);
    } else {
        c.Pen()->SetColor(clWhite);
        Line(c, X - 4, Y + 4, X + 4, Y + 4);
        c.LineTo(X, Y - 4);
        c.Pen()->SetColor(TColor(0x808080));
        c.LineTo(X - 4, Y + 4);
    }
    c.Pen()->SetColor(clBlack);
}

void DrawNodeGlyph(TCanvas& Canvas, const TNodeGlyph& Node, TRect R)
{
    const Integer indent = Node.Indent, own = Node.OwnIndent;
    const bool collapsed = Node.Collapsed;
    const Integer height = R.Bottom - R.Top;
    if (Node.Stubs) {
        // The stubs that join the node's box to the branch above and to its children below.
        const Integer x = own - indent + indent / 2 + 2;
        Canvas.Pen()->SetColor(Node.TreeColor);
        // The lower stub is drawn when the next row is indented, except from a collapsed node
        // whose next row has a smaller indent than its own.
        if (Node.NextIndent > 0 && !(collapsed && Node.NextIndent < own))
            Line(Canvas, x, R.Top + height / 2, x, R.Bottom);
        if (Node.BranchAbove) Line(Canvas, x, R.Top, x, R.Top + 6);
    }
    // For an indent of 12 and an own indent of 24 this gives 14, and the box or the XP sign starts
    // 4 further right, at 18.
    R.Left = own - indent / 2 - 4;
    // back takes the place of the glyph's key colour, so it should match what lies behind the
    // node: the selection colour goes before the brush's, and Background steps in when the brush
    // has none.
    TColor back = Canvas.Brush()->Color();
    if (back == clNone) back = Node.Background;
    if (Node.Selected) back = Node.SelectionColor;
    const TCellNodeType type = Node.Type;
    if (type == cnLeaf) {
        DrawNodeResource(Canvas, collapsed ? u"ESGLEAFCLOSE" : u"ESGLEAFOPEN", R.Left, R.Top + (height - 12) / 2, back);
        return;
    }
    if (type == cnXP) {
        DrawNodeResource(Canvas, collapsed ? u"XPNODEC" : u"XPNODEO", R.Left + 4, R.Top + (height - 10) / 2, back);
        return;
    }
    const TBitmap* expand = Node.ExpandGlyph;
    const TBitmap* contract = Node.ContractGlyph;
    // cnGlyph needs both pictures. Without them it goes on to the box below and gets the raised or
    // sunken edge, since the later tests single out just cn3D and cnFlat.
    if (type == cnGlyph && expand && !expand->Empty() && contract && !contract->Empty()) {
        const TBitmap* glyph = collapsed ? contract : expand;
        DrawTransparentBitmap(Canvas, glyph, back,
                              Bounds(R.Left, R.Top + (height - glyph->Height()) / 2, glyph->Width(), glyph->Height()));
        return;
    }
    // The box: raised while collapsed and sunken while open, or flat with a plus or minus.
    const Integer x = R.Left + 4, y = R.Top + std::max(0, height - 8) / 2;
    Canvas.Brush()->SetColor(Node.BoxColor);
    if (type == cn3D) {
        // A raised square round the box, lit from the top left.
        const TRect frame = Rect(x - 2, y - 2, x + 10, y + 10);
        Canvas.Pen()->SetColor(Node.BoxColor);
        Canvas.Rectangle(frame);
        Canvas.Pen()->SetColor(clWhite);
        Line(Canvas, frame.Left, frame.Bottom - 1, frame.Left, frame.Top);
        Canvas.LineTo(frame.Right - 1, frame.Top);
        Canvas.Pen()->SetColor(TColor(0x808080));
        Canvas.LineTo(frame.Right - 1, frame.Bottom - 1);
        Canvas.LineTo(frame.Left - 1, frame.Bottom - 1);
    }
    if (type != cnFlat) {
        TRect box = Bounds(x, y, 8, 8);
        Canvas.FillRect(box);
        DrawEdge(Canvas, box, collapsed ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_SOFT);
        return;
    }
    Canvas.Pen()->SetColor(Node.NodeColor);
    // A square of 9 has a middle pixel: the minus lies on y + 4, and the plus adds an upright on x
    // + 4.
    Canvas.Rectangle(x, y, x + 9, y + 9);
    Line(Canvas, x + 2, y + 4, x + 7, y + 4);
    if (collapsed) Line(Canvas, x + 4, y + 2, x + 4, y + 7);
}

// --- backgrounds -------------------------------------------------------------------------------

void DrawBackgroundBitmap(TCanvas& C, TBitmap& Bitmap, TPoint At, const TRect& R)
{
    const TRect placed = Bounds(At.X, At.Y, Bitmap.Width(), Bitmap.Height());
    TRect part;
    // Just the overlap of the bitmap and R is copied. A bitmap 200 wide at 0 and a cell from 150
    // to 250 give the strip 150 to 200, read from column 150 of the bitmap; a cell beyond it draws
    // nothing.
    if (!IntersectRect(part, placed, R)) return;
    C.SetBkMode(TRANSPARENT);
    C.CopyRect(part, Bitmap.Canvas(), Rect(part.Left - At.X, part.Top - At.Y, part.Right - At.X, part.Bottom - At.Y));
}

void TileBackgroundBitmap(TCanvas& C, TBitmap& Bitmap, TPoint Offset, const TRect& R)
{
    // Offset applies to the first row and column of tiles; sx and sy are 0 after that. With a
    // bitmap 64 wide, Offset.X 10 and a start at 0, the first tile fills 0 to 54 from column 10
    // and the next begins at 54. Offset must lie inside a bitmap that is not empty, or the steps
    // would not move forward.
    for (Integer y = R.Top - 1, sy = Offset.Y; y < R.Bottom; y += Bitmap.Height() - sy, sy = 0)
        for (Integer x = R.Left - 1, sx = Offset.X; x < R.Right; x += Bitmap.Width() - sx, sx = 0) {
            const Integer w = std::min(Bitmap.Width() - sx, R.Right - x);
            const Integer h = std::min(Bitmap.Height() - sy, R.Bottom - y);
            C.CopyRect(Bounds(x, y, w, h), Bitmap.Canvas(), Bounds(sx, sy, w, h));
        }
}

// --- the face ----------------------------------------------------------------------------------

TPaintedFace DrawCellFace(TCanvas& Canvas, const TCellFace& Face)
{
    // R changes from step to step, so the order below is part of the layout: the strips at the
    // sides go first, the body is painted in what is left, then R is widened again for borders,
    // graphic and callbacks. The face must have a Font.
    TFacePainter p(Canvas, Face);
    TCanvas& c = Canvas;
    const TCellFace& f = Face;
    // The scroll bar comes before the brush and font are set, so a brush or font colour its
    // drawing leaves on the canvas does not reach the cell.
    if (f.ScrollBar) p.ScrollPos = PaintScrollBar(p);
    c.Brush()->SetColor(f.BrushColor);
    c.Brush()->SetStyle(f.BrushStyle);
    c.Font()->Assign(f.Font.get());

    if (f.FixedCell) PaintFixedFill(p);
    const Integer indicator = PaintRowIndicator(p);
    if (f.ListViewBox) {
        c.Brush()->SetColor(clBtnFace);
        c.Pen()->SetColor(clWhite);
        c.Rectangle(p.R);
    }
    if (f.ModifiedColor != clNone) {
        c.Brush()->SetColor(f.ModifiedColor);
        c.Pen()->SetColor(f.ModifiedColor);
        c.Rectangle(p.R.Right - 4, p.R.Top, p.R.Right, p.R.Bottom);
    }
    if (f.CustomBackground) f.CustomBackground(c, p.R);

    // The buttons narrow R for the body alone; the borders and later steps span their strip again.
    // The scroll bar's strip is not given back.
    const Integer savedRight = p.R.Right;
    if (f.Buttons) PaintAlwaysButtons(p);
    if (f.DefaultBody) PaintBody(p);
    p.R.Right = savedRight;
    // The body may leave selection or link colours behind; the borders, the graphic and the
    // callbacks start from the face's own.
    c.Brush()->SetColor(f.BrushColor);
    c.Font()->SetColor(f.Font->Color());
    // R stays one pixel larger on each side from here on, so that the borders and edges reach the
    // lines around the cell.
    InflateRect(p.R, 1, 1);
    PaintBorders(p, p.R);
    p.R.Left -= indicator;
    if (f.FixedEdges) PaintFixedEdges(p);
    if (f.FixedRightLines) PaintFixedRightLines(p);
    if (f.Tree) PaintTreeLines(p);
    if (f.Graphic) {
        TRect g = p.R;
        if (f.FixedCell) ++g.Top;
        DrawGraphic(p, g);
    }
    if (f.OwnerDraw) {
        const TRect inner = Rect(p.R.Left + 1, p.R.Top + 1, p.R.Right - f.GridLineWidth, p.R.Bottom - f.GridLineWidth);
        f.OwnerDraw(c, inner);
    }
    if (f.CustomDraw) f.CustomDraw(c, p.R);
    if (f.FocusRect) PaintFocusRect(p);
    return p.Result;
}

}  // namespace gw
