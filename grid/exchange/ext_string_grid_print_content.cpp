// What a printed cell shows: its background, text (plain, wrapped, several lines, rotated, mark-up
// or rich text) and graphic, on the layout's 0.1 mm mapping or, where a drawing routine works in
// pixels, on the sheet's device pixels.
#include "grid/exchange/print_layout.h"
#include "grid/exchange/print_pass.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/file_picture.h"
#include "grid/foundation/gradients.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/markup_renderer.h"
#include "grid/foundation/progress_drawing.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/cell_node.h"
#include "grid/model/cell_paint_geometry.h"
#include "grid/model/cell_rich_text.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/frame_controls.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gw {

namespace {

// These types can have their graphic follow the cell's text alignment when the cell has no text,
// see PrintCellContent. ctRadio is not among them, since it fills its place with its own strings.
bool IsCheckType(TCellType T)
{
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox ||
           T == ctRadioButton;
}

// Where the graphic goes in the cell, and what it leaves of the cell to the text.
struct TGraphicPlace {
    // In the same units as the cell rectangle passed in, with Top less than Bottom.
    TRect Graphic;
    // The whole cell, less the strip beside, above or below the graphic. A centred or full graphic
    // takes nothing off, so the text and the graphic then share the space.
    TRect TextArea;
};

// Works out each axis on its own. With R from 100 to 500 across, Size.X 60 and Inset 3, haLeft
// gives a graphic from 103 to 163 and text from 163; haRight gives 437 to 497 and text up to 437;
// haCenter gives 270 to 330 and leaves the text area alone. Inset applies across only; top and
// bottom graphics touch the cell's edge.
TGraphicPlace PlacePrintGraphic(const TRect& R, TPoint Size, TCellHAlign H, TCellVAlign V, Integer Inset)
{
    // Both start as the full cell, so an edge that no case below sets stays on the cell's edge.
    // haFull and vaFull rely on this to stretch the graphic.
    TGraphicPlace p{R, R};
    switch (H) {
    case haLeft:
    case haBeforeText:
        p.Graphic.Left = R.Left + Inset;
        p.Graphic.Right = p.Graphic.Left + Size.X;
        p.TextArea.Left = p.Graphic.Right;
        break;
    case haRight:
    case haAfterText:
        p.Graphic.Right = R.Right - Inset;
        p.Graphic.Left = p.Graphic.Right - Size.X;
        p.TextArea.Right = p.Graphic.Left;
        break;
    case haCenter:
        p.Graphic.Left = R.Left + (R.Right - R.Left - Size.X) / 2;
        p.Graphic.Right = p.Graphic.Left + Size.X;
        break;
    case haFull: break;
    }
    switch (V) {
    case vaTop:
    case vaAboveText:
        p.Graphic.Bottom = R.Top + Size.Y;
        // Only the above and under variants cut the text area; vaTop and vaBottom let the text
        // keep the full height beside the graphic.
        if (V == vaAboveText) p.TextArea.Top = p.Graphic.Bottom;
        break;
    case vaBottom:
    case vaUnderText:
        p.Graphic.Top = R.Bottom - Size.Y;
        if (V == vaUnderText) p.TextArea.Bottom = p.Graphic.Top;
        break;
    case vaCenter:
        p.Graphic.Top = R.Top + (R.Bottom - R.Top - Size.Y) / 2;
        p.Graphic.Bottom = p.Graphic.Top + Size.Y;
        break;
    case vaFull: break;
    }
    return p;
}

// One image of a list on a bitmap of the cell's colour, stretched into R.
void StretchImage(TCanvas& C, const TRect& R, TCustomImageList& List, Integer Index, TColor Back)
{
    // An index outside the list, -1 included, draws nothing and leaves the cell as it is.
    if (Index < 0 || Index >= List.Count()) return;
    TBitmap bitmap;
    bitmap.SetSize(List.Width(), List.Height());
    bitmap.Canvas()->Brush()->SetColor(Back);
    // Filled before the image is drawn, so that pixels the image leaves open show the cell's
    // colour and not whatever a new bitmap holds.
    bitmap.Canvas()->FillRect(TRect{0, 0, List.Width(), List.Height()});
    List.Draw(bitmap.Canvas(), 0, 0, Index, true);
    C.StretchDraw(R, &bitmap);
}

Cardinal DrawTextAlignment(TAlignment HA)
{
    return HA == taRightJustify ? DT_RIGHT : HA == taCenter ? DT_CENTER : DT_LEFT;
}

}  // namespace

