// The per-cell record of the grid's cell store: everything a cell holds beyond its text
// (colours, font, alignment, merge, attached objects, a hosted control, read-only state).
//
// The store keeps one only for a cell that needs it, so a plain text cell costs its text alone.
#pragma once

#include "grid/foundation/editor_types.h"
#include "grid/foundation/graphic_kind.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/colour.h"
#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"
#include "platform/runtime/component.h"
#include "platform/runtime/record_arena.h"
#include "platform/ui/alignment.h"

namespace gw {

class TControl;

enum TVAlignment : uint8_t { vtaTop, vtaCenter, vtaBottom };
enum TCellGradientDirection : uint8_t { GradientVertical, GradientHorizontal };
// How a footer or group calculation combines a column.
enum TColumnCalcType : uint8_t {
    acNONE,
    acSUM,
    acAVG,
    acCOUNT,
    acMIN,
    acMAX,
    acSPREAD,
    acCUSTOM,
    acDISTINCT,
    acSTDDEV,
};

// What cell properties need of the grid whose cells they belong to: the grid's cell store
// (TBaseGrid) derives from it.
class TCellPropertiesOwner {
public:
    // The word wrap new cell properties start with.
    bool WordWrap = true;
    // Set when any TCellProperties of this grid is created, so that painting and clearing can
    // skip the property lookups while no cell has any; the string grid clears it when it clears
    // the whole grid.
    bool FHasCellProps = false;

    // Repaints the stored cell (all of a merged cell) where it shows, once the grid's window
    // exists; nothing while its column is hidden. Properties keep the stored column they were made
    // for, not the displayed one. That cell may since have moved or left the store: any column and
    // row must be accepted.
    virtual void RepaintStoredCell(Integer StoreCol, Integer ARow) = 0;

    // Told whenever a cell's merge fields change; MergeEpoch then changes, so that an extent of a
    // merge worked out before is worked out again.
    void MergesChanged() { ++m_mergeEpoch; }
    uint32_t MergeEpoch() const { return m_mergeEpoch; }

protected:
    ~TCellPropertiesOwner() = default;

private:
    uint32_t m_mergeEpoch = 0;
};

// Merge fields, as the cell store sets them: a cell outside any merge is its own base cell with
// both spans -1; the base (top-left) cell of a w x h merge has spans w - 1 and h - 1; every other
// cell of the merge is no base cell and holds its column and row offset from the base. Every cell
// of a merge also holds the merge's MergeId, which no other merge of the process shares: a cell
// that rows or columns moved to the offsets of another merge's base is no piece of that merge.
//
// Ownership: the store's cell slot owns the properties (they move with the cell, never copied).
// The properties own their graphic object when its class is "TCellGraphic" and free it with
// themselves; CellObject, CalcObject and Control are references the grid never frees.
// A grid makes them by the thousand (a node or a check box per row): from its record arena.
class TCellProperties : public TPersistent, public TArenaRecord {
public:
    // AOwner may be nullptr for properties that belong to no grid (a copy being read or
    // assigned): they start with word wrap on and repaint nothing.
    TCellProperties(TCellPropertiesOwner* AOwner, Integer ACol, Integer ARow);
    ~TCellProperties() override;
    String ClassName() const override { return u"TCellProperties"; }

    // Copies every streamed property but the graphic object, BrushColorTo and GradientDirection,
    // without repainting; OwnerCol and OwnerRow are copied too. Any other source raises
    // EConvertError.
    void Assign(TPersistent* Source) override;

    // The base cell of the merge this cell belongs to, given the cell's own column and row.
    TPoint GetBaseCell(Integer ACol, Integer ARow) const;
    // Makes the cell one of no merge (its own base, both spans -1, no MergeId).
    void Unmerge();
    // A MergeId no merge of the process has had yet (never 0).
    static uint32_t NewMergeId();

    TCellPropertiesOwner* OwnerGrid() const { return m_ownerGrid; }
    // The cell the properties were created for (or copied from); not streamed.
    Integer OwnerCol;
    Integer OwnerRow;
    // The object the grid's users attach to the cell; never freed by the grid.
    TObject* CellObject = nullptr;
    // Where the string grid keeps the cell's TCellGraphic; replacing it frees nothing, the
    // destructor frees a TCellGraphic still held.
    TObject* GraphicObject() const { return m_graphicObject; }
    void SetGraphicObject(TObject* Value);
    // The same for a caller that knows the object's kind source (the object itself, seen as
    // one): no cast per record where records are made by the thousand.
    void SetGraphicObject(TObject* Value, IGraphicKindSource* KindSource);
    // Other's graphic moves into this slot and Other keeps none: a graphic cannot be copied, so
    // properties that take another's place take its graphic over. Nothing is freed.
    void TakeGraphicFrom(TCellProperties& Other);
    // The kind of the record in the graphic slot, kept in step with it (an IGraphicKindSource);
    // NoGraphicKind when the slot holds none.
    uint8_t GraphicKind() const { return m_graphicKind.Kind(); }
    // Asks the processor for the kind and the graphic slot ahead of their use: a walk over
    // thousands of rows then waits on memory once per stretch of rows, not once per row.
    void PrefetchGraphicSlot() const
    {
        __builtin_prefetch(&m_graphicKind);
        __builtin_prefetch(&m_graphicObject);
    }
    TBrushStyle BrushStyle = bsSolid;
    // The four setters below store the value and repaint the cell.
    TColor BrushColor() const { return m_brushColor; }
    void SetBrushColor(TColor Value);
    TColor BrushColorTo() const { return m_brushColorTo; }
    void SetBrushColorTo(TColor Value);
    Integer FontSize = 0;  // 0: the cell's default
    TColor FontColor = clNone;
    TFontStyles FontStyle = 0;
    Integer CellSpanY = -1;
    Integer CellSpanX = -1;

private:
    // Beside the merge fields a cell's text access reads anyway, with the record itself: the
    // column and outline walks that read the kind then touch no further memory of the cell.
    TGraphicKindMirror m_graphicKind;
    TObject* m_graphicObject = nullptr;

public:
    Integer BorderWidth = 0;
    TColor BorderColor = 0;
    TAlignment Alignment = taLeftJustify;
    TVAlignment VAlignment() const { return m_vAlignment; }
    void SetVAlignment(TVAlignment Value);
    // The four values above that repaint, written at once with one repaint (new properties
    // taking their cell's default look).
    void SetPaintedLook(TVAlignment VAlignment, bool WordWrap, TColor BrushColor, TColor BrushColorTo);
    // The paint pass in which this base cell was last painted through one of its other cells.
    Integer PaintID = 0;
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool Value);
    bool IsBaseCell = true;
    TColumnCalcType CalcType = acNONE;
    // The merge the cell belongs to, shared by its base and every piece; 0 for a cell of no merge.
    // Not streamed: a merge read is made again.
    uint32_t MergeId = 0;
    TObject* CalcObject = nullptr;
    // Outline nesting depth of the cell's row (column 0 carries it).
    Integer NodeLevel = 0;
    TEditorType Editor = edNormal;
    String FontName;  // empty: the cell's default
    bool ReadOnly = false;
    TCellGradientDirection GradientDirection = GradientVertical;
    // A control shown in the cell; its rectangle is then computed even when it is not visible.
    TControl* Control = nullptr;

private:
    void Repaint() const;

    TCellPropertiesOwner* m_ownerGrid;
    TColor m_brushColor = clNone;
    TColor m_brushColorTo = clNone;
    TVAlignment m_vAlignment = vtaTop;
    bool m_wordWrap;
};

}  // namespace gw
