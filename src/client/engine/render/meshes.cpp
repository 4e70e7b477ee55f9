/*
 * Clones static meshes into the form they are drawn from, and draws them subset by subset through
 * the global device. The track's draw is the elaborate one: it sets states once per material kind,
 * and cuts each subset into chunks of faces so that those outside the view are left out. The
 * chunks are worked out at a mesh's first draw and kept in a list that also holds a reference to
 * the mesh. Render states persist from subset to subset, so the draw order decides which states a
 * subset gets.
 */
#include "client/engine/render/meshes.h"

#include "client/engine/effects/animated_textures.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/view.h"
#include "client/host/calls.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/state/racers.h"

#include <array>
#include <cmath>
#include <vector>

namespace vantorel {
namespace {

constexpr Global<float> waterScroll{0x9e9c70};
/// The .x reader, through the client's import slot.
constexpr Import<0x6b6554, decltype(D3DXLoadMeshFromXA)> loadMeshFromX;
/// A shadow's near plane, a little beyond the world's, pulls it towards the eye on to the surface below.
constexpr float shadowNear = 10.01f;

/// Replaces both copies by their clones, or neither.
template <class Clone>
HRESULT replaceByClones(D3DMESH& mesh, Clone clone) {
    // The clones stay in local pointers until both have succeeded, so a failure on the second
    // releases the first and leaves the mesh as it was. A copy that is null is passed over, and is
    // no error.
    ComPtr<ID3DXMesh> systemClone, deviceClone;
    if (mesh.systemMesh && FAILED(clone(*mesh.systemMesh, D3DXMESH_SYSTEMMEM, systemClone)))
        return E_FAIL;
    if (mesh.deviceMesh && FAILED(clone(*mesh.deviceMesh, 0, deviceClone)))
        return E_FAIL;
    safeRelease(mesh.systemMesh);
    safeRelease(mesh.deviceMesh);
    // Detaching hands the clone's reference to the mesh; otherwise the local pointer would release
    // it at the end of the scope.
    mesh.systemMesh = systemClone.detach();
    mesh.deviceMesh = deviceClone.detach();
    return S_OK;
}

/// Sets a subset's texture unless the one before had the same.
class TextureBinder {
public:
    // For texture indices 3, 3, 5 the device gets two calls. A binder knows only its own calls, so
    // each draw starts with a new one.
    void bind(const D3DMESH& mesh, const MeshSubset& subset) {
        if (std::exchange(bound_, subset.textureIndex) != subset.textureIndex)
            theDevice->SetTexture(0, mesh.textureOf(subset));
    }

private:
    int32_t bound_ = -1;
};

void blendTwoSided() {
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_CULLMODE, D3DCULL_NONE}});
    blendByAlpha();
}

/// The states stay for the kinds that follow in the draw order.
void beginKind(MaterialKind kind) {
    switch (kind) {
    case MaterialKind::Masked:
        blendTwoSided();
        // Without mipmaps the cut-out edges in the alpha channel are not averaged away at a
        // distance.
        theDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
        break;
    case MaterialKind::Glowing:
        setColourStage(1, D3DTOP_DISABLE);
        setRenderStates({{D3DRS_ALPHABLENDENABLE, true},
                         {D3DRS_CULLMODE, D3DCULL_NONE},
                         {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA},
                         {D3DRS_ZWRITEENABLE, false}});
        break;
    case MaterialKind::Water:
        setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
        setColourStage(1, D3DTOP_DISABLE);
        blendByAlpha();
        setRenderStates(
            {{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_ZWRITEENABLE, false}});
        break;
    case MaterialKind::Blended:
        setColourStage(1, D3DTOP_ADDSIGNED);
        blendTwoSided();
        break;
    case MaterialKind::Shadow:
        // Only the near plane differs from the usual projection. It stays for whatever is drawn
        // after the shadows, until endTrack puts the world's own back.
        client::setProjectionMatrix(app().fieldOfView, shadowNear, worldFar);
        setColourStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT);
        setColourStage(1, D3DTOP_DISABLE);
        blendByAlpha();
        setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_CULLMODE, D3DCULL_CCW}});
        break;
    default: break;
    }
}

