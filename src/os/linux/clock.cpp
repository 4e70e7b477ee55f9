/*
 * Reads the system's clocks, scales them to the unit each function promises, and turns Unix
 * seconds into calendar records and back. There are two kinds of record: CalendarTime has full
 * years and months from 1, while RuntimeCalendar keeps the C library's years since 1900 and months
 * from 0, so their fields must not be mixed.
 */
#include "os/clock.h"

#include <cerrno>
#include <ctime>

namespace vantorel::os {
namespace {

timespec now(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time;
}

}  // namespace

int64_t steadyNanoseconds() {
    const timespec time = now(CLOCK_MONOTONIC);
    return time.tv_sec * 1'000'000'000 + time.tv_nsec;
}

int64_t threadCpuNanoseconds() {
    const timespec time = now(CLOCK_THREAD_CPUTIME_ID);
    return time.tv_sec * 1'000'000'000 + time.tv_nsec;
}

int64_t processCpuNanoseconds() {
    const timespec time = now(CLOCK_PROCESS_CPUTIME_ID);
    return time.tv_sec * 1'000'000'000 + time.tv_nsec;
}

void sleepMilliseconds(uint32_t milliseconds) {
    // 2500 ms become 2 s and 500,000,000 ns, as the nanoseconds must stay below one second.
    timespec left{milliseconds / 1000, milliseconds % 1000 * 1'000'000};
    // A signal ends nanosleep early with the rest in left, so the loop sleeps just that.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

uint32_t systemMilliseconds() {
    const timespec time = now(CLOCK_MONOTONIC);
    // Wraps to 0 after 2^32 ms, about 49.7 days; the unsigned difference of two readings less than
    // that apart stays right across the wrap.
    return static_cast<uint32_t>(time.tv_sec * 1000 + time.tv_nsec / 1'000'000);
}

uint32_t systemTickCount() {
    return systemMilliseconds();
}

int64_t performanceCounter() {
    const timespec time = now(CLOCK_MONOTONIC);
    // Ticks of 100 ns, in step with performanceFrequency.
    return time.tv_sec * 10'000'000 + time.tv_nsec / 100;
}

int64_t performanceFrequency() {
    return 10'000'000;
}

int64_t unixTime() {
    return now(CLOCK_REALTIME).tv_sec;
}

CalendarTime localTime() {
    const timespec time = now(CLOCK_REALTIME);
    CalendarTime local = localTime(time.tv_sec);
    local.millisecond = static_cast<int>(time.tv_nsec / 1'000'000);
    return local;
}

CalendarTime localTime(int64_t unixSeconds) {
    const time_t seconds = unixSeconds;
    tm t{};
    localtime_r(&seconds, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0, t.tm_wday};
}

int64_t localOffsetSeconds() {
    const time_t seconds = unixTime();
    tm t{};
    localtime_r(&seconds, &t);
    return t.tm_gmtoff;
}

// The -1 leaves it to mktime whether daylight saving holds at that moment.
int64_t unixTime(const CalendarTime& local) {
    tm t{.tm_sec = local.second,
         .tm_min = local.minute,
         .tm_hour = local.hour,
         .tm_mday = local.day,
         .tm_mon = local.month - 1,
         .tm_year = local.year - 1900,
         .tm_isdst = -1};
    return mktime(&t);
}

}  // namespace vantorel::os

namespace vantorel::os {
namespace {

RuntimeCalendar calendarOf(const tm& t) {
    return {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
}

// Each thread has one record, shared by both conversions: the next call of either overwrites what
// the last pointer shows.
thread_local RuntimeCalendar threadCalendar;

// Moments before 1970 have no calendar record, as with the Windows runtime.
const RuntimeCalendar* calendarWith(tm* (*convert)(const time_t*, tm*), int64_t unixSeconds) {
    const time_t seconds = unixSeconds;
    tm t{};
    if (unixSeconds < 0 || !convert(&seconds, &t))
        return nullptr;
    return &(threadCalendar = calendarOf(t));
}

}  // namespace

int64_t runtimeTime() {
    return time(nullptr);
}

const RuntimeCalendar* runtimeLocalTime(int64_t unixSeconds) {
    return calendarWith(localtime_r, unixSeconds);
}

const RuntimeCalendar* runtimeUniversalTime(int64_t unixSeconds) {
    return calendarWith(gmtime_r, unixSeconds);
}

int64_t runtimeMakeTime(RuntimeCalendar& local) {
    tm t{.tm_sec = local.second,
         .tm_min = local.minute,
         .tm_hour = local.hour,
         .tm_mday = local.day,
         .tm_mon = local.month,
         .tm_year = local.yearsSince1900,
         .tm_isdst = local.daylightSaving};
    const time_t seconds = mktime(&t);
    // A failure of mktime and a moment before 1970 both give -1 and leave the caller's record as
    // it was.
    if (seconds < 0)
        return -1;
    // mktime has brought the fields into range: 32 January is now 1 February, with its weekday.
    local = calendarOf(t);
    return seconds;
}

}  // namespace vantorel::os
