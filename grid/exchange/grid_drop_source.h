// The drag source of one grid: keeps the effect the drag would have and moves the picture of the
// dragged cells (or the header drag button) with the cursor.
#pragma once

#include "grid/exchange/drag_drop_source.h"

namespace gw {

class TExtStringGrid;

class TGridDropSource : public TESGDropSource {
public:
    explicit TGridDropSource(TExtStringGrid& AGrid) : FGrid(&AGrid) {}
    // The last copy or move effect the target under the cursor offered.
    Integer LastEffect() const { return m_lastEffect; }

protected:
    void EndDragOperation() override;
    void CurrentEffect(Cardinal Effect) override;
    void QueryDrag() override;

private:
    TExtStringGrid* FGrid;
    Integer m_lastEffect = 0;
};

}  // namespace gw
