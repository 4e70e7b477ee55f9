/*
 * Splits seconds since 1970 into universal calendar fields, using chrono's arithmetic alone.
 */
#include "os/clock.h"

#include <chrono>

namespace vantorel::os {

CalendarTime universalTime(int64_t unixSeconds) {
    namespace chrono = std::chrono;
    const chrono::sys_seconds moment{chrono::seconds(unixSeconds)};
    // Rounds down before 1970 too: -1 gives the midnight of 31 December 1969 and second 86399,
    // which is 23:59:59.
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const auto second = static_cast<int>((moment - midnight).count());
    return {int(date.year()),
            int(unsigned(date.month())),
            int(unsigned(date.day())),
            second / 3600,
            second / 60 % 60,
            second % 60,
            0,
            int(chrono::weekday(midnight).c_encoding())};
}

}  // namespace vantorel::os
