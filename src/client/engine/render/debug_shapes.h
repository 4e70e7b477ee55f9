#pragma once

#include "client/platform/d3d/d3d9.h"

namespace vantorel {

/// A solid box between two corners, over everything else.
void drawBox(IDirect3DDevice9* device, Vec3 low, Vec3 high, D3DCOLOR colour);
void drawPoint(IDirect3DDevice9* device, Vec3 position, D3DCOLOR colour);

}  // namespace vantorel
