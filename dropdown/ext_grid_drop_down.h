// TCustomExtGridDropDown: a drop-down whose pop-up holds a whole string grid (TExtColGrid) with a
// header row from the columns and a row per entry; the entries are the items or the rows the
// application writes into the grid. The grid's events are re-published as OnGrid... events.
#pragma once

#include "dropdown/drop_down_columns.h"
#include "dropdown/grid_drop_down_base.h"
#include "dropdown/pop_up_grid.h"
#include "grid/foundation/bands.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/search_footer.h"
#include "grid/model/ext_string_grid.h"

#include <vector>

namespace gw {

class TCustomExtGridDropDown;

namespace ExtGridDropDown {

// A number (an item's ID) kept in a cell's object slot: a value, never a pointer to follow.
inline TObject* ItemObject(Integer Index) { return reinterpret_cast<TObject*>(intptr_t(Index)); }
inline Integer ObjectItem(const TObject* Object) { return Integer(reinterpret_cast<intptr_t>(Object)); }

// The pop-up grid. Column 0 of every item row carries the item's ID as the cell's object (the
// header row -1), so an item's row is found again after a sort or a narrowing, and a row still
// finds its item when the program deletes or inserts items while the pop-up is open.
class TExtColGrid : public TPopUpGrid<TExtStringGrid, TDropDownColumns> {
public:
    explicit TExtColGrid(TComponent* AOwner);
    String ClassName() const override { return u"TExtColGrid"; }

    void SetDropDown(TCustomExtGridDropDown* Value) { FExtDropDown = Value; }
    TCustomExtGridDropDown* DropDown() const { return FExtDropDown; }
    // Takes the drop-down's columns, sizes and colours (every opening).
    void ApplyDropDownSettings(TCustomExtGridDropDown* DropDown);
    // The header texts and one row per item, with the item indexes as column 0's objects.
    void FillFromItems();
    // The items as they are now, in the sort and under the narrowing the rows had.
    void ShowItemsAgain();
    // The identity of the item a row shows (-1: the header, or no such row), and the first row
    // showing the item of an identity (-1: none).
    Integer IDOfRow(Integer ARow) const;
    Integer RowOfID(Integer ID) const;

    Integer ColGridLineWidth() const { return m_gridLineWidth; }
    // Stored; the string grid's own lines are then drawn 0 wide.
    void SetColGridLineWidth(Integer Value);

    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;

protected:
    const TDropDownItems* SourceItems() const override;
    const TWinControl* SourceForm() const override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    TCustomExtGridDropDown* FExtDropDown = nullptr;
    Integer m_gridLineWidth = 1;
};

}  // namespace ExtGridDropDown

class TCustomExtGridDropDown : public TGridDropDownBase {
public:
    using TExtColGrid = ExtGridDropDown::TExtColGrid;
    using TDropDownColumns = ExtGridDropDown::TDropDownColumns;
    using TDropDownItems = ExtGridDropDown::TDropDownItems;

    explicit TCustomExtGridDropDown(TComponent* AOwner);
    ~TCustomExtGridDropDown() override;
    String ClassName() const override { return u"TCustomExtGridDropDown"; }
    void Dispatch(TMessage& Message) override;

    // --- entries and value ----------------------------------------------------------------------------------
    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* Value) { FColumns->Assign(Value); }
    TDropDownItems* Items() const { return FItems.get(); }
    void SetItems(TDropDownItems* Value) { FItems->Assign(Value); }
    // The entries: the items (true) or the rows the application writes into the grid (false).
    bool UseItems = true;
    // The entry: an item index, or a grid row less the fixed row without items.
    void SetItemIndex(Integer Value) override;
    TLookupMethod LookupMethod = lmLookup;
    TDropDownStyle Style() const { return FStyle; }
    // dsDropDownList takes no typing into the edit.
    void SetStyle(TDropDownStyle Value);
    Integer RowCount() const { return FItems->Count(); }
    TExtColGrid* GetGrid() const { return FExtColGrid; }
    // The item index a grid row shows, and the first row showing an item (-1 when the grid
    // shows none, or there is no grid).
    Integer ItemOfRow(Integer ARow) const;
    Integer RowOfItem(Integer AItem) const;

