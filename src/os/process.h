#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantorel::os {

/// The full path of the running program.
std::string programPath();
bool setCurrentFolder(const std::string& path);

std::optional<std::string> environment(const char* name);
void setEnvironment(const char* name, const std::string& value);

uint32_t processId();

struct SystemVersion {
    const char* name;
    uint32_t major, minor, build;
};
SystemVersion systemVersion();

/// Ends the process at once: no destructors, no exit functions.
[[noreturn]] void endProcess(int exitCode);

}  // namespace vantorel::os
