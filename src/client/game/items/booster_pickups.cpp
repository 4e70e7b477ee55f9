/*
 * Runs the boosters lying on the road: each frame drawPickups ages every active one, offers it to
 * the bots, then to the player, and draws it. A pickup gives its boost once, guarded by its armed
 * flag, and is gone after being touched or when its time is up. initPool must come first, since
 * the count it sets is what marks() spans.
 */
#include "client/game/items/booster_pickups.h"

#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/track/pads.h"
#include "client/host/system.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

// An age of exactly 900 still counts as active.
constexpr float lifetime = 900;  ///< In frame steps.
constexpr float botReach = 32.5f;
constexpr float playerReach = 130;
constexpr float playerHeadroom = 300;
constexpr float modelScale = 3;

// An upright cylinder rather than a ball: 130 in the ground plane and 300 up or down. An offset of
// (120, 50, 40) touches, at about 126 across; (100, 0, 100) misses, at about 141.
bool playerTouches(Vec3 point) {
    const Vec3 offset = thePlayerCar->frame.position - point;
    return std::abs(offset.y) < playerHeadroom && std::hypot(offset.x, offset.z) < playerReach;
}

/// Ends the pickup, and answers whether it still had its boost to give.
bool take(TrackMark& pickup) {
    pickup.active = false;
    return std::exchange(pickup.armed, false);
}

void runPickup(ShotMarks& pickups, TrackMark& pickup) {
    pickup.age += app().frameStep;
    pickup.active = pickup.age <= lifetime;

    // Bots come before the player, so when both touch a pickup in one frame the bot gets it, and
    // it is not drawn again.
    const int32_t bot = bots::touching(pickup.point, botReach, bots::nobody);
    if (bot != bots::nobody && pickup.active) {
        if (take(pickup))
            bots::boost(bot);
        return;
    }
    // The order matters: take ends the pickup, so it may run only after the touch test has passed.
    if (playerTouches(pickup.point) && take(pickup)) {
        // Marks the boost as one from a pickup and times it by takenAt; the booster's own
        // startedAt is left alone.
        theBooster->running = pickups.boosting = true;
        pickups.takenAt = timeGetTime();
    }
    // Reached also in the frame in which the player takes the pickup, so it is drawn one last
    // time.
    theDevice->SetTransform(D3DTS_WORLD, scalingMatrix(modelScale) * translationMatrix(pickup.point));
    drawEffectMesh(pickups.model);
}

}  // namespace

void initPool(ShotMarks& pickups) {
    pickups.count = static_cast<int32_t>(std::size(pickups.records));
    pickups.takenAt = 0;
    pickups.boosting = false;
    loadDrawableMesh(pickups.model, "./Media/Model/BoosterPad/BoosterPad.X");
}

void clearPickups(ShotMarks& pickups) {
    // Only the marks are ended; boosting and takenAt stay as they are.
    deactivate(pickups.marks());
}

void addPickup(ShotMarks& pickups, int32_t owner, int32_t value, Vec3 point) {
    throwMark(pickups.marks(), owner, value, point);
}

void drawPickups(ShotMarks& pickups) {
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZWRITEENABLE, false}});
    for (TrackMark& pickup : pickups.marks())
        if (pickup.active)
            runPickup(pickups, pickup);
    // Z writes stay off: the bombs drawn next set the states they need.
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false}});
    resetWorldTransform();
}

}  // namespace vantorel
