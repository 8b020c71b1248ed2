// TExtStringGrid: the grid's side of its pointer session - what ending a mode undoes on the
// screen - and the recovery after a key or mouse handler raised.
#include "grid/model/ext_string_grid.h"
#include "platform/ui/window_system.h"

#include <optional>

namespace gw {

// The sizing line and the move's visuals go while the mode's data still says where they are;
// the pan's look goes once the mouse and the timer are given back.
void TExtStringGrid::EndPointerMode(TPointerInput Input)
{
    const TPointerEffects effects = PointerTransition(m_pointer.Mode(), Input).Effects;
    if (const TFixedSizing* sizing = m_pointer.Data<TFixedSizing>(); sizing && (effects & pfEraseSizingLine))
        DrawFixedSizingLine(*sizing);
    if (effects & pfEndMoveVisuals) EndMoveVisuals();
    std::optional<TPan> pan;
    if (const TPan* p = m_pointer.Data<TPan>()) pan = *p;
    m_pointer.Apply(Input);
    if (pan && (effects & pfEndPanUI)) EndPanUI(*pan);
    if (effects & pfRepaint) Invalidate();
}

void TExtStringGrid::RecoverFromRaisingInput(Integer UpdateLevel)
{
    EndPointerMode(TPointerInput::Cancel);
    if (GridState() != gsNormal) SetGridState(gsNormal);
    if (MouseCapture()) SetMouseCapture(false);
    for (Integer n = FUpdateCount - UpdateLevel; n > 0 && FUpdateCount > UpdateLevel; --n) EndUpdate();
    if (FUpdateCount > UpdateLevel) {
        // A grid hidden meanwhile ends no update: its levels are dropped and redraw comes back.
        FUpdateCount = UpdateLevel;
        if (FUpdateCount == 0 && HandleAllocated()) SendMessage(Handle(), WM_SETREDRAW, 1, 0);
    }
    Invalidate();
}

}  // namespace gw
