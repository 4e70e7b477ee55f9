/*
 * Once a frame, turns the latest known place and axes of each racer in use into what is drawn:
 * pose, world matrix, shadow, exhaust points and avatar. updateRacers measures the frame time and
 * passes it to updateRacer, which first moves the racer, then squares its axes in pose, and only
 * then builds matrices from them. The local player takes its net position directly, while the
 * others go through a follower and a guess at their steering. During the held part of the
 * countdown, racers are pinned to their start places. The model's swing, its last height and the
 * pipe tips live in globals from frame to frame.
 */
#include "client/game/driving/racer_motion.h"

#include "client/engine/characters/character_models.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/render/device_states.h"
#include "client/game/driving/frames.h"
#include "client/game/driving/race_keys.h"
#include "client/game/hud/race_hud.h"
#include "client/game/modes/watching.h"
#include "client/host/system.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr int32_t singlePipeKart = 1009;

/// How far the player's model swings into a bend, before the drift factor.
constexpr Global<float> modelTurn{0x9e9b8c};
// Taken before the lift is added, so the lift itself does not count as a jolt in bounceHeight.
constexpr Global<float> lastModelHeight{0x9e9944};

bool heldOnGrid() {
    return theRaceHud->countdownState <= lastHeldCountdownState && !app().freeView;
}

// Gives the racer the local player's net axes, so the whole grid faces one way, and puts the
// follower on the start place because followSignals reads its position right afterwards.
void holdOnGrid(RacerRecord& racer) {
    racer.axes = localRacer().netAxes;
    racer.follower.place(racer.startPlace);
}

// Blending the axes one by one can leave them neither square nor of unit length; pose repairs that
// later in the same frame.
void easeAxes(RacerRecord& racer, float tiltShare) {
    racer.axes.right = mix(racer.axes.right, racer.netAxes.right, tiltShare);
    racer.axes.up = mix(racer.axes.up, racer.netAxes.up, tiltShare);
    racer.axes.look = mix(racer.axes.look, racer.netAxes.look, 0.1f);
}

void followOwnCar(RacerRecord& racer) {
    easeAxes(racer, 0.01f);
    racer.position = racer.netPosition;
}

void followSignals(RacerRecord& racer, float seconds) {
    CPositionFollower::frameMove(racer.follower, seconds);
    racer.position = racer.follower.position();
    timeAttack::settleOnGround(slotOf(racer));
    easeAxes(racer, 0.1f);

    // Until the next signal, a racer is taken to keep steering as it did.
    if (racer.keys.right)
        rotateAbout(racer.netAxes.up, 0.01f, racer.netAxes.right, racer.netAxes.look);
    // With both keys held the two turns cancel out. They change the net axes after easeAxes has
    // run, so the shown axes feel them from the next frame on.
    if (racer.keys.left)
        rotateAbout(racer.netAxes.up, -0.01f, racer.netAxes.right, racer.netAxes.look);
    // Halves the gap to the signalled steering each frame: from 0 towards 0.4 it goes 0.2, 0.3,
    // 0.35.
    racer.steering = (racer.netSteering + racer.steering) / 2;
}

void pose(RacerRecord& racer) {
    orthonormalise(racer.axes.look, racer.axes.up, racer.axes.right);
    // A reference into the racer, not a copy: the lean below is stored in racer.shown, while
    // racer.axes stays without it for placeModel and for the next frame's easing.
    Axes& shown = racer.shown = racer.axes;
    rotateAbout(shown.look, racer.steering, shown.right, shown.up);
    racer.shownPosition = racer.position;
    racer.overhead = racer.position + shown.up * 20;
    // The offsets run along the leaned axes, so these points tilt with the car; the ground point
    // instead lies straight below it.
    racer.rightEffectPoint = racer.position + shown.up * 3 + shown.right * 13;
    racer.leftEffectPoint = racer.position + shown.up * 3 - shown.right * 13;
    racer.groundPoint = {racer.position.x, racer.groundHeight, racer.position.z};
}

// Changes the stored swing, so it has to run just once a frame. The axes come in by value, which
// keeps the swing out of racer.axes, where it would add up.
Axes swungIntoBend(Axes axes) {
    const CarParameters& tuning = app().car;
    float& turn = *modelTurn;
    if (steersLeft() && turn > -tuning.maxTurn)
        turn -= tuning.turnStep;
    if (steersRight() && turn < tuning.maxTurn)
        turn += tuning.turnStep;
    // With a return factor below 1 the swing fades once the keys are up, and a held key settles
    // where step and fade balance: a step of 0.1 and a factor of 0.9 approach 0.9, if the limit
    // allows it.
    turn *= tuning.turnReturn;
    rotateAbout(axes.up, turn * (app().rules.itemRace ? tuning.itemDrift : tuning.speedDrift), axes.right,
                axes.look);
    return axes;
}

/// The tips of a racer's pipes in the last frame and in this one, which a light trail joins.
struct TrailPoints {
    Global<std::array<Vec3, racerSlotCount>> previous;
    Global<std::array<Vec3, racerSlotCount>> current;

