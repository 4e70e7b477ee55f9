#include "client/host/system.h"

#include "client/host/locks.h"
#include "os/clock.h"

#include <atomic>

namespace vantorel {
namespace {

constexpr int64_t nanosecondsPerMillisecond = 1'000'000;

thread_local uint32_t lastError;
std::atomic<int64_t> frozenAt = -1;
std::atomic<uint32_t> heartbeatCount;

int64_t nanoseconds() {
    // The game takes a stamp of 0 for "long ago", so the clock starts well after it.
    constexpr int64_t headStart = 600'000 * nanosecondsPerMillisecond;
    static const int64_t start = os::steadyNanoseconds() - headStart;
    const int64_t frozen = frozenAt;
    return frozen >= 0 ? frozen : os::steadyNanoseconds() - start;
}

}  // namespace

uint32_t timeGetTime() {
    return static_cast<uint32_t>(nanoseconds() / nanosecondsPerMillisecond);
}

uint32_t GetTickCount() {
    return timeGetTime();
}

void Sleep(uint32_t milliseconds) {
    os::sleepMilliseconds(milliseconds);
}

bool QueryPerformanceCounter(int64_t* ticks) {
    *ticks = nanoseconds() / 100;
    return true;
}

bool QueryPerformanceFrequency(int64_t* ticksPerSecond) {
    *ticksPerSecond = 10'000'000;
    return true;
}

void GetLocalTime(SYSTEMTIME* time) {
    const os::CalendarTime now = os::localTime();
    const auto word = [](int value) { return static_cast<uint16_t>(value); };
    *time = {word(now.year), word(now.month),  word(now.weekday), word(now.day),
             word(now.hour), word(now.minute), word(now.second),  word(now.millisecond)};
}

uint32_t GetLastError() {
    return lastError;
}

void SetLastError(uint32_t error) {
    lastError = error;
}

void* systemImport(std::string_view name) {
    const auto host = [](auto* function) { return reinterpret_cast<void*>(function); };
    const std::pair<std::string_view, void*> functions[] = {
        {"timeGetTime", host(timeGetTime)},
        {"GetTickCount", host(GetTickCount)},
        {"Sleep", host(Sleep)},
        {"QueryPerformanceCounter", host(QueryPerformanceCounter)},
        {"QueryPerformanceFrequency", host(QueryPerformanceFrequency)},
        {"GetLocalTime", host(GetLocalTime)},
        {"GetLastError", host(GetLastError)},
        {"SetLastError", host(SetLastError)},
        {"InitializeCriticalSection", host(gameLockInit)},
        {"EnterCriticalSection", host(gameLockEnter)},
        {"LeaveCriticalSection", host(gameLockLeave)},
        {"DeleteCriticalSection", host(gameLockDelete)},
    };
    for (const auto& [known, function] : functions)
        if (known == name)
            return function;
    return nullptr;
}

void noteHeartbeat() {
    heartbeatCount.fetch_add(1, std::memory_order_relaxed);
}

uint32_t heartbeats() {
    return heartbeatCount;
}

void freezeClock(uint32_t milliseconds) {
    frozenAt = milliseconds * nanosecondsPerMillisecond;
}

}  // namespace vantorel
