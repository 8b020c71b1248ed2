// TBaseGrid: the grid cell store every table keeps its cells in - texts, per-cell properties in
// the object slots, merged cells - and the painting frame of a cell (background, hover and
// active row, selection look, grid lines, clipping under the fixed cells).
#pragma once

#include "grid/foundation/cell_properties.h"
#include "platform/controls/check_box.h"
#include "platform/grids/string_grid.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace gw {

class TExtGridUndoRedo;

enum TGridSelectionStyle : uint8_t { ssDefault, ssVista, ssWin7, ssOffice2007 };
enum THoverRowCell : uint8_t { hcNormal = 1u << 0, hcFixed = 1u << 1, hcSelected = 1u << 2 };
using THoverRowCells = uint8_t;

// The look of a cell beside its brush and font: what GetCellDefaults and GetVisualProperties
// fill. Defaults are those of a grid that sets nothing.
struct TCellLook {
    TColor ColorTo = clNone;
    TColor MirrorColor = clNone;
    TColor MirrorColorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = true;
    TCellGradientDirection GD = GradientVertical;
};

// What new cell properties take of their cell's default look (GetCellDefaults' font, brush and
// look), written into them by ApplyTo.
struct TCellDefaultLook {
    String FontName;
    Integer FontSize = 0;
    TFontStyles FontStyle = 0;
    TColor FontColor = clNone;
    TColor BrushColor = clNone;
    TCellLook Look;

    void ApplyTo(TCellProperties& Props) const;
};

// Cells are addressed by real column (0 .. TotalColCount - 1; a descendant keeps hidden columns
// beyond ColCount) and row. A cell's text lives in the base grid's store; its object slot holds
// nothing or the cell's TCellProperties, created on demand. Ownership (docs/ARCHITECTURE.md): the
// slot owns the properties; moving cells moves them, EmptyCell/Row/Column only drop them, the
// Free... operations and the grid's destruction free them, also in cells beyond the counts.
//
// Operations that create or merge properties check the cell range and raise
// EInvalidGridOperation; reads outside the store answer as for a plain empty cell.
class TBaseGrid : public TStringGrid, public TCellPropertiesOwner {
public:
    explicit TBaseGrid(TComponent* AOwner);
    ~TBaseGrid() override;
    String ClassName() const override { return u"TBaseGrid"; }

    // --- cell text -----------------------------------------------------------------------------
    // The display text: that of the base cell, through the display-text hooks for normal rows.
    String GetCellEx(Integer ACol, Integer ARow);
    // Writes the base cell of a cell with properties (CellChanged, then a repaint of the whole
    // merged cell); a plain cell directly. A write into the hidden last row tells
    // HiddenLastRowChanged.
    void SetCellEx(Integer ACol, Integer ARow, StringView Value);
    // GetCellEx then SetCellEx of the same cell, the store searched once: answers the display
    // text the cell had, hooks asked as GetCellEx asks them, before Value is written. Value is
    // read only after the hooks ran, so a string a hook may reassign stays safe to pass.
    String ExchangeCellEx(Integer ACol, Integer ARow, const String& Value);
    // The same for a caller that holds what the cell's slot holds (GetGridObject's answer).
    String ExchangeCellEx(Integer ACol, Integer ARow, const TCellProperties* Slot, const String& Value);
    // The text SetCellEx would write over: that stored in the base cell, without hooks. What an
    // undo puts back, since the display text written back would become the cell's text.
    String StoredCellEx(Integer ACol, Integer ARow) const
    {
        const TPoint base = BaseCell(ACol, ARow);
        return Cells(base.X, base.Y);
    }
    // Exactly that cell's stored text, without base-cell resolution or hooks.
    String GetGridCell(Integer ACol, Integer ARow) const { return Cells(ACol, ARow); }
    void SetGridCell(Integer ACol, Integer ARow, StringView Value) { SetCells(ACol, ARow, Value); }

