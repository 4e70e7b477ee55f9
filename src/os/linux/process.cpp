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

bool startProgram(const std::string& path, std::span<const std::string> arguments,
                  const std::string& folder) {
    std::vector<char*> words{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int error = posix_spawnp(&child, path.c_str(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

std::string programFile(const std::string& path) {
    constexpr std::string_view ending = ".exe";
    if (!path.ends_with(ending))
        return path;
    const std::string bare = path.substr(0, path.size() - ending.size());
    return access(bare.c_str(), F_OK) != 0 && access(path.c_str(), F_OK) == 0 ? path : bare;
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

bool underWine() {
    return false;
}

void endProcess(int exitCode) {
    _exit(exitCode);
}

}  // namespace vantorel::os
