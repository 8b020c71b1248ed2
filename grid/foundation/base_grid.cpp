// The grid cell store: texts through base cells, the object slots that own the cell properties,
// rows and columns inserted and deleted with their properties, and merged cells.
#include "grid/foundation/base_grid.h"

#include "grid/foundation/csv_utils.h"
#include "grid/foundation/merge_member.h"
#include "grid/foundation/undo_redo.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <limits>

namespace gw {

namespace {

// The last index of a range that runs to the end of the store.
constexpr Integer AllCells = std::numeric_limits<Integer>::max() - 1;

}  // namespace

TBaseGrid::TBaseGrid(TComponent* AOwner) : TStringGrid(AOwner)
{
    SetGridLineWidth(FGridLineWidth);
    SetDefaultDrawing(FDefaultDrawing);
}

TBaseGrid::~TBaseGrid()
{
    // Every slot of the store, inside the counts or not: cells beyond them keep what was
    // written there. The undo component hears of the end through free notification.
    Destroying();
    FreeAllCellObjects();
}

// --- cell text ---------------------------------------------------------------------------------------

String TBaseGrid::GetCellEx(Integer ACol, Integer ARow) { return DisplayText(BaseCell(ACol, ARow)); }

void TBaseGrid::SetCellEx(Integer ACol, Integer ARow, StringView Value)
{
    const TCellProperties* props = Props(ACol, ARow);
    // Only a merge's piece names another cell as its base.
    WriteCell(ACol, ARow, props && !props->IsBaseCell ? BaseCellOfProps(ACol, ARow) : Point(ACol, ARow), props != nullptr,
              Value);
}

String TBaseGrid::ExchangeCellEx(Integer ACol, Integer ARow, const String& Value)
{
    return ExchangeCellEx(ACol, ARow, FHasCellProps ? GetGridObject(ACol, ARow) : nullptr, Value);
}

String TBaseGrid::ExchangeCellEx(Integer ACol, Integer ARow, const TCellProperties* Slot, const String& Value)
{
    // The cell's slot is found once for both halves; only its base cell and whether it has
    // properties are kept across the display hooks, never the slot itself.
    const TCellProperties* props = PropsInGrid(Slot, ACol, ARow) ? Slot : nullptr;
    const TPoint base = props && !props->IsBaseCell ? BaseCellOfProps(ACol, ARow) : Point(ACol, ARow);
    const bool hasProps = props != nullptr;
    String old = DisplayText(base);
    WriteCell(ACol, ARow, base, hasProps, Value);
    return old;
}

String TBaseGrid::DisplayText(TPoint Base)
{
    String text = Cells(Base.X, Base.Y);
    if (Base.Y < FNormalRowCount) {
        GetDisplText(Base.X, Base.Y, text);
        if (OnGetDisplWideText) {
            String wide = DecodeWideCellText(text);
            GetDisplWideText(Base.X, Base.Y, wide);
            text = EncodeWideCellText(wide);
        }
    }
    return text;
}

void TBaseGrid::WriteCell(Integer ACol, Integer ARow, TPoint Base, bool HasProps, StringView Value)
{
    if (HasProps) {
        SetCells(Base.X, Base.Y, Value);
        CellChanged(Base.X, Base.Y);
        if (Parent()) RepaintStoredCell(ACol, ARow);
    } else {
        SetCells(ACol, ARow, Value);
    }
    if (FHideLastRow && ARow == RowCount() - 1) HiddenLastRowChanged();
}

void TBaseGrid::GetDisplText(Integer ACol, Integer ARow, String& Value)
{
    if (OnGetDisplText) OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(Integer ACol, Integer ARow, String& Value)
{
    if (OnGetDisplWideText) OnGetDisplWideText(this, ACol, ARow, Value);
}

// --- object slots ------------------------------------------------------------------------------------

TCellProperties* TBaseGrid::Props(Integer ACol, Integer ARow) const
{
    // Every text read and write asks: a grid without properties answers without a lookup, and
    // the (virtual) range test runs only for a slot that holds some.
    if (!FHasCellProps) return nullptr;
    auto* props = static_cast<TCellProperties*>(CellStore().Object(ACol, ARow));
    return PropsInGrid(props, ACol, ARow) ? props : nullptr;
}

bool TBaseGrid::PropsInGrid(const TCellProperties* Slot, Integer ACol, Integer ARow) const
{
    return Slot && FHasCellProps && ACol < TotalColCount() && ARow < RowCount();
}


void TBaseGrid::CheckCell(Integer ACol, Integer ARow, const char* What) const
{
    if (ACol >= 0 && ARow >= 0 && ACol < TotalColCount() && ARow < RowCount()) return;
    throw EInvalidGridOperation(Utf8ToString(What) + u": cell (" + IntToStr(ACol) + u", " + IntToStr(ARow) +
                                u") lies outside the grid");
}

void TBaseGrid::SetGridObject(Integer ACol, Integer ARow, TCellProperties* Value)
{
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation(u"SetGridObject: negative cell index");
    CellStore().ColumnHint = ColCount();
    CellStore().SetObject(ACol, ARow, Value);
    // Properties in the first cell hold the row's outline level: the row keeps none beside them,
    // and a level kept there goes with the properties taken out, as it would go in them.
    if (ACol == 0) CellStore().SetRowOutlineLevel(ARow, 0);
    if (Value) FHasCellProps = true;  // properties made for no grid or another one count too
}

TCellProperties* TBaseGrid::NewCellProperties(Integer ACol, Integer ARow)
{
    auto* props = new (*m_records) TCellProperties(this, ACol, ARow);
    // The first cell's new properties take over the level the row kept while it had none.
    if (ACol == 0) props->NodeLevel = CellStore().RowOutlineLevel(ARow);
    SetGridObject(ACol, ARow, props);
    FillNewCellDefaults(*props, ACol, ARow);
    return props;
}

TCellDefaultLook TBaseGrid::CellDefaultLook(Integer ACol, Integer ARow)
{
    TFont font;
    TBrush brush;
    TCellLook look;
    look.WW = WordWrap;
    GetCellDefaults(ACol, ARow, font, brush, look);
    return {font.Name(), font.Size(), font.Style(), font.Color(), brush.Color(), look};
}

void TCellDefaultLook::ApplyTo(TCellProperties& Props) const
{
    Props.CalcType = acNONE;
    Props.Alignment = Look.HA;
    Props.FontName = FontName;
    Props.FontSize = FontSize;
    Props.FontStyle = FontStyle;
    Props.FontColor = FontColor;
    Props.GradientDirection = Look.GD;
    Props.SetPaintedLook(Look.VA, Look.WW, BrushColor, Look.ColorTo);
}

std::unique_ptr<TCellProperties> TBaseGrid::CellPropertiesAsMade(Integer ACol, Integer ARow)
{
    auto props = std::make_unique<TCellProperties>(nullptr, ACol, ARow);
    if (ACol == 0) props->NodeLevel = CellStore().RowOutlineLevel(ARow);
    CellDefaultLook(ACol, ARow).ApplyTo(*props);
    return props;
}

void TBaseGrid::GetCellDefaults(Integer /*ACol*/, Integer /*ARow*/, TFont& AFont, TBrush& ABrush, TCellLook& Look)
{
    AFont.Assign(Font());
    ABrush.SetColor(Color());
    Look = TCellLook{.WW = WordWrap};
}

TCellProperties* TBaseGrid::GetCellProperties(Integer ACol, Integer ARow)
{
    CheckCell(ACol, ARow, "GetCellProperties");
    TCellProperties* props = GetGridObject(ACol, ARow);
    if (!props) return NewCellProperties(ACol, ARow);
    // The properties move with their cell (rows and columns moved, sorted, inserted before it):
    // their setters repaint the cell they were last asked for at, which is where it stands now,
    // not the place they were made for.
    props->OwnerCol = ACol;
    props->OwnerRow = ARow;
    return props;
}

void TBaseGrid::SetCellProperties(Integer ACol, Integer ARow, TCellProperties* Value)
{
    CheckCell(ACol, ARow, "SetCellProperties");
    TCellProperties* old = GetGridObject(ACol, ARow);
    if (old == Value) return;  // storing what the slot holds must not free it
    // The slot owns what it holds: properties another cell still holds (read from it with
    // GetCellProperties) would be freed with each of the two. Where they were made tells in one
    // look; properties whose cell has moved since are not looked for over the whole store.
    if (Value && Value->OwnerGrid() == this && GetGridObject(Value->OwnerCol, Value->OwnerRow) == Value)
        throw EInvalidGridOperation(u"SetCellProperties: the properties of cell (" + IntToStr(Value->OwnerCol) + u", " +
                                    IntToStr(Value->OwnerRow) + u") cannot be stored in cell (" + IntToStr(ACol) +
                                    u", " + IntToStr(ARow) + u") as well");
    SetGridObject(ACol, ARow, Value);
    delete old;
}

TObject* TBaseGrid::GetObjectEx(Integer ACol, Integer ARow) const
{
    const TCellProperties* props = GetGridObject(ACol, ARow);
    return props ? props->CellObject : nullptr;
}

template <class Change>
void TBaseGrid::WithText(Integer ACol, Integer ARow, Change&& Apply)
{
    // The text written is the stored one (of the merge's base): one the display hook shows
    // blank is still there, and would be overwritten.
    const TPoint base = BaseCell(ACol, ARow);
    const bool empty = Cells(base.X, base.Y).empty();
    if (empty) SetCellEx(ACol, ARow, u" ");
    Apply(*GetCellProperties(ACol, ARow));
    if (empty) SetCellEx(ACol, ARow, u"");
}

void TBaseGrid::SetObjectEx(Integer ACol, Integer ARow, TObject* Value)
{
    CheckCell(ACol, ARow, "SetObjectEx");
    WithText(ACol, ARow, [&](TCellProperties& Props) { Props.CellObject = Value; });
}

TObject* TBaseGrid::GetGraphicObjectEx(Integer ACol, Integer ARow) const
{
    return GraphicOfProperties(GetGridObject(ACol, ARow));
}

void TBaseGrid::SetGraphicObjectEx(Integer ACol, Integer ARow, TObject* Value)
{
    if (ComponentState() & csDestroying) return;
    CheckCell(ACol, ARow, "SetGraphicObjectEx");
    WithText(ACol, ARow, [&](TCellProperties& Props) { Props.SetGraphicObject(Value); });
}

void TBaseGrid::FreeCellObject(Integer ACol, Integer ARow)
{
    TCellProperties* props = GetGridObject(ACol, ARow);
    // The level a row keeps without properties is freed with the first cell's properties.
    if (!props) {
        if (ACol == 0) CellStore().SetRowOutlineLevel(ARow, 0);
        return;
    }
    SetGridObject(ACol, ARow, nullptr);
    delete props;
}

std::unique_ptr<TCellProperties> TBaseGrid::TakeCellProperties(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0 || ARow >= RowCount() || ACol >= TotalColCount()) return nullptr;
    std::unique_ptr<TCellProperties> props(GetGridObject(ACol, ARow));
    if (props) {
        SetGridObject(ACol, ARow, nullptr);
        RepaintCell(DisplColIndex(ACol), ARow);
    }
    return props;
}

void TBaseGrid::PutCellProperties(Integer ACol, Integer ARow, std::unique_ptr<TCellProperties> Value)
{
    if (ACol < 0 || ARow < 0 || ARow >= RowCount() || ACol >= TotalColCount()) return;
    FHasCellProps = FHasCellProps || Value != nullptr;
    SetCellProperties(ACol, ARow, Value.release());
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TBaseGrid::FreeCellPropertiesRange(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow)
{
    if (FHasCellProps) FreeSlots(FromCol, FromRow, ToCol, ToRow);
}

void TBaseGrid::FreeSlots(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow)
{
    // The properties free their TCellGraphic themselves.
    // A row that never held an object has none to free: large removals pass over plain rows.
    for (Integer r = std::max(FromRow, 0); r <= ToRow && r < CellStore().RowExtent(); ++r) {
        if (!CellStore().RowHasObjects(r)) {
            if (FromCol <= 0) CellStore().SetRowOutlineLevel(r, 0);
            continue;
        }
        for (Integer c = std::max(FromCol, 0); c <= ToCol && c < CellStore().ColumnExtent(r); ++c) FreeCellObject(c, r);
    }
}

void TBaseGrid::FreeAllCellObjects() { FreeSlots(0, 0, AllCells, AllCells); }

void TBaseGrid::EmptyCell(Integer ACol, Integer ARow)
{
    SetCellEx(ACol, ARow, u"");
    if (GetGridObject(ACol, ARow))
        SetGridObject(ACol, ARow, nullptr);
    else if (ACol == 0)
        CellStore().SetRowOutlineLevel(ARow, 0);
}

void TBaseGrid::EmptyRow(Integer ARow)
{
    for (Integer c = 0; c < ColCount(); ++c) {
        if (GetGridObject(c, ARow)) SetGridObject(c, ARow, nullptr);
        SetCellEx(c, ARow, u"");
    }
}

void TBaseGrid::EmptyColumn(Integer ACol)
{
    for (Integer r = 0; r < RowCount(); ++r) {
        if (GetGridObject(ACol, r)) SetGridObject(ACol, r, nullptr);
        SetCellEx(ACol, r, u"");
    }
}

// --- rows and columns --------------------------------------------------------------------------------

void TBaseGrid::FreeCellsOfRows(Integer At, Integer Count) { FreeSlots(0, At, AllCells, At + Count - 1); }

void TBaseGrid::FreeCellsOfRowSet(const std::vector<Integer>& Ascending)
{
    // Freeing a row's properties reads its object slots, then each properties record, then the
    // graphic it frees, each found through the one before: each is asked for a stretch of rows
    // ahead of the step after it, so that thousands of scattered rows wait on memory once per
    // stretch, not once per row.
    constexpr std::size_t Stretch = 4;
    const TGridCellStore& store = CellStore();
    const auto eachObject = [&store](Integer ARow, auto&& Use) {
        if (!store.RowHasObjects(ARow)) return;
        for (Integer c = 0; c < store.ColumnExtent(ARow); ++c)
            if (const auto* props = static_cast<const TCellProperties*>(store.Object(c, ARow))) Use(*props);
    };
    for (std::size_t i = Ascending.size(); i-- > 0;) {
        if (i >= 3 * Stretch) store.PrefetchObject(0, Ascending[i - 3 * Stretch]);
        if (i >= 2 * Stretch) eachObject(Ascending[i - 2 * Stretch], [](const TCellProperties& P) { P.PrefetchGraphicSlot(); });
        if (i >= Stretch) eachObject(Ascending[i - Stretch], [](const TCellProperties& P) { __builtin_prefetch(P.GraphicObject()); });
        FreeCellsOfRows(Ascending[i], 1);
    }
}

void TBaseGrid::FreeCellsOfCols(Integer At, Integer Count) { FreeSlots(At, 0, At + Count - 1, AllCells); }

void TBaseGrid::InsertRows(Integer At, Integer Count)
{
    if (At < 0 || At > RowCount())
        throw EInvalidGridOperation(u"InsertRows: row " + IntToStr(At) + u" outside the grid");
    if (Count <= 0) return;
    if (Count > std::numeric_limits<Integer>::max() - RowCount())
        throw EInvalidGridOperation(u"InsertRows: too many rows");
    const bool editing = CloseEditorBeforeShift(true, At);
    CellStore().InsertRows(At, Count);
    SetRowCount(RowCount() + Count);
    if (editing) UpdateEditor();
}

void TBaseGrid::InsertCols(Integer At, Integer Count)
{
    if (At < 0 || At > TotalColCount())
        throw EInvalidGridOperation(u"InsertCols: column " + IntToStr(At) + u" outside the grid");
    if (Count <= 0) return;
    if (Count > std::numeric_limits<Integer>::max() - ColCount())
        throw EInvalidGridOperation(u"InsertCols: too many columns");
    const bool editing = CloseEditorBeforeShift(false, At);
    CellStore().InsertColumns(At, Count);
    SetColCount(ColCount() + Count);
    if (editing) UpdateEditor();
}

void TBaseGrid::DeleteRows(Integer At, Integer Count)
{
    if (At < 0 || At >= RowCount())
        throw EInvalidGridOperation(u"DeleteRows: row " + IntToStr(At) + u" outside the grid");
    Count = std::min(Count, RowCount() - At);
    if (Count <= 0) return;
    const bool editing = CloseEditorBeforeShift(true, At);
    FreeCellsOfRows(At, Count);
    CellStore().DeleteRows(At, Count);
    KeepRowsAfterDeletion(RowCount() - Count);
    if (editing) UpdateEditor();
}

void TBaseGrid::KeepRowsAfterDeletion(Integer Left)
{
    const Integer kept = std::max(Left, FixedRows() + 1);
    // The rows kept over what was left came up from past the old count, where the store keeps
    // whatever a lowered RowCount cut off: they are new, empty rows.
    if (kept > Left) {
        FreeCellsOfRows(Left, kept - Left);
        for (Integer r = Left; r < kept; ++r) CellStore().ClearRow(r);
    }
    // The count may stay, the rows under it still changed.
    if (kept == RowCount()) Invalidate();
    SetRowCount(kept);
}

const std::vector<Integer>& TBaseGrid::AscendingOnce(const std::vector<Integer>& Rows, std::vector<Integer>& Own)
{
    if (std::adjacent_find(Rows.begin(), Rows.end(), std::greater_equal<Integer>()) == Rows.end()) return Rows;
    Own = Rows;
    std::sort(Own.begin(), Own.end());
    Own.erase(std::unique(Own.begin(), Own.end()), Own.end());
    return Own;
}

void TBaseGrid::DeleteRowSet(const std::vector<Integer>& Rows)
{
    // A row named twice is one row: counted twice, the count would drop below the rows left.
    std::vector<Integer> own;
    const std::vector<Integer>& ascending = AscendingOnce(Rows, own);
    if (ascending.empty()) return;
    if (ascending.front() < 0 || ascending.back() >= RowCount())
        throw EInvalidGridOperation(u"DeleteRows: row " +
                                    IntToStr(ascending.front() < 0 ? ascending.front() : ascending.back()) +
                                    u" outside the grid");
    const bool editing = CloseEditorBeforeShift(true, ascending.front());
    FreeCellsOfRowSet(ascending);
    CellStore().DeleteRowSet(ascending);
    DeleteRowHeights(ascending);
    KeepRowsAfterDeletion(RowCount() - Integer(ascending.size()));
    if (editing) UpdateEditor();
}

bool TBaseGrid::CloseEditorBeforeShift(bool Rows, Integer First)
{
    if (!EditorHolds(Col(), Row()) || (Rows ? Row() : StoredColOf(Col())) < First) return false;
    CloseEditorForMove();
    return true;
}

void TBaseGrid::DeleteCols(Integer At, Integer Count)
{
    if (At < 0 || At >= TotalColCount())
        throw EInvalidGridOperation(u"DeleteCols: column " + IntToStr(At) + u" outside the grid");
    Count = std::min(Count, TotalColCount() - At);
    if (Count <= 0) return;
    const Integer storedLeft = TotalColCount() - Count;
    const bool editing = CloseEditorBeforeShift(false, At);
    FreeCellsOfCols(At, Count);
    CellStore().DeleteColumns(At, Count);
    KeepColsAfterDeletion(storedLeft, ColCount() - Count);
    if (editing) UpdateEditor();
}

void TBaseGrid::KeepColsAfterDeletion(Integer StoredLeft, Integer Left)
{
    const Integer kept = std::max(Left, FixedCols() + 1);
    // The columns kept over what was left came up from past the old count, where the store keeps
    // whatever a lowered ColCount cut off: they are new, empty columns.
    if (const Integer fresh = kept - Left; fresh > 0) {
        FreeCellsOfCols(StoredLeft, fresh);
        CellStore().DeleteColumns(StoredLeft, fresh);
        CellStore().InsertColumns(StoredLeft, fresh);
    }
    // The count may stay, the columns under it still changed.
    if (kept == ColCount()) Invalidate();
    SetColCount(kept);
}

void TBaseGrid::MoveRowCells(Integer From, Integer To, Integer FirstCol)
{
    if (From < 0 || From >= RowCount() || To < 0 || To >= RowCount())
        throw EInvalidGridOperation(u"MoveRowCells: row " + IntToStr(From < 0 || From >= RowCount() ? From : To) +
                                    u" outside the grid");
    if (From == To) return;
    CellStore().MoveRow(From, To, std::max(FirstCol, 0));
    // An editor open in a row that moved shows what its cell holds now.
    const Integer low = std::min(From, To);
    const Integer high = std::max(From, To);
    if (EditorHolds(Col(), Row()) && Row() >= low && Row() <= high) UpdateEditor();
    if (FHideLastRow && high == RowCount() - 1) HiddenLastRowChanged();
    // Only the moved cells change: the headers, the cells before FirstCol and the rest stay.
    InvalidateCells({ShownColOf(std::max(FirstCol, 0)), low, ColCount() - 1, high});
}

void TBaseGrid::ClearRowCells(Integer ARow, Integer FirstCol)
{
    if (ARow < 0 || ARow >= RowCount()) return;
    FirstCol = std::max(FirstCol, 0);
    FreeSlots(FirstCol, ARow, AllCells, ARow);
    for (Integer c = FirstCol; c < CellStore().ColumnExtent(ARow); ++c) SetCells(c, ARow, u"");
    if (FHideLastRow && ARow == RowCount() - 1) HiddenLastRowChanged();
    // Freed properties change the look of cells whose text was empty already.
    InvalidateCells({ShownColOf(FirstCol), ARow, ColCount() - 1, ARow});
}

// --- merged cells ------------------------------------------------------------------------------------

void TBaseGrid::MergeCells(Integer ACol, Integer ARow, Integer SpanX, Integer SpanY)
{
    if (SpanX >= 1 && SpanY >= 1) {
        CheckCell(ACol, ARow, "MergeCells");
        // The last cell from the first one and the spans, which may be as large as they like.
        CheckCell(Integer(std::min<int64_t>(int64_t(ACol) + SpanX - 1, TotalColCount())),
                  Integer(std::min<int64_t>(int64_t(ARow) + SpanY - 1, RowCount())), "MergeCells");
    }
    ++FMergeCount;
    // Row offsets count real rows, as column offsets count stored columns: a row hidden inside
    // the merge is one of its rows, as a hidden column inside it is one of its columns.
    const bool any = SpanX >= 1 && SpanY >= 1;
    const Integer realBase = any ? RealRowOf(ARow) : 0;
    const Integer realSpan = any ? RealRowOf(ARow + SpanY - 1) - realBase : 0;
    const uint32_t id = TCellProperties::NewMergeId();
    for (Integer c = ACol; c < ACol + SpanX; ++c)
        for (Integer r = ARow; r < ARow + SpanY; ++r) {
            TCellProperties* props = GetCellProperties(c, r);
            const bool base = c == ACol && r == ARow;
            props->IsBaseCell = base;
            props->CellSpanX = base ? SpanX - 1 : c - ACol;
            props->CellSpanY = base ? realSpan : RealRowOf(r) - realBase;
            props->MergeId = id;
        }
    if (any && realSpan > SpanY - 1) MergeHiddenRows(ACol, SpanX, realBase, realSpan, id);
    MergesChanged();
    // The cells are stored ones: each repaints where it shows.
    for (Integer c = ACol; c < ACol + SpanX; ++c)
        for (Integer r = ARow; r < ARow + SpanY; ++r) RepaintCell(ShownColOf(c), r);
}

void TBaseGrid::MergeHiddenRows(Integer ACol, Integer SpanX, Integer RealBase, Integer RealSpan, uint32_t MergeId)
{
    for (Integer r = RealBase + 1; r <= RealBase + RealSpan; ++r) {
        if (ShownRowOf(r) >= 0) continue;
        for (Integer c = ACol; c < ACol + SpanX; ++c)
            if (TCellProperties* props = HiddenRowCellProperties(c, r)) {
                props->IsBaseCell = false;
                props->CellSpanX = c - ACol;
                props->CellSpanY = r - RealBase;
                props->MergeId = MergeId;
            }
    }
}

void TBaseGrid::SplitCells(Integer ACol, Integer ARow)
{
    CheckCell(ACol, ARow, "SplitCells");
    TCellProperties* own = GetCellProperties(ACol, ARow);
    TPoint base;
    const TCellProperties* baseProps = CoveringMerge(ACol, ARow, base);
    // A piece its merge no longer covers (its base row went, or a merge was laid over its own)
    // names another merge's cell, a plain one or none by its offset: it alone is let go, and a
    // merge it names stays whole.
    if (!baseProps) {
        own->Unmerge();
        RepaintCell(ShownColOf(ACol), ARow);
        return;
    }
    --FMergeCount;
    // A column or row inside it that went took its pieces along: the cells standing there now are
    // not the merge's.
    const TPoint spans = MergeSpans(base, *baseProps);
    const Integer lastCol = std::min(base.X + std::max(spans.X, 0), TotalColCount() - 1);
    const Integer lastRow = std::min(base.Y + std::max(spans.Y, 0), RowCount() - 1);
    const Integer realBase = RealRowOf(base.Y), span = baseProps->CellSpanY;
    const Integer madeLastCol = std::min(base.X + std::max(baseProps->CellSpanX, 0), TotalColCount() - 1);
    const uint32_t id = baseProps->MergeId;
    for (Integer c = base.X; c <= lastCol; ++c)
        for (Integer r = base.Y; r <= lastRow; ++r) GetCellProperties(c, r)->Unmerge();
    for (Integer c = base.X; c <= lastCol; ++c)
        for (Integer r = base.Y; r <= lastRow; ++r) RepaintCell(ShownColOf(c), r);
    LetPiecesGo(base.X, madeLastCol, realBase, span, id);
}

void TBaseGrid::LetPiecesGo(Integer BaseCol, Integer LastCol, Integer RealBase, Integer Span, uint32_t MergeId)
{
    // Pieces the merge did not cover as it showed - in rows hidden inside it, or in its own
    // rows and columns past one that is none of its own - are let go too: each still says it is
    // a piece, which streams would write and a reader take as one.
    const Integer lastReal = Integer(std::min<int64_t>(int64_t(RealBase) + Span, int64_t(RealRowOf(RowCount())) - 1));
    for (Integer r = RealBase; r <= lastReal; ++r)
        for (Integer c = BaseCol; c <= LastCol; ++c) {
            TCellProperties* props = RealRowProperties(c, r);
            if (!IsMergePiece(props, MergeId, c - BaseCol, r - RealBase)) continue;
            props->Unmerge();
            if (const Integer shown = ShownRowOf(r); shown >= 0) RepaintCell(ShownColOf(c), shown);
        }
}

TPoint TBaseGrid::BaseCellOfProps(Integer ACol, Integer ARow) const
{
    TPoint base;
    CoveringMerge(ACol, ARow, base);
    return base;
}

const TCellProperties* TBaseGrid::CoveringMerge(Integer ACol, Integer ARow, TPoint& Base) const
{
    Base = Point(ACol, ARow);
    const TCellProperties* props = Props(ACol, ARow);
    if (!props || props->IsBaseCell) return props;
    // A piece whose base row went (hidden, filtered or deleted) points at another row's cell,
    // which its merge does not cover: until the merge is whole again the piece is a cell of its
    // own, read, written, edited, painted and measured where it stands. (Shown or not: a merge
    // whose columns are all hidden is whole still.)
    const TPoint base = TextBaseCell(*props, ACol, ARow);
    const TCellProperties* baseProps = Props(base.X, base.Y);
    // The cell at the offsets is this piece's base only while it is the base of the piece's own
    // merge: rows or columns moved may have brought another merge's base there. (Records set in
    // place by hand name no merge, base and pieces alike: their offsets alone tell.)
    if (!baseProps || !baseProps->IsBaseCell || baseProps->MergeId != props->MergeId) return nullptr;
    const TPoint spans = MergeSpans(base, *baseProps);
    if (base.X + spans.X < ACol || base.Y + spans.Y < ARow) return nullptr;
    Base = base;
    return baseProps;
}

TPoint TBaseGrid::MergeSpans(TPoint Base, const TCellProperties& BaseProps) const
{
    if (BaseProps.CellSpanX <= 0 && BaseProps.CellSpanY <= 0) return {BaseProps.CellSpanX, BaseProps.CellSpanY};
    const TSpanMemo key{.BaseProps = &BaseProps,
                        .Base = Base,
                        .SpanX = BaseProps.CellSpanX,
                        .SpanY = BaseProps.CellSpanY,
                        .Rows = RowCount(),
                        .Cols = TotalColCount(),
                        .MergeId = BaseProps.MergeId,
                        .Epoch = MergeEpoch(),
                        .Shape = CellStore().Shape()};
    const auto same = [&](const TSpanMemo& M) {
        return M.BaseProps == key.BaseProps && M.Base == key.Base && M.SpanX == key.SpanX && M.SpanY == key.SpanY &&
            M.Rows == key.Rows && M.Cols == key.Cols && M.MergeId == key.MergeId && M.Epoch == key.Epoch &&
            M.Shape == key.Shape;
    };
    TSpanMemo& memo = m_spanMemos[(uint32_t(Base.X) * 7u + uint32_t(Base.Y)) % m_spanMemos.size()];
    if (same(memo)) return memo.Spans;
    memo = key;
    memo.Spans = WorkOutMergeSpans(Base, BaseProps);
    return memo.Spans;
}

TPoint TBaseGrid::WorkOutMergeSpans(TPoint Base, const TCellProperties& BaseProps) const
{
    const uint32_t id = BaseProps.MergeId;
    // Records set in place by hand (no merge of the grid's) may leave cells out: a row of such a
    // merge counts while one of its cells holds a piece at its offsets.
    const bool made = id != 0;
    // The columns first, along the base's row: as far as each holds its piece.
    Integer spanX = BaseProps.CellSpanX;
    if (spanX > 0 && made)
        for (Integer dx = 1; dx <= BaseProps.CellSpanX; ++dx)
            if (!HoldsPiece(Base.X + dx, Base.Y, id, dx, 0)) {
                spanX = dx - 1;
                break;
            }
    const Integer span = BaseProps.CellSpanY;
    if (span <= 0) return {spanX, span};
    // Then the rows below, each holding its pieces in every column the merge keeps; a hidden row
    // is passed over, the next shown one holding the pieces of its own real offset.
    const Integer lastCol = Base.X + std::max(spanX, 0);
    const Integer realBase = RealRowOf(Base.Y);
    Integer rows = 0;
    for (Integer d = Base.Y + 1; d < RowCount(); ++d) {
        const Integer offset = RealRowOf(d) - realBase;
        bool whole = offset <= span, any = false;
        for (Integer c = Base.X; whole && c <= lastCol; ++c) {
            const bool piece = HoldsPiece(c, d, id, c - Base.X, offset);
            whole = piece || !made;
            any = any || piece;
        }
        if (!whole || !any) break;
        rows = d - Base.Y;
    }
    return {spanX, rows};
}

bool TBaseGrid::HoldsPiece(Integer ACol, Integer ARow, uint32_t MergeId, Integer OffsetX, Integer OffsetY) const
{
    return IsMergePiece(Props(ACol, ARow), MergeId, OffsetX, OffsetY);
}

TPoint TBaseGrid::TextBaseCell(const TCellProperties& Props, Integer ACol, Integer ARow) const
{
    const TPoint base = Props.GetBaseCell(ACol, ARow);
    if (base.X < 0) return Point(ACol, ARow);
    if (base.Y == ARow) return base;
    // The row offset counts real rows: hidden rows between the piece and its base are passed
    // over, and a hidden base leaves the piece a cell of its own.
    const Integer realBase = RealRowOf(ARow) - (ARow - base.Y);
    const Integer shownBase = realBase >= 0 ? ShownRowOf(realBase) : -1;
    return shownBase >= 0 ? Point(base.X, shownBase) : Point(ACol, ARow);
}

bool TBaseGrid::IsBaseCellOfProps(Integer ACol, Integer ARow) const
{
    // A piece its merge no longer covers is a cell of its own: exported, printed, counted and
    // found as one.
    const TCellProperties* props = Props(ACol, ARow);
    return !props || props->IsBaseCell || BaseCellOfProps(ACol, ARow) == Point(ACol, ARow);
}

bool TBaseGrid::IsMergedCell(Integer ACol, Integer ARow) const
{
    // A piece its merge no longer covers is a cell of its own, as is a base whose pieces all went.
    TPoint base;
    const TCellProperties* props = Props(ACol, ARow) ? CoveringMerge(ACol, ARow, base) : nullptr;
    if (!props) return false;
    const TPoint spans = MergeSpans(base, *props);
    return spans.X > 0 || spans.Y > 0;
}

bool TBaseGrid::IsMergedNonBaseCell(Integer ACol, Integer ARow) const
{
    return IsMergedCell(ACol, ARow) && !Props(ACol, ARow)->IsBaseCell;
}

bool TBaseGrid::IsXMergedCell(Integer ACol, Integer ARow) const
{
    if (!CellHasProperties(ACol, ARow)) return false;
    TPoint base;
    const TCellProperties* props = CoveringMerge(ACol, ARow, base);
    return props && ShownSpanX(base, *props) > 0;
}

bool TBaseGrid::IsYMergedCell(Integer ACol, Integer ARow) const
{
    if (!CellHasProperties(ACol, ARow)) return false;
    TPoint base;
    const TCellProperties* props = CoveringMerge(ACol, ARow, base);
    return props && ShownSpanY(base, *props) > 0;
}

TPoint TBaseGrid::CellSpan(Integer ACol, Integer ARow) const
{
    const TCellProperties* props = Props(ACol, ARow);
    if (!props || props->CellSpanX == -1 || props->CellSpanY == -1) return Point(0, 0);
    TPoint base;
    const TCellProperties* baseProps = CoveringMerge(ACol, ARow, base);
    return baseProps ? MergeSpans(base, *baseProps) : Point(0, 0);
}

TPoint TBaseGrid::CellExt(Integer ACol, Integer ARow) const
{
    const TPoint span = CellSpan(ACol, ARow);
    if (span == Point(0, 0)) return span;
    const TPoint base = BaseCell(ACol, ARow);
    return Point(base.X + span.X - ACol, base.Y + span.Y - ARow);
}

TRect TBaseGrid::FullCell(Integer ACol, Integer ARow) const
{
    const TPoint base = BaseCell(ACol, ARow);
    const TPoint span = CellSpan(ACol, ARow);
    return Rect(base.X, base.Y, base.X + span.X, base.Y + span.Y);
}

Integer TBaseGrid::MinRowSpan(Integer ARow) const
{
    Integer least = RowCount();
    for (Integer c = 0; c < ColCount(); ++c) {
        const Integer span = CellSpan(c, ARow).Y;
        if (span > 0) least = std::min(least, span);
    }
    return least;
}

Integer TBaseGrid::MaxRowSpan(Integer ARow) const
{
    Integer most = 0;
    for (Integer c = 0; c < ColCount(); ++c) most = std::max(most, CellSpan(c, ARow).Y);
    return most;
}

bool TBaseGrid::RowSpanIdentical(Integer ARow1, Integer ARow2) const
{
    bool counted = false;
    for (Integer c = 0; c < ColCount(); ++c) {
        if (CellSpan(c, ARow1).Y <= 0 || CellSpan(c, ARow2).Y <= 0) continue;
        if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y) return false;
        counted = true;
    }
    return counted;
}

bool TBaseGrid::ColSpanIdentical(Integer ACol1, Integer ACol2) const
{
    bool counted = false;
    for (Integer r = 0; r < RowCount(); ++r) {
        const Integer span1 = CellSpan(ACol1, r).X;
        const Integer span2 = CellSpan(ACol2, r).X;
        if (span1 > 0 && span2 > 0) {
            if (BaseCell(ACol1, r).X != BaseCell(ACol2, r).X) return false;
            counted = true;
        } else if (span1 != span2) {
            return false;
        }
    }
    return counted;
}

bool TBaseGrid::ResolveBaseCell(Integer ACol, Integer ARow, Integer& BaseCol, Integer& BaseRow) const
{
    const TPoint base = BaseCell(ACol, ARow);
    BaseCol = base.X;
    BaseRow = base.Y;
    return base == Point(ACol, ARow);
}

TPoint TBaseGrid::ShownBaseCell(Integer ACol, Integer ARow) const
{
    const TPoint base = BaseCell(StoredColOf(ACol), ARow);
    return {ShownColOf(base.X), base.Y};
}

bool TBaseGrid::MergeReaches(TPoint Base, Integer ACol, Integer ARow) const
{
    if (Base.X < 0 || Base.Y < 0 || Base.Y >= RowCount() || ShownColOf(Base.X) >= ColCount()) return false;
    const TCellProperties* props = Props(Base.X, Base.Y);
    if (!props || !props->IsBaseCell) return false;
    const TPoint spans = MergeSpans(Base, *props);
    return Base.X + spans.X >= ACol && Base.Y + spans.Y >= ARow;
}

void TBaseGrid::MoveToBaseCell()
{
    // The current column is a displayed one; the merge is kept with the stored cells.
    const Integer col = StoredColOf(Col());
    if (!CellHasProperties(col, Row())) return;
    const TPoint base = BaseCell(col, Row());
    const Integer shownBase = ShownColOf(base.X);
    // A piece whose base row went (deleted, or hidden by a filter) points off the cells, or at a
    // cell whose merge does not reach it: the current cell stays on it.
    if (!MergeReaches(base, col, Row())) return;
    if (shownBase != Col()) SetCol(shownBase);
    if (base.Y != Row()) SetRow(base.Y);
}

// --- properties --------------------------------------------------------------------------------------

namespace {

template <class T>
void ChangeAndInvalidate(TBaseGrid& Grid, T& Field, T Value)
{
    if (Field == Value) return;
    Field = Value;
    Grid.Invalidate();
}

}  // namespace

void TBaseGrid::SetActiveRowShow(bool Value) { ChangeAndInvalidate(*this, FActiveRowShow, Value); }
void TBaseGrid::SetActiveRowColor(TColor Value) { ChangeAndInvalidate(*this, FActiveRowColor, Value); }
void TBaseGrid::SetActiveRowColorTo(TColor Value) { ChangeAndInvalidate(*this, FActiveRowColorTo, Value); }
void TBaseGrid::SetActiveRowMirrorColor(TColor Value) { ChangeAndInvalidate(*this, FActiveRowMirrorColor, Value); }
void TBaseGrid::SetActiveRowMirrorColorTo(TColor Value) { ChangeAndInvalidate(*this, FActiveRowMirrorColorTo, Value); }
void TBaseGrid::SetSelectionStyle(TGridSelectionStyle Value) { ChangeAndInvalidate(*this, FSelectionStyle, Value); }

void TBaseGrid::SetGridLineWidth(Integer Value)
{
    // Held as the base grid holds its own sizes: the painters add it to and take it from a
    // cell's edges, which a width near the Integer limit would carry past it.
    FGridLineWidth = TGridAxis::ClampSize(Value);
    TCustomGrid::SetGridLineWidth(0);
    Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value)
{
    FGridLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor Value)
{
    FGridFixedLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetDefaultDrawing(bool Value)
{
    FDefaultDrawing = Value;
    TCustomGrid::SetDefaultDrawing(false);
}

uint32_t TBaseGrid::RowIdentity(Integer ARow)
{
    return ARow >= 0 && ARow < RowCount() ? CellStore().TagRow(ARow) : 0;
}

TBaseGrid::TRowPlace TBaseGrid::FindRowIdentity(uint32_t Identity, Integer Hint, bool Search) const
{
    if (Identity == 0) return {};
    const TGridCellStore& store = CellStore();
    Integer row = Hint >= 0 && Hint < RowCount() && store.RowTag(Hint) == Identity ? Hint : -1;
    if (row < 0 && Search) row = store.FindTag(Identity, RowCount());
    return row < 0 ? TRowPlace{} : TRowPlace{row, row};
}

void TBaseGrid::FindRowIdentities(std::unordered_map<uint32_t, Integer>& RealOf) const
{
    const TGridCellStore& store = CellStore();
    const Integer end = std::min(RowCount(), store.RowExtent());
    for (Integer r = 0; r < end; ++r)
        if (const uint32_t tag = store.RowTag(r); tag != 0)
            if (const auto found = RealOf.find(tag); found != RealOf.end()) found->second = r;
}

void TBaseGrid::SetUndoRedo(TExtGridUndoRedo* Value)
{
    if (FUndoRedo == Value) return;
    if (TExtGridUndoRedo* old = FUndoRedo) {
        // Unlinked both ways, so neither keeps a reference the other's end would not clear.
        FUndoRedo = nullptr;
        if (old->Grid() == this) old->SetGrid(nullptr);
        RemoveFreeNotification(old);
    }
    FUndoRedo = Value;
    if (!FUndoRedo) return;
    FUndoRedo->FreeNotification(this);
    FUndoRedo->SetGrid(this);
}

void TBaseGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FUndoRedo) FUndoRedo = nullptr;
    TStringGrid::Notification(AComponent, Operation);
}

}  // namespace gw
