#include "client/game/community/server_dates.h"

#include <cstdio>
#include <cstring>

#include "client/runtime/code_page.h"
#include "client/runtime/string_functions.h"

namespace vantorel {
namespace {

/// "오후" in the client's Korean code page.
constexpr ImageText afternoonSign{0x6c2b2c, "\xbf\xc0\xc8\xc4"};

namespace client {
constexpr ClientFunction<0x4166f0, void(CW2A&, const char16_t*, uint32_t)> cw2a;
constexpr ClientFunction<0x67d182, void(void*)> free;
}  // namespace client

/// The text in the client's code page, formatted with "%s" into the work buffer. A longer one is cut: the
/// client's "%s" would write past the buffer.
struct WorkBuffer {
    char bytes[128] = {};

    explicit WorkBuffer(const cstring& text) {
        CW2A narrow{};
        narrow.text = narrow.buffer;
        client::cw2a(narrow, text.c_str(), (*codePageFunction)());
        std::snprintf(bytes, sizeof bytes, "%s", narrow.text.get());
        if (narrow.text.get() != narrow.buffer)
            client::free(narrow.text.get());
    }

    /// The field of `length` bytes at `at`, as strncpy copies it into zeroed bytes: up to the text's end.
    std::string_view field(size_t at, size_t length) const {
        return {bytes + at, strnlen(bytes + at, length)};
    }

    uint16_t number(size_t at, size_t length = 2) const {
        return static_cast<uint16_t>(leadingInt(field(at, length)));
    }
};

void readDate(SYSTEMTIME& time, const WorkBuffer& work) {
    time.wYear = work.number(0, 4);
    time.wMonth = work.number(5);
    time.wDay = work.number(8);
}

}  // namespace

void parseTime(const CMessengerClient&, SYSTEMTIME& time, cstring text) {
    if (text.empty())
        return;
    const WorkBuffer work(text);
    readDate(time, work);
    time.wHour = work.number(11);
    time.wMinute = work.number(14);
    time.wSecond = work.number(17);
}

void parseTimeAmpm(const CMessengerClient&, SYSTEMTIME& time, cstring text) {
    if (text.empty())
        return;
    const WorkBuffer work(text);
    const bool afternoon = work.field(11, 4) == std::string_view(afternoonSign.get());
    readDate(time, work);
    // 12 am is midnight and 12 pm noon: adding 12 to every afternoon hour would make 12 pm hour 24, and
    // 12 am would stay 12.
    const uint16_t hour = work.number(16);
    time.wHour = static_cast<uint16_t>((hour == 12 ? 0 : hour) + (afternoon ? 12 : 0));
    time.wMinute = work.number(19);
    time.wSecond = work.number(22);
}

void describeServerDates(ImageBuilder& image) {
    image.text(afternoonSign);
}

}  // namespace vantorel
