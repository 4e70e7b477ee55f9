#pragma once

// What is drawn straight into the window, around and over the game's frame.

#include "client/platform/gl/pipeline.h"

namespace vantorel::gl {

/// Fills the window with a dimmed, blurred copy of the picture in `framebuffer`.
void drawBackdrop(GLuint framebuffer, Size picture, Size window);

/// Draws the touch buttons; `density` is window pixels per point.
void drawTouchOverlay(Size window, float density);

}  // namespace vantorel::gl
