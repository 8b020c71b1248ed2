// TExtStringGrid: cells from the clipboard - the paste dispatcher, the text parser with its
// permissions, events, growth and undo, the selection and save-range pastes, and the text
// written without the clipboard. A paste ended by an error is taken back whole.
#include "grid/exchange/cell_stream.h"
#include "grid/exchange/clipboard_text.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/show_modified.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/vector_room.h"
#include "platform/ui/clipboard.h"

#include <algorithm>

namespace gw {

// What a paste changed, newest last: cells written, rows inserted and columns inserted before the
// fixed right ones; and the counts the grid had. A step is 12 bytes and a cell that was empty
// keeps no text. When the rows from the row count on held nothing as the paste began
// (CleanBeyond), the cells it writes in the rows it grows are not written down at all: a
// take-back empties those rows, which leave anyway. So a large paste into a small grid keeps
// almost no journal.
struct TPasteJournal {
    struct TStep {
        Integer Col = -1;  // real column; -1 for an inserted row
        Integer Row = -1;  // -1 for columns inserted before Col
        // Index into Befores, -1 when the cell's stored text was empty; for inserted columns their
        // number.
        Integer Before = -1;
    };
    // A cell's stored text before (as stored, not as shown) or its check state.
    struct TBefore {
        String Text;
        bool Check = false;
        bool State = false;
    };
    std::vector<TStep> Steps;
    std::vector<TBefore> Befores;
    Integer ColCount = 0;
    Integer RowCount = 0;
    bool CleanBeyond = false;
    // A cell was written (or a whole grid's block took over the counts): the paste is kept.
    bool Wrote = false;
};

namespace {

bool HasWideForm(StringView Text) { return Text.size() >= 2 && Text[0] == u'|' && Text[1] == u'\\'; }

// A large paste writes its journal once, not through every doubling of it: a step per field
// and per inserted row at most, of the lines that land in rows the grid had (from ARow on)
// when the rows beyond are not written down.
void ReserveJournal(TPasteJournal* Journal, const TClipText& Clip, Integer ARow)
{
    if (!Journal) return;
    const auto& lines = Clip.Lines();
    const size_t kept = Journal->CleanBeyond ? size_t(std::max(Journal->RowCount - ARow, 0)) : lines.size();
    size_t fields = 0;
    for (size_t i = 0; i < std::min(kept, lines.size()); ++i) fields += lines[i].Fields;
    // A smart fill pastes a line per row into one journal: its room doubles, or every row's
    // paste would move the whole journal.
    GrowFor(Journal->Steps, fields + lines.size());
}

// The cells a text fills from its first one: the most fields of a line (the empty field after a
// final tab fills none) and the lines that write.
TPoint BlockOf(const TClipText& Clip)
{
    TPoint block{0, 0};
    const auto& lines = Clip.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t fields = lines[i].Fields;
        if (Clip.LastFieldAsksNoColumn(i, fields - 1)) --fields;
        block.X = std::max(block.X, static_cast<Integer>(fields));
        if (!Clip.WritesNothing(i)) ++block.Y;
    }
    return block;
}

// The column count that holds every field the parser writes from ACol on.
Integer ColumnsNeeded(const TClipText& Clip, Integer ACol) { return ACol + BlockOf(Clip).X; }

// The row count after the parser's growth from ARow: one row each time the next line's row
// reaches the footer rows (the end of the grid without any).
Integer RowsNeeded(const TClipText& Clip, Integer ARow, Integer RowCount, Integer Footers)
{
    Integer r = ARow;
    const auto& lines = Clip.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].EndsWithBreak || !Clip.MoreTextFollows(i)) continue;
        ++r;
        if (r == RowCount - Footers) ++RowCount;
    }
    return RowCount;
}

// The rows a paste's lines stop before: the fixed footer rows, or a visible footer's row.
Integer FooterRowsOf(TExtStringGrid& Grid)
{
    const TFloatingFooter& footer = *Grid.FloatingFooter();
    const bool footerRow = footer.Visible() && footer.FooterStyle() == fsFixedLastRow;
    return std::max(Grid.FixedFooters(), Integer(footerRow ? 1 : 0));
}

}  // namespace

// --- the hooks ----------------------------------------------------------------------------------

