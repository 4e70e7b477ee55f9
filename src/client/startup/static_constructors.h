#pragma once

#include "client/host/image.h"

namespace vantorel {

void describeStaticConstructors(ImageBuilder& image);

/// Builds the client's static objects. Follows `linkCodePointers`.
void runStaticInitializers();

}  // namespace vantorel
