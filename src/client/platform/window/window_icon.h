#pragma once

#include <optional>

#include "os/bytes.h"

struct SDL_Window;

namespace vantorel::window {

struct IconImage {
    int32_t width;    ///< And height.
    ByteSpan pixels;  ///< Blue, green, red and alpha, from the bottom row up.
};

/// The ICO file that the program carries.
ByteSpan programIcon();
/// The largest uncompressed 32-bit image of an ICO file.
std::optional<IconImage> bestIconImage(ByteSpan file);
void setWindowIcon(SDL_Window* target);

}  // namespace vantorel::window
