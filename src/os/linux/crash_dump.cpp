/*
 * Stores the bytes of a finished report through plain POSIX file calls, and answers for mini dumps
 * that there is no writer.
 */
#include "os/crash_dump.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vantorel::os {

DumpWriter findDumpWriter() {
    return DumpWriter::none;
}

DumpResult writeMiniDump(const char*, const Fault*) {
    return {DumpResult::noWriter, 0};
}

DumpResult writeReport(const char* path, std::span<const uint8_t> bytes) {
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return {DumpResult::notCreated, uint32_t(errno)};
    // One write may take only part of the bytes: of 10 with 4 taken, the next round offers the
    // last 6.
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // Kept before close, which may overwrite errno.
            const int error = errno;
            close(file);
            return {DumpResult::notWritten, uint32_t(error)};
        }
        bytes = bytes.subspan(size_t(written));
    }
    close(file);
    return {DumpResult::written, 0};
}

}  // namespace vantorel::os
