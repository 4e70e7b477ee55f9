// The bots' race frame.
#include "client/game/bots/bots.h"
#include "client/game/bots/drive.h"
#include "client/game/modes/item_death.h"
#include "client/game/modes/time_attack.h"
#include "client/game/track/checkpoints.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "os/process.h"
#include "os/text.h"

namespace vantorel::bots {
namespace {

constexpr uint32_t summaryInterval = 2000;

/// The clock at the race's set-up; VANTOREL_TEST_BOT_SEED=N gives N instead, so that a test races the bots
/// with the same draws each time.
uint32_t raceSeed(uint32_t now) {
    static const std::optional<std::string> seed = os::environment("VANTOREL_TEST_BOT_SEED");
    return seed ? static_cast<uint32_t>(leadingInt(*seed)) : now;
}

void logSummary(const CheckpointBlock& gates) {
    float lap = 0;
    for (int32_t i = 0; i < gates.count; ++i)
        lap += distance(gates.recordAt(i).position, gates.recordAt((i + 1) % gates.count).position);
    logDebug("bots: map %u, %d checkpoints, a lap %.0f long; my speed %.0f a second", app().mapIndex,
             gates.count, lap, length(localRacer().netVelocity));
}

// The order matters: joinPath reads the level through the slot and measures from the position, and
// its draw of a line comes before the draws of the weapons.
void setUp(Drive& drive, int32_t slot) {
    drive.slot = slot;
    drive.started = true;
    drive.position = racerAt(slot).startPlace;
    // Slots 0, 1 and 2 get 1, 0.985 and 0.97, then it repeats, so that bots of one level do not
    // all drive at the same speed.
    drive.speedFactor = 1 - 0.015f * static_cast<float>(slot % 3);
    joinPath(drive);
    if (app().rules.itemRace)
        drawWeapons(drive);
}

/// Still racing, in a race that is still on.
bool racing(const Drive& drive) {
    return race.started && !app().resultsShown && !drive.finished;
}

void step(Drive& drive, float seconds, uint32_t now) {
    // Zero stands for a delay not drawn yet; the shortest in the skill table is 150, so it is
    // drawn once. Level 1 waits between 250 and 599 ms.
    if (drive.startDelay == 0)
        drive.startDelay = drive.skill().startDelay + race.random(drive.skill().startDelaySpread);
    // racing comes first because startedAt means nothing before the start. The unsigned difference
    // stays right when the clock wraps.
    if (racing(drive) && now - race.startedAt >= drive.startDelay)
        driveOn(drive, seconds, now);
    if (racing(drive))
        takeMissionObjects(drive, now);
    takeCoins(drive, now);
    if (drive.shield && drive.shieldUntil < now)
        drive.shield = false;
    // The latest of the three times decides: with 5000, 7200 and 0 the bot chooses again from 7200
    // on.
    if (now >= std::max({drive.nextWeaponDecision, drive.stunnedUntil, drive.weaponsBlockedUntil}))
        decideOnWeapon(drive, now);
    // A running boost is not prolonged; boosters are looked at again once it has ended.
    if (app().rules.boosterPickups && racing(drive) && now >= drive.boostUntil)
        takeBoosters(drive, now);
}

/// Each bot in turn is set up, driven and shown, so that the random numbers come in that order.
void driveBot(Drive& drive, int32_t slot, float seconds, uint32_t now) {
    // The velocity is the way covered in this frame over its length. A frame of no length gives
    // zero, which avoids the division.
    const auto sendFrom = [&](Vec3 before) {
        sendSignal(drive, seconds > 0 ? (drive.position - before) / seconds : Vec3{});
    };
    // A bot that is out stands still but goes on sending, with zero velocity. One not yet set up
    // is let through, since it has no place to send.
    if (drive.started && (timeAttack::out(slot) || itemDeath::down(slot))) {
        drive.speed = 0;
        return sendFrom(drive.position);
    }
    if (!drive.started)
        setUp(drive, slot);
    // Taken after the set-up, so that being put on the grid does not show as speed.
    const Vec3 before = drive.position;
    step(drive, seconds, now);
    sendFrom(before);
}

}  // namespace

// Gives null also for one of this client's bots before its set-up, so callers never see a drive
// without a path.
Drive* mineToDrive(int32_t slot) {
    return myBot(slot) && race.drives[slot].started ? &race.drives[slot] : nullptr;
}

Vec3 whereIs(int32_t slot) {
    return myBot(slot) ? race.drives[slot].position : racerAt(slot).position;
}

bool isRacingHuman(const RacerRecord& racer) {
    return racer.inUse && !racer.finished && !botInSlot(slotOf(racer))->present;
}

void raceFrame(float seconds) {
    const uint32_t now = timeGetTime();
    // The first race frame after the waiting room throws away all state of the last race, drives
    // and lap recorder included.
    if (!race.setUp) {
        race = {};
        race.setUp = true;
        // The generator only shifts and xors, so a state of zero would stay zero for ever. Setting
        // the lowest bit prevents that: a seed of 42 becomes 43.
        race.randomState = raceSeed(now) | 1;
    }
    // Laps are recorded on every client, so this comes before the return for those that are not
    // room master.
    race.recorder.record(now);
    if (!localRacer().roomMaster || !localRacer().mapLoaded)
        return;
    const CheckpointBlock& gates = currentBlock(*theCheckpoints);
    if (gates.count < 2)
        return;

    // The start time is taken once, in the first frame in which driving is allowed.
    if (app().mayDrive && !std::exchange(race.started, true))
        race.startedAt = now;
    if (now - race.summaryAt > summaryInterval) {
        race.summaryAt = now;
        logSummary(gates);
    }
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (myBot(slot) && racerAt(slot).inUse)
            driveBot(race.drives[slot], slot, seconds, now);
}

void finishNow(int32_t slot) {
    if (Drive* drive = mineToDrive(slot); drive && !drive->finished)
        finish(*drive, timeGetTime());
}

}  // namespace vantorel::bots
