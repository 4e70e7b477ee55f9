#pragma once

#include <cstdint>

namespace vantorel::os {

/// Time since some fixed moment; never runs backwards.
int64_t steadyNanoseconds();
inline int64_t steadyMilliseconds() {
    return steadyNanoseconds() / 1'000'000;
}

/// Processor time that the calling thread has used; unlike the steady clock, it stops while the thread waits.
int64_t threadCpuNanoseconds();
/// Processor time that all threads of the process have used.
int64_t processCpuNanoseconds();

void sleepMilliseconds(uint32_t milliseconds);

struct CalendarTime {
    int year;
    int month;  ///< 1 to 12.
    int day;    ///< 1 to 31.
    int hour;
    int minute;
    int second;
    int millisecond;
    int weekday;  ///< 0 is Sunday.
};

/// Seconds since 1970.
int64_t unixTime();
CalendarTime localTime();
CalendarTime localTime(int64_t unixSeconds);
/// Plain arithmetic, so it is safe in a fault handler.
CalendarTime universalTime(int64_t unixSeconds);
/// Local time less universal time, now.
int64_t localOffsetSeconds();
/// Fields outside their range carry over.
int64_t unixTime(const CalendarTime& local);

}  // namespace vantorel::os
