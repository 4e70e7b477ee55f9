#pragma once

// The race's share of the main loop.

namespace vantorel {

/// Called once the lobby's pictures are loaded and before the characters are: what is made from then on
/// (the characters, the racers, the effects, the overlay, the items and the track) is what a race draws, and
/// its loading sends all of it to the driver.
void markRaceResources();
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
