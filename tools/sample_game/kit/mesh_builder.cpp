/*
 * Turns simple shapes into vertices and faces that share one material list. Shapes pass through
 * shapeVertex, which applies the current texture rectangle and colour, then through addVertex,
 * which applies the placements in force, and addTriangle, which records the face under the current
 * material. Grids of points given by a function make the round solids, while flat faces are cut
 * into fans. Corners run clockwise seen from the front, and in this left-handed space the cross
 * product of two successive edges then points towards the viewer.
 */
#include "sample_game/kit/mesh_builder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <ranges>
#include <stdexcept>

namespace vantorel::sample {
namespace {

constexpr float fullTurn = 2 * pi;

/// Turns a point in the plane of two of its coordinates, from the first axis towards the second.
void turn(float& first, float& second, float angle) {
    if (angle == 0)
        return;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const float turned = first * cosine - second * sine;
    second = first * sine + second * cosine;
    first = turned;
}

// The order matters: each turn works on coordinates already changed by the one before.
Vec3 oriented(Vec3 v, const Placement& placement) {
    turn(v.x, v.y, placement.roll);
    turn(v.y, v.z, placement.pitch);
    turn(v.z, v.x, placement.yaw);
    return v;
}

// Two negative factors amount to a half turn, so only an odd number of them mirrors.
bool mirrors(const Placement& placement) {
    return placement.scale.x * placement.scale.y * placement.scale.z < 0;
}

// Share 0 lies at -z and 0.25 at +x. Seen from outside, growing shares run to the right, as
// surface() expects of u.
Vec3 onCircle(float radius, float height, float share) {
    return {radius * std::sin(share * fullTurn), height, -radius * std::cos(share * fullTurn)};
}

float share(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

/// Twice the area of a triangle; positive when it runs clockwise.
float clockwiseArea(Vec2 a, Vec2 b, Vec2 c) {
    // With y up, (0,0), (0,1), (1,0) gives +1.
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}

std::vector<Vec2> clockwise(std::span<const Vec2> outline) {
    std::vector<Vec2> points(outline.begin(), outline.end());
    float area = 0;
    // Signed areas of a fan from the first point. Parts outside a concave outline cancel, so the
    // sign of the total holds for any simple outline.
    for (size_t i = 2; i < points.size(); ++i)
        area += clockwiseArea(points[0], points[i - 1], points[i]);
    if (area < 0)
        std::ranges::reverse(points);
    return points;
}

/// Cuts a clockwise outline into triangles by clipping its ears.
std::vector<std::array<Vec2, 3>> triangulate(std::vector<Vec2> points) {
    std::vector<std::array<Vec2, 3>> triangles;
    size_t refusals = 0;
    // i stays put after a cut and then names the next corner; the remainder brings it back to 0
    // past the end.
    for (size_t i = 0; points.size() >= 3; i %= points.size()) {
        const size_t count = points.size();
        const Vec2 a = points[(i + count - 1) % count];
        const Vec2 b = points[i];
        const Vec2 c = points[(i + 1) % count];
        const auto inside = [&](Vec2 p) {
            // The corners a, b and c fail the strict tests and so never block their own ear. A
            // point on the cut from c to a does block it.
            return clockwiseArea(a, b, p) > 0 && clockwiseArea(b, c, p) > 0 && clockwiseArea(c, a, p) >= 0;
        };
        // The tolerance lets corners on a straight line be cut off too, as triangles without area
        // that addTriangle later drops.
        if (clockwiseArea(a, b, c) >= -1e-6f && std::ranges::none_of(points, inside)) {
            triangles.push_back({a, b, c});
            points.erase(points.begin() + static_cast<ptrdiff_t>(i));
            // Every cut changes the outline, so corners refused earlier deserve another try. Only
            // more refusals in a row than there are corners mean that no ear is left.
            refusals = 0;
        } else if (++i; ++refusals > count) {
            throw std::invalid_argument("an extruded outline crosses itself");
        }
    }
    return triangles;
}

}  // namespace

void MeshBuilder::useMaterial(std::string_view texture, uint32_t diffuse) {
    const MeshMaterial wanted{std::string(texture), diffuse};
    // A material not found gets the index materials_.size(), which is the very place the push
    // below gives it.
    material_ = static_cast<uint32_t>(std::ranges::find(materials_, wanted) - materials_.begin());
    if (material_ == materials_.size())
        materials_.push_back(wanted);
}

// The scope's destructor pops the last placement, whichever it is, so scopes must end in reverse
// order. A discarded result ends the placement at once.
MeshBuilder::PlacementScope MeshBuilder::place(const Placement& placement) {
    placements_.push_back(placement);
    return PlacementScope(*this);
}

MeshVertex MeshBuilder::shapeVertex(const Vec3& position, Uv unit, const Vec3& normal) const {
    // With a rectangle from (0.5, 0) to (1, 0.5), the unit point (1, 1) becomes (1, 0.5).
    const Uv uv{std::lerp(uvRect_.from.u, uvRect_.to.u, unit.u),
                std::lerp(uvRect_.from.v, uvRect_.to.v, unit.v)};
    return {position, normal, uv, colour_};
}

uint32_t MeshBuilder::addVertex(MeshVertex vertex) {
    // Innermost first: a nested placement is relative to the one around it.
    for (const Placement& placement : placements_ | std::views::reverse) {
        const Vec3& scale = placement.scale;
        const Vec3 p = vertex.position;
        const Vec3 n = vertex.normal;
        vertex.position = oriented({p.x * scale.x, p.y * scale.y, p.z * scale.z}, placement) + placement.at;
        // Normals divide by the scale to stay upright on a stretched surface. Doubling x turns the
        // slope x + y = 1 into x/2 + y = 1, whose normal is (0.5, 1), not (2, 1). Moving does not
        // affect them.
        vertex.normal = oriented({n.x / scale.x, n.y / scale.y, n.z / scale.z}, placement);
    }
    vertex.normal = normalized(vertex.normal);
    vertices_.push_back(vertex);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 ab = vertices_[b].position - vertices_[a].position;
    const Vec3 ac = vertices_[c].position - vertices_[a].position;
    // Compared with the squared edges, so the test does not depend on the size of the mesh. For
    // two edges of length 1 it drops angles up to about 0.0001 radians. The vertices stay until
    // weld().
    if (length(cross(ab, ac)) <= 5e-5f * (dot(ab, ab) + dot(ac, ac)))
        return;
    // Gives the face's index a material to refer to when none was chosen.
    if (materials_.empty())
        useMaterial("");
    // An odd number of mirrorings reverses the corners as seen from the front, and swapping two
    // restores them. Nested mirrorings cancel in pairs.
    if (std::ranges::count_if(placements_, mirrors) % 2 == 1)
        std::swap(b, c);
    faces_.push_back({{a, b, c}, material_});
}

void MeshBuilder::face(std::span<const MeshVertex> corners) {
    Vec3 normal{};
    for (size_t i = 2; i < corners.size(); ++i) {
        // Left at full length, so larger triangles weigh more; addVertex brings the result to
        // length 1.
        normal +=
            cross(corners[i - 1].position - corners[0].position, corners[i].position - corners[0].position);
    }
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (MeshVertex corner : corners) {
        // A zero normal marks a corner that has none of its own.
        if (dot(corner.normal, corner.normal) == 0)
            corner.normal = normal;
        addVertex(corner);
    }
    // A fan from the first corner, which is why the face must be convex. Four corners give 0, 1, 2
    // and 0, 2, 3.
    for (uint32_t i = 2; i < corners.size(); ++i)
        addTriangle(first, first + i - 1, first + i);
}

void MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    face(std::array{shapeVertex(a, {0, 0}), shapeVertex(b, {1, 0}), shapeVertex(c, {1, 1})});
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    face(std::array{shapeVertex(a, {0, 0}), shapeVertex(b, {1, 0}), shapeVertex(c, {1, 1}),
                    shapeVertex(d, {0, 1})});
}

void MeshBuilder::box(const Vec3& centre, const Vec3& size) {
    const Vec3 x{size.x / 2, 0, 0};
    const Vec3 y{0, size.y / 2, 0};
    const Vec3 z{0, 0, size.z / 2};
    // `right` and `up` are meant as seen from outside the box; exchanging them would turn the side
    // inwards. Each side has its own four vertices, which keeps the edges sharp.
    const auto side = [&](const Vec3& out, const Vec3& right, const Vec3& up) {
        const Vec3 middle = centre + out;
        quad(middle - right + up, middle + right + up, middle + right - up, middle - right - up);
    };
    side(-z, x, y);
    side(x, z, y);
    side(z, -x, y);
    side(-x, -z, y);
    side(y, x, z);
    side(-y, x, -z);
}

void MeshBuilder::surface(int columns, int rows, const std::function<Vec3(float, float)>& pointAt,
                          Shading shading) {
    const auto gridVertex = [&](int column, int row) {
        const float u = share(column, columns);
        const float v = share(row, rows);
        if (shading == Shading::flat)
            return shapeVertex(pointAt(u, v), {u, v});
        // Sampled just inside the sheet, so that a pole has a normal too.
        constexpr float nudge = 0.002f;
        // On a sphere's pole all u meet in one point and `right` would vanish, so v = 0 is sampled
        // around 0.004. u is not limited: pointAt must accept values slightly below 0 and above 1.
        const float inner = std::clamp(v, 2 * nudge, 1 - 2 * nudge);
        const Vec3 right = pointAt(u + nudge, inner) - pointAt(u - nudge, inner);
        const Vec3 down = pointAt(u, inner + nudge) - pointAt(u, inner - nudge);
        return shapeVertex(pointAt(u, v), {u, v}, cross(normalized(right), normalized(down)));
    };

    const auto first = static_cast<uint32_t>(vertices_.size());
    // Neighbouring cells share these vertices, stored row by row. The first and last columns of a
    // closed shape coincide but stay separate, because their texture points differ.
    if (shading == Shading::smooth) {
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column)
                addVertex(gridVertex(column, row));
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (shading == Shading::flat) {
                face(std::array{gridVertex(column, row), gridVertex(column + 1, row),
                                gridVertex(column + 1, row + 1), gridVertex(column, row + 1)});
                continue;
            }
            // With 4 columns, row 1 and column 2 give top 7 and bottom 12, hence the triangles 7,
            // 8, 13 and 7, 13, 12. At a pole one of the two has no area and is dropped.
            const auto top = first + static_cast<uint32_t>(row * (columns + 1) + column);
            const auto bottom = top + static_cast<uint32_t>(columns + 1);
            addTriangle(top, top + 1, bottom + 1);
            addTriangle(top, bottom + 1, bottom);
        }
    }
}

