#pragma once

namespace vantorel {

/// Clears the frame and begins a scene of 2D pictures.
void beginMenuScene();
void presentMenuScene();

/// One whole frame of the lobby.
void lobbyEnter();

}  // namespace vantorel
