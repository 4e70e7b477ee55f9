#pragma once

// The race's share of the main loop.

namespace vantorel {

/// Sets up the effects, the track objects, the overlay and the items, once, behind the loading screen.
void initRaceObjects();

/// Loads the map and puts the racers on the grid, before a race's first frame. When that fails it says so
/// and switches back to the lobby.
void startRace();
/// Plays, draws and presents one frame.
void raceFrame();
/// Keeps a pause, such as the loading of a map, out of the frame rate that scales all motion.
void restartFrameCount();

}  // namespace vantorel
