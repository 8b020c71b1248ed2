// TExtStringGrid: the string grid under every table window - the whole class, grouped by concern.
//
// Its member functions lie in files named for their concern (docs/ARCHITECTURE.md, "The string
// grid's rooms"): the life cycle in ext_string_grid_life.cpp, and so on.
//
// Cells are addressed as the cell store addresses them: real columns and displayed rows, unless a
// member says otherwise (`...Ex` by real row, `Displ...` by displayed column).
#pragma once

#include "grid/foundation/base_grid.h"
#include "grid/foundation/editor_types.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/theme_style.h"
#include "grid/interaction/drop_down_editors.h"
#include "grid/interaction/edit_session.h"
#include "grid/interaction/pointer_rules.h"
#include "grid/interaction/pointer_session.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/cell_highlight.h"
#include "grid/model/cell_painter.h"
#include "grid/model/column_visibility.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/grid_find.h"
#include "grid/model/grid_look.h"
#include "grid/model/hidden_rows.h"
#include "grid/model/new_cell_look.h"
#include "grid/model/row_compare.h"
#include "grid/model/settings_grid.h"
#include "grid/model/sort_style.h"
#include "platform/controls/check_box.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/ui/forms.h"
#include "platform/ui/ole_drag_drop.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gw {

namespace detail {
class TClearedTextsStep;
}

class TArrowWindow;
class TCustomListBox;
class TBackGround;
class TBalloonSettings;
class TBands;
class TBitmap;
class TPictureContainer;
class TCellNode;
struct TCellHeightRun;
struct TCellStreamPlan;
struct TPlannedObject;
class TColumnSize;
class TControlItem;
class TControlList;
class TControlLook;
class TCustomImageList;
class TDragDropSettings;
class TDragScrollOptions;
class TFilter;
class TFilterData;
class TFilterDropDown;
class TFloatingFooter;
class TFocusHelper;
class TForm;
class TGridChangeNotifier;
class TGridChangeNotifiers;
class TGridFocusWindow;
class TGridProgressAppearance;
class TGrouping;
class THTMLPictureCache;
class THTMLSettings;
struct THtmlExportRun;
class TIntList;
class TList;
class TMouseActions;
class TNavigation;
class TPrintSettings;
class TGridPrintDevice;
struct TPrintPass;
struct TPrintCellPlan;
class TScrollBar;
class TSearchFooter;
class TShowModified;
class TSizeWhileTyping;
class TSortIndexList;
class TSortSettings;
struct TValueKeyRow;
class TStream;
class TStringList;
class TStrings;
class TExtStringGridCheck;
class TFilePicture;
class TIcon;
class TPicture;
class TSyncGrid;
enum TControlStyle : uint8_t;
enum TCellTextKind : Integer;
enum TXPColorScheme : uint8_t;
enum class TCellButtonLook : Byte;
struct TStyleColours;
struct TWMScroll;
// Classes of the editing, search and footer rooms, built by later changes; the grid keeps their
// fields and their place in the create and destroy order.
class TFooterPanel;
class TSearchPanel;
class THTMLHintWindow;
class TDropList;
class TDropCheckList;
class TGridCombo;
class TGridTransEdit;
class TGridTransCombo;
class TGridCheckBox;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridButton;
class THeaderDragButton;
class TControlEdit;
class TControlCombo;
struct TMarkupDrawResult;
class TGridSpin;
class TGridDatePicker;
class TGridDateTimePicker;
class TExtRichEdit;
class TEditLink;
class TScrollControl;
class THintWindow;
class TTimer;
struct TVisualProps;

enum TSearchAction : uint8_t { saFindFirst, saFindPrevious, saFindNext };
enum TScrollBarAlways : uint8_t { saNone, saVert, saHorz, saBoth };
enum TScrollType : uint8_t { ssNormal, ssFlat, ssEncarta, ssMetro };
enum TScrollHintType : uint8_t { shNone, shVertical, shHorizontal, shBoth };
enum TDragScrollDirection : uint8_t { dsdUp = 1u << 0, dsdDown = 1u << 1, dsdLeft = 1u << 2, dsdRight = 1u << 3 };
using TDragScrollDirections = uint8_t;
enum THintShowLargeTextPos : uint8_t { hpCell, hpMouse };
enum TInvalidEntryIcon : uint8_t { ieNone, ieInfo, ieWarning, ieError };
enum TFilterDropDownColumns : uint8_t { fdNormal, fdAll };
enum THoverFixedCells : uint8_t { hfNone, hfFixedRows, hfFixedColumns, hfAll };
enum TMouseSelectMode : uint8_t { msNormal, msColumn, msRow, msAll, msURL, msResize };
enum TGridExportState : uint8_t {
    esExportStart,
    esExportNewRow,
    esExportDone,
    esExportSelRow,
    esExportFail,
    esExportNextRow
};
enum TGridImportState : uint8_t { isImportStart, isImportNewRow, isImportDone, isImportSelRow };
// The last clipboard operation that took cells away or copied them, for a paste's descendants.
enum TClipOperation : uint8_t { coCut, coCopy };

// Event types keep their argument order: many put the row first.
using TGridHintEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, String& HintStr)>;
using TCellBalloonEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& ATitle, String& AText,
                                             TBalloonIcon& AIcon)>;
using TGridColorEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, TGridDrawState AState,
                                           TBrush* ABrush, TFont* AFont)>;
using TGridBorderEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, TPen* APen, TCellBorders& Borders)>;
using TGridAlignEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
using TGridFormatEvent =
    std::function<void(TObject* Sender, Integer ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix)>;
// Sorting: the custom comparison of two texts, the raw comparison of two rows (Res as left).
using TCustomCompareEvent = std::function<void(TObject* Sender, const String& str1, const String& str2, Integer& Res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, Integer ACol, Integer Row1, Integer Row2, Integer& Res)>;
using TCalcFooterEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using THasComboEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool& HasComboBox)>;
using THasSpinEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool& HasSpinEdit)>;
using TGetEditorTypeEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor)>;
using TIsFixedCellEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, bool& IsFixed)>;
using TCanEditCellEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, bool& CanEdit)>;
using TIsPasswordCellEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, bool& IsPassword)>;
using TWordWrapEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool& WordWrap)>;
using TGetCheckEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TCellCursorEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer X, Integer Y, TCursor& ACursor)>;
using TSearchFooterActionEvent =
    std::function<void(TObject* Sender, const String& Value, Integer ACol, Integer ARow, TSearchAction SearchAction)>;
using TButtonClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow)>;
using TExpandClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool Expanded)>;
using TClickCellEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol)>;
using TRowChangedEvent = std::function<void(TObject* Sender, Integer OldRow, Integer NewRow)>;
using TCellValueEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TEditChangeEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;
using TDateTimeChangeEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TDateTime ADateTime)>;
using TFixedEditEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TGridFixedCellEditor& AEditor, TStrings* Values)>;
using TSelectionChangedEvent =
    std::function<void(TObject* Sender, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)>;
using TAutoDeleteRowEvent = std::function<void(TObject* Sender, Integer ARow)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, Integer ACol, bool& Allow)>;
using TRowSizeEvent = std::function<void(TObject* Sender, Integer ARow, bool& Allow)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, Integer ACol, Integer& AWidth)>;
// A column or row about to move (OnColumnMove, OnRowMove) or a drop place it passes (the -ing
// events): Allow false refuses it.
using TMoveAllowEvent = std::function<void(TObject* Sender, Integer Index, bool& Allow)>;
using TCanAddRowEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TCanInsertRowEvent = std::function<void(TObject* Sender, Integer ARow, bool& CanInsert)>;
using TCanDeleteRowEvent = std::function<void(TObject* Sender, Integer ARow, bool& CanDelete)>;
using TRadioClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AIdx)>;
using TCheckBoxChangeEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool State)>;
using TColorSelectEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TColor Color, const String& Value)>;
using TImageSelectEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer Index)>;
using TRatingChangeEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, double& NewRate, bool& Allow)>;
// The pointer's press on cells and their controls.
using TCanClickCellEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, bool& Allow)>;
using TCheckBoxClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool State)>;
using TRadioClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AIdx)>;
using TAnchorClickEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor, bool& AutoHandle)>;
// The pointer entering and leaving a mark-up anchor, and the hint text shown for it.
using TAnchorEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor)>;
using TAnchorHintEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, String& Anchor)>;
using TNodeAllowEvent = std::function<void(TObject* Sender, Integer ARow, Integer ARowReal, bool& Allow)>;
using TNodeEvent = std::function<void(TObject* Sender, Integer ARow, Integer ARowReal)>;
using TControlClickEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& CtrlID,
                                              const String& CtrlType, const String& CtrlVal)>;
// A mark-up element's inline editors: a combo's list filled before it drops, its choice, and
// the value written back into the cell's mark-up.
using TControlComboListEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& CtrlID, const String& CtrlType,
                       const String& CtrlVal, TStrings* Values, bool& Edit, Integer& DropCount)>;
using TControlComboSelectEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, Integer ItemIndex,
                                                    const String& CtrlID, const String& CtrlValue)>;
using TSearchEditChangeEvent = std::function<void(TObject* Sender, const String& Value, bool& DefaultSearch)>;
// The combo and spin editors' reports.
using TComboChangeEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AItemIndex, const String& ASelection)>;
using TComboObjectChangeEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AItemIndex,
                                                   const String& ASelection, TObject* AObject)>;
using TSpinClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AValue, bool UpDown)>;
using TFloatSpinClickEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, double AValue, bool UpDown)>;
using TDateTimeSpinClickEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TDateTime AValue, bool UpDown)>;
using TUnitChangedEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& AUnit)>;
// ARow is the column or row number the dragged thumb stands for.
using TScrollHintEvent = std::function<void(TObject* Sender, Integer ARow, String& HintStr)>;
using TDragScrollEvent = std::function<void(TObject* Sender, Integer TopRow, Integer LeftCol,
                                            TDragScrollDirections& DragScrollDir, bool& CanScroll)>;
using TEndSizeEvent = std::function<void(TObject* Sender, Integer Index)>;
// The mouse's release, double click and right click (grid/interaction/ext_string_grid_mouse_*.cpp).
using TCanSortEvent = std::function<void(TObject* Sender, Integer ACol, bool& DoSort)>;
using TClickSortEvent = std::function<void(TObject* Sender, Integer ACol)>;
using TRadioClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AIdx)>;
using TCanShowFixedDropDownEvent = std::function<void(TObject* Sender, Integer ACol, bool& CanShow)>;
using TOleDragEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& Data, bool& Allow)>;
using TOleDragStopEvent = std::function<void(TObject* Sender, Integer OLEEffect)>;
using TOleDragOverEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, bool& Allow)>;
using TOleDropFileEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& FileName, bool& Allow)>;
using TOleDropURLEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& URL, bool& Allow)>;
using TOleDropColEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, Integer DropCol)>;
using TOleDroppedEvent = std::function<void(TObject* Sender, const TGridRect& ARect)>;
using TFixedDropDownClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TPopupMenu*& Menu,
                                                    bool& KeepFixedCellHighlighted)>;
using TColumnSizingEvent = std::function<void(TObject* Sender, Integer ACol, Integer ColumnSize)>;
using TScrollCellEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer Position, Integer Min, Integer Max)>;
using TGroupCalcEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer FromRow, Integer ToRow, double& Res)>;
using TCustomFilterEvent = std::function<void(TObject* Sender, Integer ARow, bool& AcceptRow)>;
using TGridProgressEvent = std::function<void(TObject* Sender, int16_t Progress)>;
using TGetColumnFilterEvent = std::function<void(TObject* Sender, Integer Column, TStrings* Filter)>;
using TFilterSelectEvent = std::function<void(TObject* Sender, Integer Column, Integer ItemIndex,
                                              const String& FriendlyName, String& FilterCondition)>;
using TFilterCheckEvent = std::function<void(TObject* Sender, Integer Column, Integer ItemIndex, const String& FriendlyName,
                                             String& FilterCondition, TDropCheckList* CheckList)>;

// A selection listener: told the column and row of each new current cell.
class ITExtStringGridSelect {
public:
    virtual void SelectionChanged(Integer ACol, Integer ARow) = 0;

protected:
    ~ITExtStringGridSelect() = default;
};
using TRowDisjunctSelectEvent = std::function<void(TObject* Sender, Integer ARow, bool AState, bool& Allow)>;
using TRowDisjunctSelectedEvent = std::function<void(TObject* Sender, Integer ARow)>;
using TCellsChangedEvent = std::function<void(TObject* Sender, const TGridRect& R)>;
using TGridGradientEvent =
    std::function<void(TObject* Sender, Integer ARow, Integer ACol, TColor& Color, TColor& ColorTo,
                       TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)>;
using TFloatFormatEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool& IsFloat, String& FloatFormat)>;
// Printing: the page range before a job, a page's start and end, forced breaks, cancelling,
// printed sizes, the fit scale and the page number's text.
using TPrintStartEvent = std::function<void(TObject* Sender, Integer NrOfPages, Integer& FromPage, Integer& ToPage)>;
using TPrintPageEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, Integer PageNr, Integer PageXSize, Integer PageYSize)>;
using TPrintNewPageEvent = std::function<void(TObject* Sender, Integer ARow, bool& NewPage)>;
using TPrintPageDoneEvent = std::function<void(TObject* Sender, TCanvas* Canvas, Integer LastRow, Integer LastRowOffset,
                                               Integer LastPage, Integer PageXSize, Integer PageYSize)>;
using TPrintCancelEvent = std::function<void(TObject* Sender, Integer PageNr, bool& Cancel)>;
using TPrintColumnWidthEvent = std::function<void(TObject* Sender, Integer ACol, Integer& Width)>;
using TPrintRowHeightEvent = std::function<void(TObject* Sender, Integer ARow, Integer& Height)>;
using TFitToPageEvent = std::function<void(TObject* Sender, double& ScaleFactor, bool& Allow)>;
using TPrintGetPageNumEvent =
    std::function<void(TObject* Sender, Integer PageNum, Integer PageColNum, String& PageNumString)>;
using TCustomCellSizeEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow, TPoint& ASize, bool Printing)>;
using TCustomCellDrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow,
                                                TGridDrawState AState, TRect ARect, bool Printing)>;
// Paints a footer cell (or, with fsCustomPaint, the whole footer); Sender is the footer's panel.
using TFooterPaintEvent = std::function<void(TObject* Sender, Integer AColumn, TCanvas* Canvas, TRect ARect)>;
using TGridBorderPropEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, TPen* LeftPen,
                                                TPen* TopPen, TPen* RightPen, TPen* BottomPen)>;
using TCellValidateEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value, bool& Valid)>;
using TCellsChangedEvent = std::function<void(TObject* Sender, const TGridRect& R)>;
using TCellNotifyEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow)>;
using TAutoAdvanceEvent = std::function<void(TObject* Sender, Integer OldRow, Integer OldCol, Integer& NewRow,
                                             Integer& NewCol, bool& Allow)>;
using TCellChangingEvent =
    std::function<void(TObject* Sender, Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool& Allow)>;
using TIndexChangingEvent = std::function<void(TObject* Sender, Integer OldIndex, Integer NewIndex, bool& Allow)>;
using TAutoAddEvent = std::function<void(TObject* Sender, Integer AIndex)>;
using TClipboardAllowEvent = std::function<void(TObject* Sender, bool& Allow)>;
using TClipboardBeforePasteCellEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value, bool& Allow)>;
using TClipboardAfterPasteCellEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;
using TSelectionResizeEvent =
    std::function<void(TObject* Sender, const TGridRect& OrigSelection, const TGridRect& NewSelection)>;

struct TPasteJournal;

class TExtStringGrid : public TBaseGrid, public TSettingsGrid {
    friend class TExtInplaceEdit;
    friend class TGridCombo;
    friend class TGridSpin;
    friend class TGridCheckBox;
    friend class TControlEdit;
    friend class TControlCombo;
    friend class TGridTransEdit;
    friend class TGridTransCombo;
    friend bool MarkupEditorEndKey(TWinControl& Editor, Char& Key);
    friend struct TSpecialEditorAccess;

public:
    // ===== life cycle ===========================================================================
    explicit TExtStringGrid(TComponent* AOwner);
    ~TExtStringGrid() override;
    String ClassName() const override { return u"TExtStringGrid"; }
    // Settings, dimensions, sizes and cells from another string grid; anything else is ignored.
    void Assign(TPersistent* Source) override;
    // Only the cells, through the cell stream.
    virtual void AssignCells(TPersistent* Source);
    void Loaded() override;
    void Invalidate() override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void Resize() override;
    // The scratch font of the cell, or the grid's font for a cell without properties; overwritten
    // by the next call.
    TFont* GetCellFont(Integer ACol, Integer ARow);
    // Shows or disables the window scroll bars by ScrollBarAlways when everything fits.
    void ApplyScrollBarAlways(bool Force);
    // The owner form's resize handler while the grid lives (OwnerFormResize).
    void FormResize(TObject* Sender);
    void OwnerFormResize(TObject* Sender) { FormResize(Sender); }
    TForm* FindParentForm(TControl* Control) const;
    // The version as four dotted numbers of GetVersionNr; writing it changes nothing.
    String Version() const;
    void SetVersion(const String& /*Value*/) {}
    // The common controls count as version 6: the themed look is available.
    bool IsThemed() const { return FIsComCtl6; }

    // ===== settings objects (owned; the setters copy into them) =================================
    TFocusHelper* FocusHelper() const { return m_focusHelper.get(); }
    TSearchFooter* SearchFooter() const { return m_searchFooter.get(); }
    TFloatingFooter* FloatingFooter() const { return m_floatingFooter.get(); }
    TPrintSettings* PrintSettings() const { return m_printSettings.get(); }
    THTMLSettings* HTMLSettings() const { return m_htmlSettings.get(); }
    TSortSettings* SortSettings() const { return m_sortSettings.get(); }
    TDragDropSettings* DragDropSettings() const { return m_dragDropSettings.get(); }
    TDragScrollOptions* DragScrollOptions() const { return m_dragScrollOptions.get(); }
    TControlLook* ControlLook() const { return m_controlLook.get(); }
    TNavigation* Navigation() const { return m_navigation.get(); }
    TColumnSize* ColumnSize() const { return m_columnSize.get(); }
    TCellNode* CellNode() const { return m_cellNode.get(); }
    TBands* Bands() const { return m_bands.get(); }
    TSizeWhileTyping* SizeWhileTyping() const { return m_sizeWhileTyping.get(); }
    TMouseActions* MouseActions() const { return m_mouseActions.get(); }
    TGrouping* Grouping() const { return m_grouping.get(); }
    TStringList* ColumnHeaders() const { return m_columnHeaders.get(); }
    void SetColumnHeaders(TStrings* Value);
    THTMLPictureCache* ImageCache() const { return m_imageCache.get(); }
    TFont* FixedFont() const { return m_fixedFont.get(); }
    void SetFixedFont(TFont* Value);
    TFont* ActiveCellFont() const { return m_activeCellFont.get(); }
    void SetActiveCellFont(TFont* Value);
    TStringList* RowHeaders() const { return m_rowHeaders.get(); }
    void SetRowHeaders(TStrings* Value);
    TStringList* LookupItems() const { return m_lookupItems.get(); }
    void SetLookupItems(TStrings* Value);
    TSortIndexList& SortIndexes() override;
    TIntList* MergedColumns() const { return m_mergedColumns.get(); }
    TBitmap* RowIndicator() const { return m_rowIndicator.get(); }
    void SetRowIndicator(TBitmap* Value);
    TBackGround* BackGround() const { return m_backGround.get(); }
    TGridProgressAppearance* ProgressAppearance() const { return m_progressAppearance.get(); }
    void SetProgressAppearance(TGridProgressAppearance* Value);
    TSyncGrid* SyncGrid() const { return m_syncGrid.get(); }
    TFilter* Filter() const { return m_filter.get(); }
    TBalloonSettings* Balloon() const { return m_balloon.get(); }
    TShowModified* ShowModified() const { return m_showModified.get(); }
    TIntList* IgnoreColumns() const { return m_ignoreColumns.get(); }
    TFilterDropDown* FilterDropDown() const { return m_filterDropDown.get(); }
    TStringList* FilterList() const { return m_filterList.get(); }
    // Change notifiers: listed once, never owned.
    void RegisterNotifier(TGridChangeNotifier* ANotifier);
    void UnRegisterNotifier(TGridChangeNotifier* ANotifier);
    // One selection listener at a time, never owned; unregistering clears it whatever is passed.
    void RegisterSelListener(ITExtStringGridSelect* Listener) { FISelect = Listener; }
    void UnRegisterSelListener(ITExtStringGridSelect* /*Listener*/) { FISelect = nullptr; }
    ITExtStringGridSelect* SelListener() const { return FISelect; }
    // Display settings with effects (ext_string_grid_settings.cpp); read through the views, set
    // through the setters.
    // The space between a cell's edge and its text; repaints. UpdateXYOffset stores only.
    const TPoint& XYOffset = m_xyOffset;
    void SetXYOffset(TPoint Value);
    void UpdateXYOffset(Integer X, Integer Y) { m_xyOffset = TPoint{X, Y}; }
    // The mark-up's highlight pair, program-wide: the last grid to change either sets both for
    // every grid.
    const TColor& HighlightColor = m_highlightColor;
    void SetHighlightColor(TColor Value);
    const TColor& HighlightTextColor = m_highlightTextColor;
    void SetHighlightTextColor(TColor Value);
    // Stores, then shows or disables the scroll bars at once.
    const TScrollBarAlways& ScrollBarAlways = m_scrollBarAlways;
    void SetScrollBarAlways(TScrollBarAlways Value);
    // Follows the office theme: applied at once when switched on, and again on each theme
    // change the window hears; the search footer's buttons follow the switch.
    const bool& AutoThemeAdapt = m_autoThemeAdapt;
    void SetAutoThemeAdapt(bool Value);

    // ===== what the settings objects ask (TSettingsGrid) ========================================
    void Repaint() override;
    void RepaintCell(Integer ACol, Integer ARow) override;
    void RepaintRow(Integer ARow) override;
    void RepaintCol(Integer ACol);
    void RepaintRect(const TGridRect& R);
    void RepaintActiveHeaders(Integer OldCol, Integer OldRow, Integer NewCol, Integer NewRow);
    bool HasParentWindow() const override;
    void StretchColumnToClient(Integer ACol) override;
    void StretchRightColumn();
    bool RegisterDropTarget() override;
    void RevokeDropTarget() override;
    void SetOleRtfAcceptFlag(bool Value) override;

