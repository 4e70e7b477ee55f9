#include "client/game/items/dates.h"

#include "client/game/community/server_dates.h"
#include "client/host/system.h"
#include "os/text_reader.h"

#include <chrono>
#include <tuple>

namespace vantorel {
namespace {

using namespace std::chrono;

constexpr size_t longestText = 127;
constexpr size_t longestTimePart = 31;

/// Local time, counted as if every day had 24 hours: the client's seconds between two local midnights,
/// truncated to days, counted a day short across a change to summer time, and its days left, the local
/// calendar of a difference of seconds, were a time zone's offset off and dropped the leap days.
sys_seconds momentOf(int32_t yearNumber, int32_t monthNumber, int32_t dayNumber, int32_t hour, int32_t minute,
                     int32_t second) {
    const year_month firstOfMonth = year(yearNumber) / January + months(monthNumber - 1);
    return sys_days(firstOfMonth / 1) + days(dayNumber - 1) + hours(hour) + minutes(minute) + seconds(second);
}

sys_seconds now() {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return momentOf(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

/// The date functions work on a copy in the Korean code page.
constexpr uint32_t dateCodePage = 949;

class DateText {
public:
    explicit DateText(const cstring& date) : text_(date, dateCodePage) {}

    std::string field(size_t start, size_t size = 2) const { return std::string(text_.field(start, size)); }
    std::string rest(size_t start) const { return std::string(text_.rest(start)); }
    int32_t number(size_t start, size_t size = 2) const { return text_.number(start, size); }

    sys_seconds moment() const {
        return momentOf(number(0, 4), number(5), number(8), number(11), number(14), number(17));
    }

    /// Empty for a month outside 1 to 12.
    const char* monthName() const {
        constexpr const char* names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        const int32_t month = number(5);
        return month >= 1 && month <= 12 ? names[month - 1] : "";
    }

private:
    NarrowDate text_;
};

/// Takes what stands before the next colon.
std::string takeTimePart(std::string_view& time) {
    const std::string_view part = time.substr(0, time.find(':'));
    time.remove_prefix(std::min(part.size() + 1, time.size()));
    return std::string(part.substr(0, longestTimePart));
}

}  // namespace

bool isLater(const cstring& date) {
    // Field by field down to the minute, as written; the seconds are not compared.
    const DateText text(date);
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return std::tuple(text.number(0, 4), text.number(5), text.number(8), text.number(11), text.number(14)) >
           std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>(time.wYear, time.wMonth, time.wDay,
                                                                   time.wHour, time.wMinute);
}

int32_t daysSince(const cstring& date) {
    return static_cast<int32_t>((floor<days>(now()) - floor<days>(DateText(date).moment())).count());
}

int32_t daysLeft(const cstring& date) {
    return std::max(static_cast<int32_t>(floor<days>(DateText(date).moment() - now()).count()), 0);
}

cstring formatDate(const cstring& date) {
    const DateText text(date);
    const int32_t hour = text.number(11);
    const bool morning = hour < 13;
    return wideString(format("%s-%s-%s %s %d:%s:%s", text.field(8).c_str(), text.monthName(),
                             text.field(0, 4).c_str(), morning ? "AM" : "PM", morning ? hour : hour - 12,
                             text.field(14).c_str(), text.field(17).c_str()),
                      dateCodePage);
}

cstring formatClientDate(const cstring& date) {
    const DateText text(date);
    const std::string time = text.rest(15);
    std::string_view parts = time;
    const std::string hours = takeTimePart(parts), minutes = takeTimePart(parts),
                      seconds = takeTimePart(parts);
    return wideString(format("%s-%s-%s %s %s:%s:%s", text.field(8).c_str(), text.monthName(),
                             text.field(0, 4).c_str(),
                             text.field(11, 4) == toCodePage(CodePage::korean, u"오후") ? "PM" : "AM",
                             hours.c_str(), minutes.c_str(), seconds.c_str()),
                      dateCodePage);
}

void formatTimeText(stdStringValue& text, int32_t minutes, int32_t seconds, int32_t hundredths) {
    const auto twoDigits = [](int32_t value) {
        std::string digits = format("%d", value);
        return digits.size() == 1 ? format("0%d", value) : digits;
    };
    text = format("%s:%s.%s", twoDigits(minutes).c_str(), twoDigits(seconds).c_str(),
                  twoDigits(hundredths).c_str());
}

}  // namespace vantorel
