#pragma once

// The messenger server's date texts. Fields are read from fixed places, and those past the end are 0.
// An empty text leaves the time as it is.

#include "client/host/win_types.h"
#include "client/runtime/cstring.h"

namespace vantorel {

/// "2011-03-05 14:07:09"
void parseTime(SYSTEMTIME& time, const cstring& text);
/// "2011-03-05 오후 02:07:09"
void parseTimeAmpm(SYSTEMTIME& time, const cstring& text);

}  // namespace vantorel
