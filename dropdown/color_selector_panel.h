// TExtCustomColorSelectorPanel: the painted base of the colour picker's cube, spectrum and
// colour-box panels, with the notification that a choice may close the pop-up.
#pragma once

#include "platform/ui/win_control.h"

namespace gw {

class TExtCustomColorSelectorPanel : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    String ClassName() const override { return u"TExtCustomColorSelectorPanel"; }

    // Fired by the cube and the spectrum on every mouse release; the drop-down leaves it unset.
    TNotifyEvent FOnShouldHide;

protected:
    void ShouldHide()
    {
        if (FOnShouldHide) FOnShouldHide(this);
    }
};

}  // namespace gw
