/*
 * Passes the settings calls on to the functions of the same names in KERNEL32.dll, which are
 * looked up by name at run time. Each shim looks its function up on its first call and keeps the
 * pointer.
 */
#include "client/platform/host_shim.h"

#include "os/system_library.h"

#include <optional>

namespace vantorel {
namespace {

/// The system's function of that name in KERNEL32.dll; on a system without that library, the one that the
/// system layer serves.
template <class Signature>
Signature* systemFunction(const char* name) {
    // Static, so the library object outlives the lookup and the pointers taken from it. Each
    // Signature gets its own copy of this variable.
    static const std::optional<os::SystemLibrary> kernel = os::SystemLibrary::load("KERNEL32.dll");
    return kernel ? reinterpret_cast<Signature*>(kernel->function(name)) : nullptr;
}

}  // namespace

std::string hostPath(const char* gamePath) {
    // A std::string must not be built from a null pointer, hence the test.
    return gamePath ? gamePath : "";
}

uint32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t fallback, const char* file) {
    using Function = uint32_t(const char*, const char*, int32_t, const char*);
    // The lookup goes by text because the plain name would mean this very function.
    static Function* const system = systemFunction<Function>("GetPrivateProfileIntA");
    return system(section, key, fallback, file);
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* fallback, char* buffer,
                                  uint32_t room, const char* file) {
    using Function = uint32_t(const char*, const char*, const char*, char*, uint32_t, const char*);
    static Function* const system = systemFunction<Function>("GetPrivateProfileStringA");
    return system(section, key, fallback, buffer, room, file);
}

int32_t WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                   const char* file) {
    using Function = int32_t(const char*, const char*, const char*, const char*);
    // Arguments and result pass through unchanged, nulls included.
    static Function* const system = systemFunction<Function>("WritePrivateProfileStringA");
    return system(section, key, value, file);
}

}  // namespace vantorel
