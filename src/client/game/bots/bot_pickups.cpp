// What a bot collects on its way.
#include "client/game/bots/drive.h"
#include "client/game/hud/missions.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death.h"
#include "client/host/log.h"

namespace vantorel::bots {
namespace {

constexpr float reach = 100;
constexpr uint32_t coinRespawnMs = 20'000;
constexpr uint32_t mobileRespawnMs = 2000;

bool reaches(const Drive& drive, Vec3 point) {
    const Vec3 offset = point - drive.position;
    // Squares are compared, which saves the root: an offset of 60 and 70 gives 8500, below 10000,
    // and is in reach.
    return dot(offset, offset) < reach * reach;
}

// With a capacity of 10, the three listed cars hold 15 coins and the others 10.
int32_t purseSize(int16_t car) {
    const bool roomy = car == 1007 || car == 1011 || car == 1012;
    return app().coinCapacity + (roomy ? 5 : 0);
}

// The bot's own count comes from its drive and the others' from their records. sameTeam is false
// for the bot's own slot, so it is not counted twice.
int32_t objectsWithTeam(const Drive& drive) {
    int32_t total = drive.missionObjects;
    for (const RacerRecord& racer : racers())
        if (racer.inUse && sameTeam(drive.slot, slotOf(racer)))
            total += racer.missionObjects;
    return total;
}

}  // namespace

// The range check on the kind also guards the index into missionRewards.
bool missionOn() {
    return theMissions->kind >= 0 && theMissions->kind < missionKindCount && theMissions->goal > 0;
}

void takeMissionObjects(Drive& drive, uint32_t now) {
    if (!app().rules.itemRace || !missionOn())
        return;
    const std::span<Mobile> mobiles = theMobiles->rows();
    for (size_t row = 0; row < mobiles.size(); ++row) {
        if (reaches(drive, mobiles[row].object.spawnPosition) && drive.mobileTimes.due(row, now)) {
            drive.mobileTimes.waitUntil(row, now + mobileRespawnMs);
            // The count is copied to the record because team mates add it up from there.
            racerAt(drive.slot).missionObjects = static_cast<int16_t>(++drive.missionObjects);
        }
    }
    // The whole team's objects count towards the goal, so a bot can complete the mission with
    // objects that others took. A result other than zero keeps it from being completed again.
    if (const int32_t total = objectsWithTeam(drive);
        drive.missionResult == 0 && total >= theMissions->goal) {
        drive.missionResult = missionRewards[theMissions->kind];
        logDebug("bots: %d completed the mission (%d objects)", drive.slot, total);
    }
}

void takeCoins(Drive& drive, uint32_t now) {
    const std::span<TrackObjectRecord> coins = theCoins->rows();
    for (size_t row = 0; row < coins.size(); ++row) {
        if (coins[row].respawns && reaches(drive, coins[row].spawnPosition) &&
            drive.coinTimes.due(row, now)) {
            drive.coinTimes.waitUntil(row, now + coinRespawnMs);
            drive.coins += race.chance(app().car.extraCoinChance) ? 2 : 1;
        }
    }
    // The cap is applied after the coins are added, and a capacity of zero means no cap at all.
    if (app().coinCapacity > 0)
        drive.coins = std::min(drive.coins, purseSize(botInSlot(drive.slot)->car));
}

void startBoost(Drive& drive, uint32_t now) {
    // A bonus of 50 makes the boost last 800 + 400 = 1200 ms.
    drive.boostUntil = now + 800 + 8 * static_cast<uint32_t>(app().car.boosterTimeBonus);
}

void takeBoosters(Drive& drive, uint32_t now) {
    const auto touched = [&](const TrackObjectRecord& item) {
        return item.active && reaches(drive, item.position);
    };
    // Several boosters touched at once count as one.
    if (std::ranges::none_of(theBoosterItems->rows(), touched))
        return;
    // In item death a booster heals the bot and does not speed it up.
    if (itemDeath::on())
        itemDeath::heal(drive.slot);
    else
        startBoost(drive, now);
}

}  // namespace vantorel::bots
