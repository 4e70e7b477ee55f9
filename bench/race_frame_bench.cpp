#include "client/game/hud/race_course.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/main_loop.h"
#include "client/game/shell/practice.h"
#include "client/game/shell/start_game.h"
#include "client/host/heap.h"
#include "client/state/racers.h"
#include "client/state/shell_globals.h"
#include "os/clock.h"
#include "support/race.h"
#include "support/scene.h"

#include <benchmark/benchmark.h>

namespace vantorel {
namespace {

void playFrame() {
    test::advanceClock(16);
    if (app().raceRunning)
        test::pilotCar();
    runFrame();
}

/// The game starts once a process, as the program does; each repetition then leaves the race before, as a
/// player does, and starts a new one from the practice room.
void startPracticeRace() {
    test::startScene();
    App& game = app();
    [[maybe_unused]] static const bool started = [&] {
        appSettings(game);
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
    game.laps = 9;
    game.switchToRace();
    // The race before stays marked as running until the new one is set up, in its first frame.
    do
        playFrame();
    while (game.inRace && !game.raceRunning);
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

}  // namespace
}  // namespace vantorel
