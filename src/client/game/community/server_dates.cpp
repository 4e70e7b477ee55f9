#include "client/game/community/server_dates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "client/runtime/code_page.h"
#include "client/runtime/string_functions.h"

namespace vantorel {
namespace {

/// "오후" in the client's Korean code page.
constexpr ImageText afternoonSign{0x6c2b2c, "\xbf\xc0\xc8\xc4"};

constexpr ClientFunction<0x4166f0, void(CW2A&, const char16_t*, uint32_t)> convertToNarrow;
constexpr ClientFunction<0x67d182, void(void*)> freeBlock;

/// The text in the client's code page, formatted with "%s" into the work buffer. A longer one is cut: the
/// client's "%s" would write past the buffer.
using WorkBuffer = NarrowDate;

uint16_t numberAt(const WorkBuffer& work, size_t at, size_t length = 2) {
    return static_cast<uint16_t>(work.number(at, length));
}

void readDate(SYSTEMTIME& time, const WorkBuffer& work) {
    time.wYear = numberAt(work, 0, 4);
    time.wMonth = numberAt(work, 5);
    time.wDay = numberAt(work, 8);
}

}  // namespace

NarrowDate::NarrowDate(const cstring& text, uint32_t codePage) {
    CW2A narrow{};
    narrow.text = narrow.buffer;
    convertToNarrow(narrow, text.c_str(), codePage);
    std::snprintf(bytes, sizeof bytes, "%s", narrow.text.get());
    if (narrow.text.get() != narrow.buffer)
        freeBlock(narrow.text.get());
}

std::string_view NarrowDate::field(size_t at, size_t length) const {
    at = std::min(at, sizeof bytes - 1);
    return {bytes + at, strnlen(bytes + at, length)};
}

std::string_view NarrowDate::rest(size_t at) const {
    return field(at, sizeof bytes - at);
}

int32_t NarrowDate::number(size_t at, size_t length) const {
    return leadingInt(field(at, length));
}

void parseTime(const CMessengerClient&, SYSTEMTIME& time, cstring text) {
    if (text.empty())
        return;
    const WorkBuffer work(text, (*codePageFunction)());
    readDate(time, work);
    time.wHour = numberAt(work, 11);
    time.wMinute = numberAt(work, 14);
    time.wSecond = numberAt(work, 17);
}

void parseTimeAmpm(const CMessengerClient&, SYSTEMTIME& time, cstring text) {
    if (text.empty())
        return;
    const WorkBuffer work(text, (*codePageFunction)());
    const bool afternoon = work.field(11, 4) == std::string_view(afternoonSign.get());
    readDate(time, work);
    // 12 am is midnight and 12 pm noon: adding 12 to every afternoon hour would make 12 pm hour 24, and
    // 12 am would stay 12.
    const uint16_t hour = numberAt(work, 16);
    time.wHour = static_cast<uint16_t>((hour == 12 ? 0 : hour) + (afternoon ? 12 : 0));
    time.wMinute = numberAt(work, 19);
    time.wSecond = numberAt(work, 22);
}

void describeServerDates(ImageBuilder& image) {
    image.text(afternoonSign);
}

}  // namespace vantorel
