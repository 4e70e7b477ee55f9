#pragma once

// Freeing what a loaded model owns. Its copies must have been released before.

#include "client/engine/models/model.h"

namespace vantorel {

/// Frees the model's meshes, bones, skeleton and keys, and its animation state if that is its own.
void releaseLoaded(Model& model);
void releaseLoaded(NpcModel& model);

/// The release steps of an item model, by their client addresses.
namespace client {
inline constexpr ClientFunction<0x5b7750, void(NpcModel&)> freeItemMeshes;
inline constexpr ClientFunction<0x5b76f0, void(NpcModel&)> freeItemBones;
inline constexpr ClientFunction<0x5b7600, void(NpcModel&)> deleteItemSkeleton;
inline constexpr ClientFunction<0x5b77f0, void(NpcModel&)> deleteItemParts;
}  // namespace client

/// Gives the shape an array for `count` parts.
void allocatePointers(ModelShape& shape, int32_t count);

void addModelReleaseRows(Rows& rows);

}  // namespace vantorel
