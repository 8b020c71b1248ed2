// TExtStringGrid: fixed columns and rows sized by the mouse at their edge in any row (column) -
// the edge noted while the mouse moves, the press that takes it, the dotted line that follows
// the mouse and the release that sets the new size.
#include "grid/foundation/mouse_actions.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/grid_axis_side.h"

#include <algorithm>
#include <cstdlib>

namespace gw {

namespace {

// The mouse this near a fixed column's (row's) right (bottom) edge can size it.
constexpr Integer FixedSizingZone = 3;

// The last fixed item of an axis whose far edge lies near P; -1 when none does.
Integer FixedEdgeAt(const TAxisSide& Side, Integer P)
{
    Integer found = -1;
    for (Integer i = 0; i < Side.Fixed; ++i)
        if (std::abs(P - Integer(Side.Axis.Start(i) + Side.Axis.Size(i))) < FixedSizingZone) found = i;
    return found;
}

}  // namespace

void TExtStringGrid::NoteFixedSizingEdges(Integer X, Integer Y, bool ValidCell)
{
    // The columns' edges are measured from the side they start at: right to left, the right.
    m_pointer.FSizeFixed =
        ValidCell && MouseActions()->SizeFixedCol && FixedEdgeAt(AxisSide(*this, false), MirrorClientX(X)) >= 0;
    m_pointer.FSizeFixedR = ValidCell && MouseActions()->SizeFixedRow && FixedEdgeAt(AxisSide(*this, true), Y) >= 0;
}

// A press on a fixed column's (row's) edge starts its sizing and is nothing else. The mouse is
// held, so that a release outside the grid still ends the sizing.
bool TExtStringGrid::PressFixedSizing(Integer X, Integer Y)
{
    if (IsDesigning()) return false;
    if (!m_pointer.FSizeFixed && !m_pointer.FSizeFixedR) return false;
    // Columns when the pointer is at a column's edge, else rows: one way for both axes.
    TFixedSizing sizing;
    sizing.Columns = m_pointer.FSizeFixed;
    const TAxisSide side = AxisSide(*this, !sizing.Columns);
    const Integer at = sizing.Columns ? MirrorClientX(X) : Y;
    sizing.Index = FixedEdgeAt(side, at);
    if (sizing.Index < 0) return false;
    sizing.LinePos = Integer(side.Axis.Start(sizing.Index)) + side.Axis.Size(sizing.Index);
    sizing.Offset = at - sizing.LinePos;
    const TPointerEffects effects = m_pointer.Apply(TPointerInput::PressFixedEdge);
    TFixedSizing* started = m_pointer.Data<TFixedSizing>();
    if (!started) return false;
    *started = sizing;
    if (effects & pfDrawSizingLine) DrawFixedSizingLine(sizing);
    return true;
}

void TExtStringGrid::DrawFixedSizingLine(const TFixedSizing& Sizing)
{
    // The line's place is kept from the side the columns start at; the window is drawn on as shown.
    if (Sizing.Columns)
        DrawColSizingLine(MirrorClientX(Sizing.LinePos));
    else
        DrawRowSizingLine(Sizing.LinePos);
}

// The dotted line moves with the mouse: drawn again where it was, the old one is gone.
void TExtStringGrid::FollowFixedSizing(Integer X, Integer Y)
{
    TFixedSizing* s = m_pointer.Data<TFixedSizing>();
    if (!s || !(m_pointer.Apply(TPointerInput::Move) & pfMoveSizingLine)) return;
    const Integer pos = (s->Columns ? MirrorClientX(X) : Y) - s->Offset;
    if (pos == s->LinePos) return;
    DrawFixedSizingLine(*s);
    s->LinePos = pos;
    DrawFixedSizingLine(*s);
}

// The size the fixed column (row) under sizing would take with its edge at the mouse.
Integer TExtStringGrid::FixedSizingSize(Integer X, Integer Y) const
{
    const TFixedSizing* s = m_pointer.Data<TFixedSizing>();
    if (!s) return 0;
    const TGridAxis& axis = AxisSide(*this, !s->Columns).Axis;
    return std::max(0, (s->Columns ? MirrorClientX(X) : Y) - s->Offset - Integer(axis.Start(s->Index)));
}

// The release sets the size at the mouse; one let go right of (below) the grid leaves it.
void TExtStringGrid::ReleaseFixedSizing(Integer X, Integer Y)
{
    const TFixedSizing* s = m_pointer.Data<TFixedSizing>();
    if (!s) return;
    const TFixedSizing sizing = *s;
    const Integer size = FixedSizingSize(X, Y);
    const TPointerEffects effects = m_pointer.Apply(TPointerInput::Release);
    if (effects & pfEraseSizingLine) DrawFixedSizingLine(sizing);
    m_pointer.FSizeFixed = m_pointer.FSizeFixedR = false;
    if (!(effects & pfApplySize) || (sizing.Columns ? MirrorClientX(X) > Width() : Y > Height())) return;
    const Integer index = sizing.Index;
    if (!sizing.Columns) {
        SetRowHeights(index, size);
        if (OnEndRowSize) OnEndRowSize(this, index);
        return;
    }
    SetColWidths(index, size);
    if (OnEndColumnSize) OnEndColumnSize(this, index);
    if (!OnUpdateColumnSize) return;
    Integer width = size;
    OnUpdateColumnSize(this, index, width);
    if (width != size) SetColWidths(index, width);
}

}  // namespace gw
