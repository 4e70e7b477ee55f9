#pragma once

// Textures from the game folder. A picture may be stored plain or under the asset cipher.

#include "client/host/calls.h"
#include "client/host/registry.h"
#include "client/platform/d3d/d3dx9.h"

namespace vantorel {

struct Trophies;

/// The answer for a file that cannot be opened. Only then is the slot left as it was.
inline constexpr HRESULT textureFileMissing = -1;

/// The slot receives the texture: a 32-bit slot of game memory takes its handle after each D3DX call, or 0
/// when the call stored none; a host pointer takes the object as the call stores it.
HRESULT loadTextureFromFile(IDirect3DDevice9* device, const char* path, HostSlot<IDirect3DTexture9> slot);
HRESULT loadTextureFromFileEx(IDirect3DDevice9* device, const char* path, const TextureOptions& options,
                              HostSlot<IDirect3DTexture9> slot);

namespace client {
inline constexpr ClientFunction<0x4f9dd0,
                                HRESULT(IDirect3DDevice9* device, const char* path,
                                        const TextureOptions& options, HostSlot<IDirect3DTexture9> slot)>
    loadTextureFromFileEx;
}  // namespace client

/// Loads on the game's device, and shows the path in a message box when that fails.
HRESULT loadTextureOrSay(const char* path, const TextureOptions& options, HostSlot<IDirect3DTexture9> slot);

/// Fills a trophy's slot with its picture in both sizes.
HRESULT loadTrophyTextures(Trophies& trophies, int32_t trophy);

void addTextureRows(Rows& rows);

}  // namespace vantorel
