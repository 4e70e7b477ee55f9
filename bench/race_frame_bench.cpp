#include "client/game/bots/bots.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/hud/race_course.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/main_loop.h"
#include "client/game/shell/practice.h"
#include "client/game/shell/race_frame_times.h"
#include "client/game/shell/start_game.h"
#include "client/host/heap.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/view.h"
#include "client/state/racers.h"
#include "client/state/shell_globals.h"
#include "os/clock.h"
#include "os/text.h"
#include "support/item_race.h"
#include "support/race.h"
#include "support/scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vantorel {
namespace {

void playFrame() {
    test::advanceClock(16);
    if (app().raceRunning)
        test::pilotCar();
    runFrame();
}

/// Online, the room master's game drives the bots in its connection's part of the frame.
void playFrameWithBots() {
    playFrame();
    bots::raceFrame(1.0f / 60);
}

/// The rivals take the next slots, and become bots that this client drives as the room master.
void seatBots(int32_t rivals) {
    test::seatRivals(rivals, "Bot %d");
    Bytes table{static_cast<uint8_t>(rivals)};
    for (int32_t slot = 1; slot <= rivals; ++slot)
        table.insert(table.end(),
                     {static_cast<uint8_t>(slot), 0, 0xef, 0x03, static_cast<uint8_t>(slot % 3)});
    gameExtensionMessage(static_cast<uint16_t>(Extension::BotsInRoom), table);
}

/// The rivals are bots, whose games have no track to load.
void markRacersLoaded() {
    for (RacerRecord& racer : racers())
        racer.mapLoaded = racer.alive = racer.inUse;
}

/// The game starts once a process, as the program does; each repetition then leaves the race before, as a
/// player does, and sets up a new one from the practice room, with `rivals` bots and `laps` laps.
void setUpPracticeRace(int32_t mapIndex = -1, int32_t rivals = 0, int32_t laps = 9) {
    test::startScene();
    App& game = app();
    [[maybe_unused]] static const bool started = [&] {
        appSettings(game);
        // VANTOREL_BENCH_SHADOW=0, 1 or 2 races with that [Option] Shadow: all shadows, the others', none.
        if (const char* shadows = std::getenv("VANTOREL_BENCH_SHADOW"))
            game.shadows = static_cast<ShadowOption>(std::clamp(std::atoi(shadows), 0, 2));
        game.netMode = false;
        *windowActive = true;
        startGame();
        initGame();
        startPractice();
        return true;
    }();
    if (game.inRace) {
        leaveRace();
        playFrame();  // The lobby takes the player back from the race.
    }
    enterPracticeRoom(1, RoomType::ItemSingle, "Bench");
    seatBots(rivals);
    bots::roomFrame();
    if (mapIndex >= 0)
        game.mapIndex = mapIndex;
    game.laps = laps;
    game.switchToRace();
    // The race before stays marked as running until the new one is set up, in its first frame.
    playFrame();
    markRacersLoaded();
}

/// The same, played on to GO.
void startPracticeRace(int32_t mapIndex = -1, int32_t rivals = 0) {
    setUpPracticeRace(mapIndex, rivals);
    while (app().inRace && !app().raceRunning) {
        playFrame();
        markRacersLoaded();
    }
}

/// Whole frames of a practice race; VANTOREL_GRAPHICS=null leaves the rasteriser out. The shares are parts
/// of a sixtieth of a second.
void raceOneFrame(benchmark::State& state) {
    startPracticeRace();
    if (!app().inRace)
        return state.SkipWithError("the sample tracks are missing");

    const uint64_t allocations = gameHeapUse().allocations;
    const int32_t firstCheckpoint = localRacer().checkpoint;
    int64_t total = 0;
    int64_t worst = 0;
    int64_t worstWork = 0;
    for (auto _ : state) {
        const int64_t start = os::steadyNanoseconds();
        const int64_t startWork = os::threadCpuNanoseconds();
        playFrame();
        const int64_t spent = os::steadyNanoseconds() - start;
        total += spent;
        worst = std::max(worst, spent);
        worstWork = std::max(worstWork, os::threadCpuNanoseconds() - startWork);
    }
    // A race that was not set up anew would leave the car standing or end early.
    if (!app().raceRunning || localRacer().checkpoint <= firstCheckpoint)
        return state.SkipWithError("the car did not race");
    constexpr double interval = 1e9 / 60;
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    state.counters["frame_share"] = static_cast<double>(total / state.iterations()) / interval;
    state.counters["worst_share"] = static_cast<double>(worst) / interval;
    // The game thread's own processor time, which a busy machine does not stretch; a software
    // rasteriser's threads are not in it.
    state.counters["worst_work_share"] = static_cast<double>(worstWork) / interval;
}

BENCHMARK(raceOneFrame)->Name("race_whole_frame")->Iterations(1200);

/// A whole race against seven bots on the track of the argument, one lap from the countdown to the
/// results, the player driven as a plain driver would. The figures are the frames' from GO to the results,
/// each from the start of one frame to the start of the next, as the game itself times them. "wait_ms" is
/// the main thread's time off the processor in a frame: with a software rasteriser, mostly waiting for its
/// threads inside the driver. "busy_cores" is the processor time of the whole process, the rasteriser's
/// threads with it, over the frames' time: near the processor count, the frame is bound by the work; well
/// below, by threads waiting on each other. The per-frame counts are a mean.
void raceAgainstBots(benchmark::State& state) {
    constexpr int32_t bots = racerSlotCount - 1;
    // A lap of the longest sample track takes the bots about two minutes.
    constexpr int64_t longestRace = 60 * 60 * 5;
    keepRaceFrameTimes();
    const auto track = static_cast<int32_t>(state.range(0));
    // VANTOREL_BENCH_SHOTS=FOLDER keeps a few frames of each race, to compare pictures before and after a
    // change: the clock is stepped, so each run draws the same frames.
    const char* shots = std::getenv("VANTOREL_BENCH_SHOTS");
    double draws = 0, vertices = 0, programSwitches = 0, uploads = 0, targetSamples = 0, targetSwitches = 0,
           culled = 0;
    int64_t raceNanoseconds = 0, waited = 0, raceWork = 0, raceFrames = 0;
    for (auto _ : state) {
        setUpPracticeRace(track, bots, 1);
        if (!app().inRace)
            return state.SkipWithError("the sample tracks are missing");
        for (int64_t frame = 0; !app().resultsShown; ++frame) {
            if (frame == longestRace)
                return state.SkipWithError("the race did not end");
            const bool running = app().raceRunning;
            if (shots && running && (raceFrames == 60 || raceFrames == 300))
                vantorelScreenshot(
                    format("%s/track_%02d_frame_%03d.png", shots, track + 1, static_cast<int>(raceFrames))
                        .c_str());
            const int64_t start = os::steadyNanoseconds(), startWork = os::threadCpuNanoseconds(),
                          startAll = os::processCpuNanoseconds();
            playFrameWithBots();
            if (!running && raceFrames == 0)
                markRacersLoaded();
            if (!running)
                continue;
            const int64_t spent = os::steadyNanoseconds() - start;
            ++raceFrames;
            raceNanoseconds += spent;
            waited += spent - (os::threadCpuNanoseconds() - startWork);
            raceWork += os::processCpuNanoseconds() - startAll;
            const BackendFrameCounts counts = backendFrameCounts();
            draws += counts.draws;
            vertices += counts.vertices;
            programSwitches += counts.programSwitches;
            uploads += counts.uploads;
            targetSamples += counts.targetSamples;
            targetSwitches += counts.targetSwitches;
            culled += counts.culled;
        }
        playFrame();  // The frame after the results closes the race's times.
    }
    const std::optional<RaceFrameTimes>& times = lastRaceFrameTimes();
    if (!times || raceFrames == 0)
        return state.SkipWithError("the race was not timed");
    const auto count = static_cast<double>(raceFrames);
    state.counters["frames"] = times->frames;
    state.counters["median_ms"] = times->medianMs;
    state.counters["p95_ms"] = times->p95Ms;
    state.counters["p99_ms"] = times->p99Ms;
    state.counters["worst_ms"] = times->worstMs;
    state.counters["countdown_worst_ms"] = times->countdownWorstMs;
    state.counters["wait_ms"] = static_cast<double>(waited) / count / 1e6;
    state.counters["busy_cores"] = static_cast<double>(raceWork) / static_cast<double>(raceNanoseconds);
    state.counters["draws"] = draws / count;
    state.counters["vertices"] = vertices / count;
    state.counters["program_switches"] = programSwitches / count;
    state.counters["uploads"] = uploads / count;
    state.counters["target_samples"] = targetSamples / count;
    state.counters["target_switches"] = targetSwitches / count;
    state.counters["culled"] = culled / count;
    state.counters["frames_with_first_uses"] = times->framesWithFirstUses;
    // VANTOREL_BENCH_SLOW=1 lists the slowest frames and the first uses after GO on the standard error.
    if (std::getenv("VANTOREL_BENCH_SLOW")) {
        const auto list = [&](const char* kind, const TimedFrame& frame) {
            const FrameWork& work = frame.work;
            std::fprintf(
                stderr,
                "track %d, %s: frame %d, %.1f ms (%.1f on the processor, all threads %.1f): %u files read, "
                "%u sounds decoded, %u programs built, %u textures made (%llu KB), %u buffers made, %u new "
                "sets of draw states; %u textures rewritten\n",
                track + 1, kind, frame.number, static_cast<double>(frame.nanoseconds) / 1e6,
                static_cast<double>(work.processorNanoseconds) / 1e6,
                static_cast<double>(work.allThreadsNanoseconds) / 1e6, work.filesRead, work.soundsDecoded,
                work.programsBuilt, work.texturesMade,
                static_cast<unsigned long long>(work.textureBytes / 1024), work.buffersMade,
                work.drawStatesMade, work.texturesRewritten);
        };
        for (const TimedFrame& frame : times->slowest)
            list("slow", frame);
        for (const TimedFrame& frame : times->firstUses)
            list("first use", frame);
    }
}

BENCHMARK(raceAgainstBots)
    ->Name("race_against_bots")
    ->ArgName("track")
    ->DenseRange(0, builtInMapCount - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vantorel
