/*
 * Handles files on disk that are to be swapped for new ones: it reads a file's size and time,
 * writes new contents with fitting permissions, and keeps an existing file under a second name.
 */
#include "os/installing.h"

#include "os/files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vantorel::os {
namespace {

bool isProgram(ByteSpan bytes) {
    return asText(bytes).starts_with("\177ELF") || asText(bytes).starts_with("#!");
}

}  // namespace

std::optional<FileStatus> fileStatus(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStatus{uint64_t(status.st_size),
                      status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
}

bool writeReplacement(const std::string& path, ByteSpan bytes, const std::string& target) {
    removeFile(path);  // One that was left behind may be read-only.
    if (!writeFile(path, bytes))
        return false;
    struct stat model {};
    const bool replaces = stat(target.c_str(), &model) == 0 && S_ISREG(model.st_mode);
    if (!replaces && !isProgram(bytes))
        return true;
    if (!replaces && stat(path.c_str(), &model) != 0)
        return false;
    // A target of mode 0640 that receives a program gives 0640 | 0110 = 0750; without a target,
    // the new file's own mode is the start.
    mode_t mode = model.st_mode & 0777;
    if (isProgram(bytes) && !(mode & S_IXUSR))
        mode |= (mode & 0444) >> 2;  // Whoever may read it may run it.
    // Some file systems have no permissions to set.
    chmod(path.c_str(), mode);
    return true;
}

// After a hard link the file is still at its old path as well; after the fallback rename it is
// not.
bool setAside(const std::string& path, const std::string& otherName) {
    removeFile(otherName);
    return link(path.c_str(), otherName.c_str()) == 0 || renameFile(path, otherName);
}

}  // namespace vantorel::os
