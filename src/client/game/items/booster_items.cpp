/*
 * Lays a fixed number of pickups along the checkpoints and runs them each frame: hearts that heal
 * in item death, boosts in time attack. placePickups loads the model for the room type and then
 * finds a spot for each pickup; updateAndDrawCoins moves, draws and collects whatever lies in the
 * list, with takeItem as the effect. Both read the room type from the lobby, so model, size and
 * effect agree as long as the type does not change between them.
 */
#include "client/game/items/booster_items.h"

#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/engine/render/meshes.h"
#include "client/game/items/collectables.h"
#include "client/game/modes/item_death.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/mesh_loading.h"
#include "client/game/track/pads.h"
#include "client/game/track/sound_keys.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/state/lobby.h"

namespace vantorel {
namespace {

constexpr Global<float> itemSpin{0x9e97f8};

constexpr int32_t fewestCheckpoints = 16;
// How far to the side of a checkpoint a pickup lies.
constexpr float besideTheLine = 130;
constexpr float heartLift = 40;
// Hearts keep at least this far from active coins; boosters ignore coins.
constexpr float coinClearance = 150;
constexpr float probeHeight = 400;

// The sound plays in any mode, but only item death and time attack give something.
void takeItem() {
    const RoomType type = lobby().room.type;
    playPlainSound("WAV/Coin.mp3", boosterItemSoundKey.get());
    if (isItemDeath(type)) {
        itemDeath::heal(app().localSlot);
    } else if (isTimeAttack(type)) {
        // Taking another while a boost runs restarts its clock; the time is not added up.
        theBooster->running = true;
        theBooster->startedAt = timeGetTime();
    }
}

// Remembers which model was loaded last and returns early when it is the same. The flag starts at
// false, so a first call for boosters leaves the model as it is.
void pickupModel(bool hearts) {
    static bool heartsLoaded = false;
    if (std::exchange(heartsLoaded, hearts) == hearts)
        return;
    // Loading over the old model would leak it at every change of room kind.
    unloadMesh(theBoosterItems->model);
    loadDrawableMesh(theBoosterItems->model,
                     hearts ? "./Media/Model/Mobile/Heart.X" : "./Media/Model/BoosterPad/BoosterPad.x");
}

bool nearCoin(Vec3 point) {
    return std::ranges::any_of(theCoins->rows(), [&](const TrackObjectRecord& coin) {
        return coin.active && distance(coin.position, point) < coinClearance;
    });
}

/// Tries the `side` of the line from one checkpoint to the next, then the other side, then the line itself.
bool placeBeside(Vec3 from, Vec3 to, float side, bool hearts) {
    // The direction from one checkpoint to the next, turned a quarter in the ground plane. From
    // (0, 0, 0) to (0, 0, 10) it is (-10, 0, 0), so side 1 puts the point at x = -130 and side -1
    // at x = 130.
    const Vec3 across{from.z - to.z, 0, to.x - from.x};
    // Checkpoints at nearly the same spot, seen from above, give no direction, and normalizing
    // would divide by almost nothing.
    if (length(across) < 1)
        return false;
    for (const float offset : {side, -side, 0.0f}) {
        const Vec3 point = from + normalized(across) * (offset * besideTheLine);
        if (hearts && nearCoin(point))
            continue;
        // The probe starts well above the checkpoint's height, so ground that rises to the side is
        // still found below it.
        const float ground = groundBelow(*theWorld, point + Vec3{0, probeHeight, 0});
        if (ground == noGround)
            continue;
        addBoosterItem(*theBoosterItems, {point.x, ground + (hearts ? heartLift : 0), point.z}, {0, 1, 0});
        return true;
    }
    return false;
}

}  // namespace

void updateAndDrawCoins(BoosterItems& items) {
    if (!app().rules.boosterPickups)
        return;
    const RoomType type = lobby().room.type;
    // Hearts are drawn at 2.2 and shrink to 1.1 once taken; boosters use 1 and 0.5.
    const float scale = isItemDeath(type) ? 2.2f : 1;
    const CollectablePass pass({.respawnWait = 2250,
                                .scale = scale,
                                .takenScale = scale / 2,
                                .collectable = !app().coinEditor,
                                .shownWhenTaken = false},
                               *itemSpin);
    for (TrackObjectRecord& item : items.rows())
        pass.run(item, items.model, takeItem);
}

void placePickups() {
    const bool hearts = isItemDeath(lobby().room.type);
    pickupModel(hearts);
    const CheckpointBlock& line = currentBlock(*theCheckpoints);
    // At 16 checkpoints pickupGate gives 2, 5, 8, 11 and 14, still well apart; shorter lines get
    // no pickups.
    if (line.count < fewestCheckpoints)
        return;

    int32_t placed = 0;
    // With 40 checkpoints the gates are 5, 13, 21, 29 and 37. Even pickups try one side first and
    // odd ones the other, and the next checkpoint wraps round to the first at the end of the line.
    for (int32_t pickup = 0; pickup < pickupsPerLap; ++pickup) {
        const int32_t gate = pickupGate(pickup, line.count);
        // Adds 1 for a pickup that found a place and 0 otherwise, so the logged number can be
        // below pickupsPerLap.
        placed += placeBeside(line.recordAt(gate).position, line.recordAt((gate + 1) % line.count).position,
                              pickup % 2 == 0 ? 1 : -1, hearts);
    }
    log("race modes: %d %s on map %u", placed, hearts ? "hearts" : "booster pickups", app().mapIndex);
}

}  // namespace vantorel
