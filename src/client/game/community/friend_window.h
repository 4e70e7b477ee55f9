#pragma once

#include "client/host/image.h"
#include "client/state/lobby.h"

namespace vantorel {

/// Six scrolling lines of friends in a window at (x, y). A click puts a name into the friend list's edit box.
void drawFriendList(Lobby& lobby, int32_t x, int32_t y);

void describeFriendWindow(ImageBuilder& image);

}  // namespace vantorel
