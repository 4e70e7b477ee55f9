/*
 * Runs one frame for a pool of track objects. The constructor moves the pool's spin on and fixes
 * the player position, view and two poses that run() then uses for every object. run() ages an
 * inactive object towards its return, skips what is out of view, hands an object out on touch and
 * draws it. A taken object stays active while it rides above the car, then turns inactive and
 * waits to respawn.
 */
#include "client/game/items/collectables.h"

#include "client/engine/render/device_states.h"
#include "client/engine/render/engine_math.h"
#include "client/engine/render/meshes.h"
#include "client/engine/render/view.h"
#include "client/game/items/item_messages.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

constexpr float spinStep = 0.1f;
// The floats just below 100 and 10000.
constexpr float reach = 99.999996f;
constexpr float drawDistance = 9999.9995f;
constexpr float viewRadius = 100;

// The ride over the car.
constexpr float rideStep = 0.1f;
// takenTime grows by rideStep in each drawn frame, not by elapsed time, so a ride lasts about 3 /
// 0.1 = 30 drawn frames.
constexpr float rideEnd = 3;
constexpr float rideHeight = 70;
constexpr float rideSpinFactor = 4;

}  // namespace

CollectablePass::CollectablePass(const Rules& rules, float& spin)
    : rules_(rules), player_(localRacer().position), view_(theDevice->transform(D3DTS_VIEW)) {
    spin += spinStep;
    restingPose_ = scalingMatrix(rules.scale) * rotationY(spin);
    takenPose_ = scalingMatrix(rules.takenScale) * rotationY(rideSpinFactor * spin);
}

CollectablePass::~CollectablePass() {
    resetWorldTransform();
}

void CollectablePass::run(TrackObjectRecord& object, const D3DMESH& model, TakeAction take) const {
    if (!object.active)
        awaitRespawn(object);
    // Tested again because awaitRespawn() may just have reactivated the object, which is then
    // handled in this same frame.
    if (!object.active)
        return;

    // What the camera does not see is neither taken nor moved on.
    if (!inView(object.position))
        return;

    if (rules_.collectable && !object.taken && distance(object.position, player_) < reach) {
        take();
        object.taken = true;
        object.position = player_;
        addPointGameItemFx(*theGameItemFx, player_);
        if (!rules_.shownWhenTaken)
            return;
    }
    draw(object, model);
}

void CollectablePass::awaitRespawn(TrackObjectRecord& object) const {
    if (!object.respawns || !rules_.respawning)
        return;
    object.respawnWait += app().frameStep;
    if (object.respawnWait <= rules_.respawnWait)
        return;
    object.active = true;
    object.taken = false;
    object.respawnWait = object.takenTime = 0;
    object.position = object.spawnPosition;
}

bool CollectablePass::inView(Vec3 position) const {
    return distance(position, player_) < drawDistance &&
           sphereInView(*theFrustum, view_, position, viewRadius) != Visibility::Outside;
}

void CollectablePass::draw(TrackObjectRecord& object, const D3DMESH& model) const {
    if (object.taken) {
        object.takenTime += rideStep;
        object.position = player_ + localRacer().axes.up * rideHeight;
        // The frame that ends the ride still draws the object; the next run() starts its respawn
        // wait.
        object.active = object.takenTime <= rideEnd;
    }
    Matrix world = object.taken ? takenPose_ : restingPose_;
    world.setPosition(object.position);
    theDevice->SetTransform(D3DTS_WORLD, world);
    drawEffectMesh(model);
}

}  // namespace vantorel
