#pragma once

#include <algorithm>
#include <span>

#include "client/host/record.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

class ID3DXMesh;
class IDirect3DIndexBuffer9;
class IDirect3DVertexBuffer9;
struct D3DXATTRIBUTERANGE;
struct MeshSubset;

/// Face or subset numbers with their count in front.
template <int32_t Capacity>
struct IndexList {
    int32_t count;
    int32_t numbers[Capacity];

    /// A count outside the list is cut to it.
    std::span<const int32_t> listed() const {
        return {numbers, static_cast<size_t>(std::clamp(count, 0, Capacity))};
    }

    /// A full list drops the number.
    void add(int32_t number) {
        if (count < Capacity)
            numbers[count++] = number;
    }
};

// 999 numbers, not the 1000 that facesNear could write: the car's list is followed by its world
// matrix pointer, which a thousandth face would overwrite.
using FaceList = IndexList<999>;
using SubsetList = IndexList<99>;
CLIENT_SIZE(FaceList, 4000);
CLIENT_SIZE(SubsetList, 400);

/// A triangle with a sphere around it.
struct CollisionFace {
    Vec3 centre;
    float radius;
    CLIENT_GAP(16, 20);
    Vec3 v0;
    Vec3 v1;
    Vec3 v2;

    static CollisionFace around(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 mean = (a + b + c) / 3;
        return {mean, std::max({0.0f, distance(mean, a), distance(mean, b), distance(mean, c)}), {}, a, b, c};
    }
};
CLIENT_SIZE(CollisionFace, 56);

/// The surfaces of a track that cars drive on and bump into.
struct CollisionMesh {
    static constexpr int32_t maxFaces = 19999;

    CLIENT_GAP(0, 512);
    Ptr32<ID3DXMesh> loadedMesh;
    Ptr32<ID3DXMesh> mesh;
    uint32_t subsetCount;
    CLIENT_GAP(524, 536);
    int32_t faceCount;
    CollisionFace faces[maxFaces + 1];  ///< By face number, which starts at 1.
    Ptr32<MeshSubset> subsets;
    Ptr32<D3DXATTRIBUTERANGE> attributeTable;
    Ptr32<IDirect3DVertexBuffer9> vertexBuffer;
    Ptr32<IDirect3DIndexBuffer9> indexBuffer;

    int32_t lastFace() const { return std::clamp(faceCount, 0, maxFaces); }

    /// False when the mesh is full.
    bool addFace(Vec3 a, Vec3 b, Vec3 c) {
        if (faceCount >= maxFaces)
            return false;
        faces[++faceCount] = CollisionFace::around(a, b, c);
        return true;
    }
};
CLIENT_OFFSET(CollisionMesh, subsetCount, 520);
CLIENT_OFFSET(CollisionMesh, faces, 540);
CLIENT_OFFSET(CollisionMesh, subsets, 1120540);
CLIENT_SIZE(CollisionMesh, 1120556);
/// The name the track code gives the record of a map slot.
using CollisionRecord = CollisionMesh;

}  // namespace vantorel
