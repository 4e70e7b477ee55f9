#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/runtime/c_runtime.h"

namespace vantorel {

enum class TimerCommand : int32_t { Reset, Start, Stop, Advance, AbsoluteTime, AppTime, ElapsedTime };

/// The application's stopwatch. The queries answer seconds, the other commands 0, and unknown ones -1.
float dxutilTimer(TimerCommand command);

/// Times are performance counter values.
struct PerformanceTimer {
    int64_t start;
    int64_t frequency;
    float frameSeconds;
    float averageRate;
    uint32_t events;  ///< Counted by the owner.
    int64_t mark;     ///< Set by the owner.
};
CLIENT_OFFSET(PerformanceTimer, events, 24);
CLIENT_OFFSET(PerformanceTimer, mark, 32);

bool startTimer(PerformanceTimer& timer);
int64_t& timerNow(const PerformanceTimer& timer, int64_t& now);
/// Events a second since the start.
double timerRate(const PerformanceTimer& timer);
/// Since the mark.
float timerSeconds(const PerformanceTimer& timer);

/// These take seconds since 1970, and fail for a time before that or after the year 3000.
bool timeAsSystemTime(const int64_t& time, SYSTEMTIME& local);
namespace client {
inline constexpr ClientFunction<0x418a60, decltype(timeAsSystemTime)> timeAsSystemTime;
}
/// Without `local` the answer lives until the next call.
const ClientTm* localTime(const int64_t& time, ClientTm* local);

/// The two clocks of the system, in milliseconds.
uint32_t tickCount();
uint32_t mediaTime();

}  // namespace vantorel