    // ===== control look and colours =============================================================
    TGridLook Look() const { return FLook; }
    void SetLook(TGridLook Value);
    String GetLookName(TGridLook Value) const;
    virtual void SetStyle(TZEQStyle AStyle);
    void SetComponentStyle(TZEQStyle AStyle);
    // The fixed-cell colours of an XP colour scheme; the flat look of five colour tones.
    void SetTheme(TXPColorScheme Scheme);
    void SetColorTones(const TColorTones& ATones);
    const TColorTones& ColorTones() const { return FTones; }
    void AdaptToOfficeTheme();
    void ApplyAppStyleColors();
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor Value);
    void PaintColoredBorder();
    TScrollType ScrollType() const { return m_scrollType; }
    void SetScrollType(TScrollType Value);
    TColor ScrollColor() const { return m_scrollColor; }
    void SetScrollColor(TColor Value);
    Integer ScrollWidth() const { return m_scrollWidth; }
    void SetScrollWidth(Integer Value);
    bool ScrollProportional() const { return m_scrollProportional; }
    void SetScrollProportional(bool Value);
    // The colour of the four column-move arrows, read from the up arrow.
    TColor ArrowColor() const;
    void SetArrowColor(TColor Value);
    TColor SelectionColor() const { return m_selectionColor; }
    void SetSelectionColor(TColor Value);
    TColor SelectionColorTo() const { return m_selectionColorTo; }
    void SetSelectionColorTo(TColor Value);
    TColor SelectionTextColor() const { return m_selectionTextColor; }
    void SetSelectionTextColor(TColor Value);
    bool ShowDesignHelper() const { return m_showDesignHelper; }
    void SetShowDesignHelper(bool Value);
    // Percent of the selection colour in a selected cell's own colour, kept within 0 .. 100.
    Integer SelectionColorMixerFactor() const { return m_selectionColorMixerFactor; }
    void SetSelectionColorMixerFactor(Integer Value);
    // The spreadsheet way of working: a selection rectangle with its resize handle, smart
    // clipboard, range selection and editing. Setting it applies them whatever the value; False
    // does not take them back, so a caller's own choices made after it are kept.
    bool SpreadSheet() const { return m_spreadSheet; }
    void SetSpreadSheet(bool Value);
    TColor ZEQGradientFrom() const { return m_zeqGradientFrom; }
    void SetZEQGradientFrom(TColor Value) override;
    TColor ZEQGradientTo() const { return m_zeqGradientTo; }
    void SetZEQGradientTo(TColor Value) override;
    TColor ZEQGradientMirrorFrom() const { return m_zeqGradientMirrorFrom; }
    void SetZEQGradientMirrorFrom(TColor Value) override;
    TColor ZEQGradientMirrorTo() const { return m_zeqGradientMirrorTo; }
    void SetZEQGradientMirrorTo(TColor Value) override;
    TColor ZEQGradientHoverFrom() const { return m_zeqGradientHoverFrom; }
    void SetZEQGradientHoverFrom(TColor Value) override { m_zeqGradientHoverFrom = Value; }
    TColor ZEQGradientHoverTo() const { return m_zeqGradientHoverTo; }
    void SetZEQGradientHoverTo(TColor Value) override { m_zeqGradientHoverTo = Value; }
    TColor ZEQGradientHoverMirrorFrom() const { return m_zeqGradientHoverMirrorFrom; }
    void SetZEQGradientHoverMirrorFrom(TColor Value) override { m_zeqGradientHoverMirrorFrom = Value; }
    TColor ZEQGradientHoverMirrorTo() const { return m_zeqGradientHoverMirrorTo; }
    void SetZEQGradientHoverMirrorTo(TColor Value) override { m_zeqGradientHoverMirrorTo = Value; }
    TColor ZEQGradientHoverBorder() const { return m_zeqGradientHoverBorder; }
    void SetZEQGradientHoverBorder(TColor Value) override { m_zeqGradientHoverBorder = Value; }
    TColor ZEQGradientDownFrom() const { return m_zeqGradientDownFrom; }
    void SetZEQGradientDownFrom(TColor Value) override { m_zeqGradientDownFrom = Value; }
    TColor ZEQGradientDownTo() const { return m_zeqGradientDownTo; }
    void SetZEQGradientDownTo(TColor Value) override { m_zeqGradientDownTo = Value; }
    TColor ZEQGradientDownMirrorFrom() const { return m_zeqGradientDownMirrorFrom; }
    void SetZEQGradientDownMirrorFrom(TColor Value) override { m_zeqGradientDownMirrorFrom = Value; }
    TColor ZEQGradientDownMirrorTo() const { return m_zeqGradientDownMirrorTo; }
    void SetZEQGradientDownMirrorTo(TColor Value) override { m_zeqGradientDownMirrorTo = Value; }
    TColor ZEQGradientDownBorder() const { return m_zeqGradientDownBorder; }
    void SetZEQGradientDownBorder(TColor Value) override { m_zeqGradientDownBorder = Value; }
    TColor ActiveCellColor() const { return m_activeCellColor; }
    void SetActiveCellColor(TColor Value);
    TColor ActiveCellColorTo() const { return m_activeCellColorTo; }
    void SetActiveCellColorTo(TColor Value);
    bool ActiveCellShow() const { return m_activeCellShow; }
    void SetActiveCellShow(bool Value);

    // ===== painting: a cell's looks and its painter (ext_string_grid_visual.cpp, _paint.cpp) =====
    void GetVisualProperties(Integer ACol, Integer ARow, TGridDrawState& AState, bool Print, bool Select,
                             bool Remap, TBrush& ABrush, TFont& AFont, TCellLook& Look) override;
    // The font alone: fixed or normal font, the cell's own font, then GetCellColor.
    void GetFontProperties(Integer ACol, Integer RCol, Integer ARow, TGridDrawState& AState, TFont& AFont,
                           TBrush& ABrush, bool Remap);
    // The cell's body: its face, built and painted (cell_painter.h).
    void PaintCellBody(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect,
                       TGridDrawState AState) override;
    // The face of a cell in the draw state its body is painted in: every read of the grid its
    // painting needs, as a value the free painter DrawCellFace paints on any canvas.
    TCellFace BuildCellFace(Integer ACol, Integer ARow, TGridDrawState AState);
    // Dotted XOR lines while a column or row is sized: drawn twice, they are gone. On the grid's
    // canvas unless another is given: at once on the window's own pixels.
    void DrawColSizingLine(Integer X, TCanvas* ACanvas = nullptr);
    void DrawRowSizingLine(Integer Y, TCanvas* ACanvas = nullptr);
    void DrawSortIndicator(TCanvas& ACanvas, Integer ACol, Integer Y, Integer X);
    // Count radio items with their captions (Items), the item Checked (0-based; -1: the item whose
    // caption is the cell's text) drawn checked, on any canvas (the screen's or a printer's, at
    // its Scale), stacked upward when Upward.
    void DrawRadioGlyph(TCanvas& ACanvas, const TRect& R, Integer Count, Integer Checked, bool Horizontal,
                        bool Disabled, TStrings* Items, bool Selected, Integer ACol, Integer ARow,
                        TControlStyle Style, double Scale, bool Upward);
    bool EnhTextSize = false;
    TGridGradientEvent OnGetCellGradient;
    TFloatFormatEvent OnGetFloatFormat;
    TCustomCellDrawEvent OnCustomCellBkgDraw;
    TCustomCellDrawEvent OnCustomCellDraw;
    TGridBorderPropEvent OnGetCellBorderProp;

    // ===== dimensions and the current cell (displayed indexes) ==================================
    Integer RowCount() const { return TBaseGrid::RowCount(); }
    // A lower count cuts off the rows past it, the hidden ones among and after them too.
    void SetRowCount(Integer Value);
    // The count alone, for a change that follows rows the caller took out, removed or took back
    // itself: the hidden rows, already where they belong, stay hidden.
    void ChangeRowCount(Integer Value);
    Integer ColCount() const { return TBaseGrid::ColCount(); }
    void SetColCount(Integer Value);
    Integer FixedRows() const override;
    void SetFixedRows(Integer Value);
    Integer FixedCols() const;
    void SetFixedCols(Integer Value);
    Integer FixedFooters() const { return FFixedFooters; }
    void SetFixedFooters(Integer Value);
    Integer FixedRightCols() const { return FFixedRightCols; }
    void SetFixedRightCols(Integer Value);
    // The fixed right columns are the last FixedRightCols stored ones; on screen only the shown
    // ones among them are fixed, so a hidden one leaves no shown data column fixed in its place.
    // Every bound between displayed data and fixed right columns is ColCount() minus this.
    Integer VisibleFixedRightCols() const;
    Integer DefaultRowHeight() const { return TBaseGrid::DefaultRowHeight(); }
    void SetDefaultRowHeight(Integer Value);
    Integer FixedRowHeight() const { return m_fixedRowHeight; }
    void SetFixedRowHeight(Integer Value);
    Integer FixedColWidth() const;
    void SetFixedColWidth(Integer Value);
    TAlignment DefaultAlignment() const { return m_defaultAlignment; }
    void SetDefaultAlignment(TAlignment Value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool Value);
    void SetCol(Integer Value);
    Integer GetRowEx() const { return Row(); }
    void SetRowEx(Integer Value);
    // Row := and TopRow := go through the grid's own setters.
    void SetRow(Integer Value) { SetRowEx(Value); }
    Integer GetTopRowEx() const { return TopRow(); }
    void SetTopRowEx(Integer Value);
    void SetTopRow(Integer Value) { SetTopRowEx(Value); }
    Integer GetRealCol() const;
    Integer AllRowCount() const;
    Integer AllColCount() const;
    void AppendRow();
    void BeginUpdate();
    void EndUpdate();
    void FocusCell(Integer ACol, Integer ARow);
    void ScrollInView(Integer ACol, Integer ARow);
    void KeepLastRowAboveSearchPanel();
    // ScrollInView's last step: the row it showed kept above a visible search panel.
    void ScrollAboveSearchPanel(Integer ARow);

    // ===== hidden columns and rows, index mapping ===============================================
    Integer TotalColCount() const override;
    Integer DisplColIndex(Integer ACol) const override;
    Integer RealColIndex(Integer ACol) const { return FColumnVisibility.RealColIndex(DispCol(ACol)).Value(); }
    Integer StoredColOf(Integer ShownCol) const override { return RealColIndex(ShownCol); }
    Integer MapDisplToRealCol(Integer ACol) const;
    Integer MapRealToDisplCol(Integer ACol) const;
    Integer RealRowIndex(Integer ARow) const;
    Integer DisplRowIndex(Integer ARow) const;
    Integer MapDisplToRealRow(Integer ARow) const;
    Integer MapRealToDisplRow(Integer ARow) const;
    bool IsHiddenColumn(Integer ACol) const;
    bool IsHiddenRow(Integer ARow) const;
    Integer NumHiddenColumns() const;
    Integer NumHiddenRows() const;
    void HideColumn(Integer ColIndex);
    void UnHideColumn(Integer ColIndex);
    void UnHideColumnsAll();
    void HideRows(Integer FromRow, Integer ToRow);
    void HideColumns(Integer FromCol, Integer ToCol);
    void UnHideColumns(Integer FromCol, Integer ToCol);
    Integer TotalRowCount() const;
    void HideRow(Integer RowIndex);
    void HideRowsEx(Integer FromRow, Integer ToRow);
    // Hides the listed displayed rows (ascending) as one new filter level.
    void HideRowList(const TIntList& RowList);
    void UnHideRow(Integer RowIndex);
    void UnHideRows(Integer FromRow, Integer ToRow);
    void UnHideRowsAll();
    void UnHideRowList();
    // The cell range whole-grid exports store, in shown columns.
    Integer SaveStartCol() const;
    Integer SaveEndCol() const;
    Integer SaveColCount() const;
    Integer SaveStartRow() const;
    Integer SaveEndRow() const;
    Integer SaveRowCount() const;
    bool IsIgnoredColumn(Integer ACol) const;
    void SetColumnOrder();
    void ResetColumnOrder();
    String GetCellsEx(Integer ACol, Integer ARow);
    void SetCellsEx(Integer ACol, Integer ARow, const String& Value);
    TObject* RealRowGridObject(Integer ACol, Integer ARow) const;
    String GetStrippedCell(Integer ACol, Integer ARow);
    // The undo record's rows, the hidden ones among them (their items keep the store rows).
    uint32_t RealRowIdentity(Integer ARow) override;
    TRowPlace FindRowIdentity(uint32_t Identity, Integer Hint, bool Search = true) const override;
    void FindRowIdentities(std::unordered_map<uint32_t, Integer>& RealOf) const override;
    Integer RealRowOf(Integer ARow) const override { return NumHiddenRows() > 0 ? RealRowIndex(ARow) : ARow; }
    Integer ShownRowOf(Integer ARow) const override
    {
        return NumHiddenRows() == 0 ? ARow : IsHiddenRow(ARow) ? -1 : DisplRowIndex(ARow);
    }
    TCellProperties* RealRowProperties(Integer ACol, Integer ARow) const override
    {
        return ARow < TotalRowCount() ? static_cast<TCellProperties*>(RealRowGridObject(ACol, ARow)) : nullptr;
    }
    TCellProperties* HiddenRowCellProperties(Integer ACol, Integer ARow) override;
    String HiddenRowCell(Integer ACol, Integer ARow) override;
    void SetHiddenRowCell(Integer ACol, Integer ARow, const String& Value) override;
    void SetCellCheckState(Integer ACol, Integer ARow, TCheckBoxState State) override;
    void SetCellChoice(Integer ACol, Integer ARow, Integer Index) override;
    std::unique_ptr<TCellProperties> TakeCellProperties(Integer ACol, Integer ARow) override;
    void PutCellProperties(Integer ACol, Integer ARow, std::unique_ptr<TCellProperties> Value) override;
    // An open edit ends before an undo or redo step as before a layout change: accepted, it is the
    // newest step; refused, the edit ends with the cell's own text, and the text typed taken back
    // is the step.
    bool EndEditBeforeUndoStep() override;
    // The cells an undo or redo step wrote are changed cells as an edit's are: the grid is
    // modified, OnCellsChanged and the notifiers hear of them, the footer is calculated again.
    void UndoStepWrote(const TGridRect& Cells) override;

    // ===== typed values =========================================================================
    Integer GetInts(Integer ACol, Integer ARow);
    void SetInts(Integer ACol, Integer ARow, Integer Value);
    Integer GetAllInts(Integer ACol, Integer ARow);
    void SetAllInts(Integer ACol, Integer ARow, Integer Value);
    double GetFloats(Integer ACol, Integer ARow);
    void SetFloats(Integer ACol, Integer ARow, double Value);
    double GetAllFloats(Integer ACol, Integer ARow);
    void SetAllFloats(Integer ACol, Integer ARow, double Value);
    TDateTime GetDates(Integer ACol, Integer ARow);
    void SetDates(Integer ACol, Integer ARow, TDateTime Value);
    TDateTime GetTimes(Integer ACol, Integer ARow);
    void SetTimes(Integer ACol, Integer ARow, TDateTime Value);
    String GetCtrlVal(Integer ACol, Integer ARow, const String& ID);
    void SetCtrlVal(Integer ACol, Integer ARow, const String& ID, const String& Value);

    // ===== headers and the print layout =========================================================
    void ShowColumnHeaders();
    void ClearColumnHeaders();
    void ShowRowHeaders();
    void ClearRowHeaders();
    Integer GetPrintColWidth(Integer ACol) const;
    Integer GetPrintColOffset(Integer ACol) const;
    void SplitColumnCells(Integer ColIndex);
    void MergeColumnCells(Integer ColIndex, bool MainMerge);
    void SplitAllColumnCells();
    void MergeAllColumnCells();

    // ===== printing and preview (grid/exchange/ext_string_grid_print*.cpp) =====================
    // Ranges are displayed columns and rows. A job goes to the system printer; a preview draws one
    // page (PreviewPage) scaled into Displayrect of any canvas; a draw puts the first page into
    // DrawRect. The layout works in tenths of a millimetre on the canvas's MM_LOMETRIC mapping, so
    // the page heights and offsets the events hand over are negated distances from the top. A
    // range is cut to the grid; one without columns there, or reaching past displayed column 511,
    // raises EExtGridError before anything starts. A range without rows, or selected-only printing
    // with nothing selected, prints no sheet and previews no page.
    void Print();
    void PrintSelection();
    void PrintRect(const TGridRect& Gridrect);
    void PrintSelectedRows();
    void PrintSelectedCols();
    void PrintPreview(TCanvas& Canvas, const TRect& Displayrect);
    void PrintPreviewRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Gridrect);
    void PrintPreviewSelection(TCanvas& Canvas, const TRect& Displayrect);
    void PrintPreviewSelectedRows(TCanvas& Canvas, const TRect& Displayrect);
    void PrintPreviewSelectedCols(TCanvas& Canvas, const TRect& Displayrect);
    void PrintDraw(TCanvas& Canvas, const TRect& DrawRect);
    void PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& Gridrect);
    // The page a preview draws: reading gives the first page of the range printed, writing sets
    // the range to that page alone.
    Integer PreviewPage() const { return FPrintPageFrom; }
    void SetPreviewPage(Integer Value);
    Integer PrintPageTo() const { return FPrintPageTo; }
    // Results of the last layout: pages, the page, the last strip's width and columns.
    Integer PrintNrOfPages() const { return FPrintPageNum; }
    const TRect& PrintPageRect() const { return m_printPageRect; }
    Integer PrintPageWidth() const { return m_printPageWidth; }
    Integer PrintColStart() const { return m_printColStart; }
    Integer PrintColEnd() const { return m_printColEnd; }
    bool IsPrintPreview() const { return m_isPrintPreview; }
    // No counting pass: the page total stays unknown and the layout stops after the last page
    // asked for.
    bool FastPrint = false;
    TPrintStartEvent OnPrintStart;
    TPrintPageEvent OnPrintPage;
    TPrintNewPageEvent OnPrintNewPage;
    TPrintPageDoneEvent OnPrintPageDone;
    TPrintCancelEvent OnPrintCancel;
    TPrintColumnWidthEvent OnPrintSetColumnWidth;
    TPrintRowHeightEvent OnPrintSetRowHeight;
    TFitToPageEvent OnFitToPage;
    TPrintGetPageNumEvent OnPrintGetPageNum;
    TCustomCellSizeEvent OnCustomCellSize;

protected:
    // The printer a job goes to: the system printer.
    virtual TGridPrintDevice& PrintDevice();

private:
    friend struct TPrintPass;
    void RunPrintJob(const TGridRect& Range, bool SelectedOnly);
    void RunPrintPreview(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Range, bool SelectedOnly);
    // The part of Range inside the grid; EExtGridError when it holds no column, or one past
    // displayed column 511.
    TGridRect PrintRangeInGrid(const TGridRect& Range) const;
    // Whether the range being printed holds a row and a column that print.
    bool PrintRangeHoldsCells() const;
    // Mode 0 draws a preview page, 1 draws on a printer or canvas, 2 and 3 count the pages of a
    // job and of a preview. The pages laid out.
    Integer PrintGridPages(TCanvas& Canvas, Integer Mode, bool SelectedOnly, Integer Total);
    void PrintStrip(TPrintPass& Pass);
    // How many fixed columns a strip starting at displayed column First repeats before its own.
    Integer PrintRepeatedCols(Integer First) const;
    bool PrintStripRow(TPrintPass& Pass, Integer& Row, Integer& Y, Integer Step);
    void NextPrintPage(TPrintPass& Pass);
    bool PrintableRow(Integer ARow) const;
    bool PrintableCol(Integer ACol) const;
    void CalcPrintColWidths();
    Integer CalcPrintRowHeights(Integer ARow);
    // The cells of a row at Y over displayed columns First..Last; the row step.
    Integer PrintPageCells(Integer Y, Integer First, Integer Last, Integer ARow);
    void PlanPrintCell(TPrintCellPlan& Cell, Integer Y, Integer Step);
    void PrintCellBackgrounds(const std::vector<std::unique_ptr<TPrintCellPlan>>& Cells);
    void QueuePrintCellSides(const TPrintCellPlan& Cell);
    void FlushPrintLines();
    Integer PrintMergeHeight(Integer From, Integer To) const;
    void PrintCellContent(TPrintCellPlan& Cell);
    void PrintPlainText(String Text, const TRect& R, Integer ARow, bool Wrap, Integer Angle, TAlignment HA,
                        TVAlignment VA, bool Merged);
    void PrintCellGraphic(Integer ACol, Integer ARow, TCellGraphic& G, const TRect& R, TColor Back);
    // Header and footer of the page; the height of a mark-up title at the top.
    Integer PrintHeaderFooter();
    String PrintPageNumber();
    String PrintMarkupTitle() const;
    Integer PrintMarkupTitleBand(const String& Title, Integer Top, Integer Bottom, bool Draw);
    void PrintPageFrame(Integer Y);
    // A cell's room in print units (real column).
    TPoint MeasurePrintCell(Integer ACol, Integer ARow);
    TPoint MeasurePrintText(Integer ACol, Integer ARow, const String& Text);
    String PrintCellText(Integer ACol, Integer ARow, TCellTextKind& Kind);

    Integer FPrintPageFrom = 1;
    Integer FPrintPageTo = 1;
    Integer FPrintPageNum = 0;
    TGridRect FPrintRect;
    TRect PrevRect;
    double Fontscalefactor = 1.0;
    TRect m_printPageRect;
    Integer m_printPageWidth = 0;
    Integer m_printColStart = 0;
    Integer m_printColEnd = 0;
    bool m_isPrintPreview = false;
    // The layout running, with its working values.
    TPrintPass* m_printPass = nullptr;

