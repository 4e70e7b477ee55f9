/*
 * Hands out rows of fixed arrays for collectables and thrown marks, allocating none itself. Setup
 * raises a pool's count to its capacity; from then on the active flag alone tells whether a row is
 * free, so an add takes the first inactive row and changes no other. Coins and booster items share
 * one filling routine, which runs after a check of the race's rules. A thrown mark goes into the
 * array that the caller passes and also starts a laser shot from its owner.
 */
#include "client/game/track/object_pools.h"

#include "client/engine/collision/collision.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/render/meshes.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

template <int32_t Capacity>
void fillPool(TrackObjectPool<Capacity>& pool, const char* modelPath) {
    pool.count = Capacity;
    std::ranges::fill(pool.records, TrackObjectRecord{});
    loadDrawableMesh(pool.model, modelPath);
}

int32_t addEffect34(std::span<TrackObjectRecord> rows, Vec3 point, Vec3 up, float lift, bool respawns) {
    TrackObjectRecord* row = firstInactive(rows);
    if (!row)
        return -1;
    row->active = true;
    row->respawns = respawns;
    row->taken = false;
    row->respawnWait = 0;
    // With up (0, 1, 0) and a lift of 20, a point at height 5 gives 25 for both positions.
    row->position = row->spawnPosition = point + up * lift;
    row->liftDirection = up;
    return static_cast<int32_t>(row - rows.data());
}

}  // namespace

void initPool(Coins& coins) {
    fillPool(coins, "./Media/Model/Gold/Gold.x");
}

void initPool(BoosterItems& items) {
    fillPool(items, "./Media/Model/BoosterPad/BoosterPad.x");
}

void initPool100(MarkList& mines) {
    mines.count = static_cast<int32_t>(std::size(mines.records));
    loadDrawableMesh(mines.model, "./Media/Model/Mine/Mine.x");
}

void resetRows(Coins& coins) {
    std::ranges::for_each(coins.rows(), &TrackObjectRecord::reset);
}

void resetRows(BoosterItems& items) {
    std::ranges::for_each(items.rows(), &TrackObjectRecord::reset);
}

void clearMarks(MarkList& list) {
    deactivate(list.marks());
}

int32_t addCoin(Coins& coins, Vec3 point, Vec3 up) {
    return app().rules.itemRace ? addEffect34(coins.rows(), point, up, *objectLiftConstant, true) : -1;
}

int32_t addBoosterItem(BoosterItems& items, Vec3 point, Vec3 up) {
    const RaceRules& rules = app().rules;
    return rules.itemRace || rules.boosterPickups
               ? addEffect34(items.rows(), point, up, *objectLiftConstant, true)
               : -1;
}

int32_t dropCoin(Coins& coins, Vec3 point, Vec3 drift) {
    // With a lift of 0 the drift does not shift the starting point and is just kept as the row's
    // lift direction.
    return app().rules.itemRace ? addEffect34(coins.rows(), point, drift, 0, false) : -1;
}

int32_t spillCoin(Coins& coins, Vec3 point, Vec3 up) {
    return app().rules.itemRace ? addEffect34(coins.rows(), point, up, *spillLiftConstant, false) : -1;
}

void addMarkShot(MarkList& list, int32_t owner, int32_t value, int32_t x, int32_t y, int32_t z) {
    throwMark(list.marks(), owner, value,
              {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void throwMark(std::span<TrackMark> marks, int32_t owner, int32_t value, Vec3 point) {
    TrackMark* mark = firstInactive(marks);
    // The owner comes from peers' messages too; another number would read past the racer records.
    if (!mark || !isRacerSlot(owner))
        return;
    // A height of exactly noGround means a miss: the record is filled in but left inactive, so its
    // row stays free for the next throw, while the shot still starts.
    const bool missed = point.y == noGround;
    *mark = {.active = !missed, .point = point, .owner = owner, .value = value, .age = 0, .armed = true};
    addShot(*theCurveLaser, racerAt(owner).position, mark->point);
    theCurveLaser->announceMiss = missed && owner == app().localSlot;
}

}  // namespace vantorel
