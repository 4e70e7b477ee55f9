#pragma once

// Item death: racers have hit points, are knocked out at none, and score for knocking others out.

#include "client/host/vec3.h"

#include <cstdint>

namespace vantorel::itemDeath {

bool on();
/// Knocked out, and not yet back.
bool down(int32_t slot);
/// Of a bot that this client drives.
float hpOf(int32_t slot);
bool lowHp(int32_t slot);

/// The player's car has hit a wall or another car.
void crashed(float speed, bool withCar);

/// A racer has taken a heart; false when it does nothing.
bool heal(int32_t slot);

// From the peers. The answers say whether the mode has dealt with the report.
bool knockedOut(int32_t victim, int32_t attacker);
bool laserHit(int32_t victim, int32_t attacker);
void coinsSpilled(int32_t slot, Vec3 point, uint32_t count);
void laserSeen(int32_t shooter, Vec3 from, Vec3 to);

/// Once a frame in the waiting room.
void roomFrame();
/// The hit points that the player's items add.
float myExtraHp();
/// The hit points that wearing a shop item adds; 0 for none.
float shopItemHp(int32_t code);

/// The drone's keys.
void input();
/// True when it has set the view.
bool droneCamera();

/// Once a frame of an online race.
void raceFrame();
/// A crash report that this client sends.
void hit(uint32_t kind, int32_t attacker, int32_t victim);

/// After the overlay, outside its sprite batch.
void drawHud();

/// At the results of any race: in this mode, decides the final places anew by points.
void scorePlaces();
/// Adds the knock-outs' money to what the player has earned.
void knockOutBonus();

}  // namespace vantorel::itemDeath
