#pragma once

#include "client/platform/d3d/image.h"
#include "client/platform/gl/pipeline.h"

namespace vantorel::gl {

/// Serves a screenshot request, or the frame series, from the finished back buffer.
void shootFrame(GLuint framebuffer, Size size);
/// The same from the window, when VANTOREL_SHOT_WINDOW asks for that.
void shootWindow(Size size);
/// Whether the next window shot is asked for, which the frame presented now is to be.
bool windowShotWanted();

DecodedImage readOpaque(GLuint framebuffer, Size size);

}  // namespace vantorel::gl