public:

    // ===== cell graphics, checks and colours ====================================================
    TCellGraphic* CreateCellGraphic(Integer ACol, Integer ARow);
    bool RemoveCellGraphic(Integer ACol, Integer ARow);
    bool HasControlGraphic(Integer ACol, Integer ARow);
    bool HasDataGraphic(Integer ACol, Integer ARow);
    bool HasCheckBox(Integer ACol, Integer ARow);
    // By real row (hidden rows included); the tri-state form reports the three states, the
    // Boolean form checked for a tri-state box exactly at cbChecked.
    bool GetCheckBoxState(Integer ACol, Integer ARow, bool& State);
    bool IsChecked(Integer ACol, Integer ARow);
    bool HasRating(Integer ACol, Integer ARow);
    bool HasExpand(Integer ACol, Integer ARow);
    bool ToggleExpand(Integer ACol, Integer ARow);
    bool HasScrollBar(Integer ACol, Integer ARow);
    bool HasAutoRangeScrollBar(Integer ACol, Integer ARow);
    // Prop: X the page size, Y the range.
    void SetScrollProp(Integer ACol, Integer ARow, TPoint Prop);
    bool IsComment(Integer ACol, Integer ARow, String& Comment);
    bool IsInCheckBox(Integer ACol, Integer ARow, Integer X, Integer Y);
    void GetMarker(Integer ACol, Integer ARow, Integer& ErrPos, Integer& ErrLen);
    TStrings* GetRadioStrings(Integer ACol, Integer ARow);
    bool GetRadioIdx(Integer ACol, Integer ARow, Integer& Index);
    bool SetRadioIdx(Integer ACol, Integer ARow, Integer Index);
    void SelectNextRadioItem(Integer ACol, Integer ARow, bool Check);
    void SetRadioButtonColumnIndex(Integer ACol, Integer Index);
    // The image index of a ctImageList cell while GridImages is set, else -1.
    Integer GetImageIdx(Integer ACol, Integer ARow);
    void SetImageIdx(Integer ACol, Integer ARow, Integer Value);
    TColor GetShapeColor(Integer ACol, Integer ARow);
    void SetShapeColor(Integer ACol, Integer ARow, TColor Value);
    TIntList* GetCellImages(Integer ACol, Integer ARow);
    TPoint GetCellGraphicSize(Integer ACol, Integer ARow);
    TRect CellButtonRect(Integer ACol, Integer ARow);
    TRect CellExpandRect(Integer ACol, Integer ARow);
    void PushButton(Integer ACol, Integer ARow, bool Down);
    bool IsSummary(Integer ARow);
    void MarkSummaryRow(Integer ARow);
    bool GetReadOnly(Integer ACol, Integer ARow);
    TAlignment GetCellAlignment(Integer ACol, Integer ARow);
    TColor GetColors(Integer ACol, Integer ARow);
    void SetColors(Integer ACol, Integer ARow, TColor Value);
    void SetColorsTo(Integer ACol, Integer ARow, TColor Value);
    void SetFontColors(Integer ACol, Integer ARow, TColor Value);
    void SetRowColor(Integer ARow, TColor Value);
    void SetRowColorTo(Integer ARow, TColor Value);
    void SetRowFontColor(Integer ARow, TColor Value);
    void SetAlignments(Integer ACol, Integer ARow, TAlignment Value);
    // The per-cell property arrays (real column, displayed row): a read of a cell without
    // properties answers the fixed default and creates nothing, except WordWraps.
    TColor GetColorsTo(Integer ACol, Integer ARow);
    TColor GetFontColors(Integer ACol, Integer ARow);
    TAlignment GetAlignments(Integer ACol, Integer ARow);
    TCellGradientDirection GetGradients(Integer ACol, Integer ARow);
    void SetGradients(Integer ACol, Integer ARow, TCellGradientDirection Value);
    void SetReadOnly(Integer ACol, Integer ARow, bool Value);
    bool GetWordWraps(Integer ACol, Integer ARow);
    void SetWordWraps(Integer ACol, Integer ARow, bool Value);
    TFontStyles GetFontStyles(Integer ACol, Integer ARow);
    void SetFontStyles(Integer ACol, Integer ARow, TFontStyles Value);
    String GetFontNames(Integer ACol, Integer ARow);
    void SetFontNames(Integer ACol, Integer ARow, const String& Value);
    Integer GetFontSizes(Integer ACol, Integer ARow);
    void SetFontSizes(Integer ACol, Integer ARow, Integer Value);
    // Copies the font's name, size, style and colour into the cell's properties.
    void SetFonts(Integer ACol, Integer ARow, TFont* Value);
    TControl* GetCellControls(Integer ACol, Integer ARow);
    void SetCellControls(Integer ACol, Integer ARow, TControl* AControl);
    Integer CellControlCount() const;
    // A hidden column's width when it was hidden; a shown column's width.
    Integer GetAllColWidths(Integer ACol) const;
    String GetOriginalCells(Integer ACol, Integer ARow);
    void SetOriginalCells(Integer ACol, Integer ARow, const String& Value);
    // By the row order before the sorts (the sort cross-reference): row ARow of that order,
    // wherever the sorts put it; rows past the cross-reference are taken as they are.
    String GetUnSortedCells(Integer ACol, Integer ARow);
    void SetUnSortedCells(Integer ACol, Integer ARow, const String& Value);
    // The real row of the row the sorts put at ARow in the order before them.
    Integer SortedRowIndex(Integer ARow);
    // Where the sorts put row ARow of the order before them; the cross-reference's length when
    // it holds no such row, ARow itself before any sort.
    Integer UnSortedRowIndex(Integer ARow);
    Integer LinesInCell(Integer ACol, Integer ARow);
    // By real column and real row: a hidden row answers from its hidden-row item.
    String GetAllGridCells(Integer ACol, Integer ARow);
    void SetAllGridCells(Integer ACol, Integer ARow, const String& Value);
    TObject* GetAllObjects(Integer ACol, Integer ARow);
    void SetAllObjects(Integer ACol, Integer ARow, TObject* Value);
    TCellProperties* GetAllGridObject(Integer ACol, Integer ARow);
    TGridItemCells* HiddenRowTexts(Integer ARow);
    TSize GetCellTextSize(Integer ACol, Integer ARow, bool VS, bool SB);
    bool IsRotated(Integer ACol, Integer ARow);
    void HilightInGrid(bool CaseSensitive, const String& Text);
    void HilightInCol(bool CaseSensitive, const String& Text, Integer ACol);
    void UnHilightInGrid();
    void UnHilightInCol(Integer ACol);
    // Attaching, reading and removing a cell's graphic, one family per kind. Add... borrows the
    // caller's object, Create... makes one the cell owns; adding replaces the cell's graphic.
    bool RemoveCellGraphicOfType(Integer ACol, Integer ARow, TCellType AType);
    TBitmap* CreateBitmap(Integer ACol, Integer ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
    void AddBitmap(Integer ACol, Integer ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    TBitmap* GetBitmap(Integer ACol, Integer ARow);
    bool HasBitmap(Integer ACol, Integer ARow);
    bool RemoveBitmap(Integer ACol, Integer ARow);
    void AddInterfacedCell(Integer ACol, Integer ARow, TPersistent* AObject);
    TPersistent* GetInterfacedCell(Integer ACol, Integer ARow);
    bool RemoveInterfacedCell(Integer ACol, Integer ARow);
    TPicture* CreatePicture(Integer ACol, Integer ARow, bool Transparent, TStretchMode StretchMode, Integer Padding,
                            TCellHAlign hal, TCellVAlign val);
    void AddPicture(Integer ACol, Integer ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode,
                    Integer Padding, TCellHAlign hal, TCellVAlign val);
    TPicture* GetPicture(Integer ACol, Integer ARow);
    bool HasPicture(Integer ACol, Integer ARow);
    bool RemovePicture(Integer ACol, Integer ARow);
    TFilePicture* CreateFilePicture(Integer ACol, Integer ARow, bool Transparent, TStretchMode StretchMode,
                                    Integer Padding, TCellHAlign hal, TCellVAlign val);
    void AddFilePicture(Integer ACol, Integer ARow, TFilePicture* AFilePicture, bool Transparent,
                        TStretchMode StretchMode, Integer Padding, TCellHAlign hal, TCellVAlign val);
    TFilePicture* GetFilePicture(Integer ACol, Integer ARow);
    bool RemoveFilePicture(Integer ACol, Integer ARow);
    TIcon* CreateIcon(Integer ACol, Integer ARow, TCellHAlign hal, TCellVAlign val);
    void AddIcon(Integer ACol, Integer ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val);
    bool RemoveIcon(Integer ACol, Integer ARow);
    void AddProgressPie(Integer ACol, Integer ARow, TColor Color, Integer Value);
    void SetProgressPie(Integer ACol, Integer ARow, Integer Value);
    bool RemoveProgressPie(Integer ACol, Integer ARow);
    void AddExtProgress(Integer ACol, Integer ARow, Integer Min, Integer Max);
    bool RemoveExtProgress(Integer ACol, Integer ARow);
    void AddProgress(Integer ACol, Integer ARow, TColor FGColor, TColor BKColor);
    void AddProgressEx(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                       TColor BKTextColor);
    void AddProgressFormatted(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                              TColor BKTextColor, const String& Fmt, Integer Min, Integer Max);
    bool HasProgress(Integer ACol, Integer ARow);
    bool RemoveProgress(Integer ACol, Integer ARow);
    void AddRangeIndicator(Integer ACol, Integer ARow, Integer Range, TColor NegColor, TColor PosColor,
                           bool ShowValue);
    bool RemoveRangeIndicator(Integer ACol, Integer ARow);
    void AddComment(Integer ACol, Integer ARow, const String& Comment);
    void AddColorComment(Integer ACol, Integer ARow, const String& Comment, TColor Color);
    String GetComment(Integer ACol, Integer ARow);
    void SetComment(Integer ACol, Integer ARow, const String& Value);
    bool RemoveComment(Integer ACol, Integer ARow);
    void RemoveAllComments();
    void AddShape(Integer ACol, Integer ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                  TCellVAlign val);
    bool RemoveShape(Integer ACol, Integer ARow);
    void AddRating(Integer ACol, Integer ARow, Integer Scale, TColor FillColor, TColor EmptyColor);
    bool RemoveRating(Integer ACol, Integer ARow);
    void AddScrollBar(Integer ACol, Integer ARow, bool AutoRange);
    bool RemoveScrollBar(Integer ACol, Integer ARow);
    void SetScrollPosition(Integer ACol, Integer ARow, Integer Pos);
    Integer GetScrollPosition(Integer ACol, Integer ARow);
    TPoint GetScrollProp(Integer ACol, Integer ARow);
    void AddButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption, TCellHAlign hal,
                   TCellVAlign val);
    void AddBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption, TBitmap* Glyph,
                      TCellHAlign hal, TCellVAlign val);
    TBitmap* CreateBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption,
                             TCellHAlign hal, TCellVAlign val);
    bool HasButton(Integer ACol, Integer ARow);
    bool RemoveButton(Integer ACol, Integer ARow);
    bool RemoveBitButton(Integer ACol, Integer ARow);
    void RemoveAllButtons();
    void SetButtonText(Integer ACol, Integer ARow, const String& Caption);
    String GetButtonText(Integer ACol, Integer ARow);
    void AddImageIdx(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val);
    bool RemoveImageIdx(Integer ACol, Integer ARow);
    void AddDataImage(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val);
    bool HasDataImage(Integer ACol, Integer ARow);
    bool RemoveDataImage(Integer ACol, Integer ARow);
    void AddMultiImage(Integer ACol, Integer ARow, Integer Dir, TCellHAlign hal, TCellVAlign val);
    bool RemoveMultiImage(Integer ACol, Integer ARow);
    void AddRotated(Integer ACol, Integer ARow, int16_t AAngle, const String& S);
    void SetRotated(Integer ACol, Integer ARow, int16_t AAngle);
    bool IsRotated(Integer ACol, Integer ARow, Integer& AAngle);
    bool RemoveRotated(Integer ACol, Integer ARow);
    void AddMarker(Integer ACol, Integer ARow, Integer ErrPos, Integer ErrLen);
    void RemoveMarker(Integer ACol, Integer ARow);
    void RemoveAllMarkers();
    // The value the image sort orders a cell by: a number given to each bitmap or icon when the
    // grid first sees it, the image index of an image-list cell, else -1.
    Integer GetGraphicSortKey(Integer ACol, Integer ARow);
    // The sort indicator's row holds the cell (a merged cell by its last row), shown on a grid with
    // more than one normal row.
    bool IsSortIndicatorCell(Integer ACol, Integer ARow);
    // Web addresses: shown as links (URLShow), turned into links inside texts (URLShowInText),
    // shown whole (URLFull). A change repaints the grid (URLFull only while URLShow is on).
    bool URLShow() const { return m_urlShow; }
    void SetURLShow(bool Value);
    bool URLShowInText() const { return m_urlShowInText; }
    void SetURLShowInText(bool Value);
    bool URLFull() const { return m_urlFull; }
    void SetURLFull(bool Value);
    // Check boxes (five kinds), radio buttons, radio groups, balloons and expand buttons.
    static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }
    void AddCheckBox(Integer ACol, Integer ARow, bool State, bool Data);
    void AddCheckBox(Integer ACol, Integer ARow, TCheckBoxState State);
    void AddCheckBoxColumn(Integer ACol, bool DefaultState, bool DataCheckBox);
    void AddTriStateCheckBoxColumn(Integer ACol, TCheckBoxState State);
    void RemoveCheckBox(Integer ACol, Integer ARow);
    void RemoveCheckBoxColumn(Integer ACol);
    bool HasDataCheckBox(Integer ACol, Integer ARow);
    bool GetCheckBoxState(Integer ACol, Integer ARow, TCheckBoxState& State);
    bool SetCheckBoxState(Integer ACol, Integer ARow, TCheckBoxState State);
    bool SetCheckBoxState(Integer ACol, Integer ARow, bool State);
    void CheckAll(Integer ACol);
    void UnCheckAll(Integer ACol);
    bool ToggleCheckBox(Integer ACol, Integer ARow);
    void AddRadioButton(Integer ACol, Integer ARow, bool State);
    void RemoveRadioButton(Integer ACol, Integer ARow);
    bool HasRadioButton(Integer ACol, Integer ARow);
    bool IsRadioButtonChecked(Integer ACol, Integer ARow);
    bool SetRadioButtonState(Integer ACol, Integer ARow, bool State);
    void AddRadioButtonColumn(Integer ACol);
    void RemoveRadioButtonColumn(Integer ACol);
    Integer GetRadioButtonColumnIndex(Integer ACol);
    void AddRadio(Integer ACol, Integer ARow, Integer DirRadio, Integer IdxRadio, TStrings* sl);
    TStrings* CreateRadio(Integer ACol, Integer ARow, Integer DirRadio, Integer IdxRadio);
    bool IsRadio(Integer ACol, Integer ARow);
    bool RemoveRadio(Integer ACol, Integer ARow);
    void AddBalloon(Integer ACol, Integer ARow, const String& Title, const String& Text, TBalloonIcon Icon);
    void RemoveBalloon(Integer ACol, Integer ARow);
    bool HasBalloon(Integer ACol, Integer ARow);
    bool IsBalloon(Integer ACol, Integer ARow, String& Title, String& Text, TBalloonIcon& Icon);
    void AddExpand(Integer ACol, Integer ARow, Integer ExpandedHeight);
    bool RemoveExpand(Integer ACol, Integer ARow);
    bool GetExpandState(Integer ACol, Integer ARow);
    Integer GetExpandHeight(Integer ACol, Integer ARow, bool Expanded);
    // Search highlights ("hi") and error marks ("e") in cell texts; DoFixed takes in the fixed
    // cells. Only cells that gain (lose) a tag pair are written.
    void HilightInCell(bool DoCase, Integer ACol, Integer ARow, const String& HiText);
    void HilightInCol(bool DoFixed, bool DoCase, Integer ACol, const String& HiText);
    void HilightInRow(bool DoFixed, bool DoCase, Integer ARow, const String& HiText);
    void HilightInGrid(bool DoFixed, bool DoCase, const String& HiText);
    void MarkInCell(bool DoCase, Integer ACol, Integer ARow, const String& HiText);
    void MarkInCol(bool DoFixed, bool DoCase, Integer ACol, const String& HiText);
    void MarkInRow(bool DoFixed, bool DoCase, Integer ARow, const String& HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, const String& HiText);
    void UnHilightInCell(Integer ACol, Integer ARow);
    void UnHilightInCol(bool DoFixed, Integer ACol);
    void UnHilightInRow(bool DoFixed, Integer ARow);
    void UnHilightInGrid(bool DoFixed);
    void UnMarkInCell(Integer ACol, Integer ARow);
    void UnMarkInCol(bool DoFixed, Integer ACol);
    void UnMarkInRow(bool DoFixed, Integer ARow);
    void UnMarkInGrid(bool DoFixed);
    // The cell checker's run over cells; true when no checked text changed.
    bool CheckCell(Integer ACol, Integer ARow);
    bool CheckCells(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow);
    bool CheckCol(bool DoFixed, Integer ACol);
    bool CheckRow(bool DoFixed, Integer ARow);
    bool CheckGrid(bool DoFixed);
    // Fills of the normal cells (DoFixed: of every cell).
    void TextFill(bool DoFixed, const String& Txt);
    void FormatFill(bool DoFixed, const String& Fmt);
    void RandomFill(bool DoFixed, Integer Rnd);
    void LinearFill(bool DoFixed);

    // ===== outline nodes and grouping ===========================================================
    bool IsNode(Integer ARow);
    Integer GetNodeLevel(Integer ARow);
    Integer GetNodeSpan(Integer ARow);
    // The node's count of nodes below it in its block; 0 for a row that is no node.
    Integer GetSubNodeCount(Integer ARow);
    bool GetNodeState(Integer ARow);
    // The setters touch node rows only: True contracts, False expands (a node already so stays).
    void SetNodeState(Integer ARow, bool Value);
    void SetNodeSpan(Integer ARow, Integer Span);
    void UpdateNodeSpan(Integer ARow, Integer Delta);
    void UpdateSubNodeCount(Integer ARow, Integer Delta);
    // How the tree runs through a row: 0 a node row, 2 the block goes on below it, 1 it ends here.
    Integer GetNodeSpanType(Integer ARow);
    // The node whose block holds the row (for a node row, one a level less deep), or for a node
    // in none the row itself; -1 for a row in none, and for one whose parent's row is hidden (it
    // shows at no displayed row).
    Integer GetParentRow(Integer ARow);
    void ExpandNode(Integer ARow);
    void ContractNode(Integer ARow);
    void ExpandAll();
    void ContractAll();
    void RemoveAllNodes();
    // Makes a row (real index) a node heading Span rows, itself included; 0: up to the next node.
    void AddNode(Integer ARow, Integer Span);
    void RemoveNode(Integer ARow);
    // Per expanded group, into its header row (its summary row with Grouping.Summary): the
    // calculation over its data rows. Contracted groups are left out.
    void GroupSum(Integer ColIndex) { GroupCalc(ColIndex, 1); }
    void GroupAvg(Integer ColIndex) { GroupCalc(ColIndex, 2); }
    void GroupMin(Integer ColIndex) { GroupCalc(ColIndex, 3); }
    void GroupMax(Integer ColIndex) { GroupCalc(ColIndex, 4); }
    void GroupCount(Integer ColIndex) { GroupCalc(ColIndex, 5); }
    void GroupCustomCalc(Integer ColIndex) { GroupCalc(ColIndex, 6); }
    void GroupDistinct(Integer ColIndex) { GroupCalc(ColIndex, 7); }
    void GroupStdDev(Integer ColIndex) { GroupCalc(ColIndex, 8); }
    void GroupCalc(Integer ACol, Integer Method);
    bool IsOnNodeGlyph(Integer ARow, Integer X);
    // Virtual: the column grid moves its column items along.
    virtual void Group(Integer ColIndex);
    virtual void UnGroup();
    // The grouped column, -1 when not grouped. Setting -1 ungroups, a column above 0 groups by
    // it; 0 is ignored.
    Integer GroupColumn() const { return FGroupColumn; }
    void SetGroupColumn(Integer Value);
    void InsertNormalRow(Integer ARow);
    void InsertChildRow(Integer ARow, Integer InsertAt);
    void RemoveNormalRow(Integer ARow);
    void RemoveChildRow(Integer ARow);

    // ===== rows and columns =====================================================================
    void InsertRows(Integer ARow, Integer ACount, bool Update);
    void RemoveRows(Integer ARow, Integer ACount);
    void RemoveRowsEx(Integer ARow, Integer ACount);
    // The base grid's row set deletion with the string grid's lists (hidden rows, marked rows)
    // kept in step.
    void DeleteRowSet(const std::vector<Integer>& Rows) override;
    // Virtual: the column grid keeps one column item per real column.
    virtual void InsertCols(Integer ACol, Integer ACount);
    virtual void RemoveCols(Integer ACol, Integer ACount);
    void ClearRows(Integer ARow, Integer ACount);
    void ClearCols(Integer ACol, Integer ACount);
    void Clear();
    void ClearRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    // The rectangles whose ClearRect empties the cells shown in R (displayed columns): R itself
    // where ClearRect reaches the shown columns (SaveHiddenCells, or none hidden); else one for
    // each run of neighbouring real columns under them, so that a hidden column keeps its cells.
    std::vector<TGridRect> ShownClearRects(const TGridRect& R) const;
    void MoveColumn(Integer FromIndex, Integer ToIndex);
    void MoveRow(Integer FromIndex, Integer ToIndex);
    void MoveRows(Integer FromIndex, Integer ToIndex, Integer Count);
    void RemoveSelectedRows();
    // Widths and heights from the cells, within MinColWidth..MaxColWidth (MinRowHeight..
    // MaxRowHeight); SizeGrowOnly never narrows or lowers. Padding is added after the fit.
    void AutoSizeCol(Integer ACol, Integer Padding = 0);
    // Removal by selection, check state and duplicates; hiding by selection.
    void RemoveUnSelectedRows();
    void RemoveSelectedCols();
    void RemoveUnSelectedCols();
    void HideSelectedRows();
    void HideUnSelectedRows();
    void RemoveCheckedRows(Integer CheckBoxColumn, bool RemoveChecked);
    void RemoveDuplicates(Integer ACol, bool DoCase);
    void AddRow();
    void AddColumn();
    void ClearNormalRows(Integer RowIndex, Integer RCount);
    void ClearNormalCols(Integer ColIndex, Integer CCount);
    void ClearNormalCells();
    void ClearAll();
    void TrimColumn(Integer ACol);
    void TrimRow(Integer ARow);
    void TrimAll();
    void ColorRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2, TColor AColor);
    void MergeRowCells(Integer RowIndex, bool MainMerge);
    void SplitRowCells(Integer RowIndex);
    void SplitAllCells();
    void MergeCols(Integer ColIndex1, Integer ColIndex2, const String& Separator);
    bool IsCell(const String& SubStr, Integer& ACol, Integer& ARow);
    bool IsWideCell(Integer ACol, Integer ARow);
    Integer ColumnPosition(Integer ACol) const;
    Integer ColumnAtPosition(Integer ACol);
    Integer ColumnByHeader(const String& AValue);
    void AutoSizeColumns(bool DoFixedCols, Integer Padding);
    void CalcAutoColWidth(Integer ACol, bool GrowOnly);
    void AutoSizeRow(Integer ARow, Integer Padding = 0);
    void CalcAutoRowHeight(Integer ARow, bool GrowOnly, Integer Padding);
    void AutoSizeRows(bool DoFixedRows, Integer Padding);
    void SetRowHeightForLines(Integer ARow, Integer Lines, Integer Padding);
    // Widths and heights from every cell at once; rows only grow.
    void AutoSizeCells(bool DoFixedCells, Integer PaddingX, Integer PaddingY);
    Integer MaxLinesInRow(Integer ARow);
    // Spreads the columns over the control's width in proportion to their widths.
    void AutoFitColumns(bool DoFixedCells);
    // The control's client area fitted to the columns, the rows, or both.
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    // Numbers the normal rows of a column (the normal columns of a row) from AutoNumberStart on.
    void AutoNumberCol(Integer ACol);
    void AutoNumberRow(Integer ARow);
    // Exchange texts, objects and sizes; the sort column follows its column.
    void SwapColumns(Integer ACol1, Integer ACol2);
    void SwapRows(Integer ARow1, Integer ARow2);
    // XYOffset on both sides of a cell, or only left and top with XYOffsetTopLeftOnly.
    Integer TotalXOffset() const { return XYOffsetTopLeftOnly ? XYOffset.X : 2 * XYOffset.X; }
    Integer TotalYOffset() const { return XYOffsetTopLeftOnly ? XYOffset.Y : 2 * XYOffset.Y; }
    bool XYOffsetTopLeftOnly = false;
    bool Multilinecells = false;
    Integer AutoNumberStart = 0;
    Integer AutoNumberOffset = 0;
    TSortDirection AutoNumberDirection = sdAscending;
    // Switched on outside loading, the columns are fitted to their cells at once.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    TGridRect GetUsedCells();

    // ===== sorting and filtering ================================================================
    void QSort() override;
    void QSortIndexed() override;
    // One column of two rows: -1, 0 or 1 (the events' answers as they are); Direction places blanks.
    Integer CompareRowCells(Integer ACol, Integer ARow1, Integer ARow2, TSortDirection Direction);
    // From ACol on, ties going to the next columns with SortSettings.Full (hidden columns too).
    Integer CompareRowsFrom(Integer ACol, Integer ARow1, Integer ARow2);
    // Along SortIndexes from entry Index, each entry in its own direction.
    Integer CompareRowsIndexed(Integer Index, Integer ARow1, Integer ARow2);
    void Sort(Integer Column, TSortDirection Direction);
    void SortByColumn(Integer Col);
    // Rows Left..Right by Col (or by SortIndexes), nothing else of the sort frame.
    void QuickSort(Integer Col, Integer Left, Integer Right);
    void QuickSortIndexed(Integer Left, Integer Right);
    // Exchanges the two rows when they are out of order (ties going to the next columns).
    bool SortLine(Integer Col, Integer ARow1, Integer ARow2);
    // The sort cross-reference becomes 0 .. RowCount - 1.
    void InitSortXRef();
    // The work of the sorts: cell comparisons and row exchanges, never reset here.
    Integer Compares = 0;
    Integer Swaps = 0;
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    bool FilterActive() const { return m_filterActive; }
    void SetFilterActive(bool Value);
    void RemoveAllFilters();
    void NarrowDown(const String& AText, Integer AColumn);
    // Tests every normal row and hides the failing ones as one new filter level.
    void ApplyFilter();
    // Hides a displayed row that fails the filter.
    void FilterRow(Integer ARow);
    // Takes back the last filter level; true while more levels remain.
    bool RemoveLastFilter();

    // ===== column calculations and the footer ===================================================
    double ColumnSum(Integer ACol, Integer FromRow, Integer ToRow);
    double ColumnAvg(Integer ACol, Integer FromRow, Integer ToRow);
    double ColumnMin(Integer ACol, Integer FromRow, Integer ToRow);
    double ColumnMax(Integer ACol, Integer FromRow, Integer ToRow);
    double ColumnDistinct(Integer ACol, Integer FromRow, Integer ToRow);
    double ColumnStdDev(Integer ACol, Integer FromRow, Integer ToRow);
    // Res of OnColumnCalc (OnGroupCalc), starting at 0; 0 without a handler.
    double ColumnCustomCalc(Integer ACol, Integer FromRow, Integer ToRow);
    double GroupCustomCalc(Integer ACol, Integer FromRow, Integer ToRow);
    double RowSum(Integer ARow, Integer FromCol, Integer ToCol);
    double RowAvg(Integer ARow, Integer FromCol, Integer ToCol);
    double RowMin(Integer ARow, Integer FromCol, Integer ToCol);
    double RowMax(Integer ARow, Integer FromCol, Integer ToCol);
    std::function<void(TObject* Sender, Integer ACol, Integer FromRow, Integer ToRow, double& Res)> OnColumnCalc;
    // acCUSTOM footer cells: before the floating footer's own event.
    TCalcFooterEvent OnCalcFooter;
    void UpdateFooter();
    void SyncFlatVertScrollBar();
    void SyncFlatHorzScrollBar();
    void ShowFlatScrollBar(Integer Bar, bool Show);
    void UpdateVertProportionalScroll();
    void UpdateHorzProportionalScroll();

    // ===== selection ============================================================================
    void SetSelection(const TGridRect& Value);
    void ClearSelection();
    void ClearRowSelect();
    void SetRowSelect(Integer ARow, bool Value);
    bool GetRowSelect(Integer ARow);
    void ClearColSelect();
    void SetColSelect(Integer ACol, bool Value);
    bool GetColSelect(Integer ACol);
    Integer RowSelectCount();
    void SelectRows(Integer RowIndex, Integer RCount);
    void UpdateRowSelectFromSelection(bool Value);
    void UpdateColSelectFromSelection(bool Value);
    bool GetRowModified(Integer ARow);
    void SetRowModified(Integer ARow, bool Value);
    bool GetRowEnabled(Integer ARow);
    void HideSelection();
    void UnHideSelection();
    bool IsSelected(Integer ACol, Integer ARow);
    String SelectedText();
    void SelectCells(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow);
    void SelectRange(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow);
    void UnSelectRows(Integer RowIndex, Integer RCount);
    void SelectCols(Integer ColIndex, Integer CCount);
    void UnSelectCols(Integer ColIndex, Integer CCount);
    Integer ColSelectCount();
    // The selected non-fixed rows of disjunct row selection, in the order they were selected.
    // Read only: the grid keeps it in step with the row flags.
    const TIntList* SelectedRows() const { return m_selectedRows.get(); }
    Integer ModifiedRowCount() const;
    void ClearModifiedRows();
    void SetRowEnabled(Integer ARow, bool Value);
    bool GetSelectedCells(Integer ACol, Integer ARow);
    void SetSelectedCells(Integer ACol, Integer ARow, bool Value);
    TGridCoord SelectedCell(Integer Index) const;
    Integer SelectedRow(Integer Index);
    Integer SelectedCellsCount();
    Integer SelectedRowCount();
    Integer SelectedColCount();
    void ClearSelectedCells();
    void InvalidateCellRange(const TGridRect& ARect);
    void SwapCells(TGridCoord FromCell, TGridCoord ToCell);
    void GotoCell(Integer ACol, Integer ARow);
    void EditCell(Integer ACol, Integer ARow);
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TRowDisjunctSelectedEvent OnRowDisjunctSelected;
    TCellsChangedEvent OnCellsChanged;

    // ===== editing, keys, mouse, find (interaction) =============================================
    void ShowInplaceEdit();
    void HideInplaceEdit();
    // What an in-place editor that the focus leaves does: its edit ends as a move to another
    // cell ends it, and with the focus gone to another control it ends whatever the validation
    // answered.
    void HideInplaceEditOnExit();
    bool EditMode() const;
    bool IsEditable(Integer ACol, Integer ARow);
    bool IsPasswordCell(Integer ACol, Integer ARow);
    void BuildSearchFooter();
    // Shows the search footer and gives its edit the focus (the Ctrl+F of the tables).
    void ShowSearchFooter();
    void ShowFocusWindow();
    void HideFocusWindow();
    void MoveFocusWindow();
    void CellControlsUpdate(bool Force);
    void InitOrigColSizes();
    // A left click 2 pixels inside the cell's top-left corner through the grid's own press and
    // release handling, without OnMouseDown and OnMouseUp: the editor opens as on a click.
    void SimulateCellClick(Integer ACol, Integer ARow);
    // A new form owned by the grid, neither shown nor placed, showing the cells of ARect as the
    // grid paints them, 192 of 255 opaque, never activated: the drag image of moved cells.
    TForm* SelectionToForm(const TGridRect& ARect);
    std::unique_ptr<TBitmap> SelectionPicture(const TGridRect& ARect);
    // The hint of the cell under HintInfo's cursor: text, position, colour (CM_HINTSHOW's answer).
    void BuildCellHint(String& HintStr, THintInfo& HintInfo);
    // CM_HINTSHOW: the hint the application is about to show is the cell's (BuildCellHint).
    void CMHintShow(TMessage& Message);
    bool IsOnSizingEdge(TPoint MousePos);
    bool IsHoverFixedCell(Integer ACol, Integer ARow);
    // Ends the fixed cells' sizing-edge and hover marks; the hover cell is repainted plain.
    void ResetFixedCellHighlight();
    void ScreenToCell(TPoint P, Integer& ACol, Integer& ARow);
    void Zoom(Integer Factor);
    // The sum of the zoom steps applied, within -10 .. 10.
    Integer ZoomFactor() const { return FZoomFactor; }
    // Selects the item of a radio-group cell (real column) under a point relative to the cell.
    void HitCellRadio(Integer ACol, Integer ARow, Integer X, Integer Y);
    // Middle-button panning: its directions (ipNone: none), whether it runs and the cursor
    // number showing its direction (8000 still).
    TIntelliPan IntelliPan = ipBoth;
    bool Panning() const { return m_pointer.wheelpan(); }
    Integer PanCursorNumber() const { return m_pointer.FPanCursor(); }
    void BalloonInit();
    void BalloonDone();
    // WM_NOTIFY (grid/interaction/ext_string_grid_balloons.cpp): the balloon's text request is
    // answered with the text of the cell under the mouse; a balloon closes when the mouse leaves
    // its cell.
    void WMNotify(TMessage& Message);
    void AnswerBalloonText(TMessage& Message);
    void CloseBalloonOffCell(Integer ACol, Integer ARow);
    // Keyboard navigation (grid/interaction/ext_string_grid_keys.cpp): the Tab walk (true when the
    // grid kept the Tab, false when it handed it to its parent), a row appended below the last
    // data row, and whether the current row is the last data row.
    bool TabToNextCell(bool Backward);
    void AutoAppendRow();
    bool IsOnLastRow() const;
    // The cell tests of navigation (grid/interaction/ext_string_grid_navigable.cpp); columns are
    // displayed ones, -1 when no column of the row may be selected.
    Integer FirstNavigableCol() const;
    bool IsSelectableCell(Integer ACol, Integer ARow);
    Integer FirstSelectableCol(Integer ARow);
    Integer LastSelectableCol(Integer ARow);
    // The update lock beyond Begin/EndUpdate: a level without switching the redraw, all levels
    // dropped at once, and the lock as a property.
    void StartUpdate() { ++FUpdateCount; }
    void ResetUpdate() { FUpdateCount = 0; }
    bool LockUpdate() const { return FUpdateCount != 0; }
    void SetLockUpdate(bool Value);
    // The incremental search text typed so far.
    String IncrSearchText() const { return SearchInc; }
    TCanDeleteRowEvent OnCanDeleteRow;
    TAutoAddEvent OnAutoInsertRow;
    // True: every hint of the application is shown by the mark-up hint window; false: the plain one.
    bool UseHTMLHints() const { return m_useHTMLHints; }
    void SetUseHTMLHints(bool Value);
    // Find and replace: cells as (column, row), (-1, -1) for none; StartCell (-1, -1) starts at
    // the range's beginning (its end when backward), any other cell continues after it.
    TPoint Find(TPoint StartCell, const String& S, TFindParams FindParams);
    // As Find, without scrolling the found row above the floating footer.
    TPoint FindWide(TPoint StartCell, const String& S, TFindParams FindParams);
    TPoint FindFirst(const String& S, TFindParams FindParams);
    TPoint FindNext();
    // Replaces OrigStr by NewStr, in any letter case, in every matching cell; the count of cells.
    Integer Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams);
    // The first normal row (footer rows left out) whose sort-column text starts with the key S
    // (compared as given), or -1.
    Integer Search(const String& S);
    bool FindBusy() const { return FFindBusy; }
    TPoint SearchCell() const { return FSearchCell; }
    String SearchCache() const { return FSearchCache; }
    TFindParams LastFindParams() const { return FFindParams; }
    // The column and row of fnFindInPresetCol and fnFindInPresetRow.
    Integer FindCol = 0;
    Integer FindRow = 0;
    TGridCombo* Combobox() { return ComboEditor(); }
    // Made on first use.
    TGridSpin* SpinEdit();
    // The combo item API: every combo cell shares the one combo editor, so the items are set for
    // the cell about to be edited (typically in OnGetEditorProp). The preset index of
    // SetComboSelection holds for every later combo edit until it is set again.
    void ClearComboString();
    void AddComboString(const String& S);
    void AddComboStringObject(const String& S, TObject* AObject);
    bool RemoveComboString(const String& S);
    bool SetComboSelectionString(const String& S);
    void SetComboSelection(Integer Index);
    Integer GetComboCount() const;
    // The items of the cell (through OnGetEditorProp) decide: item Index into the cell, and the
    // index of the cell's text among them (-1 when absent).
    void SetComboIndex(Integer ACol, Integer ARow, Integer Index);
    Integer GetComboIndex(Integer ACol, Integer ARow);
    // The editable combo's length limit, 0 for none.
    Integer MaxComboLength = 0;
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;
    // Reads a date cell's text as the date editor opens (ADate starts as the current date).
    std::function<void(TObject* Sender, const String& Value, TDateTime& ADate)> OnCustomStrToDate;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    TGridEditBtn* BtnEdit() { return ButtonEditor(); }
    TGridUnitEditBtn* BtnUnitEdit() { return UnitButtonEditor(); }
    TGridButton* Btn() { return CellButton(); }
    TInplaceEdit* NormalEdit();
    TExtRichEdit* RichEdit();
    TGridDateTimePicker* DateAndTimePicker();
    // The editor of edCustom cells, the host's; nullptr: such cells open nothing.
    TEditLink* EditLink = nullptr;
    // The date editor and the rich-text cells' in-place editor, made on first use.
    TGridDatePicker* DatePicker();
    TExtRichEdit* InplaceRichEditor();
    // The edit life cycle (grid/interaction/): moving on after an edit, a special editor's end
    // by a key, the end-of-edit report, and the settings and events of typing into a cell.
    void AdvanceToNextCell(Integer ACol, Integer ARow, bool Force, bool AutoEdit, bool Forward, bool Repeated,
                           bool EditAfter);
    void DoneInplaceEdit(Word Key, TShiftState Shift);
    // Ends the open edit with nobody left at the editor: its value validated into the cell, and
    // the edit over whatever the validation answered.
    void EndEditLeftByUser();
    // Ends an edit whose value was refused (the editor opened again for mending) with the cell's
    // text: its text before, or the handler's replacement.
    void EndRefusedEdit();
    void DoEditingDone(Integer ACol, Integer ARow);
    bool IsEditableCell(Integer ACol, Integer ARow);
    String OriginalCellValue() const { return m_edit.FCellCache; }
    // A validation changed a cell.
    bool Modified = false;
    bool AlwaysValidate = false;
    // The text editor's length limit, 0 for none.
    bool ExcelStyleDecimalSeparator = false;
    String ValidChars;
    std::bitset<256> ValidCharSet;
    String EditMask;
    bool EditWithTags = false;
    TCellValidateEvent OnCellValidate;
    TCellValidateEvent OnCellValidateWide;
    TNotifyEvent OnEditingDone;
    TCellNotifyEvent OnEditCellDone;
    TCellNotifyEvent OnGetEditorProp;
    TCellValueEvent OnEllipsClick;
    TAutoAdvanceEvent OnAutoAdvance;
    TCellChangingEvent OnCellChanging;
    TIndexChangingEvent OnRowChanging;
    TIndexChangingEvent OnColChanging;
    TAutoAddEvent OnAutoAddRow;
    TAutoAddEvent OnAutoInsertCol;
    TClipboardAllowEvent OnClipboardCopy;
    TClipboardAllowEvent OnClipboardCut;
    TClipboardAllowEvent OnClipboardPaste;
    TClipboardBeforePasteCellEvent OnClipboardBeforePasteCell;
    TClipboardAfterPasteCellEvent OnClipboardAfterPasteCell;
    // For a pasted field in the wide-text form, instead of the two above: its decoded text.
    TClipboardBeforePasteCellEvent OnClipboardBeforePasteWideCell;
    TClipboardAfterPasteCellEvent OnClipboardAfterPasteWideCell;
    // Around the paste that ends a drag of the selection's resize handle.
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;

    // ===== exchange: clipboard, streams, column persistence =====================================
    // The selection (or the save range) as tab and line-break text, with the cell stream and a
    // cell's rich text beside it by Navigation's options; cut empties what it copied.
    void CopySelectionToClipboard();
    void CutSelectionToClipboard();
    void CopyToClipBoard();
    void CutToClipboard();
    // At the selection, then with AllowSmartClipboard the fill of the selection; at the save
    // range's top-left cell without a fill.
    void PasteSelectionFromClipboard();
    void PasteFromClipboard();
    // The clipboard text of the selection, without the clipboard.
    String GetSelectionAsText();
    // Tab and line-break text stored raw from the selection's top-left cell, the grid growing to
    // hold it; no permission, event or undo.
    void SetSelectionAsText(const String& Value);
    void SaveToStream(TStream* Stream);
    void LoadFromStream(TStream* Stream);
    void SaveRectToBinStream(const TGridRect& R, TStream* Stream);
    void SaveColSizes();
    void LoadColSizes();
    virtual void SaveColPositions();
    virtual void LoadColPositions();
    String ColumnStatesToString();
    void StringToColumnStates(const String& Value);
    void SaveVisualProps(const String& FileName);
    void LoadVisualProps(const String& FileName);
    // Key is the INI file's name (print settings never go to the registry).
    void SavePrintSettings(const String& Key, const String& Section);
    void LoadPrintSettings(const String& Key, const String& Section);
    void CellToRich(Integer ACol, Integer ARow, TExtRichEdit* Richeditor);
    // The rich edit's document as cell text (empty while the grid is destroyed), into a cell.
    String RichToString(TExtRichEdit* Richeditor);
    void RichToCell(Integer ACol, Integer ARow, TExtRichEdit* Richeditor);
    // Renders the rich-text cell into ARect of any canvas through the hidden rich edit.
    void DrawRichCell(Integer ACol, Integer ARow, const TRect& ARect, TCanvas& ACanvas);
    // A selected rich-text cell keeps its document's own colours.
    bool SelectionRTFKeep = false;

    // ===== exchange: spreadsheets, documents and databases through automation ===================
    // Driven late-bound through the servers registered under "excel.application",
    // "word.application", "ADODB.Connection" and "ADODB.RecordSet"; each operation releases every
    // server object it holds on every path, and a spreadsheet or document operation shows the
    // hourglass cursor while it runs. Errors: EExtGridError "Excel OLE server not found" / "Word
    // OLE server not found" when no server runs or starts; what a server raises otherwise.
    // The worksheet names of a workbook, in order; the list is the caller's.
    std::unique_ptr<TStringList> GetXLSSheets(const String& FileName);
    // The used range of the active (or the named) sheet into the grid from the first cell the
    // save options leave (fixed cells kept unless saved); the counts follow the range.
    void LoadFromXLS(const String& Filename);
    void LoadFromXLSSheet(const String& Filename, const String& SheetName);
    // The save range as texts from column A: into a new workbook, or at the active cell's row of
    // the active sheet of a running application's active workbook; saved as Filename.
    void SaveToXLS(const String& Filename, bool CreateNewSheet);
    // Into the named sheet (added when missing) of the workbook file (made when missing).
    void SaveToXLSSheet(const String& Filename, const String& SheetName);
    // The whole grid as a table at the start of a new or the active document, saved as Filename.
    void SaveToDOC(const String& Filename, bool CreateNewDocument);
    // The document Filename with the grid as a table after the bookmark, or at the end.
    void AppendToDoc(const String& Filename, const String& Bookmark);
    // A table or a query's result of a database file; with fixed rows the field names go into
    // the last fixed row.
    void LoadFromMDBTable(const String& Filename, const String& Table);
    void LoadFromMDBSQL(const String& Filename, const String& SQL);
    // After the inherited scaling, outside design mode and for M <> D, the fixed and the active
    // cell's fonts take size * M / D, rounded.
    void ChangeScale(Integer M, Integer D) override;

