/*
 * Reads and writes asset files encrypted in 16-byte blocks, with a tail shorter than a block XORed
 * with a mask. startAssetCipher builds the application's key schedules, and readAssetFile then
 * opens a file and has aesReadDecrypt decode it. aesReadEncrypt encrypts one chunk from an open
 * file, while aesEncryptFile converts a file on disk after making a backup. Conversions go through
 * encryptBlocks and decryptBlocks, whose addresses are paired with convertBlocks in the rows at
 * the end.
 */
#include "client/engine/assets/asset_files.h"

#include "client/engine/assets/asset_keys.h"
#include "client/host/calls.h"
#include "client/host/game_folder.h"
#include "client/state/app.h"
#include "os/files.h"

#include <algorithm>
#include <memory>

namespace vantorel {
namespace {

using enum CipherResult;

// Has to stay a multiple of 16. Otherwise a full piece would end inside a block, and the
// conversion would treat the leftover bytes as the masked tail.
constexpr uint32_t chunkSize = 4096;

// Offset 37 gives 32, and a multiple of 16 gives itself.
int64_t blockStart(int64_t offset) {
    return offset - offset % aesBlockSize;
}

/// The client's CopyFileA; the last argument refuses to replace an existing copy.
constexpr Import<0x6b6254, int32_t(const char* from, const char* to, int32_t failIfExists)> copyFile;

struct CloseFile {
    void operator()(crt::File* file) const { crt::fclose(file); }
};
using OpenFile = std::unique_ptr<crt::File, CloseFile>;

/// A game path opened by the client's runtime, which finds files as the system names them.
crt::File* openGameFile(const char* path, const char* mode) {
    return crt::fopen(gamePath(path).c_str(), mode);
}

// Moves the file to the start of the block that holds `offset`, and answers what the seek answers,
// not the rounded offset.
int32_t roundDown16(uint32_t file, int32_t offset) {
    return crt::fseek(toPtr<crt::File>(file), static_cast<int32_t>(blockStart(offset)), SEEK_SET);
}

/// From the file's descriptor, which leaves its position alone; -1 when the length is unknown.
int64_t lengthOf(crt::File* file) {
    return crt::filelength(crt::fileno(file));
}

template <AesMode Mode>
bool aesKeyFor(AesKeySchedule& schedule, const uint8_t* key, uint32_t keyLength) {
    return aesSetKey(key, keyLength, Mode, schedule);
}

template <auto ConvertBuffer>
void convertBlocks(const AesKeySchedule& schedule, uint8_t* output, const uint8_t* input, int32_t length,
                   const AesBlock& mask) {
    // A negative length would become a huge size in the calls below.
    if (length <= 0)
        return;
    // Callers may pass the same buffer as input and output, as aesReadEncrypt does, so the copy
    // has to allow overlap. The conversion then works in place on the output.
    std::memmove(output, input, length);
    ConvertBuffer(schedule, std::span(output, length), mask);
}

using BlockFunction = void(const AesKeySchedule&, uint8_t* output, const uint8_t* input, int32_t length,
                           const AesBlock& mask);
constexpr ClientFunction<0x5d1820, BlockFunction> encryptBlocks;
constexpr ClientFunction<0x5d18ff, BlockFunction> decryptBlocks;

/// Nothing is chained, whatever the name says.
template <const auto& ConvertBlocks, CipherResult BadArgument>
CipherResult aesCbc(const uint8_t* input, uint32_t length, const AesKeySchedule* schedule, uint8_t* output) {
    if (!input || length == 0 || !schedule || !output)
        return BadArgument;
    ConvertBlocks(*schedule, output, input, static_cast<int32_t>(length), *assetMask);
    return ok;
}

}  // namespace

// Both schedules come from the key stored in the context, so the key has to be in place before the
// call. Clearing them first drops whatever an earlier key left.
CipherResult aesContexts(AssetCipher* cipher) {
    if (!cipher)
        return noContext;
    cipher->encryption = cipher->decryption = {};
    aesKeyFor<AesEncrypt>(cipher->encryption, cipher->key, sizeof cipher->key);
    aesKeyFor<AesDecrypt>(cipher->decryption, cipher->key, sizeof cipher->key);
    return ok;
}

// Has to run before readAssetFile, which decrypts with the schedule made here.
void startAssetCipher() {
    std::ranges::copy(*assetKey, app().cipher.key);
    aesContexts(&app().cipher);
}

std::optional<Bytes> readAssetFile(std::string_view path) {
    // The copy supplies the terminating zero that a string_view need not have.
    const OpenFile file(openGameFile(std::string(path).c_str(), "rb"));
    if (!file)
        return std::nullopt;
    const int64_t length = lengthOf(file.get());
    if (length < 0)
        return std::nullopt;
    Bytes bytes(static_cast<size_t>(length));
    uint32_t count = 0;
    // An empty file skips the read, which would refuse a size of 0, and gives empty bytes. No
    // value at all means that opening, measuring or reading failed.
    if (length > 0 && aesReadDecrypt(bytes.data(), static_cast<uint32_t>(length), file.get(),
                                     &app().cipher.decryption, count) != ok)
        return std::nullopt;
    return bytes;
}

// Decrypts `size` bytes from the file's current position, which need not be on a block boundary.
// `count` is written only on success; on a later failure the destination may already be partly
// filled.
CipherResult aesReadDecrypt(void* destination, uint32_t size, crt::File* file, const AesKeySchedule* schedule,
                            uint32_t& count) {
    if (!destination || size == 0 || !file || !schedule)
        return readBadArgument;
    const int64_t length = lengthOf(file);
    if (length <= 0)
        return length < 0 ? readUnknownLength : readEmptyFile;
    const int64_t position = crt::ftell(file);
    if (position < 0)
        return readUnknownPosition;
    const int64_t start = blockStart(position), end = position + size;
    if (crt::fseek(file, static_cast<int32_t>(start), SEEK_SET) != 0)
        return readSeekFailed;
    if (end > length)
        return readPastEnd;

    // A block can only be decrypted whole, but the masked tail can be cut anywhere.
    const int64_t skip = position - start;
    // With length 100 the tail starts at 96. Reading 10 bytes at 20 gives start 16, skip 4 and end
    // 30, so 2 more bytes complete the block and the total is 16. Reading 8 bytes at 90 ends at
    // 98, inside the tail: nothing is added, and the total is 10 + 8 = 18.
    const bool endsInTail = end > blockStart(length);
    const int64_t total =
        skip + size + (end % aesBlockSize == 0 || endsInTail ? 0 : aesBlockSize - end % aesBlockSize);
    uint8_t piece[chunkSize], plain[chunkSize];
    auto* const out = static_cast<uint8_t*>(destination);
    for (int64_t done = 0; done < total;) {
        const auto read = static_cast<int64_t>(
            crt::fread(piece, 1, static_cast<size_t>(std::min<int64_t>(chunkSize, total - done)), file));
        // Without this an early end of the file would keep the loop running forever.
        if (read == 0)
            return readFailed;
        decryptBlocks(*schedule, plain, piece, static_cast<int32_t>(read), *assetMask);
        // Cuts the lead-in and the padding off the decrypted piece. In the first example above,
        // bytes 4 to 13 of the piece go to the start of the destination.
        const int64_t from = std::max(done, skip), to = std::min(done + read, skip + size);
        if (to > from)
            std::memcpy(out + (from - skip), plain + (from - done), static_cast<size_t>(to - from));
        done += read;
    }
    count = size;
    return ok;
}

// Encrypts in place what it reads, and `count` tells how much that was. Sizes should be multiples
// of 16 until the file ends: with 4096, a file of 5000 bytes leaves 904 for the second call, which
// are 56 blocks and 8 masked bytes.
CipherResult aesReadEncrypt(crt::File* file, void* destination, uint32_t size, uint32_t* count,
                            const AesKeySchedule* schedule) {
    if (!file || !destination || !count || !schedule || size == 0 || size > chunkSize)
        return chunkBadArgument;
    const std::span chunk(static_cast<uint8_t*>(destination), crt::fread(destination, 1, size, file));
    if (chunk.empty())
        return chunkEmpty;
    encryptBlocks(*schedule, chunk.data(), chunk.data(), static_cast<int32_t>(chunk.size()), *assetMask);
    *count = static_cast<uint32_t>(chunk.size());
    return ok;
}

CipherResult aesEncryptFile(const char* path, const uint8_t* key, FixedText<260>* backupPath) {
    if (!path || !backupPath)
        return fileBadArgument;
    const std::string filePath = gamePath(path);
    // This mode keeps the contents, so the copy can still be taken while the file is open.
    const OpenFile file(crt::fopen(filePath.c_str(), "rb+"));
    if (!file)
        return fileNotOpened;
    int64_t length = lengthOf(file.get());
    if (length <= 0)
        return length < 0 ? fileUnknownLength : fileEmpty;
    // Read through a null key, the private context would be no context at all.
    if (!key)
        return fileNoContext;
    AssetCipher cipher{};
    // The caller's key must supply as many bytes as the context's key field holds.
    std::copy_n(key, sizeof cipher.key, cipher.key);
    if (aesContexts(&cipher) != ok)
        return fileNoContext;

    // A name cut to the buffer would be another file's, which the copy would overwrite.
    if (!setText(backupPath->units, format("%s.bak", path)))
        return fileBackupFailed;
    const std::string copyPath = gamePath(*backupPath);
    // An older backup of the same name is replaced, since the last argument is false.
    if (!copyFile(filePath.c_str(), copyPath.c_str(), false))
        return fileBackupFailed;
    const OpenFile backup(crt::fopen(copyPath.c_str(), "rb"));
    if (!backup)
        return fileNotOpened;
    uint8_t piece[chunkSize], encrypted[chunkSize];
    // Reads from the backup and writes over the original from its beginning. Encryption keeps the
    // length, so the file neither grows nor needs cutting. If a step fails midway, the original is
    // partly converted and the backup still holds the full earlier contents.
    for (; length > 0;) {
        const size_t read = crt::fread(piece, 1, chunkSize, backup.get());
        if (read == 0)
            return fileReadFailed;
        encryptBlocks(cipher.encryption, encrypted, piece, static_cast<int32_t>(read), *assetMask);
        if (crt::fwrite(encrypted, 1, read, file.get()) < read)
            return fileWriteFailed;
        length -= static_cast<int64_t>(read);
    }
    return ok;
}

void addAssetCipherRows(Rows& rows) {
    constexpr const char* blockPrologue = "55 8b ec 83 ec 28";
    addRows(
        rows,
        {
            row(0x5cb1bb, "55 8b ec 83 ec 3c 8b 45 10", aesSetKey, "aes_set_key_5cb1bb"),
            row(0x5d17dd, "55 8b ec 8b 45 08", aesKeyFor<AesEncrypt>, "aes_encrypt_key_5d17dd"),
            row(0x5d17f8, "55 8b ec 8b 45 08", aesKeyFor<AesDecrypt>, "aes_decrypt_key_5d17f8"),
            row(0x5cb110, "55 8b ec 51 53", aesInverseKeys, "aes_inverse_keys"),
            row(0x5cf188, blockPrologue, aesEncryptBlock, "aes_encrypt_block_5cf188"),
            row(0x5d04b7, blockPrologue, aesDecryptBlock, "aes_decrypt_block_5d04b7"),
            row(encryptBlocks, blockPrologue, convertBlocks<aesEncryptBuffer>, "aes_encrypt_blocks_5d1820"),
            row(decryptBlocks, blockPrologue, convertBlocks<aesDecryptBuffer>, "aes_decrypt_blocks_5d18ff"),
            row(0x5ca580, "55 8b ec 51 c7 45 fc 00 00 00 00", aesContexts, "aes_contexts_5ca580"),
            row(0x5ca687, "55 8b ec 51 c7 45 fc 00 00 00 00", roundDown16, "round_down_16"),
            row(0x5ca6d1, "55 8b ec 6a ff 68 b0 5f 6c 00", aesReadDecrypt, "aes_read_decrypt_5ca6d1"),
            row(0x5cac47, "55 8b ec 6a ff 68 c0 5f 6c 00", aesReadEncrypt, "aes_read_encrypt_5cac47"),
            row(0x5cadfc, "55 8b ec 6a ff 68 d0 5f 6c 00", aesEncryptFile, "aes_encrypt_file_5cadfc"),
            row(0x5ca5fd, "55 8b ec 83 7d 08 00 74 12", aesCbc<encryptBlocks, badEncryptArgument>, "aes_cbc"),
            row(0x5ca642, "55 8b ec 83 7d 08 00 74 12", aesCbc<decryptBlocks, badDecryptArgument>, "aes_cbc"),
        });
}

// startAssetCipher copies from assetKey and the conversions pass on assetMask, so both have to be
// set before any of those run.
void describeAssetCipher(ImageBuilder& image) {
    const AssetKeys keys = readAssetKeys();
    image.set(assetKey, keys.key);
    image.set(assetMask, keys.mask);
}

}  // namespace vantorel
