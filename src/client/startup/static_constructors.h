#pragma once

#include "client/host/image.h"

namespace vantorel {

void describeStaticConstructors(ImageBuilder& image);
/// The port that stands in for a client initializer; null for one without.
using InitializerPort = void (*)();
InitializerPort portOf(Address initializer);

/// Builds the client's static objects. Follows `linkCodePointers`.
void runStaticInitializers();

}  // namespace vantorel
