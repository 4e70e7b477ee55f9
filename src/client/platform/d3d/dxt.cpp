/*
 * Unpacks DXT-compressed textures into plain RGBA pixels on the CPU. The image is walked in blocks
 * of 4x4 texels; each is decoded into a small array, colour first and then alpha, and its rows are
 * copied to their place in the image. Colour and alpha both work by palette: two stored endpoints,
 * values blended between them, and a packed index per texel.
 */
#include "client/platform/d3d/dxt.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantorel {
namespace {

constexpr uint32_t blockSide = 4;
using Texels = std::array<Rgba, blockSide * blockSide>;

// Assembles bytes one by one, so neither alignment nor the host's byte order matters. Count is at
// most 8; the widening to 64 bits lets the last byte shift by 56.
uint64_t littleEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= uint64_t{bytes[i]} << 8 * i;
    return value;
}

// Expects a 16-bit value, since red is not masked. Multiplying before dividing maps the full range
// exactly: 31 gives 255, and a green of 32 gives 32 * 255 / 63 = 129.
Rgba color565(uint64_t colour) {
    return {static_cast<uint8_t>((colour >> 11) * 255 / 31),
            static_cast<uint8_t>((colour >> 5 & 63) * 255 / 63),
            static_cast<uint8_t>((colour & 31) * 255 / 31), 255};
}

/// The value `step` steps of `steps` along the way from a to b.
uint8_t between(uint8_t a, uint8_t b, int step, int steps) {
    return static_cast<uint8_t>((a * (steps - step) + b * step) / steps);
}

Rgba between(Rgba a, Rgba b, int step, int steps) {
    return {between(a.r, b.r, step, steps), between(a.g, b.g, step, steps), between(a.b, b.b, step, steps),
            255};
}

void colourBlock(const uint8_t* block, bool forceFourColours, Texels& texels) {
    const uint64_t first = littleEndian(block, 2), second = littleEndian(block + 2, 2);
    Rgba palette[4] = {color565(first), color565(second)};
    // The order of the raw endpoints selects the DXT1 mode. With first 0xF800 (red) and second
    // 0x001F (blue), first is larger, so the blends are (170, 0, 85) and (85, 0, 170). Otherwise
    // there is one midpoint, and index 3 keeps its empty initialiser. DXT3 and DXT5 always use
    // four colours.
    if (forceFourColours || first > second) {
        palette[2] = between(palette[0], palette[1], 1, 3);
        palette[3] = between(palette[0], palette[1], 2, 3);
    } else {
        palette[2] = between(palette[0], palette[1], 1, 2);
    }

    // Two bits per texel, lowest first, row by row from the top left.
    uint64_t indices = littleEndian(block + 4, 4);
    for (Rgba& texel : texels) {
        texel = palette[indices & 3];
        indices >>= 2;
    }
}

void alphaBlock3(const uint8_t* block, Texels& texels) {
    uint64_t nibbles = littleEndian(block, 8);
    for (Rgba& texel : texels) {
        // Times 17 spreads 4 bits over 8: 15 becomes 255 and 8 becomes 136.
        texel.a = static_cast<uint8_t>((nibbles & 15) * 17);
        nibbles >>= 4;
    }
}

void alphaBlock5(const uint8_t* block, Texels& texels) {
    uint8_t palette[8] = {block[0], block[1], 0, 0, 0, 0, 0, 255};
    // A larger first endpoint gives six blends, which fill entries 2 to 7 and overwrite the 255.
    // Otherwise four blends fill 2 to 5, and entries 6 and 7 stay 0 and 255. Endpoints 0 and 255
    // thus give 51, 102, 153 and 204.
    const int steps = block[0] > block[1] ? 7 : 5;
    for (int step = 1; step < steps; ++step)
        palette[step + 1] = between(block[0], block[1], step, steps);

    uint64_t indices = littleEndian(block + 2, 6);
    for (Rgba& texel : texels) {
        texel.a = palette[indices & 7];
        indices >>= 3;
    }
}

Texels decodeBlock(D3DFORMAT format, const uint8_t* block) {
    Texels texels;
    if (format == D3DFMT_DXT1) {
        colourBlock(block, false, texels);
    } else {
        // The alpha half comes first in the 16 bytes but is decoded last, because colourBlock
        // writes whole texels with their own alpha.
        colourBlock(block + 8, true, texels);
        (format == D3DFMT_DXT3 ? alphaBlock3 : alphaBlock5)(block, texels);
    }
    return texels;
}

}  // namespace

void decodeDxt(D3DFORMAT format, const uint8_t* blocks, size_t pitch, uint32_t width, uint32_t height,
               uint8_t* pixels) {
    for (uint32_t top = 0; top < height; top += blockSide, blocks += pitch) {
        const uint8_t* block = blocks;
        for (uint32_t left = 0; left < width; left += blockSide, block += blockBytes(format)) {
            const Texels texels = decodeBlock(format, block);
            // Blocks at the right and bottom edges are cut to the image: at width 6 the second
            // block gives two texels per row.
            for (uint32_t row = 0; row < std::min(blockSide, height - top); ++row)
                std::memcpy(pixels + (size_t{top + row} * width + left) * sizeof(Rgba),
                            &texels[row * blockSide], std::min(blockSide, width - left) * sizeof(Rgba));
        }
    }
}

}  // namespace vantorel
