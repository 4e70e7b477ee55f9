/*
 * Makes session keys and turns RSA public keys and encrypted session keys into blobs and back,
 * each blob a fixed 12-byte header with numbers behind it. The os functions hold big numbers in
 * the opposite byte order to the blobs, so they are reversed at each crossing. In an exchange one
 * side sends publicKeyBlob, the other parses it and answers with sessionKeyBlob, and the first
 * recovers the key with parseSessionKeyBlob and its key pair.
 */
#include "wire/keys.h"

#include "os/rc4.h"

#include <algorithm>
#include <cstring>

namespace vantorel::wire {
namespace {

constexpr std::array<uint8_t, 12> publicKeyHeader{6, 2, 0, 0, 0, 0xa4, 0, 0, 'R', 'S', 'A', '1'};
constexpr std::array<uint8_t, 12> sessionKeyHeader{1, 2, 0, 0, 1, 0x68, 0, 0, 0, 0xa4, 0, 0};

constexpr size_t shortestSessionKey = 5;
constexpr size_t longestSessionKey = 16;
constexpr uint32_t largestModulusBits = 4096;

// Copied to and from the blob as raw memory, so the order and width of these two fields are part
// of the format.
struct KeyNumbers {
    uint32_t bits;
    uint32_t exponent;
};

bool startsWith(ByteSpan blob, ByteSpan header) {
    return blob.size() >= header.size() && std::ranges::equal(blob.first(header.size()), header);
}

/// Blobs hold big numbers with the least significant byte first.
Bytes reversed(ByteSpan number) {
    return {number.rbegin(), number.rend()};
}

Bytes joined(std::initializer_list<ByteSpan> pieces) {
    Bytes blob;
    for (const ByteSpan piece : pieces)
        blob.insert(blob.end(), piece.begin(), piece.end());
    return blob;
}

}  // namespace

SessionKey randomSessionKey(uint32_t bits) {
    // 40 bits make 5 bytes and 128 make 16.
    SessionKey key(bits / 8);
    os::randomBytes(key);
    return key;
}

SessionKey sessionKeyFromSeed(ByteSpan seed) {
    // Equal seeds give equal keys, of 16 bytes whatever the length of the seed.
    const os::Md5Digest digest = os::md5(seed);
    return {digest.begin(), digest.end()};
}

Bytes publicKeyBlob(const os::RsaPublicKey& key) {
    const KeyNumbers numbers{static_cast<uint32_t>(key.modulus.size() * 8), key.exponent};
    const ByteSpan numberBytes(reinterpret_cast<const uint8_t*>(&numbers), sizeof numbers);
    // The temporary from reversed lives until joined has returned, which is long enough since
    // joined copies the pieces.
    return joined({publicKeyHeader, numberBytes, reversed(key.modulus)});
}

std::optional<os::RsaPublicKey> parsePublicKeyBlob(ByteSpan blob) {
    KeyNumbers numbers;
    // 12 bytes of header and 8 of numbers put the modulus at offset 20.
    constexpr size_t modulusStart = publicKeyHeader.size() + sizeof numbers;
    if (!startsWith(blob, publicKeyHeader) || blob.size() <= modulusStart)
        return std::nullopt;
    std::memcpy(&numbers, &blob[publicKeyHeader.size()], sizeof numbers);
    const ByteSpan modulus = blob.subspan(modulusStart);
    // The stated bits must match the bytes that are left: 1024 bits need exactly 128, so a cut or
    // padded blob is refused.
    if (numbers.bits > largestModulusBits || modulus.size() * 8 != numbers.bits)
        return std::nullopt;
    return os::RsaPublicKey{reversed(modulus), numbers.exponent};
}

std::optional<Bytes> sessionKeyBlob(const SessionKey& key, const os::RsaPublicKey& receiver) {
    const auto cipher = os::rsaEncrypt(receiver, key);
    if (!cipher)
        return std::nullopt;
    return joined({sessionKeyHeader, reversed(*cipher)});
}

std::optional<SessionKey> parseSessionKeyBlob(ByteSpan blob, const os::RsaKeyPair& receiver) {
    if (!startsWith(blob, sessionKeyHeader))
        return std::nullopt;
    auto key = receiver.decrypt(reversed(blob.subspan(sessionKeyHeader.size())));
    // The length comes from the sender. An empty key would also count as no key at all in Cipher.
    if (!key || key->size() < shortestSessionKey || key->size() > longestSessionKey)
        return std::nullopt;
    return key;
}

void rc4(ByteSpan key, std::span<uint8_t> text) {
    os::rc4(key, text);
}

}  // namespace vantorel::wire
