// TCollection and TCollectionItem.
#include "platform/runtime/collection.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <iterator>

namespace gw {

// ---- TCollectionItem ----

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem()
{
    // Derived destructors have already run here, so RemoveItem and its cnExtracting handler see
    // only the TCollectionItem part.
    if (m_collection != nullptr) m_collection->RemoveItem(this);
}

TPersistent* TCollectionItem::GetOwner() const { return m_collection; }

// Leaves the old collection before joining the new one, which gives the item a fresh ID; nullptr
// only releases it.
void TCollectionItem::SetCollection(TCollection* Value)
{
    if (Value == m_collection) return;
    if (m_collection != nullptr) m_collection->RemoveItem(this);
    if (Value != nullptr) Value->InsertItem(this);
}

Integer TCollectionItem::Index() const
{
    if (m_collection == nullptr) return -1;
    const auto& items = m_collection->m_items;
    return static_cast<Integer>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(Integer Value)
{
    if (m_collection != nullptr && Value != Index()) m_collection->MoveItem(this, Value);
}

void TCollectionItem::Changed(bool AllItems)
{
    // While an update is pending the item's identity is dropped: EndUpdate later reports the whole
    // collection with nullptr.
    if (m_collection != nullptr && m_collection->m_updateCount == 0) m_collection->Update(AllItems ? nullptr : this);
}

// ---- TCollection ----

TCollection::TCollection(TCollectionItemClass ItemClass) : m_itemClass(std::move(ItemClass)) {}

TCollection::~TCollection()
{
    // Newest first; each item takes itself out of the list as it goes.
    while (!m_items.empty()) {
        TCollectionItem* item = m_items.back();
        m_items.pop_back();
        // With the link cleared, the item's destructor skips RemoveItem, so no cnExtracting or
        // Update is sent from a collection being destroyed.
        item->m_collection = nullptr;
        delete item;
    }
}

void TCollection::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

TCollectionItem* TCollection::Add()
{
    // The item class's constructor puts the item into this collection (and reports the change).
    return m_itemClass(this);
}

TCollectionItem* TCollection::Insert(Integer Index)
{
    // Index may equal Count(), which appends. The check comes before Add, so a bad index creates
    // no item.
    if (Index < 0 || Index > Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
    const TUpdateScope update(*this);
    TCollectionItem* item = Add();
    MoveItem(item, Index);
    return item;
}

void TCollection::Delete(Integer Index)
{
    CheckIndex(Index);
    // cnDeleting goes out while the item is still whole; the delete then reaches RemoveItem
    // through the item's destructor, which sends cnExtracting.
    Notify(m_items[static_cast<size_t>(Index)], cnDeleting);
    delete m_items[static_cast<size_t>(Index)];
}

void TCollection::Clear()
{
    if (m_items.empty()) return;
    const TUpdateScope update(*this);
    while (!m_items.empty()) Delete(Count() - 1);
}

TCollectionItem* TCollection::FindItemID(Integer ID) const
{
    for (TCollectionItem* item : m_items)
        if (item->m_id == ID) return item;
    return nullptr;
}

TCollectionItem* TCollection::Items(Integer Index) const
{
    CheckIndex(Index);
    return m_items[static_cast<size_t>(Index)];
}

void TCollection::Assign(TPersistent* Source)
{
    // Clear would otherwise free the very items about to be copied.
    if (Source == this) return;
    auto* source = dynamic_cast<TCollection*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    const TUpdateScope update(*this);
    Clear();
    // Clear does not reset m_nextId, so copies get new IDs: if the old items had 0 to 2, two
    // copies get 3 and 4.
    for (TCollectionItem* item : source->m_items) Add()->Assign(item);
}

void TCollection::BeginUpdate() { ++m_updateCount; }

void TCollection::EndUpdate()
{
    // Nested updates report once: after two BeginUpdate calls only the second EndUpdate calls
    // Changed. A surplus EndUpdate does nothing.
    if (m_updateCount > 0 && --m_updateCount == 0) Changed();
}

void TCollection::Changed()
{
    if (m_updateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem* Item)
{
    if (OnUpdate) OnUpdate(this, Item);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    m_items.push_back(Item);
    Item->m_collection = this;
    Item->m_id = m_nextId++;
    // The item is already linked and numbered, but when this runs from its constructor the derived
    // part does not exist yet.
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    Notify(Item, cnExtracting);
    // The first item (a list kept to a length drops its oldest) goes without a search; any other
    // is looked for from the end, where Clear takes its items from: clearing stays linear.
    if (!m_items.empty() && m_items.front() == Item) {
        m_items.pop_front();
    } else {
        const auto it = std::find(m_items.rbegin(), m_items.rend(), Item);
        // A reverse iterator's base() lies one past its element, hence the next: for the item at
        // position 2, it.base() is position 3 and next(it).base() is 2.
        if (it != m_items.rend()) m_items.erase(std::next(it).base());
    }
    Item->m_collection = nullptr;
    Changed();
}

void TCollection::MoveItem(TCollectionItem* Item, Integer NewIndex)
{
    CheckIndex(NewIndex);
    auto it = std::find(m_items.begin(), m_items.end(), Item);
    if (it == m_items.end()) return;
    m_items.erase(it);
    // NewIndex is the final position, counted after the removal: moving A to 2 in A B C D gives B
    // C A D.
    m_items.insert(m_items.begin() + NewIndex, Item);
    Changed();
}

}  // namespace gw
