// Reading dates from cell text and stepping date series, in the locale's or a fixed order.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

// Date and optional time ("h:n" or "h:n:s" after a space) in the order of the short date format.
// Years are taken as written. False for anything unreadable or impossible; Value is written only
// for a valid date (also when a time part without separator makes the result false).
bool ParseDateTimeText(StringView Text, TDateTime& Value);

// Month/day/year and day/month/year with "/", "." or "-" (the first found, used for both
// separators). One- and two-digit years are windowed (<= 25 -> 20xx, else 19xx); longer years
// are taken as written. 0 when the text is not three integers; an impossible date raises
// EConvertError.
TDateTime ParseShortDateUS(StringView Text);
TDateTime ParseShortDateEU(StringView Text);

// A date separator at position 2 or later, and a second one with at least one unit between.
bool IsDateLike(StringView Text);

// The value as days that grow steadily with time, for ordering and stepping: before 30 December
// 1899 a date-time counts its days back but its time of day forward (-1.25 is 29 December, 06:00,
// which is -0.75 here). Equal to the value from the epoch on.
double CalendarDays(TDateTime Value);

// The next member of a date series whose first two members differed by the given steps; see the
// rules in the source. A date that does not exist raises EConvertError.
TDateTime IncrementDate(int16_t YearStep, int16_t MonthStep, int16_t DayStep, TDateTime Date, TDateTime FullStep);

}  // namespace gw
