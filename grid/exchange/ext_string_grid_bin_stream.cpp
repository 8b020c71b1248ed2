// TExtStringGrid: the cell stream of the save range and of binary files, and the placing of a
// read cell stream in the grid, in place or with its first cell at a point. A stream is read and
// decoded whole before the grid changes, so a bad one changes nothing.
#include "grid/exchange/cell_stream.h"
#include "grid/exchange/file_progress.h"
#include "grid/exchange/grid_text_stream.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/navigation.h"
#include "grid/model/cleared_texts_step.h"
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
    if (!inside) P.Unmerge();
    return false;
}

// The rest of the stream read and decoded; a stream it cannot read is left where it was.
TCellStreamPlan ReadCellStreamPlan(TStream& Stream)
{
    const Int64 start = Stream.Position();
    TScopeExit back([&] { Stream.SetPosition(start); });
    TCellStreamPlan plan = PlanCellStream(Stream.ReadRest());
    back.Release();
    return plan;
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
    TCellStreamPlan plan = ReadCellStreamPlan(*Stream);
    PlaceCellStream(plan, Point);
}

TExtStringGrid::TPasteTally TExtStringGrid::DropCellStream(TPoint Point, TStream* Stream)
{
    TCellStreamPlan plan = ReadCellStreamPlan(*Stream);
    const Integer cells = Integer(std::min<size_t>(plan.Stream.Cells.size(), INT32_MAX));
    const Integer written = PlaceCellStream(plan, Point, true);
    return {.Written = written, .PassedOver = cells - written};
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
// A paste or a drop (Checked) writes only the cells a text paste may write, its clearing of a
// whole grid's cells too, and records what it writes as one undo step. (A whole grid's block
// still takes over its counts: rows and columns past them go whatever they hold, and no undo
// brings them back.) Answers how many cells it wrote.
Integer TExtStringGrid::PlaceCellStream(TCellStreamPlan& Plan, TPoint Point, bool Checked)
{
    TUpdateScope<TExtStringGrid> update(*this);
    detail::TClearedTextsStep step(*this, Checked ? UndoRedo() : nullptr);
    if (Plan.FullGrid) SizeForWholeGridStream(Plan, Point, Checked ? &step : nullptr);
    const std::vector<TStreamCellTarget> targets = StreamCellTargets(Plan, Point, Checked);
    if (Checked) RecordStreamCells(Plan, targets, step);
    // A block's levels count from its first row: put inside a node's block of this grid, its
    // rows take that node's depth on.
    const std::vector<Integer> outer = Plan.FullGrid ? std::vector<Integer>() : OuterNodeEnds(Point.Y);
    TFileProgress progress(OnFileProgress, this);
    auto object = Plan.Objects.begin();
    Integer written = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        TPlannedObject* planned = object != Plan.Objects.end() && object->Cell == i ? &*object++ : nullptr;
        if (!targets[i].Write) continue;
        progress.Report(targets[i].Row, RowCount());
        PutStreamCell(Plan, i, targets[i], planned, BlocksReaching(outer, targets[i].Row));
        ++written;
    }
    return written;
}

void TExtStringGrid::SizeForWholeGridStream(TCellStreamPlan& Plan, TPoint Point, detail::TClearedTextsStep* Step)
{
    const bool real = SaveHiddenCells;
    const size_t count = Plan.Stream.Cells.size();
    // A save range without a cell starts where this grid's does, as a cell of it would have said.
    const TStreamCellPlace first = count > 0 ? Plan.Place(0) : TStreamCellPlace{SaveStartCol(), SaveStartRow()};
    if (Step)
        ClearWritableCells(*Step);
    else
        Clear();
    Int64 cols = Plan.ColCount, rows = Plan.RowCount;
    const Integer rightCols = RightColsKeptByLoads(real);
    const Integer footers = SavesFixedRows() ? 0 : FixedFooters();
    for (size_t i = 0; i < count; ++i) {
        const TStreamCellPlace place = Plan.Place(i);
        cols = std::max<Int64>(cols, Int64(place.Col) + Point.X + 1 + rightCols);
        rows = std::max<Int64>(rows, Int64(place.Row) + Point.Y + 1 + footers);
    }
    // A save range without a cell (a grid of fixed and footer rows alone, or one whose data
    // columns are all hidden) names no place: it is counted from where this grid's starts, and
    // the rows and columns around it stay, rather than the grid falling to one cell.
    if (count == 0) {
        cols = std::max<Int64>(
            {cols, real ? TotalColCount() : ColCount(), Int64(first.Col) + Point.X + Plan.ColCount + rightCols});
        rows = std::max<Int64>(rows, Int64(first.Row) + Point.Y + Plan.RowCount + footers);
    }
    SetRowCount(Bounded(rows));
    SetLoadedColCount(std::max(Bounded(cols) - (real ? NumHiddenColumns() : 0), 1));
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

// What Clear empties, where a paste may write: texts and properties, into the undo step.
void TExtStringGrid::ClearWritableCells(detail::TClearedTextsStep& Step)
{
    if (FNumNodes > 0) RemoveAllNodes();
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0; c < ColCount(); ++c) {
            if (!ClipboardMayWrite(c, r)) continue;
            const Integer real = RealColIndex(c);
            Step.RecordText(real, r, StoredCellEx(real, r), String());
            if (CellHasProperties(real, r)) Step.RecordProperties(real, r, TakeCellProperties(real, RealRowIndex(r)));
            SetCellEx(real, r, u"");
        }
}

