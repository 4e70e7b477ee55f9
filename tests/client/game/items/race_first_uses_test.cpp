// What the loading of a race leaves to its frames after GO: nothing that it could have made.

#include "client/game/items/attacks.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/weapons.h"
#include "client/host/frame_work.h"
#include "client/state/player_car.h"
#include "os/text.h"
#include "support/item_race.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

using namespace weaponKind;

constexpr int32_t me = 0;
constexpr int32_t rival = 1;

std::string describe(const FrameWork& work) {
    return format("%u programs built, %u textures and %u buffers sent for the first time, %u files read, "
                  "%u sounds decoded, %u new sets of draw states",
                  work.programsBuilt, work.texturesMade, work.buffersMade, work.filesRead, work.soundsDecoded,
                  work.drawStatesMade);
}

// Every weapon fired by the player and by a rival, each effect and picture of the HUD that they bring,
// the boost, the shield, the explosions and the mirror: drawn after GO, none of them builds a program,
// sends a texture or buffer to the driver or draws with a set of states that the race's loading could
// have sent.
TEST(RaceLoading, LeavesNoFirstUseToTheFramesAfterGo) {
    startItemRace(2);
    ASSERT_TRUE(app().raceRunning);
    frameWork = {};
    app().rearMirror = true;

    constexpr int32_t weapons[] = {strike,      missile,    salvo,   bomb,      monkeyBall, mine,
                                   keyInverter, weaponLock, booster, piggyBank, cloud};
    placeRival(rival, onRoad(900));
    for (const int32_t kind : weapons) {
        localRacer().firedItem = kind;
        localRacer().target = rival;
        useItems();
        receiveItemAttack(ItemAttack::at(kind, me, rival, onRoad(500)));
        receiveItemAttack(ItemAttack::at(kind, rival, me, onRoad(300, 100)));
        runFrames(6);
    }
    localRacer().firedItem = shield;
    useItems();
    runFrames(120);
    EXPECT_EQ(describe(frameWork), describe({}));
}

}  // namespace
}  // namespace vantorel::test
