#pragma once

#include "client/platform/d3d/d3d9.h"

namespace vantorel {

/// A solid box between two corners, over everything else. Its corners go through the matrix, if any.
void drawBoxImpl(IDirect3DDevice9* device, Vec3 low, Vec3 high, D3DCOLOR colour, const Matrix* placement);
inline void drawBox(IDirect3DDevice9* device, Vec3 low, Vec3 high, D3DCOLOR colour) {
    drawBoxImpl(device, low, high, colour, nullptr);
}

void drawPoint(IDirect3DDevice9* device, Vec3 position, D3DCOLOR colour);

}  // namespace vantorel
