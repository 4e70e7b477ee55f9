#pragma once

// Picture files, to and from RGBA8.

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

struct DecodedImage {
    DecodedImage() = default;
    /// Transparent black.
    DecodedImage(uint32_t columns, uint32_t rows)
        : width(columns), height(rows), pixels(size_t{columns} * rows) {}

    Rgba& at(uint32_t x, uint32_t y) { return pixels[size_t{y} * width + x]; }
    const Rgba& at(uint32_t x, uint32_t y) const { return pixels[size_t{y} * width + x]; }

    uint32_t width = 0, height = 0;
    std::vector<Rgba> pixels;  ///< Rows from the top.
};

/// What the header of a PNG, JPEG, BMP, DDS or TGA file says.
std::optional<D3DXIMAGE_INFO> identifyImage(std::span<const uint8_t> file);

/// True when the file was decoded; of a DDS file only the largest level is read. After a failure the
/// picture may hold a DDS's size in zeros, and is not to be used.
bool decodeImage(std::span<const uint8_t> file, DecodedImage& image);

/// The writers answer false unless the whole file reached the disk.
bool writePng(const std::string& path, const DecodedImage& image);
/// Makes the missing folders of `path`.
bool writePpm(const std::string& path, const DecodedImage& image);

}  // namespace vantorel
