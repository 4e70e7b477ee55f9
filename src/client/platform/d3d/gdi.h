#pragma once

// The painting calls. Nothing is drawn through them: they hand out fixed handles and measure text
// the way the D3DX font lays it out.

#include <span>

#include "client/host/win_types.h"
#include "os/text.h"

namespace vantorel {

enum class HDC : uint32_t { none };
/// A font, brush or bitmap.
enum class HGDIOBJ : uint32_t { none };

inline constexpr int32_t WHITE_BRUSH = 0;
inline constexpr int32_t BLACK_BRUSH = 4;
inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t DIB_RGB_COLORS = 0;

struct PAINTSTRUCT {
    HDC hdc;
    bool fErase;
    RECT rcPaint;
};

/// Only the height, in pixels and of either sign, changes how text measures.
struct LOGFONTW {
    int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
    uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char16_t lfFaceName[32];
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    uint16_t bfType;
    uint32_t bfSize;
    uint16_t bfReserved1, bfReserved2;
    uint32_t bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    uint32_t biSize;
    int32_t biWidth, biHeight;
    uint16_t biPlanes, biBitCount;
    uint32_t biCompression, biSizeImage;
    int32_t biXPelsPerMeter, biYPelsPerMeter;
    uint32_t biClrUsed, biClrImportant;
};

HDC GetDC(HWND window);
int32_t ReleaseDC(HWND window, HDC context);
HDC BeginPaint(HWND window, PAINTSTRUCT& paint);
bool EndPaint(HWND window, const PAINTSTRUCT& paint);

HGDIOBJ GetStockObject(int32_t kind);
HGDIOBJ CreateFontIndirectW(const LOGFONTW& font);
/// Selecting a font sets the height at which text is measured.
HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);
bool GetTextExtentPoint32A(HDC context, const char* text, int32_t count, SIZE& size);
/// There are no bitmaps, so no line is ever copied.
int32_t GetDIBits(HDC context, HGDIOBJ bitmap, uint32_t firstLine, uint32_t lineCount, void* bits,
                  BITMAPINFOHEADER& header, uint32_t usage);

/// Cut to the buffer; answers the length written. The system's own formatter writes up to 1024 bytes
/// whatever the buffer holds, which would run past a smaller one: this one is told the buffer's size.
VANTOREL_PRINTF(2, 3) int32_t wsprintfA(std::span<char> buffer, const char* pattern, ...);

}  // namespace vantorel
