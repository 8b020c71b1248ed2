// The data access objects' stand-in ("ADODB.Connection", "ADODB.RecordSet") over SQLite: the
// connection string's DBQ names the database file (braced when it holds ";"; the driver part is
// taken as written), which is opened read-only; a record set walks its query's rows as they come,
// so it reports no record count (-1). A value larger than MaxDatabaseValueBytes fails its query.
#pragma once

#include "platform/automation/variant.h"

namespace gw {

TVariant CreateDatabaseConnection();
TVariant CreateDatabaseRecordSet();

// The file a connection string names (its DBQ), or an empty text when it names none.
String ConnectionFileName(StringView ConnectionString);

}  // namespace gw