// Draws in a fixed order: text, then graphic, then the custom draw handler, each over the one
// before. m_printPass and m_printSettings are dereferenced unchecked, so both must be set before
// the call. The font in the plan is changed in place: its height, and for rotated text its
// orientation.
void TExtStringGrid::PrintCellContent(TPrintCellPlan& Cell)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    TCanvas& canvas = pass.Canvas;
    TCanvasToolsScope tools(canvas);
    const Integer ACol = Cell.Shown.X, ARow = Cell.Shown.Y;
    const TRect& R = Cell.R;
    TFont& font = Cell.Font;
    // Read before the height is remapped on the next line; the mark-up branch builds its own font
    // from this unscaled size.
    const Integer pointSize = font.Size();
    font.SetHeight(MapFontHeight(pointSize, Fontscalefactor));
    bool wrap = WordWrap();
    DoGetWordWrap(ACol, ARow, wrap);
    TCellTextKind kind = ctkPlain;
    String text = PrintCellText(ACol, ARow, kind);

    const TAlignment ha = GetCellAlignment(ACol, ARow);
    canvas.SetFont(&font);
    Integer angle = 0;
    const bool rotated = IsRotated(ACol, ARow, angle);
    // Orientation counts in tenths of a degree, so 90 degrees becomes 900. The font is then
    // selected again, because the first selection came before this change.
    if (rotated) font.SetOrientation(angle * 10);
    canvas.SetFont(&font);

    TRect area = R;
    TCellGraphic* graphic = ps.PrintGraphics ? GetCellGraphic(ACol, ARow) : nullptr;
    TGraphicPlace place{R, R};
    if (graphic) {
        // The size is calculated in unscaled units and brought back by the same factor. If S were
        // 2.5, a cell 500 wide would offer 200, and a graphic of 16 would print 40 wide.
        const TPoint avail{Integer((R.Right - R.Left) / pass.S), Integer((R.Bottom - R.Top) / pass.S)};
        const TPoint size = CalcPrintGraphicSize(ACol, ARow, avail.X, avail.Y, 1.0);
        const TPoint printed{RoundPrint(size.X * pass.S), RoundPrint(size.Y * pass.S)};
        TCellHAlign h = graphic->CellHAlign;
        // Without text beside it, a check mark takes over right or centre alignment from the cell;
        // with left alignment it keeps its own CellHAlign.
        if (IsCheckType(graphic->CellType) && text.empty() && ha == taRightJustify) h = haRight;
        if (IsCheckType(graphic->CellType) && text.empty() && ha == taCenter) h = haCenter;
        place = PlacePrintGraphic(R, printed, h, graphic->CellVAlign, RoundPrint(pass.S));
        area = place.TextArea;
        // PrintCellGraphic draws the radio strings together with their glyphs, so printing the
        // text here too would show it twice.
        if (graphic->CellType == ctRadio) text.clear();
    }

    canvas.Brush()->SetStyle(bsClear);
    if (kind == ctkMarkup) {
        InDeviceUnits(canvas, area, [&](const TRect& D) {
            TFont device;
            device.Assign(&font);
            // Whole points, but one at least: a size of 0 would be the font's default size.
            const Integer scaled = std::max(static_cast<Integer>(pointSize * pass.F), pointSize > 0 ? 1 : 0);
            // 72 points make an inch: 15 points at 600 pixels per inch give 125 pixels. The
            // negative sign asks for character height, not cell height.
            device.SetHeight(-static_cast<Integer>(scaled * canvas.PixelsPerInch() / 72));
            canvas.SetFont(&device);
            canvas.Brush()->SetStyle(bsClear);
            DrawMarkupText(TMarkupDrawArgs{.Canvas = &canvas,
                                           .Text = text,
                                           .Rect = D,
                                           .Images = GridImages,
                                           .Printing = true,
                                           .WordWrap = wrap,
                                           .PrintScale = pass.R,
                                           .AnchorColor = URLColor,
                                           .PictureContainer = PictureContainer()});
        });
    } else if (kind == ctkRichText) {
        InDeviceUnits(canvas, area, [&](const TRect& D) { DrawRichCell(ACol, ARow, D, canvas); });
    } else {
        // PrintPlainText uses the row only to look up its height, and gets Cell.Row for that, not
        // the shown row that the text came from.
        PrintPlainText(text, area, Cell.Row, wrap, rotated ? angle : 0, ha, Cell.Look.VA, IsMergedCell(ACol, ARow));
    }
    if (graphic) PrintCellGraphic(ACol, ARow, *graphic, place.Graphic, Cell.Brush.Color());
    if (OnCustomCellDraw)
        InDeviceUnits(canvas, R, [&](const TRect& D) {
            // The handler starts with the font from the print settings, not the cell's scaled and
            // perhaps rotated one, and gets the whole cell in pixels, not just the text area.
            TFont size;
            size.Assign(ps.Font());
            canvas.SetFont(&size);
            OnCustomCellDraw(this, &canvas, ACol, ARow, Cell.State, D, true);
        });
}

