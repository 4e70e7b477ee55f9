#pragma once

#include "client/platform/d3d/d3d9.h"

namespace vantorel {

/// A solid box between two corners, over everything else. Its corners go through the matrix, if any.
void drawBoxImpl(IDirect3DDevice9* device, Vec3 low, Vec3 high, D3DCOLOR colour, const Matrix* placement);

// The client's box drawers take three words between the corners and the colour, which they ignore.
void drawBox(IDirect3DDevice9* device, Vec3 low, Vec3 high, uint32_t, uint32_t, uint32_t, D3DCOLOR colour);
void drawPlacedBox(IDirect3DDevice9* device, Vec3 low, Vec3 high, uint32_t, uint32_t, uint32_t,
                   D3DCOLOR colour, const Matrix* placement);

void drawPoint(IDirect3DDevice9* device, Vec3 position, D3DCOLOR colour);

}  // namespace vantorel
