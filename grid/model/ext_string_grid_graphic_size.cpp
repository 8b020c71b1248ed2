// How much room a cell's graphic takes beside its text, on screen (the painter and the automatic
// sizes ask) and in print; what else the painter asks of a cell: the text it shows (links, group
// counts), the sort indicator's row, the web-address settings; and the repaint of the active
// cell's headers.
#include "grid/foundation/file_picture.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/cell_paint_geometry.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_formats.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/string_list.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// Beside and Stacked pick the axis a graphic claims when its cell also has text: beside the text
// it costs width, above or under it height. The other alignments make both false, so such a
// graphic leaves that room to the text.
bool Beside(const TCellGraphic& G) { return G.CellHAlign == haBeforeText || G.CellHAlign == haAfterText; }
bool Stacked(const TCellGraphic& G) { return G.CellVAlign == vaUnderText || G.CellVAlign == vaAboveText; }

// HasCheckBox lists the same five types, so a new kind of check box has to go into both lists or
// it will be drawn without a size or not be found.
bool IsCheckBoxType(TCellType T)
{
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox ||
        T == ctTriStateCheckBox;
}

// Width sits in the low 16 bits and height in the high 16: 0x00140050 is a button 80 wide and 20
// high. The mask after the shift also drops the copied sign bits of a height from 0x8000 up.
// CellButtonRect unpacks the field the same way.
TPoint ButtonSize(const TCellGraphic& G) { return {G.CellIndex & 0xFFFF, (G.CellIndex >> 16) & 0xFFFF}; }

TPoint InterfaceSize(const TCellGraphic& G)
{
    const ICellPainter* painter = G.Painter();
    return painter ? TPoint{painter->GetWidth(), painter->GetHeight()} : TPoint{};
}

// Every type but ctIcon is answered from the bitmap, so only ctIcon and ctBitmap cells should come
// here. A record whose object is not set measures 0 by 0.
TPoint GraphicObjectSize(const TCellGraphic& G)
{
    if (G.CellType == ctIcon) return G.CellIcon() ? TPoint{G.CellIcon()->Width(), G.CellIcon()->Height()} : TPoint{};
    const TBitmap* bmp = G.Bitmap();
    return bmp ? TPoint{bmp->Width(), bmp->Height()} : TPoint{};
}

}  // namespace

TPoint TExtStringGrid::ImageListSize(Integer ACol, Integer ARow)
{
    const TCustomImageList* images = GetCellImageList(ACol, ARow);
    return images ? TPoint{images->Width(), images->Height()} : TPoint{};
}

// CellBoolean lays the items out in one row, otherwise they stand in a column, each with 12 pixels
// for its button. Two items with texts 30 and 40 wide and 13 high take 94 by 13 in a row; in a
// column they take 52 by 32 on screen, where an item is at least 16 high, and 52 by 26 in print.
// The canvas is measured with the font it has at the moment.
TPoint TExtStringGrid::CalcRadioSize(const TCellGraphic& G, bool Print)
{
    const TStrings* items = G.Strings();
    if (!items) return {};
    const TCanvas& canvas = *Canvas();
    const Integer textHeight = canvas.TextHeight(u"gh");
    TPoint size;
    if (G.CellBoolean) {
        for (Integer i = 0; i < items->Count(); ++i) size.X += canvas.TextWidth(items->Strings(i)) + 12;
        size.Y = textHeight;
        return size;
    }
    Integer widest = 0;
    for (Integer i = 0; i < items->Count(); ++i) widest = std::max(widest, canvas.TextWidth(items->Strings(i)));
    size.X = 12 + widest;
    size.Y = (Print ? textHeight : std::max(16, textHeight)) * items->Count();
    return size;
}

TPoint TExtStringGrid::GetCellGraphicSize(Integer ACol, Integer ARow) { return CalcCellGraphicSize(ACol, ARow, 0); }

