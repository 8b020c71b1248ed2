// Workbooks in the older binary format (.xls), read through libfreexl into a workbook of the
// stand-in (never written back in that format).
#pragma once

#include "platform/office/xlsx_workbook.h"

#include <memory>

namespace gw {

// The sheets, their names and values: numbers, texts, dates and times. Raises EOleError for a
// file libfreexl cannot read, a protected one, a damaged one that libfreexl would misread (see
// XlsClaimedCells), one whose sheets together claim more cells than MaxXlsClaimedCells, or one
// larger than a sheet's reading bound, and when no copy can be made for libfreexl: the file is read
// once, and libfreexl reads a copy of the bytes weighed, in a folder of the temporary folder that no
// other user can enter, removed after the reading.
std::unique_ptr<TXlsxWorkbook> ReadXlsWorkbook(const String& FileName);

}  // namespace gw
