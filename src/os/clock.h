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

/// The system's millisecond clocks, as its timer library (timeGetTime) and its kernel (GetTickCount) answer
/// them: milliseconds since the system started, wrapping every 49.7 days.
uint32_t systemMilliseconds();
uint32_t systemTickCount();
/// The system's performance counter and its ticks per second.
int64_t performanceCounter();
int64_t performanceFrequency();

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

namespace vantorel::os {

/// The C runtime's calendar record: nine 32-bit fields in its order.
struct RuntimeCalendar {
    int32_t second;
    int32_t minute;
    int32_t hour;
    int32_t day;    ///< 1 to 31.
    int32_t month;  ///< 0 to 11.
    int32_t yearsSince1900;
    int32_t weekday;         ///< 0 is Sunday.
    int32_t dayOfYear;       ///< 0 to 365.
    int32_t daylightSaving;  ///< Positive when in force, 0 when not, negative when not known.
};

/// The C runtime's 64-bit current time (_time64): seconds since 1970.
int64_t runtimeTime();
/// The C runtime's 64-bit local and universal time of a moment: this thread's own record, rewritten by the
/// next call on the thread. Null for a moment that the runtime cannot express.
const RuntimeCalendar* runtimeLocalTime(int64_t unixSeconds);
const RuntimeCalendar* runtimeUniversalTime(int64_t unixSeconds);
/// The C runtime's 64-bit mktime: seconds since 1970 of a local time, or -1; the fields are brought into
/// their ranges and the weekday and day of the year filled in.
int64_t runtimeMakeTime(RuntimeCalendar& local);

}  // namespace vantorel::os
