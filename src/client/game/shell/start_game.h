#pragma once

namespace vantorel {

/// Makes the connections and loads the lobby, the garage and the characters, behind the loading screen.
void startGame();
/// Loads what races need.
void initGame();
/// Logs out and lets go of the connections, the sound and the device.
void shutDown();

}  // namespace vantorel
