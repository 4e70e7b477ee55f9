#include "client/host/heap.h"
#include "os/clock.h"
#include "support/client.h"
#include "support/race.h"

#include <benchmark/benchmark.h>

namespace vantorel {
namespace {

/// Pads, racers, car and progress for one frame. "frame_share" is the part of a sixtieth of a second.
void driveOneFrame(benchmark::State& state) {
    test::prepareClientOnce();
    test::prepareRace(true);
    constexpr int32_t endless = 200;
    if (!test::startRaceOn(0, endless))
        return state.SkipWithError("the sample tracks are missing");

    const uint64_t allocations = gameHeapUse().allocations;
    const int64_t start = os::steadyNanoseconds();
    for (auto _ : state) {
        test::pilotCar();
        test::stepRace();
    }
    const double seconds = static_cast<double>(os::steadyNanoseconds() - start) / 1e9;
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    state.counters["frame_share"] = seconds * 60 / static_cast<double>(state.iterations());
}

BENCHMARK(driveOneFrame)->Name("race_drive_frame")->Iterations(100'000);

}  // namespace
}  // namespace vantorel
