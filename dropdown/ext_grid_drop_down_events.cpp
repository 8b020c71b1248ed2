// TCustomExtGridDropDown: the pop-up grid's events connected at each opening and re-published
// through one hook each, with the arguments some of them prepare first.
#include "dropdown/ext_grid_drop_down.h"

#include "grid/model/balloon_settings.h"

namespace gw {

namespace {

// Calls an event handler if one is assigned. With none assigned nothing happens, so by-reference
// arguments such as Allow or Res go back to the grid with whatever value they held on entry. The
// hooks below rely on this: a default set before Fire is the answer when the application has no
// handler.
template <class TEvent, class... TArgs>
void Fire(const TEvent& Event, TArgs&&... Args)
{
    // Forwarding keeps the hooks' reference parameters as references, so what a handler writes
    // into Allow, Key or HintStr lands in the grid's own variable and not in a copy.
    if (Event) Event(std::forward<TArgs>(Args)...);
}

}  // namespace

// Clears the block outright instead of restoring an earlier value, so it also ends a block that
// something else set. It dereferences the drop-down form without a test, so the form has to exist
// by the time the grid's handlers run.
void TCustomExtGridDropDown::GridEndBlockFocus() { DropDownForm()->BlockActivate = false; }

// Needs FExtColGrid to exist already, since it is dereferenced at once. Every handler is a plain
// assignment that replaces the previous one, so running this again for a later opening does not
// make an event fire twice. The lambdas hold a bare this pointer, so the grid must not raise
// events once the drop-down is gone.
void TCustomExtGridDropDown::ConnectGridEvents()
{
    TExtColGrid& g = *FExtColGrid;
    // The start of a blocked focus changes nothing; its end lets the pop-up close again.
    g.OnStartBlockFocus = [](TObject*) {};
    g.OnEndBlockFocus = [this](TObject*) { GridEndBlockFocus(); };
    // The sender is dropped: GridSelect works on this drop-down's own grid and takes no arguments.
    g.OnSelect = [this](TObject*) { GridSelect(); };
    // This and the similar lambdas below go through the virtual hook and not straight to the
    // OnGrid... event. A descendant's override is therefore reached, and the event is looked up
    // when it fires, so a handler assigned while the pop-up is open still works. The pack is
    // passed on as named variables, which lets by-reference parameters bind to the grid's
    // originals.
    g.OnAnchorClick = [this](auto&&... A) { DoGridAnchorClick(A...); };
    g.OnAnchorEnter = [this](auto&&... A) { DoGridAnchorEnter(A...); };
    g.OnAnchorExit = [this](auto&&... A) { DoGridAnchorExit(A...); };
    g.OnAnchorHint = [this](auto&&... A) { DoGridAnchorHint(A...); };
    g.OnButtonClick = [this](auto&&... A) { DoGridButtonClick(A...); };
    g.OnColumnSize = [this](auto&&... A) { DoGridColumnSize(A...); };
    g.OnColumnSizing = [this](auto&&... A) { DoGridColumnSizing(A...); };
    g.OnEndColumnSize = [this](auto&&... A) { DoGridEndColumnSize(A...); };
    g.OnRowSize = [this](auto&&... A) { DoGridRowSize(A...); };
    g.OnRowSizing = [this](auto&&... A) { DoGridRowSizing(A...); };
    g.OnEndRowSize = [this](auto&&... A) { DoGridEndRowSize(A...); };
    g.OnRowMove = [this](auto&&... A) { DoGridRowMove(A...); };
    g.OnRowMoving = [this](auto&&... A) { DoGridRowMoving(A...); };
    g.OnRowMoved = [this](auto&&... A) { DoGridRowMoved(A...); };
    g.OnColumnMove = [this](auto&&... A) { DoGridColumnMove(A...); };
    g.OnColumnMoving = [this](auto&&... A) { DoGridColumnMoving(A...); };
    g.OnColumnMoved = [this](auto&&... A) { DoGridColumnMoved(A...); };
    // Connected only when assigned: a connected handler makes the grid hand over its painting.
    g.OnCustomCellDraw = nullptr;
    g.OnCustomCellBkgDraw = nullptr;
    // The event is tested here, at connection time, unlike those that go through a hook
    // unconditionally. A drawing handler assigned after this point is not called until the events
    // are connected again, and a descendant's override of the drawing hook is reached only if the
    // event itself is assigned. The two resets above remove the connection of an earlier opening
    // whose event has since been cleared.
    if (OnGridCustomCellDraw) g.OnCustomCellDraw = [this](auto&&... A) { DoGridCustomCellDraw(A...); };
    if (OnGridCustomCellBkgDraw) g.OnCustomCellBkgDraw = [this](auto&&... A) { DoGridCustomCellBkgDraw(A...); };
    g.OnCellBalloon = [this](auto&&... A) { DoGridCellBalloon(A...); };
    g.OnGetAlignment = [this](auto&&... A) { DoGridGetAlignment(A...); };
    g.OnGetCellColor = [this](auto&&... A) { DoGridGetCellColor(A...); };
    g.OnGetCellGradient = [this](auto&&... A) { DoGridGetCellGradient(A...); };
    g.OnGetFloatFormat = [this](auto&&... A) { DoGridGetFloatFormat(A...); };
    g.OnGetEditorType = [this](auto&&... A) { DoGridGetEditorType(A...); };
    // The grid names the cell column first; the event, row first.
    g.OnGetEditorProp = [this](TObject* Sender, Integer ACol, Integer ARow) {
        // Both indexes are plain integers, so the compiler cannot catch a mix-up. A cell in column
        // 2, row 5 arrives as (2, 5) and must leave as (5, 2); the pack forwarding used for the
        // other events would hand it on unswapped.
        DoGridGetEditorProp(Sender, ARow, ACol);
    };
    g.OnCanEditCell = [this](auto&&... A) { DoGridCanEditCell(A...); };
    g.OnEllipsClick = [this](auto&&... A) { DoGridEllipsClick(A...); };
    // The names differ along the way: the grid's OnGetDisplText reaches DoGridGetDisplText, which
    // fires the published event OnGridGetDiplText.
    g.OnGetDisplText = [this](auto&&... A) { DoGridGetDisplText(A...); };
    g.OnGetFormat = [this](auto&&... A) { DoGridGetFormat(A...); };
    g.OnGridHint = [this](auto&&... A) { DoGridHint(A...); };
    g.OnMouseMove = [this](auto&&... A) { DoGridMouseMove(A...); };
    g.OnMouseDown = [this](auto&&... A) { DoGridMouseDown(A...); };
    g.OnMouseUp = [this](auto&&... A) { DoGridMouseUp(A...); };
    g.OnRightClickCell = [this](auto&&... A) { DoGridRightClickCell(A...); };
    g.OnScrollHint = [this](auto&&... A) { DoGridScrollHint(A...); };
    g.OnTopLeftChanged = [this](auto&&... A) { DoGridTopLeftChanged(A...); };
    g.OnSearchEditChange = [this](auto&&... A) { DoGridSearchEditChange(A...); };
    g.OnAutoAddRow = [this](auto&&... A) { DoGridAutoAddRow(A...); };
    // For the automatic inserts and deletes the grid's event names contain Auto, while the hooks
    // and published events are called InsertRow, InsertCol and DeleteRow. Only the AutoAddRow name
    // is the same throughout.
    g.OnAutoInsertRow = [this](auto&&... A) { DoGridInsertRow(A...); };
    g.OnAutoInsertCol = [this](auto&&... A) { DoGridInsertCol(A...); };
    g.OnAutoDeleteRow = [this](auto&&... A) { DoGridDeleteRow(A...); };
    g.OnCanAddRow = [this](auto&&... A) { DoGridCanAddRow(A...); };
    g.OnCanInsertRow = [this](auto&&... A) { DoGridCanInsertRow(A...); };
    g.OnCanDeleteRow = [this](auto&&... A) { DoGridCanDeleteRow(A...); };
    g.OnCheckBoxClick = [this](auto&&... A) { DoGridCheckBoxClick(A...); };
}

// --- the hooks ----------------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::DoGridAnchorClick(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor,
                                               bool& AutoHandle)
{
    // The handler may open a dialog, which takes the activation away from the pop-up; the block
    // keeps the pop-up open meanwhile. The lambda captures by reference, so AutoHandle as set by
    // the handler still reaches the grid.
    WithBlockedActivate([&] { Fire(OnGridAnchorClick, Sender, ARow, ACol, Anchor, AutoHandle); });
}

