#pragma once

// Where a frame's fragment work goes and where the main thread waits for the rasteriser. Counted only
// under VANTOREL_FRAME_PASSES=1: the driver then counts each draw's fragment-shader runs and hands the
// counts back at the present, which costs it a little.

#include <array>
#include <cstdint>

namespace vantorel::gl {

/// What a draw into the back buffer is part of; `Targets` holds every draw into another target.
enum class Pass : uint8_t { Sky, Scenery, Characters, Effects, Hud, Overlays, Targets, count };

/// Where the main thread spends time that the driver can spend waiting.
enum class Wait : uint8_t {
    TargetSwitch,  ///< A draw or clear that starts on another target.
    TargetSample,  ///< A draw that samples a target.
    Draw,          ///< Any other draw or clear.
    Copy,          ///< The copy of the frame into the window.
    Swap,
    count
};

bool passesCounted();

/// The depth buffer of the back buffer was cleared, or written by a draw.
void noteDepthCleared();
void noteDepthWritten();
bool depthWrittenSinceClear();

/// Counts the fragments of the draws sent in its lifetime as the pass's.
class CountedPass {
public:
    explicit CountedPass(Pass pass);
    ~CountedPass();
    CountedPass(const CountedPass&) = delete;
    CountedPass& operator=(const CountedPass&) = delete;

private:
    bool counting_;
};

/// Adds its lifetime, and the share of it that the main thread spent off the processor, to a wait.
/// A draw or clear that switched target or sampled one is told apart when it ends.
class TimedWait {
public:
    explicit TimedWait(Wait wait);
    ~TimedWait();
    TimedWait(const TimedWait&) = delete;
    TimedWait& operator=(const TimedWait&) = delete;

private:
    bool timing_;
    Wait wait_;
    uint32_t switches_ = 0, samples_ = 0;
    int64_t start_ = 0, startWork_ = 0;
};

/// Reads back the frame's counts and prints them with its number.
void finishPasses(uint64_t frame);

}  // namespace vantorel::gl
