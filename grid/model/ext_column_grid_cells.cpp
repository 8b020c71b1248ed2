// TExtColumnGrid's per-cell questions: the column of the cell answers first, then the string grid
// (whose events see, and may change, the column's answer).
#include "grid/foundation/bands.h"
#include "grid/foundation/cell_properties.h"
#include "grid/interaction/edit_link.h"
#include "grid/interaction/grid_combo.h"
#include "grid/interaction/grid_spin.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_column_grid.h"
#include "grid/model/print_settings.h"
#include "platform/graphics/brush.h"

namespace gw {

// Answers what a cell looks like, how it is edited and what it shows from the settings of its
// column's item. ItemOf finds that item by real column, and its nullptr sends the question on
// unchanged; methods that get a displayed column convert it with RealColIndex first. Most methods
// put the column's answer into the caller's variables and then call the string grid, so the order
// of the two decides who has the last word. The check box texts, cell type and graphic go the
// other way round, and a few methods raise the grid's event themselves without calling the string
// grid.
TGridColumnItem* TExtColumnGrid::ItemOf(Integer ACol) const
{
    if (!FColumnCollection || ACol < 0 || ACol >= FColumnCollection->Count()) return nullptr;
    return FColumnCollection->Items(ACol);
}

// The column limit counts hidden columns because ACol is a real index: with 10 shown, 2 hidden and
// 1 fixed on the right, body columns end at 10. A true answer also means ItemOf(ACol) is not null,
// which the callers rely on when they use the item unchecked.
bool TExtColumnGrid::IsBodyCell(Integer ACol, Integer ARow) const
{
    return ItemOf(ACol) != nullptr && ACol >= FixedCols() &&
        ACol < ColCount() + NumHiddenColumns() - FixedRightCols() && ARow >= FixedRows() &&
        ARow < RowCount() - FixedFooters();
}

bool TExtColumnGrid::IsLoading() const { return (ComponentState() & csLoading) != 0; }

// A new cell's properties start from its column; inside the collection the string grid's rule
// does not run.
void TExtColumnGrid::GetCellDefaults(Integer ACol, Integer ARow, TFont& AFont, TBrush& ABrush, TCellLook& Look)
{
    const TGridColumnItem* item = ItemOf(ACol);
    if (item == nullptr) {
        TExtStringGrid::GetCellDefaults(ACol, ARow, AFont, ABrush, Look);
        return;
    }
    AFont.Assign(item->Font());
    ABrush.SetColor(item->Color());
    Look.ColorTo = clNone;
    Look.HA = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    Look.VA = VAlignment();
    Look.WW = WordWrap();
    Look.GD = GradientVertical;
    // Fixed cells and cells under active bands start without a colour of their own. GetCellColor
    // takes clNone as not set, so the fixed or band colour stays visible once the cell has
    // properties.
    if (IsFixed(ACol, ARow) || (item->ShowBands() && Bands()->Active())) {
        ABrush.SetColor(clNone);
        Look.ColorTo = clNone;
    }
}

void TExtColumnGrid::GetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    const TGridColumnItem* item = ItemOf(ACol);
    if (item != nullptr && ACol >= FixedCols() && ACol < ColCount() + NumHiddenColumns() - FixedRightCols() &&
        ARow < RowCount() - FixedFooters()) {
        // A fixed column gets the fixed colour in its header rows as well. Other header cells, and
        // body cells under active bands, keep the brush the caller passed in.
        if (item->Fixed())
            ABrush->SetColor(FixedColor());
        else if (ARow >= FixedRows() && (!item->ShowBands() || !Bands()->Active()))
            ABrush->SetColor(item->Color());
        // Assign replaces the whole font, so it has to come before the cell's own font colour is
        // laid over it.
        AFont->Assign(ARow < FixedRows() ? item->HeaderFont() : item->Font());
        if (CellHasProperties(ACol, ARow)) {
            const TCellProperties& props = *GetCellProperties(ACol, ARow);
            if (props.BrushColor() != clNone) ABrush->SetColor(props.BrushColor());
            if (props.FontColor != clNone) AFont->SetColor(props.FontColor);
        }
    }
    // Called last and for each cell, with or without an item, so the string grid starts from the
    // colours chosen above.
    TExtStringGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void TExtColumnGrid::GetCellPrintColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (const TGridColumnItem* item = ItemOf(ACol)) {
        // Unlike GetCellColor, which leaves footer rows and fixed columns to the string grid,
        // printing gives the whole fixed area one font from the print settings.
        const bool fixedArea = ACol < FixedCols() || ARow < FixedRows() ||
            ACol >= ColCount() + NumHiddenColumns() - FixedRightCols() || ARow >= RowCount() - FixedFooters();
        if (fixedArea)
            AFont->Assign(PrintSettings()->FixedFont());
        else
            PrintColumnLook(*item, ACol, ARow, ABrush, AFont);
    }
    TExtStringGrid::GetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TExtColumnGrid::PrintColumnLook(const TGridColumnItem& Item, Integer ACol, Integer ARow, TBrush* ABrush,
                                     TFont* AFont)
{
    const TCellProperties* props = CellHasProperties(ACol, ARow) ? GetCellProperties(ACol, ARow) : nullptr;
    if (Item.Fixed())
        ABrush->SetColor(FixedColor());
    else if (!(Item.ShowBands() && Bands()->Active() && Bands()->Print))
        ABrush->SetColor(Item.PrintColor);
    // In print a fixed column keeps the fixed colour even if the cell has a brush colour; on
    // screen the cell's colour wins.
    if (!Item.Fixed() && props != nullptr && props->BrushColor() != clNone) ABrush->SetColor(props->BrushColor());
    // Without a print font of its own the column uses the general print font, and the cell's font
    // settings are not applied.
    if (!Item.PrintFontCustom) {
        AFont->Assign(PrintSettings()->Font());
        return;
    }
    AFont->Assign(Item.PrintFont());
    if (props == nullptr) return;
    // Each property is laid over the column's print font only if it is set. Style 0 counts as not
    // set, so a cell without a style keeps a bold column font bold.
    if (props->FontColor != clNone) AFont->SetColor(props->FontColor);
    if (props->FontStyle != 0) AFont->SetStyle(props->FontStyle);
    if (props->FontSize != 0) AFont->SetSize(props->FontSize);
    if (!props->FontName.empty()) AFont->SetName(props->FontName);
}

void TExtColumnGrid::GetCellBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders)
{
    const TGridColumnItem* item = ItemOf(ACol);
    if (item != nullptr && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->Borders();
        APen->Assign(item->BorderPen());
    }
    TExtStringGrid::GetCellBorder(ACol, ARow, APen, Borders);
}

