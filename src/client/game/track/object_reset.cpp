/*
 * Empties the objects of a race by running a table of client functions over the pointers kept in
 * client globals, and then clears the cloud. The table pairs each object with the one function
 * that resets it, so neither half of an entry can be changed alone. The reset of the mobiles'
 * records is a separate function with its own loop.
 */
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/cloud.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/host/calls.h"

namespace vantorel {
namespace {

/// An object of the race and the client function that empties it, each object's own reset.
struct ObjectReset {
    Address object;  ///< The client global that points to it.
    Address reset;
};

// A function fits here if it takes the object's pointer as its sole argument and returns nothing,
// because the loop below calls them all through that one type.
constexpr ObjectReset objectResets[] = {
    {theSmoke.address, 0x476130},        {theWordEffects.address, 0x4791f0},
    {theItemMessages.address, 0x479ac0}, {theBooster.address, 0x4fca50},
    {theLights.address, 0x43d5e0},       {theExplosion.address, 0x41a290},
    {theMarks.address, 0x43fca0},        {theLineLaser.address, 0x43b720},
    {theCurveLaser.address, 0x43ced0},   {theSparks.address, 0x474230},
    {theSnow.address, 0x4757a0},         {theMonkeyBalls.address, 0x47bc30},
    {theFlash.address, 0x41eaa0},        {theMissiles.address, 0x48c000},
    {theLightning.address, 0x43dd50},    {theLightningHit.address, 0x478a90},
    {theShockWave.address, 0x473db0},    {theMissileSmoke.address, 0x43ef90},
    {theGameItemFx.address, 0x43b2a0},   {theHits.address, 0x419400},
    {theSmokePuffs.address, 0x41d220},   {theJumpPads.address, 0x4c4c30},
    {theMines.address, 0x4fcc40},        {theKeyInverters.address, 0x4b65a0},
    {theShotMarks.address, 0x494820},    {thePiggyBanks.address, 0x4fa3e0},
    {theCoins.address, 0x483820},        {theBoosterItems.address, 0x47ad10},
    {theMobiles.address, 0x48e7e0},
};

}  // namespace

void resetObjects() {
    // The table holds the address of the global and not of the object, so the pointer is read anew
    // on each call and follows an object that has been replaced.
    for (const auto [object, reset] : objectResets)
        reinterpret_cast<void (*)(void*)>(codeAddress(reset))(Global<Ptr32<void>>{object}.get());
    // A cloud's fog holds the render states of the track it fell on.
    clearCloud();
}

void resetRows(Mobiles& mobiles) {
    // Inactive records are reset too; a count outside the array is clamped to its bounds.
    for (Mobile& mobile : firstEntries(mobiles.records, mobiles.count))
        mobile.object.reset();
}

}  // namespace vantorel
