// Picture files, from their first bytes to a filled texture.

#include <cstdlib>

#include "client/platform/d3d/device.h"
#include "client/platform/d3d/image.h"

using namespace vantorel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A tiny file may rightly describe a huge picture, which would only make the run slow.
    constexpr uint64_t mostPixels = 1 << 20;
    const std::span file(data, size);
    const auto info = identifyImage(file);
    if (info && std::max(info->Width, info->Height) <= maxPictureSide &&
        uint64_t{info->Width} * info->Height > mostPixels)
        return 0;

    static const auto device = ComPtr<d3d::Device>::adopt(new d3d::Device({}, HWND::none));
    ComPtr<IDirect3DTexture9> texture;
    const HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
        device, file, {.mipLevels = D3DX_FROM_FILE, .colourKey = 0xff00ff00, .mustDecode = true}, texture);
    if (SUCCEEDED(result) != (texture != nullptr))
        std::abort();
    return 0;
}