// The offset is shared and moves once per water subset, not once per frame: a track with two of
// them moves it by 0.002 in each draw.
void scrollWater() {
    *waterScroll -= 0.001f;
    theDevice->SetTransform(D3DTS_TEXTURE0, textureMotionMatrix(TextureMotion::PlusV, *waterScroll));
    theDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    theDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

void animateSurface(const MeshSubset& subset) {
    // Glowing and water subsets turn depth writes off, so an animated surface that follows them
    // has to turn them on again.
    setRenderStates({{D3DRS_ZWRITEENABLE, true}});
    blendByAlpha();
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}});
    client::useAnimatedTexture(*theAnimatedTextures, subset.animationName.c_str());
}

void beginTrack() {
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_CULLMODE, D3DCULL_CCW},
                     {D3DRS_FOGENABLE, true},
                     {D3DRS_ALPHATESTENABLE, true}});
    setColourStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
}

// Undoes what the kinds leave behind, whichever of them ran: the shadow's projection, the water's
// texture transform, and the blending, culling and depth writes.
void endTrack() {
    client::setProjectionMatrix(app().fieldOfView, worldNear, worldFar);
    setRenderStates({{D3DRS_LIGHTING, false}});
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    blendByAlpha();
    theDevice->SetTransform(D3DTS_TEXTURE0, Matrix::identity());
    theDevice->SetTransform(D3DTS_TEXTURE0, Matrix::identity());
    theDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    setRenderStates({{D3DRS_ZWRITEENABLE, true},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_CULLMODE, D3DCULL_CCW},
                     {D3DRS_FOGENABLE, false}});
}

/// A run of a subset's faces, in their order in the mesh, with a sphere around them. The faces of a track
/// follow the road, so a run covers one stretch of it.
struct Chunk {
    uint32_t firstFace, faceCount;
    Vec3 centre;
    float radius;
};

struct SubsetChunks {
    D3DXATTRIBUTERANGE range;
    std::vector<Chunk> chunks;
};

/// Kept while the chunks are known, so that no other mesh can take its address.
struct MeshChunks {
    ComPtr<ID3DXMesh> mesh;
    std::vector<SubsetChunks> subsets;
};

// Takes the middle of the faces' bounding box as the centre, then goes over the corners again for
// the radius. A box from (0, 0, 0) to (4, 0, 2) gives the centre (2, 0, 1).
Chunk chunkOf(const ID3DXMesh& mesh, uint32_t firstFace, uint32_t faceCount) {
    // Starting inside out makes the first corner replace both bounds.
    Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    std::array<Vec3, 3> corners;
    for (uint32_t face = firstFace; face < firstFace + faceCount; ++face) {
        if (!mesh.faceCorners(face, corners))
            continue;
        for (const Vec3& corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z)};
        }
    }
    const Vec3 centre = (low + high) * 0.5f;
    // The farthest corner itself sets the radius, which is never more than half the box's
    // diagonal, so the sphere holds every corner that was read.
    float radius = 0;
    for (uint32_t face = firstFace; face < firstFace + faceCount; ++face)
        if (mesh.faceCorners(face, corners))
            for (const Vec3& corner : corners)
                radius = std::max(radius, distance(corner, centre));
    return {firstFace, faceCount, centre, radius};
}

// A range of 600 faces from face 1000 becomes chunks at 1000, 1256 and 1512, the last with 88
// faces. Chunks never cross from one range into another, because each range is drawn with its own
// attribute and vertex span.
MeshChunks chunksOf(ID3DXMesh& mesh) {
    constexpr uint32_t facesPerChunk = 256;
    MeshChunks made{ComPtr<ID3DXMesh>(&mesh), {}};
    for (const D3DXATTRIBUTERANGE& range : mesh.attributeTable()) {
        SubsetChunks& subset = made.subsets.emplace_back(SubsetChunks{range, {}});
        for (uint32_t first = range.FaceStart; first < range.FaceStart + range.FaceCount;
             first += facesPerChunk)
            subset.chunks.push_back(
                chunkOf(mesh, first, std::min(facesPerChunk, range.FaceStart + range.FaceCount - first)));
    }
    return made;
}

