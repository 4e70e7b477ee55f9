#pragma once

#include <ostream>

#include "client/platform/d3d/image.h"

namespace vantorel {

inline std::ostream& operator<<(std::ostream& out, Rgba pixel) {
    return out << '(' << +pixel.r << ", " << +pixel.g << ", " << +pixel.b << ", " << +pixel.a << ')';
}

namespace test {

/// Opens the game's window off screen, unless there is one. Call it before the first draw.
void openTestWindow(int32_t width = 1024, int32_t height = 768);

/// A new 1024 x 768 device with a depth buffer, on that window, cleared to black.
ComPtr<IDirect3DDevice9> makeTestDevice();

/// A one-level A8R8G8B8 texture; `pixels` are rows from the top.
ComPtr<IDirect3DTexture9> makeTexture(IDirect3DDevice9* device, uint32_t width,
                                      const std::vector<D3DCOLOR>& pixels);

/// What the device's back buffer holds now. `writePng` saves it for a look.
DecodedImage captureFrame(IDirect3DDevice9* device);

/// The picture's pixels in order, rows from the top.
std::vector<Rgba> rgbaPixels(const DecodedImage& image);

/// Whether no channel differs by more than `tolerance`.
bool nearColour(Rgba a, Rgba b, int tolerance = 1);

/// How many pixels of `area` are not of the background's colour.
int countDrawn(const DecodedImage& image, const RECT& area, Rgba background = {0, 0, 0, 255});

}  // namespace test
}  // namespace vantorel
