#include "os/video_memory.h"

#include "os/windows/system.h"

#include <ddraw.h>

namespace vantorel::os {
namespace {

constexpr GUID directDraw7{0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

/// Made once and kept: it holds nothing but the driver's attention. Null without DirectDraw.
IDirectDraw7* directDraw() {
    static IDirectDraw7* const made = [] {
        // Loaded by name, so that a system without DirectDraw still runs the game.
        const HMODULE library = LoadLibraryW(L"ddraw.dll");
        using Create = HRESULT(WINAPI*)(GUID*, void**, REFIID, IUnknown*);
        const auto create = library ? reinterpret_cast<Create>(reinterpret_cast<void*>(
                                          GetProcAddress(library, "DirectDrawCreateEx")))
                                    : nullptr;
        void* object = nullptr;
        if (!create || FAILED(create(nullptr, &object, directDraw7, nullptr)))
            return static_cast<IDirectDraw7*>(nullptr);
        return static_cast<IDirectDraw7*>(object);
    }();
    return made;
}

}  // namespace

std::optional<VideoMemory> localVideoMemory() {
    IDirectDraw7* const driver = directDraw();
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    DWORD total = 0, free = 0;
    if (!driver || FAILED(driver->GetAvailableVidMem(&caps, &total, &free)))
        return std::nullopt;
    return VideoMemory{total, free};
}

}  // namespace vantorel::os
