#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "sample_game/kit/folder.h"
#include "sample_game/kit/shape.h"

// All sample art is drawn here:
//
//     Canvas button(96, 32);
//     const Shape face = Shape::roundedRectangle(button.box().inset(3), 8);
//     button.shadow(face, 3, {0, 1}, black.withAlpha(0.4f));
//     button.fill(face, Paint::vertical(button.box(), rgb(0xffd34d), rgb(0xff9a1f)));
//     button.outline(face, 1.5f, white);
//     button.text("Start", button.box().centre(), {.size = 18, .outlineWidth = 1.5f});
//     button.save(folder, "Media/Start.png");

namespace vantorel::sample {

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color darker(float by) const { return {r * (1 - by), g * (1 - by), b * (1 - by), a}; }
    constexpr Color lighter(float by) const {
        return {r + (1 - r) * by, g + (1 - g) * by, b + (1 - b) * by, a};
    }
};

/// From 0xRRGGBB.
constexpr Color rgb(uint32_t hex, float alpha = 1) {
    return {float(hex >> 16 & 255) / 255, float(hex >> 8 & 255) / 255, float(hex & 255) / 255, alpha};
}

constexpr Color mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

inline constexpr Color white = rgb(0xffffff);
inline constexpr Color black = rgb(0x000000);
inline constexpr Color transparent{};

struct ColorStop {
    float position;  ///< From 0 to 1, ascending within a gradient.
    Color color;
};
using Gradient = std::vector<ColorStop>;

Color colorAt(const Gradient& gradient, float position);

/// Smooth noise from 0 to 1 with features about one unit wide, repeating every `period` units.
float smoothNoise(Point p, uint32_t seed, int period = 256);
/// Four octaves of smoothNoise, for clouds, rock and grass.
float cloudNoise(Point p, uint32_t seed, int period = 256);

/// What a shape is filled with: one colour, a gradient or any function of the pixel's centre.
class Paint {
public:
    Paint(Color color) : color_(color) {}

    static Paint shader(std::function<Color(Point)> function);
    static Paint linear(Point from, Point to, Gradient gradient);
    static Paint radial(Point centre, float radius, Gradient gradient);
    static Paint vertical(Box box, Color top, Color bottom);
    static Paint horizontal(Box box, Color left, Color right);

    Color at(Point p) const { return function_ ? function_(p) : color_; }

private:
    Color color_;
    std::function<Color(Point)> function_;
};

enum class Blend {
    Over,
    Atop,   ///< Only where something is drawn already; leaves the alpha as it is.
    Erase,  ///< Takes the paint's alpha away.
};

enum class Align { Left, Centre, Right };

struct TextStyle {
    float size = 16;  ///< Line height in pixels.
    Paint paint = white;
    Align align = Align::Centre;
    Font font = Font::Bold;
    float outlineWidth = 0;
    Color outlineColor = black;
    float shadowBlur = 0;  ///< Above 0, a soft dark shadow lies under the text.
    float slant = 0;       ///< 0.2 looks like italics.
    float maxWidth = 0;    ///< Above 0, longer lines are squeezed to this width.
};

/// An anti-aliased RGBA picture.
class Canvas {
public:
    Canvas(int width, int height, Color background = transparent);

    int width() const { return width_; }
    int height() const { return height_; }
    Box box() const { return {0, 0, float(width_), float(height_)}; }
    Color& pixel(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    Color pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    /// Paints the whole canvas.
    void fill(const Paint& paint, Blend blend = Blend::Over);
    void fill(const Shape& shape, const Paint& paint, Blend blend = Blend::Over);
    /// A line centred on the shape's edge.
    void outline(const Shape& shape, float width, const Paint& paint);
    /// A blurred copy of the shape; with a bright colour and no offset, a glow.
    void shadow(const Shape& shape, float blur, Point offset, Color color);
    void line(Point from, Point to, float width, const Paint& paint);
    void polyline(const std::vector<Point>& points, float width, const Paint& paint, bool closed = false);
    /// UTF-8 text whose lines (split at '\n') are centred vertically on `anchor`.
    void text(std::string_view text, Point anchor, const TextStyle& style = {});
    /// Varies the brightness by up to `amount` in about `cells` patches across. A square tiles.
    void noise(float amount, int cells, uint32_t seed = 1);

    void blit(const Canvas& source, int x, int y, float opacity = 1);
    /// Scales the source to fill `target`.
    void blit(const Canvas& source, Box target, float opacity = 1);

    /// The bytes of a picture file in the format of the name's extension: .png, .tga, .dds, or
    /// without alpha .bmp and .jpg. Throws for any other.
    Bytes encode(std::string_view fileName) const;
    void save(const Folder& folder, std::string_view path) const { folder.write(path, encode(path)); }

private:
    void paintThrough(const class Mask& mask, const Paint& paint, Blend blend = Blend::Over);
    Color average(Box area) const;

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace vantorel::sample
