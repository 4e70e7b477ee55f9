#pragma once

// The loaders of .X meshes. A file that cannot be read leaves its record as it was; one beyond what the
// records hold leaves it empty.
#include "client/host/win_types.h"
#include "client/state/collision_mesh.h"
#include "client/state/d3d_mesh.h"

namespace vantorel {

/// Any textured model. Its textures lie in its own folder.
/// `fullMips` 1 gives the textures a full mip chain; any other value one level.
HRESULT loadEffectMesh(EffectMesh& record, const char* path, uint8_t fullMips);
/// The drawn track, whose subsets are also sorted for drawing by the names of their textures.
HRESULT loadMapMesh(EffectMesh& record, const char* path);
HRESULT loadCollisionMesh(CollisionRecord& record, const char* path);

/// These release all that a loader and the clone have put into a record.
void unloadMesh(EffectMesh& record);
void unloadMesh(CollisionRecord& record);

/// Works out the bounding sphere of each subset, for picking.
void boundingSpheres(EffectMesh& record);
void boundingSpheres(CollisionRecord& record);

}  // namespace vantorel
