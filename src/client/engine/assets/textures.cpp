#include "client/engine/assets/textures.h"

#include "client/engine/assets/asset_files.h"
#include "client/host/arena.h"
#include "client/host/calls.h"
#include "client/host/game_folder.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "client/state/graphics.h"
#include "client/state/shell_globals.h"
#include "client/state/trophies.h"

#include <algorithm>
#include <memory>

namespace vantorel {
namespace {

constexpr Import<0x6b6540, decltype(D3DXCreateTextureFromFileA)> createTextureFromPath;
constexpr Import<0x6b6534, decltype(D3DXCreateTextureFromFileInMemoryEx)> createTextureFromMemoryEx;
constexpr Import<0x6b6538, decltype(D3DXCreateTextureFromFileExA)> createTextureFromPathEx;
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

struct CloseFile {
    void operator()(crt::File* file) const { crt::fclose(file); }
};

/// A slot of game memory takes what one D3DX call stored, or null when it stored none, once the call is over;
/// a host pointer takes the object as the call stores it, and keeps what it held when the call stores none.
template <class Create>
HRESULT storeAfter(HostSlot<IDirect3DTexture9>& slot, Create create) {
    if (!slot)
        return create(Out<IDirect3DTexture9>(nullptr));
    IDirect3DTexture9* made = slot.decodes() ? (*slot).get() : nullptr;
    const HRESULT result = create(Out<IDirect3DTexture9>(made));
    *slot = made;
    return result;
}

/// Decrypts the whole file into a buffer of the game heap and offers it to `fromMemory`; when that makes no
/// texture, `fromPath` loads the file as it is.
template <class FromMemory, class FromPath>
HRESULT loadDecryptedOrPlain(const char* path, HostSlot<IDirect3DTexture9>& slot, FromMemory fromMemory,
                             FromPath fromPath) {
    const std::unique_ptr<crt::File, CloseFile> file(crt::fopen(gamePath(path).c_str(), "rb"));
    if (!file)
        return textureFileMissing;
    crt::fseek(file.get(), 0, SEEK_END);
    // A length the runtime cannot tell (-1) would ask the heap for 4 GB.
    const auto length = static_cast<uint32_t>(std::max(crt::ftell(file.get()), 0));
    crt::fseek(file.get(), 0, SEEK_SET);
    auto* const buffer = static_cast<uint8_t*>(clientNew(length));
    uint32_t count = 0;
    aesReadDecrypt(buffer, length, file.get(), &app().cipher.decryption, count);
    HRESULT result = storeAfter(slot, [&](Out<IDirect3DTexture9> into) {
        return fromMemory(std::span<const uint8_t>(buffer, length), into);
    });
    if (result != S_OK)
        result = storeAfter(slot, [&](Out<IDirect3DTexture9> into) { return fromPath(path, into); });
    clientDelete(buffer);
    return result;
}

/// Nothing marks a file as plain, and decrypting a plain one can give what looks like a TGA header: taken as
/// a picture that does not decode, the file would load as a blank texture and never reach the fallback.
TextureOptions decodedOnly(TextureOptions options) {
    options.mustDecode = true;
    return options;
}

/// The slot that a 32-bit game value names, in the arena; none for 0.
HostSlot<IDirect3DTexture9> clientSlot(uint32_t slot) {
    if (slot == 0)
        return nullptr;
    return *toPtr<Ptr32<IDirect3DTexture9>>(slot);
}

HRESULT loadTexture(uint32_t device, const char* path, uint32_t slot, D3DFORMAT format) {
    return loadTextureFromFileEx(toPtr<IDirect3DDevice9>(device), path,
                                 {.format = format, .filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR},
                                 clientSlot(slot));
}

HRESULT loadUnscaledOrSay(const void*, const char* path, float width, float height, uint32_t slot) {
    const auto pixels = [](float size) { return static_cast<uint32_t>(static_cast<int32_t>(size)); };
    return loadTextureOrSay(path,
                            {.width = pixels(width), .height = pixels(height), .filter = D3DX_FILTER_NONE},
                            clientSlot(slot));
}

}  // namespace

HRESULT loadTextureFromFile(IDirect3DDevice9* device, const char* path, HostSlot<IDirect3DTexture9> slot) {
    return loadDecryptedOrPlain(
        path, slot,
        [&](std::span<const uint8_t> file, Out<IDirect3DTexture9> into) {
            return createTextureFromMemoryEx(device, file, decodedOnly({}), into);
        },
        [&](const char* plain, Out<IDirect3DTexture9> into) {
            return createTextureFromPath(device, plain, into);
        });
}

HRESULT loadTextureFromFileEx(IDirect3DDevice9* device, const char* path, const TextureOptions& options,
                              HostSlot<IDirect3DTexture9> slot) {
    return loadDecryptedOrPlain(
        path, slot,
        [&](std::span<const uint8_t> file, Out<IDirect3DTexture9> into) {
            return createTextureFromMemoryEx(device, file, decodedOnly(options), into);
        },
        [&](const char* plain, Out<IDirect3DTexture9> into) {
            return createTextureFromPathEx(device, plain, options, into);
        });
}

HRESULT loadTextureOrSay(const char* path, const TextureOptions& options, HostSlot<IDirect3DTexture9> slot) {
    const HRESULT result = loadTextureFromFileEx(theDevice.get(), path, options, std::move(slot));
    return FAILED(result) ? messageBox(*mainWindow, path, "Texture", 0) : result;
}

HRESULT loadTrophyTextures(Trophies& trophies, int32_t trophy) {
    // A number past the records would have its handles written outside them.
    if (trophy < 0 || trophy >= std::ssize(trophies.slots))
        return E_INVALIDARG;
    const auto square = [](uint32_t side) -> TextureOptions {
        return {.width = side,
                .height = side,
                .mipLevels = 1,
                .filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER};
    };
    TrophySlot& slot = trophies.slots[trophy];
    slot.id = trophy;
    char path[256];
    crt::sprintf(path, "./Media/Trophy/%d.png", trophy);
    loadTextureOrSay(path, square(64), slot.large);
    crt::sprintf(path, "./Media/Trophy/%d.png", trophy);
    return loadTextureOrSay(path, square(32), slot.small);
}

void addTextureRows(Rows& rows) {
    addRows(rows, {
                      row(0x4f9ca0, "55 8b ec 81 ec a0 00 00 00", loadTextureFromFile, "load_texture_file"),
                      row(client::loadTextureFromFileEx, "55 8b ec 81 ec a0 00 00 00", loadTextureFromFileEx,
                          "load_texture_file_ex"),
                      row(0x4f8c90, "55 8b ec 81 ec 08 01 00 00", loadTexture, "load_texture_4f8c90"),
                      row(0x4c19e0, "55 8b ec 51 89 4d fc", loadUnscaledOrSay, "load_texture_or_say"),
                      row(0x4fe6e0, "55 8b ec 81 ec 0c 01 00 00", loadTrophyTextures, "load_textures_4fe6e0"),
                  });
}

}  // namespace vantorel
