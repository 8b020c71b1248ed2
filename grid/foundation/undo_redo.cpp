// Undo and redo of cell text changes: recording with its limit, sequences, and the writes back
// through the grid's cell interface.
#include "grid/foundation/undo_redo.h"

#include "grid/foundation/base_grid.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <unordered_map>

namespace gw {

namespace {

bool IsMarker(const TUndoRedoItem& I) { return I.SequenceStart || I.SequenceStop; }

// Whether the first items are what the limit left of a sequence whose start it trimmed away: the
// first marker is a stop. Undone as one step (down to the first item), they are redone as one.
bool StartsInsideASequence(const TExtGridUndoRedo& U)
{
    for (Integer i = 0; i < U.Items().Count(); ++i)
        if (IsMarker(U.Item(i))) return U.Item(i).SequenceStop;
    return false;
}

// While a sequence's cells are written and made current one by one, the grid's window is not
// drawn: every event still fires in its turn, but the repaints asked for cell by cell are dropped
// and the whole client repainted once at the end (the sequence's own repaint covers it all). A
// window whose redraw was off before stays as it was; a grid freed meanwhile is left alone.
class TSequenceRepaint {
public:
    explicit TSequenceRepaint(TBaseGrid& Grid) : m_grid(Grid), m_watch(Grid)
    {
        const HWND h = Grid.HandleIfAllocated();
        m_turnedOff = h && IsRedrawEnabled(h);
        if (m_turnedOff) SendMessage(h, WM_SETREDRAW, 0, 0);
    }
    ~TSequenceRepaint()
    {
        if (!m_turnedOff || m_watch.Freed()) return;
        const HWND h = m_grid.HandleIfAllocated();
        if (!h) return;
        SendMessage(h, WM_SETREDRAW, 1, 0);
        InvalidateRect(h, nullptr, false);
    }
    TSequenceRepaint(const TSequenceRepaint&) = delete;
    TSequenceRepaint& operator=(const TSequenceRepaint&) = delete;

private:
    TBaseGrid& m_grid;
    TControl::TFreeWatch m_watch;
    bool m_turnedOff = false;
};

}  // namespace

TExtGridUndoRedo::TExtGridUndoRedo(TComponent* AOwner) : TComponent(AOwner), FItems(ItemClassOf<TUndoRedoItem>()) {}

TExtGridUndoRedo::~TExtGridUndoRedo() = default;

TUndoRedoItem& TExtGridUndoRedo::Append()
{
    DropRedoable();
    ++FRecorded;
    return static_cast<TUndoRedoItem&>(*FItems.Add());
}

void TExtGridUndoRedo::DropRedoable()
{
    while (FItems.Count() > FLevel) FItems.Delete(FItems.Count() - 1);
}

TUndoRedoItem& TExtGridUndoRedo::AppendChange(Integer ACol, Integer ARow, bool RealRow)
{
    DropRedoable();
    if (MaxLevel > 0)
        while (FItems.Count() >= MaxLevel) FItems.Delete(0);
    TUndoRedoItem& item = Append();
    item.Col = ACol;
    item.Row = ARow;
    // The row is named, not only numbered: rows inserted, removed, sorted or hidden before the
    // undo would otherwise put the old text into whatever row then stands at ARow.
    if (FGrid && RealRow) {
        item.RowIdentity = FGrid->RealRowIdentity(ARow);
    } else if (FGrid) {
        item.RowIdentity = FGrid->RowIdentity(ARow);
        if (item.RowIdentity != 0) item.Row = FGrid->RealRowOf(ARow);
    }
    FLevel = FItems.Count();
    return item;
}

TPoint TExtGridUndoRedo::ChangedCell(Integer ACol, Integer ARow) const
{
    // A text written inside a merged cell is its base cell's: the step keeps to that cell even
    // once the merge is split, when the cell written to is a cell of its own again.
    return FGrid ? FGrid->BaseCell(ACol, ARow) : Point(ACol, ARow);
}

void TExtGridUndoRedo::RegisterChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue)
{
    const TPoint cell = ChangedCell(ACol, ARow);
    TUndoRedoItem& item = AppendChange(cell.X, cell.Y);
    item.Value = NewValue;
    item.OrigValue = OldValue;
}

