#pragma once

#include "client/state/lobby.h"

namespace vantorel {

/// Gives the lobby its first values, its render targets and its pictures.
void initLobby(Lobby& lobby, ID3DXSprite* sprite);
/// One frame of the current screen, inside the scene.
void drawLobby(Lobby& lobby);

}  // namespace vantorel
