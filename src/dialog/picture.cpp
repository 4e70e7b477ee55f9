/*
 * Draws into pixels in memory and decodes picture files into them. Fills, frames and copied
 * pictures all reach the pixels through `blend`, which applies alpha and ignores points outside.
 * The loops cut their area to the picture beforehand, so they don't walk over pixels that would be
 * dropped.
 */
#include "dialog/picture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>

namespace vantorel::dialog {

// Areas that don't meet give a right edge left of the left one, or a bottom above the top; loops
// over such a result do nothing.
Rect Rect::within(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

Picture::Picture(int pictureWidth, int pictureHeight, Colour colour)
    : width(pictureWidth), height(pictureHeight), pixels(size_t(width) * size_t(height), colour) {}

void Picture::blend(Point point, Colour colour) {
    if (!bounds().contains(point))
        return;
    const auto mix = [&](uint8_t below, uint8_t above) {
        // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 gives 150. Alpha 255
        // gives exactly the new value and 0 the old one.
        return uint8_t((above * colour.alpha + below * (255 - colour.alpha) + 127) / 255);
    };
    Colour& pixel = at(point.x, point.y);
    pixel = {mix(pixel.red, colour.red), mix(pixel.green, colour.green), mix(pixel.blue, colour.blue),
             mix(pixel.alpha, 255)};
}

void Picture::fill(const Rect& area, Colour colour) {
    const Rect inside = area.within(bounds());
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            blend({x, y}, colour);
}

void Picture::frame(const Rect& area, Colour colour) {
    fill({area.left, area.top, area.right, area.top + 1}, colour);
    fill({area.left, area.bottom - 1, area.right, area.bottom}, colour);
    // The sides leave out the first and last row, or a translucent colour would be blended twice
    // in the corners.
    fill({area.left, area.top + 1, area.left + 1, area.bottom - 1}, colour);
    fill({area.right - 1, area.top + 1, area.right, area.bottom - 1}, colour);
}

void Picture::draw(const Picture& source, Point corner) {
    drawPart(source, Rect::at(corner, source.width, source.height));
}

void Picture::drawPart(const Picture& source, const Rect& area) {
    // `at` checks no bounds, so this cut also keeps the source's indices valid. With `area.left`
    // at -5, drawing starts at x 0 with the source's column 5.
    const Rect inside = area.within(Rect::at(area.corner(), source.width, source.height)).within(bounds());
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            blend({x, y}, source.at(x - area.left, y - area.top));
}

std::optional<Picture> decodePicture(ByteSpan file, int longestSide) {
    const int size = int(std::min<size_t>(file.size(), INT_MAX));
    int width = 0, height = 0, channels = 0;
    // A bitmap whose rows run from the top down states a negative height.
    if (!stbi_info_from_memory(file.data(), size, &width, &height, &channels) || width < 1 ||
        width > longestSide || height == 0 || height > longestSide || height < -longestSide)
        return std::nullopt;
    // Asks for four channels whatever the file has, to match `Colour` byte for byte in the copy
    // below. It also sets width and height anew, and the picture is sized from those.
    stbi_uc* decoded = stbi_load_from_memory(file.data(), size, &width, &height, &channels, sizeof(Colour));
    if (!decoded)
        return std::nullopt;
    Picture picture(width, height);
    std::copy_n(reinterpret_cast<const Colour*>(decoded), picture.pixels.size(), picture.pixels.begin());
    stbi_image_free(decoded);
    return picture;
}

}  // namespace vantorel::dialog