private:
    // The two readers' and the two writers' common steps; an empty sheet name: the active one.
    void LoadXLS(const String& Filename, const String& SheetName);
    void SaveXLS(const String& Filename, const String& SheetName, bool CreateNewSheet);
    // The document writers' common steps; Appending: open Filename and use Bookmark.
    void SaveDoc(const String& Filename, bool CreateNewDocument, bool Appending, const String& Bookmark);
    // Splits the merge the merged cell (ACol, ARow) lies in. A cell left behind by a merge laid over
    // its own (its base no longer reaches it) is let go alone: a split from its base would reach
    // the other merge's cells, or none, and leave it merged.
    void SplitMergeAt(Integer ACol, Integer ARow);

public:

    // ===== published settings that only store ==================================================
    // Defaults as a new grid has them; the grid reads them where it acts.
    TFormBorderStyle BorderStyle = bsSingle;
    TEditorType DefaultEditor = edNormal;
    TColor DisabledFontColor = TColor(0xC0C0C0);
    bool UseDisabledFont = true;
    TColor SelectionRectangleColor = TColor(0x000000);
    TColor HintColor = clInfoBk;
    THintShowLargeTextPos HintShowLargeTextPos = hpCell;
    TColor URLColor = TColor(0xFF0000);
    bool EnableHTML = true;
    bool EnableWheel = true;
    bool IntelliZoom = true;
    String FloatFormat = u"%.2f";
    Char PasswordChar = u'*';
    String CheckTrue = u"Y";
    String CheckFalse = u"N";
    Char Delimiter = 0;
    String XMLEncoding = u"ISO-8859-1";
    String FilterDropDownClear = u"(All)";
    TFilterDropDownColumns FilterDropDownColumns = fdNormal;
    // The header drop-down shows ticks (a check list) rather than a single choice.
    bool FilterDropDownCheck = false;
    bool FilterNormalCellsOnly = true;
    bool AutoFilterUpdate = true;
    bool FilterIncremental = false;
    bool QuoteEmptyCells = true;
    bool AlwaysQuotes = false;
    bool JavaCSV = false;
    bool SaveFixedCells = true;
    bool SaveFixedRows = false;
    bool SaveFixedCols = false;
    bool SaveHiddenCells = false;
    bool SaveVirtCells = true;
    bool SaveWithHTML = true;
    bool SaveWithRTF = false;
    bool LoadFirstRow = true;
    bool ShowNullDates = true;
    TInvalidEntryIcon InvalidEntryIcon = ieWarning;
    String InvalidEntryTitle;
    String InvalidEntryText;
    bool EnhRowColMove = true;
    bool UseInternalHintClass = true;
    Integer MinRowHeight = 0;
    Integer MaxRowHeight = 0;
    Integer MinColWidth = 0;
    Integer MaxColWidth = 0;
    THoverFixedCells HoverFixedCells = hfNone;
    TMouseSelectMode MouseSelectMode = msNormal;
    bool ClearTextOnly = false;
    bool ExcelClipboardFormat = false;
    bool PrinterDriverFix = false;
    bool HideFocusRect = false;
    bool FixedAsButtons = false;
    bool NoDefaultDraw = false;
    bool SizeGrowOnly = false;
    bool FitCellsInGrid = true;
    bool SizeWithForm = false;
    bool FixedRowAlways = false;
    bool FixedColAlways = false;
    bool AnchorHint = false;
    // Only the mark-up anchor under the pointer is underlined.
    bool URLUnderlineOnHover = false;
    bool AutoNumAlign = false;
    bool ScrollSynch = false;
    TScrollHintType ScrollHints = shNone;
    bool Lookup = false;
    bool LookupCaseSensitive = false;
    bool LookupHistory = false;
    bool RowSelectPersistent = false;
    bool Hovering = false;
    bool EnableBlink = false;
    TCustomImageList* GridImages = nullptr;
    // Named pictures for the mark-up's <IMG SRC="name">: cells, the footer and hints draw from it;
    // forgotten when it is freed.
    TPictureContainer* PictureContainer() const { return m_pictureContainer; }
    void SetPictureContainer(TPictureContainer* Value);
    // The checker that corrects and marks cell texts; forgotten when it is freed.
    TExtStringGridCheck* CellChecker() const { return m_cellChecker; }
    void SetCellChecker(TExtStringGridCheck* Value);
    TColor ColorsDefault = clNone;

    // ===== events ===============================================================================
    TGridHintEvent OnGridHint;
    TGridHintEvent OnGridWideHint;
    // The balloon of the cell under the mouse may change its title, text and icon here.
    TCellBalloonEvent OnCellBalloon;
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridAlignEvent OnGetAlignment;
    TGridFormatEvent OnGetFormat;
    THasComboEvent OnHasComboBox;
    THasSpinEditEvent OnHasSpinEdit;
    TGetEditorTypeEvent OnGetEditorType;
    TIsFixedCellEvent OnIsFixedCell;
    TCanEditCellEvent OnCanEditCell;
    TIsPasswordCellEvent OnIsPasswordCell;
    TWordWrapEvent OnGetWordWrap;
    TGetCheckEvent OnGetCheckTrue;
    TGetCheckEvent OnGetCheckFalse;
    TCellCursorEvent OnGetCellCursor;
    TSearchFooterActionEvent OnSearchFooterAction;
    TButtonClickEvent OnButtonClick;
    TExpandClickEvent OnExpandClick;
    TClickCellEvent OnComboCloseUp;
    TClickCellEvent OnComboDropDown;
    TClickCellEvent OnClickCell;
    TClickCellEvent OnDblClickCell;
    TClickCellEvent OnDatePickerCloseUp;
    TClickCellEvent OnDatePickerDropDown;
    // One report per move of the current row: (the row reported last, the new row).
    TRowChangedEvent OnRowChanged;
    TCellValueEvent OnLoadCell;
    TCellValueEvent OnSaveCell;
    TEditChangeEvent OnEditChange;
    TDateTimeChangeEvent OnDateTimeChange;
    TFixedEditEvent OnFixedEdit;
    TSelectionChangedEvent OnSelectionChanged;
    TAutoDeleteRowEvent OnAutoDeleteRow;
    TNotifyEvent OnFilterDone;
    TCustomFilterEvent OnCustomFilter;
    TGridProgressEvent OnFilterProgress;
    // Long saves and loads of cells: the percentage done, told only when it changes.
    TGridProgressEvent OnFileProgress;
    TGetColumnFilterEvent OnGetColumnFilter;
    TFilterSelectEvent OnFilterSelect;
    TFilterCheckEvent OnFilterCheck;
    TGroupCalcEvent OnGroupCalc;
    TNotifyEvent OnPainted;
    TColumnSizeEvent OnColumnSize;
    TRowSizeEvent OnRowSize;
    TUpdateColumnSizeEvent OnUpdateColumnSize;
    TMoveAllowEvent OnColumnMove;
    TMoveAllowEvent OnRowMove;
    TMoveAllowEvent OnColumnMoving;
    TMoveAllowEvent OnRowMoving;
    TCanAddRowEvent OnCanAddRow;
    TCanInsertRowEvent OnCanInsertRow;
    TRatingChangeEvent OnRatingChange;
    TCanClickCellEvent OnCanClickCell;
    TCheckBoxClickEvent OnCheckBoxClick;
    TRadioClickEvent OnRadioClick;
    TButtonClickEvent OnRadioButtonClick;
    TAnchorClickEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TAnchorHintEvent OnAnchorHint;
    TControlClickEvent OnControlClick;
    TControlComboListEvent OnControlComboList;
    TControlComboSelectEvent OnControlComboSelect;
    TControlClickEvent OnControlEditDone;
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TNodeEvent OnExpandNode;
    TNodeEvent OnContractNode;
    // A block of cells takes the focus beyond the grid (a drag, a move) and gives it back.
    TNotifyEvent OnStartBlockFocus;
    TNotifyEvent OnEndBlockFocus;
    TCheckBoxChangeEvent OnCheckBoxChange;
    TColorSelectEvent OnColorSelect;
    TImageSelectEvent OnImageSelect;
    TSearchEditChangeEvent OnSearchEditChange;
    TNotifyEvent OnSearchFooterClose;
    TNotifyEvent OnCreatedSearchFooter;
    TNotifyEvent OnCreatedFloatingFooter;
    TFooterPaintEvent OnPaintFooter;
    TUnitChangedEvent OnUnitChanged;
    TScrollHintEvent OnScrollHint;
    TDragScrollEvent OnDragScroll;
    TEndSizeEvent OnEndColumnSize;
    TEndSizeEvent OnEndRowSize;
    TScrollCellEvent OnScrollCell;
    TNotifyEvent OnRichEditSelectionChange;
    // The mouse's release, double click, right click and the sizing hint.
    TCanSortEvent OnCanSort;
    TClickSortEvent OnClickSort;
    TCheckBoxChangeEvent OnCheckBoxMouseUp;
    TRadioClickEvent OnRadioMouseUp;
    TClickCellEvent OnRightClickCell;
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    // The menu of a header's drop-down button (not owned; its Tag is set to the column before it
    // drops down); the handler may replace it and keep the header lit after it closes.
    TPopupMenu* FixedDropDownMenu = nullptr;
    TFixedDropDownClickEvent OnFixedDropDownClick;
    TOleDragEvent OnOleDrag;
    TClickCellEvent OnOleDragStart;
    TOleDragStopEvent OnOleDragStop;
    TColumnSizingEvent OnColumnSizing;
    TColumnSizingEvent OnRowSizing;
    // Cell hints: every normal cell's text, a text cut by its cell, the size while sizing.
    bool HintShowCells = false;
    bool HintShowLargeText = false;
    bool HintShowSizing = false;
    // How long the last click sort took, in milliseconds.
    Cardinal SortTime = 0;

    // ===== unit routines ========================================================================
    // The file version's high 32 bits (major above, minor below), -1 without one.
    static Integer ReadFileVersion(const String& FileName);
    // The grid unit's start-up and shut-down: each runs once however often it is called.
    static void StartUp();
    static void ShutDown();
    // The grid whose focus frame is on screen, moved to its cell whenever a window moves; none
    // is nullptr. A grid clears it when it hides its frame or is destroyed.
    static TExtStringGrid* FocusFrameGrid();
    static void SetFocusFrameGrid(TExtStringGrid* Grid);
    // The date and time editors need common controls 4.70 or later (version as ReadFileVersion).
    static bool SupportsDateEditors(Integer ComCtlVersion);
    static bool DateEditorsAvailable();
    // The cell-block clipboard format (asked by name, so it holds before start-up too) and the
    // edit-done message registered at start-up.
    static UINT CellClipboardFormat();
    static UINT EditDoneMessage();

