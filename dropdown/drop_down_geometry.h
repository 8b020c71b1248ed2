// Where a drop-down's parts go, as arithmetic on the numbers the controls pass: the pop-up's
// place beside the edit, its correction at the work area's right edge, and the edit's layout of
// text and arrow button.
#pragma once

#include "dropdown/drop_down_types.h"

namespace gw {

// The pop-up's top-left corner: at the anchor's x; below the edit (anchor y + edit height - 1)
// or above it (anchor y - pop-up height) by Position. dpAuto goes below where the pop-up ends
// on the screen there, else above where it starts on it there, else on the side with more
// room. Whatever the side, the pop-up is then moved onto the screen (top 0 .. ScreenHeight),
// its top on it where it is taller than the screen.
struct TDropPlacement {
    TPoint Anchor;
    Integer EditHeight = 0;
    Integer PopupHeight = 0;
    Integer ScreenHeight = 0;
    TDropPosition Position = dpAuto;
};
TPoint DropDownOrigin(const TDropPlacement& P);

// The x that keeps a pop-up starting at X and Width wide inside the work area's right edge: moved
// left to end there when it crosses it while starting inside; unchanged otherwise, and always
// for a work area with a negative left (a monitor left of the primary one).
Integer KeepInWorkArea(Integer X, Integer Width, const TRect& WorkArea);

// The edit's border as the layout sees it.
struct TEditFrame {
    Integer Width = 0;
    Integer Height = 0;
    Integer ButtonWidth = 0;
    bool Border = true;  // a single border (bsSingle)
    bool Ctl3D = true;
    bool Flat = false;
};

// The border's width inside the edit: the platform's edit keeps its edge in its client area,
// where the system's sits outside it, so the system's client coordinates start here.
Integer EditEdge(const TEditFrame& F);

// The arrow button's bounds: flush in the right edge (with a 3-D single border: inset 4, 3 when
// flat, from the top 0, 2 when flat; otherwise 2 in without 3-D, from the top 1), its bottom
// kept inside the border.
TRect DropButtonBounds(const TEditFrame& F);

// The text's formatting rectangle: from (1, 1) with a border, (2, 3) without, to the button less
// 3 pixels and one pixel below the client area; EditRectSent is the one handed to the edit,
// a pixel further right without 3-D.
TRect DropEditRect(const TEditFrame& F);
TRect DropEditRectSent(const TEditFrame& F);

}  // namespace gw
