#include "client/game/bots/bots.h"
#include "client/game/bots/extension_messages.h"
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

/// The rivals become bots that this client drives, as the room master's game does online.
void seatBots() {
    Bytes table{racerSlotCount - 1};
    for (uint8_t slot = 1; slot < racerSlotCount; ++slot)
        table.insert(table.end(), {slot, 0, 0xef, 0x03, static_cast<uint8_t>(slot % 3)});
    gameExtensionMessage(static_cast<uint16_t>(Extension::BotsInRoom), table);
    localRacer().roomMaster = true;
}

/// Whole race frames without the renderer: eight racers, a thousand coins in view and a volley every two
/// seconds; with bots, seven of the racers drive, pick up and fire. "frame_share" is the part of a
/// sixtieth of a second.
void fightOneFrame(benchmark::State& state) {
    const bool withBots = state.range(0) != 0;
    setenv("VANTOREL_GRAPHICS", "null", 1);
    test::startItemRace(racerSlotCount - 1);
    if (withBots)
        seatBots();
    fillTrackWithCoins();

    const Vec3 firstBotAt = racerAt(1).position;
    const uint64_t allocations = gameHeapUse().allocations;
    const int64_t start = os::steadyNanoseconds();
    for (int32_t frame = 0; auto _ : state) {
        if (frame++ % 120 == 0)
            fireVolley(frame / 120);
        test::runFrames(1);
        if (withBots)
            bots::raceFrame(1.0f / 60);
    }
    const double seconds = static_cast<double>(os::steadyNanoseconds() - start) / 1e9;
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    state.counters["frame_share"] = seconds * 60 / static_cast<double>(state.iterations());
    if (withBots)
        state.counters["bot_driven"] = distance(racerAt(1).position, firstBotAt);
}

BENCHMARK(fightOneFrame)->Name("items_fight_frame")->ArgName("bots")->Arg(0)->Arg(1)->Iterations(3000);

}  // namespace
}  // namespace vantorel
