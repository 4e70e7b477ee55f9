/*
 * Declares result codes and small plain structs whose field order and widths fix their layout in
 * client records, so neither may change.
 */
#pragma once

// The few Windows types that client records hold.

#include <cstdint>

namespace vantorel {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// The cast turns the high bit into the sign, which FAILED tests: 0x80004001 becomes -2147467263.
inline constexpr auto E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr auto E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr auto E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr auto E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr auto E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000e);
inline constexpr auto E_INVALIDARG = static_cast<HRESULT>(0x80070057);

// S_FALSE counts as success too; compare with S_OK where the difference matters.
constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

/// Windows are numbers, never host objects.
enum class HWND : uint32_t { none };

struct POINT {
    int32_t x, y;

    bool operator==(const POINT&) const = default;
};

struct SIZE {
    int32_t cx, cy;
};

/// The right and bottom edges lie outside.
struct RECT {
    int32_t left, top, right, bottom;

    // at(10, 20, 30, 40) gives the edges 10, 20, 40, 60, from which width() gets 30 back.
    static constexpr RECT at(int32_t x, int32_t y, int32_t width, int32_t height) {
        return {x, y, x + width, y + height};
    }
    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    // Rectangles that share an edge never both contain a point, and one of zero width contains
    // none.
    constexpr bool contains(POINT point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    bool operator==(const RECT&) const = default;
};

struct GUID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];

    bool operator==(const GUID&) const = default;
};

struct SYSTEMTIME {
    uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

/// OSVERSIONINFOA.
struct OsVersionInfoA {
    uint32_t size, major, minor, build, platform;
    char servicePack[128];
};
// Five fields of four bytes and 128 characters: 20 + 128, without padding.
static_assert(sizeof(OsVersionInfoA) == 148);

/// Only its address counts: the lock itself lives on the host side.
struct CRITICAL_SECTION {
    // Six words keep the 24 bytes that the structure has in 32-bit Windows.
    uint32_t unused[6];
};

}  // namespace vantorel