void MeshBuilder::lathe(const Vec3& base, std::span<const Vec2> profile, int sides, Shading shading) {
    const int rows = static_cast<int>(profile.size()) - 1;
    const auto pointAt = [&](float u, float v) {
        const float along = v * static_cast<float>(rows);
        // The limit keeps v = 1 on the last segment, with blend 1, instead of reading past the
        // profile. Four points at v = 0.5 give along 1.5: row 1, blend 0.5. The profile needs at
        // least two points.
        const auto row = static_cast<size_t>(std::min(static_cast<int>(along), rows - 1));
        const float blend = along - static_cast<float>(row);
        return base + onCircle(std::lerp(profile[row].x, profile[row + 1].x, blend),
                               std::lerp(profile[row].y, profile[row + 1].y, blend), u);
    };
    surface(sides, rows, pointAt, shading);
}

void MeshBuilder::disc(const Vec3& centre, float radius, int sides, bool facesUp) {
    // The tip of a cone needs no cap.
    if (radius == 0)
        return;
    std::vector<MeshVertex> rim;
    for (int side = 0; side < sides; ++side) {
        // Shares grow counter-clockwise seen from above, so a disc facing up walks them backwards.
        const Vec3 unit = onCircle(1, 0, share(facesUp ? -side : side, sides));
        rim.push_back(shapeVertex(centre + unit * radius, {(1 + unit.x) / 2, (1 - unit.z) / 2}));
    }
    face(rim);
}

