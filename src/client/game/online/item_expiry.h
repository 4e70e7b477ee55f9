#pragma once

#include "client/runtime/cstring.h"

#include <cstdint>
#include <string_view>

namespace vantorel {

/// Whether an expiry date, "2007-02-04 오후 3:30:00", lies in a later minute than `now`, in seconds since
/// 1970. A text that is too short to be a date never expires.
bool expiresAfter(std::u16string_view expiry, int64_t now);
/// The same against the clock, moved on by the seconds that `offset` points to (none for null). The
/// client hands the text over, and it is let go here.
bool itemValid(void* timer, const int32_t* offset, cstring expiry);

void installReItemTime();

}  // namespace vantorel
