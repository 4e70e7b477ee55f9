/*
 * Turns a Canvas into the bytes of a picture file. encode() picks the format by extension;
 * pixelBytes() first flattens the float pixels to 8-bit rows, taking each through bledPixel(). DDS
 * is laid out here by hand, while the stb writers produce the other formats and hand their output
 * to append().
 */
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "os/text.h"
#include "sample_game/kit/canvas.h"

namespace vantorel::sample {
namespace {

uint8_t toByte(float channel) {
    // The half rounds to the nearest step, as the cast cuts off: 0.5 becomes 128, and 1 stays 255.
    return uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
}

/// A clear pixel takes the colour of its most opaque neighbour, so that texture filtering does
/// not draw a dark rim around shapes.
Color bledPixel(const Canvas& canvas, int x, int y) {
    Color color = canvas.pixel(x, y);
    if (color.a > 0)
        return color;
    // `color` starts with alpha 0 and is replaced only by a more opaque pixel, so a pixel with
    // clear surroundings keeps its own colour. The bleeding reaches one pixel far.
    for (int row = std::max(y - 1, 0); row < std::min(y + 2, canvas.height()); ++row)
        for (int column = std::max(x - 1, 0); column < std::min(x + 2, canvas.width()); ++column)
            if (canvas.pixel(column, row).a > color.a)
                color = canvas.pixel(column, row);
    return color.withAlpha(0);
}

/// RGBA rows from the top, or with three channels RGB as seen against black.
Bytes pixelBytes(const Canvas& canvas, int channels) {
    Bytes bytes(size_t(canvas.width()) * size_t(canvas.height()) * size_t(channels));
    auto out = bytes.begin();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Color color = bledPixel(canvas, x, y);
            // Darkening by the missing alpha equals blending over black: white at alpha 0.25
            // becomes 64 in each channel. The bled colour of a clear pixel turns black here.
            if (channels == 3)
                color = color.darker(1 - color.a);
            const std::array rgba{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
            out = std::copy_n(rgba.begin(), channels, out);
        }
    }
    return bytes;
}

/// One uncompressed A8R8G8B8 level.
Bytes encodeDds(const Canvas& canvas) {
    const auto width = uint32_t(canvas.width());
    const auto height = uint32_t(canvas.height());
    constexpr uint32_t magic = 0x20534444, headerSize = 124, sizeAndPitchGiven = 0x100f;
    constexpr uint32_t formatSize = 32, rgbWithAlpha = 0x41, plainTexture = 0x1000;

    ByteWriter file;
    const auto put = [&](std::initializer_list<uint32_t> words, size_t reservedWords) {
        for (uint32_t word : words)
            file.write(word);
        file.zeros(4 * reservedWords);
    };
    // The two calls write 6 + 13 and 9 + 4 words, 32 in all: the magic number and the 124 bytes of
    // header. A value added to a list must take one from its reserved count.
    put({magic, headerSize, sizeAndPitchGiven, height, width, 4 * width}, 13);
    put({formatSize, rgbWithAlpha, 0, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000, plainTexture}, 4);

    Bytes pixels = pixelBytes(canvas, 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    return file.append(pixels).take();
}

// The stb writers may call this several times for one picture, so it adds to the bytes and never
// replaces them.
void append(void* file, void* data, int size) {
    std::copy_n(static_cast<const uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(file)));
}

}  // namespace

Bytes Canvas::encode(std::string_view fileName) const {
    constexpr int jpegQuality = 92;
    const std::string extension = lowerCase(split(fileName, '.').back());

    // Stays empty for an unknown extension, which the check at the end turns into the exception.
    // The temporary pixel bytes passed to the writers live until each call returns.
    Bytes file;
    if (extension == "dds")
        file = encodeDds(*this);
    else if (extension == "png")
        stbi_write_png_to_func(append, &file, width_, height_, 4, pixelBytes(*this, 4).data(), 0);
    else if (extension == "tga")
        stbi_write_tga_to_func(append, &file, width_, height_, 4, pixelBytes(*this, 4).data());
    else if (extension == "bmp")
        stbi_write_bmp_to_func(append, &file, width_, height_, 3, pixelBytes(*this, 3).data());
    else if (extension == "jpg" || extension == "jpeg")
        stbi_write_jpg_to_func(append, &file, width_, height_, 3, pixelBytes(*this, 3).data(), jpegQuality);
    if (file.empty())
        throw std::runtime_error("cannot encode the picture " + std::string(fileName));
    return file;
}

}  // namespace vantorel::sample
