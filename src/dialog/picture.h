#pragma once

#include "os/bytes.h"

#include <optional>

namespace vantorel::dialog {

struct Point {
    int x = 0, y = 0;
};

/// The right and bottom edges lie outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Rect at(Point corner, int width, int height) {
        return {corner.x, corner.y, corner.x + width, corner.y + height};
    }
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Point corner() const { return {left, top}; }
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr Rect inset(int x, int y) const { return {left + x, top + y, right - x, bottom - y}; }
    Rect within(const Rect& other) const;
};

/// In the byte order of a picture's pixels.
struct Colour {
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;

    bool operator==(const Colour&) const = default;
};
inline constexpr Colour black{0, 0, 0}, white{255, 255, 255};

/// Pixels in memory, rows from the top down. All drawing is cut to the picture and honours alpha.
struct Picture {
    Picture() = default;
    Picture(int pictureWidth, int pictureHeight, Colour colour = black);

    Rect bounds() const { return {0, 0, width, height}; }
    Colour& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Colour at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

    void blend(Point point, Colour colour);
    void fill(const Rect& area, Colour colour);
    /// A line of one pixel along the inside of the area.
    void frame(const Rect& area, Colour colour);
    void draw(const Picture& source, Point corner);
    /// Draws as much of the source's top left part as the area holds.
    void drawPart(const Picture& source, const Rect& area);

    int width = 0, height = 0;
    std::vector<Colour> pixels;
};

/// Reads PNG, JPEG, BMP and GIF. Empty for anything else, and for a side longer than `longestSide`.
std::optional<Picture> decodePicture(ByteSpan file, int longestSide = 2000);

}  // namespace vantorel::dialog