    // --- object slots --------------------------------------------------------------------------
    // A cell inside the store whose slot holds properties. (While no cell of the grid has any,
    // this, BaseCell and IsBaseCell answer without a call: the cell steps of a large paste ask
    // them for every cell.)
    bool CellHasProperties(Integer ACol, Integer ARow) const { return FHasCellProps && Props(ACol, ARow); }
    // The cell's properties, made first (filled from GetCellDefaults) when there are none.
    TCellProperties* GetCellProperties(Integer ACol, Integer ARow);
    // The properties GetCellProperties would make for a cell that has none, with the row's
    // outline level for column 0, made for no grid and stored nowhere (a writer of the cells
    // writes them where an outline level is kept without properties).
    std::unique_ptr<TCellProperties> CellPropertiesAsMade(Integer ACol, Integer ARow);
    // Frees what the slot holds and stores Value, which the slot then owns.
    void SetCellProperties(Integer ACol, Integer ARow, TCellProperties* Value);
    // The raw slot: nothing made, nothing freed.
    TCellProperties* GetGridObject(Integer ACol, Integer ARow) const
    {
        return static_cast<TCellProperties*>(CellStore().Object(ACol, ARow));
    }
    void SetGridObject(Integer ACol, Integer ARow, TCellProperties* Value);
    // The outline level a row keeps while its first cell has no properties to hold it (properties
    // stored there hold it instead: storing any, or emptying the slot, sets this to 0).
    Integer RowOutlineLevel(Integer ARow) const { return CellStore().RowOutlineLevel(ARow); }
    void SetRowOutlineLevel(Integer ARow, Integer Value) { CellStore().SetRowOutlineLevel(ARow, Value); }
    TObject* GetObjectEx(Integer ACol, Integer ARow) const;
    void SetObjectEx(Integer ACol, Integer ARow, TObject* Value);
    TObject* GetGraphicObjectEx(Integer ACol, Integer ARow) const;
    void SetGraphicObjectEx(Integer ACol, Integer ARow, TObject* Value);

    // --- rows and columns ----------------------------------------------------------------------
    // Count empty rows (columns) before At; RowCount (ColCount) grows by Count.
    void InsertRows(Integer At, Integer Count);
    void InsertCols(Integer At, Integer Count);
    // The rows (columns) At .. At + Count - 1 go with their texts and freed properties; the
    // count shrinks by as many (never below one more than the fixed ones).
    void DeleteRows(Integer At, Integer Count);
    void DeleteCols(Integer At, Integer Count);
    // The rows named (inside the grid; a row named twice goes once) go at once, as DeleteRows of
    // each from the last up would take them, and their heights with them: the rows after each
    // close up with their heights, each moved once. Virtual: a grid keeping lists by row keeps
    // them in step, whichever type the call comes through.
    virtual void DeleteRowSet(const std::vector<Integer>& Rows);
    using TCustomGrid::MoveColumn;
    using TCustomGrid::MoveRow;
    // The cells of row From from column FirstCol on (texts and properties, hidden columns
    // included) move whole to row To, the rows between closing up by one: no cell is copied or
    // made. Row heights, the current cell and the cells before FirstCol stay where they are. Both
    // rows must lie inside the grid.
    void MoveRowCells(Integer From, Integer To, Integer FirstCol);
    // Empties row ARow from column FirstCol on: texts cleared, properties freed.
    void ClearRowCells(Integer ARow, Integer FirstCol);

