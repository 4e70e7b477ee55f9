#include "client/engine/assets/textures.h"

#include "client/engine/assets/asset_files.h"
#include "client/platform/window/user32.h"
#include "client/state/graphics.h"
#include "client/state/shell_globals.h"
#include "client/state/trophies.h"

namespace vantorel {
namespace {

HRESULT loadTexture(IDirect3DDevice9* device, const char* path, Out<IDirect3DTexture9> slot,
                    D3DFORMAT format) {
    return loadTextureFromFileEx(
        device, path, {.format = format, .filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR}, slot);
}

HRESULT loadUnscaledOrSay(const void*, const char* path, float width, float height,
                          Out<IDirect3DTexture9> slot) {
    const auto pixels = [](float size) { return static_cast<uint32_t>(static_cast<int32_t>(size)); };
    return loadTextureOrSay(
        path, {.width = pixels(width), .height = pixels(height), .filter = D3DX_FILTER_NONE}, slot);
}

}  // namespace

HRESULT loadTextureFromFile(IDirect3DDevice9* device, const char* path, Out<IDirect3DTexture9> slot) {
    return loadTextureFromFileEx(device, path, {}, slot);
}

HRESULT loadTextureFromFileEx(IDirect3DDevice9* device, const char* path, const TextureOptions& options,
                              Out<IDirect3DTexture9> slot) {
    const std::optional<Bytes> decrypted = readAssetFile(path);
    if (!decrypted)
        return textureFileMissing;
    slot.adopt(nullptr);

    // Nothing marks a file as plain, and decrypting a plain one can give what looks like a TGA header:
    // taken as a picture that does not decode, the file would load as a blank texture.
    TextureOptions strict = options;
    strict.mustDecode = true;
    if (D3DXCreateTextureFromFileInMemoryEx(device, *decrypted, strict, slot) == S_OK)
        return S_OK;
    return D3DXCreateTextureFromFileExA(device, path, options, slot);
}

HRESULT loadTextureOrSay(const char* path, const TextureOptions& options, Out<IDirect3DTexture9> slot) {
    const HRESULT result = loadTextureFromFileEx(theDevice.get(), path, options, slot);
    return FAILED(result) ? MessageBoxA(*mainWindow, path, "Texture") : result;
}

HRESULT loadTrophyTextures(Trophies& trophies, int32_t trophy) {
    if (trophy < 0 || trophy >= std::ssize(trophies.slots))
        return E_INVALIDARG;
    const std::string path = format("./Media/Trophy/%d.png", trophy);
    const auto square = [](uint32_t side) -> TextureOptions {
        return {.width = side,
                .height = side,
                .mipLevels = 1,
                .filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER};
    };
    TrophySlot& slot = trophies.slots[trophy];
    slot.id = trophy;
    loadTextureOrSay(path.c_str(), square(64), slot.large);
    return loadTextureOrSay(path.c_str(), square(32), slot.small);
}

void addTextureRows(Rows& rows) {
    addRows(rows,
            {
                row(0x4f9ca0, "55 8b ec 81 ec a0 00 00 00", loadTextureFromFile, "load_texture_file"),
                row(0x4f9dd0, "55 8b ec 81 ec a0 00 00 00", loadTextureFromFileEx, "load_texture_file_ex"),
                row(0x4f8c90, "55 8b ec 81 ec 08 01 00 00", loadTexture, "load_texture_4f8c90"),
                row(0x4c19e0, "55 8b ec 51 89 4d fc", loadUnscaledOrSay, "load_texture_or_say"),
                row(0x4fe6e0, "55 8b ec 81 ec 0c 01 00 00", loadTrophyTextures, "load_textures_4fe6e0"),
            });
}

}  // namespace vantorel
