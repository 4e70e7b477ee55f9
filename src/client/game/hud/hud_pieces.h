#pragma once

// The pieces of the overlay. Those that draw need the shared sprite begun, unless they say otherwise.

#include "client/game/hud/race_hud.h"
#include "client/host/image.h"

namespace vantorel {

// Clock, laps and speed

void drawRaceTime(RaceHud& hud);
/// The map's best time, in speed races.
void recordBox(RaceHud& hud);
void drawLapCounter(RaceHud& hud);
void drawPosition(RaceHud& hud);
/// The frame rate.
void drawTwoDigits(RaceHud& hud, int32_t value);
void speedDials(RaceHud& hud);
void describeClock(ImageBuilder& image);
void describeDials(ImageBuilder& image);
void raceStandings(RaceHud& hud);

// Item races

/// Draws the four weapon slots, and fires the weapon whose key goes down.
void weaponHud(RaceHud& hud);
/// Makes every weapon ready.
void reloadWeapons();
void describeWeaponSlots(ImageBuilder& image);
void drawCoinsRaceHud(RaceHud& hud, int32_t coins);
void describeItemPanels(ImageBuilder& image);
void drawHitList(RaceHud& hud);
/// The target reticle.
void itemHud(RaceHud& hud);
/// The warning of incoming missiles. It begins the sprite itself.
void drawHudBox(RaceHud& hud);
/// Drops the player's shield when its time is up, and shows how much is left.
void shieldMeter(RaceHud& hud);

// Signs

/// The final-lap banner.
void drawBanner(RaceHud& hud);
void drawModePicture(RaceHud& hud);
void drawSpeedLines();
/// The signs of a weapon lock and of inverted keys.
void drawHandicapSigns();
void drawKeyHelp();

/// Serves the taps on the accelerator that spend a drift's rewards, and draws the gauge.
void driftGauge();

// Optional read-outs

void keyMeters(RaceHud& hud);
void drawHudSprite(RaceHud& hud, int32_t index);
void drawNameBars(RaceHud& hud);
/// Each racer's position, velocity and connection.
void drawDebugLines();

}  // namespace vantorel
