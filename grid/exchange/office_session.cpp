// The hourglass and the server of the grid's office operations.
#include "grid/exchange/office_session.h"

#include "grid/model/ext_grid_error.h"
#include "platform/automation/automation_registry.h"
#include "platform/ui/application.h"

namespace gw {

// Shows an hourglass for the length of a scope, and obtains an automation server by trying a
// running one first when asked, then starting one.
THourglassCursor::THourglassCursor()
{
    if (!Screen) return;
    m_saved = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
}

THourglassCursor::~THourglassCursor()
{
    if (Screen) Screen->SetCursor(m_saved);
}

TVariant OfficeServer(const String& ProgId, bool Attach, bool& Attached, const String& NotFound)
{
    Attached = false;
    if (Attach) {
        try {
            TVariant running = GetActiveOleObject(ProgId);
            // Set only once the lookup has succeeded, so a failed one still reports false for the
            // server started below.
            Attached = true;
            return running;
        } catch (const Exception&) {
            // none runs: start one
        }
    }
    try {
        return CreateOleObject(ProgId);
    } catch (const Exception&) {
        throw EExtGridError(NotFound);
    }
}

}  // namespace gw
