#include "client/game/bots/bots.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/hud/race_course.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/main_loop.h"
#include "client/game/shell/practice.h"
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

/// The game starts once a process, as the program does; each repetition then leaves the race before, as a
/// player does, and starts a new one from the practice room.
void startPracticeRace(int32_t mapIndex = -1, int32_t rivals = 0) {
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
    game.laps = 9;
    game.switchToRace();
    // The race before stays marked as running until the new one is set up, in its first frame.
    do {
        playFrame();
        for (RacerRecord& racer : racers())
            racer.mapLoaded = racer.alive = racer.inUse;
    } while (game.inRace && !game.raceRunning);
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

double millisecondsAt(std::vector<int64_t>& nanoseconds, double fraction) {
    const auto at =
        nanoseconds.begin() + static_cast<std::ptrdiff_t>(fraction * double(nanoseconds.size() - 1));
    std::ranges::nth_element(nanoseconds, at);
    return static_cast<double>(*at) / 1e6;
}

/// Whole frames of a race against seven bots on the track of the argument, the player driven as a plain
/// driver would. "wait_ms" is the main thread's time off the processor in a frame: with a software
/// rasteriser, mostly waiting for its threads inside the driver. "busy_cores" is the processor time of
/// the whole process, the rasteriser's threads with it, over the frames' time: near the processor count,
/// the frame is bound by the work; well below, by threads waiting on each other. The per-frame counts are a
/// mean.
void raceBotsFrame(benchmark::State& state) {
    constexpr int32_t bots = racerSlotCount - 1;
    startPracticeRace(static_cast<int32_t>(state.range(0)), bots);
    if (!app().inRace || !app().raceRunning)
        return state.SkipWithError("the sample tracks are missing");

    std::vector<int64_t> frames, waits;
    frames.reserve(state.max_iterations);
    waits.reserve(state.max_iterations);
    double draws = 0, vertices = 0, programSwitches = 0, uploads = 0, targetSamples = 0, targetSwitches = 0,
           culled = 0;
    // VANTOREL_BENCH_SHOTS=FOLDER keeps a few frames of each race, to compare pictures before and after a
    // change: the clock is stepped, so each run draws the same frames.
    const char* shots = std::getenv("VANTOREL_BENCH_SHOTS");
    std::string shot;
    const int64_t startedAt = os::steadyNanoseconds(), startedWork = os::processCpuNanoseconds();
    for (int64_t frame = 0; auto _ : state) {
        if (shots && (frame == 60 || frame == 300)) {
            shot = format("%s/track_%02d_frame_%03d.png", shots, static_cast<int>(state.range(0)),
                          static_cast<int>(frame));
            vantorelScreenshot(shot.c_str());
        }
        ++frame;
        const int64_t start = os::steadyNanoseconds();
        const int64_t startWork = os::threadCpuNanoseconds();
        playFrameWithBots();
        const int64_t spent = os::steadyNanoseconds() - start;
        frames.push_back(spent);
        waits.push_back(spent - (os::threadCpuNanoseconds() - startWork));
        const BackendFrameCounts counts = backendFrameCounts();
        draws += counts.draws;
        vertices += counts.vertices;
        programSwitches += counts.programSwitches;
        uploads += counts.uploads;
        targetSamples += counts.targetSamples;
        targetSwitches += counts.targetSwitches;
        culled += counts.culled;
    }
    const double busyCores = static_cast<double>(os::processCpuNanoseconds() - startedWork) /
                             static_cast<double>(os::steadyNanoseconds() - startedAt);
    if (!app().raceRunning)
        return state.SkipWithError("the race ended early");
    const double count = static_cast<double>(frames.size());
    int64_t waited = 0;
    for (const int64_t wait : waits)
        waited += wait;
    state.counters["median_ms"] = millisecondsAt(frames, 0.5);
    state.counters["p95_ms"] = millisecondsAt(frames, 0.95);
    state.counters["worst_ms"] = millisecondsAt(frames, 1);
    state.counters["wait_ms"] = static_cast<double>(waited) / count / 1e6;
    state.counters["busy_cores"] = busyCores;
    state.counters["draws"] = draws / count;
    state.counters["vertices"] = vertices / count;
    state.counters["program_switches"] = programSwitches / count;
    state.counters["uploads"] = uploads / count;
    state.counters["target_samples"] = targetSamples / count;
    state.counters["target_switches"] = targetSwitches / count;
    state.counters["culled"] = culled / count;
}

BENCHMARK(raceBotsFrame)
    ->Name("race_bots_frame")
    ->ArgName("track")
    ->DenseRange(0, builtInMapCount - 1)
    ->Iterations(480);

}  // namespace
}  // namespace vantorel
