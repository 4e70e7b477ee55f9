#pragma once

#include "client/state/graphics.h"
#include "support/graphics.h"

namespace vantorel {
struct Particles;
}

namespace vantorel::test {

/// Starts Direct3D as the game does, on an off-screen window, and stops the clock. Later calls do nothing.
void startScene();

/// Clears the frame and points the race's camera.
void beginFrame(Vec3 eye, Vec3 at, D3DCOLOR background = 0xff000000);

/// Lets the stopped clock run on.
void advanceClock(uint32_t milliseconds);

/// The frame as it is now. With VANTOREL_TEST_PICTURES naming a folder, it is also saved there as NAME.png.
DecodedImage snapshot(const std::string& name);

/// Loads the game's effect banks into a fresh effect object, as the game's start does once: the banks and
/// instances of an earlier load end with the object they were loaded into.
void startParticlesAfresh(Particles& particles);

inline constexpr RECT wholeFrame{0, 0, 1024, 768};

}  // namespace vantorel::test
