#pragma once

// Cloning and drawing the static meshes. The draws use the world transform that is set.

#include "client/state/d3d_mesh.h"

namespace vantorel {

struct D3DVERTEXELEMENT9;

/// Readies a loaded mesh for drawing, and drops its system-memory copy.
HRESULT cloneEffectMesh(D3DMESH& mesh);
/// Loads an .x file and readies it.
HRESULT loadDrawableMesh(D3DMESH& mesh, const char* path);
/// These give both copies another vertex format.
HRESULT cloneMeshes(D3DMESH& mesh, uint32_t fvf);
HRESULT cloneMeshesDeclared(D3DMESH& mesh, const D3DVERTEXELEMENT9* declaration);
/// Rewrites an .x file as text.
void convertMesh(D3DMESH& mesh, const char* source, const char* target);

/// Every subset with its texture.
HRESULT drawEffectMesh(const D3DMESH& mesh);
/// Only the subsets around the racer in view, with the texture that is set.
HRESULT drawNearSubsets(const D3DMESH& mesh);
/// A track: in its draw order, with the states of each subset's kind.
HRESULT drawSubsets(const D3DMESH& mesh);

namespace client {
/// Whether the player only watches the race.
inline constexpr ClientFunction<0x695030, bool()> watchingNow;
}  // namespace client

}  // namespace vantorel
