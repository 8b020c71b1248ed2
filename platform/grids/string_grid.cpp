// TStringGrid: cells and objects in the cell store, their drawing and editing, and the lists
// that show one column or row.
#include "platform/grids/string_grid.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/scope.h"

#include <utility>
#include <vector>

namespace gw {

namespace {

// Text and objects live in the cell store m_cells, and text written through SetCells or
// PutCellText ends in CellWritten, which repaints the cell, refreshes an editor open on it and
// reports the change. The lists from Cols and Rows keep no cells of their own: they turn a list
// index into a cell and go through the grid's own accessors, so a write through a list has the
// same effects as a direct one. SetEditText raises m_editorWriting around its write to cut that
// chain short. Moved columns and rows are moved in the store before the base class hears of them.
const String IndexOutOfRange = u"Grid index out of range";

// One column (Column) or row of a string grid as a list.
class TGridLineStrings : public TStrings {
public:
    // The list refers to the grid without owning it, so it must not outlive the grid.
    TGridLineStrings(TStringGrid& Grid, bool Column, Integer Index) : m_grid(Grid), m_column(Column), m_index(Index) {}
    String ClassName() const override { return u"TStringGridStrings"; }

    // Asked of the grid at each call, so the length follows a change of the row or column count.
    Integer Count() const override { return m_column ? m_grid.RowCount() : m_grid.ColCount(); }
    String Get(Integer Index) const override
    {
        CheckIndex(Index);
        return m_grid.Cells(Col(Index), Row(Index));
    }
    void Put(Integer Index, const String& S) override
    {
        CheckIndex(Index);
        m_grid.SetCells(Col(Index), Row(Index), S);
    }
    TObject* GetObject(Integer Index) const override
    {
        CheckIndex(Index);
        return m_grid.Objects(Col(Index), Row(Index));
    }
    void PutObject(Integer Index, TObject* AObject) override
    {
        CheckIndex(Index);
        m_grid.SetObjects(Col(Index), Row(Index), AObject);
    }
    void Clear() override
    {
        for (Integer i = 0; i < Count(); ++i) {
            m_grid.SetCells(Col(i), Row(i), u"");
            m_grid.SetObjects(Col(i), Row(i), nullptr);
        }
        // Every cell is blank now, so the next Add starts at index 0 without a search.
        m_fill = 0;
    }
    Integer Add(const String& S) override
    {
        const Integer at = Fill();
        // With five cells and text in 0 and 2, Add writes 3 and then 4; a third call finds 5 and
        // throws, since a list cannot lengthen the grid.
        if (at >= Count()) throw EInvalidGridOperation(IndexOutOfRange);
        Put(at, S);
        // Moved on even when S is empty, so that adding an empty string uses up a cell.
        m_fill = at + 1;
        return at;
    }
    void Insert(Integer Index, const String& S) override
    {
        // The one place accepted is where Add would write, which makes such an Insert a plain
        // append.
        if (Index != Fill()) throw EInvalidGridOperation(u"A grid's row or column takes no inserted cells");
        Add(S);
    }
    void Delete(Integer /*Index*/) override
    {
        throw EInvalidGridOperation(u"A grid's row or column has no cells to delete");
    }
    void Assign(TPersistent* Source) override
    {
        // A null Source also fails the cast and is left to the base class.
        auto* source = dynamic_cast<TStrings*>(Source);
        if (!source) {
            TStrings::Assign(Source);
            return;
        }
        // The source is read whole before the cells are cleared: it may be a list over these
        // very cells (a row assigned to itself, or a column crossing it).
        const Integer n = std::min(Count(), source->Count());
        std::vector<std::pair<String, TObject*>> items;
        items.reserve(std::size_t(n));
        for (Integer i = 0; i < n; ++i) items.emplace_back(source->Get(i), source->GetObject(i));
        // Cells past the copied items stay blank: three strings assigned to a list of five leave 3
        // and 4 empty.
        Clear();
        for (Integer i = 0; i < n; ++i) {
            Put(i, items[std::size_t(i)].first);
            PutObject(i, items[std::size_t(i)].second);
        }
        // Put does not move the fill mark and Clear set it to 0, so the next Add has to search
        // again or it would overwrite the first item.
        m_fill = -1;
    }

private:
    // In a list over column 1, index 3 is cell (1, 3); in a list over row 1 it is cell (3, 1).
    Integer Col(Integer Index) const { return m_column ? m_index : Index; }
    Integer Row(Integer Index) const { return m_column ? Index : m_index; }
    // Where Add writes: after the last cell that holds something, found once.
    Integer Fill()
    {
        // A negative mark means not searched yet. The search runs from the end, so blank cells
        // between filled ones are not reused, and an object without text counts as content.
        if (m_fill < 0) {
            m_fill = 0;
            for (Integer i = Count() - 1; i >= 0; --i)
                if (!m_grid.Cells(Col(i), Row(i)).empty() || m_grid.Objects(Col(i), Row(i))) {
                    m_fill = i + 1;
                    break;
                }
        }
        return m_fill;
    }

