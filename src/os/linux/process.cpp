#include "os/process.h"

#include "os/command_line.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <utility>
#include <vector>

/// The linker puts the program's ELF header here.
extern "C" const char __ehdr_start[] __attribute__((visibility("hidden")));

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

int systemCountryCode() {
    std::string locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            locale = value;
            break;
        }
    }
    // The territory of a locale name such as ko_KR.UTF-8.
    const std::string territory = locale.substr(std::min(locale.find('_'), locale.size())).substr(0, 3);
    return territory == "_KR" ? 82 : territory == "_CN" ? 86 : 0;
}

void setEnvironment(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

uint32_t processId() {
    return static_cast<uint32_t>(getpid());
}

namespace {

/// The descriptor at which a started program finds the channel of its secret.
constexpr int secretChannel = STDERR_FILENO + 1;

/// `handed` is a descriptor to pass on as the secret's channel, or -1.
bool spawn(const std::string& path, std::span<const std::string> arguments, const std::string& folder,
           int handed) {
    std::vector<char*> words{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (handed >= 0)
        posix_spawn_file_actions_adddup2(&actions, handed, secretChannel);
    posix_spawn_file_actions_addclosefrom_np(&actions, handed >= 0 ? secretChannel + 1 : secretChannel);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int error = posix_spawnp(&child, path.c_str(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

/// The read end of a pipe that holds the secret and nothing more, above the descriptor of the channel so
/// that the copy to it is a real one. -1 on failure.
int pipeHolding(std::string_view secret) {
    int ends[2];
    if (secret.size() > longestSecret || pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // A pipe holds far more than a secret, so the write neither blocks nor comes short.
    const bool written = write(ends[1], secret.data(), secret.size()) == ssize_t(secret.size());
    close(ends[1]);
    const int reader = written ? fcntl(ends[0], F_DUPFD_CLOEXEC, secretChannel + 1) : -1;
    close(ends[0]);
    return reader;
}

}  // namespace

bool startProgram(const std::string& path, std::span<const std::string> arguments,
                  const std::string& folder) {
    return spawn(path, arguments, folder, -1);
}

bool startProgramWithSecret(
    const std::string& path,
    const std::function<std::vector<std::string>(const std::string& channel)>& arguments,
    const std::string& folder, std::string_view secret) {
    const int reader = pipeHolding(secret);
    if (reader < 0)
        return false;
    const bool started = spawn(path, arguments(std::to_string(secretChannel)), folder, reader);
    close(reader);
    return started;
}

std::optional<std::string> takeHandedSecret(std::string_view channel) {
    int descriptor = -1;
    const auto [end, error] = std::from_chars(channel.data(), channel.data() + channel.size(), descriptor);
    struct stat status {};
    if (error != std::errc() || end != channel.data() + channel.size() || descriptor <= STDERR_FILENO ||
        fstat(descriptor, &status) != 0 || !S_ISFIFO(status.st_mode))
        return std::nullopt;
    // One byte more than a secret may have shows one that is too long.
    std::string secret(longestSecret + 1, '\0');
    size_t length = 0;
    ssize_t got = 1;
    while (length < secret.size() && got != 0) {
        got = read(descriptor, secret.data() + length, secret.size() - length);
        if (got < 0 && errno != EINTR)
            break;
        length += size_t(std::max<ssize_t>(got, 0));
    }
    close(descriptor);
    if (got < 0 || length > longestSecret)
        return std::nullopt;
    secret.resize(length);
    return secret;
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

bool openPage(const std::string& address) {
    return openInBrowser(address);
}

FileLock::FileLock(const std::string& path)
    : handle_(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)),
      heldByAnother_(handle_ >= 0 && flock(int(handle_), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {}

FileLock::~FileLock() {
    if (handle_ >= 0)
        close(int(handle_));
}

namespace {

/// Where the user's session keeps its runtime files; each user has a place of his own in /tmp otherwise.
std::string sessionFile(const std::string& name) {
    if (const char* folder = std::getenv("XDG_RUNTIME_DIR"); folder && *folder)
        return std::string(folder) + "/" + name + ".lock";
    return "/tmp/" + name + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

// A lock on a file of the session: the kernel lets go of it with the process, as it does of a mutex.
NamedMutex::NamedMutex(const std::string& name)
    : handle_(open(sessionFile(name).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)),
      alreadyExisted_(handle_ >= 0 && flock(int(handle_), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    if (alreadyExisted_)
        release();
}

void NamedMutex::release() {
    if (handle_ >= 0)
        close(int(std::exchange(handle_, -1)));
}

SystemVersion systemVersion() {
    SystemVersion version{"Linux", 0, 0, 0};
    if (utsname system{}; uname(&system) == 0)
        std::sscanf(system.release, "%u.%u.%u", &version.major, &version.minor, &version.build);
    return version;
}

/// The processor refuses to run code from pages that are not marked executable, which data never is here.
bool enableDataExecutionPrevention() {
    return true;
}

/// The fault handlers run on a stack of their own: the calling thread gets one of at least `bytes` unless it
/// has one already.
bool keepStackForFaults(uint32_t bytes) {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size >= bytes)
        return true;
    // Kept for the life of the thread, which is the life of the process for the main thread.
    void* spare = std::malloc(std::max<size_t>(bytes, MINSIGSTKSZ));
    const stack_t stack{spare, 0, std::max<size_t>(bytes, MINSIGSTKSZ)};
    return spare && sigaltstack(&stack, nullptr) == 0;
}

bool underWine() {
    return false;
}

void endProcess(int exitCode) {
    _exit(exitCode);
}

std::optional<int32_t> startupShowCommand() {
    return std::nullopt;
}

const void* programModule() {
    return __ehdr_start;
}

const char* commandLine(std::span<char* const> arguments) {
    static const std::string line = [arguments] {
        std::string joined;
        for (const char* argument : arguments)
            appendArgument<char>(joined, argument);
        return joined;
    }();
    return line.c_str();
}

}  // namespace vantorel::os
