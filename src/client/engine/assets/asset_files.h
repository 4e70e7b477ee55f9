#pragma once

// Files stored under the asset cipher. They have no header and the length of their plaintext.

#include "client/engine/assets/aes.h"
#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/runtime/c_runtime.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace vantorel {

inline constexpr Global<AesBlock> assetKey{0x6b6fc8};
inline constexpr Global<AesBlock> assetMask{0x6c5fa0};

enum class CipherResult : uint32_t {
    ok = 0,
    noContext = 0x1b002,
    badEncryptArgument = 0x1b003,
    badDecryptArgument = 0x1b004,

    readBadArgument = 0x1b005,
    readPastEnd = 0x1b006,
    readFailed = 0x1b007,
    readUnknownLength = 0x1b009,
    readUnknownPosition = 0x1b00a,
    readEmptyFile = 0x1b00b,
    readSeekFailed = 0x1b00c,

    fileBadArgument = 0x1b010,
    fileNotOpened = 0x1b011,
    fileUnknownLength = 0x1b012,
    fileEmpty = 0x1b013,
    fileNoContext = 0x1b014,
    fileBackupFailed = 0x1b015,
    fileReadFailed = 0x1b016,
    fileWriteFailed = 0x1b017,

    chunkBadArgument = 0x1b020,
    chunkEmpty = 0x1b021,
};

/// Builds both schedules from the cipher's key.
CipherResult aesContexts(AssetCipher* cipher);

/// Copies the asset key into the App and builds its schedules.
void startAssetCipher();

/// The plaintext of a whole file of the game folder, read through the client's runtime with the App's
/// schedule; nothing when the file cannot be read.
std::optional<Bytes> readAssetFile(std::string_view path);

/// Delivers the plaintext at the file's position, and leaves the position at the end of the last block
/// that it needed.
CipherResult aesReadDecrypt(void* destination, uint32_t size, crt::File* file, const AesKeySchedule* schedule,
                            uint32_t& count);

/// Reads up to 4096 plain bytes and delivers them encrypted.
CipherResult aesReadEncrypt(crt::File* file, void* destination, uint32_t size, uint32_t* count,
                            const AesKeySchedule* schedule);

/// Encrypts a file in place and leaves its plaintext beside it, in the file that `backupPath` then names.
CipherResult aesEncryptFile(const char* path, const uint8_t* key, FixedText<260>* backupPath);

void addAssetCipherRows(Rows& rows);
void describeAssetCipher(ImageBuilder& image);

}  // namespace vantorel
