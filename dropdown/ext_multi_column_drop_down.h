// TExtMultiColumnDropDown: the lighter twin of the grid drop-down - its pop-up shows the items
// as a list with a header row and several columns, painted cell by cell from the items by a
// list grid of its own on the plain string grid.
#pragma once

#include "dropdown/drop_down_columns.h"
#include "dropdown/grid_drop_down_base.h"
#include "dropdown/pop_up_grid.h"
#include "platform/grids/string_grid.h"

namespace gw {

class TExtMultiColumnDropDown;

namespace ExtMultiColumnDropDown {

class TDropDownColumn : public ExtGridDropDown::TDropDownColumn {
public:
    explicit TDropDownColumn(TCollection* Collection) : ExtGridDropDown::TDropDownColumn(Collection) {}
    String ClassName() const override { return u"TDropDownColumn"; }
};

class TDropDownColumns : public ExtGridDropDown::TDropDownColumns {
public:
    explicit TDropDownColumns(TPersistent* AOwner)
        : ExtGridDropDown::TDropDownColumns(AOwner, ItemClassOf<TDropDownColumn>())
    {
    }
    TDropDownColumn* Add() { return static_cast<TDropDownColumn*>(TCollection::Add()); }
    TDropDownColumn* Items(Integer Index) const { return static_cast<TDropDownColumn*>(TCollection::Items(Index)); }
};

class TDropDownItem : public ExtGridDropDown::TDropDownItem {
public:
    explicit TDropDownItem(TCollection* Collection) : ExtGridDropDown::TDropDownItem(Collection) {}
    String ClassName() const override { return u"TDropDownItem"; }
};

class TDropDownItems : public ExtGridDropDown::TDropDownItems {
public:
    explicit TDropDownItems(TPersistent* AOwner) : ExtGridDropDown::TDropDownItems(AOwner, ItemClassOf<TDropDownItem>())
    {
    }
    TDropDownItem* Add() { return static_cast<TDropDownItem*>(TCollection::Add()); }
    TDropDownItem* Items(Integer Index) const { return static_cast<TDropDownItem*>(TCollection::Items(Index)); }
    // The first item whose text at Column is Value exactly (letter case counts); items with fewer
    // texts are skipped; -1 when none.
    Integer IndexInColumn(Integer Column, const String& Value) const;
};

// The list: row r >= 1 shows item r - 1, row 0 is the header. Its cells stay empty; every cell
// is painted from the items.
class TExtColGrid : public TPopUpGrid<TStringGrid, TDropDownColumns> {
public:
    explicit TExtColGrid(TComponent* AOwner);
    String ClassName() const override { return u"TExtColGrid"; }
    void Dispatch(TMessage& Message) override;

    void SetDropDown(TExtMultiColumnDropDown* Value) { FExtDropDown = Value; }
    void ApplyDropDownSettings(TExtMultiColumnDropDown* DropDown);
    // A row per item under the header (one blank row without items), the current row on row 1.
    void SetItemRows(Integer Count);
    // The cell's rectangle with its right and bottom taken from the column width and row height.
    TRect GetCellRect(Integer ACol, Integer ARow) const;
    // Paints one cell on Canvas as the list shows it.
    void PaintCell(TCanvas& Canvas, Integer ACol, Integer ARow, TGridDrawState AState);

    // The list's own line width (the string grid's is 0: the list draws its lines).
    Integer ColGridLineWidth = 1;

protected:
    const ExtGridDropDown::TDropDownItems* SourceItems() const override;
    const TWinControl* SourceForm() const override;
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    void PaintLines(TCanvas& Canvas, const TRect& R, bool Fixed);

    TExtMultiColumnDropDown* FExtDropDown = nullptr;
};

}  // namespace ExtMultiColumnDropDown

// Paints a cell of the list instead of the built-in painting.
using TDropDownDrawItemEvent =
    std::function<void(TObject* Sender, Integer Column, Integer Row, TCanvas* ACanvas, TRect ARect)>;
// May change the text painted in a cell.
using TDropDownGetItemTextEvent = std::function<void(TObject* Sender, Integer Column, Integer Row, String& Text)>;
using TDropDownGetItemPropEvent =
    std::function<void(TObject* Sender, Integer Column, Integer Row, TFont* Font, TColor& AColor, TColor& AColorTo)>;

class TExtMultiColumnDropDown : public TGridDropDownBase {
public:
    using TExtColGrid = ExtMultiColumnDropDown::TExtColGrid;
    using TDropDownColumns = ExtMultiColumnDropDown::TDropDownColumns;
    using TDropDownItems = ExtMultiColumnDropDown::TDropDownItems;

    explicit TExtMultiColumnDropDown(TComponent* AOwner);
    ~TExtMultiColumnDropDown() override;
    String ClassName() const override { return u"TExtMultiColumnDropDown"; }
    void Dispatch(TMessage& Message) override;
    // The base's settings; from another multi-column drop-down also its columns, items, colours
    // and entry (the text is not set).
    void Assign(TPersistent* Source) override;

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* Value) { FColumns->Assign(Value); }
    TDropDownItems* Items() const { return FItems.get(); }
    void SetItems(TDropDownItems* Value) { FItems->Assign(Value); }
    // The entry: an item index.
    void SetItemIndex(Integer Value) override;
    // The first item whose lookup text is Value exactly; -1 when none.
    Integer GetItemIndex(const String& Value) const;
    Integer RowCount() const { return FItems->Count(); }
    TExtColGrid* List() const { return FExtColGrid; }

    TDropDownDrawItemEvent OnDropDownDrawItem;
    TDropDownGetItemTextEvent OnDropDownGetItemText;
    // Published; no painting step asks it (a cell's font and colours come from its column).
    TDropDownGetItemPropEvent OnDropDownGetItemProp;

protected:
    void Loaded() override;
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void DoHideDropDown(bool Cancelled) override;
    void ControlKeyDown(Word& Key, TShiftState Shift) override;
    void ControlKeyUp(Word& Key, TShiftState Shift) override;
    void ControlKeyPress(Char& Key) override;
    const ExtGridDropDown::TDropDownItems& EntryItems() const override { return *FItems; }
    const ExtGridDropDown::TDropDownColumns& EntryColumns() const override { return *FColumns; }
    TCustomGrid* PopUpGrid() const override;
    Integer NeededGridWidth() const override;

private:
    friend class ExtMultiColumnDropDown::TExtColGrid;
    bool FindLookupMatch(const String& Text, String& Found, Integer& Index) const;
    Integer LookupKey(Char Ch);
    void GridSelectCell(Integer ARow);
    void GridSelect();
    void KeyDownMessage(TMessage& M);
    // The items changed: an open list shows a row per item, its current row on the same item (or,
    // where that is gone, on the row in its place); nothing is chosen by it.
    void ItemsChanged();
    // The identities of the items the rows show now (row r: item r - 1).
    void RememberRowItems();

    std::unique_ptr<TDropDownColumns> FColumns = std::make_unique<TDropDownColumns>(this);
    std::unique_ptr<TDropDownItems> FItems = std::make_unique<TDropDownItems>(this);
    TExtColGrid* FExtColGrid = nullptr;  // owned (component owner)
    // From the start of an opening until the list shows: placing the list changes no entry.
    bool FShowing = false;
    std::vector<Integer> m_rowItems;
};

}  // namespace gw
