#pragma once

#include "client/state/graphics.h"

namespace vantorel {

/// Draws names and chat lines into their 512 x 32 textures.
struct IdTextures {
    Ptr32<ID3DXRenderToSurface> renderer;
};

inline constexpr Global<Ptr32<IdTextures>> theIdTextures{0x9e90a8};

inline constexpr int32_t textTextureWidth = 512;
inline constexpr int32_t textTextureHeight = 32;

/// Replaces a texture's content with a text, which has a dark outline unless it is `plain`.
void textToTexture(IdTextures& target, IDirect3DTexture9* texture, std::string_view text, bool plain,
                   D3DCOLOR colour);
void textToTexture(IdTextures& target, IDirect3DTexture9* texture, std::u16string_view text, bool plain,
                   D3DCOLOR colour);

}  // namespace vantorel
