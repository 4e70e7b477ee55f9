#pragma once

#include "client/host/calls.h"
#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/platform/d3d/vector_math.h"

#include <span>

namespace vantorel {

class ID3DXMesh;
class IDirect3DIndexBuffer9;
class IDirect3DTexture9;
class IDirect3DVertexBuffer9;
struct D3DXATTRIBUTERANGE;

/// How a track surface is drawn. The name of its texture decides.
enum class MaterialKind : int32_t {
    Opaque,
    Masked,  ///< Two-sided cut-outs: fences, foliage.
    Glowing,
    Water,  ///< Rays pass through it.
    Blended,
    Late1,  ///< These two keep the states of the kinds before them.
    Late2,
    Shadow,  ///< Pulled slightly towards the eye, to lie on other surfaces.
    Animated,
};

struct MeshSubset {
    Vec3 centre;  ///< Of the bounding sphere.
    FixedText<32>
        animationName;  ///< Of an animated surface: the first nine characters of its texture's name.
    float radius;
    int32_t textureIndex;
    MaterialKind kind;
};
CLIENT_OFFSET(MeshSubset, radius, 44);
CLIENT_SIZE(MeshSubset, 56);

/// A textured static mesh from an .x file: a track, a sky, a pickup.
struct D3DMESH {
    static constexpr VirtualTable classTable{0x6bfba8};

    VirtualTable table;
    FixedText<512> name;
    Ptr32<ID3DXMesh> systemMesh;  ///< As loaded; cloneEffectMesh turns it into the device mesh.
    Ptr32<ID3DXMesh> deviceMesh;
    uint32_t subsetCount;
    CLIENT_GAP(528, 532);
    Ptr32<Ptr32<IDirect3DTexture9>> textures;
    bool useMaterials;
    Ptr32<MeshSubset> subsets;
    int32_t textureCount;
    Ptr32<int32_t> drawOrder;  ///< Subset numbers; tracks only.

    // Filled by boundingSpheres.
    Ptr32<D3DXATTRIBUTERANGE> attributes;
    Ptr32<IDirect3DVertexBuffer9> vertexBuffer;  ///< 32 bytes a vertex, position first.
    Ptr32<IDirect3DIndexBuffer9> indexBuffer;    ///< 16 bits an index.

    std::span<MeshSubset> allSubsets() const { return {subsets.get(), subsets ? subsetCount : 0}; }
    IDirect3DTexture9* textureOf(const MeshSubset& subset) const {
        return textures ? textures[subset.textureIndex].get() : nullptr;
    }
};
CLIENT_OFFSET(D3DMESH, systemMesh, 516);
CLIENT_OFFSET(D3DMESH, subsets, 540);
CLIENT_SIZE(D3DMESH, 564);
/// The name the track code gives the record: every pool and every map slot starts with one.
using EffectMesh = D3DMESH;

namespace client {
inline constexpr ClientFunction<0x4aa670, HRESULT(D3DMESH&, const char* path, uint8_t fullMips)>
    loadEffectMesh;
inline constexpr ClientFunction<0x4aa5a0, D3DMESH&(D3DMESH&, const char* name)> namedObject;
/// Frees the materials and textures, and leaves the Direct3D objects.
inline constexpr ClientFunction<0x4ac440, HRESULT(D3DMESH&)> releaseMeshBuffers;
inline constexpr ClientFunction<0x4aa650, void(D3DMESH&)> destroyNamedMesh;
}  // namespace client

}  // namespace vantorel