bool TExtStringGrid::UseFormattedClipboard() { return Navigation()->AllowFmtClipboard; }
void TExtStringGrid::PasteStarting() {}
void TExtStringGrid::PasteFinished() {}

void TExtStringGrid::MarkPastedRowsModified(TPoint /*SourceTopLeft*/, const TGridRect& R, TClipOperation /*Operation*/)
{
    if (!ShowModified()->Enabled) return;
    for (Integer r = std::max(R.Top, 0); r <= R.Bottom && r < RowCount(); ++r) SetRowModified(RealRowIndex(r), true);
}

void TExtStringGrid::SetCellWithUndo(Integer ACol, Integer ARow, const String& Value)
{
    // The undo record addresses real columns: a displayed index would undo into another column
    // while columns are hidden.
    const Integer real = RealColIndex(ACol);
    if (HasCheckBox(real, ARow)) {
        PasteCheckBox(real, ARow, Value);
    } else {
        if (UndoRedo()) UndoRedo()->RegisterChange(real, ARow, StoredCellEx(real, ARow), Value);
        SetCellEx(real, ARow, Value);
    }
    if (real != ACol) RepaintCell(ACol, ARow);
}

void TExtStringGrid::PasteCheckBox(Integer ACol, Integer ARow, const String& Value)
{
    String checked;
    GetCheckTrue(ACol, ARow, checked);
    const Integer realRow = RealRowIndex(ARow);
    TCheckBoxState was = cbUnchecked;
    if (UndoRedo() && OwnCheckState(ACol, realRow, was)) {
        ChangeCheckBoxState(ACol, ARow, Value == checked);
        TCheckBoxState now = was;
        if (UndoRedo() && OwnCheckState(ACol, realRow, now) && now != was)
            UndoRedo()->RegisterCheckChange(ACol, ARow, was, now);
        return;
    }
    const String before = StoredCellEx(ACol, ARow);
    ChangeCheckBoxState(ACol, ARow, Value == checked);
    const String after = StoredCellEx(ACol, ARow);
    if (UndoRedo() && after != before) UndoRedo()->RegisterChange(ACol, ARow, before, after);
}

// --- the journal --------------------------------------------------------------------------------

void TExtStringGrid::PasteWrite(Integer ACol, Integer ARow, const String& Value)
{
    const bool grownRow = FPasteJournal && FPasteJournal->CleanBeyond && ARow >= FPasteJournal->RowCount &&
        !(FloatingFooter()->Visible() && ARow == RowCount() - 1);
    if (FPasteJournal && !grownRow) {
        const Integer real = RealColIndex(ACol);
        // The stored text goes back, not the shown one: a display hook's text written back would
        // change the cell.
        const TPoint base = BaseCell(real, ARow);
        const StringView stored = CellText(base.X, base.Y);
        bool state = false;
        const bool check = HasCheckBox(real, ARow) && GetCheckBoxState(real, RealRowIndex(ARow), state);
        Integer before = -1;
        if (check || !stored.empty()) {
            before = Integer(FPasteJournal->Befores.size());
            FPasteJournal->Befores.push_back({String(stored), check, state});
        }
        FPasteJournal->Steps.push_back({real, ARow, before});
    }
    if (FPasteJournal) FPasteJournal->Wrote = true;
    SetCellWithUndo(ACol, ARow, Value);
}

void TExtStringGrid::PasteInsertRows(Integer ARow, Integer ACount)
{
    if (ARow < 0 || ARow > RowCount() || ACount <= 0) return;
    // Rows asked for among the footers come in above them: the journal notes where.
    if (FPasteJournal) {
        const Integer at = RowInsertPoint(ARow);
        for (Integer i = 0; i < ACount; ++i) FPasteJournal->Steps.push_back({.Col = -1, .Row = at});
    }
    InsertRows(ARow, ACount, true);
}

