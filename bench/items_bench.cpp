#include "client/game/items/attacks.h"
#include "client/game/items/weapons.h"
#include "client/game/track/object_pools.h"
#include "client/host/heap.h"
#include "os/clock.h"
#include "support/item_race.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vantorel {
namespace {

void fillTrackWithCoins() {
    resetRows(*theCoins);
    for (int32_t coin = 0; coin < theCoins->count; ++coin)
        addCoin(*theCoins,
                test::onRoad(300 + static_cast<float>(coin / 5) * 40, static_cast<float>(coin % 5 - 2) * 100),
                {0, 1, 0});
}

/// Every rival fires something at the next.
void fireVolley(int32_t round) {
    using namespace weaponKind;
    constexpr int32_t kinds[] = {missile, bomb, monkeyBall, mine, strike, keyInverter, booster, piggyBank};
    for (int32_t slot = 1; slot < racerSlotCount; ++slot)
        receiveItemAttack(
            ItemAttack::at(kinds[(round + slot) % std::size(kinds)], slot, slot % 7 + 1, test::onRoad(1200)));
}

/// Whole race frames without the renderer: eight racers, a thousand coins in view and a volley every two
/// seconds. "frame_share" is the part of a sixtieth of a second.
void fightOneFrame(benchmark::State& state) {
    setenv("VANTOREL_GRAPHICS", "null", 1);
    test::startItemRace(racerSlotCount - 1);
    fillTrackWithCoins();

    const uint64_t allocations = gameHeapUse().allocations;
    const int64_t start = os::steadyNanoseconds();
    for (int32_t frame = 0; auto _ : state) {
        if (frame++ % 120 == 0)
            fireVolley(frame / 120);
        test::runFrames(1);
    }
    const double seconds = static_cast<double>(os::steadyNanoseconds() - start) / 1e9;
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    state.counters["frame_share"] = seconds * 60 / static_cast<double>(state.iterations());
}

BENCHMARK(fightOneFrame)->Name("items_fight_frame")->Iterations(3000);

}  // namespace
}  // namespace vantorel
