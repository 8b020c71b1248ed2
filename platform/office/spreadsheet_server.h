// The spreadsheet application's stand-in ("excel.application"): an application object with its
// open workbooks, each a workbook file of the stand-in (.xlsx read and written, .xls read), and
// the workbook, sheet and range objects its members answer. While a caller holds an application,
// it is the running one that "get the running object" answers.
#pragma once

#include "platform/automation/variant.h"

namespace gw {

// A new application object (the running one when none runs).
TVariant CreateSpreadsheetApplication();
// The running application, or an empty value.
TVariant RunningSpreadsheetApplication();

}  // namespace gw
