#include "client/startup/game_objects.h"

#include "client/engine/audio/sound.h"
#include "client/engine/characters/character_models.h"
#include "client/engine/collision/collision.h"
#include "client/engine/collision/regions.h"
#include "client/engine/effects/animated_textures.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/particles.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"
#include "client/engine/render/scene.h"
#include "client/engine/render/screenshots.h"
#include "client/engine/render/start_up.h"
#include "client/engine/render/view.h"
#include "client/game/driving/driving_rows.h"
#include "client/game/driving/frames.h"
#include "client/game/hud/boost_flash.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_hud.h"
#include "client/game/hud/text_texture.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/weapon_table.h"
#include "client/game/items/word_effects.h"
#include "client/game/shop/garage_rows.h"
#include "client/game/shop/trophies.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/minimap.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/game/track/racer_slots.h"
#include "client/runtime/crash_handler.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "client/state/chat.h"
#include "client/state/clan_emblems.h"
#include "client/state/garage.h"
#include "client/state/lobby.h"
#include "client/state/map_cache.h"
#include "client/state/player_car.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "client/state/trophies.h"
#include "client/state/ui_buttons.h"
#include "client/state/weapon_list.h"

#include <algorithm>
#include <array>

namespace vantorel {
namespace {

/// An object that has its place among the globals, but no user.
template <size_t Size>
using Unused = Global<Ptr32<std::array<uint8_t, Size>>>;

template <class Object>
Object& create(Global<Ptr32<Object>> global) {
    global.slot() = gameNew<Object>();
    return *global;
}

}  // namespace

void initializeApp() {
    create(theApp);
}

void initializeFrustum() {
    constructFrustum(create(theFrustum), 1.4839833f, 0.75f, 1, 30000);
}

void initializeExplosion() {
    create(theExplosion);
}

void initializeLineLaser() {
    create(theLineLaser);
}

void initializeCurveLaser() {
    create(theCurveLaser);
}

void initializeBulletLaser() {
    create(theBulletLaser);
}

void initializeShadows() {
    create(theShadows);
}

void initializeSnow() {
    create(theSnow);
}

void initializeBox() {
    constructBox(create(theMonkeyBalls));
}

void initializeWorld() {
    create(theWorld);
}

void initializeTrack() {
    create(theShadowTarget);
}

void initializeSecondShadowTarget() {
    create(Unused<284>{0x9e9170});
}

void initializeRacerSlots() {
    initSlots(create(theRacerSlots));
}

void initializePlayerCar() {
    initFrame(create(thePlayerCar).frame);
}

void initializeRaceHud() {
    create(theRaceHud);
}

void initializeRoomInterface() {
    create(theLobby);
}

void initializeFlash() {
    create(theFlash);
}

void initializeIdTextures() {
    create(theIdTextures);
}

void initializeMinimap() {
    create(theMinimap);
}

void initializeEngineEffect() {
    create(theEngineEffect);
}

void initializeLightning() {
    create(theLightning);
}

void initializeGameItemFx() {
    create(theGameItemFx);
}

void initializeShockWave() {
    create(theShockWave);
}

void initializeMissile() {
    loadDefault(create(theMissiles).model);
}

void initializeMissileSmoke() {
    create(theMissileSmoke);
}

void initializePlayerSmoke() {
    create(thePlayerSmoke);
}

void initializeHits() {
    create(theHits);
}

void initializeSmokePuffs() {
    create(theSmokePuffs);
}

void initializeTargeting() {
    create(Unused<12>{0x9e916c});
}

void initializeCheckpoints() {
    create(theCheckpoints);
}

void initializeChat() {
    create(theChat);
}

void initializeUiButtons() {
    create(theUiButtons);
}

void initializeMap() {
    constructMapCache(create(theMapCache));
}

void initializeGarage() {
    std::ranges::for_each(create(theGarage).previewMeshes, loadDefault);
}

void initializeAnimatedTextures() {
    create(theAnimatedTextures);
}

void initializeJumpPads() {
    create(theJumpPads);
}

void initializeTextCD3DFileMesh() {
    loadDefault(create(theBoostFlash).mesh);
}

void initializeSound() {
    create(theSound).freeTop = -1;
}

void initializeDirectDraw() {
    create(theVideoMemoryInfo);
}

void initializeSpareBlock() {
    create(Unused<292>{0x9e907c});
}

void initializeRegions() {
    create(theRegions);
}

void initializeMarks() {
    create(theMarks);
}

void initializeWordEffects() {
    create(theWordEffects);
}

void initializeItemMessages() {
    create(theItemMessages);
}

void initializeSpareByte() {
    create(Unused<1>{0x9e908c});
}

void initializeMines() {
    loadDefault(create(theMines).model);
}

void initializeSmoke() {
    create(theSmoke);
}

void initializeCharacterModels() {
    create(theCharacterModels);
}

void initializeCoins() {
    loadDefault(create(theCoins).model);
}

void initializeMobiles() {
    constructMobiles(create(theMobiles));
}

void initializeMissions() {
    create(theMissions);
}

void initializePopups() {
    create(thePopups);
}

void initializeSparks() {
    loadDefault(create(theSparks).mesh);
}

void initializeScreenshot() {
    create(theScreenshot);
}

void initializeBooster() {
    create(theBooster);
}

void initializeLights() {
    create(theLights);
}

void initializeWeaponList() {
    create(theWeaponList);
}

void initializeClanEmblems() {
    create(theClanEmblems);
}

void initializeTrophies() {
    resetTrophyPage(create(theTrophies));
}

void initializeParticles() {
    create(theParticles);
}

void initializeBoosterItems() {
    loadDefault(create(theBoosterItems).model);
}

void initializePiggyBanks() {
    loadDefault(create(thePiggyBanks).model);
}

void initializeWeaponTable() {
    constructWeapons(create(theWeaponTable));
}

void initializeItemBonuses() {
    create(theItemBonuses);
}

void initializeCrashHandler() {
    installCrashHandler(create(theCrashHandler));
}

void initializeShotMarks() {
    loadDefault(create(theShotMarks).model);
}

void initializeLightningHit() {
    create(theLightningHit);
}

void initializeKeyInverters() {
    loadDefault(create(theKeyInverters).traps.model);
}

}  // namespace vantorel