    TStringGrid& m_grid;
    bool m_column;
    Integer m_index;
    Integer m_fill = -1;
};

}  // namespace

void TStringGrid::SetCells(Integer ACol, Integer ARow, StringView Value)
{
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    // Writing the same text again ends here, with no repaint, no editor refresh and no
    // CellTextWritten.
    if (m_cells.Text(ACol, ARow) == Value) return;
    m_cells.ColumnHint = ColCount();
    m_cells.SetText(ACol, ARow, Value);
    CellWritten(ACol, ARow);
}

void TStringGrid::PutCellText(Integer ACol, Integer ARow, TCellText Text)
{
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    // Only the target's slot is read for this, not the text: a walk moving the texts of rows all
    // over the heap need not wait for each block.
    const bool held = !m_cells.Text(ACol, ARow).empty();
    m_cells.ColumnHint = ColCount();
    // PutText stands first so that the write happens whatever held says; held makes sure that
    // emptying a filled cell is reported too.
    if (m_cells.PutText(ACol, ARow, std::move(Text)) || held) CellWritten(ACol, ARow);
}

void TStringGrid::SetObjects(Integer ACol, Integer ARow, TObject* Value)
{
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    m_cells.ColumnHint = ColCount();
    m_cells.SetObject(ACol, ARow, Value);
    // An object is not text, so the cell is repainted without touching the editor or calling
    // CellTextWritten.
    InvalidateCell(ShownColOf(ACol), ARow);
}

void TStringGrid::CellWritten(Integer ACol, Integer ARow)
{
    InvalidateCell(ShownColOf(ACol), ARow);
    // The text came from the editor itself, so refreshing the editor from the cell would interfere
    // with the typing.
    if (m_editorWriting) return;
    if (EditorHolds(ACol, ARow)) UpdateEditor();
    CellTextWritten(ACol, ARow);
}

std::unique_ptr<TStrings> TStringGrid::Cols(Integer Index)
{
    if (Index < 0 || Index >= ColCount()) throw EInvalidGridOperation(IndexOutOfRange);
    // The caller owns the list, and each call makes a new one with its own fill mark.
    return std::make_unique<TGridLineStrings>(*this, true, Index);
}

std::unique_ptr<TStrings> TStringGrid::Rows(Integer Index)
{
    if (Index < 0 || Index >= RowCount()) throw EInvalidGridOperation(IndexOutOfRange);
    return std::make_unique<TGridLineStrings>(*this, false, Index);
}

void TStringGrid::SetCols(Integer Index, TStrings* Value) { Cols(Index)->Assign(Value); }

void TStringGrid::SetRows(Integer Index, TStrings* Value) { Rows(Index)->Assign(Value); }

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState)
{
    if (DefaultDrawing()) {
        const StringView text = CellText(ACol, ARow);
        if (!text.empty()) {
            // The background is painted already.
            TCanvas& c = *Canvas();
            c.Brush()->SetStyle(bsClear);
            c.TextRect(ARect, ARect.Left + 2, ARect.Top + 2, text);
            // The base DrawCell that follows gets a solid brush again.
            c.Brush()->SetStyle(bsSolid);
        }
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

String TStringGrid::GetEditText(Integer ACol, Integer ARow)
{
    String value = Cells(ACol, ARow);
    // The handler works on a copy, so it can change what is edited without changing the cell.
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value)
{
    {
        // The flag falls at the end of this block, before the base class runs, so cells written
        // from there are treated as ordinary writes.
        const TTemporaryChange writing(m_editorWriting, true);
        SetCells(ACol, ARow, Value);
    }
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(Integer FromIndex, Integer ToIndex)
{
    m_cells.MoveColumn(FromIndex, ToIndex);
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(Integer FromIndex, Integer ToIndex)
{
    m_cells.MoveRow(FromIndex, ToIndex);
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

}  // namespace gw
