#pragma once

#include "client/host/image.h"

namespace vantorel {

/// Once a frame: serves the camera keys and sets the device's view.
void updateCamera();

void describeCamera(ImageBuilder& image);

}  // namespace vantorel