void TExtColumnGrid::GetCellPrintBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders)
{
    const TGridColumnItem* item = ItemOf(ACol);
    // A column without its own print borders passes on the pen and borders as the caller gave
    // them.
    if (item != nullptr && ACol >= FixedCols() && ARow >= FixedRows() && item->PrintBorderCustom) {
        Borders = item->PrintBorders;
        APen->Assign(item->PrintBorderPen());
    }
    TExtStringGrid::GetCellPrintBorder(ACol, ARow, APen, Borders);
}

void TExtColumnGrid::GetCellAlign(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    if (const TGridColumnItem* item = ItemOf(ACol)) {
        HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
        // Once a cell has properties, their alignment replaces the column's; this is why
        // GetCellDefaults starts them from the column's alignment. The vertical alignment is left
        // to the string grid.
        if (CellHasProperties(ACol, ARow)) HAlign = GetCellProperties(ACol, ARow)->Alignment;
    }
    TExtStringGrid::GetCellAlign(ACol, ARow, HAlign, VAlign);
}

void TExtColumnGrid::GetSortFormat(Integer ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix)
{
    if (const TGridColumnItem* item = ItemOf(ACol)) {
        AStyle = item->SortStyle;
        APrefix = item->SortPrefix;
        ASuffix = item->SortSuffix;
    }
    TExtStringGrid::GetSortFormat(ACol, AStyle, APrefix, ASuffix);
}

// Besides naming the editor, this sets up what all columns share: the edit link, the drop-down
// count, the combo box and the spin editor. It has to run for a cell before its editor is used, or
// the editor would still carry the previous column's items and limits.
void TExtColumnGrid::GetEditorType(Integer ACol, Integer ARow, TEditorType& AEditor)
{
    if (const TGridColumnItem* item = ItemOf(ACol)) {
        if (ACol >= FixedCols() && ARow >= FixedRows()) {
            AEditor = item->Editor();
            // The grid's link is the column's, none where the column has none: a custom editor
            // opens the link of the cell's own column.
            EditLink = dynamic_cast<TEditLink*>(item->EditLink());
            ControlLook()->DropDownCount = item->DropDownCount;
            // The one combo and the one spin editor of the grid take the column's items and limits.
            if (Combobox()) {
                Combobox()->Items()->Assign(item->ComboItems());
                Combobox()->DropDownCount = item->DropDownCount;
            }
            // The spin editor is asked for only when the column's editor is of the spin family,
            // and not at design time.
            if (EditorFamily(AEditor) == efSpin && !IsDesigning()) {
                SpinEdit()->MinValue = item->SpinMin;
                SpinEdit()->MaxValue = item->SpinMax;
                SpinEdit()->Increment = item->SpinStep;
            }
        }
        if (!item->FloatFormat().empty()) FloatFormat = item->FloatFormat();
    }
    TExtStringGrid::GetEditorType(ACol, ARow, AEditor);
}

