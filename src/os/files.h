#pragma once

#include "os/bytes.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

/// Paths are UTF-8.
namespace vantorel::os {

std::optional<Bytes> readFile(const std::string& path);
std::optional<std::string> readTextFile(const std::string& path);

/// A text as the C runtime's text mode writes it to a file: on Windows every line feed ends up as CR LF,
/// elsewhere the text stays as it is.
std::string textMode(std::string_view text);

/// These answer true only when every byte was written.
bool writeFile(const std::string& path, ByteSpan bytes);
bool appendFile(const std::string& path, ByteSpan bytes);
/// Writes beside the file and renames, so that it is always whole: old or new. Keeps its permissions.
bool replaceFile(const std::string& path, ByteSpan bytes);
/// The same, but nobody except its owner can read the new file.
bool replacePrivateFile(const std::string& path, ByteSpan bytes);

/// A file kept open for appending, created when missing, until it is closed or destroyed.
class AppendingFile {
public:
    explicit AppendingFile(const std::string& path);
    ~AppendingFile() { close(); }
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    bool isOpen() const { return handle_ != closed; }
    /// True only when every byte was written.
    bool append(ByteSpan bytes);
    void close();

private:
    static constexpr intptr_t closed = -1;
    intptr_t handle_;
};

bool fileExists(const std::string& path);
/// In bytes; none for a file that is not there.
std::optional<uint64_t> fileSize(const std::string& path);
/// The length of an open stream's file, read from its descriptor, so the stream's position stays where it is;
/// none when the system cannot tell it.
std::optional<int64_t> streamLength(std::FILE* stream);
bool removeFile(const std::string& path);
/// Replaces a file that is in the way.
bool renameFile(const std::string& from, const std::string& to);
/// Creates the folder and those above it; true when it is there afterwards.
bool createFolders(const std::string& path);

struct FolderEntry {
    std::string name;
    bool isFolder;
    uint64_t size;
    int64_t modified;  ///< Seconds since 1970.
};

/// Sorted by name; empty for a folder that cannot be read.
std::vector<FolderEntry> listFolder(const std::string& path);

/// The path up to and including its last separator.
std::string folderOf(std::string_view path);

/// Finds a path that ignores case and takes either separator, starting from `base` unless it is absolute.
/// Names that do not exist yet keep their spelling.
std::string resolvePath(std::string_view base, std::string_view path);

}  // namespace vantorel::os