void MeshBuilder::frustum(const Vec3& base, float bottomRadius, float topRadius, float height, int sides,
                          Shading shading) {
    // The caps below bring their own vertices, so a smooth wall still meets them at a sharp edge.
    lathe(base, std::array{Vec2{topRadius, height}, Vec2{bottomRadius, 0}}, sides, shading);
    disc(base + Vec3{0, height, 0}, topRadius, sides, true);
    disc(base, bottomRadius, sides, false);
}

void MeshBuilder::cylinder(const Vec3& base, float radius, float height, int sides, Shading shading) {
    frustum(base, radius, radius, height, sides, shading);
}

void MeshBuilder::cone(const Vec3& base, float radius, float height, int sides, Shading shading) {
    frustum(base, radius, 0, height, sides, shading);
}

void MeshBuilder::sphere(const Vec3& centre, float radius, int sides, Shading shading) {
    const auto pointAt = [&](float u, float v) {
        return centre + onCircle(radius * std::sin(v * pi), radius * std::cos(v * pi), u);
    };
    // Half as many rows as sides, since v covers half a turn and u a whole one: 12 sides give 6
    // rows.
    surface(sides, std::max((sides + 1) / 2, 2), pointAt, shading);
}

void MeshBuilder::torus(const Vec3& centre, float ringRadius, float tubeRadius, int sides, Shading shading) {
    const auto pointAt = [&](float u, float v) {
        // v starts at the top of the tube and goes outwards first, which puts the front of the
        // sheet on the outside.
        return centre + onCircle(ringRadius + tubeRadius * std::sin(v * fullTurn),
                                 tubeRadius * std::cos(v * fullTurn), u);
    };
    surface(sides, std::max(sides / 2, 3), pointAt, shading);
}