// A column's own combo items fill the combo editor's list; the event may still change them.
void TExtColumnGrid::DoGetEditorProp(Integer ACol, Integer ARow)
{
    if (const TGridColumnItem* item = ItemOf(ACol); item != nullptr && item->ComboItems()->Count() > 0) {
        // The list is shared between columns, so the old entries go first or the new ones would be
        // added behind them. A column without items leaves the list as it is.
        ClearComboString();
        for (Integer i = 0; i < item->ComboItems()->Count(); ++i) AddComboString(item->ComboItems()->Strings(i));
    }
    TExtStringGrid::DoGetEditorProp(ACol, ARow);
}

// ACol is a displayed column.
void TExtColumnGrid::IsFixedCell(Integer ACol, Integer ARow, bool& IsFixed)
{
    const TGridColumnItem* item = ItemOf(RealColIndex(ACol));
    // Only body rows of non-fixed columns take the column's answer; elsewhere IsFixed reaches the
    // string grid as the caller set it.
    if (item != nullptr && ACol >= FixedCols() && ARow >= FixedRows()) IsFixed = item->Fixed();
    TExtStringGrid::IsFixedCell(ACol, ARow, IsFixed);
}

// Starts from no: cells in the fixed rows and columns, cells without an item and a grid that is
// loading stay closed unless the handler opens them.
void TExtColumnGrid::CanEditCell(Integer ACol, Integer ARow, bool& CanEdit)
{
    CanEdit = false;
    const TGridColumnItem* item = ItemOf(ACol);
    if (!IsLoading() && item != nullptr && ACol >= FixedCols() && ARow >= FixedRows())
        CanEdit = !(item->ReadOnly || item->Fixed());
    // A cell's own setting can only take the right to edit away; it does not open a read-only or
    // fixed column.
    if (CanEdit && CellHasProperties(ACol, ARow)) CanEdit = !GetCellProperties(ACol, ARow)->ReadOnly;
    if (OnCanEditCell) {
        const TPoint base = BaseCell(ACol, ARow);
        // The handler takes the row before the column and gets the position BaseCell reports for
        // the cell. Its answer is final, as the string grid's version is not called.
        OnCanEditCell(this, base.Y, base.X, CanEdit);
    }
}

void TExtColumnGrid::DoIsPasswordCell(Integer ACol, Integer ARow, bool& IsPassword)
{
    if (const TGridColumnItem* item = ItemOf(ACol)) IsPassword = item->Password();
    TExtStringGrid::DoIsPasswordCell(ACol, ARow, IsPassword);
}

// Combo columns report a combo box whether or not the drop-down buttons are always shown.
bool TExtColumnGrid::HasComboBox(Integer ACol, Integer ARow)
{
    bool has = false;
    const TGridColumnItem* item = ItemOf(ACol);
    if (item != nullptr && ACol >= FixedCols() && ARow >= FixedRows())
        has = item->Editor() == edComboEdit || item->Editor() == edComboList;
    // The column's answer goes straight to the event, which has the last word; the string grid is
    // not asked.
    if (OnHasComboBox) OnHasComboBox(this, ACol, ARow, has);
    return has;
}

void TExtColumnGrid::GetCheckTrue(Integer ACol, Integer ARow, String& Value)
{
    TExtStringGrid::GetCheckTrue(ACol, ARow, Value);
    // The column comes second here and replaces the string grid's text in body cells, even with an
    // empty one. Outside the body the string grid's text stands.
    if (IsBodyCell(ACol, ARow)) Value = ItemOf(ACol)->CheckTrue;
}

void TExtColumnGrid::GetCheckFalse(Integer ACol, Integer ARow, String& Value)
{
    TExtStringGrid::GetCheckFalse(ACol, ARow, Value);
    if (IsBodyCell(ACol, ARow)) Value = ItemOf(ACol)->CheckFalse;
}

TCellType TExtColumnGrid::GetCellType(Integer ACol, Integer ARow)
{
    return ColumnCellType(ACol, ARow, TExtStringGrid::GetCellType(ACol, ARow));
}

