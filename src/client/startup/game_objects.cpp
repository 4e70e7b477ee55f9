#include "client/startup/game_objects.h"

#include "client/game/driving/driving_rows.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/word_effects.h"
#include "client/runtime/memory.h"
#include "client/state/chat.h"

namespace vantorel {
namespace {

uint8_t* create(Address global, uint32_t size) {
    auto* object = gameNewArray<uint8_t>(size);
    Global<Ptr32<uint8_t>>{global}.slot() = object;
    return object;
}

template <class Object>
Object& create(Global<Ptr32<Object>> global) {
    global.slot() = gameNew<Object>();
    return *global;
}

template <class... Args>
void construct(void* object, Address constructor, Args... args) {
    if (isRegistered(constructor))
        reinterpret_cast<void (*)(void*, Args...)>(codeAddress(constructor))(object, args...);
}

}  // namespace

void initializeApp() {
    create(0x9e90cc, 81644);
}

void initializeFrustum() {
    construct(create(0x9e911c, 96), 0x4ad610, 1.4839833f, 0.75f, 1.0f, 30000.0f);
}

void initializeExplosion() {
    create(0x9e9100, 2928);
}

void initializeLineLaser() {
    construct(create(0x9e90f4, 840024), 0x417730);
}

void initializeCurveLaser() {
    create(0x9e9178, 8412);
}

void initializeBulletLaser() {
    construct(create(0x9e90c0, 308024), 0x4177a0);
}

void initializeShadows() {
    construct(create(0x9e9078, 1612), 0x417800);
}

void initializeSnow() {
    create(0x9e9140, 7216);
}

void initializeBox() {
    constructBox(create(theMonkeyBalls));
}

void initializeWorld() {
    create(0x9e90c8, 76);
}

void initializeTrack() {
    create(0x9e90b8, 284);
}

void initializer6afdf0() {
    create(0x9e9170, 284);
}

void initializeRacerSlots() {
    construct(create(0x9e9080, 13296), 0x4179d0);
}

void initializePlayerCar() {
    construct(create(0x9e9118, 4232) + 4, 0x48ef50);
}

void initializeRaceHud() {
    create(0x9e9094, 62040);
}

void initializeRoomInterface() {
    construct(create(0x9e9158, 696672), 0x417b00);
}

void initializeFlash() {
    create(0x9e9108, 52012);
}

void initializeIdTextures() {
    create(0x9e90a8, 4);
}

void initializeMinimap() {
    create(0x9e914c, 36);
}

void initializeEngineEffect() {
    create(0x9e9124, 1588);
}

void initializeLightning() {
    create(theLightning);
}

void initializeGameItemFx() {
    create(theGameItemFx);
}

void initializeShockWave() {
    create(0x9e9148, 884);
}

void initializeMissile() {
    loadDefault(create(theMissiles).model);
}

void initializeMissileSmoke() {
    construct(create(0x9e913c, 28092), 0x417e00);
}

void initializePlayerSmoke() {
    construct(create(0x9e90ac, 8844), 0x417e70);
}

void initializeHits() {
    create(theHits);
}

void initializeSmokePuffs() {
    create(0x9e9150, 776);
}

void initializeTargeting() {
    create(0x9e916c, 12);
}

void initializeCheckpoints() {
    construct(create(0x9e90a0, 844924), 0x417ed0);
}

void initializeChat() {
    theChat.slot() = gameNew<Chat>();
}

void initializeUiButtons() {
    create(0x9e910c, 28896);
}

void initializeMap() {
    construct(create(0x9e90f0, 5611344), 0x4c5310);
}

void initializeGarage() {
    construct(create(0x9e90d8, 268252), 0x4b7cc0);
}

void initializeAnimatedTextures() {
    create(0x9e912c, 5808);
}

void initializeJumpPads() {
    create(0x9e90b0, 484);
}

void initializeTextCD3DFileMesh() {
    construct(create(0x9e9130, 712) + 140, 0x4aa5a0, "CD3DFile_Mesh");
}

void initializeSound() {
    *reinterpret_cast<int32_t*>(create(0x9e9144, 35672) + 34868) = -1;
}

void initializeDirectDraw() {
    construct(create(0x9e9174, 32), 0x4db0c0);
}

void initializer6b0980() {
    create(0x9e907c, 292);
}

void initializeRegions() {
    create(0x9e90e8, 1200);
}

void initializeMarks() {
    create(0x9e90c4, 1224);
}

void initializeWordEffects() {
    create(theWordEffects);
}

void initializeItemMessages() {
    create(theItemMessages);
}

void initializer6b0ac0() {
    create(0x9e908c, 1);
}

void initializeMines() {
    loadDefault(create(theMines).model);
}

void initializeSmoke() {
    create(0x9e9104, 652);
}

void initializeCharacterModels() {
    construct(create(0x9e9138, 1064), 0x5a8b00);
}

void initializeCoins() {
    loadDefault(create(theCoins).model);
}

void initializeMobiles() {
    constructMobiles(create(theMobiles));
}

void initializeMissions() {
    create(0x9e90e4, 444);
}

void initializePopups() {
    create(0x9e9084, 66472);
}

void initializeSparks() {
    construct(create(0x9e90fc, 16572), 0x4180b0);
}

void initializer6b0dc0() {
    create(0x9e90bc, 264);
}

void initializeBooster() {
    create(0x9e90ec, 1612);
}

void initializeLights() {
    create(0x9e90b4, 2024);
}

void initializeWeaponList() {
    construct(create(0x9e9114, 960), 0x4181a0);
}

void initializeClanEmblems() {
    create(0x9e9110, 4048);
}

void initializeTrophies() {
    construct(create(0x9e9090, 700), 0x4182f0);
}

void initializeParticles() {
    construct(create(0x9e90a4, 80), 0x5bd830);
}

void initializeBoosterItems() {
    loadDefault(create(theBoosterItems).model);
}

void initializePiggyBanks() {
    loadDefault(create(thePiggyBanks).model);
}

void initializeWeaponTable() {
    construct(create(0x9e9088, 8368), 0x4adcf0);
}

void initializeItemBonuses() {
    construct(create(0x9e9134, 1), 0x4b6050);
}

void initializeCrashHandler() {
    construct(create(0x9e9168, 788), 0x4f4490);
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
