#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantorel::os {

/// A function that the program serves under a name of a library of the system's.
struct Export {
    const char* name;
    void* function;
};

template <class Signature>
constexpr Export exported(const char* name, Signature* function) {
    return {name, reinterpret_cast<void*>(function)};
}

/// A library of the system's, loaded by its name and kept for the life of the process.
class SystemLibrary {
public:
    /// Whether the system keeps libraries, such as its C runtime, that programs load by name. Where it
    /// keeps none, the program serves msvcrt.dll, the C runtime, itself.
    static bool systemHasLibraries();
    /// Empty when the system has no library of that name. Only the system's own folder is searched, so
    /// that a file of the same name beside the program is never loaded in its place.
    static std::optional<SystemLibrary> load(const char* name);

    /// Null when the library exports nothing of that name.
    void* function(const char* name) const;
    /// Null when the library exports nothing under that number.
    void* function(uint16_t ordinal) const;
    /// Its file, in full.
    std::string path() const;
    /// Whether it is one of the libraries that Wine makes up in place of the system's own.
    bool isWineBuiltin() const;

private:
    explicit SystemLibrary(void* module) : module_(module) {}

    void* module_;
};

}  // namespace vantorel::os