void TExtGridUndoRedo::RegisterCheckChange(Integer ACol, Integer ARow, TCheckBoxState OldState, TCheckBoxState NewState)
{
    TUndoRedoItem& item = AppendChange(ACol, ARow);
    item.CheckState = int8_t(NewState);
    item.OrigCheckState = int8_t(OldState);
}

void TExtGridUndoRedo::RegisterChoiceChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue,
                                            Integer OldChoice, Integer NewChoice)
{
    const TPoint cell = ChangedCell(ACol, ARow);
    TUndoRedoItem& item = AppendChange(cell.X, cell.Y);
    item.Value = NewValue;
    item.OrigValue = OldValue;
    item.Choice = NewChoice;
    item.OrigChoice = OldChoice;
}

void TExtGridUndoRedo::RegisterRealRowChange(Integer ACol, Integer ARealRow, const String& OldValue, const String& NewValue)
{
    TUndoRedoItem& item = AppendChange(ACol, ARealRow, true);
    item.Value = NewValue;
    item.OrigValue = OldValue;
}

void TExtGridUndoRedo::RegisterRealRowCheckChange(Integer ACol, Integer ARealRow, TCheckBoxState OldState,
                                                  TCheckBoxState NewState)
{
    TUndoRedoItem& item = AppendChange(ACol, ARealRow, true);
    item.CheckState = int8_t(NewState);
    item.OrigCheckState = int8_t(OldState);
}

void TExtGridUndoRedo::RegisterPropertiesTaken(Integer ACol, Integer ARow, std::unique_ptr<TCellProperties> Taken,
                                               bool KeepsGraphic)
{
    TUndoRedoItem& item = AppendChange(ACol, ARow);
    item.PropertiesStep = true;
    item.Properties = std::move(Taken);
    item.KeepsGraphic = KeepsGraphic;
}

void TExtGridUndoRedo::AmendLastChange(Integer ACol, Integer ARow, const String& Was, const String& Now)
{
    if (Was == Now || FLevel == 0 || FLevel != FItems.Count()) return;
    TUndoRedoItem& item = Item(FLevel - 1);
    if (IsMarker(item) || item.PropertiesStep || item.IsCheckChange() || item.IsChoiceChange()) return;
    const TPoint cell = ChangedCell(ACol, ARow);
    if (item.Col != cell.X || item.Value != Was) return;
    const bool sameRow =
        item.RowIdentity != 0 ? FGrid && item.RowIdentity == FGrid->RowIdentity(cell.Y) : item.Row == cell.Y;
    if (!sameRow) return;
    if (Now != item.OrigValue) {
        item.Value = Now;
        return;
    }
    FItems.Delete(FLevel - 1);
    FLevel = FItems.Count();
}

void TExtGridUndoRedo::ColumnsMoved(const std::function<Integer(Integer)>& NewIndex)
{
    for (Integer i = 0; i < FItems.Count(); ++i) {
        TUndoRedoItem& item = Item(i);
        if (IsMarker(item) || item.Col < 0) continue;
        item.Col = NewIndex(item.Col);
        if (item.Col < 0) item.Properties.reset();
    }
}

namespace {

// The column of a waiting step: below 0, so that it writes nothing and no move renumbers it, and
// apart from the -1 of a column gone for good.
constexpr Integer ParkedColumn = -2;

}  // namespace

void TExtGridUndoRedo::ParkColumn(Integer ACol)
{
    if (ACol < 0) return;
    // Each parking has a number of its own: the column a later one holds aside may stand at the
    // same index (grouped by one column, sub-grouped by the one that took its place).
    const uint32_t parking = ++m_lastParking;
    m_parkings.emplace_back(ACol, parking);
    for (Integer i = 0; i < FItems.Count(); ++i)
        if (TUndoRedoItem& item = Item(i); !IsMarker(item) && item.Col == ACol) {
            item.Col = ParkedColumn;
            item.Parking = parking;
        }
}

