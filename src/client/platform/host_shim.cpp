#include "client/platform/host_shim.h"

#include <algorithm>
#include <cstring>

#include "client/host/game_folder.h"
#include "os/ini.h"

namespace vantorel {
namespace {

os::IniFile profile(const char* file) {
    return os::IniFile::load(gamePath(file)).value_or(os::IniFile());
}

}  // namespace

std::string hostPath(const char* gamePath) {
    return gamePath ? gamePath : "";
}

uint32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t fallback, const char* file) {
    return static_cast<uint32_t>(profile(file).getInt(section, key, fallback));
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* fallback, char* buffer,
                                  uint32_t room, const char* file) {
    if (room == 0)
        return 0;
    const std::string value = profile(file).get(section, key, fallback ? fallback : "");
    const size_t length = std::min<size_t>(value.size(), room - 1);
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return static_cast<uint32_t>(length);
}

}  // namespace vantorel
