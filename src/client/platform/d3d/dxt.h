#pragma once

#include "client/platform/d3d/pixel_formats.h"

namespace vantorel {

/// Decodes DXT1, DXT3 or DXT5 blocks, `pitch` bytes to a row of them, into width x height RGBA8 pixels in
/// packed rows.
void decodeDxt(D3DFORMAT format, const uint8_t* blocks, size_t pitch, uint32_t width, uint32_t height,
               uint8_t* pixels);

}  // namespace vantorel