void MeshBuilder::extrusion(std::span<const Vec2> outline, float thickness) {
    const std::vector<Vec2> points = clockwise(outline);
    const auto [left, right] = std::ranges::minmax(points, {}, &Vec2::x);
    const auto [bottom, top] = std::ranges::minmax(points, {}, &Vec2::y);
    // Starts at the top left, as texture v runs down while y runs up. The outline needs some width
    // and height, since capVertex divides by both.
    const UvRect bounds{{left.x, top.y}, {right.x, bottom.y}};
    const auto capVertex = [&](Vec2 p, float z) {
        return shapeVertex({p.x, p.y, z}, {(p.x - bounds.from.u) / (bounds.to.u - bounds.from.u),
                                           (p.y - bounds.from.v) / (bounds.to.v - bounds.from.v)});
    };

    const float back = thickness / 2;
    for (const auto& [a, b, c] : triangulate(points)) {
        face(std::array{capVertex(a, -back), capVertex(b, -back), capVertex(c, -back)});
        // The same corners in reverse order, so that this cap faces +z.
        face(std::array{capVertex(c, back), capVertex(b, back), capVertex(a, back)});
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        quad({a.x, a.y, back}, {b.x, b.y, back}, {b.x, b.y, -back}, {a.x, a.y, -back});
    }
}

// The vertices bypass shapeVertex and keep their texture points and colours. `other` must be a
// different builder, because the loop over its vertices adds to this one's.
void MeshBuilder::append(const MeshBuilder& other) {
    const uint32_t ownMaterial = material_;
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (const MeshVertex& vertex : other.vertices_)
        addVertex(vertex);
    for (const auto& [corners, material] : other.faces_) {
        // Material numbers differ between builders, so each is looked up again by value; the
        // caller's choice returns at the end.
        useMaterial(other.materials_[material].texture, other.materials_[material].diffuse);
        addTriangle(first + corners[0], first + corners[1], first + corners[2]);
    }
    material_ = ownMaterial;
}

void MeshBuilder::weld() {
    using Bits = std::array<uint32_t, sizeof(MeshVertex) / sizeof(uint32_t)>;
    std::map<Bits, uint32_t> numbers;
    std::vector<MeshVertex> kept;
    for (MeshFace& face : faces_) {
        for (uint32_t& corner : face.corners) {
            // Equality is bit for bit, so 0 and -0 stay apart. The number offered is the place the
            // vertex takes if new; otherwise the existing entry wins.
            const auto [entry, isNew] =
                numbers.emplace(std::bit_cast<Bits>(vertices_[corner]), static_cast<uint32_t>(kept.size()));
            if (isNew)
                kept.push_back(vertices_[corner]);
            corner = entry->second;
        }
    }
    // Replaced only now, as the loop still reads the old vertices through the old numbers.
    vertices_ = std::move(kept);
}

}  // namespace vantorel::sample