void TExtGridUndoRedo::UnparkColumn(Integer ACol) { EndParking(ACol, ACol); }

void TExtGridUndoRedo::UnparkColumnAt(Integer ACol, Integer To) { EndParking(ACol, To); }

void TExtGridUndoRedo::DropParkedColumn(Integer ACol) { EndParking(ACol, -1); }

void TExtGridUndoRedo::EndParking(Integer ACol, Integer To)
{
    const auto newest =
        std::find_if(m_parkings.rbegin(), m_parkings.rend(), [ACol](const auto& P) { return P.first == ACol; });
    if (newest == m_parkings.rend()) return;
    const uint32_t parking = newest->second;
    m_parkings.erase(std::next(newest).base());
    for (Integer i = 0; i < FItems.Count(); ++i)
        if (TUndoRedoItem& item = Item(i); item.Parking == parking) {
            item.Parking = 0;
            item.Col = To;
            if (To < 0) item.Properties.reset();
        }
}

bool TExtGridUndoRedo::Waits(std::pair<Integer, Integer> Range) const
{
    for (Integer i = std::max(Range.first, 0); i < Range.second && i < FItems.Count(); ++i)
        if (Item(i).Parking != 0) return true;
    return false;
}

std::pair<Integer, Integer> TExtGridUndoRedo::NextUndoItems() const
{
    if (FLevel <= 0 || FLevel > FItems.Count()) return {0, 0};
    if (!Item(FLevel - 1).SequenceStop) return {FLevel - 1, FLevel};
    Integer start = FLevel - 1;
    while (start > 0 && !Item(start - 1).SequenceStart) --start;
    return {start, FLevel - 1};
}

std::pair<Integer, Integer> TExtGridUndoRedo::NextRedoItems() const
{
    if (FLevel >= FItems.Count()) return {0, 0};
    const bool sequence = Item(FLevel).SequenceStart || (FLevel == 0 && StartsInsideASequence(*this));
    if (!sequence) return {FLevel, FLevel + 1};
    Integer stop = FLevel;
    while (stop < FItems.Count() && !Item(stop).SequenceStop) ++stop;
    return {FLevel, stop};
}

bool TExtGridUndoRedo::CanUndo() const { return FLevel > 0 && !Waits(NextUndoItems()); }

bool TExtGridUndoRedo::CanRedo() const { return FLevel < FItems.Count() && !Waits(NextRedoItems()); }

void TExtGridUndoRedo::CellsMovedInColumn(Integer ACol, const std::function<Integer(Integer)>& NewRow)
{
    if (!FGrid) return;
    // Every row found again in one pass first: each step's own look-up is then at its hint.
    FindSequenceRows(0, FItems.Count());
    for (Integer i = 0; i < FItems.Count(); ++i) {
        TUndoRedoItem& item = Item(i);
        if (IsMarker(item) || item.Col != ACol || item.RowIdentity == 0) continue;
        const Integer shown = FGrid->FindRowIdentity(item.RowIdentity, item.Row, false).Shown;
        if (shown < 0) continue;  // a hidden row's cells take no part in a sort
        const Integer to = NewRow(shown);
        if (to == shown) continue;
        item.RowIdentity = FGrid->RowIdentity(to);
        item.Row = FGrid->RealRowOf(to);
    }
}

void TExtGridUndoRedo::StartSequence()
{
    Append().SequenceStart = true;
    FLevel = FItems.Count();
}

void TExtGridUndoRedo::StopSequence()
{
    Append().SequenceStop = true;
    FLevel = FItems.Count();
}

void TExtGridUndoRedo::Reset()
{
    FItems.Clear();
    FLevel = 0;
}

