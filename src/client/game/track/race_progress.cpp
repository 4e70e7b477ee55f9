/*
 * Follows the player's car through the checkpoint gates, counts its laps and gives the racers
 * their places. While the checkpoints are on, raceProgress lets followCheckpoints put a lost,
 * fallen or overturned car back, move the checkpoint over the gates, begin a lap at the end of the
 * block, and then finish the race or renew the progress key. The order matters, since later steps
 * read the checkpoint that earlier ones may have changed. The key folds lap, checkpoint and
 * distance into one number, by which rankRacers sorts the racers at intervals.
 */
#include "client/game/track/race_progress.h"

#include "client/engine/audio/sound.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/weapons.h"
#include "client/game/track/sound_keys.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/runtime/trace.h"
#include "client/state/player_car.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vantorel {
namespace {

constexpr float lostDistance = 20000;
constexpr uint32_t upsideDownMilliseconds = 1500;
constexpr uint32_t rankingInterval = 100;

constexpr Global<uint32_t> lastRanking{0x9e9c6c};
// Empty while the car is not overturned; otherwise the time at which that was first seen.
std::optional<uint32_t> upsideDownSince;

void playAt(Global<bool> key, std::string_view file) {
    playPlainSound(file, key.get());
}

/// Stretches where a fallen car would fall again from its own checkpoint.
struct Detour {
    // Both ends belong to the stretch: on map 5, a fall at any checkpoint from 70 to 76 restarts
    // at 68.
    int32_t map, first, last, restart;
};
constexpr Detour detours[] = {{5, 70, 76, 68},     {5, 32, 33, 34},  {10, 49, 50, 47}, {11, 112, 112, 113},
                              {11, 118, 127, 113}, {13, 44, 44, 42}, {13, 77, 79, 72}};

void takeDetour(RacerRecord& racer, const CheckpointBlock& block) {
    const auto detour = std::ranges::find_if(detours, [&](const Detour& stretch) {
        return stretch.map == app().mapIndex && racer.checkpoint >= stretch.first &&
               racer.checkpoint <= stretch.last;
    });
    // On a shorter list than the map's own, a restart past its end would count a lap for the fall.
    if (detour != std::end(detours))
        racer.checkpoint = std::min(detour->restart, block.count - 1);
}

bool hasLainUpsideDown(const RacerRecord& racer) {
    // An up.y below -0.3 is a tilt of more than about 107 degrees, so a car lying on its side does
    // not count.
    if (racer.finished || !app().mayDrive || racer.axes.up.y >= -0.3f) {
        upsideDownSince.reset();
        return false;
    }
    if (!upsideDownSince)
        upsideDownSince = timeGetTime();
    return timeGetTime() - *upsideDownSince > upsideDownMilliseconds;
}

void putBackIfNeeded(Checkpoints& checkpoints, const CheckpointBlock& block, RacerRecord& racer) {
    App& game = app();
    if (checkpoints.autoAdvance) {
        // The old checkpoint is compared and then raised: with 100 gates, 89 becomes 90 and the
        // advance goes on, then 90 becomes 91 and it ends.
        checkpoints.autoAdvance = racer.checkpoint++ < block.count - 10;
        resetToCheckpoint(checkpoints);
    }
    const bool driving = !racer.finished && game.mayDrive && !thePlayerCar->blownUp;
    if (driving && distance(racer.position, block.recordAt(racer.checkpoint).position) > lostDistance) {
        game.wrongWay = true;
        traceConsole(lastPlaneTrace, racer.checkpoint);
        resetToCheckpoint(checkpoints);
    }
    // Unlike the distance test above, this one does not ask whether the racer is driving, so a
    // finished car that falls is brought back too.
    if (racer.position.y < game.fallHeight) {
        traceConsole(lastPlaneTrace, racer.checkpoint);
        // Comes after the trace, which reports where the car fell, and before the reset, which
        // needs the new checkpoint.
        takeDetour(racer, block);
        resetToCheckpoint(checkpoints);
    }
    if (hasLainUpsideDown(racer)) {
        // Starts the wait over; with the old time kept, a car still overturned on the next call
        // would be put back again at once.
        upsideDownSince.reset();
        log("race: upside down on map %d at checkpoint %d, back on it", game.mapIndex, racer.checkpoint);
        resetToCheckpoint(checkpoints);
    }
}

/// One map has two lower routes that run at right angles to the gates above them.
Vec3 wayForward(const CheckpointRecord& gate, const RacerRecord& racer) {
    // For a gate that looks along (0, 0, 1), sign 1 gives (-1, 0, 0) and sign -1 gives (1, 0, 0).
    const auto sideDirection = [&](float sign) { return normalized(cross(gate.look, {0, sign, 0})); };
    if (app().mapIndex == 9 && gate.position.y > racer.position.y) {
        if (racer.checkpoint == 33)
            return sideDirection(1);
        if (racer.checkpoint == 20)
            return sideDirection(-1);
    }
    return gate.look;
}

void passGates(Checkpoints& checkpoints, const CheckpointBlock& block, RacerRecord& racer) {
    const CheckpointRecord& gate = block.recordAt(racer.checkpoint);
    app().wrongWay = dot(wayForward(gate, racer), racer.axes.look) < 0;
    // Both distances belong to the checkpoint as it is on entry, before either step below changes
    // it.
    checkpoints.pastCurrent = gate.distancePast(racer.position);
    checkpoints.pastPrevious = block.recordAt(racer.checkpoint - 1).distancePast(racer.position);
    if (checkpoints.pastCurrent > 0 && !app().jumpPadFlight) {
        traceConsole(planePassedTrace, racer.checkpoint);
        ++racer.checkpoint;
    }
    // Falling behind the previous gate takes one checkpoint back. The bound of 2 leaves at least
    // 1, so driving backwards cannot undo a lap.
    if (checkpoints.pastPrevious < 0 && racer.checkpoint >= 2)
        --racer.checkpoint;
}

void beginLap(Checkpoints& checkpoints, RacerRecord& racer) {
    checkpoints.autoAdvance = false;
    racer.checkpoint = 0;
    // With 3 laps, reaching lap 3 announces the last one; reaching 4 plays the ordinary alarm, and
    // followCheckpoints then ends the race.
    if (++racer.lap == app().laps) {
        playAt(lastLapSoundKey, "WAV/map-com-lapalarm2.wav");
        theRaceHud->finalLapBanner = true;
    } else {
        playAt(lapAlarmSoundKey, "WAV/map-com-lapalarm1.wav");
    }
}

void finish(RacerRecord& racer, float pastGate) {
    racer.lap = app().laps;
    // Must be set before finishMe, which adds the finishing bonus to this key.
    racer.progressKey = progressKey(racer.lap, racer.checkpoint, pastGate);
    finishMe();
}

void followCheckpoints(Checkpoints& checkpoints) {
    const App& game = app();
    const CheckpointBlock& block = currentBlock(checkpoints);
    RacerRecord& racer = localRacer();
    if (block.count == 0)
        return;
    putBackIfNeeded(checkpoints, block, racer);
    checkpoints.groundQueriesOff = game.mapIndex == 8 && racer.checkpoint >= 2 && racer.checkpoint <= 12;
    // A finished racer keeps the key that finishMe gave it; going on would overwrite the bonus.
    if (!racer.inUse || racer.finished)
        return;

    passGates(checkpoints, block, racer);
    if (racer.checkpoint >= block.count)
        beginLap(checkpoints, racer);
    if (theRaceHud->raceEnded)
        return;
    if (racer.lap == game.laps + 1 && !game.noFinish)
        finish(racer, checkpoints.pastCurrent);
    else
        racer.progressKey = progressKey(racer.lap, racer.checkpoint, checkpoints.pastCurrent);
}

void rankRacers() {
    App& game = app();
    game.racersInUse = static_cast<int32_t>(std::ranges::count(racers(), true, &RacerRecord::inUse));
    const auto ranked = [&](const RacerRecord& racer) {
        return racer.inUse && slotOf(racer) < game.slotCount;
    };
    for (RacerRecord& racer : racers()) {
        if (!ranked(racer))
            continue;
        // Of two equal keys, the later slot is ahead.
        const auto beaten = std::ranges::count_if(racers(), [&](const RacerRecord& other) {
            return ranked(other) &&
                   std::pair(other.progressKey, &other) < std::pair(racer.progressKey, &std::as_const(racer));
        });
        // With 4 racers in use, the one ahead of the 3 others gets place 1 and the one ahead of
        // nobody gets 4.
        racer.place = game.racersInUse - static_cast<int32_t>(beaten);
    }

    const RacerRecord& me = localRacer();
    if (me.finished && me.place == 1 && me.missionReward != 0)
        theMissions->wonFirstPlace = true;
}

}  // namespace

