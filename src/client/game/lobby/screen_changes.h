#pragma once

#include "client/state/lobby.h"

namespace vantorel {

/// Ends each lobby frame: does what arriving on a screen, or leaving one, calls for. To change the screen,
/// set `Lobby::mainMenu`.
void screenChanges(Lobby& lobby);
/// In my room, marks the worn items anew.
void maybeReload(Lobby& lobby);

}  // namespace vantorel
