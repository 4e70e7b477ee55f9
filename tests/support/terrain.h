#pragma once

#include "client/state/collision_mesh.h"

namespace vantorel::test {

inline constexpr float terrainCell = 200;

/// Fills a mesh with a square of rolling hills, two faces to a cell, and answers the square's width.
inline float fillWithTerrain(CollisionMesh& mesh, int32_t faces) {
    const auto cells = static_cast<int32_t>(std::ceil(std::sqrt(faces / 2.0)));
    const auto corner = [](int32_t column, int32_t row) {
        const float x = static_cast<float>(column) * terrainCell;
        const float z = static_cast<float>(row) * terrainCell;
        return Vec3{x, 80 * std::sin(x / 500) + 60 * std::cos(z / 330), z};
    };
    mesh.faceCount = 0;
    for (int32_t i = 0; i < faces; ++i) {
        const int32_t column = i / 2 % cells;
        const int32_t row = i / 2 / cells;
        mesh.addFace(corner(column + i % 2, row + i % 2), corner(column + i % 2, row + 1 - i % 2),
                     corner(column + 1 - i % 2, row + i % 2));
    }
    return static_cast<float>(cells) * terrainCell;
}

}  // namespace vantorel::test
