// The string grid's cells: a text and an object reference per cell, for tables of millions.
#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/types.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace gw {

// One cell's text in eight bytes: nothing for an empty text, up to three UTF-16 units in place
// (the "Y", "N", "0" and "12" that tables are full of), else a pointer to one block that holds
// the length and the units. So an empty cell costs no allocation and a text is stored once.
class TCellText {
public:
    TCellText() = default;
    TCellText(TCellText&& Other) noexcept : m_bits(Other.m_bits) { Other.m_bits = 0; }
    TCellText& operator=(TCellText&& Other) noexcept;
    TCellText(const TCellText&) = delete;
    TCellText& operator=(const TCellText&) = delete;
    ~TCellText() { Free(); }

    bool Empty() const { return m_bits == 0; }
    // Asks the processor for the text's block ahead of its use (nothing for an inline text).
    void Prefetch() const
    {
        if (m_bits != 0 && !IsInline()) __builtin_prefetch(reinterpret_cast<const void*>(m_bits));
    }
    // The same for a text about to be freed: the C library reads the size it keeps in the word
    // before the block, a line earlier when the block starts a line.
    void PrefetchForFree() const
    {
        if (m_bits == 0 || IsInline()) return;
        __builtin_prefetch(reinterpret_cast<const char*>(m_bits) - sizeof(std::size_t));
        __builtin_prefetch(reinterpret_cast<const void*>(m_bits));
    }
    StringView View() const
    {
        if (m_bits == 0) return {};
        if (IsInline()) return {m_inline.Units, std::size_t((m_inline.Head >> 1) & 3)};
        const auto* heap = reinterpret_cast<const THeapText*>(m_bits);
        return {heap->Units(), heap->Length};
    }
    // A text of the same length is written in place; another one takes a new block.
    void Assign(StringView Value);
    void Clear()
    {
        Free();
        m_bits = 0;
    }

private:
    // A text of more than three units: its length, then the units.
    struct THeapText {
        uint32_t Length;
        const char16_t* Units() const { return reinterpret_cast<const char16_t*>(this + 1); }
        char16_t* Units() { return reinterpret_cast<char16_t*>(this + 1); }
    };
    static THeapText* NewHeapText(std::size_t Length);
    static constexpr Integer MaxInline = 3;
    bool IsInline() const { return (m_bits & 1) != 0; }
    void Free();

    // Low bit set: inline, the length in bits 1-2 and the units in bytes 2-7 (read through the
    // union's other member, as GCC and Clang define it). Otherwise a heap block or nothing.
    union {
        uintptr_t m_bits = 0;
        struct {
            uint16_t Head;
            char16_t Units[MaxInline];
        } m_inline;
    };
};

static_assert(sizeof(TCellText) == 8 && sizeof(void*) == 8, "a cell's text is one 64-bit word");
static_assert(std::endian::native == std::endian::little, "the inline units follow the low 16 bits");

// One row's cells: a text and an object reference per cell, in two arrays made once for the
// row. The store keeps its rows as these, and a row leaves and re-enters the store whole
// (TGridCellStore::TakeRow, PutRow): its arrays change hands, no cell is copied or made. A row out
// of the store references its objects as the store did; whoever holds it answers for them.
class TGridCellRow {
public:
    TGridCellRow() = default;
    // Inline: bulk row moves (hiding, removing, placing rows) move every row they pass.
    TGridCellRow(TGridCellRow&& Other) noexcept
        : m_texts(std::exchange(Other.m_texts, nullptr)),
          m_objects(std::exchange(Other.m_objects, nullptr)),
          m_size(std::exchange(Other.m_size, 0)),
          m_objectSlots(std::exchange(Other.m_objectSlots, 0)),
          m_outlineLevel(std::exchange(Other.m_outlineLevel, 0)),
          m_tag(std::exchange(Other.m_tag, 0))
    {
    }
    TGridCellRow& operator=(TGridCellRow&& Other) noexcept
    {
        if (this != &Other) {
            if (m_texts || m_objects) Release();
            m_texts = std::exchange(Other.m_texts, nullptr);
            m_objects = std::exchange(Other.m_objects, nullptr);
            m_size = std::exchange(Other.m_size, 0);
            m_objectSlots = std::exchange(Other.m_objectSlots, 0);
            m_outlineLevel = std::exchange(Other.m_outlineLevel, 0);
            m_tag = std::exchange(Other.m_tag, 0);
        }
        return *this;
    }
    TGridCellRow(const TGridCellRow&) = delete;
    TGridCellRow& operator=(const TGridCellRow&) = delete;
    ~TGridCellRow()
    {
        if (m_texts || m_objects) Release();
    }

