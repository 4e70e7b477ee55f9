/*
 * Gives tests a device to draw with and turns what was drawn into pixels that they can compare.
 * makeTestDevice opens the window before it creates the device, and later devices share that
 * window. A captured frame is a picture of bytes, which the other helpers split into colours or
 * count.
 */
#include "support/graphics.h"

#include <SDL3/SDL_hints.h>

#include <algorithm>
#include <stdexcept>

#include "client/platform/gl/backend.h"
#include "client/platform/window/sdl_window.h"

namespace vantorel::test {

void openTestWindow(int32_t width, int32_t height) {
    if (vantorelSdlWindow())
        return;
    // Set before SDL starts, since it picks its video driver then; the override also beats the
    // environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, TEST_VIDEO_DRIVER, SDL_HINT_OVERRIDE);
    if (!window::ensureSdl() || !window::openSdlWindow("test", width, height, false))
        throw std::runtime_error("no off-screen window");
}

ComPtr<IDirect3DDevice9> makeTestDevice() {
    openTestWindow();
    D3DPRESENT_PARAMETERS parameters{};
    parameters.EnableAutoDepthStencil = true;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    ComPtr<IDirect3DDevice9> device;
    ComPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION))
        ->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, HWND::none, 0, &parameters, device);
    device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xff000000);
    return device;
}

ComPtr<IDirect3DTexture9> makeTexture(IDirect3DDevice9* device, uint32_t width,
                                      const std::vector<D3DCOLOR>& pixels) {
    ComPtr<IDirect3DTexture9> texture;
    // The height follows from the data: 8 pixels at a width of 4 make 2 rows.
    device->CreateTexture(width, static_cast<uint32_t>(pixels.size()) / width, 1, 0, D3DFMT_A8R8G8B8,
                          D3DPOOL_MANAGED, texture);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, locked);
    // Copied in one run, which relies on rows without gaps, a pitch of 4 * width bytes.
    std::ranges::copy(pixels, static_cast<D3DCOLOR*>(locked.pBits));
    texture->UnlockRect(0);
    return texture;
}

DecodedImage captureFrame(IDirect3DDevice9* device) {
    std::optional<DecodedImage> image = backendCapture(*d3d::served(device));
    if (!image)
        throw std::runtime_error("OpenGL is not running");
    return *std::move(image);
}

std::vector<Rgba> rgbaPixels(const DecodedImage& image) {
    std::vector<Rgba> pixels(image.pixels.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {image.pixels[4 * i], image.pixels[4 * i + 1], image.pixels[4 * i + 2],
                     image.pixels[4 * i + 3]};
    return pixels;
}

bool nearColour(Rgba a, Rgba b, int tolerance) {
    // The largest difference decides: (10, 20, 30, 255) and (11, 18, 30, 255) differ by 2, too
    // much for a tolerance of 1.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) <=
           tolerance;
}

int countDrawn(const DecodedImage& image, const RECT& area, Rgba background) {
    int count = 0;
    // Only the image's own pixels are visited, so an area that reaches beyond it adds nothing
    // there.
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            count += area.contains({x, y}) && image.at(x, y) != background;
    return count;
}

}  // namespace vantorel::test
