/*
 * Checks the asset cipher from a single block up to whole files. The block tests compare it with
 * OpenSSL's AES, from which it differs in the byte order of each four-byte word. The file tests
 * write known plaintext, read ranges of it back through the cipher and watch where the file
 * position ends up, since whole blocks and the shorter tail are handled differently. The last test
 * reads the key and mask from the settings.
 */
#include "client/engine/assets/asset_files.h"
#include "client/engine/assets/asset_keys.h"
#include "client/host/game_folder.h"
#include "client/host/settings.h"
#include "client/state/app.h"
#include "support/assets.h"
#include "support/client.h"

#include <gmock/gmock.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>

namespace vantorel {
namespace {

// The generator has a fixed seed and lives on between calls, so each run sees the same bytes while
// successive calls within a run continue the sequence.
Bytes noise(size_t size) {
    static std::mt19937 random(1);
    Bytes bytes(size);
    std::ranges::generate(bytes, [] { return static_cast<uint8_t>(random()); });
    return bytes;
}

// The length must be a multiple of 4, or the iterator would step over the end. Applying it twice
// gives the input back.
Bytes reversedWords(Bytes bytes) {
    for (auto word = bytes.begin(); word != bytes.end(); word += 4)
        std::reverse(word, word + 4);
    return bytes;
}

// Works in place on whole 16-byte blocks. ECB takes no initialisation vector, and without a final
// call no padding block is added, so the size stays the same.
Bytes textbookEncrypt(const EVP_CIPHER* cipher, const Bytes& key, Bytes bytes) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int written = 0;
    EVP_EncryptInit_ex(context.get(), cipher, nullptr, key.data(), nullptr);
    EVP_EncryptUpdate(context.get(), bytes.data(), &written, bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

TEST(AssetCipher, TurnsTheKnownBlock) {
    // The AES standard's 128-bit example with each word reversed: the key bytes 3, 2, 1, 0 stand
    // for 00 01 02 03, and the result's d8 e0 c4 69 for 69 c4 e0 d8.
    const AesBlock key{3, 2, 1, 0, 7, 6, 5, 4, 0xb, 0xa, 9, 8, 0xf, 0xe, 0xd, 0xc};
    AesBlock block{0x33, 0x22, 0x11, 0x00, 0x77, 0x66, 0x55, 0x44,
                   0xbb, 0xaa, 0x99, 0x88, 0xff, 0xee, 0xdd, 0xcc};
    AesKeySchedule schedule{};
    ASSERT_TRUE(aesSetKey(key.data(), 16, AesEncrypt, schedule));
    ASSERT_TRUE(aesEncryptBlock(block.data(), block.data(), schedule));
    EXPECT_EQ(block, (AesBlock{0xd8, 0xe0, 0xc4, 0x69, 0x30, 0x04, 0x7b, 0x6a, 0x80, 0xb7, 0xcd, 0xd8, 0x5a,
                               0xc5, 0xb4, 0x70}));

    EXPECT_FALSE(aesDecryptBlock(block.data(), block.data(), schedule)) << "that half was not built";
    // A key has 16, 24 or 32 bytes. The refusal of 20 also clears the flags, so the half built
    // earlier no longer counts as ready.
    EXPECT_FALSE(aesSetKey(key.data(), 20, AesEncrypt, schedule));
    EXPECT_EQ(schedule.flags, 0);
}

TEST(AssetCipher, IsAesWithReversedWordsForEveryKeyLength) {
    for (const EVP_CIPHER* cipher : {EVP_aes_128_ecb(), EVP_aes_192_ecb(), EVP_aes_256_ecb()}) {
        // 4096 bytes are 256 whole blocks, which leaves no tail for the mask and lets the result
        // be compared with plain ECB.
        const Bytes key = noise(EVP_CIPHER_key_length(cipher)), plain = noise(4096);
        AesKeySchedule schedule{};
        ASSERT_TRUE(aesSetKey(key.data(), key.size(), AesEncrypt | AesDecrypt, schedule));
        Bytes bytes = plain;
        aesEncryptBuffer(schedule, bytes, {});
        EXPECT_EQ(reversedWords(bytes), textbookEncrypt(cipher, reversedWords(key), reversedWords(plain)));
        aesDecryptBuffer(schedule, bytes, {});
        EXPECT_EQ(bytes, plain);
    }
}

TEST(AssetFiles, AnyRangeReadsAsPlaintext) {
    // Four whole blocks and a tail of 6 make 70 bytes, so the ranges below start and end within
    // blocks, on their borders and in the tail.
    const Bytes plain = noise(4 * aesBlockSize + 6);
    test::putAssetFile("ranges.bin", plain);
    const auto close = [](crt::File* file) { crt::fclose(file); };
    const std::unique_ptr<crt::File, decltype(close)> file(crt::fopen(gamePath("ranges.bin").c_str(), "rb"));
    Bytes out;
    const auto read = [&](uint32_t at, uint32_t size) {
        uint32_t count = 0;
        // Keeps at least one byte, so that a read of size 0 still passes a real buffer and is
        // refused for its size.
        out.assign(std::max(size, 1u), 0);
        crt::fseek(file.get(), at, SEEK_SET);
        return aesReadDecrypt(out.data(), size, file.get(), &app().cipher.decryption, count);
    };
    for (uint32_t at = 0; at < plain.size(); ++at)
        for (uint32_t size = 1; at + size <= plain.size(); ++size) {
            ASSERT_EQ(read(at, size), CipherResult::ok);
            ASSERT_EQ(out, Bytes(plain.begin() + at, plain.begin() + at + size))
                << size << " bytes at " << at;
        }

    // Bytes 30 to 59 lie in the blocks from 16 to 64, and whole blocks are read, so the file
    // stands at 64.
    read(30, 30);
    EXPECT_EQ(crt::ftell(file.get()), 64);
    // 30 + 41 = 71 is one byte more than the file has. The position is then 16, the start of the
    // block that holds byte 30.
    EXPECT_EQ(read(30, 41), CipherResult::readPastEnd);
    EXPECT_EQ(crt::ftell(file.get()), 16);
    EXPECT_EQ(read(0, 0), CipherResult::readBadArgument);
}

TEST(AssetFiles, ALongReadGoesByPiecesAndEndsAtItsLastBlock) {
    const Bytes plain = noise(3 * 4096 + 10);
    test::putAssetFile("long.bin", plain);
    const auto close = [](crt::File* file) { crt::fclose(file); };
    const std::unique_ptr<crt::File, decltype(close)> file(crt::fopen(gamePath("long.bin").c_str(), "rb"));
    // A range that ends among whole blocks leaves the file at the end of its last block: 4090 +
    // 4106 = 8196 rounds up to 8208. One that ends in the tail, which starts at 12288, stops
    // exactly there, as 12293 does.
    for (const auto& [at, size, endsAt] : {std::tuple{5u, 3 * 4096u, 3 * 4096 + 5},
                                           {4090u, 4106u, 8208},
                                           {0u, 3 * 4096u + 10, 3 * 4096 + 10}}) {
        Bytes out(size);
        uint32_t count = 0;
        crt::fseek(file.get(), at, SEEK_SET);
        ASSERT_EQ(aesReadDecrypt(out.data(), size, file.get(), &app().cipher.decryption, count),
                  CipherResult::ok);
        EXPECT_EQ(count, size);
        EXPECT_EQ(out, Bytes(plain.begin() + at, plain.begin() + at + size)) << size << " bytes at " << at;
        EXPECT_EQ(crt::ftell(file.get()), endsAt);
    }
}

TEST(AssetFiles, EncryptingKeepsABackupAndOnlyMasksTheTail) {
    const Bytes plain = noise(20);
    startAssetCipher();
    test::putGameFile("note.bin", plain);
    FixedText<260> backup{};
    ASSERT_EQ(aesEncryptFile("note.bin", assetKey->data(), &backup), CipherResult::ok);
    EXPECT_EQ(backup.view(), "note.bin.bak");
    EXPECT_EQ(readGameFile(backup), plain);
    EXPECT_EQ(readAssetFile("note.bin"), plain);
    // Of 20 bytes, 16 form a block and 4 the tail, so byte 17 is the tail's second and is combined
    // with mask byte 1.
    EXPECT_EQ(readGameFile("note.bin")->at(17), plain[17] ^ (*assetMask)[1]);

    // 130 + 1 + 130 = 261 characters do not fit the 260 of the backup's name. The file must then
    // stay as it was, since it would have no backup.
    const std::string longPath = std::string(130, 'a') + "/" + std::string(130, 'b');
    test::putGameFile(longPath, plain);
    EXPECT_EQ(aesEncryptFile(longPath.c_str(), assetKey->data(), &backup), CipherResult::fileBackupFailed);
    EXPECT_EQ(readGameFile(longPath), plain);
    EXPECT_EQ(aesEncryptFile("absent.bin", assetKey->data(), &backup), CipherResult::fileNotOpened);
}

TEST(AssetKeys, ComeFromTheSettings) {
    // Read before the settings are written, to have the fallback values for comparison.
    const AssetKeys defaults = readAssetKeys();
    writeSetting("Keys", "asset", "000102030405060708090A0b0c0d0eFF");
    // The final g is no hex digit, so the whole mask falls back to its default, while the key, in
    // mixed case, is accepted.
    writeSetting("Keys", "asset_mask", "000102030405060708090a0b0c0d0e0g");
    const AssetKeys keys = readAssetKeys();
    EXPECT_EQ(keys.key, (AesBlock{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255}));
    EXPECT_EQ(keys.mask, defaults.mask);
    EXPECT_THAT(test::logText(), testing::HasSubstr("asset_mask is not 32 hex digits"));
}

}  // namespace
}  // namespace vantorel