void TCustomExtGridDropDown::DoGridAnchorEnter(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor)
{
    Fire(OnGridAnchorEnter, Sender, ARow, ACol, Anchor);
}

void TCustomExtGridDropDown::DoGridAnchorExit(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor)
{
    Fire(OnGridAnchorExit, Sender, ARow, ACol, Anchor);
}

void TCustomExtGridDropDown::DoGridAnchorHint(TObject* Sender, Integer ARow, Integer ACol, String& Anchor)
{
    Fire(OnGridAnchorHint, Sender, ARow, ACol, Anchor);
}

// Column comes before row here, while the anchor hooks above take row first. The order varies from
// hook to hook and follows the event being fired, so check the signature before copying a call.
void TCustomExtGridDropDown::DoGridButtonClick(TObject* Sender, Integer ACol, Integer ARow)
{
    WithBlockedActivate([&] { Fire(OnGridButtonClick, Sender, ACol, ARow); });
}

void TCustomExtGridDropDown::DoGridCanSort(TObject* Sender, Integer ACol, bool& DoSort)
{
    Fire(OnGridCanSort, Sender, ACol, DoSort);
}

void TCustomExtGridDropDown::DoGridClickSort(TObject* Sender, Integer ACol) { Fire(OnGridClickSort, Sender, ACol); }