// Takes one of three ways: wrapped by DrawText, a single line placed by hand, or several lines
// stepped down the cell. Widths and heights are measured with the font selected in the canvas, so
// the caller must select it first. R counts downwards, while the canvas has y growing upwards,
// which is why tops are negated when drawn.
void TExtStringGrid::PrintPlainText(String Text, const TRect& R, Integer ARow, bool Wrap, Integer Angle,
                                    TAlignment HA, TVAlignment VA, bool Merged)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    TCanvas& canvas = pass.Canvas;
    const Integer x = pass.X;
    if (Wrap && ps.NoAutoSize && Angle == 0) {
        TRect r = R;
        // A cell reaching past the page's width is wrapped at the right edge of the last column on
        // this page, so that no words go beyond it.
        if (r.Right > pass.W) r.Right = Indents[pass.Last + 1];
        r.Left += RoundPrint(2 * pass.S);
        // Left-aligned text gets the margin on the left, right-aligned on the right, and centred
        // text on both sides, which keeps its middle in place.
        if (HA != taRightJustify) r.Left += x;
        if (HA != taLeftJustify) r.Right -= x;
        TRect mapped = PageRect(r.Left, r.Top, r.Right, r.Bottom);
        canvas.DrawText(Text, mapped, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DrawTextAlignment(HA));
        return;
    }
    const Integer lines = CountLines(Text, Multilinecells);
    const TRect clip = PageRect(R.Left, R.Top, R.Right, R.Bottom);
    if (lines <= 1) {
        String first;
        ExtractFirstLine(Text, false, first);
        // Done before measuring, so that the alignment fits the shortened text.
        if (URLShow() && !URLFull()) StripURLProtocol(first);
        const Integer width = std::abs(canvas.TextWidth(first));
        // Empty text is measured by a sample with an ascender and a descender, so the height used
        // for placing is still that of a line.
        const Integer height = std::abs(canvas.TextHeight(first.empty() ? u"gh" : first));
        if (Angle != 0) {
            const TPoint at = PlaceRotatedText(R, Angle, TSize{width, height}, HA, VA);
            canvas.TextRect(clip, at.X, -at.Y, first);
            return;
        }
        // In this mode a line too long for the cell ends in an ellipsis; otherwise it is cut at
        // the clip rectangle.
        if (EnhTextSize && ps.NoAutoSize) {
            TRect r = PageRect(R.Left + x + XYOffset.X, R.Top + pass.Q + XYOffset.Y, R.Right - x, R.Bottom);
            canvas.DrawText(first, r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DrawTextAlignment(HA));
            return;
        }
        // With R from 100 to 500, a margin of 5 and text 120 wide, left is 375 for right, 240 for
        // centre and 105 for left alignment. Centred text wider than the cell starts before R.Left
        // and loses both ends to the clip.
        const Integer left = HA == taRightJustify ? R.Right - x - width
                             : HA == taCenter     ? R.Left + (R.Right - R.Left - width) / 2
                                                  : R.Left + x;
        const Integer top = VA == vtaBottom   ? R.Bottom - pass.Q - height
                            : VA == vtaCenter ? R.Top + (R.Bottom - R.Top - height) / 2
                                              : R.Top + pass.Q;
        canvas.TextRect(clip, left, -top, first);
        return;
    }
    // The full height of one row: its content, the margin above and below, and the row spacing.
    const Integer step = CalcPrintRowHeights(ARow) + 2 * pass.Q + ps.RowSpacing;
    Integer lineStep = std::abs(canvas.TextHeight(u"gh")) + ps.RowSpacing;
    // Leaves the text height plus an eighth of height and spacing together. Height 40 and spacing
    // 8 give 48, then 48 + 6 - 8 = 46.
    lineStep += lineStep / 8 - ps.RowSpacing;
    Integer top = R.Top;
    // With a row of 150 and three lines of 46, centring moves the block down 6 and bottom
    // alignment 12. Merged cells start at the top, since step covers a single row and not the
    // merged area.
    if (!Merged && VA == vtaCenter) top += (step - lineStep * lines) / 2;
    if (!Merged && VA == vtaBottom) top += step - lineStep * lines;
    size_t from = 0;
    for (Integer i = 0; i < lines; ++i) {
        const String one(NextExtractedLine(Text, from));
        const Integer width = std::abs(canvas.TextWidth(one));
        const Integer left = HA == taRightJustify ? R.Right - x - width
                             : HA == taCenter     ? R.Left + (R.Right - R.Left - width) / 2
                                                  : R.Left + x;
        canvas.TextRect(clip, left, -top, one);
        top += lineStep;
    }
}

