#pragma once

#include "os/bytes.h"

#include <optional>

namespace vantorel::os {

/// Rows of pixels from the top down, four bytes each: red, green, blue and 255. There is no transparency.
struct OpaquePicture {
    int width = 0, height = 0;
    Bytes pixels;
};

/// With the system's own decoders where it has them. Nothing for a file that they cannot read, or for a
/// picture of more than `longestSide` pixels either way.
std::optional<OpaquePicture> decodeOpaquePicture(ByteSpan file, int longestSide);

}  // namespace vantorel::os