void TExtStringGrid::PasteGrow(Integer Cols, Integer Rows)
{
    // The fixed right columns stay the grid's last with their cells: the columns come in before
    // them (grown at the end, the last fixed column became a data column and its texts data).
    if (Cols > ColCount() && FixedRightCols() > 0) {
        const Integer at = TotalColCount() - FixedRightCols(), count = Cols - ColCount();
        if (FPasteJournal) FPasteJournal->Steps.push_back({.Col = at, .Row = -1, .Before = count});
        InsertColsBeforeFixedRight(count);
    }
    if (Cols > ColCount()) SetColCount(Cols);
    if (Rows <= RowCount()) return;
    // Fixed footer rows stay the last rows, with their texts and calculations: the rows the paste
    // needs come in above them. A visible footer's row the count setter moves itself; fixed
    // footer rows above it would stay behind, so they take the rows in above them too.
    if (FixedFooters() > (FloatingFooter()->Visible() ? 1 : 0)) {
        const Integer at = RowCount() - FixedFooters(), count = Rows - RowCount();
        InsertRows(at, count, true);
        if (FPasteJournal)
            for (Integer i = 0; i < count; ++i) FPasteJournal->Steps.push_back({.Col = -1, .Row = at});
        return;
    }
    SetRowCount(Rows);
    // The rows are filled one after another: their list grows once.
    CellStore().ReserveRows(Rows);
}

namespace {

// Opens the journal of the outermost paste; when that paste is left by an error, or ends without
// keeping what it did, everything it changed is put back, newest first, and the counts return.
class TPasteTransaction {
public:
    // CleanBeyond: the grid's rows from its row count on hold nothing.
    TPasteTransaction(TExtStringGrid& Grid, TPasteJournal*& Slot, bool CleanBeyond)
        : m_grid(Grid), m_slot(Slot), m_outer(!Slot)
    {
        if (!m_outer) return;
        m_journal.ColCount = Grid.ColCount();
        m_journal.RowCount = Grid.RowCount();
        m_journal.CleanBeyond = CleanBeyond;
        m_slot = &m_journal;
        if (m_undo) m_undoMark = m_undo->Recorded();
    }
    TPasteTransaction(const TPasteTransaction&) = delete;
    TPasteTransaction& operator=(const TPasteTransaction&) = delete;
    ~TPasteTransaction()
    {
        if (!m_outer) return;
        m_slot = nullptr;
        if (!m_committed) TakeBack();
    }
    void Commit() { m_committed = true; }

private:
    void TakeBack() noexcept
    {
        try {
            for (auto it = m_journal.Steps.rbegin(); it != m_journal.Steps.rend(); ++it) {
                if (it->Col < 0) {
                    m_grid.RemoveRows(it->Row, 1);
                    continue;
                }
                if (it->Row < 0) {
                    m_grid.RemoveCols(it->Col, it->Before);
                    continue;
                }
                const TPasteJournal::TBefore* before =
                    it->Before < 0 ? nullptr : &m_journal.Befores[size_t(it->Before)];
                if (before && before->Check)
                    m_grid.SetCheckBoxState(it->Col, m_grid.RealRowIndex(it->Row), before->State);
                else
                    m_grid.SetCellEx(it->Col, it->Row, before ? StringView(before->Text) : StringView());
            }
            // The rows grown (the footer's row, moved to the end, aside) held nothing before.
            const Integer grown = m_grid.RowCount() - (m_grid.FloatingFooter()->Visible() ? 1 : 0);
            if (m_journal.CleanBeyond)
                for (Integer r = m_journal.RowCount; r < grown; ++r) m_grid.ClearRowCells(r, 0);
            if (m_grid.RowCount() > m_journal.RowCount) m_grid.ChangeRowCount(m_journal.RowCount);
            if (m_grid.ColCount() > m_journal.ColCount) m_grid.SetColCount(m_journal.ColCount);
            // Nothing of the paste is left to undo: its steps would write back what is there.
            if (m_undo && m_grid.UndoRedo() == m_undo) m_undo->Withdraw(m_undoMark);
        } catch (...) {
            // The paste's own error is the one the caller hears of.
        }
    }

    TExtStringGrid& m_grid;
    TPasteJournal*& m_slot;
    TPasteJournal m_journal;
    TExtGridUndoRedo* m_undo = m_grid.UndoRedo();
    Int64 m_undoMark = 0;
    bool m_outer;
    bool m_committed = false;
};

}  // namespace

bool TExtStringGrid::PasteOrTakeBack(const std::function<bool()>& Place)
{
    TPasteTransaction transaction(*this, FPasteJournal, CellStore().RowExtent() <= RowCount());
    if (!Place()) return false;
    transaction.Commit();
    return true;
}

// --- the text parser ----------------------------------------------------------------------------

