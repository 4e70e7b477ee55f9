#pragma once

// The Direct3D objects that initD3d makes and every drawing module shares.

#include "client/host/record.h"
#include "client/platform/d3d/d3dx9.h"

namespace vantorel {

inline constexpr Global<Ptr32<IDirect3D9>> theDirect3D{0x9e9054};
inline constexpr Global<Ptr32<IDirect3DDevice9>> theDevice{0x9e9058};
/// The sprite that the overlay and the menus draw their pictures with.
inline constexpr Global<Ptr32<ID3DXSprite>> Sprite9{0x9e905c};

/// Both are 15 pixels high.
inline constexpr Global<Ptr32<ID3DXFont>> theFont{0x9e9060};
inline constexpr Global<Ptr32<ID3DXFont>> theOutlineFont{0x9e9064};

/// A render target of 256 x 128: its renderer, its texture and that texture's surface.
inline constexpr Global<Ptr32<ID3DXRenderToSurface>> theSmallTargetRenderer{0x9e8f50};
inline constexpr Global<Ptr32<IDirect3DTexture9>> theSmallTargetTexture{0x9e9048};
inline constexpr Global<Ptr32<IDirect3DSurface9>> theSmallTargetSurface{0x9e9050};

/// White, as transparent as the low byte of `alpha` says.
constexpr D3DCOLOR whiteWithAlpha(int32_t alpha) {
    return static_cast<uint32_t>(alpha) << 24 | 0xffffff;
}

}  // namespace vantorel
