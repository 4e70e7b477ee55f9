#include "os/installing.h"

#include "os/files.h"
#include "os/windows/system.h"

namespace vantorel::os {

std::optional<FileStatus> fileStatus(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA status{};
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &status) ||
        (status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return FileStatus{(uint64_t(status.nFileSizeHigh) << 32) | status.nFileSizeLow,
                      unixNanoseconds(status.ftLastWriteTime)};
}

bool writeReplacement(const std::string& path, ByteSpan bytes, const std::string&) {
    // The folder's rights pass to the new file, as they did to the old; any file may be run.
    removeFile(path);  // One that was left behind may be read-only.
    return writeFile(path, bytes);
}

bool setAside(const std::string& path, const std::string& otherName) {
    // A running program may be renamed but not replaced, so it cannot keep its name.
    removeFile(otherName);
    return renameFile(path, otherName);
}

}  // namespace vantorel::os
