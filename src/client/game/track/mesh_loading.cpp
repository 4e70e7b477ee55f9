#include "client/game/track/mesh_loading.h"

#include "client/engine/assets/textures.h"
#include "client/host/calls.h"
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
#include <cstdio>
#include <numeric>

namespace vantorel {
namespace {

/// The .x reader, through the client's import slot.
constexpr Import<0x6b6554, decltype(D3DXLoadMeshFromXA)> loadMeshFromX;

constexpr uint32_t loadOptions = D3DXMESH_SYSTEMMEM | D3DXMESH_MANAGED;
constexpr size_t modelTextureSlots = 50;
constexpr size_t trackTextureSlots = 120;

constexpr uint32_t drawnOptimisation = D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE;

/// An .x file in memory, its faces sorted by material.
struct MeshFile {
    HRESULT loaded;
    HRESULT result;  ///< Of the load and then of the optimisation.
    ComPtr<ID3DXMesh> mesh;
    ComPtr<ID3DXBuffer> adjacency;
    ComPtr<ID3DXBuffer> materialBuffer;
    uint32_t materialCount = 0;

    MeshFile(const char* path, uint32_t options, uint32_t optimisation) {
        loaded = loadMeshFromX(path, options, theDevice.get(), &adjacency, &materialBuffer, nullptr,
                               &materialCount, mesh);
        result =
            SUCCEEDED(loaded) ? mesh->OptimizeInplace(optimisation, adjacency->data<uint32_t>()) : loaded;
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
std::vector<std::string_view> indexTextures(EffectMesh& record, std::span<const D3DXMATERIAL> materials) {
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

HRESULT fillRecord(EffectMesh& record, MeshFile& file, const char* path, size_t textureSlots, bool fullMips) {
    if (FAILED(file.result))
        return file.result;
    // A reused record still holds the last model's mesh and textures, which would leak at every load.
    unloadMesh(record);
    record.systemMesh = file.mesh.detach();
    record.subsetCount = static_cast<uint32_t>(file.materials().size());
    if (record.subsetCount == 0)
        return S_OK;
    record.textures = gameNewArray<Ptr32<IDirect3DTexture9>>(textureSlots);
    record.subsets = gameNewArray<MeshSubset>(record.subsetCount);
    traceConsole("m_dwNumMaterials = %d \n", record.subsetCount);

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
void classifySubsets(EffectMesh& record, std::span<const D3DXMATERIAL> materials) {
    for (size_t index = 1; index < materials.size(); ++index) {
        if (!materials[index].pTextureFilename)
            continue;
        const std::string_view name = materials[index].pTextureFilename;
        MeshSubset& subset = record.allSubsets()[index];
        subset.kind = kindOf(name);
        if (subset.kind == MaterialKind::Animated) {
            // The tag ends at the name's end when that is shorter.
            const auto at = [&](size_t i) { return i < name.size() ? name[i] : '\0'; };
            char tag[10];
            std::snprintf(tag, sizeof tag, "%c%c%c%c%c%c%c%c%c", at(0), at(1), at(2), at(3), at(4), at(5),
                          at(6), at(7), at(8));
            subset.animationName = tag;
        }
    }
}

void traceProgress(const char* mark) {
    if (app().traceStartup)
        traceConsole("%s", mark);
}

/// Solid surfaces first and see-through ones last, with as few texture changes as possible. A subset
/// without a loaded texture is not drawn; the rest of the list stays 0.
void sortForDrawing(EffectMesh& record) {
    using enum MaterialKind;
    constexpr MaterialKind passes[] = {Opaque, Masked,  Blended, Shadow,  Late1,
                                       Late2,  Glowing, Water,   Animated};
    record.drawOrder = gameNewArray<int32_t>(record.subsetCount);
    std::vector<int32_t> order;
    for (const MaterialKind pass : passes) {
        if (pass != passes[0])
            traceProgress(pass == Animated ? ". \n" : ".");
        std::vector<int32_t> group;
        for (int32_t index = 0; index < static_cast<int32_t>(record.subsetCount); ++index) {
            const MeshSubset& subset = record.subsets[index];
            if (subset.kind == pass && subset.textureIndex < record.textureCount)
                group.push_back(index);
        }
        std::ranges::stable_sort(group, {},
                                 [&](int32_t index) { return record.subsets[index].textureIndex; });
        order.insert(order.end(), group.begin(), group.end());
    }
    std::ranges::copy(order, record.drawOrder.get());
}

/// The mesh's ranges in its own order, one entry for each subset.
Ptr32<D3DXATTRIBUTERANGE> copyAttributeTable(ID3DXMesh& mesh, uint32_t subsetCount) {
    auto* table = gameNewArray<D3DXATTRIBUTERANGE>(subsetCount);
    uint32_t ranges = 0;
    mesh.GetAttributeTable(nullptr, &ranges);
    // A file whose faces name more materials than it lists would write past the table.
    if (ranges <= subsetCount)
        mesh.GetAttributeTable(table, &ranges);
    return table;
}

/// One record per triangle, subset after subset.
bool addFaces(CollisionRecord& record, const ID3DXMesh& mesh, const char* path) {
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
    const uint32_t stride = D3DXGetFVFVertexSize(mesh.GetFVF());
    for (MeshSubset& subset : subsets) {
        D3DXComputeBoundingSphere(static_cast<uint8_t*>(vertices) + size_t{range->VertexStart} * stride,
                                  range->VertexCount, stride, subset.centre, subset.radius);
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
    // A collision record has no subset entries of its own: the spheres would be written through null.
    if (!record.subsets)
        record.subsets = gameNewArray<MeshSubset>(record.subsetCount);
    fitSpheres(mesh, table, {record.subsets.get(), record.subsetCount});
}

}  // namespace

HRESULT loadEffectMesh(EffectMesh& record, const char* path, uint8_t fullMips) {
    MeshFile file(path, loadOptions, drawnOptimisation);
    if (FAILED(file.loaded)) {
        traceConsole("%s 로드 실패 \n", path);
        log("D3DXLoadMeshFromX(%s) failed: 0x%08x", path, static_cast<uint32_t>(file.loaded));
    }
    return fillRecord(record, file, path, modelTextureSlots, fullMips == 1);
}

HRESULT loadMapMesh(EffectMesh& record, const char* path) {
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
    return S_OK;
}

HRESULT loadCollisionMesh(CollisionRecord& record, const char* path) {
    MeshFile file(path, loadOptions, D3DXMESHOPT_ATTRSORT);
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

void unloadMesh(EffectMesh& record) {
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

void unloadMesh(CollisionRecord& record) {
    safeRelease(record.mesh);
    safeRelease(record.vertexBuffer);
    safeRelease(record.indexBuffer);
    gameDeleteArray(record.subsets);
    gameDeleteArray(record.attributeTable);
    record.subsetCount = 0;
    record.faceCount = 0;
}

void boundingSpheres(EffectMesh& record) {
    if (record.deviceMesh)
        prepareForPicking(record, *record.deviceMesh, record.attributes);
}

void boundingSpheres(CollisionRecord& record) {
    if (record.mesh)
        prepareForPicking(record, *record.mesh, record.attributeTable);
}

}  // namespace vantorel
