/*
 * Sets up, copies, indexes and releases meshes and the sets that list them. A copy shares its
 * source's arrays and buffers, so just one of the two may free them. Release comes in layers:
 * free4044 takes the matrix arrays, freeMaterial the texture with its record, releaseMesh the
 * geometry and buffers, and freeMeshData runs these three in an order that frees the material
 * before its pointer is cleared. Destroying the mesh objects themselves is a separate step.
 */
#include "client/engine/models/mesh.h"

#include "client/engine/animation/member_rows.h"
#include "client/runtime/c_runtime.h"

#include <algorithm>

namespace vantorel {
namespace {

// Kept apart from releaseMesh, which does not touch these two arrays: whoever wants them freed has
// to call this as well.
void free4044(CMesh& mesh) {
    freeMemberWith<CMesh, &CMesh::offsetMatrices>(mesh);
    freeMemberWith<CMesh, &CMesh::additiveMatrices>(mesh);
}

/// The record holds the reference its texture was created with: freed alone, it would lose the texture at
/// every release of the model set.
void freeMaterial(CMesh& mesh) {
    if (!mesh.material)
        return;
    // The texture pointer lives in the record, so it is released before the record is deleted.
    safeRelease(mesh.material->texture);
    clientDelete(mesh.material.get());
    // A second call then stops at the check above instead of freeing the record twice.
    mesh.material = nullptr;
}

/// Forgets the material without freeing it. The device is only forgotten: the mesh took no reference on
/// it, and one release per mesh would destroy the device that every mesh shares.
void releaseMesh(CMesh& mesh) {
    // After this the record can no longer be reached through the mesh, so a caller that owns it
    // runs freeMaterial first.
    mesh.material = nullptr;
    mesh.world = nullptr;
    freeMemberWith<CMesh, &CMesh::vertices>(mesh);
    freeMemberWith<CMesh, &CMesh::faces>(mesh);
    freeMemberWith<CMesh, &CMesh::weights>(mesh);
    safeRelease(mesh.indexBuffer);
    safeRelease(mesh.vertexBuffer);
    mesh.device = nullptr;
}

/// An entry that is not set, which `deleteAll` passes over too, has no material to free: it would be read
/// through null.
void freeAll(MeshSet& set) {
    for (CMesh* mesh : set.all())
        if (mesh)
            client::freeMaterial(*mesh);
}

// Frees the list of pointers, not the meshes it points to. deleteAll walks that list, so it has to
// run before this.
void freeMeshSet(MeshSet& set) {
    freeMemberWith<MeshSet, &MeshSet::meshes>(set);
    freeMemberWith<MeshSet, &MeshSet::offsetMatrices>(set);
    freeMemberWith<MeshSet, &MeshSet::additiveMatrices>(set);
}

}  // namespace

CMesh& constructMesh(CMesh& mesh) {
    mesh.table = meshTable;
    mesh.flag = 0;
    // Marks the value as not set, since 0 is left free as a real one.
    mesh.value = -1;
    mesh.partIndex = mesh.vertexCount = mesh.faceCount = mesh.weightCount = 0;
    mesh.tinted = mesh.translucent = mesh.twoSided = 0;
    mesh.vertices = nullptr;
    mesh.faces = nullptr;
    mesh.material = nullptr;
    mesh.weights = nullptr;
    mesh.skeleton = nullptr;
    mesh.offsetMatrices = mesh.additiveMatrices = nullptr;
    mesh.world = nullptr;
    mesh.device = nullptr;
    mesh.indexBuffer = nullptr;
    mesh.vertexBuffer = nullptr;
    return mesh;
}

/// The bone count and the skeleton are not copied.
CMesh& copyMesh(CMesh& copy, const CMesh& source) {
    // The copy gets the base table whatever kind the source is, so its virtual calls do not reach
    // the source's kind.
    copy.table = meshTable;
    copy.flag = source.flag;
    copy.mode = source.mode;
    copy.value = source.value;
    copy.partIndex = source.partIndex;
    copy.vertexCount = source.vertexCount;
    copy.faceCount = source.faceCount;
    copy.weightCount = source.weightCount;
    copy.tint = source.tint;
    copy.tinted = source.tinted;
    copy.translucent = source.translucent;
    copy.twoSided = source.twoSided;
    copy.vertices = source.vertices;
    copy.faces = source.faces;
    copy.material = source.material;
    copy.weights = source.weights;
    copy.offsetMatrices = source.offsetMatrices;
    copy.additiveMatrices = source.additiveMatrices;
    copy.world = source.world;
    copy.device = source.device;
    // No reference is added for the copy. Releasing both copy and source would give up the same
    // reference twice.
    copy.indexBuffer = source.indexBuffer;
    copy.vertexBuffer = source.vertexBuffer;
    copy.bounds = source.bounds;
    crt::strcpy(copy.name.units, source.name.c_str());
    return copy;
}

void createIndices(CMesh& mesh, IDirect3DDevice9* device) {
    mesh.device = device;
    // Three 16-bit indices per face: 200 faces take 200 * 3 * 2 = 1200 bytes.
    const uint32_t bytes = mesh.faceCount * 3 * sizeof(uint16_t);
    // Without a device or a buffer there is nothing to create or lock: the calls would go through null.
    if (!device)
        return;
    HRESULT created;
    {
        GameSlotOut buffer(mesh.indexBuffer);
        // Direct3D restores a managed buffer after a device reset, so the mesh does not have to
        // fill it again.
        created = device->CreateIndexBuffer(bytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, buffer.host());
    }
    if (FAILED(created))
        return;
    uint16_t* const indices = static_cast<uint16_t*>(clientNew(bytes));
    uint16_t* index = indices;
    // Corners shrink from 32 to 16 bits, so a mesh's vertex numbers have to stay below 65536.
    for (const SourceFace& face : std::span(mesh.faces.get(), mesh.faceCount))
        for (uint32_t corner : face.corners)
            *index++ = static_cast<uint16_t>(corner);
    // Stays null when the lock fails, and the copy below is then skipped.
    void* locked = nullptr;
    mesh.indexBuffer->Lock(0, bytes, locked, 0);
    if (locked)
        std::copy(indices, index, static_cast<uint16_t*>(locked));
    mesh.indexBuffer->Unlock();
    clientDelete(indices);
}

// The highest bone in use plus one, because the matrices are read by index: records that use bones
// 0, 4 and 2 need 5. Slots past a record's influences are ignored, and a mesh without weights
// needs 0.
int32_t bonesNeeded(const CMesh& mesh) {
    int32_t needed = 0;
    for (const WeightRecord& record : std::span(mesh.weights.get(), mesh.weightCount))
        for (int32_t bone : record.usedBones())
            needed = std::max(needed, bone + 1);
    return needed;
}

void freeMeshData(CMesh& mesh) {
    free4044(mesh);
    freeMaterial(mesh);
    releaseMesh(mesh);
    // Goes through the mesh's own table, so a kind with its own release takes part. It runs last,
    // on what the steps above left.
    mesh_slot::release(mesh);
}

MeshSet& client_5a3520(MeshSet& set) {
    // With a count of -1, as with a null list, `all` yields an empty span, so loops over a reset
    // set do nothing.
    set.value = set.meshCount = -1;
    set.meshes = nullptr;
    set.offsetMatrices = set.additiveMatrices = nullptr;
    return set;
}

/// Passes over an entry that is not set, as `freeAll` does.
CMesh* findPartByName(const MeshSet& set, const char* name) {
    // The first match wins when two parts share a name.
    for (CMesh* mesh : set.all())
        if (mesh && mesh->name == name)
            return mesh;
    return nullptr;
}

// The entries keep their old addresses afterwards, so the list must not be followed again.
void deleteMeshes(std::span<const Ptr32<CMesh>> meshes) {
    for (CMesh* mesh : meshes)
        if (mesh)
            mesh_slot::destroy(*mesh, alsoFree);
}

void deleteAll(MeshSet& set) {
    deleteMeshes(set.all());
}

void deleteMeshSet(MeshSet* set) {
    // The list goes first, since its pointer is read from the set. The set itself must not be
    // null.
    gameDeleteArray(set->meshes);
    gameDelete(set);
}

void addMeshRows(Rows& rows) {
    constexpr const char* freePrologue = "55 8b ec 83 ec 08";
    addRows(rows, {
                      row(client::constructMesh, memberPrologue, constructMesh, "construct_5a2e20"),
                      row(0x5a2fc0, memberPrologue, copyMesh, "copy_5a2fc0"),
                      row(0x5a3140, "55 8b ec 83 ec 10", releaseMesh, "release_5a3140"),
                      row(0x5a3250, "55 8b ec 83 ec 18", createIndices, "create_indices_5a3250"),
                      row(client::freeMaterial, freePrologue, freeMaterial, "free_member_with"),
                      row(client::freeWeights, freePrologue, freeMemberWith<CMesh, &CMesh::weights>,
                          "free_member_with"),
                      row(client::freeVertices, freePrologue, freeMemberWith<CMesh, &CMesh::vertices>,
                          "free_member_with"),
                      row(client::freeFaces, freePrologue, freeMemberWith<CMesh, &CMesh::faces>,
                          "free_member_with"),
                      row(client::freeMatrices, "55 8b ec 83 ec 0c", free4044, "free_40_44"),
                      row(0x5a3520, memberPrologue, client_5a3520, "reset_5a3520"),
                      row(0x5a35b0, "55 8b ec 83 ec 10", freeMeshSet, "free_88_8c_90"),
                      row(0x5a36c0, "55 8b ec 83 ec 18", deleteAll, "delete_all_5a36c0"),
                      row(0x5a3740, freePrologue, freeAll, "free_all_5a3740"),
                  });
}

void describeMesh(ImageBuilder& image) {
    // Position is the slot number that the `mesh_slot` methods call by: the sixth entry is slot 5,
    // the release.
    image.virtualTable(meshTable, {0x5a2f70, 0x5a2f00, 0x5a2f10, 0x5a2f20, 0x5a2f30, 0x5a3140, 0x5a2f50,
                                   0x5a2f40, 0x5a2f60});
}

}  // namespace vantorel
