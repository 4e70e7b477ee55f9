#pragma once

#include "os/bytes.h"
#include "os/crypto.h"

#include <string>

/// ECDSA on P-256 over SHA-256. A public key is X then Y and a signature r then s, each 32 bytes with the
/// most significant first.
namespace vantorel::os {

inline constexpr size_t publicKeySize = 64;
inline constexpr size_t signatureSize = 64;

bool verifySignature(ByteSpan publicKey, ByteSpan data, ByteSpan signature);

/// Reads the file in pieces. Empty unless all of it could be read.
std::optional<Sha256Digest> sha256File(const std::string& path);

/// Copies share the key.
class SigningKey {
public:
    static SigningKey generate();
    /// Empty unless the text holds a private P-256 key.
    static std::optional<SigningKey> fromPem(std::string_view text);

    Bytes publicKey() const;
    Bytes sign(ByteSpan data) const;

private:
    struct Key;
    explicit SigningKey(std::shared_ptr<const Key> key) : key_(std::move(key)) {}

    std::shared_ptr<const Key> key_;
};

}  // namespace vantorel::os
