/*
 * Makes Direct3D textures, either blank or from a picture file in memory or in the game folder.
 * The calls that take a path read the file and pass its bytes to the in-memory loader. That one
 * identifies the picture, settles size, format and level count, creates the texture, then decodes
 * the pixels, fits them to the texture and writes them to level 0. The caller's pointer is set
 * last, so a failed load leaves it as it was passed on.
 */
#include <algorithm>

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/d3d/image.h"
#include "client/platform/gl/backend.h"
#include "client/platform/host_shim.h"

namespace vantorel {
namespace {

// Settles one side of the texture. For a picture side of 100, 0 or D3DX_DEFAULT gives 128, the
// next power of two, while the two other special values keep 100; any other number is taken as it
// is.
uint32_t textureSide(uint32_t wanted, uint32_t picture) {
    if (wanted == D3DX_DEFAULT_NONPOW2 || wanted == D3DX_FROM_FILE)
        return picture;
    return wanted == 0 || wanted == D3DX_DEFAULT ? std::bit_ceil(picture) : wanted;
}

/// Compressed pictures are kept decoded.
D3DFORMAT textureFormat(D3DFORMAT wanted, D3DFORMAT picture) {
    const D3DFORMAT format = wanted == D3DFMT_UNKNOWN || wanted == D3DFMT_FROM_FILE ? picture : wanted;
    // The result must be a format that fromRgba can write, so anything else, asked for or found in
    // the file, becomes A8R8G8B8.
    return convertible(format) ? format : D3DFMT_A8R8G8B8;
}

/// The picture in the top left corner, cut or padded with transparent black.
DecodedImage cropped(const DecodedImage& picture, int32_t width, int32_t height) {
    DecodedImage result(width, height);
    // Copies only the overlap: a 4 x 4 picture cut to 8 x 2 gives two rows of four pixels.
    for (int32_t y = 0; y < std::min(height, picture.height); ++y)
        std::copy_n(picture.row(y), rgbaBytes(std::min(width, picture.width), 1), result.row(y));
    return result;
}

/// The two source pixels around the centre of a destination pixel, along one axis.
struct Tap {
    // Both are valid indices, and they are equal at the last pixel, where there is no neighbour to
    // blend with.
    int32_t first, second;
    float weight;  ///< Of the second.
};

// Maps pixel centres, hence the two halves. From 4 pixels to 2, pixel 0 has its centre at 0.5 and
// blends pixels 0 and 1 equally. From 2 to 4, pixel 0 falls at -0.25, before the first centre, and
// the clamps make it pixel 0 alone.
std::vector<Tap> tapsOf(int32_t sourceSize, int32_t size) {
    std::vector<Tap> taps;
    for (int32_t i = 0; i < size; ++i) {
        const float centre =
            (static_cast<float>(i) + 0.5f) * static_cast<float>(sourceSize) / static_cast<float>(size) - 0.5f;
        const int32_t first = std::min(static_cast<int32_t>(std::max(centre, 0.0f)), sourceSize - 1);
        taps.push_back({first, std::min(first + 1, sourceSize - 1),
                        std::clamp(centre - static_cast<float>(first), 0.0f, 1.0f)});
    }
    return taps;
}

// Bilinear: each channel is blended along the two rows first, then between them. The column taps
// are the same for every row, so they are worked out once.
DecodedImage scaled(const DecodedImage& picture, int32_t width, int32_t height) {
    const std::vector<Tap> columns = tapsOf(picture.width, width);
    const auto blend = [](float a, float b, float weight) { return (1 - weight) * a + weight * b; };

    DecodedImage result(width, height);
    // Runs straight through the result, so the loops must stay in the order of its memory: rows,
    // columns, then the four channels.
    auto channel = result.pixels.begin();
    for (const Tap& row : tapsOf(picture.height, height)) {
        for (const Tap& column : columns) {
            for (size_t offset = 0; offset < 4; ++offset) {
                const auto across = [&](int32_t y) {
                    return blend(picture.pixels[picture.offsetOf(column.first, y) + offset],
                                 picture.pixels[picture.offsetOf(column.second, y) + offset], column.weight);
                };
                *channel++ =
                    static_cast<uint8_t>(blend(across(row.first), across(row.second), row.weight) + 0.5f);
            }
        }
    }
    return result;
}

void fill(IDirect3DTexture9& texture, DecodedImage picture, const TextureOptions& options) {
    const D3DSURFACE_DESC desc = texture.desc();
    // The texture's sides are at most maxPictureSide: the loader refuses any larger.
    const auto width = static_cast<int32_t>(desc.Width), height = static_cast<int32_t>(desc.Height);
    // Only the low byte of the filter names the method. D3DX_FILTER_NONE crops or pads; every
    // other method is done as the one bilinear scaling.
    if (picture.width != width || picture.height != height)
        picture = ((options.filter & 0xff) == D3DX_FILTER_NONE ? cropped : scaled)(picture, width, height);

    // A key of 0 means none. The match is exact and includes alpha, so 0xFFFF00FF clears opaque
    // magenta but not a half transparent one.
    if (options.colourKey != 0)
        for (auto pixel = picture.pixels.begin(); pixel != picture.pixels.end(); pixel += 4)
            if (D3DCOLOR_ARGB(pixel[3], pixel[0], pixel[1], pixel[2]) == options.colourKey)
                std::fill_n(pixel, 4, uint8_t{0});

    D3DLOCKED_RECT locked;
    if (FAILED(texture.LockRect(0, locked)))
        return;
    // Rows are stepped by the locked pitch, which may be more than the bytes of one row.
    fromRgba(desc.Format, picture.pixels.data(), desc.Width, desc.Height, static_cast<uint8_t*>(locked.pBits),
             static_cast<size_t>(locked.Pitch));
    texture.UnlockRect(0);
}

}  // namespace

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height, uint32_t mipLevels,
                          uint32_t usage, D3DFORMAT format, D3DPOOL pool, Out<IDirect3DTexture9> texture) {
    if (!device)
        return D3DERR_INVALIDCALL;
    // There is no picture to take a size from here, so an open side becomes 256.
    const auto side = [](uint32_t wanted) { return wanted == 0 || wanted == D3DX_DEFAULT ? 256 : wanted; };
    return device->CreateTexture(side(width), side(height), mipLevels == D3DX_DEFAULT ? 0 : mipLevels, usage,
                                 format, pool, texture);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, std::span<const uint8_t> file,
                                            const TextureOptions& options, Out<IDirect3DTexture9> texture) {
    if (!file.data() || !device || !texture)
        return D3DERR_INVALIDCALL;
    const auto info = identifyImage(file);
    if (!info || std::max(info->Width, info->Height) > maxPictureSide)
        return D3DERR_INVALIDCALL;
    // Reports the file's own measures, not those of the texture, and does so even if a later step
    // fails.
    if (options.info)
        *options.info = *info;

    const uint32_t width = textureSide(options.width, info->Width),
                   height = textureSide(options.height, info->Height);
    // Checked again because a side that was asked for or rounded up can be larger than the
    // picture's.
    if (std::max(width, height) > maxPictureSide)
        return D3DERR_INVALIDCALL;
    // A count from the file goes no further than the chain down to 1 x 1: a header that names billions of
    // levels would make as many surfaces and exhaust memory.
    const uint32_t wholeChain = std::bit_width(std::max(width, height));
    // A 256 x 64 picture has a whole chain of 9 levels, so a file that claims 12 gets 9. 0 asks
    // CreateTexture for the full chain, and a plain number from the caller is passed on unchanged.
    uint32_t levels = options.mipLevels;
    if (levels == D3DX_DEFAULT)
        levels = 0;
    else if (levels == D3DX_FROM_FILE)
        levels = std::min(info->MipLevels, wholeChain);

    // Owns the new texture until the end, so an early return releases it.
    ComPtr<IDirect3DTexture9> made;
    const HRESULT result =
        device->CreateTexture(width, height, levels, options.usage,
                              textureFormat(options.format, info->Format), options.pool, made);
    if (FAILED(result))
        return result;
    // A picture that was identified but cannot be decoded fails the call only when the caller
    // insists. Otherwise the texture is handed out without its pixels written, and the log tells
    // of it.
    if (DecodedImage picture; decodeImage(file, picture))
        fill(*made, std::move(picture), options);
    else if (options.mustDecode)
        return D3DERR_INVALIDCALL;
    else
        log("D3DX: image of %u x %u not decoded", info->Width, info->Height);
    texture.adopt(made.detach());
    return S_OK;
}

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* device, std::span<const uint8_t> file,
                                          Out<IDirect3DTexture9> texture) {
    return D3DXCreateTextureFromFileInMemoryEx(device, file, {}, texture);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* path,
                                     const TextureOptions& options, Out<IDirect3DTexture9> texture) {
    d3d::sendQueuedQuads();
    backendKeepShown();
    // A null path and a file that cannot be read end alike, in D3DERR_INVALIDCALL.
    const auto file = path ? readGameFile(hostPath(path)) : std::nullopt;
    return file ? D3DXCreateTextureFromFileInMemoryEx(device, *file, options, texture) : D3DERR_INVALIDCALL;
}

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice9* device, const char* path,
                                   Out<IDirect3DTexture9> texture) {
    return D3DXCreateTextureFromFileExA(device, path, {}, texture);
}

HRESULT D3DXSaveSurfaceToFileA(const char*, D3DXIMAGE_FILEFORMAT, IDirect3DSurface9*) {
    return E_NOTIMPL;
}

}  // namespace vantorel
