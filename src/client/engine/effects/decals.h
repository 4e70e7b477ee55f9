#pragma once

// Pictures that face the camera for a while, at a point or on a moving object.

#include "client/containers/client_list.h"
#include "client/containers/client_vector.h"
#include "client/state/graphics.h"

namespace vantorel {

struct DecalTexture {
    Ptr32<IDirect3DTexture9> texture;  ///< Null when its file did not load.
    FixedText<128> name;
};

struct Decal {
    Matrix ownPlacement;
    Ptr32<const Matrix> placement;  ///< Only its translation counts.
    bool attached;
    SIZE halfSize;
    int32_t texture;
    float lifetime;  ///< Seconds.
    uint32_t addedAt;
};
CLIENT_SIZE(Decal, 92);

struct DecalList {
    Ptr32<IDirect3DDevice9> device{};
    ClientVector<Ptr32<DecalTexture>> textures;
    ClientList<Ptr32<Decal>> decals;
    Ptr32<IDirect3DVertexBuffer9> quad{};

    ~DecalList();
};
CLIENT_SIZE(DecalList, 36);

HRESULT createVertexBuffer(DecalList& list, IDirect3DDevice9* device);
/// The number of a picture under ./EffectTexture, which is loaded on first use.
void textureIndex(DecalList& list, int32_t& index, const char* name);
/// An attached decal follows `placement`, which must then outlive it.
void addDecal(DecalList& list, std::string_view texture, const Matrix& placement, bool attached,
              SIZE halfSize, float lifetime);
void sizeQuad(DecalList& list, const Decal& decal);
/// Draws the decals and drops those whose time is over.
void drawBillboards(DecalList& list);

}  // namespace vantorel
