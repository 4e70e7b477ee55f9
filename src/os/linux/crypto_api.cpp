/*
 * Offers keys, hashes and RC4 through opaque pointers, with everything kept in memory. In a key
 * exchange the caller acquires a provider, generates a pair, exports its public half as a blob and
 * imports the RC4 key that was encrypted with it; an RC4 key can also be random or derived from
 * hashed data. The caller gives each object back through its matching release or destroy function.
 * A failure returns null or false and leaves an error code for the calling thread, which a later
 * success does not clear.
 */
#include "os/crypto_api.h"

#include "os/crypto.h"
#include "os/rc4.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vantorel::os::crypto {

/// The provider of the strongest RSA and RC4 keys that every system has: keys in memory, and the one
/// key-exchange pair of the process once it is made.
struct Provider {
    // Shared with the keys handed out, so they keep working after the provider is released or
    // makes another pair.
    std::shared_ptr<const RsaKeyPair> exchangePair;
};

// Holds either a secret or a pair; encrypt and decrypt recognise an RSA key by its empty secret.
struct Key {
    /// The bytes of an RC4 key, or none for an RSA key.
    std::vector<uint8_t> secret;
    std::shared_ptr<const RsaKeyPair> pair;
    bool exportable = false;
};

// Gathers the input itself; the digest is computed only in deriveKey, which leaves the data as it
// was.
struct Hash {
    std::vector<uint8_t> data;
};

namespace {

thread_local uint32_t theLastError = 0;

constexpr std::u16string_view providerName = u"Microsoft Enhanced Cryptographic Provider v1.0";
constexpr uint32_t defaultExchangeBits = 1024;
constexpr uint32_t defaultRc4Bits = 128;
constexpr uint32_t shortestRc4Bits = 40;

constexpr std::array<uint8_t, 12> publicKeyHeader{6, 2, 0, 0, 0, 0xa4, 0, 0, 'R', 'S', 'A', '1'};
constexpr std::array<uint8_t, 12> simpleBlobHeader{1, 2, 0, 0, 1, 0x68, 0, 0, 0, 0xa4, 0, 0};

template <class Result>
Result* failed(uint32_t error) {
    theLastError = error;
    return nullptr;
}

bool fails(uint32_t error) {
    theLastError = error;
    return false;
}

/// The length asked for in the high half of the flags, or the default; 0 when the provider has none such.
uint32_t rc4Bits(uint32_t flags) {
    // Flags of 0x00380000 ask for 56 bits, a 7-byte key; 0x00290000 asks for 41, which is no whole
    // number of bytes and gives 0.
    const uint32_t bits = flags >> 16;
    if (bits == 0)
        return defaultRc4Bits;
    return bits >= shortestRc4Bits && bits <= defaultRc4Bits && bits % 8 == 0 ? bits : 0;
}

void appendLittleEndian(std::vector<uint8_t>& blob, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back(static_cast<uint8_t>(value >> shift));
}

std::vector<uint8_t> publicKeyBlob(const RsaPublicKey& key) {
    std::vector<uint8_t> blob(publicKeyHeader.begin(), publicKeyHeader.end());
    appendLittleEndian(blob, static_cast<uint32_t>(key.modulus.size() * 8));
    appendLittleEndian(blob, key.exponent);
    // The blob wants the least significant byte first, while the key keeps the most significant
    // first. A 1024-bit modulus makes a blob of 12 + 4 + 4 + 128 = 148 bytes.
    blob.insert(blob.end(), key.modulus.rbegin(), key.modulus.rend());
    return blob;
}

}  // namespace

uint32_t lastError() {
    return theLastError;
}
void setLastError(uint32_t error) {
    theLastError = error;
}

Provider* acquireContext(const char16_t* name, uint32_t flags) {
    // Null is tested first because the comparison builds a string view, which must not be made
    // from null.
    if (!name || name != providerName)
        return failed<Provider>(badProvider);
    if ((flags & verifyContext) == 0)
        return failed<Provider>(badFlags);
    return new Provider;
}

void releaseContext(Provider* provider) {
    delete provider;
}

Key* generateKey(Provider* provider, Algorithm algorithm, uint32_t flags) {
    if (!provider)
        return failed<Key>(errorInvalidHandle);
    auto key = std::make_unique<Key>();
    key->exportable = (flags & exportable) != 0;
    if (algorithm == Algorithm::rc4) {
        const uint32_t bits = rc4Bits(flags);
        if (bits == 0)
            return failed<Key>(badFlags);
        key->secret.resize(bits / 8);
        randomBytes(key->secret);
    } else if (algorithm == Algorithm::keyExchange) {
        const uint32_t bits = flags >> 16 ? flags >> 16 : defaultExchangeBits;
        auto pair = RsaKeyPair::generate(static_cast<int>(bits));
        if (!pair)
            return failed<Key>(badFlags);
        // Replaces an earlier pair of this provider; keys that hold the earlier one keep it alive.
        key->pair = provider->exchangePair = std::make_shared<const RsaKeyPair>(std::move(*pair));
    } else {
        return failed<Key>(badAlgorithm);
    }
    return key.release();
}

