#pragma once

// Textures from the game folder. A picture may be stored plain or under the asset cipher.

#include "client/host/registry.h"
#include "client/platform/d3d/d3dx9.h"

namespace vantorel {

struct Trophies;

/// The answer for a file that cannot be opened. Only then is the slot left as it was.
inline constexpr HRESULT textureFileMissing = -1;

HRESULT loadTextureFromFile(IDirect3DDevice9* device, const char* path, Out<IDirect3DTexture9> slot);
HRESULT loadTextureFromFileEx(IDirect3DDevice9* device, const char* path, const TextureOptions& options,
                              Out<IDirect3DTexture9> slot);

namespace client {
inline constexpr ClientFunction<0x4f9dd0, HRESULT(IDirect3DDevice9* device, const char* path,
                                                  const TextureOptions& options, Out<IDirect3DTexture9> slot)>
    loadTextureFromFileEx;
}  // namespace client

/// Loads on the game's device, and shows the path in a message box when that fails.
HRESULT loadTextureOrSay(const char* path, const TextureOptions& options, Out<IDirect3DTexture9> slot);

/// Fills a trophy's slot with its picture in both sizes.
HRESULT loadTrophyTextures(Trophies& trophies, int32_t trophy);

void addTextureRows(Rows& rows);

}  // namespace vantorel
