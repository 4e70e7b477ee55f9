#pragma once

// The loaders of .X meshes. A file that cannot be read leaves its record as it was; one beyond what the
// records hold leaves it empty.
#include "client/host/win_types.h"

namespace vantorel {

struct CollisionMesh;
struct D3DMESH;

/// Any textured model. Its textures lie in its own folder.
HRESULT loadEffectMesh(D3DMESH& record, const char* path, bool fullMips);
/// The drawn track, whose subsets are also sorted for drawing by the names of their textures.
HRESULT loadMapMesh(D3DMESH& record, const char* path);
HRESULT loadCollisionMesh(CollisionMesh& record, const char* path);

/// These release all that a loader and the clone have put into a record.
void unloadMesh(D3DMESH& record);
void unloadMesh(CollisionMesh& record);

/// Works out the bounding sphere of each subset, for picking.
void boundingSpheres(D3DMESH& record);
void boundingSpheres(CollisionMesh& record);

}  // namespace vantorel
