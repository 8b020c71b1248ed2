// TCollection: items of the collection's class, ownership, ids, order, removal, Assign and updates.
#include "platform/runtime/collection.h"

#include "platform/runtime/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace gw {
namespace {

// Exercises TCollection through a small item class that counts its destructions and reports width
// changes. The collection creates the items from the class it is given, so the tests cast what
// they get back to reach the width. One test follows ownership and ids, one compares random
// removals with a plain vector, and one records update calls during copying and batching. The
// destruction count is shared by every collection in the program, so a test that checks it must
// reset it first.
class TColumnItem : public TCollectionItem {
public:
    explicit TColumnItem(TCollection* Collection) : TCollectionItem(Collection) {}
    ~TColumnItem() override { ++freed; }
    String ClassName() const override { return u"TColumnItem"; }
    void Assign(TPersistent* Source) override
    {
        // A null or foreign source fails the cast and falls through to the base class.
        if (auto* s = dynamic_cast<TColumnItem*>(Source)) {
            Width = s->Width;
            return;
        }
        TCollectionItem::Assign(Source);
    }
    // Assigning Width directly stays silent; going through here makes the collection report this
    // item to OnUpdate.
    void SetWidth(int Value)
    {
        Width = Value;
        Changed(false);
    }
    int Width = 64;
    static inline int freed = 0;
};

// The cast is unchecked, so the collection must have been made with ItemClassOf<TColumnItem>.
TColumnItem* Column(TCollection& c, Integer i) { return static_cast<TColumnItem*>(c.Items(i)); }

TEST(Collection, AddsItemsOfItsClassAndOwnsThem)
{
    TColumnItem::freed = 0;
    {
        TCollection columns(ItemClassOf<TColumnItem>());
        auto* a = static_cast<TColumnItem*>(columns.Add());
        auto* b = columns.Add();
        auto* c = columns.Insert(0);
        EXPECT_EQ(a->ClassName(), u"TColumnItem");
        EXPECT_EQ(c->Index(), 0);
        EXPECT_EQ(a->Index(), 1);
        EXPECT_EQ(columns.FindItemID(b->ID()), b);
        EXPECT_EQ(a->GetOwner(), &columns);

        // The order was c, a, b; moving b to the front gives b, c, a, which puts c at position 1.
        b->SetIndex(0);
        EXPECT_EQ(columns.Items(0), b);
        // Read before the deletion, since c is freed by it.
        const Integer cid = c->ID();
        columns.Delete(1);  // c
        EXPECT_EQ(TColumnItem::freed, 1);
        EXPECT_EQ(columns.FindItemID(cid), nullptr);
        delete a;  // an item freed on its own leaves the collection
        EXPECT_EQ(columns.Count(), 1);
        EXPECT_THROW(columns.Items(1), EListError);
        EXPECT_EQ(columns.Add()->ID(), 3) << "ids are not reused";
    }
    // c and a were freed one by one; b and the last item added went with the collection.
    EXPECT_EQ(TColumnItem::freed, 4);
}

// Items leave from anywhere (by position, freed on their own, moved to another collection, all
// at once; the first and the last as often as any other) while others come, and the rest keep
// their order and places, as a plain list that drops each one would.
TEST(Collection, ItemsLeaveFromAnyPlaceAndTheRestKeepTheirOrder)
{
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        TCollection items(ItemClassOf<TColumnItem>());
        TCollection other(ItemClassOf<TColumnItem>());
        std::vector<TCollectionItem*> expected;
        const int n = std::uniform_int_distribution<int>(1, 40)(random);
        for (int i = 0; i < n; ++i) expected.push_back(items.Add());
        // Counts every item ever added; capping it at twice n lets removals win, so the loop ends.
        int arrivals = n;
        while (!expected.empty()) {
            auto at = std::uniform_int_distribution<std::size_t>(0, expected.size() - 1)(random);
            // Half the draws force an end: 0 picks the first, 1 the last, while 2 and 3 keep the
            // uniform choice.
            if (const auto end = random() % 4; end < 2) at = end == 0 ? 0 : expected.size() - 1;
            TCollectionItem* item = expected[at];
            const auto how = random() % 16;
            if (how < 5) {
                items.Delete(Integer(at));
            } else if (how < 10) {
                delete item;
            } else if (how < 15) {
                item->SetCollection(&other);
            } else {
                items.Clear();
                expected.clear();
                continue;
            }
            // The item may already be freed, so its pointer is only compared, never followed.
            expected.erase(std::find(expected.begin(), expected.end(), item));
            if (arrivals < 2 * n && random() % 3 == 0) {
                expected.push_back(items.Add());
                ++arrivals;
            }
            ASSERT_EQ(items.Count(), Integer(expected.size()));
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(items.Items(Integer(i)), expected[i]) << "round " << round;
                ASSERT_EQ(expected[i]->Index(), Integer(i)) << "round " << round;
            }
        }
        EXPECT_EQ(items.Count(), 0);
    }
}

TEST(Collection, AssignCopiesItemsAndUpdatesWaitForEndUpdate)
{
    TCollection source(ItemClassOf<TColumnItem>());
    static_cast<TColumnItem*>(source.Add())->Width = 10;
    static_cast<TColumnItem*>(source.Add())->Width = 20;

    TComponent grid(nullptr);
    TOwnedCollection target(&grid, ItemClassOf<TColumnItem>());
    EXPECT_EQ(target.GetOwner(), &grid);
    std::vector<TCollectionItem*> updates;
    target.OnUpdate = [&](TCollection*, TCollectionItem* Item) { updates.push_back(Item); };
    target.Add();
    // The item added before is replaced, not kept: two items remain, not three.
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(Column(target, 1)->Width, 20);
    // A null item means the collection changed as a whole.
    EXPECT_EQ(updates, (std::vector<TCollectionItem*>{nullptr, nullptr})) << "one for Add, one for Assign";

    updates.clear();
    Column(target, 0)->SetWidth(5);
    EXPECT_EQ(updates, (std::vector<TCollectionItem*>{target.Items(0)}));
    target.BeginUpdate();
    Column(target, 0)->SetWidth(6);
    target.Clear();
    EXPECT_EQ(updates.size(), 1u);
    target.EndUpdate();
    // Had the held-back changes gone unreported, the last entry would still be the item from the
    // first SetWidth.
    EXPECT_EQ(updates.back(), nullptr);

    TComponent other(nullptr);
    EXPECT_THROW(target.Assign(&other), EConvertError);
}

}  // namespace
}  // namespace gw
