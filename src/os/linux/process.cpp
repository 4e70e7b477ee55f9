#include "os/process.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/utsname.h>
#include <unistd.h>

namespace vantorel::os {

std::string programPath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

bool setCurrentFolder(const std::string& path) {
    return chdir(path.c_str()) == 0;
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void setEnvironment(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

uint32_t processId() {
    return static_cast<uint32_t>(getpid());
}

SystemVersion systemVersion() {
    SystemVersion version{"Linux", 0, 0, 0};
    if (utsname system{}; uname(&system) == 0)
        std::sscanf(system.release, "%u.%u.%u", &version.major, &version.minor, &version.build);
    return version;
}

void endProcess(int exitCode) {
    _exit(exitCode);
}

}  // namespace vantorel::os
