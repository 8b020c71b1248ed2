// What measuring the text heights of many cells in one go keeps from one cell to the next.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

class TFont;

// The canvas font as the last cell's measure left it: assigned from Source when both fonts had
// the change counts kept here. While neither has changed since, the next cell of that font finds
// it in place and the font is not assigned again.
struct TCellHeightRun {
    // Whether a cell without properties shows its stored text (DisplaysStoredTexts), asked once.
    bool StoredTexts = false;
    const TFont* Source = nullptr;
    Integer SourceChange = -1;
    Integer FontChange = -1;

    // Puts From on Canvas unless it is still there; true when it was assigned.
    bool Take(TFont& Canvas, TFont& From);
};

// The room a cell's text wraps in: its column less the offsets and two pixels a side.
inline Integer WrapRoom(Integer ColWidth, Integer XOffset, bool TopLeftOnly)
{
    return ColWidth - XOffset - (TopLeftOnly ? 0 : XOffset) - 4;
}

}  // namespace gw