    // --- the pop-up grid's settings ------------------------------------------------------------------------------
    TGridSorting Sorting = gsNone;
    // The grid edits cells; choosing a row does not close the pop-up.
    bool GridEditable = false;
    bool RowSelect = true;
    bool ColumnMoving = false;
    bool RowSizing = false;
    bool RowMoving = false;
    bool AutoSizeColumns = true;
    bool HoverRow = false;
    TColor HoverRowColor = clInfoBk;
    TColor HoverRowColorTo = clNone;
    TCustomImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TCustomImageList* Value);
    TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
    void SetSearchFooter(TSearchFooter* Value) { FSearchFooter->Assign(Value); }
    TBands* Bands() const { return FBands.get(); }
    void SetBands(TBands* Value) { FBands->Assign(Value); }
    TNavigation* Navigation() const { return FNavigation.get(); }
    void SetNavigation(TNavigation* Value) { FNavigation->Assign(Value); }
    TMouseActions* MouseActions() const { return FMouseActions.get(); }
    void SetMouseActions(TMouseActions* Value) { FMouseActions->Assign(Value); }
    // Every typed character opens the pop-up.
    bool AutoShowDropDown = false;

    // --- typing ------------------------------------------------------------------------------------------------
    // The first entry whose lookup text starts with Text (by the CaseSensitive rule); while the
    // pop-up is open, only among the items its grid shows a row for.
    bool FindLookupMatch(const String& Text, String& Found, Integer& Index) const;
    // One typed character: the index found (item index, or grid row without items), else -1.
    Integer LookupKey(Char Ch);

    // --- events ------------------------------------------------------------------------------------------------
    TAnchorClickEvent OnGridAnchorClick;
    TAnchorEvent OnGridAnchorEnter;
    TAnchorEvent OnGridAnchorExit;
    TAnchorHintEvent OnGridAnchorHint;
    TButtonClickEvent OnGridButtonClick;
    TCanSortEvent OnGridCanSort;
    TClickSortEvent OnGridClickSort;
    TCustomCompareEvent OnGridCustomCompare;
    TRawCompareEvent OnGridRawCompare;
    TColumnSizeEvent OnGridColumnSize;
    TColumnSizingEvent OnGridColumnSizing;
    TEndSizeEvent OnGridEndColumnSize;
    TRowSizeEvent OnGridRowSize;
    TColumnSizingEvent OnGridRowSizing;
    TEndSizeEvent OnGridEndRowSize;
    // Moves carry the grid's own arguments: asked before a row or column moves and as its drop
    // place changes (Allow), told afterwards (from and to).
    TMoveAllowEvent OnGridRowMove;
    TMoveAllowEvent OnGridRowMoving;
    TMovedEvent OnGridRowMoved;
    TMoveAllowEvent OnGridColumnMove;
    TMoveAllowEvent OnGridColumnMoving;
    TMovedEvent OnGridColumnMoved;
    TCustomCellDrawEvent OnGridCustomCellDraw;
    TCustomCellDrawEvent OnGridCustomCellBkgDraw;
    TCellBalloonEvent OnGridCellBalloon;
    TGridAlignEvent OnGridGetAlignment;
    TGridColorEvent OnGridGetCellColor;
    TGridGradientEvent OnGridGetCellGradient;
    TFloatFormatEvent OnGridGetFloatFormat;
    TGetEditorTypeEvent OnGridGetEditorType;
    TClickCellEvent OnGridGetEditorProp;
    TCanEditCellEvent OnGridCanEditCell;
    TCellValueEvent OnGridEllipsClick;
    TCellValueEvent OnGridGetDiplText;
    TGridFormatEvent OnGridGetFormat;
    TGridHintEvent OnGridHint;
    TMouseMoveEvent OnGridMouseMove;
    TMouseEvent OnGridMouseDown;
    TMouseEvent OnGridMouseUp;
    TKeyEvent OnGridKeyDown;
    TKeyEvent OnGridKeyUp;
    TKeyPressEvent OnGridKeyPress;
    TClickCellEvent OnGridRightClickCell;
    TScrollHintEvent OnGridScrollHint;
    TNotifyEvent OnGridTopLeftChanged;
    TSearchEditChangeEvent OnGridSearchEditChange;
    TSpinClickEvent OnGridSpinClick;
    TAutoAddEvent OnGridAutoAddRow;
    TAutoAddEvent OnGridInsertRow;
    TAutoAddEvent OnGridInsertCol;
    TAutoDeleteRowEvent OnGridDeleteRow;
    TCanAddRowEvent OnGridCanAddRow;
    TCanInsertRowEvent OnGridCanInsertRow;
    TCanDeleteRowEvent OnGridCanDeleteRow;
    TCheckBoxClickEvent OnGridCheckBoxClick;

