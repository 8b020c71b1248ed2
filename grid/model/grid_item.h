// A hidden row of the string grid (`TGridItem`): its real index, how it was hidden, its height
// and its cells, held outside the cell store while the row is hidden.
//
// Ownership follows the cell store's one rule: a cell's `TCellProperties` belongs to the one slot
// that holds it. While the row is hidden that slot is the item's: the grid hands the store's row
// over to the item whole when it hides the row and takes it back whole when it shows it, never
// copying, and an item dropped with the grid frees the properties it still holds (and with
// them their cell graphics). `CellObject` and `Control` inside stay references, as in the store.
#pragma once

#include "grid/foundation/cell_properties.h"
#include "grid/model/grid_indexes.h"
#include "platform/grids/cell_store.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace gw {

// The cells of one hidden row by real column (hidden columns included), in the shape of the
// row's `Items` list: a text and an object per cell. Reads outside the row answer an empty text
// and no object; writes past the end lengthen the row with empty cells.
//
// The cells are the cell store's own row, handed over whole when the row is hidden (`Adopt`) and
// handed back whole when it is shown (`Release`): hiding and showing move no cell. The objects in
// it are the cells' `TCellProperties`, which the item owns while it holds the row.
class TGridItemCells {
public:
    TGridItemCells() = default;
    TGridItemCells(const TGridItemCells&) = delete;
    TGridItemCells& operator=(const TGridItemCells&) = delete;
    ~TGridItemCells() { FreeObjects(0); }

    Integer Count() const { return m_row.Size(); }
    // Shortening frees the properties of the cells cut off.
    void SetCount(Integer Value);

    String Strings(Integer Col) const;
    void SetStrings(Integer Col, StringView Value);
    // Moves the text out, leaving the cell empty.
    String ExtractString(Integer Col);

    TCellProperties* Objects(Integer Col) const;
    // Takes Value over, freeing the properties the cell held before.
    void SetObjects(Integer Col, std::unique_ptr<TCellProperties> Value);
    // Hands the cell's properties over, leaving the cell without.
    std::unique_ptr<TCellProperties> ExtractObject(Integer Col);

    // The row's outline level, kept here while its first cell has no properties to hold it.
    Integer OutlineLevel() const { return m_row.OutlineLevel(); }
    void SetOutlineLevel(Integer Value) { m_row.SetOutlineLevel(Value); }

    // The store row's tag (TGridCellRow::Tag), kept while the row is hidden.
    uint32_t Tag() const { return m_row.Tag(); }
    // Names a row hidden before anything named it (TGridCellStore::NewTag gives the value).
    void SetTag(uint32_t Value) { m_row.SetTag(Value); }

    // Columns inserted into or removed from the grid: Count empty cells come in before column At,
    // or the cells of columns At .. At + Count - 1 go with their properties; the cells after move.
    void InsertColumns(Integer At, Integer Count);
    void DeleteColumns(Integer At, Integer Count);

    // Takes a store row whole, with the ownership of the properties in it; what the item held
    // before is freed.
    // (Inline: hiding many rows adopts one per row.)
    void Adopt(TGridCellRow&& Row)
    {
        // Leaving the row frees its properties; its outline level is the new row's anyway.
        if (m_row.HasObjects()) FreeObjects(0);
        m_row = std::move(Row);
    }
    // Hands the row back whole, with the ownership of its properties; the item is left empty.
    [[nodiscard]] TGridCellRow Release() { return std::exchange(m_row, TGridCellRow()); }

private:
    // Frees the properties of the cells from From on.
    void FreeObjects(Integer From);
    // Room for cell Col; a negative Col raises EListError.
    void Reach(Integer Col);

    TGridCellRow m_row;
};

// By index (`HideRow`, `HideRows`, `HideRowsEx`: outline nodes and code) or as a filter level
// (`HideRowList`). The two are kept apart so that taking back a filter never shows, or drops, a
// row that a collapsed node or `HideRows` hid, and expanding a node never shows a row a filter
// hid. A row a filter hid and then hidden by index too stays a filter's row, marked as hidden by
// index as well: taking the filter back leaves it hidden by index.
enum class THiddenRowKind : uint8_t { ByIndex, ByFilter };

// Who hides a row by index: the user (`HideRow`, `HideRows`, `HideSelectedRows`, ...) or a
// contracted outline node. A row may be hidden by both; each hiding is taken back on its own, so
// that expanding a node shows no row the user hid, and showing a row the user hid inside a
// contracted block leaves it hidden as the node's.
enum class THiddenBy : uint8_t { User, Node };