protected:
    // ===== life cycle ===========================================================================
    void CreateWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The grid's one message entrance (grid/interaction/ext_string_grid_messages.cpp): every
    // message first, then what the base grid's window preprocessing hands on.
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void WMCommand(TMessage& Message);
    LRESULT DialogCode() const override;
    virtual Integer GetVersionNr() const;
    virtual String GetVersionString() const;
    // Relays of the hidden editors and panels.
    void DateAndTimeEditorChange(TObject* Sender);
    void DateEditorChange(TObject* Sender);
    void DateEditorCloseUp(TObject* Sender);
    void DateEditorDropDown(TObject* Sender);
    void GridButtonClick(TObject* Sender);
    void UnitEditorChanged(TObject* Sender, const String& AUnit);
    void UnitChangedRelay(TObject* Sender, const String& AUnit) { UnitEditorChanged(Sender, AUnit); }
    void SearchEditChanged(TObject* Sender, const String& Value);
    void SearchBackwardClick(TObject* Sender);
    void SearchForwardClick(TObject* Sender);
    void SearchCloseClick(TObject* Sender);
    void SearchHighlightClick(TObject* Sender);
    void BalloonEnableChanged(TObject* Sender);
    void ShowModifiedChanged(TObject* Sender);
    void FilterDropDownChanged(TObject* Sender);
    virtual void NavigationChanged(TObject* /*Sender*/) {}
    virtual void MouseActionsChanged(TObject* /*Sender*/) {}
    virtual bool IsDesigning() const;
    virtual void MouseActionsInvalidate(TObject* Sender);

    // ===== per-cell hooks: the grid's rule, then the event ======================================
    virtual void DoGridHint(Integer ACol, Integer ARow, String& Hint, String& WideHint);
    virtual void GetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void GetCellPrintColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void GetCellBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders);
    virtual void GetCellPrintBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders);
    virtual void GetCellAlign(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void GetSortFormat(Integer ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix);
    virtual bool HasComboBox(Integer ACol, Integer ARow);
    virtual bool HasSpinEdit(Integer ACol, Integer ARow);
    virtual void QueryEditorType(Integer ACol, Integer ARow, TEditorType& AEditor);
    virtual void GetEditorType(Integer ACol, Integer ARow, TEditorType& AEditor);
    virtual bool HasNoEditor(Integer ACol, Integer ARow);
    virtual void IsFixedCell(Integer ACol, Integer ARow, bool& IsFixed);
    virtual void CanEditCell(Integer ACol, Integer ARow, bool& CanEdit);
    virtual void DoCanEditCell(Integer ACol, Integer ARow, bool& CanEdit);
    virtual void DoIsPasswordCell(Integer ACol, Integer ARow, bool& IsPassword);
    virtual void DoGetWordWrap(Integer ACol, Integer ARow, bool& WordWrap);
    virtual void GetCheckTrue(Integer ACol, Integer ARow, String& Value);
    virtual void GetCheckFalse(Integer ACol, Integer ARow, String& Value);
    // Whether GetCheckTrue and GetCheckFalse may answer other than the grid's CheckTrue and
    // CheckFalse: an event is assigned, or (in a class that overrides them) always. Where not,
    // the state changes read the two fields without asking.
    virtual bool CheckTextsPerCell() const { return OnGetCheckTrue || OnGetCheckFalse; }
    virtual void DoGetCellCursor(Integer ACol, Integer ARow, Integer X, Integer Y);
    virtual void DoSearchFooterAction(const String& Value, Integer ACol, Integer ARow, TSearchAction SearchAction);
    virtual void DoButtonClick(Integer ACol, Integer ARow);
    virtual void DoExpandClick(Integer ACol, Integer ARow, bool Expanded);
    virtual void DoComboCloseUp(Integer ARow, Integer ACol);
    virtual void DoComboDropDown(Integer ARow, Integer ACol);
    virtual void DoCanAddRow(bool& CanAdd);
    virtual void DoCanInsertRow(Integer ARow, bool& CanInsert);
    virtual bool DoRatingChange(Integer ACol, Integer ARow, double& NewRate);
    virtual void DoCheckBoxChange(Integer ACol, Integer ARow, bool State);
    virtual void DoCheckBoxClick(Integer ACol, Integer ARow, bool State);
    virtual void DoColorSelect(Integer ACol, Integer ARow, TColor AColor);
    virtual bool ChangeCheckBoxState(Integer ACol, Integer ARow, bool Value);
    virtual void DoImageSelect(Integer ACol, Integer ARow, Integer AIndex);
    virtual void DoClickSort(Integer ACol);
    virtual void DoEllipsClick(Integer ACol, Integer ARow, String& S);
    virtual void DoCellChanging(Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool& Allow);
    virtual void DoScrollCell(Integer ACol, Integer ARow, Integer ScrollPosition);
    virtual bool CanShowFixedDropDown(Integer ACol);
    virtual void DoStartBlockFocus();
    virtual void DoEndBlockFocus();
    virtual void DoPrintGetPageNum(Integer APage, Integer APageCol, String& PageNumStr);
    virtual void DoGetEditorProp(Integer ACol, Integer ARow);
    void GetCellDefaults(Integer ACol, Integer ARow, TFont& AFont, TBrush& ABrush, TCellLook& Look) override;
    void FillNewCellDefaults(TCellProperties& Props, Integer ACol, Integer ARow) override;
    // Whether a new cell's default look may be kept for the next new cells whose look is the same
    // by construction: only where the class answers none of the hooks that enter the look
    // (GetCellDefaults, GetVisualProperties, GetCellColor, GetCellAlign, DoGetWordWrap, IsFixedCell,
    // GetCellType) differently. Here: this class exactly; a derived class that overrides none of
    // them may say so.
    virtual bool KeepsNewCellLook() const;
    void CellChanged(Integer ACol, Integer ARow) override;
    bool HasCustomBorders() const override;
    bool UsesAppStyles() const override;
    // (DisplaysStoredTexts knows what this changes.)
    void GetDisplText(Integer ACol, Integer ARow, String& Value) override;
    Integer RowNodeIndent(Integer ARow) const override;
    bool HasNodes() const override;
    void HiddenLastRowChanged() override;
    bool IsFixed(Integer ACol, Integer ARow) const override;

    // ===== painting =============================================================================
    void Paint() override;
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    void PaintDesignHelper();
    void DesignHelperClick(Integer Item);
    Integer DesignHelperHitTest(Integer X, Integer Y);
    virtual TCustomImageList* GetCellImageList(Integer ACol, Integer ARow);
    // The room (width, height) the cell's graphic takes beside its text; Reserve is height kept
    // free from a picture's area.
    virtual TPoint CalcCellGraphicSize(Integer ACol, Integer ARow, Integer Reserve);
    virtual TPoint CalcPrintGraphicSize(Integer ACol, Integer ARow, Integer AvailWidth, Integer AvailHeight,
                                        double Scale);
    virtual String GetColumnFloatFormat(Integer ACol, Integer ARow);

    // ===== cell text ============================================================================
    virtual String GetCurrentCell();
    virtual void SetCurrentCell(const String& Value);
    virtual String GetCurrentCellText();
    virtual void SetCurrentCellEditText(const String& Value);
    virtual String GetFormattedCell(Integer ACol, Integer ARow);
    virtual void GetEvaluatedCell(Integer ACol, Integer ARow, String& Value);
    virtual String GetExportCellText(Integer ACol, Integer ARow);
    // Whether GetExportCellText gives a cell without properties its stored text unchanged when
    // that is plain (not empty, no mark-up, rich or wide text): no hook or format in between, so
    // that a large export may read such cells where they are stored (DisplaysStoredTexts when
    // the displayed texts are saved). A descendant that overrides GetExportCellText answers for
    // its own.
    virtual bool ExportsStoredTexts();
    // Whether GetFormattedCell gives a cell without properties its stored text: no float format,
    // display hook, shown link or group count in between. A descendant that overrides
    // GetFormattedCell or GetDisplText answers for its own.
    virtual bool DisplaysStoredTexts();
    virtual void SetLoadedCell(Integer ACol, Integer ARow, const String& Value);
    virtual void SetCellWithUndo(Integer ACol, Integer ARow, const String& Value);

    // ===== notifications and automatic rows =====================================================
    virtual void DoFixedEdit(Integer ACol, Integer ARow, TGridFixedCellEditor& AEditor, TStrings* Values);
    virtual void DoSelectionChanged(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
    virtual void EditorCaretChanged(const String& /*Text*/, TPoint /*CaretPoint*/, Integer /*CaretPos*/) {}
    virtual void AutoInsertRow(Integer ARow);
    virtual void AutoDeleteRow(Integer ARow);
    virtual void DoFilterDone();
    virtual void ExportNotification(TGridExportState /*AState*/, Integer /*ARow*/) {}
    virtual void ImportNotification(TGridImportState /*AState*/, Integer /*ARow*/) {}
    virtual void NotifyCellsChanged(const TGridRect& R);
    virtual void AllCellsChanged();
    // The grid's data is replaced as a whole (cleared, or read from a file): the undo record's
    // steps describe texts that are gone, in rows that hold others now, and go with them (an
    // undo would write the old texts into the new data, a redo texts of another table).
    void DataReplaced();

    // ===== rows, columns, sizes (hooks of the base grid and the column grid) ====================
    virtual void DeleteRowRange(Integer ARow, Integer ACount);
    virtual void SortSwapRows(Integer ARow1, Integer ARow2);
    virtual void TrimRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    virtual void QUnSort();
    // While a sort runs: the row holding the current row's data; the last plain sort's direction.
    Integer SortRow = -1;
    Integer SortDir = 0;
    virtual void UpdateColSize(Integer ACol, Integer& AWidth);
    virtual void UpdateAutoColSize(Integer ACol, Integer& AWidth);
    virtual void ColumnHeadersChanged() {}
    virtual bool GetColumnFilter(Integer ACol);
    virtual bool RowMatchesFilter(Integer ARow);
    virtual void CalcFooter(Integer ACol);
    virtual void CalcFooterColumns(Integer ACol);
    // A value of column ACol (a real column; -1 for every column) changed in row ARow, or the
    // column's footer calculation did: its footer cell is calculated again.
    virtual void ColumnCalcChanged(Integer ACol, Integer ARow);
    // The footer row's calculated cells (column ACol, -1 for every column, hidden ones too): each
    // column whose last-row cell carries a calculation type gets its value; the data rows include
    // the hidden ones with CalculateHiddenRows. FooterEvent is the floating footer's OnCalcFooter,
    // asked when the grid's own is not assigned.
    void CalcFooterCells(Integer ACol, bool CalculateHiddenRows, const TCalcFooterEvent& FooterEvent);
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void ColumnMoved(Integer FromIndex, Integer ToIndex) override;
    void RowMoved(Integer FromIndex, Integer ToIndex) override;
    bool CanMoveRow(Integer FromIndex, Integer ToIndex) const override;
    // A column or row dragged with the mouse moves as MoveColumn and MoveRow move it.
    void MoveDragged(bool Columns, Integer FromIndex, Integer ToIndex) override;
    void SizeChanged(Integer OldColCount, Integer OldRowCount) override;
    void RemoveRowRange(Integer ARow, Integer ACount, bool Flag);
    // What DeleteRowRange (p, 1) does for each p of Positions in turn, done in one step: the rows
    // close up once and each removal's change is still announced in its turn. Positions are
    // descending, or rising with each removal taking the place of the one before. False, with
    // nothing done, where one step would not leave the grid as the turns do (cell controls, a
    // visible floating footer, a grid scrolled or emptied, a current row the turns would move).
    bool DeleteRowsAtOnce(const std::vector<Integer>& Positions);
    // The rows of the turns by their indexes before the removal, ascending; empty when one step
    // cannot stand for the turns.
    std::vector<Integer> RowSetOfTurns(const std::vector<Integer>& Positions);
    // Whether a contracted node hiding rows stands among the displayed rows named (ascending).
    bool RemovesContractedNode(const std::vector<Integer>& Ascending) const;
    bool RemoveDuplicatesAtOnce(Integer ACol, bool DoCase);
    // Asks the processor for what reading the graphic of cell (ACol, ARow) reads, a row's object
    // slot, then its properties, then its graphic, each found through the one before: at row
    // ARow, the slot of the row 3 * Ahead rows on, the properties 2 * Ahead on and the graphic
    // Ahead on (Ahead below zero for a walk upwards). Rows outside the grid are passed over.
    void PrefetchCellGraphics(Integer ACol, Integer ARow, Integer Ahead) const;
    // One stage of it for one row: 3 the object slot, 2 the properties, 1 the graphic.
    void PrefetchCellGraphicStage(Integer ACol, Integer ARow, int Stage) const;
    // The same for RemoveRows (p, 1) at each of Positions (descending) in turn.
    bool RemoveRowsAtOnce(const std::vector<Integer>& Positions);
    void InsertRowRange(Integer ARow, Integer ACount, bool Flag);
    // What InsertRows (p, 1, true) does for each of many rows coming in from the top down, done
    // in one step: an empty row of the default height comes in before each row named (ascending,
    // as the rows stand before; a row named n times gets n rows before it; RowCount names the
    // end), and the store, the heights, the per-row lists and the selected rows move once.
    // Nothing is announced: the caller announces each row where its turn would. Only for a grid
    // without hidden rows, cell controls or a visible floating footer, which the turns move too.
    void InsertRowsBefore(const std::vector<Integer>& Ascending);
    // The row selection flags of rows leaving the display (displayed rows, ascending) and of rows
    // coming back (ascending, as the rows stand before), kept with their rows as removals and
    // insertions keep them. A persistent selection flags real rows, which neither changes.
    void RowFlagsForHiddenRows(const std::vector<Integer>& Ascending);
    void RowFlagsForShownRows(const std::vector<Integer>& Ascending);
    // The row selection flags of displayed rows that go for good (a range, or a set ascending):
    // theirs go and those below move up, at the real rows with a persistent selection. Asked
    // while the hidden rows still stand where they stood.
    void DropRowFlags(Integer ARow, Integer ACount);
    void DropRowFlags(const std::vector<Integer>& Ascending);
    // The disjunct cell marks stand at displayed cells: they go with their rows (Rows) or columns
    // when these come, go or move. NewIndex gives a row's or column's place now, -1 for one gone.
    void CellMarksFollow(bool Rows, const std::function<Integer(Integer)>& NewIndex);

    // ===== interaction hooks ====================================================================
    bool SelectCell(Integer ACol, Integer ARow) override;
    // A piece of a merged cell whose base cell is the current cell or the anchor stands for that
    // base cell, where the press put them (grid/interaction/ext_string_grid_press.cpp).
    TGridCoord PointedCell(Integer ACol, Integer ARow) const override;
    TInplaceEdit* CreateEditor() override;
    bool CanEditShow() const override;
    // The program wrote the cell an edit is open on: the edit goes on from that text.
    void CellTextWritten(Integer StoreCol, Integer ARow) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
    // The mouse's release, double click and right click (grid/interaction/ext_string_grid_mouse_*.cpp).
    void WMLButtonDblClk(TMessage& Message);
    void WMRButtonDown(TMessage& Message);
    void WMRButtonUp(TMessage& Message);
    void ClickToSort(Integer ACol, Integer ARow, Integer X, Integer Y, TShiftState Shift);
    void SortByClick(Integer RealCol, TShiftState Shift);
    void SortIndexedByClick(Integer RealCol, bool Modifier);
    void SortSingleByClick(Integer RealCol);
    bool AutoSizeFromBorder(Integer ACol);
    void RightClickSelect(Integer ACol, Integer ARow, TPoint At, TShiftState Shift);
    void RightClickMarks(Integer ARow, bool Ctrl);
    bool EnhancedMoveUnderWay() const;
    // The release of a held cell button: OnButtonClick (and an expand button's flip) only when
    // released on it; false when the release ends there.
    bool ReleaseCellButton(Integer ACol, Integer ARow, Integer X, Integer Y);
    // The window that follows the mouse while a column or row moves, and its end.
    void EndMoveVisuals();
    void FollowMove(Integer X, Integer Y, Integer ACol, Integer ARow);
    void PlaceMoveArrows(TArrowWindow* First, TArrowWindow* Second, Integer Index, bool Columns);
    void ShowSizing(Integer X, Integer Y);
    void ShowSizingHint(bool Columns, Integer Index, Integer Size);
    void ReleaseSizingHint();
    // Fixed columns and rows sized by their edge in any row (column)
    // (grid/interaction/ext_string_grid_fixed_sizing.cpp).
    void NoteFixedSizingEdges(Integer X, Integer Y, bool ValidCell);
    bool PressFixedSizing(Integer X, Integer Y);
    void FollowFixedSizing(Integer X, Integer Y);
    void ReleaseFixedSizing(Integer X, Integer Y);
    Integer FixedSizingSize(Integer X, Integer Y) const;
    void DrawFixedSizingLine(const TFixedSizing& Sizing);
    String CellHintText(const String& Text, bool Raw) const;
    virtual bool CalcSizingState(Integer X, Integer Y);
    virtual void F2KeyHook() {}
    virtual void WriteEditedCell(const String& Value);
    virtual void AdjustSelectAllRect(TGridRect& R);
    virtual void RestoreCellCache();
    // FromUser: asks CanEditCell first unless ControlLook.CheckAlwaysActive.
    virtual bool ToggleCellCheckBox(Integer ACol, Integer ARow, bool FromUser);
    virtual bool ToggleCellRadioButton(Integer ACol, Integer ARow, bool FromUser);
    virtual void WheelRowMoved(Integer Delta, bool& Handled);
    virtual void CellSelectorClick(Integer ACol, Integer ARow);
    virtual bool EditorFormulaMode();
    virtual void AdjustClickSelection(TGridRect& R);
    virtual void EditorKeyDownHook(Word& Key, TShiftState Shift);
    // The text editor's key, after its own line and look-up steps and before the edit control
    // acts on it: a descendant may change it (0 swallows it).
    virtual void EditorKeyHook(Word& Key, TShiftState Shift);
    virtual bool EditorWantsTab();
    virtual void GoToFirstRow();
    virtual bool UseFormattedClipboard();
    virtual void ApplyFilterListChoice(Integer ItemIndex);
    virtual void ApplyFilterCheckList(Integer ItemIndex);
    // The mouse release's step for the filter glyph: a release on the glyph of a column with filter
    // values opens that column's list (true); any other release closes the single-choice list.
    bool FilterDropDownMouseUp(Integer X, Integer Y);
    void CreateFilterLists();
    void OpenFilterList(Integer ACol, Integer ARow, Integer RealCol);
    // Empty hooks around a cell-stream paste and a fill's single-value step.
    virtual void PasteStarting();
    virtual void PasteFinished();
    // With ShowModified the rows of R are marked modified; the source's top-left cell ((-1, -1)
    // for cells from another grid) and the operation are for descendants.
    virtual void MarkPastedRowsModified(TPoint SourceTopLeft, const TGridRect& R, TClipOperation Operation);
    // The clipboard's steps (grid/exchange/): the text of a range, the formats put, the selection
    // widened over merged cells, the paste dispatcher and the text parser (counts of fields met;
    // Cols and Rows receive what was pasted), the fill after a selection paste.
    String SelectionToText(const TGridRect& R, bool Disjunct);
    class TUtf16Text;
    class TUtf8Text;
    template <class TText>
    void SelectionToText(const TGridRect& R, bool Disjunct, TText& Text);
    String ClipboardCellText(Integer ACol, Integer ARow, bool OneRow);
    void CopyToClipboardFormats(const TGridRect& R, bool Disjunct);
    void PutRtfOnClipboard(Integer ACol, Integer ARow);
    void PutCellsOnClipboard(const TGridRect& R);
    void NormalizeMergedSelection();
    void ClearCutCells(const TGridRect& R, bool Properties);
    Integer PasteClipboardAt(Integer ACol, Integer ARow, Integer& Cols, Integer& Rows);
    Integer PasteTextAt(Integer ACol, Integer ARow, Integer& Cols, Integer& Rows, const String& Text);
    // The grid takes no pasted or dropped text: it is not editable and AllowClipboardAlways is off.
    bool TextPasteRefused() const;
    bool PasteCellAllowed(Integer ACol, Integer ARow, String& Value, bool Wide);
    void PastedCell(Integer ACol, Integer ARow, const String& Value, bool Wide);
    bool ClipboardMayWrite(Integer ACol, Integer ARow);
    void SmartFill(const TGridRect& S, Integer Count, Integer Cols, Integer Rows);
    void FillSingleValue(const TGridRect& S);
    bool FillSeries(const TGridRect& S);
    void FillPattern(const TGridRect& S);
    void RepeatPaste(const TGridRect& S, Integer Cols, Integer Rows);
    bool WriteFilledCell(Integer ACol, Integer ARow, String Value, bool Events);
    // A check box (real column) takes a state from a paste, not the text; what is recorded for
    // undo is the change the state made, so that a redo never writes the pasted text in. A data
    // box's state is its check text; a plain or tri-state box keeps its state apart from its
    // text (the caption), and so does its undo step.
    void PasteCheckBox(Integer ACol, Integer ARow, const String& Value);
    // Every cell a paste writes, row it inserts and count it grows goes through these, so that a
    // paste ended by an error is taken back whole (PasteJournal: the paste under way).
    void PasteWrite(Integer ACol, Integer ARow, const String& Value);
    void PasteInsertRows(Integer ARow, Integer ACount);
    void PasteGrow(Integer Cols, Integer Rows);
    // Runs Place as one paste: the rows it inserts through PasteInsertRows, the counts it grows
    // and the cells its pastes write go into one journal; when Place answers false (nothing of it
    // to keep) or raises, everything it did is taken back, its undo steps with it. Answers
    // whether the paste was kept.
    bool PasteOrTakeBack(const std::function<bool()>& Place);
    TPasteJournal* FPasteJournal = nullptr;
    // The cells the last paste filled from its first one: the most a line of text fills (the
    // empty field after a final tab none) and the lines that write (the empty one after a final
    // line break none), or a cell block's columns and rows. A fill continues or repeats the block
    // along the selection by its own length there.
    TPoint FPastedBlock{0, 0};
    // The fields of the last text paste that wrote their cells, and those it passed over (outside
    // the grid, or a cell it may not write): a drop that passed some over took only part of a drag.
    struct TPasteTally {
        Integer Written = 0;
        Integer PassedOver = 0;
    };
    TPasteTally m_pasteTally;
    // The press on the selection's resize handle and the release that pastes into the new one.
    bool OnSelectionResizer(Integer X, Integer Y) const;
    void StartSelectionResize(TMessage& Message, const TGridRect& Before, bool FromHandle);
    void ReleaseSelectionResizer();
    TClipOperation FClipLastOp = coCut;
    bool FPasteAll = false;
    virtual void SaveEditSnapshot();
    virtual bool ValidateCell(const String& NewValue);
    virtual bool ValidateCellWide(const String& NewValue);
    // The text of the cell an edit waiting for its validation edits: the current cell's, unless a
    // move that skipped the cell selection (End's) left the edit behind on the cell it began in.
    String WaitingEditText();
    // The edit life cycle's hooks of the base grid and its own steps (grid/interaction/).
    void KeyPress(Char& Key) override;
    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
    String GetEditMask(Integer ACol, Integer ARow) override;
    Integer GetEditLimit() override;
    void DoEnter() override;
    void DoExit() override;
    void Click() override;
    void TopLeftChanged() override;
    // The text editor's cell scrolled out of view while an edit runs in it: the base grid hid it.
    bool TextEditorScrolledOut();
    // Ends that edit as a move to another cell would: the editor closed, the text validated.
    void EndScrolledOutEdit();
    void KeyUp(Word& Key, TShiftState Shift) override;
    // An editor link's edit control asks through this first: with goTabs its dialog code also
    // takes characters, Tab and the arrows; every other message goes to Saved, its own procedure.
    void ControlDlgCodeFilter(TMessage& Message, const TWndMethod& Saved);
    // The disjunct cell selection: one entry per cell, the row in the high 16 bits.
    const TIntList& DisjunctCellList() const { return *m_selectedCells; }
    // The alignment the text editor takes for a cell (the cell's horizontal alignment).
    virtual TAlignment EditAlignment(Integer ACol, Integer ARow);
    // The opening and the commit of a special editor, ACol a displayed column.
    void OpenCellEditor(Integer ACol, Integer ARow);
    void CloseCellEditor(Integer ACol, Integer ARow);
    // The cell (stored column, row) is edited by the open edit's editor: no control, same type.
    bool EditedAlike(TPoint Base);
    // The open special editor takes its cell's text again as its opening takes it, without the
    // opening's placing, focus or events: the program wrote the cell under it.
    void ReloadCellEditor(Integer ACol, Integer ARow);
    void ReloadComboEditor(Integer ACol, Integer ARow, const String& EditText);
    // The combo, spin and check-box families of those two (grid/interaction/).
    void OpenComboEditor(Integer ACol, Integer ARow, const TRect& R, TColor Colour);
    void OpenSpinEditor(Integer ACol, Integer ARow, const TRect& R, TColor Colour);
    void OpenCheckEditor(Integer ACol, Integer ARow, const TRect& R);
    void CloseComboSpinCheck(Integer ARealCol, Integer ARow);
    TColor EditorColour(Integer ACol, Integer ARow);
    // The combo editor's change reports, and its notifications relayed by the grid.
    void ReportComboChange(Integer ACol, Integer ARow, Integer AIndex, const String& AText);
    void WMComboCommand(TMessage& Message);
    // The step to the next edit-type control of a cell's mark-up after the one with ID (the
    // first for an empty ID); the grid takes the focus when there is none.
    virtual void ShowNextControlEditor(Integer ACol, Integer ARow, const String& ID);
    // The inline editor of one mark-up element over its rectangle (EDIT, PASSWORD, MASK, COMBO;
    // other types open nothing), its value written back into the tag, and the combo's choice.
    void ShowCellControlEditor(const String& Text, const String& CtrlType, const String& CtrlID,
                               const String& CtrlValue, const TRect& CtrlRect, Integer ACol, Integer ARealCol,
                               Integer ARow);
    void StoreCellControlValue();
    void CellControlComboSelect(TObject* Sender);
    // Where a cell's mark-up is laid out for its controls: inside the offsets and a check box.
    TRect MarkupControlArea(Integer ACol, Integer ARealCol, Integer ARow);
    // The date, time, button-edit, unit, button and rich-text editors: made with the grid or on
    // first use, opened over a cell and committed; false for a type of another family.
    void FreeButtonEditors();
    bool OpenDateButtonOrRichEditor(Integer ACol, Integer ARow);
    bool CommitDateButtonOrRichEditor();
    void OpenEditBtn(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour);
    void OpenUnitEditBtn(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour);
    void OpenDatePicker(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour);
    void OpenDateTimePicker(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour);
    // The value parts of those openings: the cell's text read into the picker.
    void LoadDatePicker(Integer ACol, Integer ARow);
    void LoadDateTimePicker(Integer ACol, Integer ARow);
    void OpenGridButton(Integer ACol, Integer ARow, const TRect& Cell);
    void OpenRichEditor(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour);
    // The character that opened the edit goes to the editor, which becomes EditCtrl.
    void PostStartChar(TWinControl& Editor);
    void CommitDatePicker();
    // The text a date or time editor stores for the value it shows: the cell's own text while it
    // shows, unchanged, the value it offered in place of a text that was no date or time.
    String PickerEditorText(TDateTime Shown, const String& ShownText) const;
    // The text an editor's value is stored as: the memo's lines, left as they were, give back the
    // cell's own text; any other value is stored as it is.
    String EditedValueText(const String& Value) const;
    void OpenEditLink(Integer ACol, Integer ARow, const TRect& Cell, TColor Colour, TFont& Font);
    void CommitEditLink();
    TForm* MakeLinkPopupForm(TPoint At);
    void CommitDateTimePicker();
    // What the date-and-time editor stores: its moment in the short formats, empty unchecked.
    String DateTimePickerText() const;
    void CommitRichEditor();
    void TakeEditSnapshot(Integer ACol, Integer ARow);
    // ValidateCell's steps for a value to judge: the handler, the records of the change, the store.
    bool ValidateValue(Integer ARealCol, const String& NewValue);
    void MarkEdited(Integer ARow);
    void RefuseValue(Integer ARealCol, const String& NewValue, const String& Value);
    bool EndValidationOfMovedRow(const String& Value, bool Valid);
    void ShowRefusedTextInEditor(const String& Value);
    void ShowRefusalBalloon();
    // SelectCell's steps for a cell that may become current, and the advance's.
    bool SelectEditableCell(Integer ACol, Integer ARow);
    bool SwitchEditingFor(Integer ACol, Integer ARow);
    bool AdvanceTarget(Integer ACol, Integer ARow, bool Forward, TGridCoord& Target);
    void MoveAdvanced(Integer FromCol, Integer FromRow, Integer ACol, Integer ARow);
    bool RowHasEditableCell(Integer ARow);
    // The window messages of editing.
    void WMGridEditDone(TMessage& Message);
    void WMEditChange(TMessage& Message);
    void WMChar(TMessage& Message);
    void WMSetCursorCell(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    // The pointer's messages: the left press on cells and their controls, the wheel, panning.
    void WMLButtonDown(TMessage& Message);
    void WMWheel(TMessage& Message);
    void WMMButtonDown(TMessage& Message);
    bool PanningMessage(TMessage& Message);
    // The press's steps (grid/interaction/ext_string_grid_press.cpp).
    bool PressNodeGlyph(Integer ACol, Integer ARow, Integer X, Integer Y, const TRect& R);
    bool PressCellGraphic(Integer ACol, Integer ARow, Integer X, Integer Y, const TRect& R, TMessage& Message);
    bool PressMarkup(Integer PressCol, Integer PressRow, Integer ACol, Integer ARow, Integer X, Integer Y);
    // The mark-up of a cell hit-tested at a point as the cell lays it out; no anchor when the
    // point is on none (grid/interaction/ext_string_grid_anchor_hover.cpp).
    TMarkupDrawResult MarkupHitAt(Integer ACol, Integer ARow, Integer X, Integer Y, const String& Text);
    // The pointer over anchors: the hand, the hover underline, the enter and exit events, and
    // the hint text of an anchor (its title or itself, as OnAnchorHint leaves it).
    void AnchorMove(Integer ACol, Integer ARow, Integer X, Integer Y);
    void SetHoverLink(TPoint Cell, Integer Link);
    void EnterAnchor(TPoint Cell, Integer Link, const String& Anchor);
    void LeaveAnchor();
    String AnchorHintText(Integer ARow, Integer ACol, const TMarkupDrawResult& Hit);
    void AnchorCellHint(TPoint Base, TPoint Cursor, String& HintStr, TPoint& Pos);
    // The mark-up cell whose anchor Link (from 1) is under the pointer and drawn underlined;
    // the anchor the pointer is over (its cell, number and value) and the hint last given for it.
    TPoint FHoverCell{-1, -1};
    Integer FHoverlink = -1;
    // The cell whose button or expand glyph is under the pointer is drawn hot; in the list-view
    // look the fixed cell under the pointer is.
    void HoverButtonMove(Integer ACol, Integer ARow, Integer X, Integer Y);
    // The button and the expand glyph of the merge a displayed cell lies in, and which of them
    // the point is on; Base is the merge's base cell as displayed.
    struct TCellButtonHit {
        TPoint Base{-1, -1};
        bool HasExpand = false;
        bool OnButton = false;
        bool OnExpand = false;
    };
    TCellButtonHit CellButtonHitAt(Integer ACol, Integer ARow, TPoint At);
    void HotFixedCellMove(Integer ACol, Integer ARow);
    void RepaintHotFixedCell();
    void RepaintListViewHeaders();
    TPoint FAnchorCell{-1, -1};
    Integer FAnchorLink = -1;
    String FAnchor;
    String FLastAnchorHint;
    void FollowAnchor(Integer ARow, Integer ACol, const String& Anchor);
    bool PressControl(Integer ACol, Integer ARealCol, Integer ARow, const TMarkupDrawResult& Hit);
    bool PressCheckBox(Integer ACol, Integer ARow, Integer X, Integer Y);
    void PressCell(Integer ACol, Integer ARow, Integer X, Integer Y, const TRect& R, TMessage& Message);
    // Whole rows and columns by their headers, and the disjunct row and column marks
    // (grid/interaction/ext_string_grid_header_select.cpp).
    bool PressDisjunct(Integer ACol, Integer ARow, TShiftState Shift, const TGridRect& Before, TMessage& Message);
    void PressHeaderSelect(Integer ACol, Integer ARow, TShiftState Shift);
    void StartHeaderSelect(Integer Start);
    void DragSelectHeaders(Integer ACol, Integer ARow, Integer Y);
    void NoteSelectMode(Integer ACol, Integer ARow, Integer X, Integer Y);
    void ReleaseDisjunct(Integer ACol, Integer ARow);
    void ReleaseOnGroup(Integer ACol, Integer ARow);
    // The hover looks under the pointer and their end when it leaves (ext_string_grid_hover.cpp).
    void HoverMove(Integer ACol, Integer ARow);
    void CMMouseLeave(TMessage& Message);
    // Fixed cells under the mouse: as buttons, the header's drop-down button, the fixed-cell
    // editor on a click (ext_string_grid_fixed_cells.cpp).
    void PressFixedCellButton(Integer ACol, Integer ARow, Integer X, bool FixedPress);
    void ReleaseFixedCellButton();
    void DrawPushedFixedCellEdge(Cardinal Edge);
    // Draws at once on the window's own pixels (the client area, or the whole window with its
    // edge), between paints: the canvas of the grid draws only inside a paint.
    void DrawOnWindow(bool WholeWindow, const std::function<void(TCanvas&)>& Draw);
    bool PressFixedDropDown(Integer ACol, Integer ARow, Integer X);
    bool ClickFixedCellEdit(TMouseButton Button, Integer ACol, Integer ARow, Integer X, Integer Y);
    void DblClickFixedCellEdit(Integer ACol, Integer ARow);
    void ShowFixedCellCombo(Integer ACol, Integer ARow);
    // The start of a drag of cells to another window (ext_string_grid_cell_drag.cpp). The drag
    // itself is the data exchange's: Run*Drag answer whether it was cancelled and the effect.
    struct TCellDragResult {
        bool Cancelled = true;
        Integer Effect = 0;
    };
    bool PressSelectionForDrag(Integer ACol, Integer ARow, Integer X, Integer Y, const TRect& R);
    // SelectedText with each cell's line breaks quoted as a copy quotes them (AsCopied): what a
    // drag of the selection carries.
    String DragText();
    String SelectedCellsText(bool AsCopied);
    void StartCellDrag(Integer ACol, Integer ARow, Integer X, Integer Y);
    void RemoveDraggedCells();
    void ReleaseSelectionClick(Integer ACol, Integer ARow);
    virtual TCellDragResult RunCellDrag(const String& Text, const String& RichText);
    virtual TCellDragResult RunColumnDrag(Integer RealCol);
    // The wheel's steps and panning's (grid/interaction/ext_string_grid_wheel.cpp).
    void WheelMoveRow(Integer Target);
    bool BaseWheelStep(bool Down, TShiftState Shift, TPoint MousePos);
    void ReportSelectionChange(const TGridRect& Before);
    void PanStep();
    void DrawPanIndicator();
    void ErasePanIndicator();
    void ErasePanIndicator(TPoint Origin);
    bool CurrentCellInView() const;
    bool CanEditCurrentCell();
    // The keys (ext_string_grid_keys.cpp): the WM_KEYDOWN handler and its steps.
    void WMKeyDown(TMessage& Message);
    bool ScrollOnlyKey(Word Key);
    bool EditStartKey(TMessage& Message, Word Key, TShiftState Shift);
    void ControlCellKey(Word Key);
    bool HomeEndKey(TMessage& Message, Word Key, TShiftState Shift);
    void HomeEndRowSelection(Integer StartRow, TShiftState Shift);
    bool RowSelectScrollKey(TMessage& Message, Word Key, TShiftState Shift);
    bool SkipFixedCellsKey(TMessage& Message, Word Key, TShiftState Shift);
    // The search footer's steps around the base grid's key: the update lock the first may take
    // ends in the second, or with the key's handling.
    bool SearchFooterKeyBefore(TMessage& Message, Word Key, TShiftState Shift,
                               std::optional<TUpdateScope<TExtStringGrid>>& Lock);
    void SearchFooterKeyAfter(Word Key, Integer OldTopRow, std::optional<TUpdateScope<TExtStringGrid>>& Lock);
    bool ClipboardKey(Word Key, TShiftState Shift);
    void InsertRowKey();
    void DeleteRowKey();
    void SelectAllKey();
    void DisjunctSelectionKey(Word Key, TShiftState Shift);
    void ReportMovedSelection();
    void FireKeyDown(Word Key, TShiftState Shift);
    bool TabWalk(bool Backward);
    // Whether the cursor passes over row ARow: a disabled row, where disabled rows are skipped.
    bool SkipsRow(Integer ARow);
    void PassDisabledRows();
    void TabBackwardInRow();
    bool TabForwardInRow();
    bool TabEndOfWalk();
    bool TabPastLastCell();
    // The key-down override's steps.
    void MoveSelectedRows(Word Key);
    void WrapAround(Word Key);
    void SkipDisabledRow(Word Key, Integer StartRow);
    // The window and component messages (ext_string_grid_window_messages.cpp).
    void WMTimer(TMessage& Message);
    void BlinkCells();
    void HoverCellUnderMouse();
    void WMPaint(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void WMSize(TMessage& Message);
    bool StretchOnSize();
    void CMEnabledChanged(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMDialogChar(TMessage& Message) override;
    void CMCursorChanged(TMessage& Message);
    // The cell controls' placing (grid/interaction/ext_string_grid_cell_controls.cpp).
    bool CellControlInView(const TControlItem& Item) const;
    void PlaceCellControl(const TControlItem& Item);
    // Lists the controls of the shown cells anew from the cells, by real column and row; a hidden
    // row's controls stay listed as they were, its cells being out of the store.
    void RelistCellControls();
    void PlaceCellScrollBar();
    // The disjunct cell selection's entry of a cell.
    void SelectDisjunctCell(Integer ACol, Integer ARow, bool Selected);
    void ChooseDisjunctCell(Integer BaseCol, Integer BaseRow, bool Toggle);
    void AddSelectionToDisjunctCells(const TGridRect& S, Integer BaseCol, Integer BaseRow);
    void RepaintDisjunctCells();
    // A release's disjunct cell choice; false when OnSelectCell refused the cell.
    bool DisjunctCellClick(Integer ACol, Integer ARow, TShiftState Shift);
    // The release's steps before the base grid's; false when the release ends there.
    bool ReleaseSteps(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, const TGridRect& Taken);
    void InheritedMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

    // ===== state other rooms read and write =====================================================
    // What the pointer is doing from a press to its release (or a pan), with the capture and the
    // pan timer it holds; the state of one edit from its opening to its commit.
    TPointerSession m_pointer{*this};
    TEditSession m_edit;
    TPointerSession& PointerSession() { return m_pointer; }
    TEditSession& EditSession() { return m_edit; }
    // Ends the pointer's mode on Input, doing first what the mode's end undoes on the screen
    // (the sizing line, the move's visuals, the pan's cursor and indicator).
    void EndPointerMode(TPointerInput Input);
    void EndPanUI(const TPan& Pan);
    // After a key or mouse handler raised: the pointer session ends, the base grid's mouse state
    // with it, the update levels taken since UpdateLevel are given back and the grid repaints.
    void RecoverFromRaisingInput(Integer UpdateLevel);
    // Environment, computed in the constructor and at CreateWnd.
    bool FIsWinXP = true;
    bool FIsWin7 = true;
    bool FIsVista = true;
    bool FIsComCtl6 = true;
    // Look and painting.
    TGridLook FLook = glXP;
    TZEQStyle FStyle = tsWindowsXP;
    bool FFlat = false;
    Integer FZoomFactor = 0;
    // The width a column put in takes: the default, zoomed as the others are (zooming back then
    // gives it the default again, not one the zoom's steps off).
    Integer NewColWidth() const;
    bool FShowColNrs = true;
    bool FNoRTLOrientation = false;
    bool FUseEnabledRows = false;
    bool FPaintScrollBar = false;
    bool FGridBlink = false;
    Integer FPaintCount = 0;
    TOfficeTheme FOfficeTheme = otUnknown;
    // Hidden columns and rows, nodes, grouping, filter.
    TColumnVisibility FColumnVisibility;
    THiddenRows FHiddenRows;
    // Moves the cells and heights of hidden rows out of the display and back, the display
    // closing up and opening once per call.
    void TakeRowsOut(const THiddenRun& Rows);
    // Hides real rows From..To, or the rows of the real ranges (ascending and apart) in one
    // step, as a contracted node's: expanding shows them, HideRow's hiding stays.
    void HideNodeRows(Integer From, Integer To);
    void HideNodeRanges(const std::vector<TRealRowRange>& Ranges);
    // Shows what a contracted node hid in real rows From..To (when From is hidden): the rows
    // nothing else hides; those the user or a filter hid stay hidden.
    void ShowNodeRows(Integer From, Integer To);
    // The last real row the contracted node at displayed row D hides as ExpandNode shows them:
    // up to the next shown row, none past its block.
    Integer ContractedBlockLast(Integer D, const TCellGraphic& Node) const;
    // The contracted nodes among the displayed rows From..To that hide the rows right below
    // their own, ascending (read from the hidden rows a node marked: none without one).
    std::vector<Integer> ContractedNodesAmong(Integer From, Integer To) const;
    // Expands the contracted nodes at the displayed rows Nodes (ascending), without ExpandOne's
    // contracting of the others: the rows nothing else hides come back below each. Answers, for
    // each node, the rows that came back.
    std::vector<Integer> ExpandNodesInPlace(const std::vector<Integer>& Nodes);
    // Expands the contracted nodes at the displayed rows from First on, in place, and shows
    // every row of their blocks, however hidden.
    void ExpandNodesFrom(Integer First);
    // Shows the hidden rows past the first Keep displayed rows, but those of a contracted node
    // among the rows kept, so that a lower count cuts them off with the shown rows past it.
    void ShowRowsHiddenPast(Integer Keep);
    // Gives the node at displayed row D the span Span; contracted, it shows the rows it hid past
    // its new block.
    void ChangeNodeSpan(Integer D, TCellGraphic& Node, Integer Span);
    // Before the displayed rows ARow .. ARow + ACount - 1 go, or column 0's cells with them: a
    // contracted node among them would leave its rows hidden by a node that is gone, so it is
    // expanded first, its rows staying.
    // Answers the runs (first row, count) of the rows to remove as they are displayed then, the
    // last first; none when no node was expanded (the rows stand where they stood).
    std::vector<std::pair<Integer, Integer>> ExpandNodesBeforeRemoval(Integer ARow, Integer ACount);
    // ExpandAll without a node expanded alone: every contracted node shown shows its rows, in
    // one step per depth of contracted nodes hidden inside others. Visit, when given, is shown
    // rows once each, expanded, with the displayed row at that moment and the node (nullptr for
    // none): every row shown before, then the rows each step brings back holding an object (a
    // row without one holds no node and no summary mark).
    void ExpandAllAtOnce(const std::function<void(Integer, const TCellGraphic*)>* Visit = nullptr);
    // ExpandAll, answering whether it went in one step (ExpandAllAtOnce, Visit shown the rows)
    // rather than node by node (Visit shown nothing).
    bool ExpandAllShowing(const std::function<void(Integer, const TCellGraphic*)>* Visit);
    // Puts the rows back; WithObjects, when given, gets the displayed rows that came back with
    // objects in their cells (only such a row can be a node), ascending.
    void PutRowsBack(std::vector<TShownRow> Rows, std::vector<Integer>* WithObjects = nullptr);
    // For each row to show again: whether it, or a row that comes back below it (now or later),
    // stood among the grid's last rows when it was hidden.
    std::vector<bool> EndsTheGrid(const std::vector<TShownRow>& Rows) const;
    void CellControlsAfterRowChange();
    void CloseEditorForLayoutChange();
    // Ends an open edit before the rows from FirstRow on move, come or go.
    void CloseEditorForRowChange(Integer FirstRow);
    // Ends an open edit before the real columns First .. Last move, come or go.
    void CloseEditorForColChange(Integer First, Integer Last = std::numeric_limits<Integer>::max());
    bool SavesFixedCols() const;
    bool SavesFixedRows() const;
    // The fixed rows when the last filter was applied, given back when a level is taken back
    // (-1: none applied yet); the text NarrowDown narrowed by last.
    Integer FFilterFixedRows = -1;
    String FNarrowDownText;
    // The text a condition tests in a displayed row, trimmed and decoded.
    String FilterCellText(const TFilterData& Condition, Integer ARow);
    // The same for a hidden row, by its real index (a calculated cell tests its stored text: the
    // evaluation reads displayed cells).
    String HiddenFilterCellText(const TFilterData& Condition, Integer ARow);
    // Whether the conditions of Filter hold for the texts Text(condition) answers.
    template <class TextOf>
    bool FilterConditionsMatch(TextOf Text);
    // The real rows a contracted node hides, from real row First on (the footer rows left out),
    // that no filter hides yet and the conditions refuse.
    std::vector<Integer> HiddenNodeRowsRefused(Integer First);
    // Whether FilterList's entry was collected from the column (matched literally).
    bool IsCollectedFilterEntry(Integer Index) const;
    void SetNarrowingCondition(const String& Text, Integer AColumn);
    void ShowFilterLevelAgain();
    void RecalcFooter();
    // The node of a displayed row (nullptr when it is none), the row's outline level, and the
    // displayed row that ends its block. The level is held by column 0's properties when the row
    // has them and by the store's row otherwise, so marking a block's rows makes no properties.
    TCellGraphic* NodeGraphic(Integer ARow) const;
    // The node column 0's properties hold (nullptr for none or no properties).
    static TCellGraphic* NodeOf(const TCellProperties* Props);
    // Hands Visit each displayed row Row(0) .. Row(Count - 1) (ascending) with its node (nullptr
    // for none) till Visit answers false (then false); the lookups of the rows ahead go on while
    // Visit runs, so Visit may change a node's record but not what any row's slot holds.
    template <class RowAt, class Visit>
    bool VisitNodeRows(std::size_t Count, RowAt Row, Visit&& V) const;
    Integer RowNodeLevel(Integer ARow) const;
    void SetRowNodeLevel(Integer ARow, Integer Level);
    // Rows From .. To - 1 go one level deeper (a node's block), each level changed where it is
    // kept in one step.
    void DeepenRowNodeLevels(Integer From, Integer To);
    // The displayed row past the block of Span real rows from displayed row ARow: the first row
    // shown after it (a span counts the hidden rows inside the block too).
    Integer BlockDisplayEnd(Integer ARow, Integer Span) const;
    // The displayed row past the block of the node at displayed row ARow; a node of span 0 ends
    // at the next node row, shown or hidden (at the first row shown after a hidden one).
    Integer NodeBlockEnd(Integer ARow) const;
    // The first real row after Real that holds a node, shown or hidden (TotalRowCount for none).
    Integer NextNodeRow(Integer Real) const;
    // The real row past the block of Node, at real row Real.
    Integer NodeBlockRealEnd(Integer Real, const TCellGraphic& Node) const;
    // The span and sub-node count the node at displayed row ARow is written with in a cell stream
    // of the rows up to LastRow: a stream carries the displayed rows alone, so the span counts the
    // rows of its block written with it, and a reader gets a node of exactly those rows.
    std::pair<Integer, Integer> WrittenNodeSpan(Integer ARow, Integer LastRow) const;
    // Where the blocks end (the displayed rows past them) of the nodes above displayed row Top
    // whose blocks reach it. A cell stream of the rows from Top on writes their levels without
    // those nodes' depth, and a block put at Top takes it on.
    std::vector<Integer> OuterNodeEnds(Integer Top) const;
    // How many of those blocks reach row ARow.
    static Integer BlocksReaching(const std::vector<Integer>& Ends, Integer ARow)
    {
        return Integer(std::count_if(Ends.begin(), Ends.end(), [ARow](Integer End) { return End > ARow; }));
    }
    // The rows a merge's cell is written with: a base's shown span, a covered piece's displayed
    // offset from its base (nothing for another cell: its own fields are written).
    std::optional<Integer> WrittenMergeRows(Integer StoreCol, Integer ARow) const;
    // Real rows From..To less the blocks of the contracted nodes hidden among them (ascending
    // and apart): expanding a node around them leaves their rows hidden, those nodes' own.
    std::vector<TRealRowRange> OutsideHiddenContractedNodes(Integer From, Integer To) const;
    // Expands every contracted node whose row is hidden, showing the rows nothing else hides;
    // WithObjects as PutRowsBack takes it. Answers whether there was one.
    bool ExpandHiddenNodes(std::vector<Integer>* WithObjects);
    // Whether a contracted node's row is hidden (ExpandAll expands such a node too).
    bool HasHiddenContractedNode() const;
    // The top nodes (those in no other's block) and the real rows their blocks hide once they are
    // contracted, ascending; false (the lists cut short) at a contracted node when asked to stop
    // there.
    bool TopNodeBlocks(bool StopAtContracted, std::vector<TCellGraphic*>& Nodes, std::vector<TRealRowRange>& Blocks) const;
    // The real row of the node whose block holds real row Real, its row shown or hidden: the
    // nearest node above (for a node row, of a lesser level) whose span reaches past the row; -1
    // for none. The outline's structure follows the real rows: a hidden node heads its block too.
    Integer ParentNodeRow(Integer Real) const;
    // The node at real row Real, shown or hidden (nullptr for none), and the row's outline level.
    TCellGraphic* RealRowNode(Integer Real) const;
    Integer RealRowNodeLevel(Integer Real) const;
    // The node (real index) whose block a child row put in or taken out at real row Real changes:
    // its parent, or a node row in no block itself; -1 for a row outside every block.
    Integer ChildRowParent(Integer Real) const;
    // A node (real index, its row shown or hidden) above a row inserted (removed) in its block
    // grows (shrinks) by it.
    void GrowNodeForChild(Integer ANode);
    void ShrinkNodeForChild(Integer ANode);
    // A child row is put in under the node Parent (real index, -1 for none): Parent grows, and so
    // does each node above it of a lower level whose block holds it. Answers the child's level.
    Integer GrowNodesForChild(Integer Parent);
    // Moves every cell control to the cell Remap gives for its column and row, then places them.
    void RemapCellControls(const std::function<void(Integer& X, Integer& Y)>& Remap);
    // Before the shown rows ARow .. ARow + ACount - 1 (displayed) are removed: hides their controls
    // and takes them off the list; the controls below, a hidden row's among them, move up by the
    // removed rows before them.
    void RemoveRowControls(Integer ARow, Integer ACount);
    // One more per AddNode, one less per RemoveNode: rows removed with their nodes leave it high,
    // so HasNodes asks the rows once it says there are nodes, and sets it to 0 when none is left.
    mutable Integer FNumNodes = 0;
    // A displayed row (or, below -1, the hidden item -2 - i) where HasNodes last found a node: its
    // first look, so that asking for every painted cell finds it at once.
    mutable Integer m_nodeRowHint = -1;
    // Whether a row, shown or hidden, holds a node; the row found becomes the hint.
    bool FindNodeRow() const;
    bool FGrouped = false;
    // The last real row HideRows and HideRowsEx may hide: the one above the footer rows.
    Integer LastHideableRow() const;
    Integer FGroupColumn = -1;
    // The column the group headers' values stand in (the group's values come back from it),
    // following columns put in, taken out, moved or swapped while grouped; -1 when not grouped or
    // once that column is taken out.
    Integer FGroupHeaderCol = -1;
    // The grouped column's width, caption and footer text, kept from Group to UnGroup.
    Integer FGroupWidth = 0;
    String FGroupCaption;
    String FGroupFooter;
    // Its texts in the other fixed rows above (from row 1 on) and the other footer rows (the
    // last one's is FGroupFooter): the column goes with Group, and they would be lost.
    std::vector<String> FGroupMoreCaptions;
    std::vector<String> FGroupMoreFooters;
    // The footer's calculation of the grouped column (kept in the last row's cell, which goes
    // with the column).
    TColumnCalcType FGroupFooterCalc = acNONE;
    // Keeps column C's texts in the fixed and footer rows (Group), and puts them back into the
    // column inserted again (UnGroup), as far as the rows are still there.
    void KeepGroupColumnFixedTexts(Integer C);
    void PutGroupColumnFixedTexts(Integer C);
    // Where Group and SubGroup leave the current row: the first data row, or parked off the
    // footer rows when no data row is shown.
    void GoToFirstDataRow();
    // A sub-grouping made since Group: the column it took the values of (following columns put in,
    // taken out, moved or swapped), whether it added its summary row (the last row above the
    // footers), the column its undo steps were held aside under, and the column its sub-headers'
    // values stand in (following as well; -1 once taken out).
    struct TSubGrouping {
        Integer Column = -1;
        bool Summary = false;
        Integer Parked = -1;
        Integer Caption = -1;
    };
    // The sub-groupings in the order they were made, kept apart so UnGroup still restores the
    // group column; each nests inside those before it, so they go back the last first.
    std::vector<TSubGrouping> FSubGroupings;
    // Takes every sub-grouping back, the last made first.
    void SubUnGroupAll();
    // SubUnGroup's walk: the sub-headers of column ColIndex go, their values back in its cells.
    void SubUnGroupRows(Integer ColIndex);
    // The sub-groupings, the marks of their sub-headers and the columns the headers' values stand
    // in follow real columns put in, taken out (NewIndex answers -1), moved or swapped, as the
    // columns' values do. Columns cut off by a lower count leave the headers' values where they
    // are (HeaderValuesToo false): the last column's sub-headers hold theirs past the grid, where
    // the store keeps them.
    void SubGroupingsFollow(const std::function<Integer(Integer)>& NewIndex, bool HeaderValuesToo = true);
    // What grouping leaves in hidden rows, where the walks over the shown rows never reach, before
    // the walk: a header or summary row hidden since grouping is shown again (a contracted header
    // expanded), for the walk to take it out and give its group's rows its value; a node the
    // program added since grouping ends (a contracted one showing the rows it hid). Once the walk
    // is done, every row's outline depth goes (no node is left).
    void EndHiddenNodes();
    // The hidden header rows whose nodes hold Mark shown again, a contracted one expanded; with
    // GroupHeaderMark the summary rows too (a column: the sub-headers of its sub-grouping).
    void ShowHiddenGroupRows(Integer Mark);
    void ClearRowNodeLevels();
    // Whether a sub-group of column ACol stands among the rows, shown or hidden by its group.
    bool HasSubGroupOf(Integer ACol) const;
    // The CellVar of the header nodes Group makes (AddNode's nodes hold -1, a sub-group's the
    // column it groups): UnGroup removes the rows of these only, and keeps the rows of nodes the
    // program added since as data rows.
    static constexpr Integer GroupHeaderMark = -2;
    static bool IsGroupHeader(const TCellGraphic* Node);
    // Grouping's steps (ext_string_grid_grouping.cpp).
    // A group's header node at real row ARow.
    void AddGroupNode(Integer ARow, Integer Span);
    void CloseGroup(Integer& HeaderRow, Integer& ARow, const TGridItem* EndsAt = nullptr);
    void ApplyGroupRowLook(Integer ARow, TColor Color, TColor ColorTo, TColor FontColor);
    void ApplyGroupCellLook(Integer ACol, Integer ARow, TColor Color, TColor ColorTo, TColor FontColor);
    void ResetGroupRowLook(Integer ARow, TColor Color, TColor ColorTo);
    void MergeGroupRows();
    void RemoveGroupRow(Integer ARow, bool Merged, TColor Color, TColor ColorTo);
    // Hidden rows take part in the walks like shown ones. Group: the hidden rows standing directly
    // above displayed row ARow, each compared as a shown row is; a new group's header goes in
    // directly above its first row, hidden or not. UnGroup: the hidden rows from real index Next
    // up to displayed row ARow take the current group value, if any; a hidden header or summary
    // row among them takes it away. Next moves past them.
    void GroupHiddenRowsAbove(Integer ACol, Integer HeaderCol, Integer& Header, Integer& ARow, String& Previous);
    void UnGroupHiddenRowsAbove(Integer ACol, Integer ARow, std::optional<String>& Value, Integer& Next);
    // A header row for a group whose first row is hidden at real index Place.
    void InsertGroupHeader(Integer ARow, Integer Place);
    // The summary row closing the group whose header stands at ARow, or -1: the first row from
    // the end of the node's span on that is not a plain row, when it is a summary. Rows hidden
    // inside the group before it was contracted come back with its expansion, beyond the span.
    Integer GroupSummaryRow(Integer ARow, Integer Span);
    // Group's and UnGroup's walks over the rows: one row inserted or removed at a time, and the
    // same in one step where the grid allows it (false: nothing was changed).
    void GroupRowsInTurns(Integer ACol, Integer HeaderCol);
    // The walk in one step also takes each row's cell of column ACol out of the store (where it
    // may: see GroupFoldsColumn), a data row's as soon as its value is compared, a row put in
    // once made; Taken is then the store rows it did that for, which RemoveCols leaves to it.
    bool GroupRowsAtOnce(Integer ACol, Integer HeaderCol, std::pair<Integer, Integer>& Taken);
    // The data rows First .. End - 1 whose value of column ACol differs from the row's above: a
    // group starts at each. With Fold, each row's cell of the column leaves it as soon as its
    // value is compared, so that rows spread over the heap are fetched once: each group's first
    // row gives its key up whole (into Keys, one per group), every other row its text (into
    // Spent, for the walk to free).
    std::vector<Integer> GroupStarts(Integer ACol, Integer First, Integer End, bool Fold, std::vector<TCellText>& Keys,
                                     std::vector<TCellText>& Spent);
    bool GroupFoldsColumn(Integer ACol);
    void UnGroupRowsInTurns(Integer ACol, Integer HeaderCol);
    // The walk in one step puts the cell of column ACol (inserted already everywhere else) into
    // each store row it passes, as it reaches it.
    void UnGroupRowsAtOnce(Integer ACol, Integer HeaderCol);
    // Whether UnGroup's rows can go in one step, asked before column InsertAt goes back in.
    bool CanUnGroupAtOnce(Integer InsertAt);
    // Its parts: what the grid must be, what each row must be, and where the current row is left.
    bool UnGroupMayGoAtOnce() const;
    bool UnGroupRowFits(Integer InsertAt, Integer ARow, const TCellGraphic* Node);
    // Taken: the header and summary rows the walk takes out.
    bool UnGroupLeavesCurrentRow(Integer Taken);
    // ExpandAll, then CanUnGroupAtOnce(InsertAt), judging the rows in the expansion's own walk.
    bool ExpandAllToUnGroup(Integer InsertAt);
    // A header or summary row of UnGroup's walk dissolved as RemoveGroupRow does, the row's
    // removal announced but left to the caller.
    void DissolveGroupRow(Integer ARow, bool Merged, TColor Color, TColor ColorTo);
    // After Group: a shown search panel is docked and laid out again for the grid's new client area.
    void RelayoutSearchPanel();
    Integer FFilterCol = -1;
    // Dimensions.
    Integer FFixedFooters = 0;
    Integer FFixedRightCols = 0;
    Integer FMinFixedRows = 0;
    Integer FMinFixedCols = 0;
    Integer FMaxRowCount = 0;
    Integer FMaxColCount = 0;
    Integer FOldRowSel = -1;
    Integer FOldLeftCol = 0;
    Integer FOldTopRow = 0;
    Integer FUpdateCount = 0;
    bool FLoaded = false;
    bool FDestroying = false;
    bool FUseAppStyles = false;
    // The grid width and column widths InitOrigColSizes noted.
    Integer FOldSize = 0;
    // Mouse, hover and editing.
    TPoint FHoverFixedCell{-1, -1};
    TPoint FLastTabCell{-1, -1};
    Integer FClickCol = -1;
    Integer FClickRow = -1;
    TPoint FClipTopLeft{0, 0};
    TPoint FLastHintPos{-1, -1};
    Integer FComboIdx = -1;
    bool FSelChange = false;
    bool FSelHidden = false;
    // The anchor (TopLeft) and current cell (BottomRight) HideSelection took away.
    TGridRect FHiddenSelection{};
    // A press on a data row's check box under HotmailRowSelect, its mark flipped already: the row
    // becomes the selection; when its mark went off nothing stays selected.
    void SelectCheckedRow(Integer ARow);
    // The hint of the size while a fixed column or row is sized.
    THintWindow* FSizingHintWnd = nullptr;
    // The selection at the start of the grid's own cell drag, and where a drop on this same grid
    // wrote the cells (Left -1: the drop went elsewhere) and the rows it inserted before writing
    // them (count 0: none), which the drop side records.
    TGridRect FDropSelection{};
    TGridRect FDroppedBlock{-1, -1, -1, -1};
    Integer FDropInsertRow = -1;
    Integer FDropInsertCount = 0;
    // After a move the dragged cells are emptied (their rows removed), where rows inserted by a
    // drop on this grid moved them, except those the drop wrote.
    void ClearDraggedCells();
    // After a move of a disjunct row selection its rows are emptied whole.
    void ClearDraggedRows();
    void RemoveDraggedRows(const std::vector<TGridRect>& Dragged);
    std::vector<TGridRect> DraggedCellsNow() const;
    std::vector<TGridRect> DraggedSelectedRows();
    void ForgetDrop();
    // A synchronised grid follows this grid's move and must not move back.
    bool FSyncedMove = false;
    // The last find run: its parameters, search text as compared, and match.
    TFindParams FFindParams = 0;
    String FSearchCache;
    TPoint FSearchCell{-1, -1};
    bool FFindBusy = false;
    // The selection the last run over the selected cells searched, and the one it left: the
    // go-to narrows the selection to the match, and the run that continues from there searches
    // the cells first selected (a selection changed since is searched as it is).
    TGridRect FFindSelection{};
    TGridRect FFindSelectionLeft{};
    bool FFindSelectionKept = false;
    TPoint RunFind(TPoint StartCell, const String& S, TFindParams FindParams);
    TGridRect FindRange(TFindParams FindParams, const TGridRect& Selected) const;
    bool FindCellMatches(Integer ACol, Integer ARow, TFindParams FindParams);
    // Whether the cell (real column and row) is a piece its merge covers, counted among all rows:
    // its base stands at its offsets, and the rows and columns between hold the merge's pieces.
    bool CoveredPieceInRealRows(Integer ACol, Integer ARow) const;
    void GotoFoundCell(TPoint Cell, TFindParams FindParams);
    void KeepFoundRowAboveFooter();
    // The incremental search text typed so far.
    String SearchInc;
    Integer FTimerTicks = 0;
    // The keys' state: the cell before the last key, the selection before it (or as reported
    // since), timer ticks since the last search key, the depth of a Tab walk, the guard of the
    // size handler's scroll-bar step.
    TPoint FLastKeyCell{-1, -1};
    TGridRect FMoveSelection;
    Integer SearchTics = 0;
    Integer FTabVisits = 0;
    bool FDisableSize = false;
    TCursor FLoadedCursor = crDefault;
    // Wheel: the message and the lines per notch chosen at CreateWnd.
    Integer wheelmsg = 0;
    Integer wheelscrl = 0;
    // The fixed cell the fixed-cell editor edits.
    Integer FFixedColEdit = -1;
    Integer FFixedRowEdit = -1;
    // The grid timer (id 111, 500 ms) while the window exists.
    static constexpr uintptr_t GridTimerIdentifier = 111;
    uintptr_t FGridTimerID = 0;
    // The owner form's resize handler, taken over at construction.
    TNotifyEvent FOnResize;
    bool ResizeAssigned = false;
    Integer PrevSizeX = 0;
    Integer PrevSizeY = 0;
    // The print layout's per-column widths and offsets.
    std::array<Integer, 513> MaxWidths{};
    std::array<Integer, 513> Indents{};

    // ===== owned sub-objects, in creation order =================================================
    // The floating footer's settings and panel reach into the grid's footer row.
    friend class TFloatingFooter;
    friend class TFooterPanel;
    TFooterPanel* FFooterPanel = nullptr;
    TSearchPanel* SearchPanel = nullptr;
    std::unique_ptr<TFont> FCellFont;
    // Hidden editors and auxiliary windows (not made while designing).
    TGridFocusWindow* FFocusWindow = nullptr;
    std::array<TArrowWindow*, 4> ArrowWindows{};
    TGridCombo* EditCombo = nullptr;
    TGridTransEdit* EditTrans = nullptr;
    TGridTransCombo* ComboTrans = nullptr;
    TGridCheckBox* EditCheck = nullptr;
    TGridEditBtn* EditBtn = nullptr;
    TGridUnitEditBtn* UnitEditBtn = nullptr;
    TGridButton* GridButton = nullptr;
    THeaderDragButton* HeaderDragButton = nullptr;
    TControlEdit* ControlEdit = nullptr;
    TControlCombo* ControlCombo = nullptr;
    // The accessors the editing paths go through: each makes its editor on first use.
    TGridCombo* ComboEditor();
    TGridTransEdit* FixedCellEdit();
    TGridTransCombo* FixedCellCombo();
    TGridCheckBox* CheckEditor();
    TControlEdit* MarkupEdit();
    TControlCombo* MarkupCombo();
    TGridEditBtn* ButtonEditor();
    TGridUnitEditBtn* UnitButtonEditor();
    TGridButton* CellButton();
    TScrollBar* FCellScrollBar = nullptr;
    // The cell the cell scroll bar is shown in.
    Integer FScrollCol = -1;
    Integer FScrollRow = -1;
    TScrollBar* FCellPaintScrollBar = nullptr;
    // Made on first use.
    TGridSpin* EditSpin = nullptr;
    TGridDatePicker* EditDate = nullptr;
    TGridDateTimePicker* EditDateTime = nullptr;
    TExtRichEdit* InplaceRichEdit = nullptr;
    TExtRichEdit* HiddenRichEdit = nullptr;
public:
    // ----- the drop-down in-place editors (made by dropdown/'s factories, owned as children) -----
    // The editor of a drop-down type, made on first use (nullptr without a factory or for a type
    // that is no drop-down); the one made so far, without making it.
    IGridDropDownEditor* DropDownEditor(TEditorType Type);
    IGridDropDownEditor* ExistingDropDownEditor(TEditorType Type) const;
    // Passes a style to the drop-down editors made so far (colour, image, grid, detail and time
    // pickers, calculator, memo).
    void SetEditorsComponentStyle(TZEQStyle AStyle);
    // The memo editor's change: its whole text into the current cell.
    void MemoDropDownChange(TObject* Sender);
    // The colour and image pickers' closing (real column): the value may be changed.
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TColor& Color, String& Value)> OnColorSelected;
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer& Index)> OnImageSelected;
    // A button of a drop-down editor's pop-up header or footer, with the cell edited.
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer ButtonIndex)> OnDropDownHeaderButtonClick;
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer ButtonIndex)> OnDropDownFooterButtonClick;
    IGridDropDownEditor* FEditTrackBar = nullptr;
    IGridDropDownEditor* FEditMemo = nullptr;
    IGridDropDownEditor* FEditCalculator = nullptr;
    IGridDropDownEditor* FEditTimePicker = nullptr;
    IGridDropDownEditor* FEditDetailPicker = nullptr;
    IGridDropDownEditor* FEditGridPicker = nullptr;
    IGridDropDownEditor* FEditColorPicker = nullptr;
    IGridDropDownEditor* FEditImagePicker = nullptr;
    IGridDropDownEditor* FEditExtGridPicker = nullptr;

private:
    friend struct TDropDownEditorAccess;
    IGridDropDownEditor** DropDownEditorField(TEditorType Type);
    void OpenDropDownEditor(Integer ACol, Integer ARow, const TRect& R, TColor Colour);
    TDropDownCellValue DropDownCellValue(Integer ACol, Integer ARow);
    void CloseDropDownEditor(Integer ARealCol, Integer ARow);
    // The program wrote the colour or the image of cell (ARealCol, ARow), which a colour or image
    // picker open on it edits as its value: the picker takes it as a special editor takes a text
    // written under it.
    void PickerValueWritten(Integer ARealCol, Integer ARow);

protected:
    // ----- end of the drop-down in-place editors -----
    // The metro scroll bars of ScrollType ssMetro, made at CreateWnd.
    TScrollControl* FVertMetroScroll = nullptr;
    TScrollControl* FHorzMetroScroll = nullptr;
    THTMLHintWindow* FScrollHintWnd = nullptr;
    // The balloon tooltip window while balloons are initialised.
    HWND FBalloonTip = 0;
    bool FBalloonInit = false;
    // The base cell whose balloon shows ((-1, -1): none), and the text the tooltip was given.
    TPoint FLastBalloonPos{-1, -1};
    String FBalloonText;
    TDropList* FFilterDropList = nullptr;
    TDropCheckList* FFilterCheckList = nullptr;

private:
    // Life cycle steps, in the order the constructor and destructor run them.
    void CreateSettings();
    void TakeOverFormResize();
    void GiveBackFormResize();
    TForm* OwnerForm() const;
    void ReadEnvironment();
    void CreateHiddenControls();
    // Assign's steps, in its order.
    void AssignLook(const TExtStringGrid& Source);
    void AssignSettingsObjects(const TExtStringGrid& Source);
    void AssignDimensions(const TExtStringGrid& Source);
    void AssignScrolling(const TExtStringGrid& Source);
    void SaveColSizesOnDestroy();
    void ForgetFocusFrame();
    // The floating footer's row (texts and owned cell properties, and the row's name for the undo
    // record, which goes with it) while the row count changes.
    struct TFooterRow {
        std::vector<std::pair<String, std::unique_ptr<TCellProperties>>> Cells;
        uint32_t Identity = 0;
    };
    TFooterRow TakeFooterRow();
    void PutFooterRow(TFooterRow Row);
    // Where the row named Identity stands (FindRowIdentity before it turns footer rows away).
    TRowPlace LocateRowIdentity(uint32_t Identity, Integer Hint, bool Search) const;
    // Scroll bars and scrolling.
    void InitFlatScrollBars();
    // The metro type's two thin bars, made when missing; freed with the window bars given back.
    void CreateScrollControls();
    void FreeScrollControls();
    void UninitFlatScrollBars();
    void SetFlatScrollProp(Integer Index, Integer Value);
    void ApplyFlatScrollSettings();
    void ShowScrollHint(bool Vertical, Integer Position);
    void FollowScrollHint(bool Vertical, const TWMScroll& Scroll);
    void ReleaseScrollHint();
    void HorzScroll(TMessage& Message);
    void VertScroll(TMessage& Message);
    bool CellScrollBarScrolled(TMessage& Message);
    // The search footer shows and the last row ends above its panel.
    bool LastRowAboveSearchPanel() const;
    // The search room's steps: the panel made with its events, the find parameters of the
    // footer's settings, its highlights, the edit's colour, the row nudge of find next.
    void CreateSearchPanel();
    // After the grid's size changed: the shown panel is laid out along the new bottom edge.
    void RealignSearchPanel();
    // The first shown, enabled button whose caption has Key as accelerator acts; false for none.
    bool SearchPanelAccelerator(Char Key);
    TFindParams SearchFooterParams(bool Typing, bool Backward);
    bool SearchHighlighting() const;
    void HighlightSearchText(const String& Text);
    void RemoveSearchHighlights();
    void SetSearchEditColour(TColor Value);
    void NudgeTopRowForSearch();
    void SearchFooterStep(bool Backward);
    TRect FixedBackGroundCellRect() const;
    void RepaintMovedBackGround(const TRect& Before, Word Code);
    void DragScrollTick(TObject* Sender);
    void FreeDragScrollTimer();
    // Persistence: the visual properties as the grid holds them, and applied through the setters.
    TVisualProps CurrentVisualProps() const;
    void ApplyVisualProps(const TVisualProps& P);
    void ReplaceColumnOrder(const std::vector<Integer>& Order);
    // The column order record follows columns put in or taken out at real position At: a new
    // column is recorded where it stands, and the recorded indexes stay 0 .. count - 1.
    void ColumnOrderForInserted(Integer At, Integer Count);
    void ColumnOrderForRemoved(Integer At, Integer Count);
    bool KeepsIdleScrollBar(Integer Bar) const override;
    // One window scroll bar under a ScrollBarAlways setting (SB_VERT or SB_HORZ).
    void ApplyAlwaysBar(Integer Bar, bool AllFit, bool Always);
    void FreeSettings();
    void FreeHiddenControls();
    void SearchFooterChanged();
    // The last fixed column of the current row or the last fixed row above the current column.
    bool IsActiveHeaderCell(Integer ACol, Integer ARow) const;
    // Reports a current row other than the one reported last (OnRowChanged), once per move.
    void ReportRowChange();
    // The sorts' frame and steps (ext_string_grid_sort.cpp).
    // The column a sort compares first (none: -1) and the direction its blanks are placed in.
    struct TSortKeyColumn {
        Integer Col = -1;
        TSortDirection Direction = sdAscending;
    };
    // Cmp compares two rows whole; Tie answers for two rows whose key cells compare equal. The key
    // column's texts are read once when nothing can change them.
    template <class Compare, class Tie>
    void SortRowsBy(Integer First, Integer Last, TSortKeyColumn Key, Compare Cmp, Tie After);
    // The order of the rows First..Last: as records carrying their key where one value or one text
    // per row decides, else by Cmp over the rows.
    template <class Compare, class Tie>
    std::vector<Integer> SortRowOrderByKeys(Integer First, Integer Last, TSortKeyColumn Key, Compare Cmp, Tie After);
    template <class Body>
    void RunSortFrame(Body SortBody);
    // Held over a sort: an open edit ends as the outermost sort starts, and the cell controls go
    // with their cells' rows, the list that places them built anew once, when the outermost sort
    // of the call ends (a sort inside another, as the frames' QuickSort, leaves it to the outer
    // one).
    auto ControlsFollowSort();
    bool FSortingRows = false;
    void SortGroupRows(bool Indexed);
    // Whether a sort moves column 0, and with it the node rows, with the rows.
    bool NodeRowsMove() const;
    // Before a sort of the data rows: the contracted nodes among them show their rows.
    void ExpandNodesBeforeSort();
    void RestoreRowAfterSort(Integer OldRow);
    // The row now showing row ARow of the order before the sorts.
    Integer SortedPosition(Integer ARow) const;
    // The first place of the sort cross-reference holding Value, -1 when none (its IndexOf).
    Integer SortedRowsPlace(Integer Value) const;
    // The text a comparison reads; the stored one in place when nothing can change it.
    StringView SortCellText(Integer ACol, Integer ARow, String& Buffer);
    // The rule of one column's comparison, from the settings and GetSortFormat.
    TCellSortRule SortRuleOf(Integer ACol, TSortDirection Direction);
    // The key column's texts of the rows First..Last, read once for a sort, and where Rule's format
    // has keys (the automatic one on a column of mixed kinds) each row's key for CompareRowCells.
    void MakeSortKeys(Integer First, Integer Last, Integer KeyCol, const TCellSortRule& Rule);
    // The key column read once where one record per row decides: the values under Rule where its
    // format orders by value (the automatic format: every cell a number or empty), the texts
    // (m_sortKeys) where it orders by text (the automatic format: every cell a word). Answers the
    // format every comparison of the key column settles on; ssAutomatic (nothing kept) where it
    // depends on the pair, Rule's own format (nothing read) for the other formats.
    TSortStyle MakeKeyRows(Integer First, Integer Last, Integer KeyCol, const TCellSortRule& Rule,
                           std::vector<TValueKeyRow>& Values);
    bool SortIgnoresColumn(Integer ACol) const;
    // EInvalidGridOperation "Grid index out of range" unless Index lies in 0 .. Count - 1.
    static void CheckGridIndex(Integer Index, Integer Count);
    // Exchanges two cells' stored texts and object slots (nothing read through display hooks).
    void ExchangeStoredCells(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    // A sort of one column alone moved its cells, not its rows: the undo steps of that column go
    // with their cells (NewRow: the displayed row a displayed row's cell went to).
    void UndoFollowsSortedCells(const std::function<Integer(Integer)>& NewRow);
    // What the calculations and the comparison ask of the grid (ext_string_grid_calc.cpp, _sort.cpp).
    friend class TGridCalcCells;
    friend class TGridCellCompare;
    // Cell graphics: the record of the cell's own slot; a type test on the base cell.
    TCellGraphic* OwnCellGraphic(Integer ACol, Integer ARow) const;
    // The graphic slot's object as a record, nullptr when it is of another class.
    static TCellGraphic* CellGraphicOf(TObject* Graphic);
    bool HasCellTypeIn(Integer ACol, Integer ARow, std::initializer_list<TCellType> Types);
    TCellGraphic* BaseCellGraphic(Integer ACol, Integer ARow);
    // The record of a check box looked up by real row (hidden rows included).
    TCellGraphic* RealRowCheckGraphic(Integer ACol, Integer ARow);
    // The state of a plain or a tri-state box (by real row), the boxes whose state is not their
    // text and so has an undo step of its own; false for every other cell.
    bool OwnCheckState(Integer ACol, Integer ARow, TCheckBoxState& State);
    // GetCheckTrue (Checked) or GetCheckFalse of the cell: the grid's field itself when the texts
    // do not vary per cell, else the answer, put into Fetched.
    const String& CheckText(Integer ACol, Integer ARow, bool Checked, String& Fetched);
    // ChangeCheckBoxState's halves: a box whose state is the cell text (Slot: what the cell's
    // slot holds), and one whose state the record or the row selection keeps.
    bool ChangeTextCheckBox(Integer ACol, Integer ARow, const TCellProperties* Slot, bool Value);
    bool ChangeRecordCheckBox(Integer ACol, Integer ARow, TCellGraphic& Graphic, bool Value);
    void CheckAddedCell(Integer ACol, Integer ARow) const;
    // The first row the check box columns cover: 0 under CheckAllCheck, else the first normal row.
    Integer FirstCheckRow() const;
    void AutoCheckGroup(Integer ACol, Integer ARow, bool IsNodeRow, Integer Span, Integer Parent, bool State);
    // Runs Write over the cell of real row ARow (shown or hidden) and records for undo what it
    // changed there: the state of a plain or tri-state box, else the text (a box kept in its text,
    // a rating's value).
    void RecordCellWrite(Integer ACol, Integer ARow, const std::function<void()>& Write);
    // The text stored in the cell of real row ARow (the base cell of a shown one), without hooks.
    String StoredRealRowCell(Integer ACol, Integer ARow);
    // Records for undo what the user's choice in the radio group (ACol real, ARow displayed) did,
    // given its text and index before: one step giving both back, none when neither changed.
    void RecordRadioChoice(Integer ACol, Integer ARow, const String& Before, Integer WasIndex);
    // Runs Choose over the radio buttons of column ACol (real) and records for undo the buttons it
    // turned on or off, as one step.
    void RecordRadioButtons(Integer ACol, const std::function<void()>& Choose);
    void MarkCells(TCellMark Mark, bool DoCase, const String& Text, Integer FromCol, Integer FromRow, Integer ToCol,
                   Integer ToRow);
    void UnmarkCells(TCellMark Mark, Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow);
    String MarkSourceText(Integer ACol, Integer ARow);
    // The cells between the fixed ones (all with DoFixed), in shown columns, or in stored columns
    // with hidden ones included.
    TGridRect NormalCells(bool DoFixed, bool StoredCols = false) const;
    template <class Fill>
    void FillCells(bool DoFixed, Fill&& Write);
    TPoint CalcRadioSize(const TCellGraphic& G, bool Print);
    TPoint ImageListSize(Integer ACol, Integer ARow);
    // Rows, columns and selection: the disjunct row flag as stored, the row a flag operation
    // addresses, a row's cells moved whole onto another, and the clear of real-column spans.
    // Inline: bulk row operations ask it for every row. A flag other than 0 (none) is set.
    bool StoredRowSelect(Integer ARow) const
    {
        return size_t(ARow) < m_rowSelectFlags.size() && m_rowSelectFlags[size_t(ARow)] != 0;
    }
    // The spans of the merge a cell is in, -1 and -1 outside any.
    TPoint MergeSpan(Integer ACol, Integer ARow) const;
    Integer SelectionRow(Integer ARow) const;
    // The row GetRowSelect and SetRowSelect take for real row Real's check box under
    // HotmailRowSelect: Real itself where a persistent disjunct selection keeps its flags, else
    // the row it shows as (-1 while it is hidden, which keeps no mark).
    Integer RowMarkIndex(Integer Real) const;
    void MoveCurrentRow(Integer ARow);
    // Where rows asked for at ARow come in: ARow, or the first fixed footer row when ARow lies
    // among or below the footers.
    Integer RowInsertPoint(Integer ARow) const;
    // A current row the count lowered onto a fixed footer row goes up to the last data row; with
    // none shown, the selection parks (ParkSelectionOffFooters).
    void KeepCurrentRowOffFooters();
    // With no data row shown, a current cell on a fixed footer row (where the base grid's clamp of
    // a parked selection puts it, as counts change) parks past the last cell: no edit or removal
    // of "the current row" reaches a footer row.
    void ParkSelectionOffFooters();
    // The selection lies past the last cell (HideSelection, a removal that left no data row): it
    // covers no cell, and nothing is written or pasted there.
    bool SelectionPastLastCell() const
    {
        const TGridRect s = Selection();
        return s.Left >= ColCount() || s.Top >= RowCount();
    }
    // A normal row is shown above the fixed footer rows.
    bool HasDataRow() const { return FixedRows() < RowCount() - FFixedFooters; }
    // The current cell by real column, or the base cell of the merge it lies in.
    TPoint CurrentBaseCell() const;
    // The cell's properties when it has any; nothing is made.
    TCellProperties* PropsOrNull(Integer ACol, Integer ARow) const;
    void EmptyRowCells(Integer ARow);
    void ClearRealRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    // The column ClearCols and ClearRect read for the column shown at ACol: they map a displayed
    // column only with SaveHiddenCells, so without it the shown column's real one.
    Integer ClearedColumnOf(Integer ACol) const { return SaveHiddenCells ? ACol : RealColIndex(ACol); }
    // RemoveCols' work on the store: the cells of the columns go from every row, with their
    // properties, in one pass over the rows.
    void DeleteStoredColumns(Integer ACol, Integer ACount);
    // Removes the shown columns of displayed columns From .. To, each run of them that lies side
    // by side in the store at once, from the right; the hidden columns between stay.
    void RemoveShownCols(Integer From, Integer To);
    // The cells of columns ACol .. ACol + ACount - 1 taken out of one store row as RemoveCols
    // takes them (their properties freed, the cells after them moving left).
    void TakeStoredCells(Integer ARow, Integer ACol, Integer ACount);
    // Store rows first .. second - 1 whose cells RemoveCols leaves alone (none while first >=
    // second): Group's walk in one step took the grouped column's cell out of them already.
    std::pair<Integer, Integer> FRemoveColsLeaves{0, 0};
    // Count empty cells before column ACol in the store's row ARow (InsertCols' work on one row).
    void InsertStoredCells(Integer ARow, Integer ACol, Integer ACount);
    // Store rows first .. second - 1 that InsertCols leaves alone (none while first >= second):
    // UnGroup's walk in one step gives them their cell as it passes, so that it reads each row
    // once, not once for the insertion and again for the walk.
    std::pair<Integer, Integer> FInsertColsLeaves{0, 0};
    void ClearCell(Integer RealColumn, Integer ARow, Integer DisplayedColumn);
    // Painting: the cell face (ext_string_grid_cell_face.cpp) - every read of the grid a cell's
    // painting needs, in steps that each fill a part of the face - and what it reads.
    TColorTones FTones;
    TStyleColours StyleColours() const;
    void SetStyleColours(const TStyleColours& S);
    void CellAlignment(Integer ACol, Integer ARow, TAlignment& HA, TVAlignment& VA);
    bool PaintsSelected(Integer ACol, Integer ARow);
    // What a new cell's default look is computed from, or nothing where the look may depend on
    // more than that (a hook, a derived class, a rule that asks about the row).
    std::optional<TNewCellLookKey> NewCellLookKey(Integer ACol, Integer ARow) const;
    // The graphic a cell's face shows; a derived grid whose graphics need no cell properties
    // widens it.
    virtual TCellGraphic* PaintedGraphic(Integer RealCol, Integer ARow);
    // The face of the cell body Body.
    TCellFace BuildCellFace(Integer ACol, Integer ARow, TGridDrawState AState, const TRect& Body);
    TFaceMirror FaceMirror() const;
    void ScrollBarFace(TCellFace& F, TRect& Body);
    void FilterGlyphFace(TCellFace& F);
    void FixedFillFace(TCellFace& F);
    void RowIndicatorFace(TCellFace& F);
    void AlwaysButtonsFace(TCellFace& F);
    TSortIndicator SortIndicatorFace(Integer RealCol);
    void BodyFace(TCellFace& F, TCellGraphic* Graphic);
    void TextFace(TCellFace& F, String Text);
    void BackgroundFace(TCellFace& F, const TCellGraphic* Graphic);
    void BordersFace(TCellFace& F);
    void TreeLinesFace(TCellFace& F);
    bool ShowsFocusRect(Integer ACol, Integer ARow);
    void GraphicFace(TCellFace& F, TCellGraphic& G, const TRect& Body);
    void GraphicDrawingFace(const TCellFace& F, TFaceGraphic& G);
    void CheckFace(const TCellFace& F, TFaceGraphic& G);
    TNodeGlyph NodeGlyphFace(const TCellFace& F);
    TProgressLook XPProgressLook() const;
    TCheckGlyphLook CheckGlyphLook() const;
    TRadioGlyphLook RadioGlyphLook() const;
    TColor OwnCellColor(Integer RealCol, Integer ARow);
    TCellButtonLook ButtonLook() const;
    // Where a cell's check box or radio button G goes, but for the area its graphic is drawn in;
    // the square when that area is Area: the painter draws the glyph there and a click is
    // tested against it.
    TCheckBoxPlacement CheckPlacement(Integer RealCol, Integer ARow, const TCellGraphic& G);
    TRect CheckBoxBounds(Integer RealCol, Integer ARow, const TCellGraphic& G, const TRect& Area);
    // The square DrawRadioGlyph draws one radio button without caption in when handed R: what a
    // click on a radio button cell is tested against.
    TRect LoneRadioSquare(const TRect& R);
    // The rectangle the painter draws the graphic of the displayed cell in.
    TRect CellGraphicArea(Integer ACol, Integer ARow);
    // A cell the painter paints as fixed: the fixed rows and columns, unless the hovered row
    // takes them in.
    bool PaintsAsFixedCell(Integer ACol, Integer ARow);
    // The cell's value for a graphic: a text that is no number counts as 0.
    double PaintedFloat(Integer RealCol, Integer ARow);
    Integer PaintedInt(Integer RealCol, Integer ARow);
    // The sort indicator's own cells: the sort row's header of the sorted column(s).
    bool ShowsSortIndicator(Integer RealCol, Integer ARow);
    // The filter glyph's own cells: those of the filter drop-down row whose column offers a
    // filter list (grid/model/ext_string_grid_glyphs.cpp).
    bool ShowsFilterGlyph(Integer RealCol, Integer ARow);
    void PaintBackgroundOutsideCells();
    void DrawSizingLine(TCanvas& ACanvas, TPoint From, TPoint To);

    TPictureContainer* m_pictureContainer = nullptr;
    TExtStringGridCheck* m_cellChecker = nullptr;
    std::unique_ptr<TFocusHelper> m_focusHelper;
    std::unique_ptr<TSearchFooter> m_searchFooter;
    std::unique_ptr<TFloatingFooter> m_floatingFooter;
    std::unique_ptr<TPrintSettings> m_printSettings;
    std::unique_ptr<THTMLSettings> m_htmlSettings;
    std::unique_ptr<TSortSettings> m_sortSettings;
    std::unique_ptr<TDragDropSettings> m_dragDropSettings;
    std::unique_ptr<TDragScrollOptions> m_dragScrollOptions;
    std::unique_ptr<TControlLook> m_controlLook;
    std::unique_ptr<TNavigation> m_navigation;
    std::unique_ptr<TColumnSize> m_columnSize;
    std::unique_ptr<TCellNode> m_cellNode;
    std::unique_ptr<TBands> m_bands;
    std::unique_ptr<TSizeWhileTyping> m_sizeWhileTyping;
    std::unique_ptr<TMouseActions> m_mouseActions;
    std::unique_ptr<TGrouping> m_grouping;
    std::unique_ptr<TStringList> m_columnHeaders;
    std::unique_ptr<THTMLPictureCache> m_imageCache;
    std::unique_ptr<TIntList> m_origColSizes;
    std::unique_ptr<TFont> m_fixedFont;
    std::unique_ptr<TFont> m_activeCellFont;
    std::unique_ptr<TStringList> m_rowHeaders;
    std::unique_ptr<TStringList> m_sortList;
    std::unique_ptr<TStringList> m_lookupItems;
    // A byte per row (displayed, or real with a persistent selection) that is selected in the
    // disjunct mode; moved with the rows wherever they are inserted or removed. Past its end no
    // row is selected.
    std::vector<uint8_t> m_rowSelectFlags;
    std::unique_ptr<TList> m_colSelectList;
    std::unique_ptr<TSortIndexList> m_sortIndexes;
    std::unique_ptr<TIntList> m_sortedRows;
    // Where each value of m_sortedRows stands, made on first use after the list changed (every
    // change to it drops this), so that a walk over the rows in the order before the sorts costs
    // one pass rather than a search of the list per row.
    mutable std::vector<Integer> m_sortedRowsPlaces;
    mutable bool m_sortedRowsPlacesValid = false;
    std::unique_ptr<TIntList> m_unsortedRows;
    std::unique_ptr<TIntList> m_mergedColumns;
    std::unique_ptr<TIntList> m_selectedCells;
    std::unique_ptr<TIntList> m_selectedRows;
    std::unique_ptr<TIntList> m_modifiedRows;
    std::unique_ptr<TIntList> m_enabledRows;
    std::unique_ptr<TBitmap> m_rowIndicator;
    std::unique_ptr<TBackGround> m_backGround;
    std::unique_ptr<TControlList> m_controlList;
    std::unique_ptr<TGridProgressAppearance> m_progressAppearance;
    std::unique_ptr<TSyncGrid> m_syncGrid;
    std::unique_ptr<TFilter> m_filter;
    std::unique_ptr<TBalloonSettings> m_balloon;
    std::unique_ptr<TShowModified> m_showModified;
    std::unique_ptr<TGridChangeNotifiers> m_notifiers;
    std::unique_ptr<TIntList> m_columnOrder;
    // The shared row check box record of column 0 under HotmailRowSelect.
    std::unique_ptr<TCellGraphic> m_cellGraphic;
    // Sort keys of bitmaps and icons, numbered when first seen.
    std::unordered_map<const void*, Integer> m_graphicSortKeys;
    bool m_urlShow = false;
    bool m_urlShowInText = false;
    bool m_urlFull = false;
    std::unique_ptr<TIntList> m_ignoreColumns;
    std::unique_ptr<TFilterDropDown> m_filterDropDown;
    std::unique_ptr<TStringList> m_filterList;

    bool m_activeCellShow = false;
    // The look the last new cell properties got, with what it was computed from.
    std::optional<TNewCellLook> m_newCellLook;
    TColor m_activeCellColor = TColor(0x808080);
    TColor m_activeCellColorTo = clNone;
    TColor m_selectionColor = TColor(0xEACAB6);
    TColor m_selectionColorTo = clNone;
    TColor m_selectionTextColor = TColor(0x000000);
    TColor m_borderColor = TColor(0xB99D7F);
    TScrollType m_scrollType = ssNormal;
    TColor m_scrollColor = clNone;
    Integer m_scrollWidth = 0;
    bool m_scrollProportional = false;
    // Scroll bars and scrolling: flat bars initialised (never here: the platform has none), the
    // proportional updates suspended, the thumb hint, the drag-scroll timer and its direction.
    bool FIsFlat = false;
    bool FScrollLock = false;
    bool FScrollHintShow = false;
    // The cell hints keep their mark-up for the mark-up hint window.
    bool m_useHTMLHints = false;
    // A stretch is running.
    bool FIsColChanging = false;
    // A stretch has run once: later width changes stretch again.
    bool ColchgFlg = false;
    // A press on a sizing edge puts the pointer session into Sizing; its release marks the sizing
    // released, and a size change reported then is the user's.
    void NoteSizingPress(TMessage& Message);
    void NoteSizingRelease(TMessage& Message);
    void EndUserColSize();
    void EndUserRowSize();
    THintWindow* m_scrollHintWindow = nullptr;
    std::unique_ptr<TTimer> FDragTmr;
    TDragScrollDirections FDragScrollDirection = 0;
    bool m_showDesignHelper = true;
    Integer m_selectionColorMixerFactor = 50;
    bool m_spreadSheet = false;
    TColor m_zeqGradientFrom = TColor(0xFFFFFF);
    TColor m_zeqGradientTo = clBtnFace;
    TColor m_zeqGradientMirrorFrom = clNone;
    TColor m_zeqGradientMirrorTo = clNone;
    TColor m_zeqGradientHoverFrom = clNone;
    TColor m_zeqGradientHoverTo = clNone;
    TColor m_zeqGradientHoverMirrorFrom = clNone;
    TColor m_zeqGradientHoverMirrorTo = clNone;
    TColor m_zeqGradientHoverBorder = clNone;
    TColor m_zeqGradientDownFrom = clNone;
    TColor m_zeqGradientDownTo = clNone;
    TColor m_zeqGradientDownMirrorFrom = clNone;
    TColor m_zeqGradientDownMirrorTo = clNone;
    TColor m_zeqGradientDownBorder = clNone;
    Integer m_fixedRowHeight = 22;
    TAlignment m_defaultAlignment = taLeftJustify;
    bool m_wordWrap = true;
    bool m_filterActive = false;
    bool m_autoSize = false;
    ITExtStringGridSelect* FISelect = nullptr;
    // A theme change re-applies the office theme while AutoThemeAdapt is on; the window leaves
    // the theme notifier when destroyed.
    void WMThemeChanged(TMessage& Message);
    void WMDestroyTheme(TMessage& Message);
    // The frame, painted after every client paint that reached the edge: the coloured border
    // goes over it again, unless an update is in progress.
    void WMNCPaint(TMessage& Message);
    TPoint m_xyOffset{2, 2};
    TColor m_highlightColor = clHighlight;
    TColor m_highlightTextColor = clHighlightText;
    TScrollBarAlways m_scrollBarAlways = saNone;
    bool m_autoThemeAdapt = false;
    // While a sort orders its rows: the key column's texts of the rows from m_sortKeyFirst on.
    std::vector<String> m_sortKeys;
    Integer m_sortKeyCol = -1;
    Integer m_sortKeyFirst = 0;
    // ... and, where the key column's format orders by values, each row's values (made once with
    // m_sortKeyRule, the column's format as GetSortFormat gave it when the sort began).
    std::vector<TCellSortKey> m_sortCellKeys;
    TCellSortRule m_sortKeyRule{};

    // ===== settings whose setters act at once, and members reached from outside ==================
public:
    // The selection's looks: each setter stores a changed value and repaints.
    bool ShowSelection() const { return m_showSelection; }
    void SetShowSelection(bool Value);
    bool SelectionRectangle() const { return m_selectionRectangle; }
    void SetSelectionRectangle(bool Value);
    bool SelectionResizer() const { return m_selectionResizer; }
    void SetSelectionResizer(bool Value);
    bool SelectionColorMixer() const { return m_selectionColorMixer; }
    void SetSelectionColorMixer(bool Value);
    TColor SelectionMirrorColor() const { return m_selectionMirrorColor; }
    void SetSelectionMirrorColor(TColor Value);
    TColor SelectionMirrorColorTo() const { return m_selectionMirrorColorTo; }
    void SetSelectionMirrorColorTo(TColor Value);
    // The cell texts' vertical place; repaints unless an update is under way.
    TVAlignment VAlignment() const { return m_vAlignment; }
    void SetVAlignment(TVAlignment Value);
    // The drop-down values are collected from the column; repaints.
    bool FilterDropDownAuto() const { return m_filterDropDownAuto; }
    void SetFilterDropDownAuto(bool Value);
    // The fixed row whose cells show the filter glyph: a row at or below FixedRows is refused.
    Integer FilterDropDownRow() const { return m_filterDropDownRow; }
    void SetFilterDropDownRow(Integer Value);
    // The height kept to whole rows: the setter applies it to the current bounds at once.
    bool IntegralHeight() const { return m_integralHeight; }
    void SetIntegralHeight(bool Value);
    // The in-place editor's length limit, handed to the editor at once when it exists.
    Integer MaxEditLength() const { return m_maxEditLength; }
    void SetMaxEditLength(Integer Value);
    // The editor type of the current edit.
    TEditorType CurrentEditor() const;
    // Opens the editor as F2 does; commits and hides the current cell's special editor alone.
    void ShowCellEdit();
    void HideCellEdit();
    // The editor state follows the current cell again.
    void UpdateEditMode();
    // Raised after OnGetEditorProp with the column and the row.
    TCellNotifyEvent OnGetEditorPropInt;
    // Outline groups inside the groups: by a column, and taken back for that column.
    virtual void SubGroup(Integer ColIndex);
    virtual void SubUnGroup(Integer ColIndex);
    // An override may answer a record for a cell whose own slot holds none (a column's virtual
    // check boxes); a record stored in the slot stays the cell's answer, as the whole-column
    // check walks read its kind from the cell's properties.
    virtual TCellGraphic* GetCellGraphic(Integer ACol, Integer ARow);
    virtual TCellType GetCellType(Integer ACol, Integer ARow);

private:
    // A column or row move under way asks OnColumnMove (OnRowMove) and, as the drop place
    // changes, OnColumnMoving (OnRowMoving); false when the move was refused and has ended.
    bool AskMove(Integer ACol, Integer ARow);
    // A release ends a move whose drop place was refused without moving anything.
    void DropRefusedMove();
    // Hiding every row leaves the base grid its one row: kept out of sight (height 0) and
    // dropped when rows come back, so that the row count and the fixed rows come back as they were.
    void NoteEmptyDisplay(bool AllHidden);
    bool TakeEmptyRowBack();
    bool EmptyRowKept() const { return m_emptyRowShown && RowCount() == 1; }
    // Rows added beside the kept row make it a row of the grid's, of the default height.
    void AdoptEmptyRow();
    // The fixed rows the user set, also while hiding has taken the display's down with the count.
    Integer UsersFixedRows() const;
    // GetCellTextSize; with HeightOnly the width is left out where the height does without it.
    TSize MeasureCellText(Integer ACol, Integer ARow, bool VS, bool SB, bool HeightOnly);
    // The height MeasureCellText gives a cell's text for its row (wrapped when words wrap). A
    // plain cell showing its stored text is measured where the text lies, in the canvas font
    // Run keeps while it stays the cell's; every other cell through MeasureCellText.
    Integer CellTextHeight(Integer ACol, Integer ARow, TCellHeightRun& Run);
    // The height CalcAutoRowHeight fits the row to, before the limits.
    Integer FittedRowHeight(Integer ARow, Integer Padding, TCellHeightRun& Run);
    // A row's height around its tallest cell content: the offsets and grid lines added.
    Integer RowHeightAround(Integer Tallest);
    // SetRowHeightForLines on a canvas the caller keeps over many rows: each row starts from its
    // font and from Fresh, the brush of a new canvas, as on a canvas of its own.
    void SetRowHeightForLines(TCanvas& Canvas, TBrush& Fresh, Integer ARow, Integer Lines, Integer Padding);
    bool m_emptyRowShown = false;
    Integer m_moveTarget = -1;
    bool m_moveDropRefused = false;
    bool m_showSelection = true;
    bool m_selectionRectangle = false;
    bool m_selectionResizer = false;
    bool m_selectionColorMixer = false;
    TColor m_selectionMirrorColor = clNone;
    TColor m_selectionMirrorColorTo = clNone;
    TVAlignment m_vAlignment = vtaTop;
    bool m_filterDropDownAuto = false;
    Integer m_filterDropDownRow = 0;
    bool m_integralHeight = false;
    Integer m_maxEditLength = 0;

    // ===== exchange: files, cell streams, delimited and fixed-width text (grid/exchange/) ========
    // Cells are named in the files by displayed column, each read and written at its real one;
    // with SaveHiddenCells the files name real columns and carry the hidden ones too.
public:
    // The native text file: counts, column widths, one line per non-empty cell; UTF-16 with a
    // byte-order mark (Unicode) or the 8-bit code page. Reading keeps the cells no line names.
    void SaveToFile(const String& FileName, bool Unicode = false);
    void LoadFromFile(const String& FileName);
    // The cell stream of the save range, and of a file; read in place or with its first cell at
    // a point (a stream of the whole grid sizes the grid first).
    void SaveToBinStream(TStream* Stream);
    void SaveToBinFile(const String& FileName);
    void LoadAtPointFromBinStream(TPoint Point, TStream* Stream);
    void LoadFromBinStream(TStream* Stream);
    void LoadFromBinFile(const String& FileName);
    // The cell's display text read as a number with "." as decimal point (0 for an empty text).
    double CellToReal(Integer ACol, Integer ARow);
    // Delimited text of the save range; read from the save range's first row (load) or after the
    // last row (insert), MaxRows records at most (0 or below: all), the delimiter guessed when 0.
    void SaveToCSV(const String& FileName, bool Unicode = false);
    void AppendToCSV(const String& FileName, bool Unicode = false);
    void LoadFromCSV(const String& FileName, Integer MaxRows = 0);
    void InsertFromCSV(const String& FileName, Integer MaxRows = 0);
    void LoadFromCSVStream(TStream* AStream, Integer MaxRows = 0);
    // Column-aligned text: every column as wide as its widest line, cells aligned as shown.
    void SaveToASCII(const String& FileName, bool Unicode = false);
    void AppendToASCII(const String& FileName, bool Unicode = false);
    // Fixed-width text: Positions holds field widths (measured and appended for columns without
    // one) to write, and 1-based field start positions (sorted) to read; MaxRows -1: all lines.
    void SaveToFixed(const String& FileName, TIntList* Positions);
    void LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim = true, Integer MaxRows = -1);
    // Delimited texts go to the OEM code page when written and come back from it when read.
    bool OemConvert = false;

private:
    // The store column of a column a file names.
    Integer ExchangeColumn(Integer ACol) const;
    // The last column a whole-grid export writes, hidden columns included with SaveHiddenCells.
    Integer ExchangeEndCol() const;
    // The save range's last stored column, hidden ones included: the fixed right columns left out
    // are the last stored ones, shown or not.
    Integer SaveEndStoredCol() const;
    // The lines of the exports, each ended by CR LF.
    String CsvText();
    String AsciiText();
    String FixedText(TIntList& Widths);
    void ReadCsvText(const String& Text, Integer MaxRows, bool Insert);
    // The rows a load (or rows dropped below the last one) keeps below the rows it reads: the
    // fixed footer rows, or a visible floating footer's row (which the row count setter moves
    // itself).
    Integer FooterRowsKeptByLoads() const;
    // The fixed right columns a load sizing the grid from what it reads adds to the columns read:
    // those a save without the fixed columns leaves out of the file, counted in store columns
    // (hidden ones too) or in shown ones.
    Integer RightColsKeptByLoads(bool StoreColumns) const;
    // Count more columns before the fixed right ones (hidden ones too), which stay the grid's last
    // with their cells and widths; at the end of a grid without any.
    void InsertColsBeforeFixedRight(Integer Count);
    // The shown column count made Count by columns that come in or go before the fixed right ones
    // (hidden ones too), which stay the grid's last with their cells and widths; at the end of a
    // grid without any.
    void SetColCountBeforeFixedRight(Integer Count);
    // The column count a load sets from what it reads: a file saved without the fixed columns
    // holds none of the fixed right ones, which stay after the columns read.
    void SetLoadedColCount(Integer Count);
    // The fixed footer rows (those above a visible floating footer's row, which the row count
    // setter moves itself) set aside whole (texts and properties) while a load changes the row
    // count and reads rows over the grid, and put back as its last rows.
    std::vector<TGridCellRow> TakeFooterRowsAside();
    void PutFooterRowsBack(std::vector<TGridCellRow>& Rows);
    // Places a planned cell stream (its objects move into the cells) with its first cell at Point;
    // Checked (a paste or a drop): only where a text paste may write, as one undo step. Answers
    // how many cells it wrote.
    Integer PlaceCellStream(TCellStreamPlan& Plan, TPoint Point, bool Checked = false);
    // Where a planned stream's cell goes (stored column, displayed row) and whether it is written.
    struct TStreamCellTarget {
        Integer Col = -1;
        Integer Row = -1;
        bool Write = false;
    };
    void SizeForWholeGridStream(TCellStreamPlan& Plan, TPoint Point, detail::TClearedTextsStep* Step);
    void ClearWritableCells(detail::TClearedTextsStep& Step);
    std::vector<TStreamCellTarget> StreamCellTargets(const TCellStreamPlan& Plan, TPoint Point, bool Checked);
    bool StreamCellMayWrite(Integer RealCol, Integer ARow);
    void RecordStreamCells(const TCellStreamPlan& Plan, const std::vector<TStreamCellTarget>& Targets,
                           detail::TClearedTextsStep& Step);
    // OuterLevel: the depth of this grid's nodes whose blocks reach the cell's row from above the
    // block, which a row's level read from a block is counted from.
    void PutStreamCell(TCellStreamPlan& Plan, size_t Index, const TStreamCellTarget& Target, TPlannedObject* Planned,
                       Integer OuterLevel);
    // A cell stream dropped with its first cell at Point, checked as a paste is: how many of its
    // cells it wrote, and how many it passed over (outside the grid, or cells it may not write).
    TPasteTally DropCellStream(TPoint Point, TStream* Stream);
    // Where a cell stream placed at the displayed column ACol starts: the real column shown
    // there when streams name real columns (SaveHiddenCells), else ACol.
    Integer CellStreamColumn(Integer ACol) const { return SaveHiddenCells ? RealColIndex(ACol) : ACol; }
    Integer PasteCellStreamAt(Integer ACol, Integer ARow, Integer& Cols, Integer& Rows);
    // Set while LoadFromFile lets the application run: a second load of this grid is refused.
    bool FLoadingFile = false;

    // ===== exchange: HTML and XML (grid/exchange/ext_string_grid_html.cpp, _xml.cpp) ============
public:
    // The grid as an HTML table with a style sheet (HTMLSettings); cell pictures are written as
    // JPEG files into Dir + "images" (none with an empty Dir: such cells give their text), all of
    // them or, when one cannot be written, none.
    String SaveToHTMLString(const String& Dir);
    // The HTML text between HTMLSettings' header and footer files, as a new file or after the
    // lines of an existing one; UTF-16 with a byte-order mark (Unicode) or ASCII ("?" for the
    // rest); opened with the shell when Show or AutoPreview. The page and its pictures are written
    // together: a failure leaves the page and the pictures there as they were.
    void SaveToHTML(const String& FileName, bool Show = false, bool Unicode = false);
    void AppendToHTML(const String& FileName, bool Show = false, bool Unicode = false);
    // One record element per row of the save range, a child element per cell named by
    // FieldDescr (or FIELD0, FIELD1, ...), in XMLEncoding ("ISO-8859-1" or "UTF-8"; any other is
    // refused before the file is made).
    void SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr, TStrings* FieldDescr,
                   bool ExportEmptyCells = false);
    // Elements and attributes of an XML file spread over the grid from the save range's first
    // column; LevelToRow: nested elements go on new rows; LoadFieldDescr: names into row 0.
    void LoadFromXML(const String& FileName, bool LevelToRow = false, bool LoadFieldDescr = false);
    // The HTML export in the "HTML Format" envelope, with the envelope as Unicode text beside.
    void CopyToClipBoardAsHTML();

