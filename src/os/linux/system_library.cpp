#include "os/system_library.h"

// The game's programs carry the libraries that they need; none is looked up by name here.
namespace vantorel::os {

bool SystemLibrary::systemHasLibraries() {
    return false;
}

std::optional<SystemLibrary> SystemLibrary::load(const char*) {
    return std::nullopt;
}

void* SystemLibrary::function(const char*) const {
    return nullptr;
}

void* SystemLibrary::function(uint16_t) const {
    return nullptr;
}

std::string SystemLibrary::path() const {
    return {};
}

bool SystemLibrary::isWineBuiltin() const {
    return false;
}

}  // namespace vantorel::os
