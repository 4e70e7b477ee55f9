// The connection's keys, and the envelopes that a message can travel in: compressed, then encrypted.
#pragma once

#include "larkmoor/netlib/base/errors.h"
#include "larkmoor/netlib/base/message.h"
#include "wire/keys.h"

namespace vantorel::larkmoor::Tolva {

struct CCrypto {
    /// Throws for a length that is not 40 to 128 bits in whole bytes.
    static wire::SessionKey CreateSessionKey(uint32_t bits);
    /// The process's one key pair, which is made when it is first asked for.
    static const os::RsaKeyPair& GetOrCreateUserKey();
    /// The key that two peers derive from the same bytes.
    static wire::SessionKey HashToSessionKey(ByteSpan bytes) { return wire::sessionKeyFromSeed(bytes); }
    /// Answers the error's comment, or nothing when `key` has been set. Throws without a private key.
    static std::optional<std::string> DecryptSessionKeyByPrivateKey(wire::SessionKey& key, ByteSpan blob,
                                                                    const os::RsaKeyPair* privateKey);
};

/// The encryption towards one host. Reliable messages are counted, so none can be replayed or left out.
struct HostCipher {
    /// The most that an envelope adds to a message.
    static constexpr int32_t overhead = 9;

    /// Needs a key.
    CMessage EncryptMessage(ByteSpan message, bool reliable, uint8_t mode);
    /// `body` follows the envelope's type. On failure `fault` says why, unless the envelope is just cut
    /// short.
    std::optional<CMessage> DecryptMessage(ByteReader& body, bool reliable, std::string& fault);

    /// The count that the next reliable message carries.
    uint16_t NextEncryptCount() { return m_encryptCount++; }
    /// The count that the next reliable message from the host must carry.
    uint16_t GetExpectedDecryptCount() const { return m_decryptCount; }
    void IncreaseDecryptCount() { ++m_decryptCount; }

    wire::SessionKey m_key;
    uint16_t m_encryptCount = 0;
    uint16_t m_decryptCount = 0;
};

/// Empty when compressing would not pay, and on failure, which sets `zlibError`.
std::optional<CMessage> CompressMessage(ByteSpan message, int& zlibError);
/// `body` follows the envelope's type.
std::optional<CMessage> DecompressMessage(ByteReader& body, int32_t maxLength);

}  // namespace vantorel::larkmoor::Tolva
