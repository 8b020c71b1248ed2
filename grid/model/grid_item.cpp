// The cells a hidden row holds while it is out of the cell store.
#include "grid/model/grid_item.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace gw {

// Gives access by column to the texts and properties of a hidden row, and manages the memory that
// such rows share. Writes to a cell pass through Reach, which makes room first, while reads
// outside the row answer empty. The row keeps plain object pointers, so cutting, replacing or
// deleting cells frees their properties explicitly. Items made together sit behind one live count,
// which each release lowers until the last frees the block.
void TGridItemCells::SetCount(Integer Value)
{
    Value = std::max(Value, 0);
    // Must come before Resize: FreeObjects walks up to Count(), so after shortening it would no
    // longer reach the cells cut off.
    FreeObjects(Value);
    m_row.Resize(Value);
}

String TGridItemCells::Strings(Integer Col) const
{
    return Col >= 0 && Col < Count() ? String(m_row.Text(Col).View()) : String();
}

void TGridItemCells::SetStrings(Integer Col, StringView Value)
{
    Reach(Col);
    m_row.Text(Col).Assign(Value);
}

String TGridItemCells::ExtractString(Integer Col)
{
    if (Col < 0 || Col >= Count()) return String();
    String text(m_row.Text(Col).View());
    m_row.Text(Col).Clear();
    return text;
}

TCellProperties* TGridItemCells::Objects(Integer Col) const
{
    // Only properties enter a grid's object slots.
    return Col >= 0 && Col < Count() ? static_cast<TCellProperties*>(m_row.Object(Col)) : nullptr;
}

void TGridItemCells::SetObjects(Integer Col, std::unique_ptr<TCellProperties> Value)
{
    Reach(Col);
    // Holds the old properties until the slot has its new value, then frees them on return.
    const std::unique_ptr<TCellProperties> old(Objects(Col));
    m_row.SetObject(Col, Value.release());
    // As in the store: properties in the first cell hold the row's outline level.
    if (Col == 0) m_row.SetOutlineLevel(0);
}

std::unique_ptr<TCellProperties> TGridItemCells::ExtractObject(Integer Col)
{
    if (Col < 0 || Col >= Count()) return nullptr;
    std::unique_ptr<TCellProperties> props(Objects(Col));
    m_row.SetObject(Col, nullptr);
    if (Col == 0) m_row.SetOutlineLevel(0);
    return props;
}

void TGridItemCells::InsertColumns(Integer At, Integer Count)
{
    if (At >= 0 && Count > 0) m_row.Insert(At, Count);
}

void TGridItemCells::DeleteColumns(Integer At, Integer Count)
{
    if (At < 0 || Count <= 0 || At >= this->Count()) return;
    // With 6 cells, At 4 and Count 5, this frees columns 4 and 5 only.
    for (Integer c = At; c < std::min(At + Count, this->Count()); ++c) SetObjects(c, nullptr);
    m_row.Erase(At, Count);
}

void TGridItemCells::FreeObjects(Integer From)
{
    // Stands before the early return so that a row without objects loses its level too.
    if (From <= 0) m_row.SetOutlineLevel(0);
    if (!m_row.HasObjects()) return;
    for (Integer c = From; c < Count(); ++c) {
        delete Objects(c);
        m_row.SetObject(c, nullptr);
    }
}

void TGridItemCells::Reach(Integer Col)
{
    if (Col < 0) throw EListError(u"List index out of bounds (" + IntToStr(Col) + u")");
    if (Col >= Count()) m_row.Reserve(Col + 1);
}

namespace {
// Where the items of an allocation start, after its count.
constexpr std::size_t ItemsAt =
    (sizeof(detail::TGridItemBlock) + alignof(TGridItem) - 1) / alignof(TGridItem) * alignof(TGridItem);
}  // namespace

TGridItem* detail::AllocateGridItems(std::size_t Count)
{
    std::byte* raw = static_cast<std::byte*>(::operator new(ItemsAt + Count * sizeof(TGridItem)));
    // Live counts all items before any is constructed, so the caller must construct every one.
    new (raw) TGridItemBlock{Count};
    return reinterpret_cast<TGridItem*>(raw + ItemsAt);
}

void TGridItemRelease::operator()(TGridItem* Item) const noexcept
{
    // Read m_slot before the destructor runs: slot 3 steps back three items to the first, then
    // over the count.
    std::byte* raw = reinterpret_cast<std::byte*>(Item - Item->m_slot) - ItemsAt;
    auto* block = std::launder(reinterpret_cast<detail::TGridItemBlock*>(raw));
    Item->~TGridItem();
    if (--block->Live > 0) return;
    block->~TGridItemBlock();
    ::operator delete(raw);
}

}  // namespace gw