// ACol is a real column: the record and the text are looked up with it, while the cell's size and
// place need the displayed column. Reserve is height kept free in the cell and lowers only the
// room offered to pictures.
TPoint TExtStringGrid::CalcCellGraphicSize(Integer ACol, Integer ARow, Integer Reserve)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return {};
    const bool text = !GetCellEx(ACol, ARow).empty();
    // Without text there is nothing to share the cell with, so the graphic claims both its width
    // and its height whatever its alignment.
    const bool wide = Beside(*g) || !text;
    const bool tall = Stacked(*g) || !text;
    // The cell in the column the real one is displayed in, the merge it heads.
    const Integer displ = MapRealToDisplCol(ACol);
    const TPoint cell = CellSize(displ, ARow);
    // Set for graphics whose own width must survive the haFull stretch at the end. AddRating
    // aligns ratings haFull, and their width follows from the scale in CellAngle, not from the
    // column.
    bool keepWidth = g->CellType == ctRating;
    TPoint size;
    switch (g->CellType) {
    case ctIcon: {
        // Unlike a bitmap, an icon counts its height even when it stands beside text.
        const TPoint icon = GraphicObjectSize(*g);
        size = {wide ? icon.X : 0, icon.Y};
        break;
    }
    case ctBitmap: {
        const TPoint bmp = GraphicObjectSize(*g);
        size = {wide ? bmp.X : 0, tall ? bmp.Y : 0};
        break;
    }
    case ctImageList:
    case ctDataImage: {
        const TPoint image = ImageListSize(ACol, ARow);
        size = {wide ? image.X : 0, tall ? image.Y : 0};
        break;
    }
    case ctPicture:
    case ctFilePicture:
        size = g->GetPictureSize(cell.X - 1 - TotalXOffset(), cell.Y - 1 - TotalYOffset() - Reserve, text);
        break;
    case ctButton:
    case ctBitButton: {
        size = ButtonSize(*g);
        const Integer captionWidth = Canvas()->TextWidth(g->CellText) + 4;
        // Next to text a button claims one axis only: one of 80 by 20 counts as 80 by 0 before the
        // text and as 0 by 20 under it.
        if (text) {
            if (g->CellHAlign == haCenter) size.X = 0;
            if (g->CellHAlign == haFull) size.X = captionWidth;
            if (Stacked(*g))
                size.X = 0;
            else
                size.Y = 0;
        } else if (g->CellHAlign == haFull) {
            // A full-width button alone in its cell asks for its caption plus 4 pixels, so
            // automatic sizing follows the caption. With an empty caption keepWidth stays false
            // and the stretch below gives it the shown cell's width.
            size.X = captionWidth;
            keepWidth = !g->CellText.empty();
        }
        break;
    }
    case ctInterface:
        size = InterfaceSize(*g);
        // One missing side is enough to take the whole cell for both; in print each missing side
        // is filled in by itself.
        if (size.X == 0 || size.Y == 0) size = cell;
        break;
    case ctProgressPie: size = {20, 20}; break;
    case ctRadioButton: size = {m_controlLook->RadioSize(), m_controlLook->RadioSize()}; break;
    case ctRadio: size = CalcRadioSize(*g, false); break;
    case ctRating: size = {RatingWidth(g->CellAngle), 16}; break;
    case ctImages: {
        const TPoint image = ImageListSize(ACol, ARow);
        const Integer count = g->IntList() ? g->IntList()->Count() : 0;
        // CellBoolean puts the images side by side, otherwise they are stacked: three images of 16
        // by 16 take 48 by 16 or 16 by 48. A record without a list counts as no images.
        size = g->CellBoolean ? TPoint{count * image.X, image.Y} : TPoint{image.X, count * image.Y};
        break;
    }
    default:
        if (IsCheckBoxType(g->CellType)) size = {m_controlLook->CheckSize(), m_controlLook->CheckSize()};
        break;
    }
    // Stretched over the cell where it shows (nothing for a cell out of view, which the printed
    // rows' measure relies on).
    const TRect shown = CellRect(displ, ARow);
    // With the height stretched as well, haFull takes the cell's width without asking keepWidth;
    // that flag matters only for the other vertical alignments.
    if (g->CellVAlign == vaFull) {
        size.Y = shown.Bottom - shown.Top;
        if (g->CellHAlign == haFull) size.X = shown.Right - shown.Left;
    } else if (g->CellHAlign == haFull && !keepWidth) {
        size.X = shown.Right - shown.Left;
    }
    return size;
}

