#pragma once

#include "client/state/asset_cipher.h"

#include <array>
#include <cstdint>
#include <span>

// AES with the bytes of every 32-bit word of key, input and output reversed. Stored assets depend
// on that order, so a textbook AES does not read them.
namespace vantorel {

inline constexpr uint32_t aesBlockSize = 16;
using AesBlock = std::array<uint8_t, aesBlockSize>;

/// The halves of a schedule: bits of `AesKeySchedule::flags` and of the mode of `aesSetKey`.
enum AesMode : uint32_t { AesEncrypt = 1, AesDecrypt = 2 };

/// Builds the halves that `mode` names from a key of 16, 24 or 32 bytes.
bool aesSetKey(const uint8_t* key, uint32_t keyLength, uint32_t mode, AesKeySchedule& schedule);

/// Turns plain round keys in the decryption half into those of the equivalent inverse cipher.
void aesInverseKeys(AesKeySchedule& schedule);

/// These leave the output alone and answer false when the schedule lacks the half they need.
bool aesEncryptBlock(const uint8_t* input, uint8_t* output, const AesKeySchedule& schedule);
bool aesDecryptBlock(const uint8_t* input, uint8_t* output, const AesKeySchedule& schedule);

/// Converts each whole block by itself, in place; the bytes left over are only XORed with the mask.
void aesEncryptBuffer(const AesKeySchedule& schedule, std::span<uint8_t> bytes, const AesBlock& mask);
void aesDecryptBuffer(const AesKeySchedule& schedule, std::span<uint8_t> bytes, const AesBlock& mask);

}  // namespace vantorel
