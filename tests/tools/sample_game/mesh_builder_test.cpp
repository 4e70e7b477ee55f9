/*
 * Checks each solid that the mesh builder makes by its volume, with and without mirroring.
 */
#include "sample_game/kit/mesh_builder.h"

#include <gtest/gtest.h>

namespace vantorel::sample {
namespace {

/// Right only for a closed mesh whose faces all look outwards.
float volumeOf(const MeshBuilder& mesh) {
    float volume = 0;
    for (const MeshFace& face : mesh.faces()) {
        const auto corner = [&](size_t index) { return mesh.vertices()[face.corners[index]]; };
        const Vec3 normal =
            cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        // The corner order and the stored normal must agree on which side is outside.
        EXPECT_GT(dot(normal, corner(0).normal), 0);
        // Each face adds the signed volume of the tetrahedron that it forms with the origin, so
        // the parts outside the solid cancel.
        volume += dot(normal, corner(0).position) / 6;
    }
    return volume;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutwardsEvenWhenMirrored) {
    // The L covers 3 square units, so a depth of 2 gives 6.
    constexpr Vec2 ell[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::pair<std::function<void(MeshBuilder&)>, float> solids[] = {
        {[](MeshBuilder& mesh) {
             mesh.box({}, {1, 2, 3});
         },
         6},
        {[](MeshBuilder& mesh) { mesh.cylinder({}, 1, 2, 64); }, 2 * pi},
        {[](MeshBuilder& mesh) { mesh.cone({}, 1, 3, 64, Shading::flat); }, pi},
        {[](MeshBuilder& mesh) { mesh.sphere({}, 1, 64); }, 4 * pi / 3},
        {[](MeshBuilder& mesh) { mesh.torus({}, 2, 1, 64); }, 4 * pi * pi},
        {[&](MeshBuilder& mesh) { mesh.extrusion(ell, 2); }, 6},
    };
    for (const auto& [build, volume] : solids) {
        // A stretch of -2 mirrors the solid and doubles its volume, so the result is divided by 2.
        // Corners left in their old order would turn the volume negative.
        for (const float stretch : {1.0f, -2.0f}) {
            MeshBuilder mesh;
            const auto placed = mesh.place({.at = {1, 2, 3}, .yaw = 1, .pitch = 2, .scale = {stretch, 1, 1}});
            build(mesh);
            mesh.weld();
            EXPECT_NEAR(volumeOf(mesh) / std::abs(stretch), volume, volume / 100);
        }
    }
}

}  // namespace
}  // namespace vantorel::sample