bool TExtStringGrid::PasteCellAllowed(Integer ACol, Integer ARow, String& Value, bool Wide)
{
    bool allow = true;
    if (Wide) {
        String wide = DecodeWideCellText(Value);
        if (OnClipboardBeforePasteWideCell) OnClipboardBeforePasteWideCell(this, ACol, ARow, wide, allow);
        Value = EncodeWideCellText(wide);
    } else if (OnClipboardBeforePasteCell) {
        OnClipboardBeforePasteCell(this, ACol, ARow, Value, allow);
    }
    return allow;
}

void TExtStringGrid::PastedCell(Integer ACol, Integer ARow, const String& Value, bool Wide)
{
    if (Wide) {
        if (OnClipboardAfterPasteWideCell) OnClipboardAfterPasteWideCell(this, ACol, ARow, DecodeWideCellText(Value));
    } else if (OnClipboardAfterPasteCell) {
        OnClipboardAfterPasteCell(this, ACol, ARow, Value);
    }
}

// A resize-handle paste counts as editing in general (FEditDisable), each cell by its own right.
bool TExtStringGrid::TextPasteRefused() const
{
    return !(Options() & goEditing) && !m_navigation->AllowClipboardAlways && !m_mouseActions->RangeSelectAndEdit &&
        !m_edit.FEditDisable;
}

Integer TExtStringGrid::PasteTextAt(Integer ACol, Integer ARow, Integer& Cols, Integer& Rows, const String& Text)
{
    const TNavigation& nav = *Navigation();
    m_pasteTally = {};
    if (ACol < 0 || ARow < 0 || TextPasteRefused()) return 0;
    TPasteTransaction transaction(*this, FPasteJournal, CellStore().RowExtent() <= RowCount());
    TExtGridUndoRedo* undo = UndoRedo();
    if (undo) undo->StartSequence();
    TScopeExit stopUndo([undo] {
        if (undo) undo->StopSequence();
    });
    TUpdateScope<TExtStringGrid> update(*this);
    const TClipText clip(Text);
    const auto& lines = clip.Lines();
    FPastedBlock = BlockOf(clip);
    ReserveJournal(FPasteJournal, clip, ARow);
    const Integer footers = FooterRowsOf(*this);
    const bool inserting = nav.ClipboardPasteAction == paInsert;
    const bool always = nav.AllowClipboardAlways;  // every cell may be written
    PasteGrow(nav.AllowClipboardColGrow ? ColumnsNeeded(clip, ACol) : 0,
              nav.AllowClipboardRowGrow && !inserting ? RowsNeeded(clip, ARow, RowCount(), footers) : 0);
    Cols = 0;
    Rows = 0;
    Integer count = 0, r = ARow;
    // The fields that stand for cells (a line that writes nothing holds none), and those written.
    Integer cells = 0, wrote = 0;
    TGridRect written{ACol, ARow, ACol, ARow};
    String field;  // one text for every field: its memory serves them all
    for (size_t i = 0; i < lines.size(); ++i) {
        const StringView line = lines[i].Text;
        ++Rows;
        ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, r);
        if (!line.empty() && inserting && r <= RowCount()) PasteInsertRows(r, 1);
        const size_t fields = lines[i].Fields;
        Cols = static_cast<Integer>(fields);
        size_t from = 0;
        for (size_t k = 0; k < fields; ++k, ++count) {
            bool lineFeed = false;
            const StringView text = FieldAt(line, from, lineFeed);
            from += text.size() + 1;
            const Integer c = ACol + static_cast<Integer>(k);
            if (clip.WritesNothing(i)) continue;
            ++cells;
            if (c >= ColCount() || r >= RowCount()) continue;
            if (!always && !ClipboardMayWrite(c, r)) continue;
            if (lineFeed)
                UnquotePastedField(text, field);
            else
                field.assign(text);
            const bool wide = HasWideForm(field);
            // The events are asked only where there are some (or a wide text to decode).
            if ((wide || OnClipboardBeforePasteCell) && !PasteCellAllowed(c, r, field, wide)) continue;
            ++wrote;
            PasteWrite(c, r, field);
            written.Left = std::min(written.Left, c);
            written.Right = std::max(written.Right, c);
            written.Bottom = std::max(written.Bottom, r);
            if (wide || OnClipboardAfterPasteCell) PastedCell(c, r, field, wide);
        }
        if (!lines[i].EndsWithBreak || !clip.MoreTextFollows(i)) continue;
        ++r;
        if (inserting && nav.AllowClipboardRowGrow && r == RowCount() - footers) PasteGrow(0, RowCount() + 1);
    }
    m_pasteTally = {.Written = wrote, .PassedOver = cells - wrote};
    MarkPastedRowsModified(FClipTopLeft, written, FClipLastOp);
    transaction.Commit();
    written.Left = RealColIndex(written.Left);
    written.Right = RealColIndex(written.Right);
    // Cells are told of only when some were written.
    if (wrote > 0) NotifyCellsChanged(written);
    return count;
}

