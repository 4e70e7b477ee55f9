/*
 * Writes files beneath one root folder, creating parent folders on the way; the enciphered write
 * encrypts its own copy of the bytes and hands them to the plain write.
 */
#include "sample_game/kit/folder.h"

#include "client/engine/assets/asset_keys.h"
#include "os/files.h"

#include <mutex>
#include <stdexcept>

namespace vantorel::sample {

std::string Folder::locate(std::string_view path) const {
    return os::resolvePath(root_, path);
}

bool Folder::has(std::string_view path) const {
    return os::fileExists(locate(path));
}

void Folder::write(std::string_view path, ByteSpan bytes) const {
    // One writer at a time, or two spellings of a new folder would both be created.
    static std::mutex mutex;
    // The mutex is static, so it also serialises writes made through different Folder objects.
    const std::lock_guard lock(mutex);
    const std::string file = locate(path);
    if (!os::createFolders(os::folderOf(file)) || !os::writeFile(file, bytes))
        throw std::runtime_error("cannot write " + file);
}

void Folder::writeEnciphered(std::string_view path, Bytes plain) const {
    // Read once, on the first call, so later changes to the settings go unseen.
    static const AssetKeys keys = readAssetKeys();
    AesKeySchedule schedule{};
    aesSetKey(keys.key.data(), aesBlockSize, AesEncrypt, schedule);
    aesEncryptBuffer(schedule, plain, keys.mask);
    write(path, plain);
}

}  // namespace vantorel::sample
