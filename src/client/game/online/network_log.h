#pragma once

namespace vantorel {

// A file of the racers' positions, frame by frame. Written only with [Patches] network_log = 0.

/// Names a new file after the map, the player's slot and the time.
void netLogOpen();
void netLogFrame();
void closeLogFile();

}  // namespace vantorel
