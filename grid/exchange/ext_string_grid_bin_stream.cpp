// TExtStringGrid: the cell stream of the save range and of binary files, and the placing of a
// read cell stream in the grid, in place or with its first cell at a point. A stream is read and
// decoded whole before the grid changes, so a bad one changes nothing.
#include "grid/exchange/cell_stream.h"
#include "grid/exchange/file_progress.h"
#include "grid/exchange/grid_text_stream.h"
#include "grid/foundation/int_list.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/image_formats.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/strings.h"
#include "platform/ui/forms.h"

#include <algorithm>

namespace gw {

namespace {

// The control a properties record names ("Owner.Name") among the components of the grid's form;
// nullptr when it is not there, or is the grid or holds it (a cell cannot host those).
TControl* NamedControl(const TControl& Grid, StringView Reference)
{
    const size_t dot = Reference.find(u'.');
    TCustomForm* form = GetParentForm(&Grid);
    if (dot == StringView::npos || form == nullptr) return nullptr;
    const StringView ownerName = Reference.substr(0, dot);
    const TComponent* owner = SameText(form->Name(), ownerName) ? form : form->FindComponent(ownerName);
    auto* control = owner ? dynamic_cast<TControl*>(owner->FindComponent(Reference.substr(dot + 1))) : nullptr;
    for (const TControl* c = &Grid; c != nullptr && control != nullptr; c = c->Parent())
        if (c == control) return nullptr;
    return control;
}

// A merge a record describes stays inside the grid: a base cell's spans are cut at the grid's
// edges, and a cell of a merge whose base cell lies outside is its own cell again.
bool KeepMergeInside(TCellProperties& P, Integer ACol, Integer ARow, Integer Cols, Integer Rows)
{
    if (P.IsBaseCell) {
        P.CellSpanX = P.CellSpanX < 0 ? -1 : std::min(P.CellSpanX, Cols - 1 - ACol);
        P.CellSpanY = P.CellSpanY < 0 ? -1 : std::min(P.CellSpanY, Rows - 1 - ARow);
        return P.CellSpanX > 0 || P.CellSpanY > 0;
    }
    const bool inside = P.CellSpanX >= 0 && P.CellSpanY >= 0 && P.CellSpanX <= ACol && P.CellSpanY <= ARow;
    if (!inside) {
        P.IsBaseCell = true;
        P.CellSpanX = -1;
        P.CellSpanY = -1;
    }
    return false;
}

Integer Bounded(Int64 Value) { return Integer(std::clamp<Int64>(Value, 0, MaxTextStreamCount)); }

}  // namespace

void TExtStringGrid::SaveToBinStream(TStream* Stream)
{
    SaveRectToBinStream({SaveStartCol(), SaveStartRow(), ExchangeEndCol(), SaveEndRow()}, Stream);
}

void TExtStringGrid::SaveToBinFile(const String& FileName)
{
    TMemoryStream stream;
    SaveToBinStream(&stream);
    stream.SaveToFile(FileName);
}

void TExtStringGrid::LoadAtPointFromBinStream(TPoint Point, TStream* Stream)
{
    const Int64 start = Stream->Position();
    TScopeExit back([&] { Stream->SetPosition(start); });
    TCellStreamPlan plan = PlanCellStream(Stream->ReadRest());
    back.Release();
    PlaceCellStream(plan, Point);
}

void TExtStringGrid::LoadFromBinStream(TStream* Stream)
{
    LoadAtPointFromBinStream({0, 0}, Stream);
    FNumNodes = 0;
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (GetCellType(0, r) == ctNode) ++FNumNodes;
    if (FNumNodes > 0) RepaintCol(0);
}

void TExtStringGrid::LoadFromBinFile(const String& FileName)
{
    TMemoryStream stream;
    stream.WriteBuffer(FileToBytes(FileName));
    stream.SetPosition(0);
    LoadFromBinStream(&stream);
}

// A stream of the whole grid sizes the grid to its counts, grown so that every cell it carries
// fits at its own position moved by Point (a stream written without the fixed cells counts them
// out but names them in) and that the fixed footers and right columns this grid leaves out of its
// save range follow them, with the widths and heights from the rectangle's first cell on. A
// block puts its first cell at Point and the others at their offsets from it (positions wrap at
// 16 bits as written). Cells outside the grid are passed over.
void TExtStringGrid::PlaceCellStream(TCellStreamPlan& Plan, TPoint Point)
{
    TUpdateScope<TExtStringGrid> update(*this);
    const bool real = SaveHiddenCells;
    const size_t count = Plan.Stream.Cells.size();
    const TStreamCellPlace first = count > 0 ? Plan.Place(0) : TStreamCellPlace{};
    if (Plan.FullGrid) {
        Clear();
        Int64 cols = Plan.ColCount, rows = Plan.RowCount;
        const Integer rightCols = SavesFixedCols() ? 0 : FixedRightCols();
        const Integer footers = SavesFixedRows() ? 0 : FixedFooters();
        for (size_t i = 0; i < count; ++i) {
            const TStreamCellPlace place = Plan.Place(i);
            cols = std::max<Int64>(cols, Int64(place.Col) + Point.X + 1 + rightCols);
            rows = std::max<Int64>(rows, Int64(place.Row) + Point.Y + 1 + footers);
        }
        // A save range without a cell (a grid of fixed and footer rows alone) names no place:
        // the rows and columns around it stay, rather than the grid falling to one cell.
        if (count == 0) {
            cols = std::max<Int64>(cols, real ? TotalColCount() : ColCount());
            rows = std::max<Int64>(rows, Int64(SaveStartRow()) + Point.Y + footers);
        }
        SetRowCount(Bounded(rows));
        SetColCount(std::max(Bounded(cols) - (real ? NumHiddenColumns() : 0), 1));
        const Int64 left = Int64(first.Col) + Point.X, top = Int64(first.Row) + Point.Y;
        for (size_t i = 0; i < Plan.ColWidths.size(); ++i) {
            const Int64 c = left + Int64(i);
            if (c < 0 || c >= TotalColCount() || (real && IsHiddenColumn(Integer(c)))) continue;
            const Integer shown = real ? DisplColIndex(Integer(c)) : Integer(c);
            if (shown < ColCount()) SetColWidths(shown, Plan.ColWidths[i]);
        }
        for (size_t i = 0; i < Plan.RowHeights.size(); ++i)
            if (const Int64 r = top + Int64(i); r >= 0 && r < RowCount()) SetRowHeights(Integer(r), Plan.RowHeights[i]);
    }
    const Integer colLimit = real ? TotalColCount() : ColCount();
    TFileProgress progress(OnFileProgress, this);
    auto object = Plan.Objects.begin();
    for (size_t i = 0; i < count; ++i) {
        const TStreamCellPlace place = Plan.Place(i);
        const auto offset = [&place](Integer At, Integer From) { return place.InOrder ? At - From : (At - From) & 0xFFFF; };
        const Int64 tc = Point.X + Int64(Plan.FullGrid ? place.Col : offset(place.Col, first.Col));
        const Int64 tr = Point.Y + Int64(Plan.FullGrid ? place.Row : offset(place.Row, first.Row));
        const TCellStreamCell& records = Plan.Stream.Cells[i];
        TPlannedObject* planned = object != Plan.Objects.end() && object->Cell == i ? &*object++ : nullptr;
        if (tc < 0 || tr < 0 || tc >= colLimit || tr >= RowCount()) continue;
        const Integer col = real ? Integer(tc) : RealColIndex(Integer(tc)), row = Integer(tr);
        progress.Report(row, RowCount());
        // The properties go first, so that a cell of a merge writes its text to the merge's base.
        if (records.Properties) {
            TCellProperties* props = GetCellProperties(col, row);
            ApplyCellProperties(*records.Properties, *props);
            props->OwnerCol = col;
            props->OwnerRow = row;
            if (KeepMergeInside(*props, col, row, TotalColCount(), RowCount()))
                MergeCells(col, row, std::max(props->CellSpanX, 0) + 1, std::max(props->CellSpanY, 0) + 1);
            if (TControl* control = NamedControl(*this, ControlReferenceOf(*records.Properties)))
                SetCellControls(col, row, control);
        }
        SetCellEx(col, row, Plan.Text(i));
        if (!planned) continue;
        TCellGraphic* graphic = CreateCellGraphic(col, row);
        ApplyCellGraphic(*records.Graphic, *graphic);
        if (graphic->CellType == ctImages) {
            auto list = std::make_unique<TIntList>(col, row);
            for (const Integer index : planned->ImageIndexes) list->Insert(list->Count(), index);
            list->OnChange = [this](TObject*, Integer C, Integer R) { RepaintCell(C, R); };
            graphic->AdoptCellBitmap(std::move(list));
        }
        if (planned->Object) graphic->AdoptCellBitmap(std::move(planned->Object));
        if (planned->Icon) graphic->AdoptCellIcon(std::unique_ptr<TIcon>(static_cast<TIcon*>(planned->Icon.release())));
    }
}

}  // namespace gw
