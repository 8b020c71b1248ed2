// The undo step of the cells an operation writes through the grid's own writes, which record
// nothing themselves: the texts it takes out of cells as it empties them (the source of a move, a
// cut of whole rows), or the texts and properties a pasted cell block writes.
#pragma once

#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"

#include <algorithm>
#include <memory>

namespace gw::detail {

// Opened by the first change recorded and closed when it goes, so that an operation that changes
// nothing leaves no step that does nothing. Without an undo component it records nothing. The
// texts an emptying clears are kept, not the properties cleared with them.
class TClearedTextsStep {
public:
    TClearedTextsStep(const TExtStringGrid& Grid, TExtGridUndoRedo* Undo) : m_grid(Grid), m_undo(Undo) {}
    TClearedTextsStep(const TClearedTextsStep&) = delete;
    TClearedTextsStep& operator=(const TClearedTextsStep&) = delete;
    ~TClearedTextsStep()
    {
        if (m_open) m_undo->StopSequence();
    }

    // The text of a stored cell (ACol: its real column) about to be emptied.
    void Record(Integer ACol, Integer ARow)
    {
        if (m_undo) RecordText(ACol, ARow, m_grid.GetGridCell(ACol, ARow), String());
    }
    // A cell's text about to change from Before to After (ACol: its real column).
    void RecordText(Integer ACol, Integer ARow, const String& Before, const String& After)
    {
        if (!m_undo || Before == After) return;
        Open();
        m_undo->RegisterChange(ACol, ARow, Before, After);
    }
    // The properties a cell had (ACol: its real column; nullptr: none) before it was given others;
    // with KeepsGraphic its graphic stays with the cell (TExtGridUndoRedo::RegisterPropertiesTaken).
    void RecordProperties(Integer ACol, Integer ARow, std::unique_ptr<TCellProperties> Before,
                          bool KeepsGraphic = false)
    {
        if (!m_undo) return;
        Open();
        m_undo->RegisterPropertiesTaken(ACol, ARow, std::move(Before), KeepsGraphic);
    }
    // Every stored column of the row, hidden ones among them, as ClearRows empties it.
    void RecordRow(Integer ARow)
    {
        for (Integer c = 0; m_undo && c < m_grid.TotalColCount(); ++c) Record(c, ARow);
    }
    // The cells ClearRect(R) empties. A column of R names the stored column ClearRect empties:
    // the shown one's real column with SaveHiddenCells, else the same index.
    void RecordRect(const TGridRect& R)
    {
        for (Integer r = std::max(R.Top, 0); m_undo && r <= R.Bottom; ++r)
            for (Integer c = std::max(R.Left, 0); c <= R.Right; ++c)
                Record(m_grid.SaveHiddenCells ? m_grid.RealColIndex(c) : c, r);
    }

private:
    void Open()
    {
        if (!m_open) m_undo->StartSequence();
        m_open = true;
    }

    const TExtStringGrid& m_grid;
    TExtGridUndoRedo* m_undo;
    bool m_open = false;
};

}  // namespace gw::detail
