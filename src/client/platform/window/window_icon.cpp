/*
 * Picks the largest usable image from an ICO file and gives it to SDL as the window's icon.
 * bestIconImage walks the directory and lets imageOf judge each entry, and setWindowIcon copies
 * the winner into a surface row by row. Until that copy the pixels are only a view into the file's
 * bytes.
 */
#include "client/platform/window/window_icon.h"

#include <SDL3/SDL.h>

#include <cstring>

namespace vantorel::window {
namespace {

constexpr uint32_t bitmapHeaderSize = 40;
constexpr int32_t bytesPerPixel = 4;

struct DirectoryEntry {
    uint8_t width;  ///< 0 stands for 256.
    uint8_t height;
    uint8_t colours;
    uint8_t reserved;
    uint16_t planes;
    uint16_t bitsPerPixel;
    uint32_t size;
    uint32_t offset;
};

// Treats the image as square, so a width byte of 0 asks for 4 * 256 * 256 = 262144 bytes. The
// reader is checked once, after all its steps, which covers a bad offset as well as a short file.
std::optional<IconImage> imageOf(const DirectoryEntry& entry, ByteSpan file) {
    const int32_t width = entry.width ? entry.width : 256;
    ByteReader reader(file);
    reader.skip(entry.offset);
    const auto headerSize = reader.read<uint32_t>();
    reader.skip(bitmapHeaderSize - sizeof headerSize);
    const ByteSpan pixels = reader.take(static_cast<size_t>(bytesPerPixel * width * width));
    if (!reader.ok() || entry.bitsPerPixel != 32 || headerSize != bitmapHeaderSize)
        return std::nullopt;
    return IconImage{width, pixels};
}

}  // namespace

ByteSpan programIcon() {
    static constexpr uint8_t file[] = {
#include "program_icon.inc"
    };
    return file;
}

std::optional<IconImage> bestIconImage(ByteSpan file) {
    ByteReader directory(file);
    // The reserved and type words come first; the 16-bit image count follows them.
    directory.skip(4);
    std::optional<IconImage> best;
    DirectoryEntry entry;
    for (auto left = directory.read<uint16_t>(); left > 0 && directory.read(entry); --left) {
        const auto image = imageOf(entry, file);
        // Of two images with equal width the earlier one stays.
        if (image && (!best || image->width > best->width))
            best = image;
    }
    return best;
}

void setWindowIcon(SDL_Window* target) {
    const auto image = bestIconImage(programIcon());
    if (!image)
        return;
    SDL_Surface* surface = SDL_CreateSurface(image->width, image->width, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    // The file keeps the bottom row first.
    const size_t rowSize = static_cast<size_t>(bytesPerPixel * image->width);
    // Surface rows may be padded, so the target advances by pitch and the source by rowSize. For a
    // width of 32, row 0 is read from 31 * 128 = byte 3968.
    for (int32_t row = 0; row < image->width; ++row)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(row) * surface->pitch,
                    image->pixels.data() + static_cast<size_t>(image->width - 1 - row) * rowSize, rowSize);
    SDL_SetWindowIcon(target, surface);
    SDL_DestroySurface(surface);
}

}  // namespace vantorel::window
