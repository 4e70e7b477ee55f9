#pragma once

// The skinned mesh of an effect bank. Each of its objects is one part of the effect.

#include "client/engine/effects/bank_skeleton.h"
#include "client/state/graphics.h"

namespace vantorel {

/// An array with its count in front.
template <class T>
struct Counted {
    uint32_t count;
    Ptr32<T> items;

    T* begin() const { return items.get(); }
    T* end() const { return begin() + count; }
    T& operator[](size_t index) const { return begin()[index]; }
};

struct LmxTexture {
    FixedText<64> name;
    Ptr32<IDirect3DTexture9> texture;
};

struct LmxWeight {
    uint32_t node;
    FixedText<16> nodeName;
    float weight;
};

struct LmxWeightGroup {
    int32_t number;
    Counted<LmxWeight> weights;
};

struct LmxDrawVertex {
    static constexpr uint32_t format = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct LmxVertex {
    uint32_t group;
    LmxDrawVertex rest;
};

struct LmxFace {
    uint32_t texture;
    uint16_t corners[3];
};

/// Neighbouring faces with the same texture.
struct LmxFaceRun {
    uint32_t texture;
    uint32_t firstFace;
    uint32_t faceCount;
};

struct LmxObject {
    Ptr32<IDirect3DDevice9> device;
    FixedText<128> name;
    Counted<LmxWeightGroup> groups;
    Counted<LmxVertex> vertices;
    Counted<LmxFace> faces;
    Ptr32<LmxDrawVertex> vertexData;  ///< As last skinned.
    Ptr32<uint16_t> indexData;
    Ptr32<IDirect3DIndexBuffer9> indexBuffer;
    Ptr32<IDirect3DVertexBuffer9> vertexBuffer;
    Ptr32<LmxTexture> textures;  ///< The mesh's.
    int32_t hidden;
    uint32_t runCount;
    LmxFaceRun runs[1000];

    ~LmxObject();
    std::span<const LmxFaceRun> faceRuns() const { return {runs, runCount}; }
};
CLIENT_OFFSET(LmxObject, hidden, 176);
CLIENT_SIZE(LmxObject, 12184);

struct LmxMesh {
    Ptr32<IDirect3DDevice9> device{};
    Counted<LmxTexture> textures{};
    Counted<LmxObject> objects{};
    Ptr32<const NodeTree> tree{};
    Ptr32<Matrix> inverseRestPose{};  ///< By node.

    ~LmxMesh();
};
CLIENT_SIZE(LmxMesh, 28);

/// The texture of the face read last, by which a file's faces are gathered into runs; -1 before an object's
/// first face.
inline constexpr Global<int32_t> previousFaceTexture{0x9ea1dc};

/// Needs the bank's nodes. The mesh stays empty when the file is missing or damaged. The path is handed
/// over, as the client passes it by value: it is destroyed here.
void loadLmxMesh(LmxMesh& mesh, IDirect3DDevice9* device, const NodeTree& tree, stdStringValue& path);
/// Makes the object's buffers from its vertices and faces.
void buildMesh(LmxObject& object, IDirect3DDevice9* device);
void releaseMeshes(LmxMesh& mesh);

/// Copies `vertexData` to the vertex buffer.
void uploadVertices(const LmxObject& object);
void drawFaceRun(const LmxObject& object, const LmxFaceRun& run, IDirect3DTexture9* texture);
/// These draw with the mesh's own textures.
void drawTexturedSubsets(const LmxObject& object);
void drawFrameSubsets(const LmxMesh& mesh);

}  // namespace vantorel
