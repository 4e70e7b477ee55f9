// Every client, this one included, sees a bot through racing signals, as it sees a person.
#include "client/game/bots/drive.h"
#include "client/game/modes/item_death.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/race_progress.h"
#include "client/host/system.h"

namespace vantorel::bots {
namespace {

constexpr float unitsPerCarSpeed = 53.75f;

int32_t progressOf(const Drive& drive) {
    if (drive.finished)
        return drive.finishKey;
    const CheckpointBlock& gates = currentBlock(*theCheckpoints);
    const Vec3 next = gates.recordAt(drive.checkpoint % gates.count).position;
    return progressKey(drive.lap, drive.checkpoint, -distance(drive.position, next));
}

racingSignal signalOf(const Drive& drive, Vec3 velocity) {
    const RacerRecord& me = localRacer();
    // Once the race end has decided the places, a bot that never finished has one too, and must keep it.
    const int32_t decidedPlace = racerAt(drive.slot).finalPlace;
    racingSignal signal{.up = {0, 1, 0},
                        .position = drive.position,
                        .slot = static_cast<uint32_t>(drive.slot),
                        .shadowScale = me.shadowScale,
                        .speed = drive.speed / unitsPerCarSpeed,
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
                        .timeStamp = timeGetTime()};
    // The heading turned by the spin of a hit, about the vertical.
    const float cos = std::cos(drive.yaw), sin = std::sin(drive.yaw);
    const Vec3 h = drive.heading;
    const Vec3 turned{h.x * cos - h.z * sin, h.y, h.x * sin + h.z * cos};
    signal.direction = headingOf(turned);
    signal.across = across(turned);
    return signal;
}

}  // namespace

void sendSignal(Drive& drive, Vec3 velocity) {
    const racingSignal signal = signalOf(drive, velocity);
    sendBotSignal(gameClient(), signal);
    localRacingSignal(signal);
}

}  // namespace vantorel::bots
