#include "client/host/heap.h"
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
    for (auto _ : state) {
        test::pilotCar();
        test::stepRace();
    }
    using benchmark::Counter;
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    state.counters["frame_share"] = Counter(1.0 / 60, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

BENCHMARK(driveOneFrame)->Name("race_drive_frame")->Iterations(100'000);

}  // namespace
}  // namespace vantorel
