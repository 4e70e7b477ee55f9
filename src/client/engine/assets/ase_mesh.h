#pragma once

// Light-mapped scenes in the ASE text format.

#include "client/engine/render/lightmapped_mesh.h"
#include "client/host/registry.h"

namespace vantorel {

/// Object i has material i and the file's i-th geometry.
using AseMesh = LightmappedMesh;
using AseObject = LightmappedSubset;

/// Ends the draw order when some objects have no draw level.
inline constexpr int32_t noAseObject = -1;

/// Clears the mesh and fills it from a file. Objects that lack a texture or hold bad indices are disabled.
/// Answers the message box's result when the file does not open, else 0.
int32_t loadAse(AseMesh& mesh, IDirect3DDevice9* device, const char* path);
void releaseAse(AseMesh& mesh);

void addAseRows(Rows& rows);

}  // namespace vantorel
