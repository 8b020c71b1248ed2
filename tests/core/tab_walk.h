// The walk of Tab and Shift+Tab round a window, for the tests of the windows' keys.
#pragma once

#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gw::test {

inline std::string Name_Of(const TWinControl* Control) { return Control ? StringToUtf8(Control->Name()) : "(none)"; }

// The controls Tab (or Shift+Tab) gives the focus to, from the one that has it, once round the
// window; a control not on the screen is marked, and a walk that never comes back stops.
inline std::vector<std::string> Walk(THarness& H, TCustomForm& Form, TShiftState Shift = 0)
{
    std::vector<std::string> seen;
    TWinControl* const start = Form.ActiveControl();
    for (TWinControl* c = start; seen.size() < 60;) {
        seen.push_back(Name_Of(c) + (c && !c->Showing() ? " (hidden)" : ""));
        H.Press(VK_TAB, Shift);
        c = Form.ActiveControl();
        if (c == start || Form.ModalResult != mrNone) break;
    }
    return seen;
}

// Shift+Tab walks the same ring backwards from the same control.
inline std::vector<std::string> Reversed_Ring(std::vector<std::string> Ring)
{
    if (!Ring.empty()) std::reverse(Ring.begin() + 1, Ring.end());
    return Ring;
}

}  // namespace gw::test
