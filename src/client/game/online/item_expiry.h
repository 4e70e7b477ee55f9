#pragma once

#include <cstdint>
#include <string_view>

namespace vantorel {

/// Whether an expiry date, "2007-02-04 오후 3:30:00", lies in a later minute than `now`, in seconds since
/// 1970. A text that is too short to be a date never expires.
bool expiresAfter(std::u16string_view expiry, int64_t now);
/// The same against the clock, moved on by `offsetSeconds`.
bool itemValid(std::u16string_view expiry, int32_t offsetSeconds);

void installReItemTime();

}  // namespace vantorel
