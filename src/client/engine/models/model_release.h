#pragma once

// Freeing what a loaded model owns. Its copies must have been released before.

#include "client/engine/models/model.h"

namespace vantorel {

/// Frees the model's meshes, bones, skeleton and keys, and its animation state if that is its own.
void releaseLoaded(Model& model);
void releaseLoaded(NpcModel& model);

/// Gives the shape an array for `count` parts.
void allocatePointers(ModelShape& shape, int32_t count);

void addModelReleaseRows(Rows& rows);

}  // namespace vantorel
