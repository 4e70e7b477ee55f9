#pragma once

#include "client/state/lobby.h"

namespace vantorel {

/// A tick box of 12 x 12 at (x + dx, y + dy); a click flips the flag.
void toggleBox(Lobby& lobby, bool& flag, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t alpha);

/// The picture that covers the wait for the race; on the room list it ends that wait instead.
void drawPopup(Lobby& lobby);

}  // namespace vantorel
