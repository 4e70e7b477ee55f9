#include "sample_game/characters/palette.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

/// In the order of `Pigment`.
constexpr uint32_t pigments[] = {
    0xffffff, 0xfff0d4, 0xdde4ee, 0x8e99ad, 0x434859, 0x1b1d2b, 0xf5403a, 0xff8a2b, 0xffd43b, 0x8edc3c,
    0x2fb863, 0x1fc4b4, 0x6ccbff, 0x2f7df6, 0x34508f, 0x9560f0, 0xff77b0, 0xffb3bf, 0x7d4a2d,
};
static_assert(std::size(pigments) == static_cast<size_t>(Pigment::Brown) + 1);

constexpr int shades = 16, rows = 32;
/// A swatch is wide enough that filtering at its centre takes in none of its neighbours.
constexpr int swatch = 4;

/// High and to one side: the lobby sees the drivers from the front, the race from behind.
const Vec3 towardsSun = normalized({0.45f, 0.88f, 0});

Color shaded(Color colour, float light) {
    const Color coolShadow{colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.64f, 1};
    return colorAt({{0, coolShadow}, {0.8f, colour}, {1, colour.lighter(0.14f)}}, light);
}

}  // namespace

Canvas paletteTexture() {
    Canvas canvas(shades * swatch, rows * swatch, white);
    for (int y = 0; y < std::ssize(pigments) * swatch; ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.pixel(x, y) = shaded(rgb(pigments[y / swatch]), float(x / swatch) / (shades - 1));
    return canvas;
}

Vec2 paletteCoordinates(Pigment paint, Vec3 normal) {
    const int shade = std::clamp(int((0.62f + 0.42f * dot(normal, towardsSun)) * shades), 0, shades - 1);
    return {(float(shade) + 0.5f) / shades, (float(paint) + 0.5f) / rows};
}

}  // namespace vantorel::sample