    // The cells the row has room for; a row with none holds no storage.
    Integer Size() const { return Integer(m_size); }
    bool HasObjects() const { return m_objectSlots > 0; }
    // Cells 0 .. Size() - 1 only.
    const TCellText& Text(Integer I) const { return m_texts[I]; }
    TCellText& Text(Integer I) { return m_texts[I]; }
    TObject* Object(Integer I) const { return I < Integer(m_objectSlots) ? m_objects[I] : nullptr; }
    void SetObject(Integer I, TObject* Value);
    // Room for at least Count cells.
    void Reserve(Integer Count);
    // Exactly Count cells: the cells cut off go with their texts (their objects are only
    // referenced: the holder deals with them first).
    void Resize(Integer Count);
    void Move(Integer From, Integer To);
    void Insert(Integer At, Integer Count);
    void Erase(Integer At, Integer Count);
    // Exchanges cell I of this row with cell I of Other, making room only where a text or an
    // object has to go.
    void ExchangeCell(TGridCellRow& Other, Integer I);
    // Empties the row, freeing its storage and its texts; its outline level and tag go with them.
    void Clear()
    {
        Release();
        m_outlineLevel = 0;
        m_tag = 0;
    }
    // A number the grid keeps for the row as a whole, beside its cells (the string grid's outline
    // depth for a row whose first cell has no properties to hold it): it moves with the row at no
    // cost per cell and takes no allocation.
    Integer OutlineLevel() const { return m_outlineLevel; }
    void SetOutlineLevel(Integer Value) { m_outlineLevel = Value; }
    // A number naming the row wherever it moves (0: none): a record that must find the row again
    // after rows were inserted, removed, sorted or hidden keeps it instead of the row's index.
    // It goes with the row as its level does, and a cleared row, being a new one, has none.
    uint32_t Tag() const { return m_tag; }
    void SetTag(uint32_t Value) { m_tag = Value; }
    // Neither cells nor a level: the store's empty row.
    bool Blank() const { return m_size == 0 && m_outlineLevel == 0; }
    // Ask the processor for the row's arrays, or for its texts' blocks once the arrays are in:
    // rows released by the thousand then wait on memory once each, not once per block.
    void PrefetchArrays() const;
    void PrefetchTexts() const;
    // Every cache line of the arrays, for a walk that moves cells anywhere in the row: a column
    // put in first looks at the row's last cell, a line or more past the first.
    void PrefetchWholeArrays() const;
    void PrefetchObject(Integer I) const
    {
        if (m_objects) __builtin_prefetch(m_objects + I);
    }

private:
    void Release();
    void Reallocate(Integer Count);
    bool Holds(Integer I) const { return I < Size() && (!m_texts[I].Empty() || Object(I)); }
    // Object slots for at least the cells before Count (never more than the row has).
    void GrowObjects(Integer Count);
    TCellText* m_texts = nullptr;
    // Only once the row holds an object, and only as far as the objects reach: a row whose
    // objects sit in its first cells (an outline's levels, check boxes) does not pay a slot for
    // every column. The cells from m_objectSlots on hold none.
    TObject** m_objects = nullptr;
    uint32_t m_size = 0;
    uint32_t m_objectSlots = 0;
    Integer m_outlineLevel = 0;
    uint32_t m_tag = 0;
};

static_assert(sizeof(TGridCellRow) == 32, "the tag fits in the row's padding: row moves cost no more");

// A row going into the store at a place (TGridCellStore::PlaceRows).
struct TPlacedRow {
    Integer At = 0;
    TGridCellRow Row;
};

