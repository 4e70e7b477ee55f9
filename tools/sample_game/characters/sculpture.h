#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "client/platform/d3d/d3dx_math.h"
#include "sample_game/characters/palette.h"

namespace vantorel::sample {

/// A flat-shaded model made of closed solids, each painted in one colour and bound to one bone.
class Sculpture {
public:
    struct Facet {
        std::array<Vec3, 3> corners;  ///< Clockwise, seen from outside.
        Pigment paint;
        int32_t bone;
    };
    /// A point of a lathe's outline.
    struct Turn {
        float along, radius;
    };
    /// A cross-section of a hull: a rectangle with cut corners.
    struct Section {
        float z, halfWidth, bottom, top;
    };

    /// Binds the solids that follow to a bone.
    void bind(int32_t bone) { bone_ = bone; }

    /// An ellipsoid, leaning by `roll` about z and then by `pitch` about x.
    void ball(Pigment, Vec3 centre, Vec3 radii, int sides = 10, float roll = 0, float pitch = 0);
    void lathe(Pigment, Vec3 origin, Vec3 axis, std::initializer_list<Turn> outline, int sides = 10);
    void rod(Pigment, Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 6);
    void hoop(Pigment, Vec3 centre, Vec3 axis, float radius, float thickness, int sides = 10);
    void hull(Pigment, float x, std::initializer_list<Section> sections);
    /// A box with cut edges along z.
    void block(Pigment, Vec3 centre, Vec3 size);
    /// A convex outline, thickened to both sides by half of `thickness`.
    void plate(Pigment, std::initializer_list<Vec3> outline, Vec3 thickness);

    const std::vector<Facet>& facets() const { return facets_; }

private:
    using Ring = std::vector<Vec3>;
    void loft(Pigment, const std::vector<Ring>& rings);

    std::vector<Facet> facets_;
    int32_t bone_ = 0;
};

/// The signs of x on the model's left and right.
inline constexpr std::array<float, 2> bothSides{1, -1};

}  // namespace vantorel::sample