namespace detail {
// The shared allocation of items made together: how many of them are still alive.
struct TGridItemBlock {
    std::size_t Live = 0;
};
}  // namespace detail

class TGridItem;

// Destroys an item made by `MakeGridItems`; the memory of the items made together goes with the
// last of them.
struct TGridItemRelease {
    void operator()(TGridItem* Item) const noexcept;
};
using TGridItemPtr = std::unique_ptr<TGridItem, TGridItemRelease>;

// What an item is made with.
struct TGridItemSpec {
    RealRow Idx;
    THiddenRowKind Kind = THiddenRowKind::ByIndex;
    Integer Level = 0;
    // For a row hidden by index: who hid it.
    THiddenBy By = THiddenBy::User;
};

class TGridItem {
public:
    TGridItem(RealRow Idx, THiddenRowKind Kind, Integer Level, uint32_t Slot, THiddenBy By = THiddenBy::User)
        : m_idx(Idx), m_level(Level), m_byUser(Kind == THiddenRowKind::ByIndex && By == THiddenBy::User),
          m_byNode(Kind == THiddenRowKind::ByIndex && By == THiddenBy::Node), m_atEnd(0), m_slot(Slot & MaxSlot),
          m_byFilter(Kind == THiddenRowKind::ByFilter)
    {
    }

    // The row's real index. The hidden-row collection keeps it (and its own order) in step when
    // rows are inserted or removed, so it is read-only here.
    RealRow Idx() const { return m_idx; }
    THiddenRowKind Kind() const { return m_byFilter ? THiddenRowKind::ByFilter : THiddenRowKind::ByIndex; }
    // The filter level the row was hidden at (0 for the first); 0 for a row hidden by index.
    Integer Level() const { return m_level; }
    // A row a filter hid that was hidden by index as well (a node contracted over it, or
    // `HideRows`): it stays hidden by index once the filter is taken back.
    bool AlsoByIndex() const { return m_byFilter && (m_byUser || m_byNode); }
    // Whether the user hid the row by index, and whether a contracted node hides it (with a
    // filter's row: as well as the filter).
    bool ByUser() const { return m_byUser; }
    bool ByNode() const { return m_byNode; }
    // Hidden by a contracted node and nothing else: still a row of the groups around it.
    bool ByNodeAlone() const { return m_byNode && !m_byUser && !m_byFilter; }
    // The row stood among the grid's last rows when it was hidden: one of its fixed footer rows,
    // or its last row where it had none. Coming back at the grid's end, such a row is the last
    // one again; another row whose place is the end stood past the rows a lowered count left.
    bool HiddenAtEnd() const { return m_atEnd; }
    void SetHiddenAtEnd(bool Value) { m_atEnd = Value; }

    TGridItemCells Items;
    // The row's height when it was hidden.
    Integer Height = 0;

    // The most items one allocation holds.
    static constexpr uint32_t MaxSlot = (uint32_t(1) << 31) - 1;

private:
    friend class THiddenRows;
    friend struct TGridItemRelease;
    RealRow m_idx;
    // Filter levels stay far below 2^28: the level shares its word with three marks.
    Integer m_level : 29;
    uint32_t m_byUser : 1;
    uint32_t m_byNode : 1;
    uint32_t m_atEnd : 1;
    // The item's place among the items made with it: it leads back to their allocation, so that
    // an item costs no pointer to it (hiding many rows writes every item).
    uint32_t m_slot : 31;
    uint32_t m_byFilter : 1;
};

// An item is the row it holds and four numbers.
static_assert(sizeof(TGridItem) == sizeof(TGridItemCells) + 4 * sizeof(Integer));

namespace detail {
// Room for Count items (at most TGridItem::MaxSlot + 1) in one allocation, with its count of live
// items set to Count; the items are the caller's to make.
TGridItem* AllocateGridItems(std::size_t Count);
}  // namespace detail

// Count items side by side in one allocation, item i made with the i-th spec NextSpec answers
// (called once per item, in order; it must not throw): hiding many rows allocates once, and
// showing them again frees once (when the last of them goes), not once per row. Each item is the
// caller's to hand to a TGridItemPtr.
template <class NextSpec>
std::span<TGridItem> MakeGridItems(std::size_t Count, NextSpec&& Next)
{
    if (Count == 0) return {};
    TGridItem* first = detail::AllocateGridItems(Count);
    for (std::size_t i = 0; i < Count; ++i) {
        const TGridItemSpec spec = Next();
        new (first + i) TGridItem(spec.Idx, spec.Kind, spec.Level, uint32_t(i), spec.By);
    }
    return {first, Count};
}

}  // namespace gw