protected:
    // Stages Graphic as Dir + "images/imgN.jpg" (N the run's next number) among the run's files
    // and answers its name.
    String ExportHtmlImage(THtmlExportRun& Run, TGraphic* Graphic);

private:
    // The table text of SaveToHTMLString, its pictures staged in the run, not yet in place.
    String HtmlText(THtmlExportRun& Run);
    void AppendHtmlCell(THtmlExportRun& Run, Integer ACol, Integer ARow, bool Header);
    String HtmlCellText(Integer RCol, Integer ARow, bool Header);
    String HtmlCellContent(THtmlExportRun& Run, Integer RCol, Integer ARow, String Text);
    void SaveHTMLFile(const String& FileName, bool Show, bool Unicode, bool Appending);

    // ===== OLE drag and drop (grid/exchange/ext_string_grid_drag_drop.cpp) ======================
    // The grid's own drag source and drop target (grid_drop_source.h, grid_drop_target.h) act on
    // the drag state kept here.
public:
    // Lets the user drag the name of hidden column ACol (real index) out of item AIndex of the
    // list box AList onto the grid: the next column drop shows the column there and deletes the
    // item.
    void OleColumnDragStart(Integer ACol, Integer AIndex, TCustomListBox* AList);
    TOleDragOverEvent OnOleDragOver;
    TOleDragEvent OnOleDrop;
    TOleDropFileEvent OnOleDropFile;
    TOleDropURLEvent OnOleDropURL;
    TOleDropColEvent OnOleDropCol;
    TOleDroppedEvent OnOleDropped;

