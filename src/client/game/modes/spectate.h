#pragma once

#include "os/bytes.h"

namespace vantorel::spectate {

/// Once a lobby frame.
void lobbyFrame();
/// True while the Escape that ended the watching is still down.
bool escapeTaken();

/// The player watches a race without a place in it.
bool spectating();
/// Notes the room that the player asks to enter, in case its race is running.
void setRoomEntryAsked(int32_t room);
/// The room that was asked for is racing: offers to watch.
void offer();
/// Follows each successful entry into a room.
void enteredRoom();
/// Follows a room that the player created: its screen stays up.
void roomCreated();
/// Runs in place of the player's racing signal.
void raceFrame();

/// The server's `WatchReply` and `WatchOver`, by extension id.
void message(uint16_t id, ByteSpan body);

/// Goes back to the room list.
void leaveWatching();

}  // namespace vantorel::spectate