TCellType TExtColumnGrid::ColumnCellType(Integer ACol, Integer ARow, TCellType GridType) const
{
    // The column only fills a gap: a cell with a type of its own keeps it, and the items are not
    // consulted once the grid is being destroyed.
    if (GridType != ctEmpty || FDestroying || !IsBodyCell(ACol, ARow)) return GridType;
    return ItemOf(ACol)->Editor() == edDataCheckBox ? ctDataCheckBox : GridType;
}

TCellGraphic* TExtColumnGrid::GetCellGraphic(Integer ACol, Integer ARow)
{
    return ColumnCellGraphic(ACol, ARow, TExtStringGrid::GetCellGraphic(ACol, ARow));
}

// A column's data check box lives in the column, not in the cell's properties: the painter must
// ask for it even where the cell has none.
TCellGraphic* TExtColumnGrid::PaintedGraphic(Integer RealCol, Integer ARow) { return GetCellGraphic(RealCol, ARow); }

// One graphic serves every virtual check box; no cell stores or frees it.
TCellGraphic* TExtColumnGrid::ColumnCellGraphic(Integer ACol, Integer ARow, TCellGraphic* GridGraphic)
{
    // The same conditions as in ColumnCellType, so type and graphic agree: where the string grid
    // has a graphic, the column's check box does not show.
    if (GridGraphic != nullptr || FDestroying || !IsBodyCell(ACol, ARow)) return GridGraphic;
    if (ItemOf(ACol)->Editor() != edDataCheckBox) return GridGraphic;
    FCellGraphic->CellType = ctVirtCheckBox;
    // Set again on each call, because the control style can change while the shared graphic lives
    // on.
    FCellGraphic->CellTransparent = ControlLook()->ControlStyle() == csFlat;
    return FCellGraphic.get();
}

String TExtColumnGrid::GetColumnFloatFormat(Integer ACol, Integer ARow)
{
    const TGridColumnItem* item = ItemOf(ACol);
    if (item == nullptr) return TExtStringGrid::GetColumnFloatFormat(ACol, ARow);
    // The column's format comes first, then the grid's FloatFormat; the string grid's method
    // answers only for a column without an item.
    return item->FloatFormat().empty() ? FloatFormat : item->FloatFormat();
}

namespace {

// A limit of 0 or less is no limit.
void ClampToColumnLimits(Integer MinSize, Integer MaxSize, Integer& AWidth)
{
    // With limits 20 and 100, a width of 10 becomes 20 and 150 becomes 100. The maximum is applied
    // last and so wins if the two conflict: limits 50 and 40 turn 30 into 50 and then into 40.
    if (MinSize > 0 && AWidth < MinSize) AWidth = MinSize;
    if (MaxSize > 0 && AWidth > MaxSize) AWidth = MaxSize;
}

}  // namespace

// ACol is a displayed column (a user's resize, an auto-size): its limits are its real column's.
void TExtColumnGrid::UpdateColSize(Integer ACol, Integer& AWidth)
{
    if (const TGridColumnItem* item = ItemOf(RealColIndex(ACol)))
        ClampToColumnLimits(item->MinSize, item->MaxSize, AWidth);
    // The handler sees the width after the limits and may still go beyond them. It is given the
    // displayed column, not the real one.
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TExtColumnGrid::UpdateAutoColSize(Integer ACol, Integer& AWidth)
{
    // Automatic sizing has its own pair of limits, separate from those for UpdateColSize, but
    // raises the same event.
    if (const TGridColumnItem* item = ItemOf(RealColIndex(ACol)))
        ClampToColumnLimits(item->AutoMinSize, item->AutoMaxSize, AWidth);
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

// ACol is a displayed column; a mask of the string grid's own wins.
String TExtColumnGrid::GetEditMask(Integer ACol, Integer ARow)
{
    String mask;
    const TGridColumnItem* item = ItemOf(RealColIndex(ACol));
    if (item != nullptr && ACol >= FixedCols()) mask = item->EditMask;
    // The string grid is asked even when the column has a mask, as its answer has to be known
    // before the column's can be used.
    const String grid = TExtStringGrid::GetEditMask(ACol, ARow);
    return grid.empty() ? mask : grid;
}

Integer TExtColumnGrid::GetEditLimit()
{
    // Takes no cell: the limit is that of the current column, whose displayed index is turned into
    // a real one to find the item.
    const TGridColumnItem* item = ItemOf(RealColIndex(Col()));
    // The column's length is returned as it is, 0 included; only fixed columns and columns without
    // an item fall back to the string grid's limit.
    if (item != nullptr && Col() >= FixedCols()) return item->EditLength;
    return TExtStringGrid::GetEditLimit();
}

}  // namespace gw