    void moveOn(int32_t slot, const Matrix& pipe) const {
        (*previous)[slot] = std::exchange((*current)[slot], pipe.position());
    }
    void draw(int32_t slot) const {
        addBeam(*theLineLaser, (*previous)[slot], (*current)[slot], BeamKind::Normal);
    }
};
constexpr TrailPoints leftPipe{{0x9e9b28}, {0x9e9a08}};
constexpr TrailPoints singlePipe{{0x9e9a68}, {0x9e9948}};
constexpr TrailPoints rightPipe{{0x9e9ac8}, {0x9e99a8}};

/// Moves the exhaust flames to the model's pipes, and lets the player's pipes draw light trails.
void trackExhaust(const RacerRecord& racer, bool isPlayer) {
    const int32_t slot = slotOf(racer);
    ExhaustPipes& pipes = theEngineEffect->racers[slot];
    // Model entry 0 is the single pipe, 1 the left one and 2 the right one.
    pipes.pair[0] = entryMatrix(*theCharacterModels, slot, 1);
    pipes.single = entryMatrix(*theCharacterModels, slot, 0);
    pipes.pair[1] = entryMatrix(*theCharacterModels, slot, 2);
    // All tips move on even when no trail is drawn, so that a trail starting later joins two
    // successive frames instead of reaching back to an old place.
    leftPipe.moveOn(slot, pipes.pair[0]);
    singlePipe.moveOn(slot, pipes.single);
    rightPipe.moveOn(slot, pipes.pair[1]);
    if (!isPlayer || !app().raceRunning)
        return;

    if (racer.outfit.codes[kartSlot] == singlePipeKart) {
        singlePipe.draw(slot);
    } else {
        leftPipe.draw(slot);
        rightPipe.draw(slot);
    }
}

/// Lifts the player's model while it climbs or drops fast, and lets it sink back on level ground.
float bounceHeight(float modelHeight) {
    float& offset = app().bounceOffset;
    // A height going from 100 to 112 is a jolt and raises the offset by 0.5, up to 10. Any smaller
    // change lowers it by 0.15, so on level ground it comes to rest at -7, not at 0.
    const bool jolted = std::abs(modelHeight - std::exchange(*lastModelHeight, modelHeight)) > 10;
    return offset = jolted ? std::min(offset + 0.5f, 10.0f) : std::max(offset - 0.15f, -7.0f);
}

void placeModel(RacerRecord& racer, const Axes& axes, bool isPlayer) {
    Matrix place = Matrix::identity();
    place.setAxis(0, axes.right);
    place.setAxis(1, axes.up);
    place.setAxis(2, axes.look);
    BlobShadow& shadow = theShadows->entries[slotOf(racer)];
    // Without the translation: the shadow's draw adds the racer's position, and with it the shadow
    // would lie at twice the car's position, far off the track.
    shadow.orientation = place;
    shadow.height = racer.shadowScale;
    place.setPosition(racer.position + axes.up * 10);

    // The models face backwards.
    const float lift = isPlayer ? bounceHeight(place.position().y) : 0;
    // The factors apply from left to right: the lift comes after the scaling, so it is not scaled,
    // and before the placing, so it follows the car's own up axis.
    racer.world = scalingMatrix(app().modelScale) * rotationY(pi) * translationMatrix(0, lift, 0) * place;
}

void showModel(const RacerRecord& racer, bool isPlayer) {
    const App& game = app();
    float scale = 1;
    if (!isPlayer) {
        const RacerRecord& viewer = racerAt(timeAttack::watchingNow() ? game.watchedSlot : game.localSlot);
        // Other racers grow with their distance from the viewer: at distancePerExtraScale they are
        // twice as large, and from one and a half times that distance they stay at 2.5.
        scale = std::min(1 + distance(viewer.position, racer.position) / game.distancePerExtraScale, 2.5f);
    }
    setMatrix(*theCharacterModels, slotOf(racer), scalingMatrix(scale) * racer.world);
    chooseModelAnimation(*theCharacterModels, slotOf(racer), racer.keys);
}

void updateRacer(RacerRecord& racer, float seconds) {
    const bool isPlayer = &racer == &localRacer();
    if (heldOnGrid())
        holdOnGrid(racer);
    if (isPlayer)
        followOwnCar(racer);
    else
        followSignals(racer, seconds);
    // The follow step has just overwritten the position, so the hold is applied again. The net
    // position and the player's car are reset too, which drops any movement made during the
    // countdown.
    if (heldOnGrid()) {
        racer.position = racer.netPosition = racer.startPlace;
        thePlayerCar->frame.position = localRacer().startPlace;
    }

    pose(racer);
    if (app().avatarsOn && !app().freeView)
        trackExhaust(racer, isPlayer);
    placeModel(racer, isPlayer ? swungIntoBend(racer.axes) : racer.axes, isPlayer);
    if (app().avatarsOn)
        showModel(racer, isPlayer);
}

}  // namespace

void updateRacers(RacerSlots& slots) {
    const uint32_t now = timeGetTime();
    // The exchange stores the new time and returns the old one, so a frame of 16 ms gives 0.016.
    const float seconds = static_cast<float>(now - std::exchange(slots.updatedAt, now)) / 1000;
    ringPush(slots.frameTimes, seconds);
    for (RacerRecord& racer : racers()) {
        if (racer.inUse && slotOf(racer) < app().slotCount)
            updateRacer(racer, seconds);
    }
    resetWorldTransform();
}

}  // namespace vantorel
