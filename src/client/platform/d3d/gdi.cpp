/*
 * Answers the painting calls with fixed handles and fixed results, so that a caller's usual
 * sequence runs through without drawing. The one piece of state is `fontHeight`, shared by
 * everything that measures: a font's handle carries its height, selecting the font stores it, and
 * later measurements use it.
 */
#include "client/platform/d3d/gdi.h"

#include <cstdio>
#include <cstring>

#include "client/platform/d3d/d3dx9.h"

namespace vantorel {
namespace {

constexpr HDC theContext{1};
constexpr HGDIOBJ stockObject{2};
/// A font's handle is this plus its height.
constexpr uint32_t fontBase = 256;
constexpr int32_t defaultFontHeight = 15;

int32_t fontHeight = defaultFontHeight;

}  // namespace

HDC GetDC(HWND) {
    return theContext;
}

int32_t ReleaseDC(HWND, HDC) {
    return 1;
}

HDC BeginPaint(HWND, PAINTSTRUCT& paint) {
    std::memset(&paint, 0, sizeof paint);
    paint.hdc = theContext;
    return theContext;
}

bool EndPaint(HWND, const PAINTSTRUCT&) {
    return true;
}

HGDIOBJ GetStockObject(int32_t) {
    return stockObject;
}

HGDIOBJ CreateFontIndirectW(const LOGFONTW& font) {
    // A height of -12 gives the handle 268; a height of 0 takes the default of 15 and gives 271.
    return HGDIOBJ{fontBase +
                   static_cast<uint32_t>(font.lfHeight != 0 ? std::abs(font.lfHeight) : defaultFontHeight)};
}

HGDIOBJ SelectObject(HDC, HGDIOBJ object) {
    if (const auto handle = static_cast<uint32_t>(object); handle > fontBase)
        fontHeight = static_cast<int32_t>(handle % fontBase);
    return stockObject;
}

bool DeleteObject(HGDIOBJ) {
    return true;
}

bool GetTextExtentPoint32A(HDC, const char* text, int32_t count, SIZE& size) {
    size = {vantorelTextWidth(text, count, fontHeight), fontHeight};
    return true;
}

int32_t GetDIBits(HDC, HGDIOBJ, uint32_t, uint32_t, void*, BITMAPINFOHEADER&, uint32_t) {
    return 0;
}

int32_t wsprintfA(std::span<char> buffer, const char* pattern, ...) {
    if (buffer.empty())
        return 0;
    va_list values;
    va_start(values, pattern);
    const int length = std::vsnprintf(buffer.data(), buffer.size(), pattern, values);
    va_end(values);
    // vsnprintf answers the length the whole text needed, not what fitted. A text of 20 characters
    // in a buffer of 8 answers 7, the characters before the terminating zero.
    return std::min(length, static_cast<int32_t>(buffer.size() - 1));
}

}  // namespace vantorel
