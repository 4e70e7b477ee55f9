#include "os/clock.h"

#include "os/windows/system.h"

#include <mmsystem.h>

#include <chrono>
#include <ctime>

namespace vantorel::os {
namespace {

constexpr int64_t secondTicks = 10'000'000;

SYSTEMTIME systemTimeOf(const CalendarTime& time) {
    return {WORD(time.year), WORD(time.month),  WORD(time.weekday), WORD(time.day),
            WORD(time.hour), WORD(time.minute), WORD(time.second),  WORD(time.millisecond)};
}

CalendarTime calendarTimeOf(const SYSTEMTIME& time) {
    return {time.wYear,   time.wMonth,  time.wDay,          time.wHour,
            time.wMinute, time.wSecond, time.wMilliseconds, time.wDayOfWeek};
}

FILETIME fileTimeOf(int64_t unixSeconds) {
    const auto ticks = uint64_t(unixSeconds * secondTicks + fileTimeAt1970);
    return {DWORD(ticks), DWORD(ticks >> 32)};
}

int64_t unixSecondsOf(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return (ticksOf(file) - fileTimeAt1970) / secondTicks;
}

/// Seconds from 1970 to the moment that the fields name, read as universal time, carrying over.
int64_t secondsOfFields(const CalendarTime& time) {
    namespace chrono = std::chrono;
    const chrono::year_month month = chrono::year(time.year) / 1 + chrono::months(time.month - 1);
    const chrono::sys_days day = chrono::sys_days(month / 1) + chrono::days(time.day - 1);
    return int64_t(day.time_since_epoch().count()) * 86400 + time.hour * 3600 + time.minute * 60 +
           time.second;
}

}  // namespace

int64_t steadyNanoseconds() {
    static const int64_t frequency = [] {
        LARGE_INTEGER value{};
        QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    const int64_t seconds = count.QuadPart / frequency;
    return seconds * 1'000'000'000 + (count.QuadPart % frequency) * 1'000'000'000 / frequency;
}

int64_t threadCpuNanoseconds() {
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user))
        return 0;
    return (ticksOf(kernel) + ticksOf(user)) * 100;
}

int64_t processCpuNanoseconds() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        return 0;
    return (ticksOf(kernel) + ticksOf(user)) * 100;
}

void sleepMilliseconds(uint32_t milliseconds) {
    Sleep(milliseconds);
}

uint32_t systemMilliseconds() {
    return ::timeGetTime();
}

uint32_t systemTickCount() {
    return ::GetTickCount();
}

int64_t performanceCounter() {
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int64_t performanceFrequency() {
    LARGE_INTEGER value{};
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
}

int64_t unixTime() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (ticksOf(now) - fileTimeAt1970) / secondTicks;
}

CalendarTime localTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return calendarTimeOf(now);
}

CalendarTime localTime(int64_t unixSeconds) {
    const FILETIME universal = fileTimeOf(unixSeconds);
    SYSTEMTIME utc{}, local{};
    if (!FileTimeToSystemTime(&universal, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return universalTime(unixSeconds);
    return calendarTimeOf(local);
}

int64_t localOffsetSeconds() {
    const int64_t now = unixTime();
    return secondsOfFields(localTime(now)) - now;
}

int64_t unixTime(const CalendarTime& local) {
    const SYSTEMTIME fields = systemTimeOf(universalTime(secondsOfFields(local)));
    SYSTEMTIME universal{};
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &fields, &universal))
        return secondsOfFields(local);
    return unixSecondsOf(universal);
}

}  // namespace vantorel::os

namespace vantorel::os {
namespace {

static_assert(sizeof(tm) == sizeof(RuntimeCalendar), "the runtime's calendar record has nine fields");

RuntimeCalendar calendarOf(const tm& t) {
    return {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
}

thread_local RuntimeCalendar threadCalendar;

const RuntimeCalendar* kept(const tm* t) {
    return t ? &(threadCalendar = calendarOf(*t)) : nullptr;
}

}  // namespace

int64_t runtimeTime() {
    return _time64(nullptr);
}

const RuntimeCalendar* runtimeLocalTime(int64_t unixSeconds) {
    const __time64_t seconds = unixSeconds;
    return kept(_localtime64(&seconds));
}

const RuntimeCalendar* runtimeUniversalTime(int64_t unixSeconds) {
    const __time64_t seconds = unixSeconds;
    return kept(_gmtime64(&seconds));
}

int64_t runtimeMakeTime(RuntimeCalendar& local) {
    tm t{local.second,         local.minute,  local.hour,      local.day,           local.month,
         local.yearsSince1900, local.weekday, local.dayOfYear, local.daylightSaving};
    const int64_t seconds = _mktime64(&t);
    if (seconds != -1)
        local = calendarOf(t);
    return seconds;
}

}  // namespace vantorel::os
