#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/platform/d3d/vector_math.h"

namespace vantorel::sample {

struct Uv {
    float u = 0;
    float v = 0;
};

/// A rectangle of a texture. Equal corners make a swatch: one texel colours the whole shape.
struct UvRect {
    Uv from{0, 0};
    Uv to{1, 1};
};

struct MeshVertex {
    Vec3 position{};
    Vec3 normal{};
    Uv uv{};
    uint32_t colour = 0xffffffff;  ///< 0xAARRGGBB.
};

struct MeshFace {
    std::array<uint32_t, 3> corners;  ///< Clockwise as seen from the front.
    uint32_t material;
};

struct MeshMaterial {
    std::string texture;  ///< File name beside the mesh; empty for none.
    uint32_t diffuse = 0xffffffff;

    bool operator==(const MeshMaterial&) const = default;
};

/// Where a shape goes: it is scaled, rolled (z), pitched (x), yawed (y) and then moved.
struct Placement {
    Vec3 at{0, 0, 0};
    float yaw = 0;  ///< Radians; a positive yaw turns +z towards +x.
    float pitch = 0;
    float roll = 0;
    Vec3 scale{1, 1, 1};  ///< A negative factor mirrors.
};

enum class Shading { flat, smooth };

/// Builds a triangle mesh from shapes. Left-handed, y up.
class MeshBuilder {
public:
    /// Keeps a placement in force until it goes out of scope. Placements nest.
    class [[nodiscard]] PlacementScope {
    public:
        explicit PlacementScope(MeshBuilder& mesh) : mesh_(mesh) {}
        PlacementScope(const PlacementScope&) = delete;
        PlacementScope& operator=(const PlacementScope&) = delete;
        ~PlacementScope() { mesh_.placements_.pop_back(); }

    private:
        MeshBuilder& mesh_;
    };

    // What the shapes that follow look like, and where they go.
    void useMaterial(std::string_view texture, uint32_t diffuse = 0xffffffff);
    void useUvRect(const UvRect& rect) { uvRect_ = rect; }
    void useSwatch(Uv texel) { uvRect_ = {texel, texel}; }
    void useColour(uint32_t vertexColour) { colour_ = vertexColour; }
    PlacementScope place(const Placement& placement);

    // Faces, with their corners clockwise as seen from the front. Those without area are dropped.
    void triangle(const Vec3& a, const Vec3& b, const Vec3& c);
    /// `a` takes the top left of the texture rectangle.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    /// A convex face of given vertices; those without a normal take the face's.
    void face(std::span<const MeshVertex> corners);

    // Solids. Round ones stand on `base`, along the y axis.
    void box(const Vec3& centre, const Vec3& size);
    void cylinder(const Vec3& base, float radius, float height, int sides, Shading shading = Shading::smooth);
    void cone(const Vec3& base, float radius, float height, int sides, Shading shading = Shading::smooth);
    void frustum(const Vec3& base, float bottomRadius, float topRadius, float height, int sides,
                 Shading shading = Shading::smooth);
    void sphere(const Vec3& centre, float radius, int sides, Shading shading = Shading::smooth);
    /// A ring lying in the x-z plane.
    void torus(const Vec3& centre, float ringRadius, float tubeRadius, int sides,
               Shading shading = Shading::smooth);
    /// Turns a profile of {radius, height} points, listed from the top down, about the y axis.
    void lathe(const Vec3& base, std::span<const Vec2> profile, int sides, Shading shading);
    /// Gives a simple outline in the x-y plane, convex or not, a thickness centred on z = 0.
    void extrusion(std::span<const Vec2> outline, float thickness);
    /// A sheet over u and v from 0 to 1; seen from its front, u runs right and v down.
    void surface(int columns, int rows, const std::function<Vec3(float u, float v)>& pointAt,
                 Shading shading);

    /// Adds another mesh, with its own materials and colours, at the current placement.
    void append(const MeshBuilder& other);

    /// Merges equal vertices and drops those that no face uses.
    void weld();

    std::vector<MeshVertex>& vertices() { return vertices_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<MeshFace>& faces() const { return faces_; }
    const std::vector<MeshMaterial>& materials() const { return materials_; }

    /// The mesh as a binary .X file. It loads with 32-byte vertices (position, normal, texture
    /// point) unless a vertex has a colour other than white.
    std::vector<uint8_t> toXFile() const;

private:
    MeshVertex shapeVertex(const Vec3& position, Uv unit, const Vec3& normal = {}) const;
    uint32_t addVertex(MeshVertex vertex);
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    void disc(const Vec3& centre, float radius, int sides, bool facesUp);

    std::vector<MeshVertex> vertices_;
    std::vector<MeshFace> faces_;
    std::vector<MeshMaterial> materials_;
    std::vector<Placement> placements_;  ///< Outermost first.
    uint32_t material_ = 0;
    UvRect uvRect_;
    uint32_t colour_ = 0xffffffff;
};

}  // namespace vantorel::sample
