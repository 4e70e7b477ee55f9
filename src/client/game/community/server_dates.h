#pragma once

// The messenger server's date texts. Fields are read from fixed places of the text in the client's code
// page, and those past its end are 0. An empty text leaves the time as it is.

#include "client/host/image.h"
#include "client/host/win_types.h"
#include "client/runtime/cstring.h"
#include "client/state/game_client.h"

namespace vantorel {

/// "2011-03-05 14:07:09". The messenger client is not used.
void parseTime(const CMessengerClient& messenger, SYSTEMTIME& time, cstring text);
/// "2011-03-05 오후 02:07:09", with the afternoon sign as the client text at 0x6c2b2c.
void parseTimeAmpm(const CMessengerClient& messenger, SYSTEMTIME& time, cstring text);

namespace client {
/// What the page fillers call.
inline constexpr ClientFunction<0x532720, void(const CMessengerClient&, SYSTEMTIME&, cstring)> parseTime;
}  // namespace client

void describeServerDates(ImageBuilder& image);

}  // namespace vantorel
