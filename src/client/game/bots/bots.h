#pragma once

#include "client/game/bots/bot_table.h"
#include "os/bytes.h"

namespace vantorel::bots {

/// Once a frame in the waiting room.
void roomFrame();
/// Asks the server to put a bot into the slot, or to take it out; true when the message was sent.
bool requestBot(int32_t slot, bool add);
/// With finger input: the slot's card was tapped for the second time just now.
bool doubleTap(int32_t slot);

/// Once a frame of an online race: records the player's laps, and drives this client's bots.
void raceFrame(float seconds);
/// Ends the race of one of them where it is.
void finishNow(int32_t slot);

/// The server's `RecordedLines`.
void ghostLines(ByteSpan body);

}  // namespace vantorel::bots
