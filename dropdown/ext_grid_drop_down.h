// TCustomExtGridDropDown: a drop-down whose pop-up holds a whole string grid (TExtColGrid) with a
// header row from the columns and a row per entry; the entries are the items or the rows the
// application writes into the grid. The grid's events are re-published as OnGrid... events.
#pragma once

#include "dropdown/drop_down_columns.h"
#include "dropdown/ext_drop_down.h"
#include "grid/foundation/bands.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/search_footer.h"
#include "grid/model/ext_string_grid.h"

namespace gw {

class TCustomExtGridDropDown;

namespace ExtGridDropDown {

// An item index kept in a cell's object slot: a value, never a pointer to follow.
inline TObject* ItemObject(Integer Index) { return reinterpret_cast<TObject*>(intptr_t(Index)); }
inline Integer ObjectItem(const TObject* Object) { return Integer(reinterpret_cast<intptr_t>(Object)); }

// The pop-up grid. Column 0 of every item row carries the item's index as the cell's object (the
// header row -1), so an item's row is found again after a sort or a narrowing.
class TExtColGrid : public TExtStringGrid {
public:
    explicit TExtColGrid(TComponent* AOwner);
    String ClassName() const override { return u"TExtColGrid"; }

    void SetDropDown(TCustomExtGridDropDown* Value) { FExtDropDown = Value; }
    TCustomExtGridDropDown* DropDown() const { return FExtDropDown; }
    // Takes the drop-down's columns, sizes and colours (every opening).
    void ApplyDropDownSettings(TCustomExtGridDropDown* DropDown);
    // The header texts and one row per item, with the item indexes as column 0's objects.
    void FillFromItems();
    // Measures an AutoSize column from the item texts (and images) and writes the width back.
    void AutoSizeColumn(Integer ACol);
    void AutoSizeItemColumns();
    // Rows grow to fit the word-wrapped columns' texts (at least 24 pixels).
    void UpdateRowHeights();
    // The columns' widths and the border, and the scroll bar when not all rows show.
    Integer GetNeededWidth() const;

    TDropDownColumns* Columns() const { return FColumns.get(); }
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = clGray;
    TColor LineColor = clGray;
    TColor FixedLineColor = clBlack;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    Integer HeaderHeight = 25;
    Integer ColGridLineWidth() const { return m_gridLineWidth; }
    // Stored; the string grid's own lines are then drawn 0 wide.
    void SetColGridLineWidth(Integer Value);
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* Value);
    TNotifyEvent OnSelect;

    // True while a wheel step moves the selection.
    bool FMouseWheelSelection = false;
    // The current selection came from a key, a click or Enter, and a close takes it.
    bool FConfirmSelection = false;

    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;

protected:
    virtual void DoSelect();
    LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTTAB; }
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TCustomExtGridDropDown* FExtDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns = std::make_unique<TDropDownColumns>(this);
    std::unique_ptr<TFont> FHeaderFont = std::make_unique<TFont>();
    Integer m_gridLineWidth = 1;
    TCustomImageList* m_images = nullptr;
};

}  // namespace ExtGridDropDown

class TCustomExtGridDropDown : public TExtCustomDropDown {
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
    // The current entry: an item index, or a grid row less the fixed row without items.
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    Integer LookupColumn = 0;
    TLookupMethod LookupMethod = lmLookup;
    bool CaseSensitive = false;
    TDropDownStyle Style() const { return FStyle; }
    // dsDropDownList takes no typing into the edit.
    void SetStyle(TDropDownStyle Value);
    Integer RowCount() const { return FItems->Count(); }
    // Nothing: the items are filled between BeginUpdate and EndUpdate, which rebuilds the lookup.
    void BeginUpdate() {}
    void EndUpdate() { UpdateLookupItems(); }
    TExtColGrid* GetGrid() const { return FExtColGrid; }
    // The item index a grid row shows, and the first row showing an item (with a grid).
    Integer ItemOfRow(Integer ARow) const;
    Integer RowOfItem(Integer AItem) const;

