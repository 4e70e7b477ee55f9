#include "client/engine/effects/decals.h"

#include "client/engine/effects/effect_pool.h"
#include "client/engine/effects/rows.h"
#include "client/engine/render/device_states.h"
#include "client/platform/d3d/d3dx9.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/memory.h"

#include <cstring>

namespace vantorel {
namespace {

/// The size that the quad was last asked for on the path that keeps it. Nothing else writes them, so a
/// decal keeps its quad only when one of its half sizes is -1.
constexpr Global<int32_t> keptQuadWidth{0x9e5e6c};
constexpr Global<int32_t> keptQuadHeight{0x9e5e68};

constexpr double millisecondsPerSecond = 1000.0;

constexpr Import<0x6b6540, decltype(D3DXCreateTextureFromFileA)> createTextureFromFile;
constexpr Import<0x6b659c, decltype(D3DXMatrixInverse)> matrixInverse;

/// The push back of the list's vector of texture records, whose elements it takes as 32-bit words.
constexpr ClientFunction<0x5bb3d0, void(vectorValue<uint32_t>&, const uint32_t&)> appendTexture;

/// The decal list's own insert, which puts a node before `where`.
constexpr ClientFunction<0x5bb5e0,
                         void(listValue<Ptr32<Decal>>&, listNode<Ptr32<Decal>>*, const Ptr32<Decal>&)>
    insertDecal;

}  // namespace

DecalList::~DecalList() {
    for (auto& decal : decals)
        gameDelete(decal);
    for (auto& record : textures) {
        safeRelease(record->texture);
        clientDelete(record.get());
    }
    safeRelease(quad);
}

HRESULT createVertexBuffer(DecalList& list, IDirect3DDevice9* device) {
    list.device = device;
    list.quad = nullptr;
    return device->CreateVertexBuffer(4 * sizeof(QuadVertex), 0, QuadVertex::format, D3DPOOL_MANAGED,
                                      list.quad);
}

void textureIndex(DecalList& list, int32_t& index, const char* name) {
    for (size_t i = 0; i < list.textures.size(); ++i)
        if (crt::strcmp(list.textures[i]->name.c_str(), name) == 0) {
            index = static_cast<int32_t>(i);
            return;
        }
    // Cleared: a file that does not load leaves the texture field as it was, which the draw binds.
    auto* record = new (clientNew(sizeof(DecalTexture))) DecalTexture{};
    // A name longer than its 128-byte field, which the client's sprintf would write past, is cut to it.
    if (std::strlen(name) < sizeof record->name.units)
        crt::sprintf(record->name.units, "%s", name);
    else
        record->name = name;
    char path[256];
    crt::sprintf(path, "./EffectTexture/%s", record->name.c_str());
    TypedCall<HRESULT, createTextureFromFile>::call(list.device, path, &record->texture);
    appendTexture(reinterpret_cast<vectorValue<uint32_t>&>(list.textures.layout()),
                  Ptr32<DecalTexture>(record).value());
    index = static_cast<int32_t>(list.textures.size()) - 1;
}

void addDecal(DecalList& list, std::string_view texture, const Matrix& placement, bool attached,
              SIZE halfSize, float lifetime) {
    Decal* decal = gameNew<Decal>();
    const std::string name(texture);
    textureIndex(list, decal->texture, name.c_str());
    decal->addedAt = timeGetTime();
    decal->attached = attached;
    decal->halfSize = halfSize;
    decal->lifetime = lifetime;
    if (!attached)
        decal->ownPlacement = placement;
    decal->placement = attached ? &placement : &decal->ownPlacement;
    listValue<Ptr32<Decal>>& decals = list.decals.layout();
    insertDecal(decals, decals.head.get(), decal);
}

void sizeQuad(DecalList& list, const Decal& decal) {
    const auto [width, height] = decal.halfSize;
    if (width == *keptQuadWidth || height == *keptQuadHeight) {
        *keptQuadWidth = width;
        *keptQuadHeight = height;
        return;
    }
    // A list whose quad could not be made has nothing to write into.
    if (!list.quad)
        return;
    writeQuad(*list.quad, {static_cast<float>(width), static_cast<float>(height)});
    list.device->SetStreamSource(0, list.quad, 0, sizeof(QuadVertex));
}

void drawBillboards(DecalList& list) {
    IDirect3DDevice9& device = *list.device;
    device.SetFVF(QuadVertex::format);
    Matrix facing;
    matrixInverse(facing, nullptr, device.transform(D3DTS_VIEW));
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device.SetRenderState(D3DRS_ZWRITEENABLE, false);
    int32_t boundTexture = -1;
    for (auto place = list.decals.begin(); place != list.decals.end();) {
        const Decal& decal = **place;
        if (decal.texture != boundTexture) {
            device.SetTexture(0, list.textures[static_cast<size_t>(decal.texture)]->texture);
            boundTexture = decal.texture;
        }
        Matrix world = facing;
        world.setPosition(decal.placement->position());
        device.SetTransform(D3DTS_WORLD, world);
        sizeQuad(list, decal);
        device.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        if (double(timeGetTime() - decal.addedAt) > decal.lifetime * millisecondsPerSecond) {
            clientDelete(place->get());
            place = list.decals.erase(place);
        } else {
            ++place;
        }
    }
    device.SetRenderState(D3DRS_ZWRITEENABLE, true);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device.SetTransform(D3DTS_WORLD, Matrix::identity());
}

void describeDecals(ImageBuilder& image) {
    image.set(keptQuadWidth, -1);
    image.set(keptQuadHeight, -1);
}

}  // namespace vantorel