void TExtGridUndoRedo::Withdraw(Int64 Mark)
{
    // Recording leaves nothing redoable, so the newest items are the ones recorded since.
    for (Int64 n = FRecorded - Mark; n > 0 && FItems.Count() > 0; --n) FItems.Delete(FItems.Count() - 1);
    if (Mark >= 0 && Mark < FRecorded) FRecorded = Mark;
    FLevel = std::min(FLevel, FItems.Count());
}

void TExtGridUndoRedo::JoinSince(Int64 Mark)
{
    // Recording leaves nothing redoable, so the newest items are the ones recorded since (those
    // the limit trimmed meanwhile are gone already).
    const Integer since = Integer(std::clamp<Int64>(FRecorded - Mark, 0, FItems.Count()));
    if (since == 0) return;
    const Integer first = FItems.Count() - since;
    for (Integer i = FItems.Count() - 1; i >= first; --i)
        if (IsMarker(Item(i))) FItems.Delete(i);
    if (FItems.Count() > first) {
        static_cast<TUndoRedoItem&>(*FItems.Insert(first)).SequenceStart = true;
        static_cast<TUndoRedoItem&>(*FItems.Add()).SequenceStop = true;
    }
    // Still the count of what was recorded since Mark, for a Withdraw that follows.
    FRecorded += (FItems.Count() - first) - since;
    FLevel = FItems.Count();
}

Integer TExtGridUndoRedo::Apply(TUndoRedoItem& I, bool Undoing)
{
    if (IsMarker(I)) return -1;  // a marker inside a sequence addresses no cell
    if (I.Col < 0) return -1;    // its column was removed since
    // An item that names no row (recorded outside the grid) is written where it was recorded.
    TBaseGrid::TRowPlace at{I.Row, I.Row};
    if (I.RowIdentity != 0) {
        at = FGrid->FindRowIdentity(I.RowIdentity, I.Row);
        // The row was removed: its text has no place left, and no other row may take it.
        if (at.Real < 0) return -1;
        I.Row = at.Real;
    }
    const TUndoRedoEvent& event = Undoing ? OnUndo : OnRedo;
    if (I.PropertiesStep) {
        ApplyProperties(I, at.Real);
        NoteWritten(I.Col, at.Shown);
        return -1;
    }
    if (I.IsCheckChange()) return ApplyCheckState(I, at.Real, at.Shown, Undoing);
    const String& text = Undoing ? I.OrigValue : I.Value;
    if (at.Shown < 0) {
        // A hidden row's cell is written where the row keeps it; the row stays hidden and the
        // current cell where it is. The event names the real row: a hidden row shows at none.
        if (event) event(this, FGrid, I.Col, at.Real, FGrid->HiddenRowCell(I.Col, at.Real), text);
        if (!FGrid) return -1;  // the handler freed the grid
        ApplyChoice(I, at.Real, Undoing);
        FGrid->SetHiddenRowCell(I.Col, at.Real, text);
        NoteWritten(I.Col, -1);
        return -1;
    }
    // Merged into another cell since, the cell keeps its own text under the merge: that text is
    // the step's, and the merge's base (another cell) keeps its own.
    const bool underMerge = !FGrid->IsBaseCell(I.Col, at.Shown);
    if (event) {
        const String now = underMerge ? FGrid->GetGridCell(I.Col, at.Shown) : FGrid->GetCellEx(I.Col, at.Shown);
        event(this, FGrid, I.Col, at.Shown, now, text);
        if (!FGrid) return -1;  // the handler freed the grid
    }
    ApplyChoice(I, at.Real, Undoing);
    if (underMerge)
        FGrid->SetGridCell(I.Col, at.Shown, text);
    else
        FGrid->SetCellEx(I.Col, at.Shown, text);
    NoteWritten(I.Col, at.Shown);
    return MakeCurrent(I.Col, at.Shown);
}

