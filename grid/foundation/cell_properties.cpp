// Cell properties: creation for a grid's cell, the copy rule, merge resolution and the setters
// that repaint their cell.
#include "grid/foundation/cell_properties.h"

namespace gw {

TCellProperties::TCellProperties(TCellPropertiesOwner* AOwner, Integer ACol, Integer ARow)
    : OwnerCol(ACol), OwnerRow(ARow), m_ownerGrid(AOwner), m_wordWrap(AOwner ? AOwner->WordWrap : true)
{
    // The grid's WholeCells returns its range unwidened until this is set, so it must be on before
    // any cell can be part of a merge.
    if (m_ownerGrid) m_ownerGrid->FHasCellProps = true;
}

TCellProperties::~TCellProperties()
{
    // Only an object whose class name is exactly TCellGraphic is owned and deleted here; any other
    // is left to its holder. The object must still exist at this point, as its name is asked for.
    if (m_graphicObject && m_graphicObject->ClassName() == u"TCellGraphic") delete m_graphicObject;
}

void TCellProperties::SetGraphicObject(TObject* Value)
{
    // The cast gives null for a null Value or an object that is no kind source, and the kind is
    // then disconnected.
    SetGraphicObject(Value, dynamic_cast<IGraphicKindSource*>(Value));
}

void TCellProperties::SetGraphicObject(TObject* Value, IGraphicKindSource* KindSource)
{
    // The former object is dropped, not deleted; TakeGraphicFrom relies on this when it clears the
    // other side.
    m_graphicObject = Value;
    m_graphicKind.Connect(KindSource ? &KindSource->GraphicKindField() : nullptr);
}

void TCellProperties::TakeGraphicFrom(TCellProperties& Other)
{
    TObject* graphic = Other.GraphicObject();
    // Cleared before the graphic is set here, so that two destructors never delete the same one.
    Other.SetGraphicObject(nullptr);
    SetGraphicObject(graphic);
}

void TCellProperties::Assign(TPersistent* Source)
{
    auto* from = dynamic_cast<TCellProperties*>(Source);
    if (!from) {
        TPersistent::Assign(Source);
        return;
    }
    IsBaseCell = from->IsBaseCell;
    CellSpanX = from->CellSpanX;
    CellSpanY = from->CellSpanY;
    MergeId = from->MergeId;
    // Reported once all four merge fields are in place. The fields are written directly, so Assign
    // itself repaints nothing.
    if (m_ownerGrid) m_ownerGrid->MergesChanged();
    OwnerRow = from->OwnerRow;
    OwnerCol = from->OwnerCol;
    CellObject = from->CellObject;
    Alignment = from->Alignment;
    BorderColor = from->BorderColor;
    BorderWidth = from->BorderWidth;
    m_brushColor = from->m_brushColor;
    BrushStyle = from->BrushStyle;
    FontColor = from->FontColor;
    FontStyle = from->FontStyle;
    FontName = from->FontName;
    FontSize = from->FontSize;
    ReadOnly = from->ReadOnly;
    Editor = from->Editor;
    m_vAlignment = from->m_vAlignment;
    m_wordWrap = from->m_wordWrap;
    NodeLevel = from->NodeLevel;
    Control = from->Control;
}

TPoint TCellProperties::GetBaseCell(Integer ACol, Integer ARow) const
{
    // In a covered cell the spans are the distance back to the base: cell (5, 7) with spans 2 and
    // 1 has its base at (3, 6). A base cell or an unmerged one answers itself.
    if (!IsBaseCell && CellSpanX != -1 && CellSpanY != -1) return Point(ACol - CellSpanX, ARow - CellSpanY);
    return Point(ACol, ARow);
}

void TCellProperties::Unmerge()
{
    // Resets this cell alone; the other cells of the merge keep their fields.
    IsBaseCell = true;
    CellSpanX = -1;
    CellSpanY = -1;
    MergeId = 0;
    if (m_ownerGrid) m_ownerGrid->MergesChanged();
}

uint32_t TCellProperties::NewMergeId()
{
    // Shared by every grid: properties copied from one grid into another name no merge there.
    static uint32_t last = 0;
    // Skips 0 when the counter wraps, since 0 marks a cell without a merge.
    if (++last == 0) ++last;
    return last;
}

void TCellProperties::SetBrushColor(TColor Value)
{
    m_brushColor = Value;
    Repaint();
}

void TCellProperties::SetBrushColorTo(TColor Value)
{
    m_brushColorTo = Value;
    Repaint();
}

void TCellProperties::SetVAlignment(TVAlignment Value)
{
    m_vAlignment = Value;
    Repaint();
}

void TCellProperties::SetWordWrap(bool Value)
{
    m_wordWrap = Value;
    Repaint();
}

void TCellProperties::SetPaintedLook(TVAlignment VAlignment, bool WordWrap, TColor BrushColor, TColor BrushColorTo)
{
    // Fields are set directly, so the four changes cost one repaint.
    m_vAlignment = VAlignment;
    m_wordWrap = WordWrap;
    m_brushColor = BrushColor;
    m_brushColorTo = BrushColorTo;
    Repaint();
}

void TCellProperties::Repaint() const
{
    // OwnerCol is a stored column, which the grid maps to the displayed one; a hidden column's
    // cell repaints nothing.
    if (m_ownerGrid) m_ownerGrid->RepaintStoredCell(OwnerCol, OwnerRow);
}

}  // namespace gw
