#pragma once

#include "client/host/image.h"
#include "client/state/app.h"

namespace vantorel {

/// Once a frame: serves the camera keys and sets the device's view.
void updateCamera();

/// Puts the camera there at once.
void cutTo(const CameraView& view);

void describeCamera(ImageBuilder& image);

}  // namespace vantorel