// Finds the chunks by the mesh's address and makes them at the first request. The reference points
// into a vector, so a later call with an unknown mesh may move or erase what it refers to; use it
// before asking again.
const MeshChunks& knownChunksOf(ID3DXMesh& mesh) {
    static std::vector<MeshChunks> known;
    for (const MeshChunks& chunks : known)
        if (chunks.mesh.get() == &mesh)
            return chunks;
    // Meshes that only this list still holds are gone from the game.
    std::erase_if(known, [](MeshChunks& chunks) {
        // Release returns the count that is left, and the AddRef before it keeps the mesh alive
        // meanwhile. A result of 1 means that this list holds the last reference.
        chunks.mesh->AddRef();
        return chunks.mesh->Release() == 1;
    });
    return known.emplace_back(chunksOf(mesh));
}

/// Draws the faces of a subset whose chunks lie in view, neighbours in one call, in their order.
void drawChunksInView(ID3DXMesh& mesh, const MeshChunks& known, uint32_t attribute, const ViewSides& sides) {
    IDirect3DDevice9& device = *theDevice;
    ComPtr<IDirect3DVertexBuffer9> vertices;
    ComPtr<IDirect3DIndexBuffer9> indices;
    mesh.GetVertexBuffer(vertices);
    mesh.GetIndexBuffer(indices);
    // DrawSubset would set the format and the buffers itself; drawing the faces directly leaves
    // that to this function.
    device.SetFVF(mesh.GetFVF());
    device.SetStreamSource(0, vertices, 0, mesh.GetNumBytesPerVertex());
    device.SetIndices(indices);
    for (const SubsetChunks& subset : known.subsets) {
        if (subset.range.AttribId != attribute)
            continue;
        const D3DXATTRIBUTERANGE& range = subset.range;
        // The end is exclusive, and an empty run draws nothing, which covers a subset with no
        // chunk in view. A triangle list has three indices a face, hence 3 * first.
        const auto drawRun = [&](uint32_t first, uint32_t end) {
            if (end > first)
                device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, range.VertexStart, range.VertexCount,
                                            3 * first, end - first);
        };
        uint32_t runStart = 0, runEnd = 0;
        for (const Chunk& chunk : subset.chunks) {
            if (sides.leave(chunk.centre, chunk.radius))
                continue;
            // With chunks at 0, 256 and 512 and the middle one out of view, the third does not
            // start where the run ended: faces 0 to 255 are drawn, and a new run begins at 512.
            if (chunk.firstFace != runEnd) {
                drawRun(runStart, runEnd);
                runStart = chunk.firstFace;
            }
            runEnd = chunk.firstFace + chunk.faceCount;
        }
        // The last run has no later chunk to end it, so it is drawn here.
        drawRun(runStart, runEnd);
    }
}

}  // namespace

HRESULT cloneEffectMesh(D3DMESH& mesh) {
    ComPtr<ID3DXMesh> clone;
    if (!mesh.systemMesh)
        return E_FAIL;
    // A large track needs its 32-bit indices in the clone too.
    const uint32_t options = D3DXMESH_MANAGED | (mesh.systemMesh->GetOptions() & D3DXMESH_32BIT);
    if (FAILED(mesh.systemMesh->CloneMeshFVF(options, mesh.systemMesh->GetFVF(), theDevice.get(), clone)))
        return E_FAIL;
    // The old copies go only after the clone exists, so a failure above leaves the mesh unchanged.
    safeRelease(mesh.systemMesh);
    safeRelease(mesh.deviceMesh);
    mesh.deviceMesh = clone.detach();
    return S_OK;
}

// An error from the loader is passed on as it is, while a failed clone gives E_FAIL.
HRESULT loadDrawableMesh(D3DMESH& mesh, const char* path) {
    const HRESULT loaded = client::loadEffectMesh(mesh, path, true);
    return FAILED(loaded) ? loaded : cloneEffectMesh(mesh);
}

HRESULT cloneMeshes(D3DMESH& mesh, uint32_t fvf) {
    return replaceByClones(mesh, [fvf](ID3DXMesh& source, uint32_t options, ComPtr<ID3DXMesh>& clone) {
        return source.CloneMeshFVF(options, fvf, theDevice.get(), clone);
    });
}

HRESULT cloneMeshesDeclared(D3DMESH& mesh, const D3DVERTEXELEMENT9* declaration) {
    return replaceByClones(
        mesh, [declaration](ID3DXMesh& source, uint32_t options, ComPtr<ID3DXMesh>& clone) {
            const HRESULT result = source.CloneMesh(options, declaration, theDevice.get(), clone);
            // The new declaration may have a normal that the source lacked, so the normals are
            // worked out from the clone's faces. Whether that succeeds does not affect the result.
            if (SUCCEEDED(result))
                D3DXComputeNormals(clone);
            return result;
        });
}