// Print takes its room from the caller instead of the cell on screen, and the text beside a
// graphic matters for ctImageList and ctImages only. Types without a case and not check boxes take
// no room.
TPoint TExtStringGrid::CalcPrintGraphicSize(Integer ACol, Integer ARow, Integer AvailWidth, Integer AvailHeight,
                                            double Scale)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return {};
    switch (g->CellType) {
    case ctIcon:
    case ctBitmap: return GraphicObjectSize(*g);
    case ctPicture:
    case ctFilePicture: {
        const TPoint size = g->GetPictureSize(AvailWidth, AvailHeight, false);
        // The fitted size is brought back to unscaled units, halves rounded away from zero: 25 at
        // a scale of 2 becomes 13. Scale must not be zero.
        return {Integer(std::lround(size.X / Scale)), Integer(std::lround(size.Y / Scale))};
    }
    case ctButton:
    case ctBitButton: return ButtonSize(*g);
    case ctInterface: {
        // A cell without a painter takes nothing in print, while on screen its zero size turns
        // into the whole cell.
        if (!g->Painter()) return {};
        TPoint size = InterfaceSize(*g);
        const TRect cell = CellRect(ACol, ARow);
        if (size.X == 0) size.X = cell.Right - cell.Left;
        if (size.Y == 0) size.Y = cell.Bottom - cell.Top;
        return size;
    }
    case ctDataImage: return ImageListSize(ACol, ARow);
    case ctImageList: {
        const TPoint image = ImageListSize(ACol, ARow);
        const bool wide = Beside(*g) || GetCellEx(ACol, ARow).empty();
        return {wide ? image.X : 0, image.Y};
    }
    case ctRadioButton: return {m_controlLook->RadioSize(), m_controlLook->RadioSize()};
    case ctProgressPie:
    case ctNode: return {20, 20};
    case ctRadio: return CalcRadioSize(*g, true);
    case ctImages: return CalcCellGraphicSize(ACol, ARow, 0);
    case ctProgress:
    case ctXPProgress: return {ColWidths(ACol), RowHeights(ARow)};
    case ctShape: {
        // A square as high as the row less the offset above and below: a row of 22 with an offset
        // of 2 gives 18 by 18.
        const Integer side = RowHeights(ARow) - 2 * XYOffset.Y;
        return {side, side};
    }
    default:
        if (IsCheckBoxType(g->CellType)) return {m_controlLook->CheckSize(), m_controlLook->CheckSize()};
        return {};
    }
}

bool TExtStringGrid::IsSortIndicatorCell(Integer ACol, Integer ARow)
{
    // For a merged header the last row it covers counts: headed at row 0 with a span of 1 it
    // answers for row 1. ACol serves only to find the span, so whether the column is the sorted
    // one is for the caller to check. At least two rows must follow the fixed ones, since one row
    // has no order to show.
    const Integer lastRow = ARow + CellSpan(ACol, ARow).Y;
    return lastRow == m_sortSettings->Row() && m_sortSettings->Show() && RowCount() > FixedRows() + 1;
}

// --- the text a cell shows ----------------------------------------------------------------------

namespace {

// Tried in this order; the first that makes a link of an address in the text wins.
constexpr const char16_t* Link_Prefixes[] = {u"HTTP://",  u"WWW.",    u"MAILTO:", u"HTTPS://",
                                             u"NNTP://", u"FILE://", u"FTP://"};

}  // namespace

// The base class supplies the text first; links and the group count are added to the shown value
// only, and the stored cell text is not written here.
void TExtStringGrid::GetDisplText(Integer ACol, Integer ARow, String& Value)
{
    TBaseGrid::GetDisplText(ACol, ARow, Value);
    if (m_urlShowInText) {
        String linked;
        for (const char16_t* prefix : Link_Prefixes)
            if (AutoLinkURL(Value, prefix, linked) != 0) {
                // Stopping at the first hit keeps a later prefix from working on text that already
                // holds a link.
                Value = linked;
                break;
            }
    }
    if (m_grouping->ShowGroupCount && ACol == 1 && IsNode(ARow)) {
        // The rows of the group that are data rows: the node's own row and its sub-nodes are not.
        const Integer count = GetNodeSpan(ARow) - GetSubNodeCount(ARow) - 1;
        // A user format goes through the runtime's Format, which raises on a mismatch.
        Value += m_grouping->GroupCountFormat.empty() ? u" (" + IntToStr(count) + u")"
                                                      : Format(m_grouping->GroupCountFormat, {count});
    }
}

void TExtStringGrid::SetURLShow(bool Value)
{
    if (m_urlShow == Value) return;
    m_urlShow = Value;
    Invalidate();
}

void TExtStringGrid::SetURLShowInText(bool Value)
{
    if (m_urlShowInText == Value) return;
    m_urlShowInText = Value;
    Invalidate();
}

// The flag changes what is painted only while addresses are shown, so without m_urlShow the new
// value is stored and no repaint is asked for.
void TExtStringGrid::SetURLFull(bool Value)
{
    m_urlFull = Value;
    if (m_urlShow) Invalidate();
}

void TExtStringGrid::RepaintActiveHeaders(Integer OldCol, Integer OldRow, Integer NewCol, Integer NewRow)
{
    // Both the cell left and the cell entered are handled, so the old header loses its active look
    // as the new one gains it. Only the fixed row and column next to the data are repainted; a
    // grid without fixed rows or columns skips that part, since the index would be -1.
    for (const TPoint cell : {TPoint{OldCol, OldRow}, TPoint{NewCol, NewRow}}) {
        if (FixedRows() > 0) RepaintCell(cell.X, FixedRows() - 1);
        if (FixedCols() > 0) RepaintCell(FixedCols() - 1, cell.Y);
    }
}

}  // namespace gw
