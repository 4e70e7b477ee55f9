// A small software renderer, so that the game folder can be written where there is no graphics device.
#include "sample_game/tracks/postcard.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr float focalLength = 480;
// Vertices at or below this depth get a nearness of 0, and `fill` drops whole triangles that touch
// one instead of clipping them.
constexpr float nearPlane = 100;

struct Projected {
    Point screen;
    // Stored in place of depth because it changes linearly across the screen, which depth does
    // not.
    float nearness;  ///< 1 / depth.
    Uv uv;
    Color color;
};

Color texel(const Canvas& texture, float u, float v) {
    const auto wrapped = [](float position, int size) {
        // Texture positions repeat, so -0.25 on an 8-pixel side gives pixel 6. The final remainder
        // catches a fraction that rounds up to 1.
        return static_cast<int>((position - std::floor(position)) * static_cast<float>(size)) % size;
    };
    return texture.pixel(wrapped(u, texture.width()), wrapped(v, texture.height()));
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies.
float edge(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Draws into one picture with a depth buffer. The sky must come first, since it fills the whole
// picture without touching the depths, and `take` moves the picture out, so it comes last.
class Painter {
public:
    Painter(Vec3 eye, Vec3 target, Color fog)
        : eye_(eye), look_(normalized(target - eye)), right_(normalized(cross(skyward, look_))),
          up_(cross(look_, right_)), fog_(fog) {}

    void paintSky(const Canvas& sky) {
        picture_.fill(Paint::shader([&](Point p) {
            const Vec3 ray =
                normalized(look_ * focalLength + right_ * (p.x - width / 2) + up_ * (height / 2 - p.y));
            // The heading wraps round the texture, and the height runs from 0 overhead to 1 at the
            // horizon. The cap at 0.999 keeps rays below the horizon on the bottom row, where 1
            // would wrap to the top.
            return texel(sky, std::atan2(ray.x, ray.z) / (2 * pi),
                         std::min(std::acos(ray.y) * 2 / pi, 0.999f));
        }));
    }

    void paint(const MeshBuilder& mesh, const TextureSet& textureSet) {
        std::vector<Projected> points;
        for (const MeshVertex& vertex : mesh.vertices())
            points.push_back(project(vertex));
        for (const auto& [corners, material] : mesh.faces()) {
            fill({points[corners[0]], points[corners[1]], points[corners[2]]},
                 textureSet.at(mesh.materials()[material].texture));
        }
    }

    Canvas take() { return std::move(picture_); }

private:
    Projected project(const MeshVertex& vertex) const {
        const Vec3 relative = vertex.position - eye_;
        const float depth = dot(relative, look_);
        const float nearness = depth > nearPlane ? 1 / depth : 0;
        const Point offset{dot(relative, right_), -dot(relative, up_)};
        return {picture_.box().centre() + offset * (focalLength * nearness), nearness, vertex.uv,
                rgb(vertex.colour)};
    }

    void fill(const std::array<Projected, 3>& corners, const Canvas& texture) {
        const auto& [a, b, c] = corners;
        const float area = edge(a.screen, b.screen, c.screen);
        // Skips triangles that face away or have no area, which also keeps the division by `area`
        // valid.
        if (area <= 0 || a.nearness * b.nearness * c.nearness == 0)
            return;
        const auto range = [](float first, float second, float third, float size) {
            const auto [low, high] = std::minmax({first, second, third});
            return std::pair{static_cast<int>(std::clamp(low, 0.0f, size)),
                             static_cast<int>(std::clamp(high + 1, 0.0f, size))};
        };
        const auto [left, right] = range(a.screen.x, b.screen.x, c.screen.x, width);
        const auto [top, bottom] = range(a.screen.y, b.screen.y, c.screen.y, height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Dividing by `area` turns the edge values into shares of the corners, here
                // already multiplied by nearness. Their sum is the nearness at the pixel.
                const Vec3 weights =
                    Vec3{edge(b.screen, c.screen, p) * a.nearness, edge(c.screen, a.screen, p) * b.nearness,
                         edge(a.screen, b.screen, p) * c.nearness} /
                    area;
                if (weights.x >= 0 && weights.y >= 0 && weights.z >= 0)
                    shade(x, y, corners, weights, texture);
            }
        }
    }

    void shade(int x, int y, const std::array<Projected, 3>& corners, Vec3 weights, const Canvas& texture) {
        const float nearness = weights.x + weights.y + weights.z;
        float& nearest = nearest_[static_cast<size_t>(y * width + x)];
        // The buffer starts at 0, which is infinitely far. On a tie the face drawn first stays.
        if (nearness <= nearest)
            return;
        nearest = nearness;
        const auto& [a, b, c] = corners;
        const auto blended = [&](float ofA, float ofB, float ofC) {
            // Dividing by nearness corrects for perspective: halfway on screen between depths 200
            // and 600 the depth is 300, and a value running from 0 to 1 is 0.25, not 0.5.
            return dot(weights, {ofA, ofB, ofC}) / nearness;
        };
        const Color base = texel(texture, blended(a.uv.u, b.uv.u, c.uv.u), blended(a.uv.v, b.uv.v, c.uv.v));
        const Color lit{base.r * blended(a.color.r, b.color.r, c.color.r),
                        base.g * blended(a.color.g, b.color.g, c.color.g),
                        base.b * blended(a.color.b, b.color.b, c.color.b), 1};
        const float haze = std::clamp((1 / nearness - fogStart) / (fogEnd - fogStart), 0.0f, 1.0f);
        picture_.pixel(x, y) = mix(lit, fog_, haze);
    }

    // Declared in the order the constructor needs: `right_` is computed from `look_`, and `up_`
    // from both.
    Vec3 eye_, look_, right_, up_;
    Color fog_;
    Canvas picture_{width, height};
    std::vector<float> nearest_ = std::vector<float>(width * height);
};

}  // namespace

Canvas renderPostcard(const Course& course, const MeshBuilder& world, const TextureSet& textureSet,
                      const Theme& theme) {
    // 1 if the station a quarter of the way round lies to the right of the start, otherwise -1.
    // The camera stands on the other side and looks across the start into the course.
    const float inwards =
        std::copysign(1.0f, dot(course[course.size() / 4].centre - course[0].centre, course[0].right));
    Painter painter(course[-14].at(-700 * inwards, 1300), course[0].at(1100 * inwards, 350),
                    rgb(theme.horizon));
    painter.paintSky(textureSet.find(textures::sky)->second);
    painter.paint(world, textureSet);
    return painter.take();
}

}  // namespace vantorel::sample