    // --- merged cells --------------------------------------------------------------------------
    // Cells c .. c + SpanX - 1, r .. r + SpanY - 1 become one cell based at (c, r); an earlier
    // merge they overlap is overwritten cell by cell. The rectangle must lie inside the store.
    virtual void MergeCells(Integer ACol, Integer ARow, Integer SpanX, Integer SpanY);
    // Unmerges the merge (ACol, ARow) belongs to.
    virtual void SplitCells(Integer ACol, Integer ARow);
    TPoint BaseCell(Integer ACol, Integer ARow) const
    {
        return FHasCellProps ? BaseCellOfProps(ACol, ARow) : TPoint{ACol, ARow};
    }
    bool IsBaseCell(Integer ACol, Integer ARow) const { return !FHasCellProps || IsBaseCellOfProps(ACol, ARow); }
    // The displayed cell, or the base cell of the merge it lies in, as displayed: a merge's spans
    // count stored columns, hidden ones among them.
    TPoint ShownBaseCell(Integer ACol, Integer ARow) const;
    bool IsMergedCell(Integer ACol, Integer ARow) const;
    bool IsMergedNonBaseCell(Integer ACol, Integer ARow) const;
    bool IsXMergedCell(Integer ACol, Integer ARow) const;
    bool IsYMergedCell(Integer ACol, Integer ARow) const;
    // Further columns and rows of the merge, from its base cell.
    TPoint CellSpan(Integer ACol, Integer ARow) const;
    // Columns and rows from this cell to the merge's last ones.
    TPoint CellExt(Integer ACol, Integer ARow) const;
    // The merge's cells, Right and Bottom included.
    TRect FullCell(Integer ACol, Integer ARow) const;
    Integer MinRowSpan(Integer ARow) const;
    Integer MaxRowSpan(Integer ARow) const;
    bool RowSpanIdentical(Integer ARow1, Integer ARow2) const;
    bool ColSpanIdentical(Integer ACol1, Integer ACol2) const;
    Integer MergeCount() const { return FMergeCount; }

    // --- geometry ------------------------------------------------------------------------------
    // The whole merged cell for a cell of a merge; for a cell hosting a control, its place even
    // when not shown. The column is a displayed one, as painting and the mouse give it.
    TRect CellRect(Integer ACol, Integer ARow) const;
    // The width and height of the whole merged cell, or of the cell; the column a displayed one.
    TPoint CellSize(Integer ACol, Integer ARow) const;
    // The column is a displayed one.
    virtual void RepaintCell(Integer ACol, Integer ARow);
    void RepaintStoredCell(Integer StoreCol, Integer ARow) override;

    // --- painting ------------------------------------------------------------------------------
    void PaintCell(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
    // The frame alone (background and lines), in ARect as given.
    void PaintCellExt(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
    Integer PaintID() const { return FPaintID; }

    // --- properties ----------------------------------------------------------------------------
    bool ActiveRowShow() const { return FActiveRowShow; }
    void SetActiveRowShow(bool Value);
    TColor ActiveRowColor() const { return FActiveRowColor; }
    void SetActiveRowColor(TColor Value);
    TColor ActiveRowColorTo() const { return FActiveRowColorTo; }
    void SetActiveRowColorTo(TColor Value);
    TColor ActiveRowMirrorColor() const { return FActiveRowMirrorColor; }
    void SetActiveRowMirrorColor(TColor Value);
    TColor ActiveRowMirrorColorTo() const { return FActiveRowMirrorColorTo; }
    void SetActiveRowMirrorColorTo(TColor Value);
    TGridSelectionStyle SelectionStyle() const { return FSelectionStyle; }
    void SetSelectionStyle(TGridSelectionStyle Value);
    // The lines the cell painter draws inside each cell; the base grid's own stay at 0.
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer Value);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor Value);
    TColor GridFixedLineColor() const { return FGridFixedLineColor; }
    void SetGridFixedLineColor(TColor Value);
    // Stored only: the base grid's own default drawing stays off.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    TExtGridUndoRedo* UndoRedo() const { return FUndoRedo; }
    void SetUndoRedo(TExtGridUndoRedo* Value);

