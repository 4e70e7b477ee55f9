// A race without the shell around it: the real car, track and progress, on a stepped clock.
#pragma once

#include "client/game/track/checkpoints.h"
#include "client/state/player_car.h"

#include <array>

namespace vantorel::test {

/// Makes a device, empties the racer slots and gives the App the stock tuning of a one-player race.
void prepareRace(bool itemRace);

/// Loads a map and starts a race on it; false when the map does not load.
bool startRaceOn(int32_t mapIndex, int32_t laps);

/// A sixtieth of a second of pads, racers, car and progress, in the race frame's order.
void stepRace();

struct KeyWish {
    std::string_view name;  ///< As in input scripts.
    bool down;
    bool tapped = false;  ///< It acts once for each press.
};

/// What a plain driver would do: full throttle, steering for the checkpoints from `next` on. In an item
/// race it leaves the weapon keys alone.
std::array<KeyWish, 5> pilotKeys(const CheckpointBlock& block, int32_t next, const PlayerCar& car,
                                 const App& game);

/// Steering for one point, at full throttle until it is close.
std::array<KeyWish, 5> homingKeys(Vec3 goal, const PlayerCar& car, const App& game);

/// Holds those keys in this process.
void pilotCar();

}  // namespace vantorel::test