// The cells of a table. Rows hold their cells; the table holds its rows, so rows are inserted,
// deleted, moved, taken out and put back by moving rows, never cells. A row that holds nothing costs its place in
// the row list and no allocation; objects are referenced, never owned.
//
// The store has no bounds of its own: a cell outside what was ever written reads as empty with
// no object, and writing it makes room. The grid's counts do not cut it either: cells of columns
// and rows beyond the counts keep their contents until they are cleared (the string grid keeps
// its hidden columns there).
class TGridCellStore {
public:
    TGridCellStore() = default;
    ~TGridCellStore();
    TGridCellStore(const TGridCellStore&) = delete;
    TGridCellStore& operator=(const TGridCellStore&) = delete;

    // Valid until the cell is written or its row moves. (Inline: exports read every cell.)
    StringView Text(Integer ACol, Integer ARow) const
    {
        if (ARow < 0 || ARow >= RowExtent()) return {};
        const TGridCellRow& row = m_rows[std::size_t(ARow)];
        return ACol >= 0 && ACol < row.Size() ? row.Text(ACol).View() : StringView();
    }
    void SetText(Integer ACol, Integer ARow, StringView Value);
    // The cell's text taken out whole, the cell left empty (an empty text outside the store).
    TCellText TakeText(Integer ACol, Integer ARow);
    // Cell (ACol, ARow) takes Text as SetText would write its units, but the text's block changes
    // hands whole instead of being copied. Answers whether a text went in: false for an empty
    // Text, which empties the cell, and for a negative column or row, where Text is freed.
    bool PutText(Integer ACol, Integer ARow, TCellText Text);
    TObject* Object(Integer ACol, Integer ARow) const
    {
        if (ARow < 0 || ARow >= RowExtent()) return nullptr;
        const TGridCellRow& row = m_rows[std::size_t(ARow)];
        return ACol >= 0 && ACol < row.Size() ? row.Object(ACol) : nullptr;
    }
    void SetObject(Integer ACol, Integer ARow, TObject* Value);

    // A row being filled gets room for this many cells at once (the grid's column count).
    Integer ColumnHint = 0;
    // One past the last row that may hold something.
    Integer RowExtent() const { return Integer(m_rows.size()); }
    // One past the last cell of the row that may hold something.
    Integer ColumnExtent(Integer ARow) const;
    // Whether any cell of the row has held an object (false for a row that never did).
    bool RowHasObjects(Integer ARow) const;
    // The row's outline level (TGridCellRow::OutlineLevel); 0 outside the store, and setting 0
    // there makes no row.
    Integer RowOutlineLevel(Integer ARow) const
    {
        return ARow >= 0 && ARow < RowExtent() ? m_rows[std::size_t(ARow)].OutlineLevel() : 0;
    }
    void SetRowOutlineLevel(Integer ARow, Integer Value);
    // The tag of row ARow (TGridCellRow::Tag), given one first when it has none; 0 for a negative
    // row. A store gives its tags out in turn from 1, none twice before 2^32 - 1 of them.
    uint32_t TagRow(Integer ARow);
    // The next tag TagRow would give, for a row kept outside the store meanwhile (a hidden row
    // held by its grid) that must be named as the store's rows are.
    uint32_t NewTag();
    // Row ARow's tag without giving one; 0 outside the store.
    uint32_t RowTag(Integer ARow) const
    {
        return ARow >= 0 && ARow < RowExtent() ? m_rows[std::size_t(ARow)].Tag() : 0;
    }
    // Gives row ARow the tag another row had (a row copied cell by cell into its new place);
    // setting 0 there makes no row.
    void SetRowTag(Integer ARow, uint32_t Tag)
    {
        if (ARow >= 0 && (Tag != 0 || ARow < RowExtent())) Row(ARow)->SetTag(Tag);
    }
    // The row holding Tag among the rows before End, -1 when none does: one pass over the rows.
    Integer FindTag(uint32_t Tag, Integer End) const;
    // Asks the processor for the place of the cell's object ahead of an Object read: walks over
    // rows scattered on the heap then wait on memory once per stretch of rows, not once per row.
    void PrefetchObject(Integer ACol, Integer ARow) const;
    // The same for a walk reading texts, in two steps a stretch of rows apart: first the row's
    // arrays, then (the arrays in) the block of the cell's text. Rows outside the store are passed over.
    void PrefetchRow(Integer ARow) const
    {
        if (ARow >= 0 && ARow < RowExtent()) m_rows[std::size_t(ARow)].PrefetchArrays();
    }
    // The same with every line of the row's arrays, for a walk putting cells in.
    void PrefetchWholeRow(Integer ARow) const
    {
        if (ARow >= 0 && ARow < RowExtent()) m_rows[std::size_t(ARow)].PrefetchWholeArrays();
    }
    void PrefetchText(Integer ACol, Integer ARow) const
    {
        if (ARow < 0 || ARow >= RowExtent()) return;
        const TGridCellRow& row = m_rows[std::size_t(ARow)];
        if (ACol >= 0 && ACol < row.Size()) row.Text(ACol).Prefetch();
    }

