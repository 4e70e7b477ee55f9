/*
 * Turns a loaded mesh into one that its model's bones can move, and poses it. Two of the kinds
 * first collect the bones they use into a palette of at most 50 slots, then write vertices that
 * name bones by slot; posing them writes one matrix for each used slot. The third kind keeps a
 * plain vertex array and recomputes it from the bones whenever `skin` runs. A palette must be
 * reset before it is filled and filled before vertices are made, because the slots in the vertices
 * are read from it. The rows and tables at the end tie the functions to client addresses.
 */
#include "client/engine/models/skinned_meshes.h"

#include "client/engine/animation/member_rows.h"
#include "client/engine/models/matrix_sum.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/window/user32.h"

#include <algorithm>

namespace vantorel {
namespace {

/// The meshes of karts carry their item's id as part index.
constexpr int32_t firstKartPart = 1000, lastKartPart = 2000;

constexpr KoreanText vertexBufferFailed{0x6c5500, u"vertex buffer 생성 실패"};
constexpr ImageText noCaption{0x6b6e1c, ""};
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

/// Takes a vertex from the mesh's rest pose to where the bone has moved it.
Matrix paletteMatrix(const CMesh& mesh, int32_t bone, const Matrix* bones) {
    // Both ends count: 1000 and 2000 are kart parts, 999 and 2001 are not.
    const bool isKart = mesh.partIndex >= firstKartPart && mesh.partIndex <= lastKartPart;
    // The offset matrix is indexed by the bone's own number, not by its palette slot, and stands
    // on the left so that it acts first. For a kart part the additive matrix is summed with the
    // bone's matrix before that product.
    return mesh.offsetMatrices[bone] * (isKart ? bones[bone] + mesh.additiveMatrices[bone] : bones[bone]);
}

/// Creates the vertex buffer of `vertices`, which the mesh's device needs: without one the creation would be
/// a call through null. False, after the message, when the buffer could not be made.
template <class Kind>
bool createVertexBuffer(Kind& mesh, uint32_t usage, D3DPOOL pool) {
    using Vertex = typename Kind::Vertex;
    if (!mesh.device)
        return false;
    // The size follows the kind's vertex: a `MatSkinnedMesh` vertex takes 12 + 12 + 4 + 12 + 8 =
    // 48 bytes, so 100 of them need 4800. `Kind::fvf` has to describe the same layout, member for
    // member.
    if (FAILED(mesh.device->CreateVertexBuffer(mesh.vertexCount * sizeof(Vertex), usage, Kind::fvf, pool,
                                               mesh.vertexBuffer))) {
        messageBox(HWND::none, vertexBufferFailed.get(), noCaption.get(), MB_OK);
        return false;
    }
    return true;
}

// The buffer must have room for `count` vertices of this type.
template <class Vertex>
void copyIntoBuffer(IDirect3DVertexBuffer9& buffer, const Vertex* vertices, int32_t count, uint32_t flags) {
    void* locked = nullptr;
    buffer.Lock(0, count * sizeof(Vertex), locked, flags);
    // A refused lock hands out no memory: the copy would write through null.
    if (locked)
        std::copy(vertices, vertices + count, static_cast<Vertex*>(locked));
    buffer.Unlock();
}

/// Makes one vertex from each source vertex and its weights, then the vertex buffer that holds them.
template <class Kind>
void fillVertexBuffer(Kind& mesh, uint32_t usage, D3DPOOL pool, uint32_t lockFlags, auto makeVertex) {
    using Vertex = typename Kind::Vertex;
    // A negative count becomes 0 here; cast straight to `size_t` it would ask for an enormous
    // array.
    Vertex* const vertices = gameNewArray<Vertex>(size_t(std::max(mesh.vertexCount, 0)));
    // A second pointer does the walking, since the start of the array is still needed for the copy
    // and for the delete.
    Vertex* vertex = vertices;
    for (const SourceVertex& source : mesh.sourceVertices())
        *vertex++ = makeVertex(source, mesh.weights[source.weightRecord]);
    // The vertices are freed after a failure too, which would otherwise leak them.
    if (createVertexBuffer(mesh, usage, pool))
        copyIntoBuffer(*mesh.vertexBuffer, vertices, mesh.vertexCount, lockFlags);
    gameDeleteArray(vertices);
}

// Unlike in `fillVertexBuffer`, the array stays with the mesh: `skin` rewrites it for each pose
// and copies it to the buffer again. The `freeSkinned` rows give it back.
void createVertices(CSWSkinnedMesh& mesh) {
    CSWSkinnedMesh::Vertex* skinned = mesh.skinned =
        gameNewArray<CSWSkinnedMesh::Vertex>(size_t(std::max(mesh.vertexCount, 0)));
    // No weights are read yet, so the buffer shows the rest pose until the first `skin`.
    for (const SourceVertex& source : mesh.sourceVertices())
        *skinned++ = {source.position, source.normal, source.uv};
    if (createVertexBuffer(mesh, 0, D3DPOOL_DEFAULT))
        copyIntoBuffer(*mesh.vertexBuffer, mesh.skinned.get(), mesh.vertexCount, D3DLOCK_NOOVERWRITE);
}

/// The plain constructors: the mesh's own, then the class's table.
template <class Kind>
Kind& constructEmpty(Kind& mesh) {
    // The class's table goes in last, so that it replaces whatever table the base construction
    // left.
    client::constructMesh(mesh).table = Kind::classTable;
    return mesh;
}
constexpr auto client_5a1be0 = constructEmpty<MatSkinnedMesh>;
constexpr auto client_5b9030 = constructEmpty<CSWSkinnedMesh>;

/// The copy writes only what `copyMesh` and the palette take: the bone count, the skeleton and the rest of
/// the new object keep what its allocation held.
template <class Kind>
Kind& constructFrom(Kind& mesh, const CMesh& loaded, void (*build)(Kind&)) {
    copyMesh(mesh, loaded).table = Kind::classTable;
    // Needed before `build`: collecting writes only bone numbers and the size, so the slot numbers
    // that the vertices will carry come from this reset alone.
    mesh.palette.reset();
    build(mesh);
    return mesh;
}

/// Slot 8: the skin effect, its vertex declaration and the skeleton.
void setSkinEffect(SkinnedMesh& mesh, Ptr32<ID3DXEffect> effect,
                   Ptr32<IDirect3DVertexDeclaration9> declaration, Ptr32<Skeleton> skeleton) {
    mesh.effect = effect;
    mesh.declaration = declaration;
    mesh.skeleton = skeleton;
}

/// Slot 5: forgets the skinning without releasing or freeing any of it.
void forgetSkinning(SkinnedMesh& mesh) {
    // The palette and the vertex buffer stay. `paletteMatrix` indexes the offset matrices without
    // a check, so the mesh can be posed again only after they are set anew.
    setSkinEffect(mesh, nullptr, nullptr, nullptr);
    mesh.offsetMatrices = mesh.additiveMatrices = nullptr;
}

// One instance per class, because the palette lies at a different offset in each: 252 in
// `MatSkinnedMesh` (656 - 404), 3452 in `SkinnedMesh`.
template <class Kind>
bool collectPaletteOf(Kind& mesh) {
    return collectUnique(mesh.palette, mesh);
}

template <class Kind>
uint32_t slotIn(const Kind& mesh, int32_t bone) {
    return lookupPair(mesh.palette, bone);
}

}  // namespace

BonePalette::BonePalette() {
    reset();
}

// The bones of the entries keep their old values, which `used` hides while the size is 0.
void BonePalette::reset() {
    for (uint32_t slot = 0; slot < maxPaletteSize; ++slot)
        entries[slot].slot = slot;
    size = 0;
}

bool collectUnique(BonePalette& palette, const CMesh& mesh) {
    // Only the size goes back to 0; the slot numbers from `reset` still hold, so a palette can be
    // collected again without another reset.
    palette.size = 0;
    // Vertices may share a weight record. Each record is scanned once, and its index must lie
    // below `weightCount`.
    std::vector<bool> visited(mesh.weightCount);
    for (const SourceVertex& vertex : mesh.sourceVertices()) {
        if (visited[vertex.weightRecord])
            continue;
        visited[vertex.weightRecord] = true;
        for (int32_t bone : mesh.weights[vertex.weightRecord].usedBones()) {
            if (std::ranges::count(palette.used(), bone, &BonePalette::Entry::bone) > 0)
                continue;
            // Asked only after the search for duplicates, so a mesh with exactly 50 bones
            // succeeds. The 51st different bone ends the collection, and the first 50 stay in the
            // palette.
            if (palette.size == maxPaletteSize)
                return false;
            // Bones met in the order 7, 3, 7, 9 fill entries 0, 1 and 2 with 7, 3 and 9, and the
            // size ends at 3.
            palette.entries[palette.size++].bone = bone;
        }
    }
    return true;
}

// With bones 7, 3 and 9 collected, 9 gives slot 2. A missing bone gives 0, which is also the slot
// of 7, so the answer alone does not tell the two apart.
uint32_t lookupPair(const BonePalette& palette, int32_t bone) {
    for (const BonePalette::Entry& entry : palette.used())
        if (entry.bone == bone)
            return entry.slot;
    return 0;
}

void MatSkinnedMesh::buildVertices(MatSkinnedMesh& mesh) {
    collectPaletteOf(mesh);
    fillVertexBuffer(mesh, D3DUSAGE_SOFTWAREPROCESSING, D3DPOOL_DEFAULT, D3DLOCK_NOOVERWRITE,
                     [&](const SourceVertex& source, const WeightRecord& record) {
                         Vertex vertex{.position = source.position, .normal = source.normal, .uv = source.uv};
                         // The first weight is not stored, since the pipeline takes 1 minus the
                         // others for the last bone. Weights 0.5, 0.3, 0.2, 0 are stored as 0.3,
                         // 0.2, 0, which leaves 0.5.
                         for (int i = 0; i < maxInfluences - 1; ++i)
                             vertex.weights[i] = record.weights[i + 1];
                         // The slots turn by one place to match the weights: bones 0, 1, 2, 3 of
                         // the record go in as 1, 2, 3, 0, so the first bone meets the computed
                         // weight. Slots stay below 50 and fit a byte.
                         for (int i = 0; i < maxInfluences; ++i)
                             vertex.slots[i] =
                                 static_cast<uint8_t>(slotIn(mesh, record.bones[(i + 1) % maxInfluences]));
                         return vertex;
                     });
}

void SkinnedMesh::buildSkinnedVertices(SkinnedMesh& mesh) {
    collectPaletteOf(mesh);
    // Direct3D restores a managed buffer itself after a device reset, unlike the buffers that the
    // other two kinds create in the default pool.
    fillVertexBuffer(mesh, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 0,
                     [&](const SourceVertex& source, WeightRecord& record) {
                         // The shader blends all four, so the unused weights of the shared record go to 0. A
                         // negative count stops at the first weight, where it would write before the record.
                         for (int k = maxInfluences - 1; k >= std::max(record.influences, 0); --k)
                             record.weights[k] = 0;
                         Vertex vertex{source.position, source.normal, source.uv};
                         // All four weights are written, last influence first. A record with two
                         // influences of 0.7 and 0.3 gives 0, 0, 0.3, 0.7, and the slots follow
                         // the same order.
                         for (int i = 0; i < maxInfluences; ++i) {
                             const int influence = maxInfluences - 1 - i;
                             vertex.weights[i] = record.weights[influence];
                             // The slot travels as a float because it is part of a texture
                             // coordinate. Unused bones are looked up too, but their weight is 0
                             // by now.
                             vertex.slots[i] = static_cast<float>(slotIn(mesh, record.bones[influence]));
                         }
                         return vertex;
                     });
}

MatSkinnedMesh& constructMatSkinnedMesh(MatSkinnedMesh& mesh, const CMesh& loaded) {
    return constructFrom(mesh, loaded, MatSkinnedMesh::buildVertices);
}

SkinnedMesh& constructSkinnedMesh(SkinnedMesh& mesh, const CMesh& loaded) {
    return constructFrom(mesh, loaded, SkinnedMesh::buildSkinnedVertices);
}

/// Its vertices are built through its own table's slot.
CSWSkinnedMesh& constructCSWSkinnedMesh(CSWSkinnedMesh& mesh, const CMesh& loaded) {
    // The table must be in place before the next line, which finds the build function through it.
    copyMesh(mesh, loaded).table = CSWSkinnedMesh::classTable;
    mesh_slot::build(mesh);
    return mesh;
}

// Slot 0 is the device's ordinary world matrix, so posing overwrites it; what is drawn next with a
// plain world transform has to set its own.
void bonePaletteDevice(const MatSkinnedMesh& mesh, const Matrix* bones) {
    // The mesh's world matrix is multiplied in last, as these matrices are the pipeline's whole
    // way to world space. `bonePalette` leaves it out.
    for (const auto [slot, bone] : mesh.palette.used())
        mesh.device->SetTransform(D3DTS_WORLDMATRIX(slot), paletteMatrix(mesh, bone, bones) * *mesh.world);
}

void bonePalette(SkinnedMesh& mesh, const Matrix* bones) {
    // Slots beyond the used ones keep their former matrices; no vertex names them.
    for (const auto [slot, bone] : mesh.palette.used())
        mesh.paletteMatrices[slot] = paletteMatrix(mesh, bone, bones);
}

void skin(CSWSkinnedMesh& mesh, const Matrix* bones) {
    CSWSkinnedMesh::Vertex* out = mesh.skinned;
    for (const SourceVertex& source : mesh.sourceVertices()) {
        const WeightRecord& record = mesh.weights[source.weightRecord];
        CSWSkinnedMesh::Vertex& vertex = *out++;
        vertex.uv = source.uv;
        // Both are sums over the influences and have to start from zero; the array still holds the
        // previous pose.
        vertex.position = vertex.normal = {};
        // Only the counted influences are read, so leftover weights in a record do no harm here. A
        // record with none leaves its vertex at the origin.
        for (int k = 0; k < record.influences; ++k) {
            const int32_t bone = record.bones[k];
            const float weight = record.weights[k];
            // Two bones that would put the vertex at x = 4 and x = 8, with weights 0.75 and 0.25,
            // give 3 + 2 = 5.
            vertex.position +=
                transformCoord(source.position, mesh.offsetMatrices[bone] * bones[bone]) * weight;
            Matrix turn = bones[bone];
            turn.setPosition({});
            vertex.normal += transformCoord(source.normal, transposed(turn)) * weight;
        }
        // A weighted sum of unit vectors is shorter than one: two at right angles with half the
        // weight each give about 0.71.
        vertex.normal = normalized(vertex.normal);
    }
    copyIntoBuffer(*mesh.vertexBuffer, mesh.skinned.get(), mesh.vertexCount, D3DLOCK_NOOVERWRITE);
}

void addSkinnedMeshRows(Rows& rows) {
    // One function serves two addresses, which are slots 3 and 5 of the `CSWSkinnedMesh` table.
    constexpr auto freeSkinned = freeMemberWith<CSWSkinnedMesh, &CSWSkinnedMesh::skinned>;
    addRows(
        rows,
        {
            row(0x5a1be0, memberPrologue, client_5a1be0, "construct"),
            row(0x5a1c50, "55 8b ec 6a ff", constructMatSkinnedMesh, "construct_5a1c50"),
            row(0x5a1d10, "55 8b ec 81 ec 28 03 00 00", bonePaletteDevice, "bone_palette_device_5a1d10"),
            row(0x5a2820, "55 8b ec 83 ec 44", MatSkinnedMesh::buildVertices, "build_vertices_5a2820"),
            row(0x5a2b00, "55 8b ec 81 ec 64 06 00 00", collectPaletteOf<MatSkinnedMesh>, "collect_unique"),
            row(0x5a2dc0, "55 8b ec 83 ec 08", slotIn<MatSkinnedMesh>, "lookup_pair"),

            row(0x5b7980, "55 8b ec 6a ff", constructSkinnedMesh, "construct_5b7980"),
            row(0x5b7aa0, "55 8b ec 83 ec 58", SkinnedMesh::buildSkinnedVertices,
                "build_skinned_vertices_5b7aa0"),
            row(0x5b7e30, "55 8b ec 81 ec e0 01 00 00", bonePalette, "bone_palette_5b7e30"),
            row(0x5b8250, memberPrologue, setSkinEffect, "set_5b8250"),
            row(0x5b8b40, memberPrologue, forgetSkinning, "reset_5b8b40"),
            row(0x5b8bb0, "55 8b ec 81 ec 64 06 00 00", collectPaletteOf<SkinnedMesh>, "collect_unique"),
            row(0x5b8e70, "55 8b ec 83 ec 08", slotIn<SkinnedMesh>, "lookup_pair"),

            row(0x5b9030, memberPrologue, client_5b9030, "construct"),
            row(0x5b90a0, "55 8b ec 6a ff", constructCSWSkinnedMesh, "construct_5b90a0"),
            row(client::skin, "55 8b ec 81 ec ac 01 00 00", skin, "skin_5b9120"),
            row(0x5b9970, "55 8b ec 83 ec 08", freeSkinned, "free_member_with"),
            row(0x5b99c0, "55 8b ec 83 ec 08", freeSkinned, "free_member_with"),
            row(0x5b9a30, "55 8b ec 83 ec 28", createVertices, "create_vertices_5b9a30"),
        });
}

void describeSkinnedMeshes(ImageBuilder& image) {
    image.text(vertexBufferFailed);
    image.text(noCaption);
    // The position in the list is the slot, counted from 0. In the `SkinnedMesh` table
    // `forgetSkinning` stands at 5 and `setSkinEffect` at 8, so entries must not be moved.
    image.virtualTable(MatSkinnedMesh::classTable, {0x5a1c00, 0x5a27a0, 0x5a1cf0, 0x5a27d0, 0x5a27e0,
                                                    0x5a27b0, 0x5a2450, 0x5a2200, 0x5a2800});
    image.virtualTable(SkinnedMesh::classTable, {0x5b7a50, 0x5b8b20, 0x5b8b30, 0x5b8b90, 0x5b8ba0, 0x5b8b40,
                                                 0x5b87d0, 0x5b8280, 0x5b8250});
    image.virtualTable(CSWSkinnedMesh::classTable, {0x5b9050, 0x5b9960, 0x5b9100, 0x5b9970, 0x5b9a10,
                                                    0x5b99c0, 0x5a2f50, 0x5b9600, 0x5a2f60});
}

}  // namespace vantorel
