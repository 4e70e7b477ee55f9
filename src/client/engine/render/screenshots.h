#pragma once

#include "client/platform/d3d/gdi.h"
#include "client/state/graphics.h"

namespace vantorel {

struct Screenshot {
    Ptr32<IDirect3DSurface9> backBuffer;
    uint32_t spare;  ///< Cleared at creation; nothing reads it.
    FixedText<256> path;
};
CLIENT_SIZE(Screenshot, 264);

inline constexpr Global<Ptr32<Screenshot>> theScreenshot{0x9e90bc};

/// Saves the frame in the user's documents folder, named for the date and time.
void screenshot(Screenshot& shot, IDirect3DDevice9* device, HWND window);
/// The bytes of a bitmap's pixels as the header gives them, or else in rows padded to whole 32-bit words.
uint64_t bitmapImageSize(const BITMAPINFOHEADER& header);
/// Writes an uncompressed .bmp file, or says in a message box why not.
void saveBitmap(const char* path, HGDIOBJ bitmap);

}  // namespace vantorel