protected:
    // The item collection (a descendant may make one of its own item class).
    virtual std::unique_ptr<TDropDownItems> CreateItems(TPersistent* AOwner);
    // One hook per re-published grid event: each fires the event of the same role.
    virtual void DoGridAnchorClick(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor, bool& AutoHandle);
    virtual void DoGridAnchorEnter(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor);
    virtual void DoGridAnchorExit(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor);
    virtual void DoGridAnchorHint(TObject* Sender, Integer ARow, Integer ACol, String& Anchor);
    virtual void DoGridButtonClick(TObject* Sender, Integer ACol, Integer ARow);
    virtual void DoGridCanSort(TObject* Sender, Integer ACol, bool& DoSort);
    virtual void DoGridClickSort(TObject* Sender, Integer ACol);
    virtual void DoGridCustomCompare(TObject* Sender, const String& Str1, const String& Str2, Integer& Res);
    virtual void DoGridRawCompare(TObject* Sender, Integer ACol, Integer Row1, Integer Row2, Integer& Res);
    virtual void DoGridColumnSize(TObject* Sender, Integer ACol, bool& Allow);
    virtual void DoGridColumnSizing(TObject* Sender, Integer ACol, Integer ColumnSize);
    virtual void DoGridEndColumnSize(TObject* Sender, Integer ACol);
    virtual void DoGridRowSize(TObject* Sender, Integer ARow, bool& Allow);
    virtual void DoGridRowSizing(TObject* Sender, Integer ARow, Integer RowSize);
    virtual void DoGridEndRowSize(TObject* Sender, Integer ARow);
    virtual void DoGridRowMove(TObject* Sender, Integer ARow, bool& Allow);
    virtual void DoGridRowMoving(TObject* Sender, Integer ARow, bool& Allow);
    virtual void DoGridRowMoved(TObject* Sender, Integer FromIndex, Integer ToIndex);
    virtual void DoGridColumnMove(TObject* Sender, Integer ACol, bool& Allow);
    virtual void DoGridColumnMoving(TObject* Sender, Integer ACol, bool& Allow);
    virtual void DoGridColumnMoved(TObject* Sender, Integer FromIndex, Integer ToIndex);
    virtual void DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow,
                                      TGridDrawState AState, TRect ARect, bool Printing);
    virtual void DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow,
                                         TGridDrawState AState, TRect ARect, bool Printing);
    virtual void DoGridCellBalloon(TObject* Sender, Integer ACol, Integer ARow, String& ATitle, String& AText,
                                   TBalloonIcon& AIcon);
    virtual void DoGridGetAlignment(TObject* Sender, Integer ARow, Integer ACol, TAlignment& HAlign,
                                    TVAlignment& VAlign);
    virtual void DoGridGetCellColor(TObject* Sender, Integer ARow, Integer ACol, TGridDrawState AState, TBrush* ABrush,
                                    TFont* AFont);
    virtual void DoGridGetCellGradient(TObject* Sender, Integer ARow, Integer ACol, TColor& Color, TColor& ColorTo,
                                       TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD);
    virtual void DoGridGetFloatFormat(TObject* Sender, Integer ACol, Integer ARow, bool& IsFloat, String& FloatFormat);
    virtual void DoGridGetEditorType(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor);
    virtual void DoGridGetEditorProp(TObject* Sender, Integer ARow, Integer ACol);
    virtual void DoGridCanEditCell(TObject* Sender, Integer ARow, Integer ACol, bool& CanEdit);
    virtual void DoGridEllipsClick(TObject* Sender, Integer ACol, Integer ARow, String& S);
    virtual void DoGridGetDisplText(TObject* Sender, Integer ACol, Integer ARow, String& Value);
    virtual void DoGridGetFormat(TObject* Sender, Integer ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix);
    virtual void DoGridHint(TObject* Sender, Integer ARow, Integer ACol, String& HintStr);
    virtual void DoGridMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
    virtual void DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void DoGridKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    virtual void DoGridKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    virtual void DoGridKeyPress(TObject* Sender, Char& Key);
    virtual void DoGridRightClickCell(TObject* Sender, Integer ARow, Integer ACol);
    virtual void DoGridScrollHint(TObject* Sender, Integer ARow, String& HintStr);
    virtual void DoGridTopLeftChanged(TObject* Sender);
    virtual void DoGridSearchEditChange(TObject* Sender, const String& Value, bool& DefaultSearch);
    virtual void DoGridSpinClick(TObject* Sender, Integer ACol, Integer ARow, Integer AValue, bool UpDown);
    virtual void DoGridAutoAddRow(TObject* Sender, Integer ARow);
    virtual void DoGridInsertRow(TObject* Sender, Integer ARow);
    virtual void DoGridInsertCol(TObject* Sender, Integer ACol);
    virtual void DoGridDeleteRow(TObject* Sender, Integer ARow);
    virtual void DoGridCanAddRow(TObject* Sender, bool& CanAdd);
    virtual void DoGridCanInsertRow(TObject* Sender, Integer ARow, bool& CanInsert);
    virtual void DoGridCanDeleteRow(TObject* Sender, Integer ARow, bool& CanDelete);
    void DoGridCheckBoxClick(TObject* Sender, Integer ACol, Integer ARow, bool State);

    // Overrides of the base.
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    Integer GetVersionNr() const override;
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void DoHideDropDown(bool Cancelled) override;
    void ControlKeyDown(Word& Key, TShiftState Shift) override;
    void ControlKeyUp(Word& Key, TShiftState Shift) override;
    void ControlKeyPress(Char& Key) override;
    void DoEnter() override;
    const TDropDownItems& EntryItems() const override { return *FItems; }
    const TDropDownColumns& EntryColumns() const override { return *FColumns; }
    TCustomGrid* PopUpGrid() const override { return FExtColGrid; }
    Integer NeededGridWidth() const override;
    Integer GetEntryCount() const override;
    bool EditingKeyDown(Word& Key, TShiftState Shift) override;
    void EditingKeyUp(Word Key, TShiftState Shift) override;
    bool WheelOverGrid() const override;

