#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void describeStaticConstructors(ImageBuilder& image);
/// Each client initializer leads to its port, so that a call through the list runs what the walk runs.
void addStaticConstructorRows(Rows& rows);

/// Builds the client's static objects. Follows `linkCodePointers`.
void runStaticInitializers();

}  // namespace vantorel
