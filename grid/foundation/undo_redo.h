// TExtGridUndoRedo: the record of cell text changes of a grid, undone and redone one change or
// one bracketed sequence at a time.
#pragma once

#include "grid/foundation/cell_properties.h"
#include "platform/controls/check_box.h"
#include "platform/grids/grid_types.h"
#include "platform/runtime/collection.h"
#include "platform/runtime/component.h"

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace gw {

class TBaseGrid;

// One change (Col, Row: real column and row; Value after, OrigValue before), or a sequence
// marker (Col = Row = -1, empty texts). A check box whose state is not its text (a plain or a
// tri-state box) changes its state alone: CheckState after, OrigCheckState before, no texts.
// A step of a cell's properties (PropertiesStep) writes no text: it holds the properties the cell
// has on the other side of it, and undone or redone the cell's and the held ones change places.
// A cut with the cells' formats holds those it took away (the cell has none while it is done); a
// pasted cell block holds those its cells had before (none held: the cell had none).
// Rows move after a change is recorded (inserted, removed, sorted, hidden, shown): RowIdentity
// names the changed row wherever it goes, and Row is where it stood when last found (each undo
// or redo of the item finds it again).
class TUndoRedoItem : public TCollectionItem {
public:
    explicit TUndoRedoItem(TCollection* Collection) : TCollectionItem(Collection) {}
    String ClassName() const override { return u"TUndoRedoItem"; }

    Integer Row = -1;
    Integer Col = -1;
    String Value;
    String OrigValue;
    bool SequenceStart = false;
    bool SequenceStop = false;
    // The grid's name for the changed row (TBaseGrid::RowIdentity); 0 when it had none (a row
    // outside the grid, or no grid linked), and then Row is used as it is.
    uint32_t RowIdentity = 0;
    // A TCheckBoxState, or NoCheckState in a text change (every other cell keeps nothing here).
    static constexpr int8_t NoCheckState = -1;
    int8_t CheckState = NoCheckState;
    int8_t OrigCheckState = NoCheckState;
    bool IsCheckChange() const { return CheckState != NoCheckState; }
    // A cell whose choice is an item index kept beside its text (a radio group): the index after
    // and before, written back with the text; NoChoice in every other step.
    static constexpr Integer NoChoice = std::numeric_limits<Integer>::min();
    Integer Choice = NoChoice;
    Integer OrigChoice = NoChoice;
    bool IsChoiceChange() const { return Choice != NoChoice; }
    bool PropertiesStep = false;
    // The cell's properties on the other side of the step: before it while it is done, after it
    // while it is undone; nullptr for none. Held for the grid they came from only: unlinked, the
    // step does nothing.
    std::unique_ptr<TCellProperties> Properties;
    // The cell's graphic is no part of the step: it stays with the cell both ways.
    bool KeepsGraphic = false;
    // While the step's column is held aside (ParkColumn), the parking that holds it; 0 otherwise.
    uint32_t Parking = 0;
};

// Items 0 .. Level - 1 can be undone, Level .. count - 1 redone. A change registered while some
// are redoable drops them first: a redo after a new change would write over it texts from
// another history.
class TExtGridUndoRedo : public TComponent {
public:
    explicit TExtGridUndoRedo(TComponent* AOwner);
    ~TExtGridUndoRedo() override;
    String ClassName() const override { return u"TExtGridUndoRedo"; }

    // Records a change of the cell (ACol: real column index) from OldValue to NewValue.
    virtual void RegisterChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue);
    // Records a change of the check box state of the cell (ACol: real column; ARow: displayed
    // row) whose state is not its text; the cell's text is not part of it.
    virtual void RegisterCheckChange(Integer ACol, Integer ARow, TCheckBoxState OldState, TCheckBoxState NewState);
    // Records a change of a cell (ACol: real column; ARow: displayed row) whose choice is an item
    // index beside its text (a radio group): the undo gives both back, the redo both again.
    void RegisterChoiceChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue,
                              Integer OldChoice, Integer NewChoice);
    // The same two with the row given by its real index, shown or hidden: a change the grid makes
    // in rows the user does not see (the boxes of a contracted node's rows) is named as well.
    void RegisterRealRowChange(Integer ACol, Integer ARealRow, const String& OldValue, const String& NewValue);
    void RegisterRealRowCheckChange(Integer ACol, Integer ARealRow, TCheckBoxState OldState, TCheckBoxState NewState);
    // Records that the cell's properties (ACol: real column; ARow: displayed row) changed from
    // Taken (handed over; nullptr: it had none) to what it holds now: the undo puts them back,
    // the redo the ones it holds then. With KeepsGraphic the cell's graphic stays where it is, in
    // whichever properties the cell holds (a graphic cannot be copied to stand on both sides).
    void RegisterPropertiesTaken(Integer ACol, Integer ARow, std::unique_ptr<TCellProperties> Taken,
                                 bool KeepsGraphic = false);
    // The cell (ACol: real column; ARow: displayed row) was just given Now where its last change,
    // the newest step, wrote Was (an editor stores its value in a form of its own): the step's
    // redo writes Now, and a step left writing the text it undoes is dropped. Any other newest
    // step stays as it is.
    void AmendLastChange(Integer ACol, Integer ARow, const String& Was, const String& Now);
    // Real columns were inserted, removed or moved since items were recorded: NewIndex gives a
    // recorded column's index now, -1 for one removed (whose steps then write nothing: no other
    // column takes its texts).
    void ColumnsMoved(const std::function<Integer(Integer)>& NewIndex);
    // The grid holds real column ACol's values aside for a while (grouped by it, the column taken
    // out; sub-grouped by it, its values kept in the sub-headers) and gives them back at the same
    // index: its steps wait meanwhile, while the other columns' follow their moves
    // (ColumnsMoved). A step that waits is neither undone nor redone, nor counted as done: Undo
    // and Redo leave it (and the steps behind it) until the column is back, and CanUndo and
    // CanRedo say no. Parkings nest: UnparkColumn ends the newest one of ACol, whose steps take
    // up the column again; DropParkedColumn ends it with the column gone for good (its steps
    // write nothing from then on).
    void ParkColumn(Integer ACol);
    void UnparkColumn(Integer ACol);
    // The same for a column that moved meanwhile (a sub-grouped one, with columns put in before
    // it): parked at ACol, its steps take up column To.
    void UnparkColumnAt(Integer ACol, Integer To);
    void DropParkedColumn(Integer ACol);
    // A sort of one column alone moved the cells of real column ACol between displayed rows,
    // the rows staying where they were: each step of that column goes with its cell, from the
    // displayed row it stands in to NewRow's answer (which leaves every other row as it is).
    void CellsMovedInColumn(Integer ACol, const std::function<Integer(Integer)>& NewRow);
    // Bracket changes undone and redone as one step.
    virtual void StartSequence();
    virtual void StopSequence();
    void Undo();
    void Redo();
    // Something can be undone (redone) now: a step waiting for its column answers false.
    bool CanUndo() const;
    bool CanRedo() const;
    // Drops every item; nothing is undoable or redoable afterwards.
    void Reset();
    // How many items were ever recorded, markers among them; noted by an operation that may have
    // to take back what it records.
    Int64 Recorded() const { return FRecorded; }
    // Takes back the items recorded since Recorded() answered Mark (those the limit trimmed
    // meanwhile are gone already): an operation undone whole leaves no step that does nothing.
    void Withdraw(Int64 Mark);
    // Makes the items recorded since Recorded() answered Mark one sequence, undone and redone as
    // one step: the markers among them go and one pair brackets them all. An action that records
    // several steps (a paste and the fill after it) is then taken back by one undo.
    void JoinSince(Int64 Mark);

    const TCollection& Items() const { return FItems; }
    TUndoRedoItem& Item(Integer Index) const { return static_cast<TUndoRedoItem&>(*FItems.Items(Index)); }
    Integer Level() const { return FLevel; }
    TBaseGrid* Grid() const { return FGrid; }
    // Set by the grid's UndoRedo; the two hear of each other's end.
    void SetGrid(TBaseGrid* Value);

    // The most items held (0: no limit); the oldest change goes when a new one would pass it.
    Integer MaxLevel = 0;
    // Before each cell is written: OrigValue is the cell's current text, NewValue what comes; Row
    // is the displayed row the cell stands in now, or for a hidden row its real row. A step whose
    // row was removed since writes nothing and fires nothing. A check state step keeps the text:
    // both name the cell's text.
    using TUndoRedoEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, Integer Col, Integer Row,
                                              const String& OrigValue, const String& NewValue)>;
    TUndoRedoEvent OnUndo;
    TUndoRedoEvent OnRedo;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TUndoRedoItem& Append();
    // A new change item of the cell, its row named, the limit kept and nothing left redoable.
    // ARow is a displayed row, or with RealRow a real one.
    TUndoRedoItem& AppendChange(Integer ACol, Integer ARow, bool RealRow = false);
    void DropRedoable();
    // The cell whose text a change of the cell (real column, displayed row) writes: the base
    // cell of a merge it lies in.
    TPoint ChangedCell(Integer ACol, Integer ARow) const;
    // Writes one change's text or check state back (undo) or again (redo) into the row it was
    // made in, wherever that stands now, and makes its cell current; answers the displayed row
    // written, -1 when none was (the row removed since, or hidden: its cell is written, the row
    // stays hidden).
    Integer Apply(TUndoRedoItem& I, bool Undoing);
    // The check state step of Apply, its row found: Real and Shown (-1 while hidden).
    Integer ApplyCheckState(const TUndoRedoItem& I, Integer Real, Integer Shown, bool Undoing);
    // The item index of a choice step, before Apply writes its text (Real: the row's real index).
    void ApplyChoice(const TUndoRedoItem& I, Integer Real, bool Undoing);
    // The properties step of Apply, its row found (real index): no event, no current cell.
    void ApplyProperties(TUndoRedoItem& I, Integer Real);
    // Makes the cell (real column, displayed row) current where it still lies inside the grid.
    Integer MakeCurrent(Integer ACol, Integer ARow);
    // Before a sequence is written: the rows of items First .. Last - 1 found in one pass over
    // the grid's rows where any of them moved since, rather than one search per item.
    void FindSequenceRows(Integer First, Integer Last);
    void UndoSequence();
    void RedoSequence();
    // The items Undo (Redo) would apply next, [First, Last): a sequence's without its markers.
    std::pair<Integer, Integer> NextUndoItems() const;
    std::pair<Integer, Integer> NextRedoItems() const;
    // Whether one of the items First .. Last - 1 waits for its column.
    bool Waits(std::pair<Integer, Integer> Range) const;
    // Ends the newest parking of ACol: its steps take up column To (-1: gone for good).
    void EndParking(Integer ACol, Integer To);
    // Ends the grid's open edit before a step (what it records becomes the newest step): false
    // when the grid went meanwhile, or when the edit's end took back the text typed (refused),
    // which is the step.
    bool EndGridEdit();
    // The cells a step wrote, told to the grid once the step is done.
    void NoteWritten(Integer ACol, Integer AShownRow);
    void TellWritten();

    // Items name rows of the grid linked when they were recorded; once it is unlinked or gone they
    // address rows by their numbers alone (another grid's rows have names of their own), and the
    // properties they hold, made for that grid, go.
    void ForgetRowIdentities();

    TCollection FItems;
    TBaseGrid* FGrid = nullptr;
    Integer FLevel = 0;
    Int64 FRecorded = 0;
    // The parkings not ended, oldest first: the column each holds aside, and its number.
    std::vector<std::pair<Integer, uint32_t>> m_parkings;
    uint32_t m_lastParking = 0;
    // While a step runs: the shown cells it wrote (Left > Right: none), and whether it wrote any.
    TGridRect m_written{0, 0, -1, -1};
    bool m_wroteAny = false;
};

}  // namespace gw
