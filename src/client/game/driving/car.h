#pragma once

#include "client/host/image.h"
#include "client/state/player_car.h"

namespace vantorel {

/// Gives the car its starting values, once at game start.
void resetCamera(PlayerCar& car);
void placeCar(PlayerCar& car, Vec3 position);
/// Forgets the slide, drift, bounce and flight of the last race.
void restCar(PlayerCar& car);

/// Once a frame: reads the driving keys, moves the car, and serves the track editors' keys.
void carInput(PlayerCar& car);
/// The coin editor writes the map's coin list on X, with the race's item use.
void saveEditedCoins();
/// One frame of movement, which ends in the player's racer record.
void carUpdate(PlayerCar& car);

/// Picks the racer nearest to the aim point as the player's missile target.
void findTarget();

/// Copies a pose, and the car's keys, speed and ground values, into the player's racer record.
void publishCar(const PlayerCar& car, const Frame& pose, float steering);

void describeCar(ImageBuilder& image);

}  // namespace vantorel
