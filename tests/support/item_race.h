// An offline item race in the real race frame, on a stepped clock, with rivals who stand where they are put.
#pragma once

#include "client/state/player_car.h"

namespace vantorel::test {

/// Loads the game, and runs a race on the first map until the start is given. The player has slot 0 and
/// the rivals the next ones, far ahead.
void startItemRace(int32_t rivals, RoomType type = RoomType::ItemSingle);

/// Seats this many rivals in the slots after the player's and empties the others. Each is dressed as the
/// player but is a character of its own, and is named by `nameFormat` with its slot.
void seatRivals(int32_t rivals, const char* nameFormat);

/// Each is a sixtieth of a second.
void runFrames(int32_t count);

/// On the road, so far ahead of the player's car and to its right.
Vec3 onRoad(float ahead, float right = 0);
void placeRival(int32_t slot, Vec3 position);
/// At rest, heading as before.
void placePlayer(Vec3 position);

}  // namespace vantorel::test
