#pragma once

#include "client/host/record.h"

namespace vantorel {

// The decryption schedule lies on a two-byte boundary: index its words, take no pointer to them.
#pragma pack(push, 2)

struct AesKeySchedule {
    uint32_t encryptKeys[64];
    uint32_t decryptKeys[64];  ///< For the equivalent inverse cipher, in the order of encryptKeys.
    uint32_t keyWords;         ///< 4, 6 or 8.
    uint32_t rounds;           ///< 10, 12 or 14.
    uint8_t flags;             ///< Bit 0: encryptKeys are present; bit 1: decryptKeys are.
    CLIENT_GAP(521, 524);
};

/// The key of the encrypted asset files and its two schedules.
struct AssetCipher {
    uint8_t key[16];
    AesKeySchedule encryption;
    CLIENT_GAP(79604, 79630);
    AesKeySchedule decryption;
};

#pragma pack(pop)

}  // namespace vantorel