// Res is both input and output: without a handler, the comparison result the caller put in stands.
void TCustomExtGridDropDown::DoGridCustomCompare(TObject* Sender, const String& Str1, const String& Str2, Integer& Res)
{
    Fire(OnGridCustomCompare, Sender, Str1, Str2, Res);
}

void TCustomExtGridDropDown::DoGridRawCompare(TObject* Sender, Integer ACol, Integer Row1, Integer Row2, Integer& Res)
{
    Fire(OnGridRawCompare, Sender, ACol, Row1, Row2, Res);
}

void TCustomExtGridDropDown::DoGridColumnSize(TObject* Sender, Integer ACol, bool& Allow)
{
    Fire(OnGridColumnSize, Sender, ACol, Allow);
}

// Reports the size by value and has no Allow parameter, so a handler can follow the sizing but
// cannot refuse it through this event; the Allow flag belongs to DoGridColumnSize.
void TCustomExtGridDropDown::DoGridColumnSizing(TObject* Sender, Integer ACol, Integer ColumnSize)
{
    Fire(OnGridColumnSizing, Sender, ACol, ColumnSize);
}

void TCustomExtGridDropDown::DoGridEndColumnSize(TObject* Sender, Integer ACol)
{
    Fire(OnGridEndColumnSize, Sender, ACol);
}

void TCustomExtGridDropDown::DoGridRowSize(TObject* Sender, Integer ARow, bool& Allow)
{
    Fire(OnGridRowSize, Sender, ARow, Allow);
}

void TCustomExtGridDropDown::DoGridRowSizing(TObject* Sender, Integer ARow, Integer RowSize)
{
    Fire(OnGridRowSizing, Sender, ARow, RowSize);
}

void TCustomExtGridDropDown::DoGridEndRowSize(TObject* Sender, Integer ARow) { Fire(OnGridEndRowSize, Sender, ARow); }

void TCustomExtGridDropDown::DoGridRowMove(TObject* Sender, Integer ARow, bool& Allow)
{
    Fire(OnGridRowMove, Sender, ARow, Allow);
}

void TCustomExtGridDropDown::DoGridRowMoving(TObject* Sender, Integer ARow, bool& Allow)
{
    Fire(OnGridRowMoving, Sender, ARow, Allow);
}

void TCustomExtGridDropDown::DoGridRowMoved(TObject* Sender, Integer FromIndex, Integer ToIndex)
{
    Fire(OnGridRowMoved, Sender, FromIndex, ToIndex);
}

void TCustomExtGridDropDown::DoGridColumnMove(TObject* Sender, Integer ACol, bool& Allow)
{
    Fire(OnGridColumnMove, Sender, ACol, Allow);
}

void TCustomExtGridDropDown::DoGridColumnMoving(TObject* Sender, Integer ACol, bool& Allow)
{
    Fire(OnGridColumnMoving, Sender, ACol, Allow);
}

void TCustomExtGridDropDown::DoGridColumnMoved(TObject* Sender, Integer FromIndex, Integer ToIndex)
{
    Fire(OnGridColumnMoved, Sender, FromIndex, ToIndex);
}

