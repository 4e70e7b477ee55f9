/*
 * Applies what items do to the bots driven here: hits, clouds, boosts and coins. A hit passes the
 * shield, then the chance to dodge, and only then stuns; each outcome is reported to the HUD and,
 * in a net game, to the peers. The results are times and flags in the bot's `Drive`, which the
 * driving code reads in its next steps.
 */
#include "client/game/bots/bot_hits.h"

#include "client/game/bots/drive.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/weapons.h"
#include "client/game/online/peer_signals.h"
#include "client/host/log.h"
#include "client/host/system.h"

namespace vantorel::bots {
namespace {

using namespace weaponKind;

constexpr uint32_t weaponLockMs = 5000;

struct HitEffect {
    uint32_t stunMs;
    float spin;
    float speedKept;  ///< With none, the bot stands for as long as it is stunned.
};

constexpr HitEffect effectOf(int32_t kind) {
    switch (kind) {
    case strike:
    case weaponLock: return {1500, 0, 0};
    case missile: return {2000, 6.3f, 0};
    case bomb: return {1200, 3.1f, 0};
    case monkeyBall: return {1500, 4, 0};
    case mine: return {700, 6.3f, 0.4f};
    case keyInverter: return {2000, 1.5f, 0.4f};
    default: return {800, 0, 0.5f};
    }
}

// Online the report also goes out to the others; the local HUD is told in either case.
void report(int32_t kind, int32_t attacker, int32_t slot) {
    if (app().netMode)
        sendCrashReport(gameClient(), kind, attacker, slot);
    client::pushPosition(*theRaceHud, attacker, slot, kind);
}

void notify(int32_t kind, int32_t attacker, int32_t slot) {
    report(kind, attacker, slot);
    // The message about a hit appears only for the player at this machine who caused it.
    if (attacker == app().localSlot)
        addItemMessage(*theItemMessages, kind, slot);
}

/// The shield is no help against what lies on the road.
bool shieldStops(int32_t kind) {
    return kind != mine && kind != keyInverter && kind != piggyBank;
}

bool dodges(int32_t kind) {
    if (kind == strike || kind == weaponLock)
        return race.chance(app().car.strikeDodgeChance);
    return kind == missile && race.chance(app().car.missileLuckChance);
}

// The boost is cancelled so that it cannot set the speed again during the stun. A mine at a speed
// of 2000 leaves 800 and the bot rolls on spinning, while a missile leaves 0 and sets `stopped`.
void stun(Drive& drive, int32_t kind, uint32_t now) {
    const HitEffect effect = effectOf(kind);
    drive.boostUntil = 0;
    drive.stunnedUntil = now + effect.stunMs;
    drive.stopped = effect.speedKept == 0;
    drive.spin = effect.spin;
    drive.speed *= effect.speedKept;
    if (kind == weaponLock)
        drive.weaponsBlockedUntil = now + weaponLockMs;
}

Drive* stillRacing(int32_t slot) {
    Drive* drive = mineToDrive(slot);
    return drive && !drive->finished ? drive : nullptr;
}

// Null for the owner, for team mates and for bots that have finished, so one test covers all who
// cannot be hit.
Drive* racingRivalOf(int32_t owner, int32_t slot) {
    return slot != owner && !sameTeam(owner, slot) ? stillRacing(slot) : nullptr;
}

}  // namespace

bool itemHit(int32_t slot, int32_t kind, int32_t attacker) {
    const uint32_t now = timeGetTime();
    Drive* drive = stillRacing(slot);
    // A bot that is already stunned is not stunned again, keeps its shield, and nothing is
    // reported. The answer still tells whether the slot is a bot of ours.
    if (!drive || now < drive->stunnedUntil)
        return myBot(slot);

    // The shield is tried before the dodge, so it is used up even when luck might have been
    // enough.
    if (drive->shield && shieldStops(kind)) {
        drive->shield = false;
        // A stopped or dodged item is reported as `shield` and not as its own kind.
        notify(shield, attacker, slot);
        logDebug("bots: %u's shield stopped item %u of %u", slot, kind, attacker);
    } else if (dodges(kind)) {
        notify(shield, attacker, slot);
    } else {
        stun(*drive, kind, now);
        notify(kind, attacker, slot);
        logDebug("bots: %u hit by item %u of %u", slot, kind, attacker);
    }
    return true;
}

int32_t touching(Vec3 point, float radius, int32_t owner) {
    // Before the race has started the loop does not run and nobody is touched. Of several bots in
    // reach the lowest slot is answered.
    for (int32_t slot = 0; race.started && slot < racerSlotCount; ++slot)
        if (const Drive* drive = racingRivalOf(owner, slot);
            drive && racerAt(slot).inUse && distance(drive->position, point) < radius)
            return slot;
    return nobody;
}

void cloudArrived(int32_t firer, uint32_t milliseconds) {
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (Drive* drive = racingRivalOf(firer, slot))
            drive->blindUntil = timeGetTime() + milliseconds;
}

void boost(int32_t slot) {
    if (Drive* drive = stillRacing(slot)) {
        startBoost(*drive, timeGetTime());
        logDebug("bots: %u boosts", slot);
    }
}

void giveCoins(int32_t slot, uint32_t coins) {
    // Finished bots still receive coins, unlike boosts and hits.
    if (Drive* drive = mineToDrive(slot))
        drive->coins += static_cast<int32_t>(coins);
}

void piggyHit(int32_t slot, int32_t owner) {
    Drive* drive = mineToDrive(slot);
    if (!drive)
        return;
    report(piggyBank, owner, slot);
    // Takes all the coins and leaves 0 in one step, so a second bank finds nothing. A negative
    // balance counts as 0, since the cast would turn it into a huge number.
    const auto coins = static_cast<uint32_t>(std::max(std::exchange(drive->coins, 0), 0));
    vantorel::piggyCoins(slot, owner, coins, sendPiggyCoins(slot, owner, coins));
    logDebug("bots: %u drove into the Piggy Bank of %u: %u coins to them", slot, owner, coins);
}

}  // namespace vantorel::bots
