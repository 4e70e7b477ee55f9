#pragma once

// A part of a character, kart or item, as it is loaded. The kinds in skinned_meshes.h draw it.

#include "client/engine/animation/skeleton.h"
#include "client/host/image.h"
#include "client/platform/d3d/d3dx9.h"
#include "client/runtime/memory.h"

namespace vantorel {

inline constexpr int32_t maxInfluences = 4;

struct SourceVertex {
    int32_t weightRecord;
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};
CLIENT_SIZE(SourceVertex, 36);

struct SourceFace {
    uint32_t corners[3];
};

struct WeightRecord {
    int32_t influences;
    float weights[maxInfluences];
    int32_t bones[maxInfluences];

    std::span<const int32_t> usedBones() const { return std::span(bones).first(influences); }
};
CLIENT_SIZE(WeightRecord, 36);

struct MeshMaterial {
    uint32_t value;
    FixedText<128> textureName;
    Ptr32<IDirect3DTexture9> texture;
};
CLIENT_SIZE(MeshMaterial, 136);

struct BoxBounds {
    Vec3 min, max, centre;
};

inline constexpr VirtualTable meshTable{0x6c553c};

struct CMesh {
    VirtualTable table = meshTable;
    uint32_t flag = 0;
    int32_t mode;  ///< The `MeshMode` of an item's mesh.
    int32_t value = -1;
    int32_t partIndex = 0;  ///< Its place in a character's body, or the id of its item.
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    int32_t weightCount = 0;
    int32_t boneCount = 0;  ///< Of offset and additive matrices.
    D3DCOLOR tint;
    uint8_t tinted = 0;
    uint8_t translucent = 0;
    uint8_t twoSided = 0;
    Ptr32<SourceVertex> vertices = nullptr;
    Ptr32<SourceFace> faces = nullptr;
    Ptr32<MeshMaterial> material = nullptr;  ///< Null when its texture did not load.
    Ptr32<WeightRecord> weights = nullptr;
    Ptr32<Skeleton> skeleton = nullptr;
    Ptr32<Matrix> offsetMatrices = nullptr;    ///< From model space into each bone's.
    Ptr32<Matrix> additiveMatrices = nullptr;  ///< How a kart's bones differ from its driver's.
    Ptr32<const Matrix> world = nullptr;       ///< Set by the model before each draw.
    Ptr32<IDirect3DDevice9> device = nullptr;  ///< Lent.
    Ptr32<IDirect3DIndexBuffer9> indexBuffer = nullptr;
    Ptr32<IDirect3DVertexBuffer9> vertexBuffer = nullptr;
    BoxBounds bounds;
    FixedText<128> name;

    std::span<const SourceVertex> sourceVertices() const { return {vertices.get(), size_t(vertexCount)}; }
    IDirect3DTexture9* texture() const { return material ? material->texture.get() : nullptr; }
};
CLIENT_OFFSET(CMesh, vertices, 44);
CLIENT_OFFSET(CMesh, bounds, 88);
CLIENT_SIZE(CMesh, 252);

namespace mesh_slot {
inline constexpr VirtualMethod<0, void(CMesh&, DeleteFlags)> destroy;
/// Builds the vertex buffer of the mesh's kind.
inline constexpr VirtualMethod<2, void(CMesh&)> build;
inline constexpr VirtualMethod<5, void(CMesh&)> release;
/// Draws without bones.
inline constexpr VirtualMethod<6, void(CMesh&, const Matrix&)> drawPart;
/// With null bones it keeps the pose that it had.
inline constexpr VirtualMethod<7, void(CMesh&, const Matrix* bones)> drawWithBones;
inline constexpr VirtualMethod<8, void(CMesh&, Ptr32<ID3DXEffect>, Ptr32<IDirect3DVertexDeclaration9>,
                                       Ptr32<Skeleton>)>
    setSkinning;
}  // namespace mesh_slot

/// The meshes of one file.
struct MeshSet {
    int32_t value = -1;
    int32_t meshCount = -1;
    FixedText<128> name;
    Ptr32<Ptr32<CMesh>> meshes = nullptr;
    Ptr32<Matrix> offsetMatrices = nullptr;  ///< These two are the first mesh's.
    Ptr32<Matrix> additiveMatrices = nullptr;

    std::span<Ptr32<CMesh>> all() const {
        return {meshes.get(), meshes && meshCount > 0 ? size_t(meshCount) : 0};
    }
};
CLIENT_SIZE(MeshSet, 148);

/// The client's constructor: clears the counts, flags and pointers; the mode, bone count, tint, bounds and
/// name stay as they were.
CMesh& constructMesh(CMesh& mesh);
namespace client {
inline constexpr ClientFunction<0x5a2e20, decltype(constructMesh)> constructMesh;
}
/// The copy shares the source's arrays, material and buffers.
CMesh& copyMesh(CMesh& copy, const CMesh& source);

/// Keeps the device and builds the index buffer. A mesh that gets none is never drawn.
void createIndices(CMesh& mesh, IDirect3DDevice9* device);

/// How many bone matrices a draw of the mesh reads.
int32_t bonesNeeded(const CMesh& mesh);

/// Frees everything that the mesh holds, but not the mesh.
void freeMeshData(CMesh& mesh);

/// The members' releases, each by its client address.
namespace client {
inline constexpr ClientFunction<0x5a34a0, void(CMesh&)> freeMatrices;
inline constexpr ClientFunction<0x5a3460, void(CMesh&)> freeFaces;
inline constexpr ClientFunction<0x5a3420, void(CMesh&)> freeVertices;
inline constexpr ClientFunction<0x5a33e0, void(CMesh&)> freeWeights;
inline constexpr ClientFunction<0x5a33a0, void(CMesh&)> freeMaterial;
}  // namespace client

/// Empties the set's counts and forgets its arrays without freeing them; the name stays.
MeshSet& client_5a3520(MeshSet& set);
CMesh* findPartByName(const MeshSet& set, const char* name);
/// These destroy meshes, and nothing that the meshes hold.
void deleteMeshes(std::span<const Ptr32<CMesh>> meshes);
void deleteAll(MeshSet& set);
/// Frees a set whose meshes, and with them its matrices, belong to a model.
void deleteMeshSet(MeshSet* set);

void addMeshRows(Rows& rows);
void describeMesh(ImageBuilder& image);

}  // namespace vantorel
