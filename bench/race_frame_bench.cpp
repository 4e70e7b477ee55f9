#include "client/game/shell/app_settings.h"
#include "client/game/shell/main_loop.h"
#include "client/game/shell/practice.h"
#include "client/game/shell/start_game.h"
#include "client/host/heap.h"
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

void startPracticeRace() {
    test::startScene();
    App& game = app();
    appSettings(game);
    game.netMode = false;
    *windowActive = true;
    startGame();
    initGame();
    startPractice();
    enterPracticeRoom(1, RoomType::ItemSingle, "Bench");
    game.laps = 9;
    game.switchToRace();
    while (game.inRace && !game.raceRunning)
        playFrame();
}

/// Whole frames of a practice race; VANTOREL_GRAPHICS=null leaves the rasteriser out. The shares are parts
/// of a sixtieth of a second.
void raceOneFrame(benchmark::State& state) {
    startPracticeRace();
    if (!app().inRace)
        return state.SkipWithError("the sample tracks are missing");

    const uint64_t allocations = gameHeapUse().allocations;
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
