// What the grid's spreadsheet and document operations share: the hourglass while they run, and
// reaching their server (attached to a running one, or started).
#pragma once

#include "platform/automation/variant.h"
#include "platform/ui/cursors.h"

namespace gw {

// Shows the hourglass for the scope and puts the screen's cursor back when it ends.
class THourglassCursor {
public:
    [[nodiscard]] THourglassCursor();
    ~THourglassCursor();
    THourglassCursor(const THourglassCursor&) = delete;
    THourglassCursor& operator=(const THourglassCursor&) = delete;

private:
    TCursor m_saved = crDefault;
};

// The running server of ProgId when Attach and one runs (Attached set), else a started one;
// raises EExtGridError NotFound when neither can be had.
TVariant OfficeServer(const String& ProgId, bool Attach, bool& Attached, const String& NotFound);

}  // namespace gw
