#include "client/game/track/mesh_loading.h"

#include "client/engine/assets/textures.h"
#include "client/host/log.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/runtime/memory.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"
#include "client/state/collision_mesh.h"
#include "client/state/d3d_mesh.h"
#include "client/state/graphics.h"

#include <algorithm>
#include <numeric>

namespace vantorel {
namespace {

constexpr uint32_t loadOptions = D3DXMESH_SYSTEMMEM | D3DXMESH_MANAGED;
constexpr size_t modelTextureSlots = 50;
constexpr size_t trackTextureSlots = 120;

constexpr uint32_t drawnOptimisation = D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE;

/// An .x file in memory, its faces sorted by material.
struct MeshFile {
    HRESULT loaded;
    HRESULT result;  ///< Of the load and then of the optimisation.
    ComPtr<ID3DXMesh> mesh;
    ComPtr<ID3DXBuffer> materialBuffer;
    uint32_t materialCount = 0;

    MeshFile(const char* path, uint32_t options, uint32_t optimisation) {
        loaded = D3DXLoadMeshFromXA(path, options, theDevice.get(), nullptr, &materialBuffer, nullptr,
                                    &materialCount, mesh);
        result = SUCCEEDED(loaded) ? mesh->OptimizeInplace(optimisation) : loaded;
    }

    std::span<const D3DXMATERIAL> materials() const {
        if (!materialBuffer)
            return {};
        return {materialBuffer->data<const D3DXMATERIAL>(), materialCount};
    }
};

/// A mesh's textures lie three folders deep, as in ./Media/Model/T001/, however deep the mesh does.
std::string textureFolder(std::string_view path) {
    size_t end = 0;
    for (int slashes = 0; slashes < 4 && path.find('/', end) != path.npos; ++slashes)
        end = path.find('/', end) + 1;
    return std::string(path.substr(0, end));
}

/// Gives each subset its texture's index, and answers the distinct names in the order of those indexes.
std::vector<std::string_view> indexTextures(D3DMESH& record, std::span<const D3DXMATERIAL> materials) {
    std::vector<std::string_view> names;
    MeshSubset* subset = record.subsets;
    for (const D3DXMATERIAL& material : materials) {
        if (const char* name = material.pTextureFilename; name && names.size() <= trackTextureSlots) {
            subset->textureIndex = static_cast<int32_t>(std::ranges::find(names, name) - names.begin());
            if (subset->textureIndex == std::ssize(names))
                names.push_back(name);
        }
        ++subset;
    }
    return names;
}

HRESULT fillRecord(D3DMESH& record, MeshFile& file, const char* path, size_t textureSlots, bool fullMips) {
    if (FAILED(file.result))
        return file.result;
    unloadMesh(record);
    record.systemMesh = file.mesh.detach();
    record.subsetCount = static_cast<uint32_t>(file.materials().size());
    if (record.subsetCount == 0)
        return S_OK;
    traceConsole("m_dwNumMaterials = %d \n", record.subsetCount);
    record.subsets = gameNewArray<MeshSubset>(record.subsetCount);
    record.textures = gameNewArray<Ptr32<IDirect3DTexture9>>(textureSlots);

    const std::vector<std::string_view> names = indexTextures(record, file.materials());
    if (names.size() > textureSlots) {
        log("race: %s has more than %zu textures", path, textureSlots);
        unloadMesh(record);
        return E_FAIL;
    }
    const std::string folder = textureFolder(path);
    for (const std::string_view name : names) {
        loadTextureFromFileEx(theDevice.get(), (folder + std::string(name)).c_str(),
                              {.mipLevels = fullMips ? D3DX_DEFAULT : 1},
                              record.textures[record.textureCount++]);
    }
    return S_OK;
}

MaterialKind kindOf(std::string_view textureName) {
    using enum MaterialKind;
    const std::string_view code = textureName.substr(std::min<size_t>(5, textureName.size()), 2);
    if (code == "MF")
        return Animated;
    constexpr std::pair<std::string_view, MaterialKind> prefixes[] = {
        {"WA", Water}, {"AB", Blended}, {"FF01", Late1}, {"FF02", Late2}, {"SH", Shadow}};
    for (const auto& [prefix, kind] : prefixes) {
        if (textureName.starts_with(prefix))
            return kind;
    }
    return code == "MA" ? Masked : code == "FX" ? Glowing : Opaque;
}

/// The first material is always opaque.
void classifySubsets(D3DMESH& record, std::span<const D3DXMATERIAL> materials) {
    for (size_t index = 1; index < materials.size(); ++index) {
        if (!materials[index].pTextureFilename)
            continue;
        const std::string_view name = materials[index].pTextureFilename;
        MeshSubset& subset = record.allSubsets()[index];
        subset.kind = kindOf(name);
        if (subset.kind == MaterialKind::Animated)
            subset.animationName = name.substr(0, 9);
    }
}

/// Solid surfaces first and see-through ones last, with as few texture changes as possible.
void sortForDrawing(D3DMESH& record) {
    using enum MaterialKind;
    constexpr MaterialKind passes[] = {Opaque, Masked,  Blended, Shadow,  Late1,
                                       Late2,  Glowing, Water,   Animated};
    record.drawOrder = gameNewArray<int32_t>(record.subsetCount);
    const std::span order(record.drawOrder.get(), record.subsetCount);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int32_t index) {
        const MeshSubset& subset = record.subsets[index];
        return std::pair(std::ranges::find(passes, subset.kind), subset.textureIndex);
    });
}

void traceProgress(const char* mark) {
    if (app().traceStartup)
        traceConsole("%s", mark);
}

