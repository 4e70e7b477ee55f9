/*
 * Times the frames of a race and sums them up when it ends. Each call of timeRaceFrame closes the
 * frame before it and files it by the App's flags, as a race frame or a countdown frame. The first
 * frame with neither flag after a race makes finishRace work out the figures, store them as the
 * last race's and empty the lists. Nothing is measured unless the switch is on or
 * keepRaceFrameTimes was called.
 */
#include "client/game/shell/race_frame_times.h"

#include "client/host/log.h"
#include "client/state/app.h"
#include "os/clock.h"
#include "os/process.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

constexpr size_t slowestKept = 8;
constexpr size_t firstUsesKept = 32;
/// About three minutes at 60 frames a second; longer races grow the list.
constexpr size_t framesReserved = 10'000;

bool switchedOn() {
    // Read once and kept, so a later change of the variable has no effect in this process.
    static const bool on = os::environment("VANTOREL_RACE_FRAMES").value_or("").starts_with('1');
    return on;
}

// Rounds down, so 1535 bytes count as 1 KB; the return type is what %llu in the log expects.
unsigned long long kilobytes(uint64_t bytes) {
    return static_cast<unsigned long long>(bytes / 1024);
}

double milliseconds(int64_t nanoseconds) {
    return static_cast<double>(nanoseconds) / 1e6;
}

double millisecondsAt(std::vector<int64_t>& nanoseconds, double fraction) {
    // The rank is rounded down: 0.95 of 100 frames is 94.05, so index 94. The list must not be
    // empty, because its size minus 1 would wrap around.
    const auto at =
        nanoseconds.begin() + static_cast<std::ptrdiff_t>(fraction * double(nanoseconds.size() - 1));
    // Only puts the wanted element in its place and reorders the rest, so callers pass a list
    // whose order no longer matters.
    std::ranges::nth_element(nanoseconds, at);
    return static_cast<double>(*at) / 1e6;
}

class FrameClock {
public:
    void frame() {
        const int64_t now = os::steadyNanoseconds(), processor = os::threadCpuNanoseconds(),
                      allThreads = os::processCpuNanoseconds();
        // Takes the work counted since the last call and starts again from zero. This happens in
        // the menus too, so their work is not charged to a race's first frame.
        FrameWork work = std::exchange(frameWork, {});
        // On the first call these are totals and not differences, but that call files no frame, as
        // startedAt_ is still 0.
        work.processorNanoseconds = processor - std::exchange(processorAt_, processor);
        work.allThreadsNanoseconds = allThreads - std::exchange(allThreadsAt_, allThreads);
        const App& game = app();
        // What the frame that ends now was: its flags are as it left them.
        if (startedAt_ != 0) {
            const int64_t spent = now - startedAt_;
            // The number is the list's length before the push, so the first race frame is number
            // 0.
            if (game.raceRunning)
                frames_.push_back({static_cast<int32_t>(frames_.size()), spent, work});
            else if (game.countdownRunning)
                countdown_.push_back(spent);
            else if (!frames_.empty())
                finishRace();
        }
        // Uses the time read at the top, so no time falls between two frames: the cost of
        // finishRace belongs to the frame that starts now.
        startedAt_ = now;
    }

