// The weapons that a bot carries, and when it uses them.
#include "client/game/bots/drive.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/missiles.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/object_pools.h"
#include "client/host/log.h"

namespace vantorel::bots {
namespace {

using namespace weaponKind;

// Entries 0 to 9 of App::weapons are open to the draw, and 0 to 11 with the extra weapons on.
constexpr int32_t stockEntries = 10;
constexpr int32_t entriesWithExtras = 12;
constexpr int32_t fourthWeaponChance = 30;

/// Beyond this, racers are out of a bot's mind; with no person that near, nobody would see it fight.
constexpr float awareness = 6000;
constexpr float chaseRange = 1200;
constexpr float missileAlarm = 2500;
/// Between the clouds of all bots together.
constexpr uint32_t cloudInterval = 12'000;

// Shared by all bots and not part of Race, so a new race does not reset it.
uint32_t lastCloudAt = 0;

// What a bot sees at the moment of one decision; survey builds it anew each time.
struct Situation {
    bool threatened = false;
    bool humanNear = false;
    bool someoneAhead = false;
    int32_t aimTarget = nobody;
    int32_t chaser = nobody;
};

bool missileClosesIn(const Drive& drive) {
    return std::ranges::any_of(firstEntries(theMissiles->entries, theMissiles->count),
                               [&](const Missile& shot) {
                                   return shot.active && shot.target == drive.slot &&
                                          distance(shot.position, drive.position) < missileAlarm;
                               });
}

Situation survey(const Drive& drive) {
    Situation seen{.threatened = missileClosesIn(drive)};
    // The range is 3000 plus 700 per level, so 4400 at level 2. It shrinks to the gap of each
    // target found, which leaves the nearest one at the end; nearestBehind does the same for the
    // chaser.
    float aimRange = static_cast<float>(app().car.targetRangeLevel) * 700 + 3000;
    float nearestBehind = chaseRange;
    for (const RacerRecord& racer : racers()) {
        const int32_t slot = slotOf(racer);
        if (!racer.inUse || racer.finished || slot == drive.slot)
            continue;
        const Vec3 offset = whereIs(slot) - drive.position;
        const float gap = length(offset);
        // Noted before team mates are skipped, because a person on the bot's own team can see it
        // fight too.
        seen.humanNear |= isRacingHuman(racer) && gap < awareness;
        if (sameTeam(drive.slot, slot))
            continue;

        // The cosine of the angle between the heading and the direction to the racer: 1 is
        // straight ahead, and below 0 is behind.
        const float alignment = dot(normalized(offset), drive.heading);
        seen.someoneAhead |= alignment > 0 && gap < awareness;
        // The aim is a cone of about 16 degrees to each side, or about 32 for a racer closer than
        // 500. A gap below 1 is left out, as it gives no usable direction.
        if (gap >= 1 && gap < aimRange && alignment > (gap < 500 ? 0.85f : 0.96f)) {
            aimRange = gap;
            seen.aimTarget = slot;
        } else if (alignment < 0 && gap < nearestBehind) {
            nearestBehind = gap;
            seen.chaser = slot;
        }
    }
    return seen;
}

/// False without a target.
bool fire(const Drive& drive, int32_t kind, int32_t target, Vec3 point = {}) {
    if (target == nobody)
        return false;
    const ItemAttack attack = ItemAttack::at(kind, drive.slot, target, point);
    // The others are told only in a net game, but the attack takes effect here in either case.
    if (app().netMode)
        sendItemAttack(gameClient(), attack);
    localItemAttack(attack);
    return true;
}

bool tryShield(Drive& drive, const Situation& seen, uint32_t now) {
    // Chance in percent of raising the shield with no missile near: 5 while hit points are not
    // low, otherwise 60 with a chaser and 25 without. A missile closing in needs no draw.
    const int32_t caution = !itemDeath::lowHp(drive.slot) ? 5 : seen.chaser != nobody ? 60 : 25;
    if (drive.shield || !(seen.threatened || race.chance(caution)))
        return false;
    drive.shield = true;
    drive.shieldUntil = now + *shieldTime;
    return true;
}

bool tryCloud(const Drive& drive, const Situation& seen, uint32_t now) {
    // Needs a rival ahead, then one draw in six, then the common interval. The time is noted only
    // when all three hold, so a failed draw does not hold back the other bots.
    if (!seen.someoneAhead || race.random(6) != 0 || now - lastCloudAt < cloudInterval)
        return false;
    lastCloudAt = now;
    return fire(drive, cloud, drive.slot);
}

bool tryWeapon(Drive& drive, int32_t kind, const Situation& seen, uint32_t now) {
    if (kind == shield)
        return tryShield(drive, seen, now);
    // Lays the weapon on the path ahead, on average in one of `oneIn` decisions. The bot's own
    // slot is the target, so fire does not fail for want of one.
    const auto lay = [&](bool wanted, uint32_t oneIn, float reach) {
        return wanted && race.random(oneIn) == 0 && fire(drive, kind, drive.slot, ahead(drive, reach));
    };
    switch (kind) {
    case strike:
    case missile:
    // These need a target in the aim cone, and a blinded bot does not aim.
    case weaponLock: return now >= drive.blindUntil && fire(drive, kind, seen.aimTarget);
    // Meant for the chaser and dropped where the bot is now.
    case bomb: return fire(drive, kind, seen.chaser, drive.position);
    case monkeyBall: return fire(drive, kind, seen.chaser);
    case salvo: return seen.someoneAhead && race.random(2) == 0 && fire(drive, kind, drive.slot);
    case mine: return lay(seen.someoneAhead, 3, 3000);
    case keyInverter: return lay(seen.someoneAhead, 3, 4000);
    case piggyBank: return lay(seen.someoneAhead, 3, 3500);
    case booster: return lay(now >= drive.boostUntil, 2, 1500);
    case cloud: return tryCloud(drive, seen, now);
    default: return false;
    }
}

}  // namespace

int32_t costOf(int32_t entry) {
    return app().weapons[entry].cost;
}

int32_t typeOf(int32_t entry) {
    return app().weapons[entry].itemNumber;
}

int32_t reloadOf(int32_t entry) {
    return app().weapons[entry].reloadMs;
}

// Each number let through here has its case in tryWeapon; one without would take up a key and
// never be used.
bool usableByBots(int32_t itemNumber) {
    constexpr int32_t stock[] = {strike, missile, bomb,        monkeyBall, salvo,
                                 shield, mine,    keyInverter, weaponLock, booster};
    if (itemNumber == piggyBank || itemNumber == cloud)
        return extraWeaponsOn();
    return std::ranges::count(stock, itemNumber) > 0;
}

void drawWeapons(Drive& drive) {
    std::vector<int32_t> candidates;
    for (int32_t entry = 0; entry < (extraWeaponsOn() ? entriesWithExtras : stockEntries); ++entry)
        if (usableByBots(typeOf(entry)) && costOf(entry) > 0)
            candidates.push_back(entry);

    for (int32_t key = 1; key <= keySlotCount && !candidates.empty(); ++key) {
        // The last key is filled in only 30 of 100 cases; the earlier ones are filled as long as
        // candidates remain.
        if (key == keySlotCount && !race.chance(fourthWeaponChance))
            break;
        const auto drawn = candidates.begin() + race.random(candidates.size());
        drive.weapons.push_back({*drawn});
        // Removed from the candidates, so a bot does not carry the same entry twice.
        candidates.erase(drawn);
    }
}

void decideOnWeapon(Drive& drive, uint32_t now) {
    // Better bots decide more often: level 0 waits 1900 to 2699 ms, level 2 only 1400 to 2199.
    drive.nextWeaponDecision = now + 1900 + race.random(800) - 250 * drive.level();
    const Situation seen = survey(drive);
    const auto ready = [&](const CarriedWeapon& weapon) {
        return costOf(weapon.entry) <= drive.coins && now >= weapon.readyAt;
    };
    // Called only after a weapon was really used, so a failed try costs neither coins nor reload
    // time.
    const auto spend = [&](CarriedWeapon& weapon) {
        drive.coins -= costOf(weapon.entry);
        weapon.readyAt = now + static_cast<uint32_t>(reloadOf(weapon.entry));
    };
    // With nobody to see it fight, a bot only raises its shield against a missile, and says nothing.
    if (!seen.humanNear) {
        const auto shieldWeapon = std::ranges::find_if(drive.weapons, [&](const CarriedWeapon& weapon) {
            return typeOf(weapon.entry) == shield && ready(weapon);
        });
        if (seen.threatened && !drive.shield && shieldWeapon != drive.weapons.end()) {
            drive.shield = true;
            drive.shieldUntil = now + *shieldTime;
            spend(*shieldWeapon);
        }
        return;
    }
    // The order in which the weapons were drawn is their priority. One that is not ready or finds
    // no use passes the turn on, and the first that is used ends the decision.
    for (CarriedWeapon& weapon : drive.weapons) {
        const int32_t entry = weapon.entry;
        if (!ready(weapon) || !tryWeapon(drive, typeOf(entry), seen, now))
            continue;
        spend(weapon);
        logDebug("bots: %d uses weapon %d (type %u), %d coins left", drive.slot, entry, typeOf(entry),
                 drive.coins);
        return;
    }
}

}  // namespace vantorel::bots
