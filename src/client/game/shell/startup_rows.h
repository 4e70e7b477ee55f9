#pragma once

#include "client/host/registry.h"

namespace vantorel {

/// The rows of the game's start: its set-up and race frame, the set-ups of the objects that the start
/// makes, the date readers and the wide-call selectors, the app's car parameter setters, and the members of
/// the game client, the lobby, the race objects and the effect starters that the game's start and frame
/// reach.
void addGameStartup(Rows& rows);

}  // namespace vantorel