    // Count empty rows appear before row At; the rows from At on move down.
    void InsertRows(Integer At, Integer Count);
    // The rows At .. At + Count - 1 go, with their texts; the rows after them move up.
    void DeleteRows(Integer At, Integer Count);
    // The rows named go at once (indexes in any order, repeats and rows outside the store
    // ignored); the rows that stay close up in their order, each moved once. The cells of the rows
    // that go are freed when the call ends or, while HoldDeletedRows is held, when the outermost
    // hold ends.
    void DeleteRowSet(const std::vector<Integer>& Rows);
    // A removal that makes and gives back work arrays of its own around DeleteRowSet holds the
    // deleted rows' cells until it is done. The C library files a freed small block away unmerged
    // and merges all of them at the next large block asked for or given back: with the hundreds
    // of thousands of texts of a large removal freed first, one work array given back after them
    // costs more than freeing the texts did. Held, the texts are freed last.
    [[nodiscard]] auto HoldDeletedRows()
    {
        ++m_holds;
        return TScopeExit{[this] {
            if (--m_holds == 0) ReleaseDeletedRows();
        }};
    }
    // An empty row comes in before each row named (ascending; a row named n times gets n empty
    // rows before it, the store's end or beyond names the end), the rows moving down in one pass,
    // each once. Rows coming in at or below the store's last row need no room: they are empty.
    void InsertRowsBefore(const std::vector<Integer>& Ascending);
    // The first Count rows open up for Rows, each going to its place (ascending, no repeats, from
    // 0 on and below Count + Rows.size()); the rows among the first Count move down past the
    // places, each once. What stood at rows Count .. Count + Rows.size() - 1 before makes room:
    // of those rows, the ones holding anything are handed back (their objects are the caller's),
    // and so is a row of Rows whose place breaks that rule: it is not placed.
    [[nodiscard]] std::vector<TGridCellRow> PlaceRows(Integer Count, std::vector<TPlacedRow> Rows);
    // PlaceRows with the N rows asked for one at a time from the back: At(i) answers row i's place
    // (asked any number of times) and Take(i) hands row i over (once each, for i from N - 1 down
    // to 0, placed or not), so each row goes from its holder straight to its place in the one pass
    // that moves the rows among the first Count, and no list of the rows is made first. With a
    // negative Count no place is valid: every row is handed back.
    template <class PlaceOf, class TakeOf>
    [[nodiscard]] std::vector<TGridCellRow> PlaceRowsFromBack(Integer Count, std::size_t N, PlaceOf&& At, TakeOf&& Take)
    {
        ++m_shape;
        std::vector<TGridCellRow> displaced;
        std::size_t next = N;
        if (Count >= 0 && N > 0) {
            const std::size_t end = std::size_t(Count) + N;
            if (m_rows.size() < end) m_rows.resize(end);
            for (std::size_t r = std::size_t(Count); r < end; ++r)
                if (m_rows[r].Size() > 0) displaced.push_back(std::move(m_rows[r]));
            // From the bottom up: a place takes its row, every other slot the next row above that
            // has not moved yet. Each slot written has been emptied by then (its row moved down
            // already, or it was one of the rows handed back).
            for (std::size_t from = std::size_t(Count), to = end; next > 0 && to > 0;) {
                --to;
                if (At(next - 1) == Integer(to)) {
                    m_rows[to] = Take(next - 1);
                    --next;
                } else if (from > 0) {
                    m_rows[to] = std::move(m_rows[--from]);
                }
            }
        }
        // A row whose place lies outside the rows (or out of order) is handed back with the
        // displaced ones, so that the caller frees what it holds.
        while (next > 0)
            if (TGridCellRow row = Take(--next); row.Size() > 0) displaced.push_back(std::move(row));
        return displaced;
    }
    // Row From is taken out and put back at To, the rows between closing up. With FirstCol, only
    // the cells from that column on move: the cells before it stay in their rows (a row-number
    // column stays where it is while the rows' data moves), and so do the rows' outline levels,
    // which belong with the first cell.
    void MoveRow(Integer From, Integer To, Integer FirstCol = 0);
    void ExchangeRows(Integer A, Integer B);
    // Column From is taken out of every row and put back at To.
    void MoveColumn(Integer From, Integer To);
    // Count empty cells appear before column At in every row; the cells from At on move right.
    void InsertColumns(Integer At, Integer Count);
    // The cells of columns At .. At + Count - 1 go from every row; the cells after them move left.
    void DeleteColumns(Integer At, Integer Count);
    void ClearRow(Integer ARow);
    // The cells of columns At .. At + Count - 1 go from row ARow alone, the cells after them
    // moving left, in place (their objects are only referenced: the holder deals with them first).
    void DeleteRowCells(Integer ARow, Integer At, Integer Count);

