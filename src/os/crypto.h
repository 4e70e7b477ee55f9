#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vantorel::os {

/// Fills the buffer with bytes that are fit for keys.
void randomBytes(std::span<uint8_t> buffer);

using Md5Digest = std::array<uint8_t, 16>;
using Sha256Digest = std::array<uint8_t, 32>;

Md5Digest md5(std::span<const uint8_t> bytes);
Sha256Digest sha256(std::span<const uint8_t> bytes);

struct RsaPublicKey {
    std::vector<uint8_t> modulus;  ///< Most significant byte first.
    uint32_t exponent = 0;

    bool operator==(const RsaPublicKey&) const = default;
};

/// RSA encryption with PKCS#1 v1.5 padding. Empty for an unusable key or too long a text.
std::optional<std::vector<uint8_t>> rsaEncrypt(const RsaPublicKey& key, std::span<const uint8_t> plain);

/// A private RSA key with the exponent 65537. Copies share the key.
class RsaKeyPair {
public:
    static std::optional<RsaKeyPair> generate(int bits);

    RsaPublicKey publicKey() const;
    /// Undoes `rsaEncrypt`. Empty when the text was not encrypted for this key.
    std::optional<std::vector<uint8_t>> decrypt(std::span<const uint8_t> cipher) const;

private:
    struct Key;
    explicit RsaKeyPair(std::shared_ptr<const Key> key) : key_(std::move(key)) {}

    std::shared_ptr<const Key> key_;
};

}  // namespace vantorel::os
