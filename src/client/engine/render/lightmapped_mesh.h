/*
 * Lays out the light-mapped mesh, its subsets and their vertices at fixed offsets, with gaps
 * standing for bytes that get no name. The mesh's draw order holds indices into its subsets, and
 * each subset in turn holds indices into the mesh's textures.
 */
#pragma once

#include "client/engine/render/texture_motion.h"
#include "client/state/graphics.h"

namespace vantorel {

enum class LightmapBlend : int32_t { Unset, Opaque, TwoSided, Additive };

struct LightmappedVertex {
    Vec3 position;
    Vec2 uv;
    Vec2 lightmapUv;
};

/// One list of an ASE object: points, and the triangles that index them.
struct AseChannel {
    Ptr32<Vec3> points;
    Ptr32<uint16_t> corners;  ///< Three a face.
};

struct LightmappedSubset {
    CLIENT_GAP(0, 4);
    uint32_t faceCount;
    uint32_t vertexCount;
    CLIENT_GAP(12, 20);
    int32_t baseTexture;
    int32_t lightmapTexture;
    Vec3 centre;
    float radius;
    CLIENT_GAP(44, 45);
    FixedText<256> baseTextureName;
    Ptr32<LightmappedVertex> vertices;
    AseChannel geometry;
    AseChannel baseMapping;
    AseChannel lightmapMapping;
    Ptr32<IDirect3DVertexBuffer9> vertexBuffer;
    Ptr32<IDirect3DIndexBuffer9> indexBuffer;
    bool enabled;
    LightmapBlend blend;
    float scrollSpeed;  ///< Per draw.
    float scroll;
    TextureMotion scrollKind;
    Vec2 tiling;
    uint32_t baseMappingPoints;
};
// The name ends at 45 + 256 = 301, so the pointer after it is aligned to 304. That puts enabled at
// 340 and blend, aligned again, at 344. A field added or resized before it breaks this check.
CLIENT_OFFSET(LightmappedSubset, blend, 344);
CLIENT_SIZE(LightmappedSubset, 372);

struct LightmappedMesh {
    Ptr32<IDirect3DDevice9> device;
    CLIENT_GAP(4, 260);
    Ptr32<Ptr32<IDirect3DTexture9>> textures;
    uint32_t drawCount;
    Ptr32<LightmappedSubset> subsets;
    uint32_t totalVertices;
    uint32_t totalFaces;
    uint32_t baseTextureCount;
    uint32_t fvf;
    Ptr32<int32_t> drawOrder;
};
CLIENT_OFFSET(LightmappedMesh, drawOrder, 288);

/// Draws the enabled subsets that are in view.
void drawSubsets4f6a90(LightmappedMesh& mesh);

}  // namespace vantorel
