// Messages that wrap another message: encrypted and compressed ones.
#pragma once

#include "os/bytes.h"
#include "wire/keys.h"

namespace vantorel::wire {

/// The encryption between two hosts. Reliable messages are counted in each direction, so that
/// none can be replayed or dropped unnoticed.
class Cipher {
public:
    Cipher() = default;
    explicit Cipher(SessionKey key) : key_(std::move(key)) {}

    bool hasKey() const { return !key_.empty(); }

    /// The message in its encrypted envelope. Needs a key.
    Bytes seal(ByteSpan message, bool reliable);

    /// The message inside an encrypted or compressed envelope. Empty when the envelope is
    /// damaged, out of order, or would unpack to more than `maxLength` bytes.
    std::optional<Bytes> open(ByteSpan envelope, size_t maxLength);

private:
    std::optional<Bytes> decrypt(ByteReader& body, bool reliable);

    SessionKey key_;
    uint16_t sealed_ = 0;
    uint16_t opened_ = 0;
};

/// The message inside a compressed envelope; the reader stands behind the envelope's type.
std::optional<Bytes> decompress(ByteReader& body, size_t maxLength);

constexpr bool isEnvelope(MessageType type) {
    return type == MessageType::encryptedReliable || type == MessageType::encryptedUnreliable ||
           type == MessageType::compressed;
}

/// A message is at most compressed and then encrypted.
inline constexpr int maxEnvelopeDepth = 2;

}  // namespace vantorel::wire
