/*
 * Measures time with the performance counter for timers that hold only a start and a frequency.
 * The points measured from live in two sets of clocks at fixed addresses, and the templates take
 * the set as a parameter, so one body serves both. On its first use a clock starts from the
 * timer's `start`, so `start` and `frequency` must be set before any rate or duration is asked
 * for. The calendar helpers at the end are separate and split a time value into local date parts.
 */
#include "client/engine/animation/frame_clock.h"

#include "client/engine/animation/member_rows.h"
#include "client/host/system.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

/// Bit 0 of the flags tells whether the clock has run before; until then it measures from the timer's start.
int64_t& measuredFrom(int64_t& since, uint32_t& flags, const PerformanceTimer& timer) {
    // Only bit 0 is tested and set, so the other bits of the word survive. The caller gets a
    // reference, so what it writes there becomes the next starting point.
    if (!(flags & 1)) {
        flags |= 1;
        since = timer.start;
    }
    return since;
}

/// The counter value from which a clock measures.
struct Lap {
    int64_t since;
    uint32_t begun;

    int64_t& from(const PerformanceTimer& timer) { return measuredFrom(since, begun, timer); }
};

/// All timers of a class share these.
struct SharedClocks {
    int64_t frameSince;
    uint32_t frameBegun;
    float rateCount;
    float rateTotal;
    Lap rate;
    Lap interval;
};
CLIENT_OFFSET(SharedClocks, rate, 24);
CLIENT_SIZE(SharedClocks, 56);

// The sets lie back to back: 0x9ea168 plus 56 bytes is 0x9ea1a0. Another field in `SharedClocks`
// would make the first run into the second.
constexpr Global<SharedClocks> generalClocks{0x9ea168};
constexpr Global<SharedClocks> modelClocks{0x9ea1a0};

constexpr Import<0x6b61c0, bool(int64_t* ticks)> queryPerformanceCounter;

/// Ticks since `since`, which then moves on to now.
int64_t lapTicks(int64_t& since) {
    int64_t now = 0;
    queryPerformanceCounter(&now);
    // One reading both ends this lap and starts the next, so successive laps add up to the whole
    // time with no ticks lost between them.
    return now - std::exchange(since, now);
}

template <const Global<SharedClocks>& Clocks>
float frameSecondsOf(PerformanceTimer& timer) {
    int64_t& since = measuredFrom(Clocks->frameSince, Clocks->frameBegun, timer);
    // With a frequency of 10,000,000, a lap of 500,000 ticks answers 0.05 seconds.
    const auto seconds = static_cast<double>(static_cast<long double>(lapTicks(since)) /
                                             static_cast<long double>(timer.frequency));
    return timer.frameSeconds = static_cast<float>(seconds);
}

/// Frames a second since the previous call; the timer keeps the average of all answers.
template <const Global<SharedClocks>& Clocks>
float frameRate(PerformanceTimer& timer, int32_t frames) {
    int64_t& since = Clocks->rate.from(timer);
    const long double ticks = static_cast<long double>(lapTicks(since));
    // 30 frames in 5,000,000 ticks at 10,000,000 ticks a second give 60.
    const auto rate = static_cast<float>(frames * static_cast<long double>(timer.frequency) / ticks);
    // Each answer weighs the same however long its lap was: 60 and then 30 average to 45.
    Clocks->rateTotal += rate;
    Clocks->rateCount += 1;
    timer.averageRate = Clocks->rateTotal / Clocks->rateCount;
    return rate;
}

/// Counts an event, and goes back to the timer's start once a period of `perSecond` has passed.
template <const Global<SharedClocks>& Clocks>
void intervalRate(PerformanceTimer& timer, uint8_t perSecond) {
    ++timer.events;
    int64_t& since = Clocks->interval.from(timer);
    int64_t now = 0;
    queryPerformanceCounter(&now);
    const long double rate =
        static_cast<long double>(timer.frequency) / static_cast<long double>(now - since);
    // A `perSecond` of 0 counts as 1. At 1000 ticks a second and a `perSecond` of 4, 200 ticks
    // give a rate of 5 and change nothing, while 250 give exactly 4 and end the period.
    if (!(rate > std::max<int>(perSecond, 1)))
        since = timer.start;
}

// `None` is the answer when the conversion fails. It is 0 for year, month and day, which never
// have that value, but -1 for hour and minute, where 0 is a real time.
template <int32_t ClientTm::*Field, int Bias, int None>
int32_t timePart(const int64_t& time) {
    ClientTm local;
    return localTime(time, &local) ? local.*Field + Bias : None;
}

}  // namespace

bool queryCounterAt(PerformanceTimer& timer) {
    return queryPerformanceCounter(&timer.mark);
}

float frameSeconds(PerformanceTimer& timer) {
    // Uses the model set, so calls that measure on the general set do not shorten this lap.
    return frameSecondsOf<modelClocks>(timer);
}

void addFrameClockRows(Rows& rows) {
    addRows(rows,
            {
                row(0x59d080, memberPrologue, queryCounterAt, "query_counter_at"),
                row(0x5a1a80, memberPrologue, queryCounterAt, "query_counter_at"),
                row(0x59cdb0, "55 8b ec 83 ec 1c", frameSecondsOf<generalClocks>, "frame_seconds"),
                row(0x5a17b0, "55 8b ec 83 ec 1c", frameSeconds, "frame_seconds"),
                row(0x59ce40, "55 8b ec 83 ec 24", frameRate<generalClocks>, "frame_rate"),
                row(0x5a1840, "55 8b ec 83 ec 24", frameRate<modelClocks>, "frame_rate"),
                row(0x59cf60, "55 8b ec 83 ec 1c", intervalRate<generalClocks>, "interval_rate"),
                row(0x5a1960, "55 8b ec 83 ec 1c", intervalRate<modelClocks>, "interval_rate"),
                row(0x59f320, "55 8b ec 83 ec 14", timePart<&ClientTm::yearsSince1900, 1900, 0>, "time_part"),
                row(0x59f3b0, "55 8b ec 83 ec 14", timePart<&ClientTm::month, 1, 0>, "time_part"),
                row(0x59f430, "55 8b ec 83 ec 14", timePart<&ClientTm::day, 0, 0>, "time_part"),
                row(0x59f4b0, "55 8b ec 83 ec 14", timePart<&ClientTm::hour, 0, -1>, "time_part"),
                row(0x59f530, "55 8b ec 83 ec 14", timePart<&ClientTm::minute, 0, -1>, "time_part"),
            });
}

}  // namespace vantorel
