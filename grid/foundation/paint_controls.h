// Painting other controls from outside them: the graphic children of a windowed control, and the
// parent's picture under a control that paints itself transparent.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/ui/win_control.h"

namespace gw {

class TWinCtrl : public TWinControl {
public:
    // The graphic children of Control painted onto Canvas (in the control's coordinates).
    static void PaintCtrls(TWinControl& Control, TCanvas& Canvas)
    {
        // Named through this class, the protected member may be called on any windowed control.
        void (TWinControl::*paint)(TCanvas&) = &TWinCtrl::PaintControls;
        (Control.*paint)(Canvas);
    }

private:
    TWinCtrl() = delete;
};

// What the parent of Control shows under it, painted onto Canvas in Control's coordinates: the
// parent erases and paints itself there, clipped to its client area.
inline void PaintParentBackground(const TControl& Control, TCanvas& Canvas)
{
    TWinControl* parent = Control.Parent();
    if (!parent) return;
    const Integer saved = Canvas.SaveDC();
    Canvas.MoveOrigin(-Control.Left(), -Control.Top());
    Canvas.IntersectClipRect(parent->ClientRect());
    parent->Perform(WM_ERASEBKGND, WPARAM(&Canvas), 0);
    parent->Perform(WM_PAINT, WPARAM(&Canvas), 0);
    Canvas.RestoreDC(saved);
}

}  // namespace gw
