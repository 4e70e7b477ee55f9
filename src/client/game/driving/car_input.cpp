/*
 * Turns held keys into the car's control flags, runs the car's update and then serves the coin and
 * mobile editors. carInput clears the flags, lets the key levels sink and reads the driving keys
 * only while driving is allowed. The editors run after carUpdate, so they work from the car's new
 * position. All editor keys share one time stamp, so an action in either editor holds back the
 * next one in both.
 */
#include "client/game/driving/car.h"
#include "client/game/driving/race_keys.h"
#include "client/game/items/coins.h"
#include "client/game/items/mobiles.h"
#include "client/host/system.h"

namespace vantorel {
namespace {

constexpr uint32_t inversionMilliseconds = 2500;
constexpr Global<uint32_t> lastEditorAction{0x9e9928};

void readKey(bool held, bool& flag, int32_t& level) {
    if (!held)
        return;
    flag = true;
    // carInput takes 10 off before this adds 50, so a held key climbs 50, 90, 130 and on to 255.
    level = std::min(level + 50, 255);
}

void readDrivingKeys(PlayerCar& car) {
    CarKeys& keys = car.keys;
    KeyLevels& levels = car.keyLevels;
    // A reversed car swaps the flags in pairs, but the levels go on following the key that is
    // really held.
    readKey(raceKey(VK_UP), car.reversed ? keys.backward : keys.forward, levels.forward);
    readKey(raceKey(VK_DOWN), car.reversed ? keys.forward : keys.backward, levels.backward);
    readKey(steersLeft(), car.reversed ? keys.right : keys.left, levels.left);
    readKey(steersRight(), car.reversed ? keys.left : keys.right, levels.right);

    if (timeGetTime() - theKeyInverters->invertedAt > inversionMilliseconds)
        theKeyInverters->inverted = false;
}

bool editorKey(char key) {
    // The key is tested first, and a key kept down repeats its action about every 300 ms.
    if (!raceKey(key) || timeGetTime() - *lastEditorAction <= 300)
        return false;
    *lastEditorAction = timeGetTime();
    return true;
}

void editCoins(Coins& coins, const Frame& here) {
    if (editorKey('Z'))
        addCoin(coins, here.position, here.up);
    if (editorKey('A'))
        dropLastCoin(coins);
    if (editorKey('S'))
        dropNearestCoins(coins);
    if (editorKey('D'))
        lowerCoins(coins);
}

void editMobiles(Mobiles& mobiles, const Frame& here) {
    if (editorKey('Z'))
        placeMobile(mobiles, here.position, here.up);
    if (editorKey('S'))
        dropNearestMobiles(mobiles);
    if (editorKey('D'))
        lowerNearest(mobiles);
    if (editorKey('E'))
        dropLastMobile(mobiles);
    if (editorKey('X'))
        dumpEffects(mobiles);
}

}  // namespace

void saveEditedCoins() {
    if (app().coinEditor && editorKey('X'))
        saveCoins(*theCoins);
}

void carInput(PlayerCar& car) {
    CarKeys& keys = car.keys;
    keys.forward = keys.backward = keys.left = keys.right = false;
    keys.spare[0] = keys.spare[1] = keys.moreSpare[0] = false;
    KeyLevels& levels = car.keyLevels;
    for (int32_t* level : {&levels.forward, &levels.backward, &levels.left, &levels.right})
        *level = std::max(*level - 10, 0);
    if (app().mayDrive)
        readDrivingKeys(car);

    carUpdate(car);

    if (app().coinEditor)
        editCoins(*theCoins, car.frame);
    if (theMobiles->editorOn)
        editMobiles(*theMobiles, car.frame);
}

}  // namespace vantorel
