// The key exchange: the client sends its RSA public key, the server answers with an RC4 session
// key encrypted for it.
#pragma once

#include <optional>
#include <vector>

#include "os/crypto.h"
#include "wire/protocol.h"

namespace vantorel::wire {

inline constexpr int exchangeKeyBits = 1024;

/// An RC4 key of 5 to 16 bytes.
using SessionKey = Bytes;

/// `bits` is a multiple of 8 from 40 to 128.
SessionKey randomSessionKey(uint32_t bits);

/// The key that two peers derive from the seed that the server gave both.
SessionKey sessionKeyFromSeed(ByteSpan seed);

Bytes publicKeyBlob(const os::RsaPublicKey& key);
std::optional<os::RsaPublicKey> parsePublicKeyBlob(ByteSpan blob);

std::optional<Bytes> sessionKeyBlob(const SessionKey& key, const os::RsaPublicKey& receiver);
std::optional<SessionKey> parseSessionKeyBlob(ByteSpan blob, const os::RsaKeyPair& receiver);

/// Encrypts or decrypts in place, from the start of the key stream. The key is not empty.
void rc4(ByteSpan key, std::span<uint8_t> text);

}  // namespace vantorel::wire
