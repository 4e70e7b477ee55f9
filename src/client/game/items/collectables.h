#pragma once

// The life that coins, booster items and mobiles share: they spin, are taken, ride over the car for a
// moment, and come back.
#include "client/game/track/object_pools.h"

namespace vantorel {

/// One frame of a pool. It leaves the world transform reset.
class CollectablePass {
public:
    struct Rules {
        float respawnWait;  ///< In frame steps.
        float scale;
        float takenScale;
        bool collectable;
        bool respawning = true;
        /// Drawn in the frame in which it is taken; otherwise it starts its ride in the next one.
        bool shownWhenTaken = true;
    };

    /// Moves the pool's `spin` on.
    CollectablePass(const Rules& rules, float& spin);
    CollectablePass(const CollectablePass&) = delete;
    ~CollectablePass();

    /// What taking an object gives the player. It runs before the object starts its ride.
    using TakeAction = void (*)();

    /// Ages and draws one object, and gives the player what it holds when the player reaches it.
    void run(TrackObjectRecord& object, const D3DMESH& model, TakeAction take) const;

private:
    void awaitRespawn(TrackObjectRecord& object) const;
    bool inView(Vec3 position) const;
    void draw(TrackObjectRecord& object, const D3DMESH& model) const;

    Rules rules_;
    Vec3 player_;
    Matrix view_;
    Matrix restingPose_;
    Matrix takenPose_;
};

// For the editors. They take a range of TrackObjectRecord, and answer null when none is active.

template <class Objects>
TrackObjectRecord* lastActive(Objects&& objects) {
    TrackObjectRecord* last = nullptr;
    for (TrackObjectRecord& object : objects)
        if (object.active)
            last = &object;
    return last;
}

template <class Objects>
TrackObjectRecord* nearestActive(Objects&& objects, Vec3 point) {
    TrackObjectRecord* nearest = nullptr;
    for (TrackObjectRecord& object : objects)
        if (object.active &&
            (!nearest || distance(object.position, point) < distance(nearest->position, point)))
            nearest = &object;
    return nearest;
}

/// Gone from the road; one that respawns comes back after its wait.
inline void removeObject(TrackObjectRecord* object) {
    if (object)
        object->active = false;
}

}  // namespace vantorel
