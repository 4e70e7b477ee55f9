#pragma once

#include "os/bytes.h"

#include <optional>
#include <string>

/// What it takes to put a new file in the place of an old one.
namespace vantorel::os {

struct FileStatus {
    uint64_t size;
    int64_t modified;  ///< Nanoseconds since 1970.
};

/// Empty for anything but a regular file, or a link to one.
std::optional<FileStatus> fileStatus(const std::string& path);

/// Writes the file that is to be renamed to `target`. It gets the permissions of the file it will replace,
/// and may be run if it is a program.
bool writeReplacement(const std::string& path, ByteSpan bytes, const std::string& target);

/// Gives a file, even a running program, another name, so that its own may be taken. Where the system
/// allows, it keeps its own name too until then.
bool setAside(const std::string& path, const std::string& otherName);

}  // namespace vantorel::os
