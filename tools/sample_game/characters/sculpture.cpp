/*
 * Builds closed, flat-shaded solids out of triangles and gathers them in one list. The public
 * shapes end in loft: they lay out rings of points, and loft joins neighbouring rings, closes the
 * ends and turns the triangles outwards. Simpler shapes lean on richer ones, as rod and hoop do on
 * lathe, and block on hull. A triangle takes the bone that is set when it is added, so bind has to
 * come before the shapes it is meant for.
 */
#include "sample_game/characters/sculpture.h"

#include <algorithm>
#include <cmath>

namespace vantorel::sample {
namespace {

std::vector<Vec3> circle(Vec3 centre, Vec3 across, Vec3 up, int sides) {
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * pi * float(i) / float(sides);
        ring.push_back(centre + across * std::sin(angle) + up * std::cos(angle));
    }
    return ring;
}

}  // namespace

// Needs at least one ring, and the same number of points in every ring, since point i is joined to
// point i of the next. The rings may run either way round, as the winding is settled at the end.
void Sculpture::loft(Pigment paint, const std::vector<Ring>& rings) {
    const size_t first = facets_.size();
    float volume = 0;
    // Drops slivers, such as the collapsed triangles at a ball's poles, and sums six times the
    // signed volume between the origin and the triangle. Over a closed solid the sum does not
    // depend on where the origin lies.
    const auto add = [&](Vec3 a, Vec3 b, Vec3 c) {
        if (length(cross(b - a, c - a)) < 1e-3f)
            return;
        facets_.push_back({{a, b, c}, paint, bone_});
        volume += dot(a, cross(b, c));
    };
    const size_t sides = rings.front().size();
    for (size_t r = 1; r < rings.size(); ++r) {
        for (size_t i = 0; i < sides; ++i) {
            const size_t next = (i + 1) % sides;
            add(rings[r - 1][i], rings[r - 1][next], rings[r][next]);
            add(rings[r - 1][i], rings[r][next], rings[r][i]);
        }
    }
    // Rings that return to their start, as in hoop, form a tube without ends. Otherwise the caps
    // are fans from corner 0, which suits convex rings.
    const bool endsMeet = length(rings.front()[0] - rings.back()[0]) < 1e-3f;
    for (size_t i = 2; i < sides && !endsMeet; ++i) {
        add(rings.front()[0], rings.front()[i], rings.front()[i - 1]);
        add(rings.back()[0], rings.back()[i - 1], rings.back()[i]);
    }
    // A negative volume means that the rings ran the other way round: the solid is inside out.
    if (volume < 0)
        for (size_t i = first; i < facets_.size(); ++i)
            std::swap(facets_[i].corners[1], facets_[i].corners[2]);
}

void Sculpture::ball(Pigment paint, Vec3 centre, Vec3 radii, int sides, float roll, float pitch) {
    const Matrix placement =
        scalingMatrix(radii) * rotationZ(roll) * rotationX(pitch) * translationMatrix(centre);
    // Ten sides give 6 bands and 7 rings, of which the first and last shrink to the poles.
    const int bands = sides / 2 + 1;
    std::vector<Ring> rings;
    for (int band = 0; band <= bands; ++band) {
        const float latitude = pi * float(band) / float(bands);
        const float radius = std::sin(latitude);
        rings.push_back(circle({0, std::cos(latitude), 0}, {radius, 0, 0}, {0, 0, -radius}, sides));
        for (Vec3& point : rings.back())
            point = transformCoord(point, placement);
    }
    loft(paint, rings);
}

void Sculpture::lathe(Pigment paint, Vec3 origin, Vec3 axis, std::initializer_list<Turn> outline, int sides) {
    axis = normalized(axis);
    // The helper direction must not be parallel to the axis, or the cross product would vanish, so
    // a nearly vertical axis is paired with z.
    const Vec3 across = normalized(cross(axis, std::abs(axis.y) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0}));
    const Vec3 up = cross(across, axis);
    std::vector<Ring> rings;
    for (const auto [along, radius] : outline)
        rings.push_back(circle(origin + axis * along, across * radius, up * radius, sides));
    loft(paint, rings);
}

void Sculpture::rod(Pigment paint, Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
    lathe(paint, from, to - from, {{0, fromRadius}, {length(to - from), toRadius}}, sides);
}

void Sculpture::hoop(Pigment paint, Vec3 centre, Vec3 axis, float radius, float thickness, int sides) {
    const float half = thickness / 2;
    lathe(paint, centre, axis,
          {{-half, radius - half},
           {-half, radius + half},
           {half, radius + half},
           {half, radius - half},
           {-half, radius - half}},
          sides);
}

void Sculpture::hull(Pigment paint, float x, std::initializer_list<Section> sections) {
    std::vector<Ring> rings;
    for (const auto [z, halfWidth, bottom, top] : sections) {
        // A section 10 wide and 4 high gets cuts of 0.3 * 4 = 1.2. Staying below half of the
        // shorter side keeps the eight corners in order.
        const float cut = 0.3f * std::min(2 * halfWidth, top - bottom);
        const float low = x - halfWidth, high = x + halfWidth;
        rings.push_back({{low + cut, bottom, z},
                         {low, bottom + cut, z},
                         {low, top - cut, z},
                         {low + cut, top, z},
                         {high - cut, top, z},
                         {high, top - cut, z},
                         {high, bottom + cut, z},
                         {high - cut, bottom, z}});
    }
    loft(paint, rings);
}

void Sculpture::block(Pigment paint, Vec3 centre, Vec3 size) {
    const Vec3 low = centre - size * 0.5f, high = centre + size * 0.5f;
    hull(paint, centre.x, {{low.z, size.x / 2, low.y, high.y}, {high.z, size.x / 2, low.y, high.y}});
}

void Sculpture::plate(Pigment paint, std::initializer_list<Vec3> outline, Vec3 thickness) {
    std::vector<Ring> faces(2);
    for (Vec3 point : outline) {
        faces[0].push_back(point - thickness * 0.5f);
        faces[1].push_back(point + thickness * 0.5f);
    }
    loft(paint, faces);
}

}  // namespace vantorel::sample