Ptr32<D3DXATTRIBUTERANGE> copyAttributeTable(const ID3DXMesh& mesh, uint32_t subsetCount) {
    auto* table = gameNewArray<D3DXATTRIBUTERANGE>(subsetCount);
    for (const D3DXATTRIBUTERANGE& range : mesh.attributeTable()) {
        if (range.AttribId < subsetCount)
            table[range.AttribId] = range;
    }
    return table;
}

/// One record per triangle, subset after subset.
bool addFaces(CollisionMesh& record, const ID3DXMesh& mesh, const char* path) {
    std::array<Vec3, 3> corners;
    for (const D3DXATTRIBUTERANGE& range : mesh.attributeTable()) {
        for (uint32_t face = range.FaceStart; face < range.FaceStart + range.FaceCount; ++face) {
            // A corner past the vertices would be read from outside the buffer.
            if (!mesh.faceCorners(face, corners)) {
                log("race: %s has a face outside its vertices", path);
                return false;
            }
            if (!record.addFace(corners[0], corners[1], corners[2])) {
                log("race: %s has more than %d faces", path, CollisionMesh::maxFaces);
                return false;
            }
        }
    }
    return true;
}

void fitSpheres(ID3DXMesh& mesh, const D3DXATTRIBUTERANGE* range, std::span<MeshSubset> subsets) {
    void* vertices = nullptr;
    if (FAILED(mesh.LockVertexBuffer(0, vertices)))
        return;
    const uint32_t stride = mesh.GetNumBytesPerVertex();
    for (MeshSubset& subset : subsets) {
        if (range->VertexCount > 0) {
            D3DXComputeBoundingSphere(static_cast<uint8_t*>(vertices) + size_t{range->VertexStart} * stride,
                                      range->VertexCount, stride, subset.centre, subset.radius);
        }
        ++range;
    }
    mesh.UnlockVertexBuffer();
}

template <class Record>
void prepareForPicking(Record& record, ID3DXMesh& mesh, Ptr32<D3DXATTRIBUTERANGE>& table) {
    safeRelease(record.vertexBuffer);
    safeRelease(record.indexBuffer);
    mesh.GetVertexBuffer(record.vertexBuffer);
    mesh.GetIndexBuffer(record.indexBuffer);
    gameDeleteArray(table);
    table = copyAttributeTable(mesh, record.subsetCount);
    if (!record.subsets)
        record.subsets = gameNewArray<MeshSubset>(record.subsetCount);
    fitSpheres(mesh, table, {record.subsets.get(), record.subsetCount});
}

}  // namespace

HRESULT loadEffectMesh(D3DMESH& record, const char* path, bool fullMips) {
    MeshFile file(path, loadOptions, drawnOptimisation);
    if (FAILED(file.loaded)) {
        traceConsole("%s 로드 실패 \n", path);
        log("D3DXLoadMeshFromX(%s) failed: 0x%08x", path, static_cast<uint32_t>(file.loaded));
    }
    return fillRecord(record, file, path, modelTextureSlots, fullMips);
}

HRESULT loadMapMesh(D3DMESH& record, const char* path) {
    traceProgress(".");
    MeshFile file(path, loadOptions | D3DXMESH_32BIT, drawnOptimisation);
    traceProgress(".");
    if (FAILED(file.loaded))
        traceConsole("%s 로드 실패 \n", path);
    const HRESULT result = fillRecord(record, file, path, trackTextureSlots, true);
    if (FAILED(result))
        return result;
    classifySubsets(record, file.materials());
    sortForDrawing(record);
    traceProgress(". \n");
    return S_OK;
}

HRESULT loadCollisionMesh(CollisionMesh& record, const char* path) {
    const MeshFile file(path, loadOptions, D3DXMESHOPT_ATTRSORT);
    if (FAILED(file.loaded))
        traceConsole("충돌맵 %s 로드 실패 \n", path);
    if (FAILED(file.result))
        return file.result;
    // A reused record still holds the last track's clone and attribute table, which would leak every
    // race; its faces are written again from the first.
    unloadMesh(record);
    record.subsetCount = file.materialCount;
    record.attributeTable = copyAttributeTable(*file.mesh, record.subsetCount);
    if (!addFaces(record, *file.mesh, path)) {
        unloadMesh(record);
        return E_FAIL;
    }
    // Without the clone the faces stay: the queries of the race go by them.
    if (FAILED(file.mesh->CloneMeshFVF(D3DXMESH_MANAGED, file.mesh->GetFVF(), theDevice.get(), record.mesh)))
        return E_FAIL;
    return S_OK;
}

void unloadMesh(D3DMESH& record) {
    for (int32_t index = 0; record.textures && index < record.textureCount; ++index)
        safeRelease(record.textures[index]);
    safeRelease(record.systemMesh);
    safeRelease(record.deviceMesh);
    safeRelease(record.vertexBuffer);
    safeRelease(record.indexBuffer);
    gameDeleteArray(record.textures);
    gameDeleteArray(record.subsets);
    gameDeleteArray(record.drawOrder);
    gameDeleteArray(record.attributes);
    record.subsetCount = 0;
    record.textureCount = 0;
}

void unloadMesh(CollisionMesh& record) {
    safeRelease(record.mesh);
    safeRelease(record.vertexBuffer);
    safeRelease(record.indexBuffer);
    gameDeleteArray(record.subsets);
    gameDeleteArray(record.attributeTable);
    record.subsetCount = 0;
    record.faceCount = 0;
}

void boundingSpheres(D3DMESH& record) {
    if (record.deviceMesh)
        prepareForPicking(record, *record.deviceMesh, record.attributes);
}

void boundingSpheres(CollisionMesh& record) {
    if (record.mesh)
        prepareForPicking(record, *record.mesh, record.attributeTable);
}

}  // namespace vantorel
