#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/platform/d3d/d3d_types.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel::xfile {

struct Vertex {
    Vec3 position{};
    Vec3 normal{};
    D3DCOLOR diffuse = 0xffffffff;
    Vec2 uv{};
};

struct LoadedMaterial {
    D3DMATERIAL9 colours{};
    std::optional<std::string_view> texture;  ///< Points into the file's image.
};

/// All the meshes of a .X file, merged into one list of triangles in the root's space.
struct Model {
    uint32_t fvf = D3DFVF_XYZ;  ///< The vertex elements that any of the meshes has.
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> attributes;  ///< Each triangle's material.
    std::vector<LoadedMaterial> materials;
};

/// Nothing when the file cannot be read or holds no mesh. Whatever a file cut short still holds is
/// converted.
std::optional<Model> readModel(std::string_view image);

}  // namespace vantorel::xfile
