#pragma once

// The frames of a race from GO until its results, each timed from the start of one frame to the start of
// the next, with what it did besides drawing. VANTOREL_RACE_FRAMES=1 logs each race's figures and its
// slowest frames when the results show.

#include "client/host/frame_work.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vantorel {

struct TimedFrame {
    int32_t number = 0;  ///< Counted from the first frame after GO.
    int64_t nanoseconds = 0;
    FrameWork work;
};

struct RaceFrameTimes {
    int32_t frames = 0;
    double seconds = 0;
    double medianMs = 0, p95Ms = 0, p99Ms = 0, worstMs = 0;
    /// The countdown's frames, which the race's loading should keep free of first uses too.
    int32_t countdownFrames = 0;
    double countdownWorstMs = 0;
    /// The slowest frames after GO, the slowest first.
    std::vector<TimedFrame> slowest;
    /// The frames after GO that used something for the first time, and the first of them in order.
    int32_t framesWithFirstUses = 0;
    std::vector<TimedFrame> firstUses;
};

/// Called at the start of every frame, before anything else.
void timeRaceFrame();

/// The last race that reached its results in this process.
const std::optional<RaceFrameTimes>& lastRaceFrameTimes();

/// Keeps the times whether or not the switch is on, as a benchmark does.
void keepRaceFrameTimes();

}  // namespace vantorel
