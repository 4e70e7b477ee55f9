/*
 * Declares the functions that make the game's global objects, and describeGameObjects, whose text
 * must be in the image before the boost flash is made. Call each initializer once: a further call
 * makes a new object and overwrites the global, and nothing here frees the old one.
 */
#pragma once

// The static constructors of the game's singletons, which live in the game heap until the process ends.

#include "client/host/image.h"

namespace vantorel {

/// The texts that the set-ups read from the image.
void describeGameObjects(ImageBuilder& image);

void initializeApp();
void initializeFrustum();
void initializeExplosion();
void initializeLineLaser();
void initializeCurveLaser();
void initializeBulletLaser();
void initializeShadows();
void initializeSnow();
// The object ends up in theMonkeyBalls, so look for its users under that name.
void initializeBox();
void initializeWorld();
// Fills theShadowTarget.
void initializeTrack();
// Its object has no user, and its slot is named only by address.
void initializer6afdf0();
void initializeRacerSlots();
void initializePlayerCar();
void initializeRaceHud();
void initializeRoomInterface();
void initializeFlash();
void initializeIdTextures();
void initializeMinimap();
void initializeEngineEffect();
void initializeLightning();
void initializeGameItemFx();
void initializeShockWave();
void initializeMissile();
void initializeMissileSmoke();
void initializePlayerSmoke();
void initializeHits();
void initializeSmokePuffs();
void initializeTargeting();
void initializeCheckpoints();
void initializeChat();
void initializeUiButtons();
void initializeMap();
void initializeGarage();
void initializeAnimatedTextures();
void initializeJumpPads();
// Fills theBoostFlash and names its mesh.
void initializeTextCD3DFileMesh();
void initializeSound();
void initializeDirectDraw();
void initializer6b0980();
void initializeRegions();
void initializeMarks();
void initializeWordEffects();
void initializeItemMessages();
void initializer6b0ac0();
void initializeMines();
void initializeSmoke();
void initializeCharacterModels();
void initializeCoins();
void initializeMobiles();
void initializeMissions();
void initializePopups();
void initializeSparks();
// Fills theScreenshot, whose back buffer starts as null.
void initializer6b0dc0();
void initializeBooster();
void initializeLights();
void initializeWeaponList();
void initializeClanEmblems();
// Also resets the trophy page, which needs the object in its global first.
void initializeTrophies();
void initializeParticles();
void initializeBoosterItems();
void initializePiggyBanks();
void initializeWeaponTable();
void initializeItemBonuses();
void initializeCrashHandler();
void initializeShotMarks();
void initializeLightningHit();
void initializeKeyInverters();

}  // namespace vantorel