Integer TExtGridUndoRedo::ApplyCheckState(const TUndoRedoItem& I, Integer Real, Integer Shown, bool Undoing)
{
    const TUndoRedoEvent& event = Undoing ? OnUndo : OnRedo;
    if (event) {
        // The text stays as it is: the event hears it as the text before and after.
        const String text = Shown < 0 ? FGrid->HiddenRowCell(I.Col, Real) : FGrid->GetCellEx(I.Col, Shown);
        event(this, FGrid, I.Col, Shown < 0 ? Real : Shown, text, text);
        if (!FGrid) return -1;  // the handler freed the grid
    }
    FGrid->SetCellCheckState(I.Col, Real, TCheckBoxState(Undoing ? I.OrigCheckState : I.CheckState));
    NoteWritten(I.Col, Shown);
    // A hidden row's box changes where the row keeps it; the current cell stays.
    return Shown < 0 ? -1 : MakeCurrent(I.Col, Shown);
}

void TExtGridUndoRedo::ApplyChoice(const TUndoRedoItem& I, Integer Real, bool Undoing)
{
    // The index first: the text's write repaints the cell, which then shows the item chosen.
    if (I.IsChoiceChange()) FGrid->SetCellChoice(I.Col, Real, Undoing ? I.OrigChoice : I.Choice);
}

void TExtGridUndoRedo::ApplyProperties(TUndoRedoItem& I, Integer Real)
{
    if (I.Col < 0) return;  // its properties went with their grid or their column
    // The step holds what the cell has on the other side of it: both ways the two change places
    // (none held: the cell had none there).
    std::unique_ptr<TCellProperties> now = FGrid->TakeCellProperties(I.Col, Real);
    if (I.KeepsGraphic && now && I.Properties && !I.Properties->GraphicObject()) I.Properties->TakeGraphicFrom(*now);
    if (I.Properties) FGrid->PutCellProperties(I.Col, Real, std::move(I.Properties));
    I.Properties = std::move(now);
}

Integer TExtGridUndoRedo::MakeCurrent(Integer ACol, Integer ARow)
{
    // The cell may have gone since (rows deleted): then the current cell stays. So does a
    // selection parked past the last cell (hidden by the program, or no data row was shown):
    // moving one index of it at a time would go along a row or column that is not there.
    const Integer col = FGrid->DisplColIndex(ACol);
    const bool parked = FGrid->Col() >= FGrid->ColCount() || FGrid->Row() >= FGrid->RowCount();
    if (!parked && col >= 0 && col < FGrid->ColCount() && ARow >= 0 && ARow < FGrid->RowCount()) {
        FGrid->SetCol(col);
        FGrid->SetRow(ARow);
    }
    return ARow;
}

void TExtGridUndoRedo::FindSequenceRows(Integer First, Integer Last)
{
    std::unordered_map<uint32_t, Integer> realOf;
    for (Integer i = First; i < Last; ++i) {
        const TUndoRedoItem& item = Item(i);
        if (item.RowIdentity != 0 && FGrid->FindRowIdentity(item.RowIdentity, item.Row, false).Real < 0)
            realOf.emplace(item.RowIdentity, -1);
    }
    if (realOf.empty()) return;  // every row stands where it was last found
    FGrid->FindRowIdentities(realOf);
    for (Integer i = First; i < Last; ++i) {
        TUndoRedoItem& item = Item(i);
        if (const auto found = realOf.find(item.RowIdentity); found != realOf.end() && found->second >= 0)
            item.Row = found->second;
    }
}

bool TExtGridUndoRedo::EndGridEdit()
{
    const bool ended = FGrid->EndEditBeforeUndoStep();
    m_written = {0, 0, -1, -1};
    m_wroteAny = false;
    return ended && FGrid != nullptr;
}

void TExtGridUndoRedo::NoteWritten(Integer ACol, Integer AShownRow)
{
    m_wroteAny = true;
    if (AShownRow < 0) return;
    if (m_written.Left > m_written.Right) {
        m_written = {ACol, AShownRow, ACol, AShownRow};
        return;
    }
    m_written = {std::min(m_written.Left, ACol), std::min(m_written.Top, AShownRow), std::max(m_written.Right, ACol),
                 std::max(m_written.Bottom, AShownRow)};
}