private:
    friend class ExtGridDropDown::TExtColGrid;
    void ConnectGridEvents();
    void GridEndBlockFocus();
    void GridSelectCell(Integer ACol, Integer ARow);
    void GridSelect();
    // A row of the grid past its fixed rows: one that shows an entry.
    bool IsEntryRow(Integer ARow) const;
    void GridBeforeSort();
    void GridAfterSort();
    // Runs a handler with the pop-up's deactivation blocked (a dialog it opens keeps it open).
    void WithBlockedActivate(const std::function<void()>& Handler);
    void KeyDownMessage(TMessage& M);
    void CharMessage(TMessage& M);
    void StepKey(Word Key);
    // For every item whether the pop-up grid shows a row for it (the program may narrow it).
    std::vector<bool> ItemsWithRows() const;
    // The items changed: a grid showing them shows them as they are now, its current row on the
    // same item (or, where that is gone, on the row in its place); nothing is chosen by it.
    void ItemsChanged();
    // Scrolls the grid so that its current row shows.
    void ScrollToCurrentRow();
    void PlaceOpeningRow(Integer ARow, bool Notify);

    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TMouseActions> FMouseActions;
    TExtColGrid* FExtColGrid = nullptr;  // owned (component owner)
    TCustomImageList* FGridImages = nullptr;
    TDropDownStyle FStyle = dsDropDown;
    Integer FSelRow = 0;
    Integer FTempItemIndex = -1;
    bool FBalloonInit = false;
    bool FDesignTime = false;
    // The grid holds the items' rows of an opening (from the filling to the close).
    bool m_showsItems = false;
    // True while the grid's rows follow the items, or the opening places the grid on its row: a
    // row it moves to is no choice.
    bool m_following = false;
};

}  // namespace gw
