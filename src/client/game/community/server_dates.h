#pragma once

// The messenger server's date texts. Fields are read from fixed places of the text in the client's code
// page, and those past its end are 0. An empty text leaves the time as it is.

#include "client/host/image.h"
#include "client/host/win_types.h"
#include "client/runtime/cstring.h"
#include "client/state/game_client.h"

namespace vantorel {

/// A text in a code page, as the client's date functions work on it: cut to the 127 bytes of their work
/// buffer.
struct NarrowDate {
    char bytes[128] = {};

    NarrowDate(const cstring& text, uint32_t codePage);

    /// The field of `length` bytes at `at`, as strncpy copies it into zeroed bytes: up to the text's end.
    std::string_view field(size_t at, size_t length) const;
    /// What stands from `at` to the end.
    std::string_view rest(size_t at) const;
    /// The leading whole number of the field; 0 when there is none.
    int32_t number(size_t at, size_t length = 2) const;
};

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
