#pragma once

// Picture files, to and from RGBA8.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/platform/d3d/d3dx9.h"
#include "client/platform/d3d/pixel_formats.h"

namespace vantorel {

/// The longest side of a DDS picture that is decoded, and of a texture made for any picture. A texture
/// file whose header names a larger picture is refused: its pixels would exhaust memory and end the game.
inline constexpr uint32_t maxPictureSide = 8192;

/// Bytes of RGBA8 pixels for a picture of width x height; none when a side is not positive.
constexpr size_t rgbaBytes(int32_t width, int32_t height) {
    return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
}

struct DecodedImage {
    DecodedImage() = default;
    /// Transparent black. A picture with a side that is not positive holds no pixels.
    DecodedImage(int32_t columns, int32_t rows)
        : width(columns), height(rows), pixels(rgbaBytes(columns, rows)) {}

    /// Of a pixel inside the picture.
    size_t offsetOf(int32_t x, int32_t y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
    uint8_t* row(int32_t y) { return pixels.data() + offsetOf(0, y); }
    const uint8_t* row(int32_t y) const { return pixels.data() + offsetOf(0, y); }
    Rgba at(int32_t x, int32_t y) const {
        const uint8_t* pixel = &pixels[offsetOf(x, y)];
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;  ///< Red, green, blue and alpha bytes of each pixel, rows from the top.
};

/// Every pixel takes the colour.
inline void fillWith(DecodedImage& image, Rgba colour) {
    const uint8_t bytes[4] = {colour.r, colour.g, colour.b, colour.a};
    for (size_t pixel = 0; pixel + 4 <= image.pixels.size(); pixel += 4)
        std::copy_n(bytes, 4, &image.pixels[pixel]);
}

/// What the header of a PNG, JPEG, BMP, DDS or TGA file says.
std::optional<D3DXIMAGE_INFO> identifyImage(std::span<const uint8_t> file);

/// True when the file was decoded; of a DDS file only the largest level is read. After a failure the
/// picture may hold a DDS's size in zeros, and is not to be used.
bool decodeImage(std::span<const uint8_t> file, DecodedImage& image);

/// Answers false unless the whole file reached the disk. The pixels are width x height RGBA8 in packed rows.
bool writePng(const std::string& path, int32_t width, int32_t height, const uint8_t* pixels);
/// Makes the missing folders of `path`.
bool writePpm(const std::string& path, const DecodedImage& image);

}  // namespace vantorel
