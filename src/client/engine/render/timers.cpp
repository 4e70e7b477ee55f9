/*
 * Keeps the application's stopwatch and offers small helpers for timers and calendar time.
 * dxutilTimer picks a clock on its first call, the performance counter or else the tick count, and
 * hands each command to runCommand with that clock's own stopwatch. The stopped flag is shared by
 * both stopwatches, which works because the choice of clock is not made again. The
 * PerformanceTimer functions use the counter directly and leave the stopwatch alone. addEngineTime
 * lists the functions in a table of rows.
 */
#include "client/engine/render/timers.h"

#include "client/engine/render/rows.h"
#include "client/host/system.h"
#include "client/runtime/c_runtime.h"

#include <utility>

namespace vantorel {
namespace {

template <class Time>
struct Stopwatch {
    Time base;
    Time lastQuery;
    Time stoppedAt;  ///< 0 while it runs.
};

/// In seconds: for a machine without a performance counter.
constexpr Global<Stopwatch<double>> tickStopwatch{0x9e9da0};
constexpr Global<Stopwatch<int64_t>> counterStopwatch{0x9e9db8};
constexpr Global<int64_t> counterFrequency{0x9e9dd0};
constexpr Global<int32_t> usesCounter{0x9e9dd8};
constexpr Global<int32_t> stopwatchReady{0x9e9ddc};
constexpr Global<int32_t> stopwatchStopped{0x9e56f8};

constexpr Import<0x6b61ec, uint32_t()> getTickCount;
constexpr Import<0x6b6474, uint32_t()> getMediaTime;

int64_t counterNow() {
    int64_t now = 0;
    QueryPerformanceCounter(&now);
    return now;
}

template <class Time>
double runCommand(Stopwatch<Time>& watch, TimerCommand command, Time now, double unitsPerSecond) {
    using enum TimerCommand;
    // A stopped watch answers from the moment it stopped, so its application time stands still.
    // Start needs the real time to measure the pause, and AbsoluteTime ignores the stop.
    if (watch.stoppedAt != 0 && command != Start && command != AbsoluteTime)
        now = watch.stoppedAt;

    switch (command) {
    case Reset:
    case Start:
        // Start moves the base forward by the length of the pause. With base 100, a stop at 150
        // and a start at 180, the base becomes 130 and the application time goes on from 50.
        if (command == Reset)
            watch.base = now;
        else if (*stopwatchStopped)
            watch.base += now - watch.stoppedAt;
        watch = {watch.base, now, 0};
        *stopwatchStopped = 0;
        return 0;
    case Stop:
        // A second Stop changes nothing, so the time of the first one is kept.
        if (!std::exchange(*stopwatchStopped, 1))
            watch = {watch.base, now, now};
        return 0;
    // Steps the frozen time of a stopped watch by a tenth of a second: 1,000,000 counts at a
    // frequency of 10,000,000.
    case Advance: watch.stoppedAt += static_cast<Time>(unitsPerSecond * 0.1f); return 0;
    case AbsoluteTime: return static_cast<double>(now) / unitsPerSecond;
    // Subtracted in the clock's own type before the division. dxutilTimer narrows the result to
    // float, which suits a short span better than a raw counter value.
    case AppTime: return static_cast<double>(now - watch.base) / unitsPerSecond;
    // Each query also becomes the starting point of the next, so two callers asking for
    // ElapsedTime share the time out between them.
    case ElapsedTime: return static_cast<double>(now - std::exchange(watch.lastQuery, now)) / unitsPerSecond;
    }
    return -1;
}

}  // namespace

float dxutilTimer(TimerCommand command) {
    if (!std::exchange(*stopwatchReady, 1))
        *usesCounter = QueryPerformanceFrequency(counterFrequency.get());
    return static_cast<float>(
        *usesCounter
            ? runCommand(*counterStopwatch, command, counterNow(), static_cast<double>(*counterFrequency))
            : runCommand(*tickStopwatch, command, GetTickCount() * 0.001, 1.0));
}

bool startTimer(PerformanceTimer& timer) {
    // The frequency is asked first, and without it the start is not read. The mark and the event
    // count are left to the owner.
    return QueryPerformanceFrequency(&timer.frequency) && QueryPerformanceCounter(&timer.start);
}

int64_t& timerNow(const PerformanceTimer&, int64_t& now) {
    return now = counterNow();
}

double timerRate(const PerformanceTimer& timer) {
    // 120 events in 20,000,000 counts at a frequency of 10,000,000 make 120 * 0.5, or 60 a second.
    return timer.events *
           (static_cast<double>(timer.frequency) / static_cast<double>(counterNow() - timer.start));
}

float timerSeconds(const PerformanceTimer& timer) {
    return static_cast<float>(static_cast<double>(counterNow() - timer.mark) /
                              static_cast<double>(timer.frequency));
}

bool timeAsSystemTime(const int64_t& time, SYSTEMTIME& local) {
    const ClientTm* at = localtime64(&time);
    // On failure local is left untouched.
    if (!at)
        return false;
    const auto word = [](int32_t value) { return static_cast<uint16_t>(value); };
    local = {word(at->yearsSince1900 + 1900),
             word(at->month + 1),
             word(at->weekday),
             word(at->day),
             word(at->hour),
             word(at->minute),
             word(at->second),
             0};
    return true;
}

const ClientTm* localTime(const int64_t& time, ClientTm* local) {
    const ClientTm* converted = localtime64(&time);
    if (!local || !converted)
        return converted;
    *local = *converted;
    return local;
}

// Both clocks wrap to 0 after about 49.7 days, so spans are best taken by unsigned 32-bit
// subtraction.
uint32_t tickCount() {
    return getTickCount();
}

uint32_t mediaTime() {
    return getMediaTime();
}

void addEngineTime(Rows& rows) {
    addRows(rows,
            {
                row(client::timeAsSystemTime, "55 8b ec 83 ec 10", timeAsSystemTime, "time_as_system_time"),
                row(0x59cd80, "55 8b ec 51 89 4d fc", startTimer, "start_timer"),
                row(0x5a1780, "55 8b ec 51 89 4d fc", startTimer, "start_timer"),
                row(0x59d020, "55 8b ec 83 ec 0c", timerNow, "timer_now"),
                row(0x5a1a20, "55 8b ec 83 ec 0c", timerNow, "timer_now"),
                row(0x59cf00, "55 8b ec 83 ec 14", timerRate, "timer_rate"),
                row(0x5a1900, "55 8b ec 83 ec 14", timerRate, "timer_rate"),
                row(0x59d0a0, "55 8b ec 83 ec 1c", timerSeconds, "timer_seconds"),
                row(0x5a1aa0, "55 8b ec 83 ec 1c", timerSeconds, "timer_seconds"),
                row(0x59f2d0, "55 8b ec 83 ec 08", localTime, "local_time"),
                row(0x5c8ef0, "55 8b ec ff 15 ec 61 6b 00", tickCount, "tick_count"),
                row(0x5c8efb, "55 8b ec ff 15 74 64 6b 00", mediaTime, "media_time"),
                row(0x4f8810, "55 8b ec 83 ec 68", dxutilTimer, "dxutil_timer_4f8810"),
            });
}

void describeEngineTime(ImageBuilder& image) {
    // The stopwatch begins as stopped. With base and stoppedAt still 0, the first Start then adds
    // the whole current time to the base, and application time begins at 0.
    image.set(stopwatchStopped, true);
}

}  // namespace vantorel
