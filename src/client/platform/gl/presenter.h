#pragma once

// Where the window's picture is put together, and how it gets into the window. Where the window system
// lets a second context draw into the game's window, a thread of its own swaps: a swap waits for the
// window system to take the picture, a software rasteriser's swap also for its copy, and the game's
// thread goes on with the next frame meanwhile. The picture is then put together in a texture that both
// contexts share, and the thread copies it into the window as it stands. Elsewhere it is put together in
// the window, and the game's thread swaps.

#include "client/platform/gl/context.h"
#include "client/platform/gl/layout.h"

namespace vantorel::gl {

/// The framebuffer that stands for the window while its next picture is put together, of the window's
/// size in pixels: the window's own, or the shared texture's once the swapping thread has let go of it.
GLuint windowTarget(Size window);

/// The framebuffer that `windowTarget` gave last.
GLuint currentWindowTarget();

/// Shows what was put together in `windowTarget` in the window.
void swapWindow();

/// A turn of the game's thread at the driver, which every call into the renderer takes (see
/// driver_turns.h); the swapping thread takes one for each picture that it copies and swaps.
class DriverTurn {
public:
    DriverTurn();
    ~DriverTurn();
    DriverTurn(const DriverTurn&) = delete;
    DriverTurn& operator=(const DriverTurn&) = delete;
};

}  // namespace vantorel::gl
