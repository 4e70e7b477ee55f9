/*
 * Passes the start-up, the race frame and the mirror view on to the item pools, which are reached
 * through global pointers. The pools must exist before any of these functions runs, and
 * initItemObjects comes before the others because they draw and move what it sets up. The race
 * frame is split in two so that other work can run between the halves.
 */
#include "client/game/items/item_frame.h"

#include "client/game/items/bombs.h"
#include "client/game/items/booster_items.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/cloud.h"
#include "client/game/items/coins.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/traps.h"
#include "client/game/items/word_effects.h"

namespace vantorel {

void initItemObjects() {
    initMapObjects(*theMonkeyBalls);
    initItems(*theMissiles);
    initLightning(*theLightning);
    // The client:: calls go by client address; the rows of item_rows.cpp tie those addresses to
    // functions of this program.
    client::initEffect(*theGameItemFx);
    initQuad(*theHits);
    initPool100(*theMines);
    initWordEffects(*theWordEffects);
    resetPool(*theItemMessages);
    initPool(*theCoins);
    loadEffectsMobiles(*theMobiles);
    initPool(*theBoosterItems);
    initPiggyPool(*thePiggyBanks);
    client::initPool(*theShotMarks);
    client::initLightning(*theLightningHit);
    initPoolKeyInverters(*theKeyInverters);
}

void runCollectablesAndMissiles() {
    guidedMissiles(*theMissiles);
    updateAndDrawCoins(*theCoins);
    // Booster items share the coins' routine, so a change to it affects both pools.
    updateAndDrawCoins(*theBoosterItems);
    missionObjects(*theMobiles);
}

void runDroppedItems() {
    monkeyBalls(*theMonkeyBalls);
    drawMines(*theMines);
    drawKeyInverters(*theKeyInverters);
    drawPiggies(*thePiggyBanks);
    drawPickups(*theShotMarks);
    endStrikes(*theLightning);
    endStrikes(theLightningHit->bolts);
    drawEffect(*theGameItemFx);
}

void drawItemsInMirror() {
    drawBombs(*theHits);
    drawMissionObjects(*theMissiles);
    drawObjects(*theMonkeyBalls);
}

}  // namespace vantorel
