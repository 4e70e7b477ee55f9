/*
 * Converts pixels between Direct3D formats and RGBA8, and answers how many bytes a row takes and
 * how many rows there are. A table gives each uncompressed format its pixel size and channel
 * masks, and one pair of loops packs and unpacks by them, with a shortcut for the common BGRA
 * order. DXT formats are not in the table: they are counted in blocks of 4 x 4 and can only be
 * decoded.
 */
#include "client/platform/d3d/pixel_formats.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "client/platform/d3d/dxt.h"

namespace vantorel {
namespace {

struct PixelLayout {
    D3DFORMAT format;
    ChannelMasks masks;
};

// The luminance formats are those whose three colour masks coincide.
constexpr PixelLayout layouts[] = {
    {D3DFMT_A8R8G8B8, {4, 0xff0000, 0xff00, 0xff, 0xff000000}},
    {D3DFMT_X8R8G8B8, {4, 0xff0000, 0xff00, 0xff, 0}},
    {D3DFMT_A8B8G8R8, {4, 0xff, 0xff00, 0xff0000, 0xff000000}},
    {D3DFMT_R8G8B8, {3, 0xff0000, 0xff00, 0xff, 0}},
    {D3DFMT_R5G6B5, {2, 0xf800, 0x7e0, 0x1f, 0}},
    {D3DFMT_X1R5G5B5, {2, 0x7c00, 0x3e0, 0x1f, 0}},
    {D3DFMT_A1R5G5B5, {2, 0x7c00, 0x3e0, 0x1f, 0x8000}},
    {D3DFMT_A4R4G4B4, {2, 0xf00, 0xf0, 0xf, 0xf000}},
    {D3DFMT_X4R4G4B4, {2, 0xf00, 0xf0, 0xf, 0}},
    {D3DFMT_A8, {1, 0, 0, 0, 0xff}},
    {D3DFMT_L8, {1, 0xff, 0xff, 0xff, 0}},
    {D3DFMT_A8L8, {2, 0xff, 0xff, 0xff, 0xff00}},
};

// Null for a format outside the table, DXT and depth formats included; callers choose their
// fallback by it.
const ChannelMasks* masksOf(D3DFORMAT format) {
    const auto* layout = std::ranges::find(layouts, format, &PixelLayout::format);
    return layout == std::end(layouts) ? nullptr : &layout->masks;
}

/// Blue, green, red and alpha or padding bytes: nearly every texture, so it has loops of its own.
bool isBgra(const ChannelMasks& masks) {
    return masks.bytes == 4 && masks.red == 0xff0000 && masks.green == 0xff00 && masks.blue == 0xff &&
           (masks.alpha == 0 || masks.alpha == 0xff000000);
}

uint8_t expand(uint32_t pixel, uint32_t mask, uint8_t missing) {
    if (mask == 0)
        return missing;
    const int shift = std::countr_zero(mask);
    // Scaled so that a full channel gives 255: 16 in five bits becomes 16 * 255 / 31 = 131. The
    // product needs 64 bits because a mask from a DDS header may be up to 32 bits wide.
    return static_cast<uint8_t>(uint64_t{(pixel & mask) >> shift} * 255 / (mask >> shift));
}

uint32_t narrow(uint8_t value, uint32_t mask) {
    // Keeps the top bits: 200 in the green of R5G6B5 is 200 >> 2 = 50, moved up by 5 to 0x640. A
    // mask must have at most 8 bits, as those in the table do, or the first shift would be
    // negative.
    return mask == 0 ? 0 : uint32_t{value} >> (8 - std::popcount(mask)) << std::countr_zero(mask);
}

uint8_t luminance(Rgba pixel) {
    // The weights add up to 256, so white stays 255 after the shift.
    return static_cast<uint8_t>((pixel.r * 77 + pixel.g * 150 + pixel.b * 29) >> 8);
}

void packPixels(const ChannelMasks& masks, const uint8_t* pixels, size_t count, uint8_t* destination) {
    if (isBgra(masks)) {
        // Or-ing with 255 forces the padding byte of X8R8G8B8 to full, while or-ing with 0 keeps
        // the alpha.
        const uint8_t opaque = masks.alpha ? 0 : 255;
        for (size_t i = 0; i < count; ++i, pixels += 4, destination += 4) {
            destination[0] = pixels[2];
            destination[1] = pixels[1];
            destination[2] = pixels[0];
            destination[3] = static_cast<uint8_t>(pixels[3] | opaque);
        }
        return;
    }
    // Bits that belong to no channel are written as ones, so the top bit of X1R5G5B5 is set.
    const uint32_t padding = ~(masks.red | masks.green | masks.blue | masks.alpha);
    for (size_t i = 0; i < count; ++i, pixels += 4) {
        Rgba pixel{pixels[0], pixels[1], pixels[2], pixels[3]};
        // Also true of A8, whose colour masks are all 0; narrow then drops the grey again.
        if (masks.red == masks.green)
            pixel.r = pixel.g = pixel.b = luminance(pixel);
        const uint32_t packed = narrow(pixel.r, masks.red) | narrow(pixel.g, masks.green) |
                                narrow(pixel.b, masks.blue) | narrow(pixel.a, masks.alpha) | padding;
        for (uint32_t byte = 0; byte < masks.bytes; ++byte)
            *destination++ = static_cast<uint8_t>(packed >> 8 * byte);
    }
}

/// Rounded up without passing through a sum that a 32-bit size could not hold.
size_t blocksAcross(uint32_t pixels) {
    // 5 pixels take 2 blocks, 8 take 2 and 0 take none.
    return size_t{pixels / 4} + (pixels % 4 != 0);
}

}  // namespace

uint32_t bytesPerPixel(D3DFORMAT format) {
    if (const ChannelMasks* masks = masksOf(format))
        return masks->bytes;
    // A DXT format would get 4 here, which is not its size, so rowPitch asks isDxt first.
    return format == D3DFMT_D16 ? 2 : 4;
}

size_t rowPitch(D3DFORMAT format, uint32_t width) {
    // For DXT this is the length of a row of blocks, covering four rows of pixels. It has to be
    // multiplied by rowCount, not by the height, to get the size of a level.
    return isDxt(format) ? blocksAcross(width) * blockBytes(format) : size_t{width} * bytesPerPixel(format);
}

size_t rowCount(D3DFORMAT format, uint32_t height) {
    return isDxt(format) ? blocksAcross(height) : height;
}

bool convertible(D3DFORMAT format) {
    // False for DXT, although toRgba decodes it, because fromRgba cannot write it.
    return masksOf(format) != nullptr;
}

void unpackPixels(const ChannelMasks& masks, const uint8_t* source, size_t count, uint8_t* pixels) {
    if (isBgra(masks)) {
        const uint8_t opaque = masks.alpha ? 0 : 255;
        for (size_t i = 0; i < count; ++i, source += 4, pixels += 4) {
            pixels[0] = source[2];
            pixels[1] = source[1];
            pixels[2] = source[0];
            pixels[3] = static_cast<uint8_t>(source[3] | opaque);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i, pixels += 4) {
        uint32_t pixel = 0;
        for (uint32_t byte = 0; byte < masks.bytes; ++byte)
            pixel |= uint32_t{*source++} << 8 * byte;
        // A colour the format lacks reads as 0 and a lacking alpha as 255, so A8 gives black with
        // its alpha. In L8 the three masks coincide and give grey.
        pixels[0] = expand(pixel, masks.red, 0);
        pixels[1] = expand(pixel, masks.green, 0);
        pixels[2] = expand(pixel, masks.blue, 0);
        pixels[3] = expand(pixel, masks.alpha, 255);
    }
}

void toRgba(D3DFORMAT format, const uint8_t* source, size_t pitch, uint32_t width, uint32_t height,
            uint8_t* pixels) {
    const size_t rowBytes = size_t{width} * 4;
    if (isDxt(format)) {
        decodeDxt(format, source, pitch, width, height, pixels);
    } else if (const ChannelMasks* masks = masksOf(format)) {
        // Source rows are a pitch apart and may have padding between them; the RGBA rows are
        // packed.
        for (size_t y = 0; y < height; ++y)
            unpackPixels(*masks, source + y * pitch, width, pixels + y * rowBytes);
    } else {
        // An unknown format gives opaque white, and its source is not read.
        std::fill_n(pixels, rowBytes * height, uint8_t{255});
    }
}

void fromRgba(D3DFORMAT format, const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* destination,
              size_t pitch) {
    const size_t rowBytes = size_t{width} * 4;
    // For a format without masks the destination is left untouched and no failure is reported, so
    // a caller that needs to know asks convertible first.
    if (const ChannelMasks* masks = masksOf(format))
        for (size_t y = 0; y < height; ++y)
            packPixels(*masks, pixels + y * rowBytes, width, destination + y * pitch);
}

}  // namespace vantorel