// The node is drawn with lines straight on the 0.1 mm mapping; the other types are drawn in device
// pixels inside InDeviceUnits. A type without a case, or one whose bitmap, picture or painter is
// absent, draws nothing.
void TExtStringGrid::PrintCellGraphic(Integer ACol, Integer ARow, TCellGraphic& G, const TRect& R, TColor Back)
{
    TPrintPass& pass = *m_printPass;
    TCanvas& canvas = pass.Canvas;
    if (G.CellType == ctNode) {
        const Integer cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
        canvas.Pen()->SetColor(CellNode()->NodeColor);
        canvas.Pen()->SetWidth(2);
        canvas.Brush()->SetStyle(bsClear);
        // A fixed 20 units, a box of 2 mm, centred in R whatever its size.
        canvas.Rectangle(PageRect(cx - 10, cy - 10, cx + 10, cy + 10));
        canvas.MoveTo(cx - 6, -cy);
        canvas.LineTo(cx + 6, -cy);
        // The horizontal stroke is there in both states; this vertical one turns the minus into a
        // plus.
        if (G.CellBoolean) {
            canvas.MoveTo(cx, -(cy - 6));
            canvas.LineTo(cx, -(cy + 6));
        }
        return;
    }
    InDeviceUnits(canvas, R, [&](const TRect& D) {
        switch (G.CellType) {
        case ctBitmap:
            if (TBitmap* b = G.Bitmap()) canvas.StretchDraw(D, b);
            break;
        case ctIcon:
            // Drawn with its alpha, which stands for the mask and the exclusive-or.
            if (TIcon* i = G.CellIcon()) canvas.StretchDraw(D, i);
            break;
        case ctImageList:
            if (GridImages) StretchImage(canvas, D, *GridImages, G.CellIndex, Back);
            break;
        case ctDataImage:
            // Here the image index is the cell's own value, where ctImageList takes the one stored
            // in the graphic.
            if (GridImages) StretchImage(canvas, D, *GridImages, PaintedInt(ACol, ARow), Back);
            break;
        case ctCheckBox:
        case ctDataCheckBox:
        case ctVirtCheckBox:
        case ctRowCheckBox:
        case ctRadioButton: {
            // Starts as unchecked, which is what prints if the call below leaves it alone.
            bool checked = false;
            GetCheckBoxState(ACol, RealRowIndex(ARow), checked);
            Cardinal state = G.CellType == ctRadioButton ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
            if (checked) state |= DFCS_CHECKED;
            if (m_controlLook->ControlStyle() == csFlat) state |= DFCS_FLAT;
            TRect box = D;
            DrawFrameControl(canvas, box, DFC_BUTTON, state);
            break;
        }
        case ctRadio:
            DrawRadioGlyph(canvas, D, G.CellAngle, G.CellIndex, G.CellBoolean, false, GetRadioStrings(ACol, ARow), false,
                           ACol, ARow, m_controlLook->ControlStyle(), pass.R, false);
            break;
        case ctImages:
            if (GridImages && G.IntList()) {
                const TIntList& images = *G.IntList();
                // S turns image pixels into 0.1 mm units, and 254 of those make an inch. With S at
                // 2.5 and 600 pixels per inch the factor is about 5.9, so an image 16 wide prints
                // about 94 pixels wide.
                const double toDevice = pass.S * canvas.PixelsPerInch() / 254.0;
                const Integer w = RoundPrint(GridImages->Width() * toDevice);
                const Integer h = RoundPrint(GridImages->Height() * toDevice);
                for (Integer i = 0; i < images.Count(); ++i) {
                    // CellBoolean sets the images side by side, otherwise they are stacked. D
                    // gives only the starting corner: each image keeps its scaled size and the row
                    // or column is not fitted to D.
                    const Integer x = G.CellBoolean ? D.Left + i * w : D.Left;
                    const Integer y = G.CellBoolean ? D.Top : D.Top + i * h;
                    StretchImage(canvas, TRect{x, y, x + w, y + h}, *GridImages, images.GetInteger(i), Back);
                }
            }
            break;
        case ctPicture:
            if (TPicture* p = G.Picture(); p && p->Graphic()) canvas.StretchDraw(D, p->Graphic());
            break;
        case ctFilePicture:
            if (const TFilePicture* p = G.FilePicture()) p->DrawPicture(canvas, D);
            break;
        case ctProgress:
            // The exclusive-or inverts each colour channel, so 0x0000FF becomes 0xFFFF00.
            // ColorToRGB comes first because a system colour constant is not itself an RGB value.
            DrawCellProgressBar(canvas, D, G.CellBitmapColor, TColor(ColorToRGB(G.CellBitmapColor) ^ 0xFFFFFF),
                                G.CellIconColor, TColor(ColorToRGB(G.CellIconColor) ^ 0xFFFFFF),
                                PaintedFloat(ACol, ARow), m_controlLook->ProgressMarginX(),
                                m_controlLook->ProgressMarginY(), G.CellErrFrom, G.CellErrLen, G.CellText,
                                m_controlLook->ProgressBorderColor(), true);
            break;
        case ctProgressPie: DrawCellProgressPie(canvas, D, G.CellBitmapColor, G.CellAngle, true); break;
        case ctInterface:
            if (ICellPainter* painter = G.Painter()) painter->Draw(canvas, D, ACol, ARow, false, this);
            break;
        default: break;
        }
    });
}

}  // namespace gw
