// The columns and items of the grid drop-down: a column's look and measuring settings, an item's
// texts (one per column) and image index, and their typed collections.
#pragma once

#include "platform/graphics/font.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/collection.h"
#include "platform/runtime/string_list.h"
#include "platform/ui/alignment.h"

#include <functional>
#include <memory>
#include <vector>

namespace gw {

enum TColumnType { ctText, ctImage };
enum TLookupMethod { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle { dsDropDown, dsDropDownList };
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };

namespace ExtGridDropDown {

class TDropDownColumn : public TCollectionItem {
public:
    explicit TDropDownColumn(TCollection* Collection) : TCollectionItem(Collection) {}
    String ClassName() const override { return u"TDropDownColumn"; }
    // From another column: every setting, the font by value; anything else is refused.
    void Assign(TPersistent* Source) override;

    bool Wordwrap = false;
    // Auto-sizing writes the measured width back here.
    Integer Width = 80;
    bool AutoSize = false;
    String Header;
    TAlignment Alignment = taLeftJustify;
    TColor Color = clWhite;
    // ctImage: the items' image index counts in the measured width and height.
    TColumnType ColumnType = ctText;
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool Ellipsis = false;

private:
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

class TDropDownColumns : public TCollection {
public:
    explicit TDropDownColumns(TPersistent* AOwner, TCollectionItemClass ItemClass = ItemClassOf<TDropDownColumn>())
        : TCollection(std::move(ItemClass)), FMyOwner(AOwner)
    {
    }
    String ClassName() const override { return u"TDropDownColumns"; }
    TPersistent* GetOwner() const override { return FMyOwner; }
    TDropDownColumn* Add() { return static_cast<TDropDownColumn*>(TCollection::Add()); }
    TDropDownColumn* Insert(Integer Index) { return static_cast<TDropDownColumn*>(TCollection::Insert(Index)); }
    TDropDownColumn* Items(Integer Index) const { return static_cast<TDropDownColumn*>(TCollection::Items(Index)); }

private:
    TPersistent* FMyOwner = nullptr;
};

class TDropDownItem : public TCollectionItem {
public:
    explicit TDropDownItem(TCollection* Collection);
    ~TDropDownItem() override;
    String ClassName() const override { return u"TDropDownItem"; }
    // From another item: the image index and the texts; anything else is refused.
    void Assign(TPersistent* Source) override;

    Integer ImageIndex = -1;
    // One text per column (index = column); a change of them tells the collection.
    TStringList* Text() const { return FText.get(); }
    void SetText(TStrings* Value) { FText->Assign(Value); }
    // The text of a column, empty where the item has fewer texts (or the column is negative).
    String TextOf(Integer Column) const;

private:
    std::unique_ptr<TStringList> FText = std::make_unique<TStringList>();
};

class TDropDownItems : public TCollection {
public:
    explicit TDropDownItems(TPersistent* AOwner) : TDropDownItems(AOwner, GetItemClass()) {}
    String ClassName() const override { return u"TDropDownItems"; }
    TPersistent* GetOwner() const override { return FMyOwner; }
    TDropDownItem* Add() { return static_cast<TDropDownItem*>(TCollection::Add()); }
    TDropDownItem* Insert(Integer Index) { return static_cast<TDropDownItem*>(TCollection::Insert(Index)); }
    TDropDownItem* Items(Integer Index) const { return static_cast<TDropDownItem*>(TCollection::Items(Index)); }
    // The item class of this collection; a descendant collection passes its own to the
    // constructor below (a virtual is not yet the descendant's while the base is built).
    static TCollectionItemClass GetItemClass() { return ItemClassOf<TDropDownItem>(); }
    // The owning control's watch: told after every change of the items or of their texts, once
    // no update is pending (an open pop-up then shows them as they are).
    void WatchChanges(std::function<void()> Changed) { m_changed = std::move(Changed); }

protected:
    TDropDownItems(TPersistent* AOwner, TCollectionItemClass ItemClass)
        : TCollection(std::move(ItemClass)), FMyOwner(AOwner)
    {
    }
    void Update(TCollectionItem* Item) override;

private:
    TPersistent* FMyOwner = nullptr;
    std::function<void()> m_changed;
};

// Measuring for the pop-up grids, row r showing item r - 1 (a missing text is empty). The image
// of a ctImage column is the item's image index; an item without the column's text keeps the
// image of the row before (Last carries it from row to row, -1 at the start).
// The width of column Col over rows 1 to RowCount - 1: image width + 4 where an image applies,
// plus text width + 6 where there is a text; 0 without rows.
Integer MeasureColumnWidth(const TDropDownColumns& Columns, Integer Col, const TDropDownItems& Items, Integer RowCount,
                           const TCustomImageList* Images);
// The height of row Row: at least 24, and for every word-wrapped column the image height + 6 or
// the text wrapped in the column's width + 6, whichever is more.
Integer MeasureRowHeight(const TDropDownColumns& Columns, const TDropDownItems& Items, Integer Row,
                         const std::vector<Integer>& ColWidths, const TCustomImageList* Images,
                         std::vector<Integer>& LastImages);
bool HasWordwrap(const TDropDownColumns& Columns);

}  // namespace ExtGridDropDown
}  // namespace gw
