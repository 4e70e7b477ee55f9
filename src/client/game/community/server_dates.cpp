#include "client/game/community/server_dates.h"

#include <cstdio>
#include <cstring>

#include "client/runtime/code_page.h"

namespace vantorel {
namespace {

/// "오후" in the client's Korean code page.
constexpr ImageText afternoonSign{0x6c2b2c, "\xbf\xc0\xc8\xc4"};

/// The text in the client's code page, formatted with "%s" into the work buffer; a longer one is cut.
struct WorkBuffer {
    char bytes[128] = {};

    explicit WorkBuffer(const cstring& text) {
        const std::string narrow = toCodePage(resolveCodePage((*codePageFunction)()), text.view());
        std::snprintf(bytes, sizeof bytes, "%s", narrow.c_str());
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
