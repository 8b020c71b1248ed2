// The string grid's hidden rows: one `TGridItem` per hidden row, kept in the order of their real
// indexes, with the filter levels and the mapping between real and displayed row indexes.
//
// Every item holds its row's real index, whichever way the row was hidden (a filter's displayed
// rows are converted when they are hidden), so rows hidden by index, by filter and by several
// stacked filter levels share one exact mapping: `RealRowIndex`, `DisplRowIndex` and
// `IsHiddenRow` are binary searches over the sorted indexes.
//
// A row hidden by index carries who hid it, the user or a contracted node (or both), and a
// filter's row hidden by index as well carries the same marks: each way of showing rows takes
// back its own hiding only, and the row shows once nothing hides it any more.
//
// This class keeps the items and their indexes; the grid moves the cells. Hiding answers, for
// each new item, the displayed row it stood at, so that the grid can move that row's cells and
// height into the item and close the display rows once; showing hands the items back with the
// displayed row each returns to, so that the grid can open the display rows once and move the
// cells back.
#pragma once

#include "grid/model/grid_indexes.h"
#include "grid/model/grid_item.h"

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace gw {

// A row just hidden: the item to fill and the displayed row whose cells and height it takes.
struct THiddenRow {
    DispRow Shown;
    TGridItem* Item = nullptr;
};

// The rows one call hid, in ascending order: their new items, made side by side, and the displayed
// row each stood at before any of them went, ready for the cell store and the heights as they are.
class THiddenRun {
public:
    THiddenRun() = default;
    THiddenRun(std::vector<Integer> Shown, std::span<TGridItem> Items) : m_shown(std::move(Shown)), m_items(Items) {}

    std::size_t size() const { return m_shown.size(); }
    bool empty() const { return m_shown.empty(); }
    THiddenRow operator[](std::size_t I) const { return {DispRow(m_shown[I]), &m_items[I]}; }
    TGridItem& Item(std::size_t I) const { return m_items[I]; }
    // The displayed rows, ascending.
    const std::vector<Integer>& Shown() const { return m_shown; }

    class Iterator {
    public:
        Iterator(const THiddenRun& Run, std::size_t I) : m_run(&Run), m_i(I) {}
        THiddenRow operator*() const { return (*m_run)[m_i]; }
        Iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const Iterator& Other) const { return m_i == Other.m_i; }

    private:
        const THiddenRun* m_run;
        std::size_t m_i;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

private:
    std::vector<Integer> m_shown;
    std::span<TGridItem> m_items;
};

// A row to show again: its item, and the displayed row it stands at once every row of the same
// call is shown.
struct TShownRow {
    DispRow Shown;
    TGridItemPtr Item;
};

// Real rows From..To, both included.
struct TRealRowRange {
    RealRow From;
    RealRow To;
};

class THiddenRows {
public:
    THiddenRows() = default;
    THiddenRows(const THiddenRows&) = delete;
    THiddenRows& operator=(const THiddenRows&) = delete;

    // `NumHiddenRows`.
    Integer Count() const { return static_cast<Integer>(m_idx.size()); }
    // The items in the order of their real indexes.
    TGridItem& Items(Integer Index) const;
    // The item of a hidden row, nullptr when the row is shown.
    TGridItem* Find(RealRow Row) const;

    bool IsHiddenRow(RealRow Row) const;
    // Displayed to real (`MapDisplToRealRow`): the real index of the (d + 1)-th shown row, so
    // `RealRowIndex(RowCount)` is `TotalRowCount`. A negative index maps to itself.
    RealRow RealRowIndex(DispRow Row) const;
    // Real to displayed (`MapRealToDisplRow`): the index less the hidden rows before it; for a
    // hidden row, the displayed index of the next shown one. A negative index maps to itself.
    DispRow DisplRowIndex(RealRow Row) const;

    // The number of filter levels opened by `HideRowList` and not yet taken back.
    Integer FilterLevel() const { return m_filterLevel; }
    // Whether every hidden row is a contracted node's alone (no filter level open, no user's
    // mark made since the rows were last all shown): answered without reading an item.
    bool NodeMarksOnly() const { return m_filterLevel == 0 && !m_userMarks; }
    // Whether an item may carry a contracted node's mark (one was made since the rows were last
    // all shown): without one no hidden row is a node's, answered without reading an item.
    bool NodeMarks() const { return m_nodeMarks; }
    // The position among the items of the first hidden row at or after Row (Count when none).
    Integer FirstAtOrAfter(RealRow Row) const;
    // The shown real rows of From..To right above a hidden row a contracted node marked, ascending:
    // the rows where a contracted node can stand over rows it hides. Reads no item but the first of
    // each run of hidden rows, and none without a node's mark (`NodeMarks`).
    std::vector<Integer> ShownAboveNodeMarks(RealRow From, RealRow To) const;

    // Hides, by index, every row of From..To that is not hidden yet (`HideRows`, `HideRowsEx`, a
    // node contracting), as By's; the new items in ascending order, each with the displayed row
    // it stood at. A row of the range hidden already is marked as By's as well. The range is the
    // caller's to keep within the grid's rows (negative rows are left out here).
    THiddenRun HideRows(RealRow From, RealRow To, THiddenBy By = THiddenBy::User);
    // The same for several ranges at once (ascending and apart), in one pass: the displayed row
    // of each new item is the one it stood at before any of them went.
    THiddenRun HideRanges(std::span<const TRealRowRange> Ranges, THiddenBy By = THiddenBy::User);
    // Hides the listed displayed rows (ascending, no repeats) as a new filter level, opened even
    // when the list is empty (`HideRowList`). A list out of order or with a negative row raises
    // EListError before anything changes.
    THiddenRun HideRowList(std::span<const DispRow> Rows);
    // Hides the listed displayed rows (ascending, no repeats) by index, as the user's; the list
    // becomes the run's displayed rows. A list out of order or with a negative row raises EListError before anything
    // changes.
    THiddenRun HideShownRows(std::vector<Integer> Rows);

    // Marks the listed hidden rows (ascending) as hidden by the last filter level as well: a
    // filter that refuses rows a contracted node hides keeps them hidden once the node expands.
    // A row not hidden, or hidden by a filter already, is passed over.
    void AddToLastFilterLevel(std::span<const Integer> Rows);

    // Takes one row's item out (`UnHideRow`), whether the user or a filter hid it; no item when
    // the row is not hidden, or when a contracted node hides it: it then stays hidden as the
    // node's alone, until the node expands.
    TShownRow UnHideRow(RealRow Row);
    // The same for every hidden row of From..To, but only when From itself is hidden
    // (`UnHideRows`).
    std::vector<TShownRow> UnHideRows(RealRow From, RealRow To);
    // Takes out the items of every hidden row in the ranges (ascending and apart) in one pass,
    // whether or not each range starts at a hidden row, however they are hidden.
    std::vector<TShownRow> UnHideRanges(std::span<const TRealRowRange> Ranges);
    // What a contracted node hid in the ranges (ascending and apart), in one pass: the node's
    // mark goes; the rows nothing else hides are taken out, those the user or a filter hid stay.
    std::vector<TShownRow> UnHideNodeRanges(std::span<const TRealRowRange> Ranges);
    // Takes out the items of the last filter level (`UnHideRowList`); the level stays open. Those
    // hidden by index as well stay hidden, by index.
    std::vector<TShownRow> UnHideRowList();
    // Takes out every item hidden by index, the user's and the nodes' (`UnHideRowsAll`); filtered
    // rows stay hidden, by the filter alone.
    std::vector<TShownRow> UnHideRowsAll();
    // Closes the last filter level (`RemoveLastFilter`, after its rows were taken out).
    void LowerFilterLevel();

    // Keep the real indexes in step with the rows around them. Count rows inserted at real
    // index At: the hidden rows at or after it move down. Count shown rows removed from
    // displayed row From on: each hidden row moves up by the removed rows that stood before it.
    void ShiftForInsertedRows(RealRow At, Integer Count);
    void ShiftForRemovedRows(DispRow From, Integer Count);
    // Only the hidden rows from From up to (not including) Before move down by Count: a row that
    // went in below them (their shift done) belongs above them.
    void ShiftRangeDown(RealRow From, RealRow Before, Integer Count);
    // The same for shown rows removed one by one, given by their displayed indexes before any of
    // them went (ascending, no repeats): one pass whatever their number.
    void ShiftForRemovedRowSet(const std::vector<Integer>& Ascending);

    // Questions asked in ascending order over a walk of the display (rows mapped, rows tested),
    // each answered by moving on from the last answer: a walk costs a step per row, not a
    // search. Valid while the hidden rows do not change.
    class TAscendingCursor {
    public:
        explicit TAscendingCursor(const THiddenRows& Rows) : m_idx(Rows.m_idx) {}
        // RealRowIndex, for displayed rows not below the last one asked. (Inline: asked per row.)
        RealRow RealRowIndex(DispRow Row)
        {
            const Integer d = Row.Value();
            if (d < 0) return RealRow(d);
            // As the search does: the hidden rows with at most d shown rows before them.
            while (m_mapped < m_idx.size() && m_idx[m_mapped] - static_cast<Integer>(m_mapped) <= d) ++m_mapped;
            return RealRow(d + static_cast<Integer>(m_mapped));
        }
        // IsHiddenRow, for real rows not below the last one asked.
        bool IsHiddenRow(RealRow Row);

    private:
        const std::vector<Integer>& m_idx;
        size_t m_mapped = 0;  // hidden rows before the last real row answered
        size_t m_tested = 0;  // hidden rows below the last real row tested
    };

private:
    // Makes Count items in one allocation, the i-th with the i-th spec Next(Shown) answers (it
    // must not throw, reads the hidden rows as they were, and adds the item's displayed row to
    // Shown unless Shown holds them all already), and merges them in.
    template <class NextSpec>
    THiddenRun Hide(std::size_t Count, std::vector<Integer> Shown, NextSpec&& Next);
    // Hides the listed displayed rows (checked as HideRowList says) as Kind at Level.
    THiddenRun HideDisplayed(std::vector<Integer> Rows, THiddenRowKind Kind, Integer Level);
    // Whether an item goes when the rows hidden by index are shown: it does unless a filter hid
    // it, which then hides it alone.
    static bool ShowByIndex(TGridItem& Item);
    // Whether an item goes when the user shows it: it does unless a node hides it, which then
    // hides it alone.
    static bool ShowByUser(TGridItem& Item);
    // Marks an item hidden already as By's as well.
    static void MarkHidden(TGridItem& Item, THiddenBy By);
    // Merges new items (ascending, none hidden yet) into the collection, which has room for them.
    void Merge(std::span<TGridItem> Items) noexcept;
    // Takes out the items that Take accepts (asked with each item's real index and the item,
    // which it may mark), with the displayed row each returns to.
    template <class Predicate>
    std::vector<TShownRow> Extract(Predicate Take);
    // The same for the items in the ranges (ascending and apart) that Take accepts.
    template <class Predicate>
    std::vector<TShownRow> ExtractInRanges(std::span<const TRealRowRange> Ranges, Predicate Take);

    // Ascending real indexes of the hidden rows, and their items in the same order.
    std::vector<Integer> m_idx;
    std::vector<TGridItemPtr> m_items;
    Integer m_filterLevel = 0;
    // Whether an item may carry the user's mark: without one (and without a filter level) every
    // item is a node's alone, and expanding reads none of them.
    bool m_userMarks = false;
    // The same for a contracted node's mark.
    bool m_nodeMarks = false;
};

}  // namespace gw
