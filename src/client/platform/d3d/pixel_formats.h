#pragma once

// The byte layout of surfaces, and conversion to and from RGBA8: red, green, blue and alpha
// bytes in packed rows from the top.

#include <cstddef>

#include "client/platform/d3d/d3d_types.h"

namespace vantorel {

struct Rgba {
    uint8_t r, g, b, a;

    bool operator==(const Rgba&) const = default;
};

/// Where the channels lie in a little-endian pixel of 1 to 4 bytes. A missing colour channel
/// reads 0, a missing alpha channel 255.
struct ChannelMasks {
    uint32_t bytes;
    uint32_t red, green, blue, alpha;
};

constexpr bool isDxt(D3DFORMAT format) {
    return format == D3DFMT_DXT1 || format == D3DFMT_DXT3 || format == D3DFMT_DXT5;
}

/// Bytes in one 4 x 4 block of a DXT format.
constexpr uint32_t blockBytes(D3DFORMAT format) {
    return format == D3DFMT_DXT1 ? 8 : 16;
}

uint32_t bytesPerPixel(D3DFORMAT format);
/// Bytes in a row of pixels, or in a row of blocks for the DXT formats.
size_t rowPitch(D3DFORMAT format, uint32_t width);
size_t rowCount(D3DFORMAT format, uint32_t height);

/// Whether both toRgba and fromRgba handle the format.
bool convertible(D3DFORMAT format);

/// Handles the convertible and the DXT formats; any other gives opaque white. Writes width x height x 4
/// bytes of RGBA8 in packed rows.
void toRgba(D3DFORMAT format, const uint8_t* source, size_t pitch, uint32_t width, uint32_t height,
            uint8_t* pixels);
/// Reads RGBA8 in packed rows; writes nothing unless the format is convertible.
void fromRgba(D3DFORMAT format, const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* destination,
              size_t pitch);

/// Expands `count` consecutive pixels into RGBA8.
void unpackPixels(const ChannelMasks& masks, const uint8_t* source, size_t count, uint8_t* pixels);

}  // namespace vantorel