    // --- the pop-up grid's settings ------------------------------------------------------------------------------
    TGridSorting Sorting = gsNone;
    // The grid edits cells; choosing a row does not close the pop-up.
    bool GridEditable = false;
    bool RowSelect = true;
    bool ColumnSizing = false;
    bool ColumnMoving = false;
    bool RowSizing = false;
    bool RowMoving = false;
    bool AutoSizeColumns = true;
    bool ColumnSizeWithDropDown = true;
    bool DropDownAutoWidth = true;
    Integer DropDownRowHeight = 22;
    Integer HeaderHeight = 25;
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = clGray;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont* Value) { FHeaderFont->Assign(Value); }
    TColor LineColor = TColor(0xF1EDEB);
    TColor FixedLineColor = TColor(0xD1BBA4);
    TColor SelectionTextColor = clBlack;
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
    // Enter acts as Tab (where there are items to look up).
    bool ReturnIsTab = false;
    // The case rule of the edit's auto-completion.
    bool MatchCase = false;
    // Stored only.
    bool MatchStart = true;

    // --- typing ------------------------------------------------------------------------------------------------
    // The first entry whose lookup text starts with Text (by the CaseSensitive rule).
    bool FindLookupMatch(const String& Text, String& Found, Integer& Index) const;
    // One typed character: the index found (item index, or grid row without items), else -1.
    Integer LookupKey(Char Ch);
    // The LookupColumn text of every item, in item order.
    void UpdateLookupItems();
    const TStringList& LookupItems() const { return *FLookupItems; }
    const String& LookupEntry() const { return FLookupEntry; }
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();

    // --- colour styles ---------------------------------------------------------------------------------------
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TZEQStyle AStyle) override;

    // --- events ------------------------------------------------------------------------------------------------
    TNotifyEvent OnSelect;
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
    // Moves carry the grid's own arguments; the grid asks nothing while a row or column moves,
    // so the two ...Moving events have hooks but no grid event to come from.
    TMovedEvent OnGridRowMove;
    TRowSizeEvent OnGridRowMoving;
    TMovedEvent OnGridRowMoved;
    TMovedEvent OnGridColumnMove;
    TColumnSizeEvent OnGridColumnMoving;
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
    virtual TDropDownItems* CreateItems(TPersistent* AOwner);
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
    virtual void DoGridRowMove(TObject* Sender, Integer FromIndex, Integer ToIndex);
    virtual void DoGridRowMoving(TObject* Sender, Integer ARow, bool& Allow);
    virtual void DoGridRowMoved(TObject* Sender, Integer FromIndex, Integer ToIndex);
    virtual void DoGridColumnMove(TObject* Sender, Integer FromIndex, Integer ToIndex);
    virtual void DoGridColumnMoving(TObject* Sender, Integer ACol, bool& Allow);
    virtual void DoGridColumnMoved(TObject* Sender, Integer FromIndex, Integer ToIndex);
    virtual void DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow, TGridDrawState AState,
                                      TRect ARect, bool Printing);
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
    virtual void DoGridGetFormat(TObject* Sender, Integer ACol, TSortStyle& AStyle, String& APrefix,
                                 String& ASuffix);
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
    void AdjustDropDownHeight(Integer& Height) override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void ControlKeyDown(Word& Key, TShiftState Shift) override;
    void ControlKeyUp(Word& Key, TShiftState Shift) override;
    void ControlKeyPress(Char& Key) override;
    void DropDownFormSizing() override;
    void HandleWheelDown() override;
    void HandleWheelUp() override;
    void DoEnter() override;
    void Change() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;

    // The column widths scaled to the pop-up's width, the rounding carried from column to column.
    void SizeColumnsToDropDown();

private:
    friend class ExtGridDropDown::TExtColGrid;
    void ConnectGridEvents();
    void GridEndBlockFocus();
    void GridSelectCell(Integer ACol, Integer ARow);
    void GridSelect();
    void GridBeforeSort();
    void GridAfterSort();
    // Runs a handler with the pop-up's deactivation blocked (a dialog it opens keeps it open).
    void WithBlockedActivate(const std::function<void()>& Handler);
    // The number of entries the stepping operations step through.
    Integer GetEntryCount() const;
    // A stepping operation (GridDropDownRules::TStep) through SetItemIndex.
    void Step(Integer Kind);
    bool WheelOverGrid() const;
    bool HasLookup() const { return LookupColumn >= 0 && FItems->Count() > 0; }
    // The text the edit shows, prefix and suffix left out.
    String EditText() const { return TCustomMaskEdit::Text(); }
    // Writes the edit text without the auto-completion taking part.
    void WriteText(const String& Value, bool Direct);
    void Complete();
    void KeyDownMessage(TMessage& M);
    void CharMessage(TMessage& M);
    void StepKey(Word Key);

    std::unique_ptr<TFont> FHeaderFont = std::make_unique<TFont>();
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TStringList> FLookupItems = std::make_unique<TStringList>();
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TMouseActions> FMouseActions;
    TExtColGrid* FExtColGrid = nullptr;  // owned (component owner)
    TCustomImageList* FGridImages = nullptr;
    Integer FItemIndex = -1;
    TDropDownStyle FStyle = dsDropDown;
    Integer FOldItemIndex = -1;
    Integer FSelRow = 0;
    Integer FTempItemIndex = -1;
    bool FBalloonInit = false;
    bool FDesignTime = false;

    // The typing state.
    String FLookupEntry;
    bool workmode = true;
    bool FItemChange = false;
    Integer FItemIdx = 0;
    Integer FItemSel = 0;
    String FOldValue;
    // True while the control writes the edit text itself: no auto-completion then.
    bool m_writing = false;
};

}  // namespace gw
