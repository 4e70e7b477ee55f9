#include "os/system_library.h"

#include "os/windows/system.h"

#include <cstring>

namespace vantorel::os {

bool SystemLibrary::systemHasLibraries() {
    return true;
}

std::optional<SystemLibrary> SystemLibrary::load(const char* name) {
    const HMODULE module = LoadLibraryExW(wide(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return std::nullopt;
    return SystemLibrary(module);
}

void* SystemLibrary::function(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

void* SystemLibrary::function(uint16_t ordinal) const {
    return reinterpret_cast<void*>(
        GetProcAddress(static_cast<HMODULE>(module_), reinterpret_cast<const char*>(uintptr_t{ordinal})));
}

std::string SystemLibrary::path() const {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module_), path, MAX_PATH);
    return narrow({path, length < MAX_PATH ? length : 0});
}

bool SystemLibrary::isWineBuiltin() const {
    // Wine writes this into the stub that precedes the headers of the libraries it makes up.
    constexpr char mark[] = "Wine builtin DLL";
    return std::memcmp(static_cast<const char*>(module_) + 0x40, mark, sizeof mark - 1) == 0;
}

}  // namespace vantorel::os