// --- the dispatcher -----------------------------------------------------------------------------

// The grid grows by the block's counts as its header gives them (bounded by the cells the block
// carries) before it is placed; a block from this grid passes the copy's top-left cell on to the
// rows' marking, one from elsewhere (-1, -1).
Integer TExtStringGrid::PasteCellStreamAt(Integer ACol, Integer ARow, Integer& Cols, Integer& Rows)
{
    // A grid that takes no pasted text takes no block either, nor grows for one.
    if (TextPasteRefused()) return 0;
    PasteStarting();
    TScopeExit finished([this] { PasteFinished(); });
    std::string bytes;
    if (!Clipboard()->GetBuffer(CellClipboardFormat(), bytes)) return 0;
    TCellStreamPlan plan = PlanCellStream(bytes);
    FPastedBlock = {plan.ColCount, plan.RowCount};
    const TNavigation& nav = *Navigation();
    const bool inserting = nav.ClipboardPasteAction == paInsert;
    if (nav.AllowClipboardRowGrow || nav.AllowClipboardColGrow || inserting) {
        // Rows inserted for the block make its room: grown for it as well, the grid would end
        // with as many empty rows below its last.
        // The footer rows stay below the block's rows.
        const bool insertsRows = inserting && plan.RowCount > 0 && ARow >= 0 && ARow <= RowCount();
        PasteGrow(nav.AllowClipboardColGrow ? ACol + plan.ColCount : 0,
                  nav.AllowClipboardRowGrow && !insertsRows ? ARow + plan.RowCount + FooterRowsOf(*this) : 0);
        Cols = ColCount();
        Rows = RowCount();
        if (insertsRows) PasteInsertRows(ARow, plan.RowCount);
    }
    // A block's first cell goes to the paste's cell. A whole grid's stream names every cell at its
    // own place, counted from the grid's corner: the paste's cell stands for the save range's
    // first one, so a copy of the grid pasted back at its save range lands where it was.
    const TPoint at{CellStreamColumn(ACol), ARow};
    const Integer written = PlaceCellStream(
        plan, plan.FullGrid ? TPoint{at.X - CellStreamColumn(SaveStartCol()), at.Y - SaveStartRow()} : at, true);
    // A whole grid's block has cleared cells and set the counts, which no take-back restores.
    if (FPasteJournal && (written > 0 || plan.FullGrid)) FPasteJournal->Wrote = true;
    const TGridRect R{ACol, ARow, ACol + plan.ColCount - 1, ARow + plan.RowCount - 1};
    const bool own = plan.ID != 0 && plan.ID == static_cast<Integer>(HandleIfAllocated());
    MarkPastedRowsModified(own ? FClipTopLeft : TPoint{-1, -1}, R, FClipLastOp);
    return Integer(std::min<Int64>(Int64(plan.ColCount) * plan.RowCount, INT32_MAX));
}

Integer TExtStringGrid::PasteClipboardAt(Integer ACol, Integer ARow, Integer& Cols, Integer& Rows)
{
    TClipboard& clipboard = *Clipboard();
    clipboard.Open();
    TScopeExit close([&clipboard] { clipboard.Close(); });
    if (UseFormattedClipboard() && clipboard.HasFormat(CellClipboardFormat()))
        return PasteCellStreamAt(ACol, ARow, Cols, Rows);
    const UINT rtf = RegisterClipboardFormat(u"Rich Text Format");
    if (Navigation()->AllowRTFClipboard && clipboard.HasFormat(rtf)) {
        std::string bytes;
        clipboard.GetBuffer(rtf, bytes);
        bytes.resize(std::min(bytes.size(), bytes.find('\0')));
        const String text = AnsiToString(bytes);
        // Where the cell may be edited and a pasted text could go: not into a footer row or a
        // fixed right column, which look like headers.
        if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount() && IsEditable(RealColIndex(ACol), ARow) &&
            ClipboardMayWrite(ACol, ARow))
            PasteWrite(ACol, ARow, text);
        Cols = 1;
        Rows = 1;
        return 0;
    }
    if (!clipboard.HasFormat(CF_TEXT)) return 0;
    const String text = clipboard.AsText();
    return text.empty() ? 0 : PasteTextAt(ACol, ARow, Cols, Rows, text);
}

