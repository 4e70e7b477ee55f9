#pragma once

#include "sample_game/kit/canvas.h"

namespace vantorel::sample {

/// An uncompressed BMP file of 4 or 8 bits a pixel, with a palette chosen for the picture. Ignores alpha.
Bytes indexedBitmap(const Canvas& canvas, int bitsPerPixel);
/// One image of an icon, of 8, 24 or 32 bits a pixel: the bitmap of a square picture with its mask, as an
/// icon file holds it.
Bytes iconImage(const Canvas& canvas, int bitsPerPixel);

}  // namespace vantorel::sample
