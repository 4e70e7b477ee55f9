#pragma once

#include <cstdint>

namespace vantorel::bots {

/// Once a frame in the waiting room.
void roomFrame();
bool botInSlot(int32_t slot);
/// Asks the server to put a bot into the slot, or to take it out.
void requestBot(int32_t slot, bool add);
/// With finger input: the slot's card was tapped for the second time just now.
bool doubleTap(int32_t slot);

/// Drives this client's bots; `seconds` have passed since the last call.
void raceFrame(float seconds);

}  // namespace vantorel::bots
