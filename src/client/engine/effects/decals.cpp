#include "client/engine/effects/decals.h"

#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/runtime/memory.h"

namespace vantorel {

DecalList::~DecalList() {
    for (auto& decal : decals)
        gameDelete(decal);
    for (auto& record : textures) {
        safeRelease(record->texture);
        gameDelete(record);
    }
    safeRelease(quad);
}

HRESULT createVertexBuffer(DecalList& list, IDirect3DDevice9* device) {
    list.device = device;
    safeRelease(list.quad);
    return device->CreateVertexBuffer(4 * sizeof(QuadVertex), 0, QuadVertex::format, D3DPOOL_MANAGED,
                                      list.quad);
}

int32_t textureIndex(DecalList& list, std::string_view name) {
    DecalTexture wanted{};
    wanted.name = name;
    const auto known =
        std::ranges::find_if(list.textures, [&](const auto& record) { return record->name == wanted.name; });
    const auto index = static_cast<int32_t>(known - list.textures.begin());
    if (known == list.textures.end()) {
        D3DXCreateTextureFromFileA(list.device, format("./EffectTexture/%s", wanted.name.c_str()).c_str(),
                                   wanted.texture);
        list.textures.push_back(gameNew<DecalTexture>(wanted));
    }
    return index;
}

void addDecal(DecalList& list, std::string_view texture, const Matrix& placement, bool attached,
              SIZE halfSize, float lifetime) {
    Decal* decal = gameNew<Decal>();
    *decal = {.ownPlacement = placement,
              .placement = attached ? &placement : &decal->ownPlacement,
              .attached = attached,
              .halfSize = halfSize,
              .texture = textureIndex(list, texture),
              .lifetime = lifetime,
              .addedAt = timeGetTime()};
    list.decals.push_back(decal);
}

void sizeQuad(DecalList& list, const Decal& decal) {
    if (list.quad)
        writeQuad(*list.quad, {static_cast<float>(decal.halfSize.cx), static_cast<float>(decal.halfSize.cy)});
}

void drawBillboards(DecalList& list) {
    const Billboards quads(list.quad);
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZWRITEENABLE, false}});
    int32_t boundTexture = -1;
    for (auto place = list.decals.begin(); place != list.decals.end();) {
        const Decal& decal = **place;
        if (std::exchange(boundTexture, decal.texture) != decal.texture)
            list.device->SetTexture(0, list.textures[static_cast<size_t>(decal.texture)]->texture);
        sizeQuad(list, decal);
        quads.draw(decal.placement->position());
        if (static_cast<float>(timeGetTime() - decal.addedAt) > decal.lifetime * 1000) {
            gameDelete(*place);
            place = list.decals.erase(place);
        } else {
            ++place;
        }
    }
    endGlow();
}

}  // namespace vantorel
