// Undo and redo of cell text changes: recording with its limit, sequences, and the writes back
// through the grid's cell interface.
#include "grid/foundation/undo_redo.h"

#include "grid/foundation/base_grid.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace gw {

namespace {

bool IsMarker(const TUndoRedoItem& I) { return I.SequenceStart || I.SequenceStop; }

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

void TExtGridUndoRedo::RegisterChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue)
{
    DropRedoable();
    if (MaxLevel > 0)
        while (FItems.Count() >= MaxLevel) FItems.Delete(0);
    TUndoRedoItem& item = Append();
    item.Col = ACol;
    item.Row = ARow;
    item.Value = NewValue;
    item.OrigValue = OldValue;
    FLevel = FItems.Count();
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

void TExtGridUndoRedo::Apply(const TUndoRedoItem& I, bool Undoing)
{
    if (IsMarker(I)) return;  // a marker inside a sequence addresses no cell
    const String& text = Undoing ? I.OrigValue : I.Value;
    const TUndoRedoEvent& event = Undoing ? OnUndo : OnRedo;
    if (event) event(this, FGrid, I.Col, I.Row, FGrid->GetCellEx(I.Col, I.Row), text);
    if (!FGrid) return;  // the handler freed the grid
    FGrid->SetCellEx(I.Col, I.Row, text);
    // The cell may have gone since (rows deleted): then the current cell stays.
    const Integer col = FGrid->DisplColIndex(I.Col);
    if (col >= 0 && col < FGrid->ColCount() && I.Row >= 0 && I.Row < FGrid->RowCount()) {
        FGrid->SetCol(col);
        FGrid->SetRow(I.Row);
    }
}

void TExtGridUndoRedo::Undo()
{
    if (!FGrid || FLevel <= 0 || FItems.Count() < FLevel) return;
    const TUndoRedoItem& item = Item(FLevel - 1);
    if (item.SequenceStop) {
        UndoSequence();
        return;
    }
    // A lone start marker (a sequence never stopped) is stepped over.
    Apply(item, true);
    if (FGrid && !IsMarker(item) && item.Row >= 0 && item.Row < FGrid->RowCount())
        FGrid->RepaintCell(FGrid->Col(), item.Row);
    --FLevel;
}

// Each cell of a sequence is written and made current in turn, with every event that fires on
// the way (the view follows it too); what is only repainting waits for the one repaint at the
// end, which covers the whole grid anyway. A grid freed by a handler ends the walk where it is.
void TExtGridUndoRedo::UndoSequence()
{
    --FLevel;
    {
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
    if (!FGrid || FLevel >= FItems.Count()) return;
    const TUndoRedoItem& item = Item(FLevel);
    ++FLevel;
    if (item.SequenceStart) {
        RedoSequence();
        return;
    }
    Apply(item, false);
}

void TExtGridUndoRedo::RedoSequence()
{
    // Up to and over the stop marker; without one, to the end. Batched as the undo is.
    {
        const TSequenceRepaint quiet(*FGrid);
        while (FGrid && FLevel < FItems.Count()) {
            const TUndoRedoItem& item = Item(FLevel);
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
}

void TExtGridUndoRedo::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FGrid) FGrid = nullptr;
    TComponent::Notification(AComponent, Operation);
}

}  // namespace gw