void TCustomExtGridDropDown::DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow,
                                                  TGridDrawState AState, TRect ARect, bool Printing)
{
    Fire(OnGridCustomCellDraw, Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomExtGridDropDown::DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow,
                                                     TGridDrawState AState, TRect ARect, bool Printing)
{
    Fire(OnGridCustomCellBkgDraw, Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomExtGridDropDown::DoGridCellBalloon(TObject* Sender, Integer ACol, Integer ARow, String& ATitle,
                                               String& AText, TBalloonIcon& AIcon)
{
    Fire(OnGridCellBalloon, Sender, ACol, ARow, ATitle, AText, AIcon);
}

void TCustomExtGridDropDown::DoGridGetAlignment(TObject* Sender, Integer ARow, Integer ACol, TAlignment& HAlign,
                                                TVAlignment& VAlign)
{
    // The column's alignment is the default and the event runs afterwards, so a handler sees it in
    // HAlign and has the last word. The range test covers grid columns without an entry in
    // FColumns: with 3 columns defined, ACol 0 to 2 take their column's setting, and ACol 3 keeps
    // the alignment the grid passed in. VAlign is left as it came.
    if (ACol >= 0 && ACol < FColumns->Count()) HAlign = FColumns->Items(ACol)->Alignment;
    Fire(OnGridGetAlignment, Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomExtGridDropDown::DoGridGetCellColor(TObject* Sender, Integer ARow, Integer ACol, TGridDrawState AState,
                                                TBrush* ABrush, TFont* AFont)
{
    // The column's colour goes in before the event so that a handler can override it. Row and
    // state are not looked at, so a handler that wants some cells to differ must test ARow or
    // AState itself. A null brush only skips this default: the event still fires with it, so
    // handlers have to expect null.
    if (ABrush && ACol >= 0 && ACol < FColumns->Count()) ABrush->SetColor(FColumns->Items(ACol)->Color);
    Fire(OnGridGetCellColor, Sender, ARow, ACol, AState, ABrush, AFont);
}

void TCustomExtGridDropDown::DoGridGetCellGradient(TObject* Sender, Integer ARow, Integer ACol, TColor& Color,
                                                   TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo,
                                                   TCellGradientDirection& GD)
{
    Fire(OnGridGetCellGradient, Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomExtGridDropDown::DoGridGetFloatFormat(TObject* Sender, Integer ACol, Integer ARow, bool& IsFloat,
                                                  String& FloatFormat)
{
    // Whatever format the grid passed in is discarded first, so a handler starts from an empty
    // string, and without a handler the grid gets an empty format back. IsFloat is not touched and
    // keeps the grid's value.
    FloatFormat.clear();
    Fire(OnGridGetFloatFormat, Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomExtGridDropDown::DoGridGetEditorType(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor)
{
    Fire(OnGridGetEditorType, Sender, ACol, ARow, AEditor);
}

void TCustomExtGridDropDown::DoGridGetEditorProp(TObject* Sender, Integer ARow, Integer ACol)
{
    Fire(OnGridGetEditorProp, Sender, ARow, ACol);
}

void TCustomExtGridDropDown::DoGridCanEditCell(TObject* Sender, Integer ARow, Integer ACol, bool& CanEdit)
{
    Fire(OnGridCanEditCell, Sender, ARow, ACol, CanEdit);
}

void TCustomExtGridDropDown::DoGridEllipsClick(TObject* Sender, Integer ACol, Integer ARow, String& S)
{
    // Blocked like the anchor and button clicks, because an ellipsis button typically opens a
    // dialog. S is captured by reference, so the text the handler puts there goes back to the
    // grid.
    WithBlockedActivate([&] { Fire(OnGridEllipsClick, Sender, ACol, ARow, S); });
}

void TCustomExtGridDropDown::DoGridGetDisplText(TObject* Sender, Integer ACol, Integer ARow, String& Value)
{
    Fire(OnGridGetDiplText, Sender, ACol, ARow, Value);
}

void TCustomExtGridDropDown::DoGridGetFormat(TObject* Sender, Integer ACol, TSortStyle& AStyle, String& APrefix,
                                             String& ASuffix)
{
    Fire(OnGridGetFormat, Sender, ACol, AStyle, APrefix, ASuffix);
}

void TCustomExtGridDropDown::DoGridHint(TObject* Sender, Integer ARow, Integer ACol, String& HintStr)
{
    Fire(OnGridHint, Sender, ARow, ACol, HintStr);
}

void TCustomExtGridDropDown::DoGridMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y)
{
    // The first move after an opening makes the grid's balloon anew for the pop-up.
    if (!FBalloonInit && FExtColGrid && FExtColGrid->Balloon()->Enable()) {
        // The balloon is known to be enabled here, so it is switched off first to make the second
        // call a real change from off to on.
        FExtColGrid->Balloon()->SetEnable(false);
        FExtColGrid->Balloon()->SetEnable(true);
    }
    // Set outside the condition, so the first move uses up the chance even if the balloon was
    // disabled then. Enabling it later during the same opening does not trigger the renewal above.
    FBalloonInit = true;
    Fire(OnGridMouseMove, Sender, Shift, X, Y);
}

void TCustomExtGridDropDown::DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                             Integer Y)
{
    Fire(OnGridMouseDown, Sender, Button, Shift, X, Y);
}

void TCustomExtGridDropDown::DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                           Integer Y)
{
    Fire(OnGridMouseUp, Sender, Button, Shift, X, Y);
}

// Key is passed by reference, so a handler that changes it changes the key the caller goes on
// with; DoGridKeyUp and DoGridKeyPress work the same way.
void TCustomExtGridDropDown::DoGridKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    Fire(OnGridKeyDown, Sender, Key, Shift);
}

void TCustomExtGridDropDown::DoGridKeyUp(TObject* Sender, Word& Key, TShiftState Shift)
{
    Fire(OnGridKeyUp, Sender, Key, Shift);
}

void TCustomExtGridDropDown::DoGridKeyPress(TObject* Sender, Char& Key) { Fire(OnGridKeyPress, Sender, Key); }

void TCustomExtGridDropDown::DoGridRightClickCell(TObject* Sender, Integer ARow, Integer ACol)
{
    Fire(OnGridRightClickCell, Sender, ARow, ACol);
}

void TCustomExtGridDropDown::DoGridScrollHint(TObject* Sender, Integer ARow, String& HintStr)
{
    Fire(OnGridScrollHint, Sender, ARow, HintStr);
}

// The grid's sender is ignored and the drop-down itself is passed, whereas the other hooks hand on
// the Sender they received. A handler of this event must therefore not cast Sender to the grid; it
// can reach the grid through GetGrid.
void TCustomExtGridDropDown::DoGridTopLeftChanged(TObject*) { Fire(OnGridTopLeftChanged, this); }

void TCustomExtGridDropDown::DoGridSearchEditChange(TObject* Sender, const String& Value, bool& DefaultSearch)
{
    Fire(OnGridSearchEditChange, Sender, Value, DefaultSearch);
}

void TCustomExtGridDropDown::DoGridSpinClick(TObject* Sender, Integer ACol, Integer ARow, Integer AValue, bool UpDown)
{
    Fire(OnGridSpinClick, Sender, ACol, ARow, AValue, UpDown);
}

void TCustomExtGridDropDown::DoGridAutoAddRow(TObject* Sender, Integer ARow) { Fire(OnGridAutoAddRow, Sender, ARow); }

void TCustomExtGridDropDown::DoGridInsertRow(TObject* Sender, Integer ARow) { Fire(OnGridInsertRow, Sender, ARow); }

void TCustomExtGridDropDown::DoGridInsertCol(TObject* Sender, Integer ACol) { Fire(OnGridInsertCol, Sender, ACol); }

void TCustomExtGridDropDown::DoGridDeleteRow(TObject* Sender, Integer ARow) { Fire(OnGridDeleteRow, Sender, ARow); }

void TCustomExtGridDropDown::DoGridCanAddRow(TObject* Sender, bool& CanAdd) { Fire(OnGridCanAddRow, Sender, CanAdd); }

// CanInsert arrives with the grid's own answer, which stands unless a handler changes it;
// DoGridCanAddRow and DoGridCanDeleteRow follow the same pattern.
void TCustomExtGridDropDown::DoGridCanInsertRow(TObject* Sender, Integer ARow, bool& CanInsert)
{
    Fire(OnGridCanInsertRow, Sender, ARow, CanInsert);
}

void TCustomExtGridDropDown::DoGridCanDeleteRow(TObject* Sender, Integer ARow, bool& CanDelete)
{
    Fire(OnGridCanDeleteRow, Sender, ARow, CanDelete);
}

// Not virtual, unlike the other hooks, so a descendant cannot override it and has to use the
// event. State is passed by value: a handler learns the box's state but cannot change it through
// this argument.
void TCustomExtGridDropDown::DoGridCheckBoxClick(TObject* Sender, Integer ACol, Integer ARow, bool State)
{
    Fire(OnGridCheckBoxClick, Sender, ACol, ARow, State);
}

}  // namespace gw
