#include "os/process.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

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

bool startProgram(const std::string& path, std::span<const std::string> arguments) {
    std::vector<char*> words{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);
    pid_t child = 0;
    return posix_spawnp(&child, path.c_str(), nullptr, nullptr, words.data(), environ) == 0;
}

bool openInBrowser(const std::string& address) {
    return (address.starts_with("http://") || address.starts_with("https://")) &&
           startProgram("xdg-open", {&address, 1});
}

FileLock::FileLock(const std::string& path)
    : handle_(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)),
      heldByAnother_(handle_ >= 0 && flock(int(handle_), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {}

FileLock::~FileLock() {
    if (handle_ >= 0)
        close(int(handle_));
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
