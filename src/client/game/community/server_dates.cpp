#include "client/game/community/server_dates.h"

#include "os/fixed_text.h"

namespace vantorel {
namespace {

std::string_view field(std::string_view text, size_t at, size_t length) {
    return text.substr(std::min(at, text.size()), length);
}

uint16_t number(std::string_view text, size_t at, size_t length = 2) {
    return static_cast<uint16_t>(leadingInt(field(text, at, length)));
}

void readDateAndClock(SYSTEMTIME& time, std::string_view text, size_t clockAt) {
    time.wYear = number(text, 0, 4);
    time.wMonth = number(text, 5);
    time.wDay = number(text, 8);
    time.wHour = number(text, clockAt);
    time.wMinute = number(text, clockAt + 3);
    time.wSecond = number(text, clockAt + 6);
}

}  // namespace

void parseTime(SYSTEMTIME& time, const cstring& text) {
    if (text.empty())
        return;
    FixedText<32> narrow{};
    narrow = text.view();
    readDateAndClock(time, narrow, 11);
}

void parseTimeAmpm(SYSTEMTIME& time, const cstring& text) {
    if (text.empty())
        return;
    // The places are those of the server's code page, in which the sign takes four bytes.
    const std::string narrow = toCodePage(CodePage::korean, text.view());
    const bool afternoon = field(narrow, 11, 4) == toCodePage(CodePage::korean, u"오후");
    readDateAndClock(time, narrow, 16);
    // 12 am is midnight and 12 pm noon; adding 12 to every afternoon hour would make 12 pm hour 24.
    time.wHour = static_cast<uint16_t>((time.wHour == 12 ? 0 : time.wHour) + (afternoon ? 12 : 0));
}

}  // namespace vantorel
