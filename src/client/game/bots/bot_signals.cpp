// Every client, this one included, sees a bot through racing signals, as it sees a person.
#include "client/engine/collision/collision.h"
#include "client/game/bots/drive.h"
#include "client/game/modes/item_death.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/race_progress.h"

namespace vantorel::bots {
namespace {

constexpr float unitsPerCarSpeed = 53.75f;
/// How far the other players' guess may be from a bot.
constexpr float toleratedError = 30;
/// The path cuts across humps, dips and banks. Ground within this height of it is the road.
constexpr float roadBand = 120;

int32_t progressOf(const Drive& drive) {
    if (drive.finished)
        return drive.finishKey;
    const CheckpointBlock& gates = currentBlock(*theCheckpoints);
    const Vec3 next = gates.at(drive.checkpoint % gates.count).position;
    return progressKey(drive.lap, drive.checkpoint, -distance(drive.position, next));
}

void standOnRoad(racingSignal& signal) {
    float rayLength = rayReach;
    groundWorld(*theWorld, signal.groundHeight, rayLength, signal.groundNormal,
                signal.position + Vec3{0, roadBand, 0}, {0, -1, 0});
    signal.airborne = signal.groundHeight == noGround || signal.position.y - signal.groundHeight > roadBand;
    if (signal.airborne)
        return;
    signal.position.y = signal.groundHeight;
    if (signal.groundNormal.y > 0.5f)
        signal.up = signal.groundNormal;
}

racingSignal signalOf(const Drive& drive, Vec3 velocity, uint32_t now) {
    const RacerRecord& me = localRacer();
    // Once the race end has decided the places, a bot that never finished has one too, and must keep it.
    const int32_t decidedPlace = racerAt(drive.slot).finalPlace;
    racingSignal signal{.up = {0, 1, 0},
                        .position = drive.position,
                        .slot = static_cast<uint32_t>(drive.slot),
                        .shadowScale = me.shadowScale,
                        .speed = drive.speed / unitsPerCarSpeed,
                        .targetSlot = drive.slot,
                        .progress = progressOf(drive),
                        .finished = drive.finished,
                        .shieldUp = drive.shield,
                        .hitPoints = itemDeath::on() ? itemDeath::hpOf(drive.slot) : me.hitPoints,
                        .shield = me.energy,
                        .mapLoaded = true,
                        .finishSeconds = drive.finishTime.seconds,
                        .finishMinutes = drive.finishTime.minutes,
                        .finishSixtieths = drive.finishTime.sixtieths,
                        .finalPlace = decidedPlace != 0 ? decidedPlace : drive.place,
                        .missionObjects = static_cast<int16_t>(drive.missionObjects),
                        .missionReward = drive.missionResult,
                        .velocity = velocity,
                        .timeStamp = now};
    standOnRoad(signal);
    const Vec3 look = drive.facing * std::cos(drive.yaw) - across(drive.facing) * std::sin(drive.yaw);
    signal.across = headingOf(cross(signal.up, look));
    signal.direction = cross(signal.across, signal.up);
    return signal;
}

/// The rule of the player's own signals: at the interval, and whenever the guess has gone astray.
bool peersNeed(const Drive& drive, const racingSignal& signal, uint32_t now) {
    const Broadcast& last = drive.broadcast;
    const float age = static_cast<float>(now - last.sentAt) / 1000;
    const bool spinning = drive.yaw != 0 && age >= 0.1f;
    return age >= gameClient().racingSignalInterval || spinning || drive.shield != last.shield ||
           drive.finished != last.finished ||
           distance(last.position + last.velocity * age, signal.position) > toleratedError;
}

}  // namespace

void sendSignal(Drive& drive, Vec3 velocity, uint32_t now) {
    const racingSignal signal = signalOf(drive, velocity, now);
    if (app().netMode && peersNeed(drive, signal, now)) {
        drive.broadcast = {now, signal.position, velocity, drive.shield, drive.finished};
        sendBotSignal(gameClient(), signal);
    }
    localRacingSignal(signal);
}

}  // namespace vantorel::bots
