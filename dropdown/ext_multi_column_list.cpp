// The multi-column drop-down's list (its TExtColGrid on the plain string grid): taking the
// drop-down's settings, measuring, painting every cell from the items, and the keys and clicks
// that choose a row.
#include "dropdown/ext_multi_column_drop_down.h"

#include "dropdown/drop_down_form.h"
#include "grid/foundation/gradients.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"

namespace gw::ExtMultiColumnDropDown {

// Walks the items in order, so with duplicates the lowest index wins. The bounds test comes before
// the text is read, so a negative Column or an item with too few texts simply never matches.
Integer TDropDownItems::IndexInColumn(Integer Column, const String& Value) const
{
    for (Integer i = 0; i < Count(); ++i) {
        const TStringList& texts = *Items(i)->Text();
        if (Column >= 0 && Column < texts.Count() && texts.Strings(Column) == Value) return i;
    }
    return -1;
}

TExtColGrid::TExtColGrid(TComponent* AOwner) : TPopUpGrid(AOwner)
{
    // Every cell is painted from the items.
    SetDefaultDrawing(false);
    // With no grid lines of the base's own, the cells adjoin and the lines PaintLines draws fall
    // inside each cell's rectangle.
    SetGridLineWidth(0);
}

// Brings the list in line with the drop-down. DropDown must not be null, as it is dereferenced at
// once. Columns come first, because the column count and widths are read from the list's own
// collection, which PaintCell later uses for colours, fonts and alignment; the cell texts are
// still read from the drop-down's items.
void TExtColGrid::ApplyDropDownSettings(TExtMultiColumnDropDown* DropDown)
{
    SetDropDown(DropDown);
    TExtMultiColumnDropDown& d = *DropDown;
    FColumns->Assign(d.Columns());
    // A drop-down without columns still gives a grid of one column.
    SetColCount(std::max<Integer>(1, FColumns->Count()));
    SetItemRows(d.Items()->Count());
    for (Integer i = 0; i < FColumns->Count(); ++i) SetColWidths(i, FColumns->Items(i)->Width);
    LineColor = d.LineColor;
    FixedLineColor = d.FixedLineColor;
    HeaderColor = d.HeaderColor;
    HeaderColorTo = d.HeaderColorTo;
    HeaderHeight = d.HeaderHeight;
    FHeaderFont->Assign(d.HeaderFont());
    SetImages(d.Images());
    SetDefaultRowHeight(std::max<Integer>(1, d.DropDownRowHeight));
    // Set after the default height, because in a VCL-style grid a new default replaces the heights
    // of single rows.
    SetRowHeights(0, HeaderHeight);
    // Only the column sizing bit changes; the other options stay as they were.
    SetOptions(d.ColumnSizing ? Options() | goColSizing : Options() & ~TGridOptions(goColSizing));
    AutoSizeItemColumns();
    UpdateRowHeights();
}

// The extra row is the header: three items give four rows, with item 0 on row 1.
void TExtColGrid::SetItemRows(Integer Count)
{
    SetRowCount(Count + 1);
    if (RowCount() > 1) {
        SetFixedRows(1);
        SetRow(1);
        SetRowCount(Count + 1);
    }
}

// --- the drop-down's items and the cells' places ----------------------------------------------------------------

TRect TExtColGrid::GetCellRect(Integer ACol, Integer ARow) const
{
    // Only the left and top of the grid's rectangle are kept: a cell starting at 40 in a column
    // 100 wide ends at 140.
    TRect r = CellRect(ACol, ARow);
    r.Right = r.Left + ColWidths(ACol);
    r.Bottom = r.Top + RowHeights(ARow);
    return r;
}

// --- painting ---------------------------------------------------------------------------------------------------------

void TExtColGrid::DrawCell(Integer ACol, Integer ARow, const TRect&, TGridDrawState AState)
{
    // The rectangle handed in is ignored, since PaintCell works out its own with GetCellRect.
    if (Canvas()) PaintCell(*Canvas(), ACol, ARow, AState);
}

void TExtColGrid::PaintLines(TCanvas& C, const TRect& R, bool Fixed)
{
    const Integer width = Fixed ? 1 : ColGridLineWidth;
    // Distance of the pen's centre from the cell's edge, so that a thick line stays inside the
    // cell. At width 3 it is 2, and the line covers the last three pixels; at width 1 it is 1, the
    // last pixel.
    const Integer c = Fixed ? 1 : (ColGridLineWidth + 1) / 2;
    if (Fixed)
        C.Pen()->SetColor(FixedLineColor);
    else if (ColGridLineWidth > 0)
        C.Pen()->SetColor(LineColor);
    C.Pen()->SetWidth(width);
    if (Options() & (Fixed ? goFixedHorzLine : goHorzLine)) {
        C.MoveTo(R.Left - c + 1, R.Bottom - c);
        C.LineTo(R.Right - c + 1, R.Bottom - c);
    }
    if (Options() & (Fixed ? goFixedVertLine : goVertLine)) {
        const Integer x = UseRightToLeftAlignment() ? R.Right - c + 1 : R.Right - c;
        C.MoveTo(x, R.Bottom - c);
        C.LineTo(x, R.Top - c);
    }
}

// Works in layers: gather text, image and column settings, fill the background, draw the lines,
// then the image and the text on top. The order matters, as each fill covers the whole cell.
void TExtColGrid::PaintCell(TCanvas& C, Integer ACol, Integer ARow, TGridDrawState AState)
{
    TExtMultiColumnDropDown* owner = FExtDropDown;
    TRect r = GetCellRect(ACol, ARow);
    // A handler takes over the cell completely: neither background, lines nor text are painted
    // after it.
    if (owner && owner->OnDropDownDrawItem) return owner->OnDropDownDrawItem(owner, ACol, ARow, &C, r);
    const bool first = ACol == FixedCols(), last = ACol == ColCount() - 1;
    // Tells the selection painting where the cell lies in its row: 0 for a sole column, 1 for the
    // first, 2 for the last, 3 between. Three columns without fixed ones give 1, 3, 2.
    const Integer place = first && last ? 0 : first ? 1 : last ? 2 : 3;
    String text = Cells(ACol, ARow);
    Integer image = -1;
    TColor colour = Color();
    TAlignment alignment = taLeftJustify;
    bool wrap = false, ellipsis = false;
    const bool fixed = (AState & gdFixed) != 0;
    if (ACol >= FixedCols() && ACol < FColumns->Count()) {
        const TDropDownColumn& column = *FColumns->Items(ACol);
        colour = column.Color;
        alignment = column.Alignment;
        wrap = column.Wordwrap;
        ellipsis = column.Ellipsis;
        C.Font()->Assign(column.Font());
        // Row 1 reads item 0. The upper bound keeps the blank row of an empty list from asking for
        // an item that does not exist.
        if (owner && ARow > 0 && ARow <= owner->Items()->Count()) {
            const TDropDownItem& item = *owner->Items()->Items(ARow - 1);
            if (column.ColumnType == ctImage) image = item.ImageIndex;
            // An item with fewer texts than the column paints an empty cell.
            text = item.TextOf(ACol);
        }
    } else {
        C.Font()->Assign(HeaderFont());
    }
    // The handler gets the item's text by reference before anything is painted; if it empties an
    // item cell's text, the cell keeps its background, lines and image.
    if (owner && owner->OnDropDownGetItemText) owner->OnDropDownGetItemText(owner, ACol, ARow, text);
    if (!fixed && !(AState & gdSelected)) {
        C.Brush()->SetColor(colour);
        // Rectangle outlines with the pen, so the pen takes the fill colour too; otherwise a
        // border in the previous pen colour would show.
        C.Pen()->SetColor(colour);
        C.Pen()->SetWidth(1);
        C.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    } else if (!fixed) {
        if (owner) {
            owner->DrawSelectionBackground(C, r, place, colour);
        } else {
            C.Brush()->SetColor(clHighlight);
            C.FillRect(r);
        }
    } else {
        if (owner && ACol < FColumns->Count()) text = FColumns->Items(ACol)->Header;
        image = -1;
        if (HeaderColor == clNone || HeaderColorTo == clNone) {
            C.Brush()->SetColor(HeaderColor);
            C.FillRect(r);
        } else if (owner) {
            owner->DrawGradient(C, HeaderColor, HeaderColorTo, 80, r, gdVertical);
        } else {
            PaintGradientBands(C, HeaderColor, HeaderColorTo, 80, r, false);
        }
    }
    PaintLines(C, r, fixed);
    // Moves the content in by the line width on all sides, so image and text keep clear of the
    // lines just drawn.
    InflateRect(r, -ColGridLineWidth, -ColGridLineWidth);
    TRect textRect = r;
    textRect.Left = r.Left + 2;
    if (owner && owner->Images() && image >= 0) {
        const Integer h = owner->Images()->Height();
        // Centred vertically when it fits, else placed at the top: an image 16 high in a space of
        // 20 starts 2 pixels down. The text then begins 4 pixels beyond the image's width, 2 on
        // either side.
        owner->Images()->Draw(&C, r.Left + 2, r.Top + (h < r.Height() ? (r.Height() - h) / 2 : 0), image);
        textRect.Left = r.Left + owner->Images()->Width() + 4;
    }
    if (text.empty()) return;
    C.Brush()->SetStyle(bsClear);
    // Must follow the column font's assignment above, which would overwrite the colour.
    if (AState & gdSelected && !fixed && owner) C.Font()->SetColor(owner->SelectionTextColor);
    if (fixed) C.Font()->Assign(HeaderFont());
    // DT_VCENTER acts only together with DT_SINGLELINE, so wrapped text starts at the top of the
    // cell.
    Cardinal format = DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
    format |= wrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
    format |= alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
    if (ellipsis) format |= DT_END_ELLIPSIS;
    C.DrawText(text, textRect, format);
}

const ExtGridDropDown::TDropDownItems* TExtColGrid::SourceItems() const
{
    return FExtDropDown ? FExtDropDown->Items() : nullptr;
}

const TWinControl* TExtColGrid::SourceForm() const { return FExtDropDown ? FExtDropDown->DropDownForm() : nullptr; }

// --- choosing a row ----------------------------------------------------------------------------------------------------

void TExtColGrid::Dispatch(TMessage& M)
{
    // The Tab check sees each message before the grid does; a message it takes goes no further.
    if (TabKeyInPopUpList(*this, M)) return;
    TStringGrid::Dispatch(M);
}

void TExtColGrid::KeyDown(Word& Key, TShiftState Shift)
{
    if (AltArrowToEdit(Key, Shift, FExtDropDown)) return;
    TStringGrid::KeyDown(Key, Shift);
    // Tested after the grid's own handling, so a Return that the base has cleared from Key chooses
    // nothing.
    if (Key == VK_RETURN) DoSelect();
}

void TExtColGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TStringGrid::MouseUp(Button, Shift, X, Y);
    const TGridCoord cell = MouseCoord(X, Y);
    // A release over the header or outside the rows chooses nothing: with one fixed row and four
    // rows in all, only rows 1 to 3 count.
    if (cell.Y >= FixedRows() && cell.Y < RowCount()) DoSelect();
}

}  // namespace gw::ExtMultiColumnDropDown
