#pragma once

// The expiry dates of rented items, in local time. Fields are read from fixed places of
// "2007-02-04 13:30:05", and those past the end of the text are empty.
#include "client/runtime/cstring.h"
#include "client/runtime/std_string.h"

namespace vantorel {

/// Whether it lies in a later minute than now.
bool isLater(const cstring& date);
/// In calendar days; negative for a day to come.
int32_t daysSince(const cstring& date);
/// In whole days; 0 once it has passed.
int32_t daysLeft(const cstring& date);

/// "04-FEB-2007 PM 1:30:05"
cstring formatDate(const cstring& date);
/// The same of a text like "2007-02-04 오후 1:30:05".
cstring formatClientDate(const cstring& date);

/// "01:05.07", into `text`.
void formatTimeText(stdStringValue& text, int32_t minutes, int32_t seconds, int32_t hundredths);

}  // namespace vantorel
