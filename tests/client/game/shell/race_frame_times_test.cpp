/*
 * Feeds the race frame timer made-up frames and checks the summary it keeps of a finished race. A
 * frame is described through the app's race flags and the global frameWork, and the next call of
 * timeRaceFrame closes it, so both must be set before that call. The summary appears once a race
 * that was running stops, and it stays until another race has finished.
 */
#include "client/game/shell/race_frame_times.h"

#include "client/state/app.h"
#include "os/clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantorel {
namespace {

/// Plays a frame that leaves the race's flags so and did that work; the next frame's start closes it.
void frameThat(bool countdown, bool running, FrameWork work = {}) {
    app().countdownRunning = countdown;
    app().raceRunning = running;
    frameWork = work;
    timeRaceFrame();
}

TEST(RaceFrameTimes, CountTheFramesFromGoToTheResultsAndListThoseThatUseSomethingFirst) {
    keepRaceFrameTimes();
    // The first call has no frame to close; it only starts the clock for the one that follows.
    timeRaceFrame();
    for (int countdown = 0; countdown < 3; ++countdown)
        frameThat(true, false, {.filesRead = 1});
    // Race frames are numbered from 0 here, so the textures are made in frame 2 and the programs
    // built in frame 4. The files read during the countdown do not count as first uses in the
    // race.
    frameThat(false, true);
    frameThat(false, true);
    frameThat(false, true, {.texturesMade = 1, .textureBytes = 4096});
    frameThat(false, true, {.texturesRewritten = 2, .buffersRewritten = 1});  // work, not a first use
    frameThat(false, true, {.programsBuilt = 1});
    EXPECT_FALSE(lastRaceFrameTimes()) << "the race has not reached its results";
    frameThat(false, false);  // the results
    timeRaceFrame();

    const std::optional<RaceFrameTimes>& times = lastRaceFrameTimes();
    ASSERT_TRUE(times);
    // The three countdown frames and the results frame are left out.
    EXPECT_EQ(times->frames, 5);
    EXPECT_EQ(times->countdownFrames, 3);
    EXPECT_EQ(times->framesWithFirstUses, 2);
    ASSERT_EQ(times->firstUses.size(), 2u);
    EXPECT_EQ(times->firstUses[0].number, 2);
    EXPECT_EQ(times->firstUses[0].work.textureBytes, 4096u);
    EXPECT_EQ(times->firstUses[1].number, 4);
    EXPECT_EQ(times->slowest.size(), 5u);
    EXPECT_TRUE(std::ranges::is_sorted(times->slowest, std::ranges::greater{}, &TimedFrame::nanoseconds));
    EXPECT_LE(times->medianMs, times->p95Ms);
    EXPECT_LE(times->p95Ms, times->p99Ms);
    EXPECT_LE(times->p99Ms, times->worstMs);
    // The worst time is the slowest frame in milliseconds, so multiplying by a million gives back
    // its nanoseconds.
    EXPECT_DOUBLE_EQ(times->worstMs * 1e6, static_cast<double>(times->slowest.front().nanoseconds));

    // The next race replaces them once it has its results; frames in the lobby count for none.
    frameThat(false, false);
    frameThat(false, true);
    frameThat(false, false);
    timeRaceFrame();
    EXPECT_EQ(lastRaceFrameTimes()->frames, 1);
    EXPECT_EQ(lastRaceFrameTimes()->countdownFrames, 0);
}

TEST(RaceFrameTimes, TellAFramesTimeOnTheProcessorFromItsTimeOffIt) {
    keepRaceFrameTimes();
    frameThat(false, false);
    // Spins until this thread has used 5 ms of processor time, however long that takes by the
    // clock. The work falls in the frame closed by the next call, number 0.
    for (const int64_t until = os::threadCpuNanoseconds() + 5'000'000; os::threadCpuNanoseconds() < until;) {
    }
    frameThat(false, true);
    // Sleeping passes time on the clock but uses almost none on the processor, which marks frame
    // 1.
    os::sleepMilliseconds(20);
    frameThat(false, true);
    frameThat(false, false);

    const std::optional<RaceFrameTimes>& times = lastRaceFrameTimes();
    ASSERT_TRUE(times);
    ASSERT_EQ(times->slowest.size(), 2u);
    // slowest is ordered by duration, so a frame has to be looked up by its number. The result is
    // dereferenced unchecked, which relies on the size asserted above.
    const auto frame = [&](int32_t number) {
        return *std::ranges::find(times->slowest, number, &TimedFrame::number);
    };
    EXPECT_GE(frame(0).work.processorNanoseconds, 5'000'000) << "the frame that worked";
    // The limit is 1 ms looser than the one for the thread, leaving room for the two clocks to
    // differ.
    EXPECT_GE(frame(0).work.allThreadsNanoseconds, 4'000'000) << "its thread is one of the process's";
    EXPECT_LT(frame(1).work.processorNanoseconds, frame(1).nanoseconds / 2) << "the frame that slept";
}

}  // namespace
}  // namespace vantorel
