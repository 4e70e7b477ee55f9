/*
 * Resolves game paths against one base folder, at first the program's own, and reads, replaces or
 * looks for files there.
 */
#include "client/host/game_folder.h"

#include "client/host/frame_work.h"
#include "os/files.h"
#include "os/process.h"

namespace vantorel {
namespace {

/// Never destroyed: exit functions and other threads still log.
std::string& folder() {
    static auto& path = *new std::string(os::folderOf(os::programPath()));
    return path;
}

}  // namespace

const std::string& gameDir() {
    return folder();
}

void setGameDir(std::string_view path) {
    folder() = path;
    // Keeps the promise of a trailing separator: "data" becomes "data/", and "data/" stays.
    if (!path.ends_with('/'))
        folder() += '/';
}

std::string gamePath(std::string_view path) {
    return os::resolvePath(gameDir(), path);
}

std::optional<Bytes> readGameFile(std::string_view path) {
    std::optional<Bytes> bytes = os::readFile(gamePath(path));
    if (bytes) {
        // The counters are thread-local, so a read on another thread is missing from the frame
        // thread's counts. A failed read counts nothing.
        ++frameWork.filesRead;
        frameWork.fileBytes += bytes->size();
    }
    return bytes;
}

bool writeGameFile(std::string_view path, ByteSpan bytes) {
    return os::replaceFile(gamePath(path), bytes);
}

bool gameFileExists(std::string_view path) {
    return os::fileExists(gamePath(path));
}

}  // namespace vantorel