    // Hands row ARow's cells over whole, leaving the row empty (no cells, no storage). A row
    // outside the store hands over an empty row.
    [[nodiscard]] TGridCellRow TakeRow(Integer ARow);
    // Hands the rows named over whole, in their order (ascending, no repeats, each below End), the
    // i-th to HandOver(i, TGridCellRow&&) straight from its place, so that a row goes where it is
    // wanted in one move; a row outside the store hands over an empty row. The other rows from the
    // first named up to End close up in the same pass, each moved once, and the emptied rows end
    // up at the last places before End. The rows from End on stay where they are.
    template <class Take>
    void TakeRowSet(const std::vector<Integer>& Ascending, Integer End, Take&& HandOver)
    {
        ++m_shape;
        // Rows past the store's last are empty already: they move nothing.
        const std::size_t end = std::size_t(std::clamp(End, 0, RowExtent()));
        std::size_t next = 0;
        for (; next < Ascending.size() && Ascending[next] < 0; ++next) HandOver(next, TGridCellRow());
        for (std::size_t to = next < Ascending.size() ? std::size_t(Ascending[next]) : end, from = to; from < end;
             ++from) {
            if (next < Ascending.size() && Ascending[next] == Integer(from)) {
                HandOver(next++, std::move(m_rows[from]));
                continue;
            }
            if (to != from) m_rows[to] = std::move(m_rows[from]);
            ++to;
        }
        for (; next < Ascending.size(); ++next) HandOver(next, TGridCellRow());
    }
    // Puts Row's cells into row ARow whole, the store growing to it, and hands back what the row
    // held, so that no object reference is dropped or left in two places. A negative row takes
    // nothing: Row comes back as it was.
    [[nodiscard]] TGridCellRow PutRow(Integer ARow, TGridCellRow Row);
    void Clear()
    {
        ++m_shape;
        m_rows.clear();
    }
    // Changes whenever an object is put in or taken out, or rows or columns come, go or move: an
    // answer worked out from where the objects stand holds while this stays.
    uint64_t Shape() const { return m_shape; }
    // Room for rows up to Count without moving the row list again: for a grid about to be
    // filled row by row. Asked a row at a time, the room still doubles.
    void ReserveRows(Integer Count)
    {
        const std::size_t rows = std::size_t(std::max(Count, 0));
        if (rows > m_rows.capacity()) m_rows.reserve(std::max(rows, 2 * m_rows.capacity()));
    }

private:
    TGridCellRow* Row(Integer ARow);
    const TGridCellRow* Row(Integer ARow) const;
    // Row ARow, made if need be, with room for cell ACol (at least ColumnHint cells when it grows).
    TGridCellRow* RowWithCell(Integer ACol, Integer ARow);
    void ReleaseDeletedRows() noexcept;
    std::vector<TGridCellRow> m_rows;
    // Rows DeleteRowSet took out, whose cells are not freed yet, and the holds open on them.
    std::vector<TGridCellRow> m_deleted;
    Integer m_holds = 0;
    uint32_t m_lastTag = 0;
    uint64_t m_shape = 0;
};

}  // namespace gw
