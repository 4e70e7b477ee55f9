/*
 * Reads, writes, replaces and lists files through the system's POSIX calls and reports failure in
 * the return value. Plain writes go straight to the file by way of writeWith. Replacements go
 * through replaceWith, which writes a draft beside the target and renames it into place, so that a
 * failed write leaves the old contents standing.
 */
#include "os/files.h"

#include "os/back_end.h"
#include "os/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantorel::os {
namespace {

constexpr mode_t usualMode = 0666;

// The mode matters only when the file is created, and the process's umask may narrow it.
bool writeWith(const std::string& path, int flags, ByteSpan bytes, mode_t mode = usualMode) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, mode);
    if (file < 0)
        return false;
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            break;
        // One call may write only part of the bytes, so the loop goes on with the rest. An
        // interrupted call returns -1, which counts as 0 here and is tried again.
        bytes = bytes.subspan(static_cast<size_t>(std::max<ssize_t>(written, 0)));
    }
    // The close comes first in the condition so that it also happens after a failed write.
    return close(file) == 0 && bytes.empty();
}

bool replaceWith(const std::string& path, std::optional<mode_t> mode, ByteSpan bytes) {
    // The process number keeps two programs from sharing a draft. Being in the target's folder,
    // the draft can be renamed without crossing file systems.
    const std::string draft = format("%s.%d.tmp", path.c_str(), getpid());
    // The chmod is needed because the umask narrows the mode given on creation, and a draft left
    // from before would keep its own.
    const bool replaced = writeWith(draft, O_TRUNC, bytes, mode.value_or(usualMode)) &&
                          (!mode || chmod(draft.c_str(), *mode) == 0) && renameFile(draft, path);
    if (!replaced)
        removeFile(draft);
    return replaced;
}

std::vector<std::string> namesIn(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* folder = opendir(path.c_str())) {
        while (const dirent* entry = readdir(folder))
            if (const std::string_view name = entry->d_name; name != "." && name != "..")
                names.emplace_back(name);
        closedir(folder);
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace

std::optional<Bytes> readFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    struct stat status {};
    fstat(file, &status);
    // The spare byte lets the end be noticed without growing: a file of 10 bytes gets 11, and the
    // second read returns 0. Anything but a regular file starts with 1 byte and grows to 4098 when
    // that is full. The buffer must always have room, as a read of 0 bytes would look like the
    // end.
    Bytes bytes(S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) + 1 : 1);
    size_t size = 0;
    ssize_t count;
    while ((count = read(file, bytes.data() + size, bytes.size() - size)) > 0 ||
           (count < 0 && errno == EINTR)) {
        size += static_cast<size_t>(std::max<ssize_t>(count, 0));
        if (size == bytes.size())
            bytes.resize(size * 2 + 4096);
    }
    close(file);
    bytes.resize(size);
    // A read that failed midway gives no bytes at all rather than a part.
    return count == 0 ? std::optional(std::move(bytes)) : std::nullopt;
}

bool writeFile(const std::string& path, ByteSpan bytes) {
    return writeWith(path, O_TRUNC, bytes);
}

bool appendFile(const std::string& path, ByteSpan bytes) {
    return writeWith(path, O_APPEND, bytes);
}

AppendingFile::AppendingFile(const std::string& path)
    : handle_(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, usualMode)) {}

// False can also mean that some of the bytes were written before the failure. A closed file
// refuses even an empty append.
bool AppendingFile::append(ByteSpan bytes) {
    while (isOpen() && !bytes.empty()) {
        const ssize_t written = write(int(handle_), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(std::max<ssize_t>(written, 0)));
    }
    return isOpen();
}

void AppendingFile::close() {
    // The handle is marked closed in the same step, so a second call does nothing.
    if (isOpen())
        ::close(int(std::exchange(handle_, closed)));
}

bool replaceFile(const std::string& path, ByteSpan bytes) {
    struct stat old {};
    const bool isNew = stat(path.c_str(), &old) != 0;
    // The mask keeps the permission bits of the old file and drops its type.
    return replaceWith(path, isNew ? std::nullopt : std::optional<mode_t>(old.st_mode & 07777), bytes);
}

bool replacePrivateFile(const std::string& path, ByteSpan bytes) {
    return replaceWith(path, S_IRUSR | S_IWUSR, bytes);
}

bool fileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::optional<uint64_t> fileSize(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return uint64_t(status.st_size);
}

std::optional<int64_t> streamLength(std::FILE* stream) {
    struct stat status {};
    if (fstat(fileno(stream), &status) != 0)
        return std::nullopt;
    return int64_t(status.st_size);
}

bool removeFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool createFolders(const std::string& path) {
    // Makes each parent in turn: "a/b/c" tries "a", "a/b" and "a/b/c". Searching from end + 1
    // skips a leading slash. Failures are ignored, since a folder that exists already is one of
    // them, and the check at the end decides.
    for (size_t end = 0; end != path.npos;) {
        end = path.find('/', end + 1);
        mkdir(path.substr(0, end).c_str(), 0777);
    }
    struct stat status {};
    return path.empty() || (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

std::vector<FolderEntry> listFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    for (std::string& name : namesIn(path))
        if (struct stat status{}; stat((path + "/" + name).c_str(), &status) == 0)
            entries.push_back({std::move(name), S_ISDIR(status.st_mode),
                               static_cast<uint64_t>(status.st_size), status.st_mtime});
    return entries;
}

size_t system::rootLength(std::string_view path) {
    return path.starts_with('/') ? 1 : 0;
}

// The folder must be empty or end in a slash, as the name is appended directly. An exact match
// wins; otherwise the first in sorted order that differs only in case does, and with none the name
// comes back unchanged.
std::string system::spellingOnDisk(const std::string& folder, std::string_view name) {
    if (!fileExists(folder + std::string(name)))
        for (std::string& candidate : namesIn(folder.empty() ? "." : folder))
            if (equalsIgnoringCase(candidate, name))
                return std::move(candidate);
    return std::string(name);
}

std::string textMode(std::string_view text) {
    return std::string(text);
}

}  // namespace vantorel::os
