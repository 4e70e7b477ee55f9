#include "client/game/items/dates.h"

#include "client/host/system.h"
#include "os/text_reader.h"

#include <chrono>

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

class DateText {
public:
    explicit DateText(const cstring& date) : text_(date.view().substr(0, longestText)) {}

    std::u16string_view rest(size_t start) const { return text_.substr(std::min(start, text_.size())); }
    std::string field(size_t start, size_t size = 2) const {
        return cstring(rest(start).substr(0, size)).utf8();
    }
    int32_t number(size_t start, size_t size = 2) const { return WordReader(field(start, size)).integer(); }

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
    std::u16string_view text_;
};

/// Takes what stands before the next colon.
std::string takeTimePart(std::u16string_view& time) {
    const std::u16string_view part = time.substr(0, time.find(u':'));
    time.remove_prefix(std::min(part.size() + 1, time.size()));
    return cstring(part.substr(0, longestTimePart)).utf8();
}

}  // namespace

bool isLater(const cstring& date) {
    return floor<minutes>(DateText(date).moment()) > floor<minutes>(now());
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
                             text.field(14).c_str(), text.field(17).c_str()));
}

cstring formatClientDate(const cstring& date) {
    const DateText text(date);
    // The time follows the two-character word and keeps the blank before it.
    std::u16string_view time = text.rest(13);
    const std::string parts[] = {takeTimePart(time), takeTimePart(time), takeTimePart(time)};
    return wideString(format("%s-%s-%s %s %s:%s:%s", text.field(8).c_str(), text.monthName(),
                             text.field(0, 4).c_str(), text.rest(11).starts_with(u"오후") ? "PM" : "AM",
                             parts[0].c_str(), parts[1].c_str(), parts[2].c_str()));
}

std::string formatTimeText(int32_t minutes, int32_t seconds, int32_t hundredths) {
    return format("%02d:%02d.%02d", minutes, seconds, hundredths);
}

}  // namespace vantorel