    // Turns on the measuring only; the log still depends on the switch.
    bool kept = false;
    std::optional<RaceFrameTimes> last;

private:
    void finishRace() {
        RaceFrameTimes times;
        // A copy for the percentiles to reorder, while frames_ stays in race order for the first
        // uses.
        std::vector<int64_t> spent;
        spent.reserve(frames_.size());
        for (const TimedFrame& frame : frames_) {
            spent.push_back(frame.nanoseconds);
            times.seconds += static_cast<double>(frame.nanoseconds) / 1e9;
        }
        times.frames = static_cast<int32_t>(frames_.size());
        times.medianMs = millisecondsAt(spent, 0.5);
        times.p95Ms = millisecondsAt(spent, 0.95);
        times.p99Ms = millisecondsAt(spent, 0.99);
        times.worstMs = millisecondsAt(spent, 1);
        // Has to run before the sort below, which loses the race order.
        for (const TimedFrame& frame : frames_) {
            if (!frame.work.firstUses())
                continue;
            ++times.framesWithFirstUses;
            // The count goes on after the list is full: 40 such frames give a count of 40 and a
            // list of 32.
            if (times.firstUses.size() < firstUsesKept)
                times.firstUses.push_back(frame);
        }
        times.countdownFrames = static_cast<int32_t>(countdown_.size());
        // The maximum of an empty range is undefined, so without countdown frames the worst time
        // stays 0.
        if (!countdown_.empty())
            times.countdownWorstMs = static_cast<double>(std::ranges::max(countdown_)) / 1e6;

        // A race of 5 frames has only 5 to sort and keep.
        const size_t slow = std::min(slowestKept, frames_.size());
        std::ranges::partial_sort(
            frames_, frames_.begin() + static_cast<std::ptrdiff_t>(slow),
            [](const TimedFrame& a, const TimedFrame& b) { return a.nanoseconds > b.nanoseconds; });
        times.slowest.assign(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(slow));
        if (switchedOn())
            report(times);
        last = std::move(times);
        // Clearing keeps the memory, so the next race can fill the list again without allocating.
        frames_.clear();
        countdown_.clear();
    }

    static void report(const RaceFrameTimes& times) {
        log("race: %d frames in %.2f s from GO to the results: median %.1f ms, 95th percentile %.1f, 99th "
            "%.1f, worst %.1f; countdown %d frames, worst %.1f ms",
            times.frames, times.seconds, times.medianMs, times.p95Ms, times.p99Ms, times.worstMs,
            times.countdownFrames, times.countdownWorstMs);
        log("race: %d frames used something for the first time", times.framesWithFirstUses);
        for (const TimedFrame& frame : times.firstUses)
            report("first use", frame);
        for (const TimedFrame& frame : times.slowest)
            report("slow", frame);
    }

    static void report(const char* kind, const TimedFrame& frame) {
        const FrameWork& work = frame.work;
        log("race: %s: frame %d took %.1f ms (%.1f on the processor, %.1f putting the frame before into the "
            "window, %.1f waiting to be due; all threads %.1f on the processors): first uses: %u files read "
            "(%llu KB), %u sounds decoded, %u "
            "programs built, %u textures (%llu KB), %u buffers (%llu KB), %u new sets of draw states; %u "
            "textures and %u buffers rewritten",
            kind, frame.number, milliseconds(frame.nanoseconds), milliseconds(work.processorNanoseconds),
            milliseconds(work.swapNanoseconds), milliseconds(work.pacedNanoseconds),
            milliseconds(work.allThreadsNanoseconds), work.filesRead, kilobytes(work.fileBytes),
            work.soundsDecoded, work.programsBuilt, work.texturesMade, kilobytes(work.textureBytes),
            work.buffersMade, kilobytes(work.bufferBytes), work.drawStatesMade, work.texturesRewritten,
            work.buffersRewritten);
    }

    int64_t startedAt_ = 0, processorAt_ = 0, allThreadsAt_ = 0;
    // Reserved when the clock is built, so that no race frame within that length is slowed by the
    // list moving to a larger block.
    std::vector<TimedFrame> frames_ = [] {
        std::vector<TimedFrame> reserved;
        reserved.reserve(framesReserved);
        return reserved;
    }();
    std::vector<int64_t> countdown_;
};

FrameClock& frameClock() {
    static FrameClock clock;
    return clock;
}

}  // namespace

void timeRaceFrame() {
    FrameClock& clock = frameClock();
    if (clock.kept || switchedOn())
        clock.frame();
}

// Empty until a race has been finished while measuring was on; the next one to finish replaces it.
const std::optional<RaceFrameTimes>& lastRaceFrameTimes() {
    return frameClock().last;
}

// Must be called before the race to be measured, and nothing here turns it off again.
void keepRaceFrameTimes() {
    frameClock().kept = true;
}

}  // namespace vantorel
