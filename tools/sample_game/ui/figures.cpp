/*
 * Renders a driver in a kart as a small software-drawn 3D picture, and draws the game's logo.
 * drawFigure sends the facets of both sculptures through one view matrix into a Rasteriser, whose
 * depth buffer settles which facet shows at each pixel. The result is drawn larger than needed and
 * shrunk onto the canvas, which smooths its edges. drawLogo is independent of this and only writes
 * text.
 */
#include "sample_game/characters/drivers.h"
#include "sample_game/characters/karts.h"
#include "sample_game/ui/lobby_art.h"

#include <algorithm>
#include <cmath>

namespace vantorel::sample {
namespace {

/// Flat triangles with a depth test, seen along z.
class Rasteriser {
public:
    // Depths start far behind any model, so the first facet over a pixel is accepted. Smaller z is
    // nearer.
    Rasteriser(int width, int height) : picture(width, height), depths_(size_t(width * height), 1e9f) {}

    Canvas picture;

    void triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
        // Twice the signed area of the triangle from, to, (x, y); the sign tells on which side of
        // the edge the point lies.
        const auto side = [](Vec3 from, Vec3 to, float x, float y) {
            return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
        };
        // Dividing by the signed area makes the weights positive inside the triangle for either
        // winding, so both faces of a facet are drawn. An edge-on facet has no area and would
        // divide by zero.
        const float area = side(a, b, c.x, c.y);
        if (area == 0)
            return;
        const auto [left, right] = std::minmax({a.x, b.x, c.x});
        const auto [top, bottom] = std::minmax({a.y, b.y, c.y});
        for (int y = std::max(int(top), 0); y <= std::min(int(bottom), picture.height() - 1); ++y) {
            for (int x = std::max(int(left), 0); x <= std::min(int(right), picture.width() - 1); ++x) {
                // Weights of a and b at the pixel's centre; c gets the rest. For a (0, 0), b (4,
                // 0), c (0, 4), the area is 16, and pixel (1, 1) gives u = 4 / 16 = 0.25 and v = 6
                // / 16 = 0.375.
                const float u = side(b, c, float(x) + 0.5f, float(y) + 0.5f) / area;
                const float v = side(c, a, float(x) + 0.5f, float(y) + 0.5f) / area;
                const float z = u * a.z + v * b.z + (1 - u - v) * c.z;
                float& depth = depths_[size_t(y * picture.width() + x)];
                if (u >= 0 && v >= 0 && u + v <= 1 && z < depth) {
                    depth = z;
                    picture.pixel(x, y) = color;
                }
            }
        }
    }

private:
    std::vector<float> depths_;
};

Color colorOf(const Sculpture::Facet& facet) {
    // Built on the first call and kept, since this runs for every facet.
    static const Canvas palette = paletteTexture();
    const auto& [a, b, c] = facet.corners;
    // The normal comes from the untransformed corners, so the shading stays fixed to the model
    // when the figure turns.
    const Vec2 at = paletteCoordinates(facet.paint, normalized(cross(b - a, c - a)));
    // A coordinate of exactly 1 would fall one past the last pixel, hence the clamp.
    return palette.pixel(std::clamp(int(at.x * float(palette.width())), 0, palette.width() - 1),
                         std::clamp(int(at.y * float(palette.height())), 0, palette.height() - 1));
}

}  // namespace

void drawFigure(Canvas& canvas, Box box, int driver, int kart, float yaw) {
    constexpr int samples = 3;
    constexpr float modelSize = 66;
    const float side = std::min(box.width, box.height);
    const int pixels = int(side) * samples;
    const float scale = float(pixels) / modelSize;
    // The steps apply from left to right: shift the model down so that it turns about its middle,
    // turn, tilt, scale to pixels, then centre. Y is negated because picture rows count downwards;
    // z keeps its scale, as it serves only for comparing depths.
    const Matrix view = translationMatrix(0, -21, 0) * rotationY(yaw) * rotationX(-0.25f) *
                        scalingMatrix(scale, -scale, 1) *
                        translationMatrix(float(pixels) / 2, float(pixels) / 2, 0);

    Rasteriser raster(pixels, pixels);
    const auto draw = [&](const Sculpture& sculpture) {
        for (const Sculpture::Facet& facet : sculpture.facets())
            raster.triangle(transformCoord(facet.corners[0], view), transformCoord(facet.corners[1], view),
                            transformCoord(facet.corners[2], view), colorOf(facet));
    };
    // Kart and driver share one raster, so they hide each other correctly in either order.
    draw(sculptKart(kart));
    // Driver numbers past the end wrap round, which lets the help pages pass their page number.
    // The kart number is passed on as it is.
    std::ranges::for_each(sculptDriver(drivers()[size_t(driver) % drivers().size()]), draw);

    const Box square{box.centre().x - side / 2, box.centre().y - side / 2, side, side};
    canvas.shadow(
        Shape::ellipse({square.x + side * 0.08f, square.y + side * 0.72f, side * 0.84f, side * 0.22f}),
        side / 30, {}, black.withAlpha(0.35f));
    canvas.blit(raster.picture, square);
}

void drawLogo(Canvas& canvas, Point centre, float size) {
    const Box word{centre.x - size * 2, centre.y - size * 0.25f, size * 4, size * 0.85f};
    canvas.text("VANTOREL", {centre.x, centre.y - size * 0.48f},
                {.size = size * 0.5f, .outlineWidth = size / 18, .outlineColor = theme::ink, .slant = 0.22f});
    canvas.text("KESRA", word.centre(),
                {.size = size * 1.1f,
                 .paint = Paint::vertical(word, theme::sun.lighter(0.4f), theme::orange),
                 .outlineWidth = size / 13,
                 .outlineColor = theme::ink,
                 .shadowBlur = size / 14,
                 .slant = 0.22f});
}

}  // namespace vantorel::sample
