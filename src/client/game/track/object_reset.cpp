#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"
#include "client/game/items/item_reset.h"
#include "client/game/items/mobiles.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/pads.h"

namespace vantorel {
namespace {

template <class... Pool>
void clearEffectPools(Global<Ptr32<Pool>>... pool) {
    (clearFlags(*pool), ...);
}

}  // namespace

void resetObjects() {
    clearEffectPools(theSmoke, theLights, theExplosion, theMarks, theLineLaser, theCurveLaser, theSparks,
                     theSnow, theFlash, theShockWave, theMissileSmoke, theSmokePuffs);
    resetItemEffects();

    clearFlags(*theBooster);
    clearJumpPads(*theJumpPads);
    clearMarks(*theMines);
    clearMarks(*thePiggyBanks);
    resetRows(*theCoins);
    resetRows(*theBoosterItems);
    resetRows(*theMobiles);
}

void resetRows(Mobiles& mobiles) {
    for (Mobile& mobile : firstEntries(mobiles.records, mobiles.count))
        mobile.object.reset();
}

}  // namespace vantorel
