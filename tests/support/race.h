// A race without the shell around it: the real car, track and progress, on a stepped clock.
#pragma once

#include "client/state/player_car.h"

namespace vantorel::test {

/// Makes a device, empties the racer slots and gives the App the stock tuning of a one-player race.
void prepareRace(bool itemRace);

/// Loads a map and starts a race on it; false when the map does not load.
bool startRaceOn(int32_t mapIndex, int32_t laps);

/// A sixtieth of a second of pads, racers, car and progress, in the race frame's order.
void stepRace();

/// Holds the keys that a plain driver would: full throttle, steering for the checkpoints ahead.
void pilotCar();

}  // namespace vantorel::test
