#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantorel::os {

/// The full path of the running program.
std::string programPath();
bool setCurrentFolder(const std::string& path);

std::optional<std::string> environment(const char* name);
void setEnvironment(const char* name, const std::string& value);

/// The telephone country code of the system's default locale (82 Korea, 86 China), 0 when unknown.
int systemCountryCode();

uint32_t processId();

/// The process's command line as one text, the program name first. Where the system keeps none, it is
/// made once from `arguments`, quoted as `appendArgument` does.
const char* commandLine(std::span<char* const> arguments);

/// How the program that started this one asked its first window to be shown (a show command), if it asked.
std::optional<int32_t> startupShowCommand();
/// The running program's module: where its image is loaded.
const void* programModule();

/// Starts a program that goes on by itself. A name without a folder is looked up on the search path.
/// It works in `folder`, or in the current one when that is empty.
bool startProgram(const std::string& path, std::span<const std::string> arguments = {},
                  const std::string& folder = {});
/// Starts a program as `startProgram` does and hands it a secret of at most `longestSecret` bytes through a
/// channel that it alone inherits, never through its command line, which every local user can read.
/// `arguments` makes the command line from the channel's name.
bool startProgramWithSecret(
    const std::string& path,
    const std::function<std::vector<std::string>(const std::string& channel)>& arguments,
    const std::string& folder, std::string_view secret);
inline constexpr size_t longestSecret = 4096;
/// In the program started so: the secret that the named channel holds. It can be taken once; a name of no
/// such channel gives nothing.
std::optional<std::string> takeHandedSecret(std::string_view channel);

/// The file of a program that is named with ".exe", on a system that may do without.
std::string programFile(const std::string& path);
/// Shows an http or https address in the user's browser; any other is refused.
bool openInBrowser(const std::string& address);
/// The same through the shell's "Open" of a document, as a program that keeps no handle of what it starts
/// (on Windows `ShellExecuteExA`).
bool openPage(const std::string& address);

/// Holds a file against every other process, until it is destroyed or this process ends.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// A file that cannot be made, as in a read-only folder, is held by nobody.
    bool heldByAnother() const { return heldByAnother_; }

private:
    intptr_t handle_;
    bool heldByAnother_;
};

/// A mutex that the whole session of the user knows by its name; it keeps one copy of a program running.
/// It is owned from its creation until it is released or destroyed, or the process ends.
class NamedMutex {
public:
    explicit NamedMutex(const std::string& name);
    ~NamedMutex() { release(); }
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    /// Another process made it first, and this one owns nothing.
    bool alreadyExisted() const { return alreadyExisted_; }
    /// Lets go at once, as before starting the program anew.
    void release();

private:
    intptr_t handle_;
    bool alreadyExisted_;
};

struct SystemVersion {
    const char* name;
    uint32_t major, minor, build;
    uint32_t platform = nt;  ///< As Windows numbers it: 2 for NT and every later system, 1 for Windows 9x.
    static constexpr uint32_t nt = 2;
};
SystemVersion systemVersion();
/// Whether the process runs in Wine on a system that is not Windows, where some windows need a nudge.
bool underWine();

/// Asks the system never to run code from the process's data. Answers whether it agreed.
bool enableDataExecutionPrevention();
/// Keeps `bytes` of the calling thread's stack back for the fault handlers, so that even a stack overflow
/// can be reported. Answers whether the system agreed.
bool keepStackForFaults(uint32_t bytes);

/// Ends the process at once: no destructors, no exit functions.
[[noreturn]] void endProcess(int exitCode);

}  // namespace vantorel::os