    bool HoverRow = false;
    TColor HoverRowColor = clInfoBk;
    TColor HoverRowColorTo = clNone;
    THoverRowCells HoverRowCells = hcNormal | hcSelected;
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)> OnGetDisplText;
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)> OnGetDisplWideText;

    // --- rows as the undo record finds them again ----------------------------------------------
    // Where a row stands: its real index (-1: the row is gone) and its displayed one (-1 while
    // it is hidden).
    struct TRowPlace {
        Integer Real = -1;
        Integer Shown = -1;
    };
    // A name for displayed row ARow that stays with the row wherever rows are inserted, removed,
    // moved, sorted, hidden or shown (0 outside the rows: such a row has none).
    uint32_t RowIdentity(Integer ARow);
    // The same for the row of real index ARow, shown or hidden (a grid without hidden rows:
    // RowIdentity).
    virtual uint32_t RealRowIdentity(Integer ARow) { return RowIdentity(ARow); }
    // Where the row named Identity stands now (Real -1: gone, or cut off by a lowered row
    // count); Hint is its real index when last seen, tried first, and without Search the only
    // place looked at.
    virtual TRowPlace FindRowIdentity(uint32_t Identity, Integer Hint, bool Search = true) const;
    // The real index of every row named among RealOf's keys, written as its value (-1 for a
    // row not found), in one pass over the rows.
    virtual void FindRowIdentities(std::unordered_map<uint32_t, Integer>& RealOf) const;
    // The real index of displayed row ARow (the grid without hidden rows: the row itself).
    virtual Integer RealRowOf(Integer ARow) const { return ARow; }
    // The displayed row of real row ARow, -1 while it is hidden (the grid without hidden rows:
    // the row itself).
    virtual Integer ShownRowOf(Integer ARow) const { return ARow; }
    // The properties of a cell by real column and row, shown or hidden (nullptr: none).
    virtual TCellProperties* RealRowProperties(Integer ACol, Integer ARow) const
    {
        return ACol >= 0 && ARow >= 0 && ARow < RowCount() ? GetGridObject(ACol, ARow) : nullptr;
    }
    // The properties of a hidden row's cell by real column and row, made first when it has none;
    // nullptr for a cell of no hidden row.
    virtual TCellProperties* HiddenRowCellProperties(Integer /*ACol*/, Integer /*ARow*/) { return nullptr; }
    // A hidden row's cell by real column and row: its text, and a write that leaves it hidden.
    virtual String HiddenRowCell(Integer /*ACol*/, Integer /*ARow*/) { return {}; }
    virtual void SetHiddenRowCell(Integer /*ACol*/, Integer /*ARow*/, const String& /*Value*/) {}
    // Gives the check box of a cell (real column and row, shown or hidden) whose state is not its
    // text the state an undo or redo brings back; any other cell is left alone.
    virtual void SetCellCheckState(Integer /*ACol*/, Integer /*ARow*/, TCheckBoxState /*State*/) {}
    // Gives a cell (real column and row, shown or hidden) whose choice is an item index beside its
    // text (a radio group) the index an undo or redo brings back; any other cell is left alone.
    virtual void SetCellChoice(Integer /*ACol*/, Integer /*ARow*/, Integer /*Index*/) {}
    // The properties of a cell (real column and row, shown or hidden) taken out of it whole, the
    // cell left without (nullptr when it had none); and put back, freeing what the cell held
    // meanwhile. The cut of cells with their formats hands them to undo this way.
    virtual std::unique_ptr<TCellProperties> TakeCellProperties(Integer ACol, Integer ARow);
    virtual void PutCellProperties(Integer ACol, Integer ARow, std::unique_ptr<TCellProperties> Value);
    // Before an undo or redo step: an edit still open ends as a move to another cell ends it, so
    // that what it records is the newest step before the record is walked, not a step recorded
    // in the middle of the walk (here: no edit to end). False when ending it took back what the
    // user typed (its value refused): that is the step, and nothing more is undone or redone.
    virtual bool EndEditBeforeUndoStep() { return true; }
    // After an undo or redo step wrote cells: Cells spans the real columns and displayed rows of
    // those that show (Left > Right: only hidden rows' cells were written). The grid tells of the
    // change as of any other (here: nothing to tell).
    virtual void UndoStepWrote(const TGridRect& /*Cells*/) {}

    // --- hooks descendants answer ----------------------------------------------------------------
    virtual bool IsFixed(Integer /*ACol*/, Integer /*ARow*/) const { return false; }
    // Maps a real column index to the displayed one.
    virtual Integer DisplColIndex(Integer ACol) const { return ACol; }
    // Maps a displayed column index to the real one, where its cells are stored.
    virtual Integer StoredColOf(Integer ShownCol) const { return ShownCol; }
    // ColCount plus the hidden columns a descendant keeps.
    virtual Integer TotalColCount() const { return ColCount(); }
    // The part of a cell's rectangle that its body is painted in, inside the grid lines.
    TRect CellBodyRect(const TRect& Cell, bool Fixed) const;
    // The body of the cell under the frame: here its text, centred on one line.
    virtual void PaintCellBody(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
    // Fills every argument with the cell's brush, font and look (here: nothing).
    virtual void GetVisualProperties(Integer ACol, Integer ARow, TGridDrawState& AState, bool Print, bool Select,
                                     bool Remap, TBrush& ABrush, TFont& AFont, TCellLook& Look);

protected:
    // Where the grid's cell properties and cell graphics come from.
    TRecordArena& RecordArena() const { return *m_records; }
    virtual Integer RowNodeIndent(Integer /*ARow*/) const { return 0; }
    virtual bool HasNodes() const { return false; }
    virtual void HiddenLastRowChanged() {}
    virtual void GetDisplText(Integer ACol, Integer ARow, String& Value);
    virtual void GetDisplWideText(Integer ACol, Integer ARow, String& Value);
    // The look a new cell's properties start from: the grid's font and colour, no colours,
    // left and top aligned, the grid's word wrap, vertical gradient.
    virtual void GetCellDefaults(Integer ACol, Integer ARow, TFont& AFont, TBrush& ABrush, TCellLook& Look);
    // After SetCellEx wrote the base cell of a cell with properties.
    virtual void CellChanged(Integer /*ACol*/, Integer /*ARow*/) {}
    // Stored cells are addressed by real column.
    Integer ShownColOf(Integer StoreCol) const override { return DisplColIndex(StoreCol); }
    // Cells widened to every merged cell that crosses their edge, as often as that widens them.
    TGridRect WholeCells(const TGridRect& Cells) const override;
    virtual bool HasCustomBorders() const { return false; }
    virtual bool UsesAppStyles() const { return false; }
    // Fills the properties NewCellProperties has just stored in the cell's slot: here with
    // CellDefaultLook; a descendant may give the look it kept from an earlier new cell where that
    // look is the same by construction.
    virtual void FillNewCellDefaults(TCellProperties& Props, Integer ACol, Integer ARow)
    {
        CellDefaultLook(ACol, ARow).ApplyTo(Props);
    }
    // The look GetCellDefaults gives the cell.
    TCellDefaultLook CellDefaultLook(Integer ACol, Integer ARow);

    // Frees the properties (and their TCellGraphic) of every cell of the inclusive range.
    void FreeCellPropertiesRange(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow);
    // Frees the properties of every cell of the rows named (ascending), from the last row up,
    // whether or not the grid believes it has properties.
    void FreeCellsOfRowSet(const std::vector<Integer>& Ascending);
    // Rows as the removals of a row set take them: ascending, each once. Rows itself when it is
    // so already, else a sorted copy without repeats, held in Own.
    static const std::vector<Integer>& AscendingOnce(const std::vector<Integer>& Rows, std::vector<Integer>& Own);
    // The same for the rows At .. At + Count - 1.
    void FreeCellsOfRows(Integer At, Integer Count);
    void FreeCellObject(Integer ACol, Integer ARow);
    // Drop the slot's reference without freeing (the properties were put elsewhere first) and
    // empty the text.
    void EmptyCell(Integer ACol, Integer ARow);
    void EmptyRow(Integer ARow);
    void EmptyColumn(Integer ACol);
    // True with the cell itself for a plain or base cell, else false with the base cell.
    bool ResolveBaseCell(Integer ACol, Integer ARow, Integer& BaseCol, Integer& BaseRow) const;
    void MoveToBaseCell();
    // Whether the cell at Base (a stored column) is the base of a merge that still covers the
    // stored cell (ACol, ARow): a piece whose base row went points elsewhere.
    bool MergeReaches(TPoint Base, Integer ACol, Integer ARow) const;
    // The cell's client rectangle from the sizes alone, shown or not.
    TRect VirtualCellRect(Integer ACol, Integer ARow) const;
    TObject* GraphicOfProperties(const TCellProperties* Props) const
    {
        return Props ? Props->GraphicObject() : nullptr;
    }
    void PaintCellCore(TCanvas& ACanvas, Integer ACol, Integer ARow, bool Full, TGridDrawState AState,
                       const TRect& ARect);

    void Paint() override;
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(Integer ACol, Integer ARow) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void TopLeftChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    bool FHideLastRow = false;
    // Rows below it get the display-text hooks.
    Integer FNormalRowCount = 0;
    Integer FHoverRowIdx = -1;
    bool FShowSel = true;

private:
    // Let go of before the cells (a base's) are freed: the arena waits for its last record,
    // which may also outlive the grid.
    TRecordArenaHold m_records;
    // Raw slots are TCellProperties only, put there by this class.
    using TStringGrid::Cols;
    using TStringGrid::Objects;
    using TStringGrid::Rows;
    using TStringGrid::SetCols;
    using TStringGrid::SetObjects;
    using TStringGrid::SetRows;

    TCellProperties* Props(Integer ACol, Integer ARow) const;
    // BaseCell and IsBaseCell by the cell's properties.
    TPoint BaseCellOfProps(Integer ACol, Integer ARow) const;
    // The stored cell's base in Base and that base's properties: the cell's own for a cell that
    // is its own base; for a piece of a merge, those of the merge's base while the merge still
    // covers the piece, else nullptr (Base the piece itself: a piece whose base row went is a
    // cell of its own, with no extent of a merge).
    const TCellProperties* CoveringMerge(Integer ACol, Integer ARow, TPoint& Base) const;
    // The columns and displayed rows a merge at Base (a stored cell, BaseProps its properties)
    // spans right of and below its base as its cells stand now: as far as they hold its pieces,
    // each at its offsets. A column or row inside it that holds none of its own (moved away,
    // inserted, or another merge's cell) ends it there, so it never covers a cell that is none of
    // its own. Row offsets count real rows: a row hidden inside it is passed over, as a hidden
    // column is. -1 for a span of a cell of no merge. Worked out once while the cells and the
    // merges stay as they are.
    TPoint MergeSpans(TPoint Base, const TCellProperties& BaseProps) const;
    Integer ShownSpanX(TPoint Base, const TCellProperties& BaseProps) const { return MergeSpans(Base, BaseProps).X; }
    Integer ShownSpanY(TPoint Base, const TCellProperties& BaseProps) const { return MergeSpans(Base, BaseProps).Y; }
    TPoint WorkOutMergeSpans(TPoint Base, const TCellProperties& BaseProps) const;
    // Whether the stored cell holds a piece of the merge MergeId at the offsets given.
    bool HoldsPiece(Integer ACol, Integer ARow, uint32_t MergeId, Integer OffsetX, Integer OffsetY) const;
    // The base cell the properties name (its row the displayed one of the real row the offset
    // names), or the cell itself when that lies before the grid or is hidden: a column or row
    // moved out of a merge takes its cell's offset along, and a cell moved before its base keeps
    // its own text rather than one no cell holds.
    TPoint TextBaseCell(const TCellProperties& Props, Integer ACol, Integer ARow) const;
    bool IsBaseCellOfProps(Integer ACol, Integer ARow) const;
    // Whether Props answers Slot for a cell whose slot holds it.
    bool PropsInGrid(const TCellProperties* Slot, Integer ACol, Integer ARow) const;
    // The halves of GetCellEx and SetCellEx once the base cell is known.
    String DisplayText(TPoint Base);
    void WriteCell(Integer ACol, Integer ARow, TPoint Base, bool HasProps, StringView Value);
    TCellProperties* NewCellProperties(Integer ACol, Integer ARow);
    void CheckCell(Integer ACol, Integer ARow, const char* What) const;
    // Text set to " " around a change of the properties of an empty cell.
    template <class Change>
    void WithText(Integer ACol, Integer ARow, Change&& Apply);
    void FreeCellsOfCols(Integer At, Integer Count);
    // The cells of the real rows hidden inside a merge (based at ACol and real row RealBase,
    // SpanX columns wide, RealSpan real rows below its base) become pieces of it.
    void MergeHiddenRows(Integer ACol, Integer SpanX, Integer RealBase, Integer RealSpan, uint32_t MergeId);
    // After a split of the merge based at stored column BaseCol and real row RealBase, of row
    // span Span: every cell of its columns and real rows, shown or hidden, that still holds a
    // piece of it is left unmerged.
    void LetPiecesGo(Integer BaseCol, Integer LastCol, Integer RealBase, Integer Span, uint32_t MergeId);
    // Before the rows (stored columns) from First on move, come or go: an editor holding a cell
    // among them gives its text back to that cell first, not to whichever comes to its place.
    // Answers whether it did, for the caller to bring it back over the current cell after
    // (UpdateEditor: one that always shows comes back, any other stays closed).
    bool CloseEditorBeforeShift(bool Rows, Integer First);
    // After rows were deleted, Left of them remaining: RowCount becomes Left, but never less than
    // one more than the fixed rows.
    void KeepRowsAfterDeletion(Integer Left);
    // The same for columns: StoredLeft stored columns remain, Left of them displayed.
    void KeepColsAfterDeletion(Integer StoredLeft, Integer Left);
    void FreeAllCellObjects();
    // FreeCellPropertiesRange whether or not the grid believes it has properties.
    void FreeSlots(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow);
    void PaintBackground(TCanvas& ACanvas, Integer ACol, const TRect& R, TGridDrawState AState, TColor BrushColor,
                         const TCellLook& Look);
    void PaintGridLines(TCanvas& ACanvas, Integer ACol, const TRect& R, TGridDrawState AState);
    // The first and last displayed columns the stored columns First .. Last show in.
    std::pair<Integer, Integer> ShownColSpan(Integer First, Integer Last) const;
    // For a cell of a merge (displayed column): the merge's first and last shown cells and their
    // unmirrored rectangles; false for a cell of no merge.
    struct TMergeCorners {
        TPoint FirstCell, LastCell;
        TRect First, Last;
    };
    bool MergeCorners(Integer ACol, Integer ARow, TMergeCorners& Corners) const;
    void RepaintMergedFixedCells();

    bool FDefaultDrawing = false;
    Integer FGridLineWidth = 1;
    TColor FGridLineColor = clSilver;
    TColor FGridFixedLineColor = clGray;
    Integer FPaintID = 1;
    TExtGridUndoRedo* FUndoRedo = nullptr;
    bool FActiveRowShow = false;
    TColor FActiveRowColor = clInfoBk;
    TColor FActiveRowColorTo = clNone;
    TColor FActiveRowMirrorColor = clNone;
    TColor FActiveRowMirrorColorTo = clNone;
    TGridSelectionStyle FSelectionStyle = ssDefault;
    Integer FMergeCount = 0;
    // The spans of the merges asked for last, with what they were worked out from: painting asks
    // for the same merge once per cell of it.
    struct TSpanMemo {
        const TCellProperties* BaseProps = nullptr;
        TPoint Base, Spans;
        Integer SpanX = 0, SpanY = 0, Rows = 0, Cols = 0;
        uint32_t MergeId = 0, Epoch = 0;
        uint64_t Shape = 0;
    };
    mutable std::array<TSpanMemo, 8> m_spanMemos;
};

}  // namespace gw