// --- the pastes ---------------------------------------------------------------------------------

void TExtStringGrid::PasteSelectionFromClipboard()
{
    // No cell to paste at: growing the grid from past its last cell would add a column.
    if (SelectionPastLastCell()) return;
    ImportNotification(isImportStart, -1);
    TScopeExit done([this] { ImportNotification(isImportDone, -1); });
    FPasteAll = false;
    NormalizeMergedSelection();
    const TGridRect S = Selection();
    // A paste that writes no cell (each one read-only or refused) leaves the grid as it was: the
    // rows and columns grown for it go again, and there is nothing to undo.
    const bool kept = PasteOrTakeBack([&] {
        TExtGridUndoRedo* undo = UndoRedo();
        const Int64 undoMark = undo ? undo->Recorded() : 0;
        Integer cols = 0, rows = 0;
        FPastedBlock = {0, 0};
        const Integer n = PasteClipboardAt((Options() & goRowSelect) ? FixedCols() : S.Left, S.Top, cols, rows);
        // A selection may hold more cells than an integer counts.
        const Int64 cells = Int64(S.Bottom - S.Top + 1) * (S.Right - S.Left + 1);
        // A block that covers the selection leaves nothing to fill: a series run over it wrote
        // its own cells anew (1, 2, 4 pasted into three cells became 1, 2, 3).
        const bool covered = FPastedBlock.X > S.Right - S.Left && FPastedBlock.Y > S.Bottom - S.Top;
        if (Navigation()->AllowSmartClipboard && n != cells + 1 && !covered) {
            SmartFill(S, n, cols, rows);
            // The paste, its fill and its repeats are one action: one undo takes them all back.
            if (undo && UndoRedo() == undo) undo->JoinSince(undoMark);
        }
        return FPasteJournal->Wrote;
    });
    // A paste taken back changed no cell: nobody is told of one.
    if (kept) NotifyCellsChanged(S);
    AllCellsChanged();
}

void TExtStringGrid::PasteFromClipboard()
{
    ImportNotification(isImportStart, -1);
    TScopeExit done([this] { ImportNotification(isImportDone, -1); });
    FPasteAll = true;
    // As a selection paste: one that writes no cell leaves the grid as it was.
    PasteOrTakeBack([&] {
        Integer cols = 0, rows = 0;
        PasteClipboardAt(SaveStartCol(), SaveStartRow(), cols, rows);
        return FPasteJournal->Wrote;
    });
    AllCellsChanged();
}

void TExtStringGrid::SetSelectionAsText(const String& Value)
{
    if (SelectionPastLastCell()) return;
    const TGridRect S = Selection();
    const TClipText clip(Value);
    const auto& lines = clip.Lines();
    TUpdateScope<TExtStringGrid> update(*this);
    PasteGrow(ColumnsNeeded(clip, S.Left), RowsNeeded(clip, S.Top, RowCount(), FooterRowsOf(*this)));
    Integer r = S.Top, right = S.Left;
    String field;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t fields = lines[i].Fields;
        size_t from = 0;
        for (size_t k = 0; k < fields; ++k) {
            bool lineFeed = false;
            const StringView text = FieldAt(lines[i].Text, from, lineFeed);
            from += text.size() + 1;
            const Integer c = S.Left + static_cast<Integer>(k);
            if (c >= ColCount() || r >= RowCount() || clip.WritesNothing(i)) continue;
            UnquotePastedField(text, field);
            if (HasWideForm(field)) field = EncodeWideCellText(DecodeWideCellText(field));
            SetGridCell(RealColIndex(c), r, field);
            right = std::max(right, c);
        }
        if (lines[i].EndsWithBreak && clip.MoreTextFollows(i)) ++r;
    }
    NotifyCellsChanged({RealColIndex(S.Left), S.Top, RealColIndex(right), std::min(r, RowCount() - 1)});
}

}  // namespace gw
