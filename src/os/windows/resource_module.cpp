/*
 * Opens a Windows module for its resources, hands out their bytes or a bitmap's pixels, and sets
 * icons on windows. Spans that a lookup returns point into the module and are valid only while it
 * stays loaded, whereas a bitmap is returned as a copy.
 */
#include "os/resource_module.h"

#include "os/windows/system.h"

#include <cstring>

namespace vantorel::os {

// Holds a module and frees it if it was opened here. The program's own handle is obtained without
// adding a reference, so freeing it would give up one that was not taken.
struct ResourceModule::Loaded {
    Loaded(HMODULE opened, bool openedHere) : module(opened), owned(openedHere) {}
    ~Loaded() {
        if (owned)
            FreeLibrary(module);
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    HMODULE module;
    bool owned;  ///< Opened here, not the running program itself.
};

std::optional<ResourceModule> ResourceModule::open(const std::string& path) {
    // Mapped as data, the module runs no code of its own and its imports are not loaded.
    const HMODULE module = LoadLibraryExW(wide(path).c_str(), nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return std::nullopt;
    return ResourceModule(std::make_unique<Loaded>(module, true));
}

std::optional<ResourceModule> ResourceModule::ofProgram() {
    return ResourceModule(std::make_unique<Loaded>(GetModuleHandleW(nullptr), false));
}

ResourceModule::ResourceModule(std::unique_ptr<Loaded> loaded) : loaded_(std::move(loaded)) {}
// A module that was moved from holds nothing, so no lookup may be made on it.
ResourceModule::ResourceModule(ResourceModule&& other) noexcept = default;
ResourceModule& ResourceModule::operator=(ResourceModule&& other) noexcept = default;
ResourceModule::~ResourceModule() = default;

// Any step that fails passes null on to the next and ends in an empty span. The bytes need no
// release of their own.
ByteSpan ResourceModule::find(ResourceKind kind, uint16_t id) const {
    const HRSRC found =
        FindResourceW(loaded_->module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(uint16_t(kind)));
    const HGLOBAL resource = found ? LoadResource(loaded_->module, found) : nullptr;
    const void* bytes = resource ? LockResource(resource) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const uint8_t*>(bytes), SizeofResource(loaded_->module, found)};
}

Bytes ResourceModule::loadBitmap(uint16_t id) const {
    const HBITMAP bitmap = LoadBitmapA(loaded_->module, MAKEINTRESOURCEA(id));
    if (!bitmap)
        return {};
    Bytes dib;
    BITMAP size{};
    if (GetObjectA(bitmap, sizeof size, &size) == sizeof size && size.bmWidth > 0 && size.bmHeight > 0) {
        // The system keeps it in the screen's format: it is asked for plain 32-bit rows, bottom row first.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.bmWidth;
        info.bmiHeader.biHeight = size.bmHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const size_t header = sizeof info.bmiHeader;
        // Rows of four-byte pixels need no padding: 3 by 2 pixels take 40 bytes of header and 24
        // of pixels, 64 in all.
        dib.resize(header + size_t(size.bmWidth) * size_t(size.bmHeight) * 4);
        const HDC screen = GetDC(nullptr);
        const int rows =
            GetDIBits(screen, bitmap, 0, UINT(size.bmHeight), dib.data() + header, &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        // The header is copied after the query, which may fill in some of its fields. A short
        // count of rows discards the result.
        if (rows == size.bmHeight)
            std::memcpy(dib.data(), &info.bmiHeader, header);
        else
            dib.clear();
    }
    DeleteObject(bitmap);
    return dib;
}

IconHandle LoadIconA(const void* instance, const char* name) {
    const HINSTANCE module = static_cast<HINSTANCE>(const_cast<void*>(instance));
    return reinterpret_cast<IconHandle>(::LoadIconA(module, name));
}

void setSystemWindowIcon(void* systemWindow, IconHandle icon, bool big) {
    // The window does not take the icon over, so it must exist as long as the window shows it.
    SendMessageW(static_cast<HWND>(systemWindow), WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                 reinterpret_cast<LPARAM>(icon));
}

}  // namespace vantorel::os
