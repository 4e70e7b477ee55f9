/*
 * Saves pictures to disk in two ways: screenshot writes the device's back buffer as a .png in the
 * documents folder, and saveBitmap writes a GDI bitmap as a .bmp. The first leaves the encoding to
 * D3DX, or to the renderer where D3DX answers E_NOTIMPL. The second builds the file by hand and
 * asks GDI twice, for the header and then for the pixels; bitmapImageSize gives the size of the
 * block needed between the two calls.
 */
#include "client/engine/render/screenshots.h"

#include "client/host/calls.h"
#include "client/host/game_folder.h"
#include "client/host/system.h"
#include "client/platform/gl/view.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"

namespace vantorel {
namespace {

constexpr Import<0x6b63dc, decltype(GetDC)> getDc;
constexpr Import<0x6b644c, decltype(ReleaseDC)> releaseDc;
constexpr Import<0x6b6058, decltype(GetDIBits)> getDiBits;
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;
constexpr Import<0x6b620c, decltype(GetLocalTime)> getLocalTime;
constexpr Import<0x6b6564, decltype(D3DXSaveSurfaceToFileA)> saveSurfaceToFile;
constexpr Import<0x6b635c, int32_t(HWND window, char* path, int32_t folder, int32_t create)>
    specialFolderPath;

constexpr int32_t documentsFolderId = 5;

constexpr uint32_t bitmapHeadersSize = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

}  // namespace

uint64_t bitmapImageSize(const BITMAPINFOHEADER& header) {
    if (header.biSizeImage != 0)
        return header.biSizeImage;
    // Widened to 64 bits before abs, since a top-down bitmap has a negative height and the lowest
    // 32-bit value has no positive counterpart.
    const auto magnitude = [](int64_t value) { return static_cast<uint64_t>(std::abs(value)); };
    // Rows round up to whole words. Three pixels of 24 bits take 72 bits: (72 + 31) / 32 is 3
    // words, so 12 bytes a row, and a height of -2 makes 24 bytes.
    return (magnitude(header.biWidth) * header.biBitCount + 31) / 32 * 4 * magnitude(header.biHeight);
}

void screenshot(Screenshot& shot, IDirect3DDevice9* device, HWND window) {
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, shot.backBuffer)))
        return;
    char folder[260] = {};
    specialFolderPath(window, folder, documentsFolderId, 1);
    SYSTEMTIME now;
    getLocalTime(&now);
    // Cut to the record's field, where the client's sprintf would write past it after a long folder name.
    shot.path.format("%s/%d%d%d%d%d%d.png", folder, now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                     now.wSecond);
    // The frame's pixels may live in the renderer only, which then saves them itself.
    if (saveSurfaceToFile(shot.path.c_str(), D3DXIFF_PNG, shot.backBuffer) == E_NOTIMPL)
        vantorelScreenshot(shot.path.c_str());
    // GetBackBuffer added a reference to the surface, and one kept here would stop the device from
    // being reset.
    safeRelease(shot.backBuffer);
}

void saveBitmap(const char* path, HGDIOBJ bitmap) {
    const HDC screen = getDc(HWND::none);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    // Without a buffer and with a bit count of 0, GDI only describes the bitmap in the header. The
    // size has to be worked out from that before the pixels can be fetched.
    getDiBits(screen, bitmap, 0, 0, nullptr, header, DIB_RGB_COLORS);
    const uint64_t imageSize = bitmapImageSize(header);
    header.biSizeImage = static_cast<uint32_t>(imageSize);
    // A size past 2 GB is taken as an allocation that failed: cut to 32 bits it would be a short block that
    // the pixels overrun.
    void* image = imageSize > INT32_MAX ? nullptr : crt::malloc(header.biSizeImage);
    crt::File* file = nullptr;
    const char* error = nullptr;
    if (image == nullptr) {
        error = "Unable to Allocate Bitmap Memory";
    } else {
        header.biCompression = BI_RGB;
        getDiBits(screen, bitmap, 0, static_cast<uint32_t>(header.biHeight), image, header, DIB_RGB_COLORS);
        file = crt::fopen(path, "wb");
        if (file == nullptr) {
            error = "Unable to Create Bitmap File";
        } else {
            // The low byte comes first in the file, so 0x4d42 reads as "BM". The pixels follow
            // straight after the two headers, which is why bfOffBits equals their joint size.
            const BITMAPFILEHEADER fileHeader{.bfType = 'B' | 'M' << 8,
                                              .bfSize = bitmapHeadersSize + header.biSizeImage,
                                              .bfReserved1 = 0,
                                              .bfReserved2 = 0,
                                              .bfOffBits = bitmapHeadersSize};
            crt::fwrite(&fileHeader, sizeof fileHeader, 1, file);
            crt::fwrite(&header, sizeof header, 1, file);
            crt::fwrite(image, header.biSizeImage, 1, file);
        }
    }
    if (error != nullptr)
        messageBox(HWND::none, error, "Error", MB_ICONERROR);
    releaseDc(HWND::none, screen);
    if (image != nullptr)
        crt::free(image);
    if (file != nullptr)
        crt::fclose(file);
}

}  // namespace vantorel