protected:
    // WM_DESTROY: the drop target's registration goes with the window, then the theme's.
    void WMDestroy(TMessage& Message);

protected:
    friend class TGridDropSource;
    friend class TGridDropTarget;
    // With OleDropTarget on (outside design time), the target made on first use is registered
    // for the window; at CreateWnd again for a re-created one.
    void RegisterDropTargetOnWindow();
    // The registration goes with the window (destroyed, or the grid going).
    void RevokeOnWindowGone();
    // The target takes the accepted kinds of the settings (at registration and when loaded).
    void CopyDropAccepts();
    // The picture of the dragged cells (a column drag: the pressed column) at the press point.
    void ShowOleDragImage(bool ColumnDrag, Integer RealCol);
    void EndOleDragVisuals();
    TOlePtr<IDropTarget> FGridDropTarget;
    // The picture of the cells that follows an OLE drag (ShowCells), owned by the grid.
    TForm* FOleMoveForm = nullptr;
    // A hidden column's name dragged in from a list box (OleColumnDragStart).
    Integer FOleDragCol = -1;
    Integer FOleDragIndex = -1;
    TCustomListBox* FOleDragList = nullptr;
    // A drag out of this grid is under way: a drop here moves within the grid.
    bool FOleDragging = false;
};

}  // namespace gw
