/*
 * Decides whether an item's expiry date still lies ahead, in place of the client's own function.
 * `installReItemTime` puts `itemValid` there and keeps the original. `itemValid` corrects the
 * clock by the given offset and leaves the comparison to `expiresAfter`. In verify mode it also
 * asks the original and logs a difference, but its own answer stands.
 */
#include "client/game/online/item_expiry.h"

#include "client/host/calls.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/runtime/c_runtime.h"
#include "os/clock.h"
#include "os/fixed_text.h"
#include "os/text.h"

#include <tuple>

namespace vantorel {
namespace {

// The fields' places count the bytes of code page 949, in which the server lays the date out.
constexpr size_t halfDayAt = 11;
// The half-day mark takes the four bytes from 11 to 14, so the time starts right behind it.
constexpr size_t timeAt = 15;
constexpr std::string_view afternoon = "\xbf\xc0\xc8\xc4";

/// The client's own function, kept for verify mode.
bool (*clientItemValid)(void*, const int32_t*, cstring) = nullptr;

constexpr ClientFunction<0x416930, Address(cstring&)> releaseText;

}  // namespace

// A text too short to hold a time counts as not expired, as does a clock that cannot be converted.
// The expiry must be strictly later than now: 3:30 in the afternoon becomes 15:30, which is valid
// at 15:29 and expired at 15:30.
bool expiresAfter(std::u16string_view expiry, int64_t now) {
    const std::string bytes = toCodePage(CodePage::korean, expiry);
    const std::string_view text = bytes;
    if (text.size() < timeAt)
        return true;

    const std::string_view time = text.substr(timeAt);
    const size_t colon = time.find(':');
    const int32_t minute = colon == time.npos ? 0 : leadingInt(time.substr(colon + 1));
    // 12:05 in the afternoon is hour 24, later than any hour of its day; 12:05 in the morning is hour 12.
    const int64_t hour =
        int64_t{leadingInt(time)} + (text.substr(halfDayAt, afternoon.size()) == afternoon ? 12 : 0);

    const ClientTm* local = localtime64(&now);
    if (!local)
        return true;
    return std::tuple(leadingInt(text.substr(0, 4)), leadingInt(text.substr(5, 2)),
                      leadingInt(text.substr(8, 2)), hour,
                      minute) > std::tuple(local->yearsSince1900 + 1900, local->month + 1, local->day,
                                           int64_t{local->hour}, local->minute);
}

bool itemValid(void* timer, const int32_t* offset, cstring expiry) {
    const int32_t offsetSeconds = offset ? *offset : 0;
    const bool valid = expiresAfter(expiry.view(), os::unixTime() + offsetSeconds);
    const std::string bytes = toCodePage(CodePage::korean, expiry.view());
    if (verifyMode() && clientItemValid && bytes.size() >= timeAt) {
        FixedText<64> shown;
        shown = std::string_view(bytes).substr(0, 63);
        // The client's function takes the string over here, so only the other path releases it.
        const bool original = clientItemValid(timer, offset, std::move(expiry));
        if (original != valid)
            log("re_item_time: \"%s\" offset %d -> original %d, ours %d", shown.c_str(), offsetSeconds,
                int32_t{original}, int32_t{valid});
        return valid;
    }
    releaseText(expiry);
    return valid;
}

// Until this has run there is no original to ask, and `itemValid` skips the comparison.
void installReItemTime() {
    clientItemValid = reinterpret_cast<decltype(clientItemValid)>(
        replace("re_item_time", row(0x59d3d0, "55 8bec 6aff", itemValid, "item_valid")));
}

}  // namespace vantorel