std::vector<TExtStringGrid::TStreamCellTarget> TExtStringGrid::StreamCellTargets(const TCellStreamPlan& Plan,
                                                                                 TPoint Point, bool Checked)
{
    const bool real = SaveHiddenCells;
    const Integer colLimit = real ? TotalColCount() : ColCount();
    const size_t count = Plan.Stream.Cells.size();
    const TStreamCellPlace first = count > 0 ? Plan.Place(0) : TStreamCellPlace{};
    std::vector<TStreamCellTarget> targets(count);
    for (size_t i = 0; i < count; ++i) {
        const TStreamCellPlace place = Plan.Place(i);
        const auto offset = [&place](Integer At, Integer From) { return place.InOrder ? At - From : (At - From) & 0xFFFF; };
        const Int64 tc = Point.X + Int64(Plan.FullGrid ? place.Col : offset(place.Col, first.Col));
        const Int64 tr = Point.Y + Int64(Plan.FullGrid ? place.Row : offset(place.Row, first.Row));
        if (tc < 0 || tr < 0 || tc >= colLimit || tr >= RowCount()) continue;
        TStreamCellTarget& t = targets[i];
        t.Col = real ? Integer(tc) : RealColIndex(Integer(tc));
        t.Row = Integer(tr);
        t.Write = !Checked || StreamCellMayWrite(t.Col, t.Row);
    }
    return targets;
}

// A hidden column's cells (which a stream of real columns carries) are written only where the
// clipboard writes anywhere: no edit check is asked of a cell that is not shown.
bool TExtStringGrid::StreamCellMayWrite(Integer RealCol, Integer ARow)
{
    if (Navigation()->AllowClipboardAlways) return true;
    if (TextPasteRefused() || IsHiddenColumn(RealCol)) return false;
    return ClipboardMayWrite(DisplColIndex(RealCol), ARow);
}

// Before a pasted block writes a cell: its text, and where the block brings properties or a
// graphic, the properties it had. Those go into the step whole and the cell gets a copy of them
// to take the block's, so that the undo gives the very ones back. A graphic cannot be copied: a
// cell that keeps its own while the block changes its other properties hands it to the copy, and
// the step leaves it with the cell both ways. The texts come first, so that their undo writes them
// once the cells have their old properties (their merges) back.
void TExtStringGrid::RecordStreamCells(const TCellStreamPlan& Plan, const std::vector<TStreamCellTarget>& Targets,
                                       detail::TClearedTextsStep& Step)
{
    for (size_t i = 0; i < Targets.size(); ++i)
        if (Targets[i].Write)
            Step.RecordText(Targets[i].Col, Targets[i].Row, StoredCellEx(Targets[i].Col, Targets[i].Row),
                            String(Plan.Text(i)));
    for (size_t i = 0; i < Targets.size(); ++i) {
        const TStreamCellTarget& t = Targets[i];
        const TCellStreamCell& records = Plan.Stream.Cells[i];
        if (!t.Write || (!records.Properties && !records.Graphic)) continue;
        const TCellProperties* own = CellHasProperties(t.Col, t.Row) ? GetGridObject(t.Col, t.Row) : nullptr;
        const bool keepsGraphic = own && own->GraphicObject() && !records.Graphic;
        std::unique_ptr<TCellProperties> before = own ? TakeCellProperties(t.Col, RealRowIndex(t.Row)) : nullptr;
        if (before) {
            TCellProperties& copy = *GetCellProperties(t.Col, t.Row);
            copy.Assign(before.get());
            copy.SetBrushColorTo(before->BrushColorTo());
            copy.GradientDirection = before->GradientDirection;
            if (keepsGraphic) copy.TakeGraphicFrom(*before);
            // The references the grid never owned may be gone by the time the undo comes.
            before->Control = nullptr;
            before->CellObject = nullptr;
        }
        Step.RecordProperties(t.Col, t.Row, std::move(before), keepsGraphic);
    }
}

void TExtStringGrid::PutStreamCell(TCellStreamPlan& Plan, size_t Index, const TStreamCellTarget& Target,
                                   TPlannedObject* Planned, Integer OuterLevel)
{
    const Integer col = Target.Col, row = Target.Row;
    const TCellStreamCell& records = Plan.Stream.Cells[Index];
    // The properties go first, so that a cell of a merge writes its text to the merge's base.
    if (records.Properties) {
        TCellProperties* props = GetCellProperties(col, row);
        ApplyCellProperties(*records.Properties, *props);
        MergesChanged();  // the merge fields were written as they were read
        if (col == 0) props->NodeLevel += OuterLevel;
        props->OwnerCol = col;
        props->OwnerRow = row;
        if (KeepMergeInside(*props, col, row, TotalColCount(), RowCount()))
            MergeCells(col, row, std::max(props->CellSpanX, 0) + 1, std::max(props->CellSpanY, 0) + 1);
        if (TControl* control = NamedControl(*this, ControlReferenceOf(*records.Properties)))
            SetCellControls(col, row, control);
    }
    SetCellEx(col, row, Plan.Text(Index));
    if (!Planned) return;
    TCellGraphic* graphic = CreateCellGraphic(col, row);
    ApplyCellGraphic(*records.Graphic, *graphic);
    if (graphic->CellType == ctImages) {
        auto list = std::make_unique<TIntList>(col, row);
        for (const Integer index : Planned->ImageIndexes) list->Insert(list->Count(), index);
        list->OnChange = [this](TObject*, Integer C, Integer R) { RepaintCell(C, R); };
        graphic->AdoptCellBitmap(std::move(list));
    }
    if (Planned->Object) graphic->AdoptCellBitmap(std::move(Planned->Object));
    if (Planned->Icon) graphic->AdoptCellIcon(std::unique_ptr<TIcon>(static_cast<TIcon*>(Planned->Icon.release())));
}

}  // namespace gw