Key* userKey(Provider* provider) {
    if (!provider)
        return failed<Key>(errorInvalidHandle);
    if (!provider->exchangePair)
        return failed<Key>(noKey);
    // A new object for each call, sharing the pair, so destroying it leaves the provider's pair in
    // place.
    return new Key{.pair = provider->exchangePair, .exportable = true};
}

bool exportKey(Key* key, BlobType type, uint8_t* data, uint32_t& length) {
    if (!key)
        return fails(errorInvalidHandle);
    if (type != BlobType::publicKey || !key->pair)
        return fails(badType);
    const std::vector<uint8_t> blob = publicKeyBlob(key->pair->publicKey());
    // The caller's room is saved before length is overwritten with the needed size. That size is
    // reported even when data is null or the room is too small, so a caller can ask first and then
    // allocate.
    const uint32_t room = length;
    length = static_cast<uint32_t>(blob.size());
    if (!data)
        return true;
    if (room < blob.size())
        return fails(errorMoreData);
    std::ranges::copy(blob, data);
    return true;
}

Key* importKey(Provider* provider, const uint8_t* blob, uint32_t length, Key* privateKey, uint32_t flags) {
    if (!provider)
        return failed<Key>(errorInvalidHandle);
    // The length is tested first so that the comparison does not read past a short blob.
    if (length < simpleBlobHeader.size() ||
        !std::equal(simpleBlobHeader.begin(), simpleBlobHeader.end(), blob))
        return failed<Key>(badData);
    if (!privateKey || !privateKey->pair)
        return failed<Key>(badKey);
    // Read backwards from the blob's end to just after the header, as decryption wants the most
    // significant byte first. A blob of 140 bytes leaves 128 of cipher.
    const std::vector<uint8_t> cipher(std::reverse_iterator(blob + length),
                                      std::reverse_iterator(blob + simpleBlobHeader.size()));
    auto secret = privateKey->pair->decrypt(cipher);
    // Accepts secrets of 5 to 16 bytes; the length comes from the decrypted data, not from the
    // flags.
    if (!secret || secret->size() * 8 < shortestRc4Bits || secret->size() * 8 > defaultRc4Bits)
        return failed<Key>(badData);
    return new Key{.secret = std::move(*secret), .exportable = (flags & exportable) != 0};
}

void destroyKey(Key* key) {
    delete key;
}

Hash* createHash(Provider* provider, Algorithm algorithm) {
    if (!provider)
        return failed<Hash>(errorInvalidHandle);
    if (algorithm != Algorithm::md5)
        return failed<Hash>(badAlgorithm);
    return new Hash;
}

bool hashData(Hash* hash, const uint8_t* data, uint32_t length) {
    if (!hash)
        return fails(errorInvalidHandle);
    hash->data.insert(hash->data.end(), data, data + length);
    return true;
}

Key* deriveKey(Provider* provider, Algorithm algorithm, Hash* hash, uint32_t flags) {
    if (!provider || !hash)
        return failed<Key>(errorInvalidHandle);
    if (algorithm != Algorithm::rc4)
        return failed<Key>(badAlgorithm);
    const uint32_t bits = rc4Bits(flags);
    if (bits == 0)
        return failed<Key>(badFlags);
    const Md5Digest digest = md5(hash->data);
    // Takes the front of the digest: 40 bits use its first 5 bytes, and 128 bits use all 16, so
    // the range cannot run past its end.
    return new Key{.secret = {digest.begin(), digest.begin() + bits / 8},
                   .exportable = (flags & exportable) != 0};
}

void destroyHash(Hash* hash) {
    delete hash;
}

bool encrypt(Key* key, uint8_t* data, uint32_t& length, uint32_t bufferLength) {
    if (!key)
        return fails(errorInvalidHandle);
    if (key->secret.empty())
        return fails(badKey);
    // A stream cipher: the output is as long as the input.
    if (!data)
        return true;
    if (bufferLength < length)
        return fails(errorMoreData);
    rc4(key->secret, {data, length});
    return true;
}

bool decrypt(Key* key, uint8_t* data, uint32_t& length) {
    if (!key)
        return fails(errorInvalidHandle);
    if (key->secret.empty())
        return fails(badKey);
    // RC4 combines the data with its key stream by exclusive or, so the same call that encrypts
    // also decrypts, in place and without changing the length.
    rc4(key->secret, {data, length});
    return true;
}

}  // namespace vantorel::os::crypto