void TExtGridUndoRedo::TellWritten()
{
    if (FGrid && m_wroteAny) FGrid->UndoStepWrote(m_written);
    m_wroteAny = false;
}

void TExtGridUndoRedo::Undo()
{
    // The edit's own step, when it records one, is the one taken back.
    if (!FGrid || !EndGridEdit() || FLevel <= 0 || FItems.Count() < FLevel) return;
    // A step whose column the grid holds aside waits for it, the steps behind it too.
    if (Waits(NextUndoItems())) return;
    if (Item(FLevel - 1).SequenceStop) {
        UndoSequence();
    } else {
        // A lone start marker (a sequence never stopped) is stepped over.
        const Integer row = Apply(Item(FLevel - 1), true);
        if (FGrid && row >= 0 && row < FGrid->RowCount()) FGrid->RepaintCell(FGrid->Col(), row);
        --FLevel;
    }
    TellWritten();
}

// Each cell of a sequence is written and made current in turn, with every event that fires on
// the way (the view follows it too); what is only repainting waits for the one repaint at the
// end, which covers the whole grid anyway. A grid freed by a handler ends the walk where it is.
void TExtGridUndoRedo::UndoSequence()
{
    const Integer start = NextUndoItems().first;
    --FLevel;
    {
        FindSequenceRows(start, FLevel);
        const TSequenceRepaint quiet(*FGrid);
        while (FGrid && FLevel > 0 && !Item(FLevel - 1).SequenceStart) {
            Apply(Item(FLevel - 1), true);
            --FLevel;
        }
    }
    if (!FGrid) return;
    if (FLevel > 0) --FLevel;  // the start marker; trimmed away, the sequence ends at item 0
    FGrid->Invalidate();
}

void TExtGridUndoRedo::Redo()
{
    // An edit that ends with a change records it, and what was redoable goes with that.
    if (!FGrid || FLevel >= FItems.Count() || !EndGridEdit() || FLevel >= FItems.Count()) return;
    if (Waits(NextRedoItems())) return;
    if (FLevel == 0 && StartsInsideASequence(*this)) {
        RedoSequence();
    } else {
        TUndoRedoItem& item = Item(FLevel);
        ++FLevel;
        if (item.SequenceStart)
            RedoSequence();
        else
            Apply(item, false);
    }
    TellWritten();
}

void TExtGridUndoRedo::RedoSequence()
{
    // Up to and over the stop marker; without one, to the end. Batched as the undo is.
    {
        Integer stop = FLevel;
        while (stop < FItems.Count() && !Item(stop).SequenceStop) ++stop;
        FindSequenceRows(FLevel, stop);
        const TSequenceRepaint quiet(*FGrid);
        while (FGrid && FLevel < FItems.Count()) {
            TUndoRedoItem& item = Item(FLevel);
            ++FLevel;
            if (item.SequenceStop) break;
            Apply(item, false);
        }
    }
    if (FGrid) FGrid->Invalidate();
}

void TExtGridUndoRedo::SetGrid(TBaseGrid* Value)
{
    if (FGrid == Value) return;
    // The old grid keeps hearing of this component's end while it still links to it.
    if (FGrid && FGrid->UndoRedo() != this) FGrid->RemoveFreeNotification(this);
    FGrid = Value;
    if (FGrid) FGrid->FreeNotification(this);
    ForgetRowIdentities();
}

void TExtGridUndoRedo::ForgetRowIdentities()
{
    for (Integer i = 0; i < FItems.Count(); ++i) {
        TUndoRedoItem& item = Item(i);
        item.RowIdentity = 0;
        if (!item.PropertiesStep) continue;
        item.Properties.reset();
        item.Col = -1;
        item.Parking = 0;  // gone for good: its column coming back gives it nothing to write
    }
}

void TExtGridUndoRedo::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FGrid) {
        FGrid = nullptr;
        ForgetRowIdentities();
    }
    TComponent::Notification(AComponent, Operation);
}

}  // namespace gw
