#pragma once

#include "sample_game/kit/canvas.h"

namespace vantorel::sample {

/// An uncompressed BMP file of 4 or 8 bits a pixel, with a palette chosen for the picture. Ignores alpha.
Bytes indexedBitmap(const Canvas& canvas, int bitsPerPixel);

}  // namespace vantorel::sample
