// The office stand-ins' registration.
#include "platform/office/office_servers.h"

#include "platform/automation/automation_registry.h"
#include "platform/office/database_server.h"
#include "platform/office/spreadsheet_server.h"
#include "platform/office/word_server.h"

namespace gw {

// Ties four program identifiers to the functions that create their objects. The two applications
// also get a function that answers an instance already running; the database connection and record
// set are only ever created anew, so their GetActive is null.
void RegisterOfficeServers()
{
    RegisterAutomationServer(u"excel.application",
                             TAutomationServer{.Create = CreateSpreadsheetApplication, .GetActive = RunningSpreadsheetApplication});
    RegisterAutomationServer(u"word.application", TAutomationServer{.Create = CreateWordApplication, .GetActive = RunningWordApplication});
    RegisterAutomationServer(u"ADODB.Connection", TAutomationServer{.Create = CreateDatabaseConnection, .GetActive = nullptr});
    RegisterAutomationServer(u"ADODB.RecordSet", TAutomationServer{.Create = CreateDatabaseRecordSet, .GetActive = nullptr});
}

}  // namespace gw