// Lap 2, checkpoint 15 and 50 past the gate give 20000000 + 1500 + 0.5, cut to 20001500. A
// checkpoint thus weighs as much as a distance of 10000, and a lap as much as 100000 checkpoints.
int32_t progressKey(int32_t lap, int32_t checkpoint, float pastGate) {
    // A sum beyond the key's range, or of a plane value that is no number, has no conversion to it.
    const double key = lap * 1e7 + checkpoint * 100.0 + (std::isfinite(pastGate) ? pastGate / 100.0 : 0);
    return static_cast<int32_t>(std::clamp(key, -2e9, 2e9));
}

void finishMe() {
    RacerRecord& racer = localRacer();
    App& game = app();
    playAt(finishSoundKey, "WAV/map-com-success.wav");
    // Counted before this racer is marked as finished, so the first one home gets racerSlotCount
    // and the next gets one less.
    game.finishValue =
        racerSlotCount - static_cast<int32_t>(std::ranges::count(racers(), true, &RacerRecord::finished));
    game.mayDrive = false;
    game.bounceOffset = 10;
    game.cameraMode = CameraMode::Reverse;
    game.subModeBeforeFinish = std::exchange(game.cameraSubMode, CameraSubMode::Following);
    theRaceHud->clockStopped = true;

    racer.finished = true;
    racer.finishTime = theRaceHud->clock;
    racer.finishKey = racer.finishTime.key();
    traceConsole("score1 : %i\n", racer.progressKey);
    // Ahead of everybody who is still on the last lap, and of everybody who finishes later.
    racer.progressKey += game.finishValue * 100000 + 999999 - racer.finishKey;
    traceConsole("score2 : %i\n", racer.progressKey);
}

void raceProgress(Checkpoints& checkpoints) {
    if (checkpoints.recording) {
        checkpoints.on = false;
        recordCheckpoints(checkpoints);
    }
    if (app().waitingForRacers) {
        checkpoints.savedPosition = thePlayerCar->frame.position;
        // Renewed on each call during the wait, so the stamp ends up as the time of the last
        // waiting call.
        app().raceStamp = timeGetTime();
    }
    if (checkpoints.on)
        followCheckpoints(checkpoints);
    // Slows the car by 1 percent a call: after 60 calls about 55 percent of its speed is left.
    if (localRacer().finished)
        thePlayerCar->speed *= 0.99f;
    // The unsigned difference stays right when the millisecond timer wraps around to 0.
    if (timeGetTime() - *lastRanking > rankingInterval) {
        *lastRanking = timeGetTime();
        rankRacers();
    }
}

}  // namespace vantorel
