// Registers the office stand-ins under the program identifiers the grid asks for:
// "excel.application", "word.application", "ADODB.Connection" and "ADODB.RecordSet".
// Called by the program's and the tests' main, never by a static initialiser.
#pragma once

namespace gw {

void RegisterOfficeServers();

}  // namespace gw
