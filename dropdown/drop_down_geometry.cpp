// The drop-down's placement and edit layout arithmetic.
#include "dropdown/drop_down_geometry.h"

#include <algorithm>

namespace gw {

TPoint DropDownOrigin(const TDropPlacement& P)
{
    const Integer below = P.Anchor.Y + P.EditHeight - 1, above = P.Anchor.Y - P.PopupHeight;
    Integer y = P.Position == dpUp ? above : below;
    if (P.Position == dpAuto && below + P.PopupHeight > P.ScreenHeight) {
        // No room below the edit's bottom: above where it fits there, else on the side with more
        // room.
        const Integer roomBelow = P.ScreenHeight - below, roomAbove = P.Anchor.Y;
        if (above >= 0 || roomAbove > roomBelow) y = above;
    }
    // A part off the screen could be neither seen nor reached: the pop-up is moved onto it, over
    // the edit if need be, its top kept on the screen where it is taller than the screen.
    return {P.Anchor.X, std::max(0, std::min(y, P.ScreenHeight - P.PopupHeight))};
}

Integer KeepInWorkArea(Integer X, Integer Width, const TRect& WorkArea)
{
    if (WorkArea.Left < 0) return X;
    const bool startsInside = X >= WorkArea.Left && X < WorkArea.Right;
    return startsInside && X + Width > WorkArea.Right ? WorkArea.Right - Width : X;
}

Integer EditEdge(const TEditFrame& F)
{
    if (!F.Border) return 0;
    return F.Ctl3D ? 2 : 1;
}

TRect DropButtonBounds(const TEditFrame& F)
{
    const Integer e = EditEdge(F);
    TRect r;
    if (F.Ctl3D && F.Border) {
        const Integer a = F.Flat ? 3 : 4;
        r = Bounds(F.Width - F.ButtonWidth - a, F.Flat ? 2 : 0, F.ButtonWidth, F.Height - a);
    } else {
        r = Bounds(F.Width - F.ButtonWidth - (F.Ctl3D ? 0 : 2), 1, F.ButtonWidth, F.Height - 2);
    }
    OffsetRect(r, e, e);
    // The system clips the button at the client area's bottom, inside the border; its width is
    // the button's own whatever the place.
    r.Bottom = std::min(r.Bottom, F.Height - e);
    return r;
}

TRect DropEditRect(const TEditFrame& F)
{
    const Integer e = EditEdge(F);
    const Integer clientWidth = F.Width - 2 * e, clientHeight = F.Height - 2 * e;
    TRect r = F.Border ? Rect(1, 1, 0, 0) : Rect(2, 3, 0, 0);
    r.Right = clientWidth - F.ButtonWidth - 3;
    r.Bottom = clientHeight + 1;
    OffsetRect(r, e, e);
    return r;
}

TRect DropEditRectSent(const TEditFrame& F)
{
    TRect r = DropEditRect(F);
    if (!F.Ctl3D) r.Left += 1;
    return r;
}

}  // namespace gw
