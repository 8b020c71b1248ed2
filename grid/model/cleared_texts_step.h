// The undo step of the texts an operation takes out of a grid's cells as it empties them (the
// source of a move, a cut of whole rows), for operations that empty cells through the grid's
// clears, which record nothing themselves.
#pragma once

#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"

#include <algorithm>

namespace gw::detail {

// Opened by the first text recorded and closed when it goes, so that an operation that empties
// only empty cells leaves no step that does nothing. Without an undo component it records
// nothing. The journal keeps texts only: properties cleared with them stay gone.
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
        if (!m_undo) return;
        const String text = m_grid.GetGridCell(ACol, ARow);
        if (text.empty()) return;
        if (!m_open) m_undo->StartSequence();
        m_open = true;
        m_undo->RegisterChange(ACol, ARow, text, String());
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
    const TExtStringGrid& m_grid;
    TExtGridUndoRedo* m_undo;
    bool m_open = false;
};

}  // namespace gw::detail