void convertMesh(D3DMESH& mesh, const char* source, const char* target) {
    constexpr uint32_t textFormat = 1;
    ComPtr<ID3DXBuffer> adjacency, materials;
    safeRelease(mesh.systemMesh);
    // 16-bit indices reach no more than 65,536 vertices, so 32-bit ones are asked for. The mesh
    // read here stays in the record as its system copy, along with the new subset count.
    if (FAILED(loadMeshFromX(source, D3DXMESH_SYSTEMMEM | D3DXMESH_MANAGED | D3DXMESH_32BIT, theDevice.get(),
                             &adjacency, &materials, nullptr, &mesh.subsetCount, mesh.systemMesh)))
        return;
    D3DXSaveMeshToXA(target, mesh.systemMesh, adjacency ? adjacency->data<uint32_t>() : nullptr,
                     materials ? materials->data<D3DXMATERIAL>() : nullptr, nullptr, mesh.subsetCount,
                     textFormat);
}

// Subset i of the record is attribute i of the mesh. Apart from the texture, the states are the
// caller's, as drawSky does it.
HRESULT drawEffectMesh(const D3DMESH& mesh) {
    if (!mesh.deviceMesh || !mesh.subsets)
        return E_FAIL;
    TextureBinder textures;
    for (uint32_t i = 0; i < mesh.subsetCount; ++i) {
        textures.bind(mesh, mesh.subsets[i]);
        mesh.deviceMesh->DrawSubset(i);
    }
    return S_OK;
}

HRESULT drawNearSubsets(const D3DMESH& mesh) {
    constexpr float reach = 10000;
    if (!mesh.deviceMesh || !mesh.subsets)
        return S_OK;
    // While watching, the distance counts from the watched racer instead of the local one. It is
    // measured to a subset's centre, so a large subset can be left out although its edge is near.
    const Vec3 viewer = racerAt(client::watchingNow() ? app().watchedSlot : app().localSlot).position;
    for (uint32_t i = 0; i < mesh.subsetCount; ++i)
        if (distance(mesh.subsets[i].centre, viewer) < reach)
            mesh.deviceMesh->DrawSubset(i);
    return S_OK;
}

HRESULT drawSubsets(const D3DMESH& mesh) {
    if (!mesh.deviceMesh)
        return E_FAIL;
    beginTrack();
    TextureBinder textures;
    uint32_t kindsBegun = 0;
    ID3DXMesh& device = *mesh.deviceMesh;
    // The chunks are cut from the attribute table; a mesh without one is drawn by whole subsets
    // instead.
    const bool chunked = !device.attributeTable().empty();
    const MeshChunks* known = chunked ? &knownChunksOf(device) : nullptr;
    // Read once, before a shadow subset can change the projection. The world transform must
    // already be set by the caller.
    const ViewSides sides = viewSidesOf(*theDevice);
    // Only tracks have a draw order: another record draws nothing rather than read through a null one.
    for (int32_t number : std::span(mesh.drawOrder.get(), mesh.drawOrder ? mesh.allSubsets().size() : 0)) {
        const MeshSubset& subset = mesh.subsets[number];
        // Each kind has one bit, so its states are set at its first subset only: kind 2 tests and
        // sets bit 4. Values from 31 up share the last bit, which keeps the shift within 32 bits.
        // In the order 2, 3, 2 the third subset keeps the states of kind 3, so subsets of a kind
        // belong together.
        const uint32_t kindBit = 1u << std::min(static_cast<uint32_t>(subset.kind), 31u);
        if (!(std::exchange(kindsBegun, kindsBegun | kindBit) & kindBit))
            beginKind(subset.kind);
        if (subset.kind == MaterialKind::Water)
            scrollWater();
        textures.bind(mesh, subset);
        if (subset.kind == MaterialKind::Animated)
            animateSurface(subset);
        // Faces outside the view give no pixel, so leaving them out changes nothing on the screen.
        if (known)
            drawChunksInView(device, *known, static_cast<uint32_t>(number), sides);
        else
            device.DrawSubset(static_cast<uint32_t>(number));
    }
    endTrack();
    return S_OK;
}

}  // namespace vantorel
