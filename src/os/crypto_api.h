#pragma once

// The system's cryptographic service provider, as its handles and blobs work: keys never leave it but as
// blobs, and every call answers false or null with the reason in `cryptoLastError()`. On Windows these are
// the system's own calls; elsewhere a layer of ours keeps the same formats, lengths and error numbers.

#include <cstdint>

namespace vantorel::os::crypto {

struct Provider;
struct Key;
struct Hash;

enum : uint32_t {
    verifyContext = 0xf0000000,  ///< Keys in memory only, none stored for the user.
    newKeySet = 0x8,
    exportable = 0x1,
};

enum class Algorithm : uint32_t { keyExchange = 1, rc4 = 0x6801, md5 = 0x8003 };
enum class BlobType : uint32_t { simple = 1, publicKey = 6 };

enum : uint32_t {
    errorInvalidHandle = 6,
    errorMoreData = 234,
    badData = 0x80090005,
    badKey = 0x80090003,
    badFlags = 0x80090009,
    badProvider = 0x80090013,
    badAlgorithm = 0x80090008,
    badType = 0x8009000a,
    noKey = 0x8009000d,
    failure = 0x80090020,
};

uint32_t lastError();
void setLastError(uint32_t error);

/// The provider of that name, of the full RSA kind.
Provider* acquireContext(const char16_t* name, uint32_t flags);
void releaseContext(Provider* provider);

/// The length in bits is in the high 16 bits of `flags`; 0 is the provider's default.
Key* generateKey(Provider* provider, Algorithm algorithm, uint32_t flags);
/// The provider's key-exchange pair, once made.
Key* userKey(Provider* provider);
/// With a null `data`, tells the length that the blob needs.
bool exportKey(Key* key, BlobType type, uint8_t* data, uint32_t& length);
/// A session key encrypted for `privateKey`, or a public key without one.
Key* importKey(Provider* provider, const uint8_t* blob, uint32_t length, Key* privateKey, uint32_t flags);
void destroyKey(Key* key);

Hash* createHash(Provider* provider, Algorithm algorithm);
bool hashData(Hash* hash, const uint8_t* data, uint32_t length);
/// A key of the provider's default length from the hash's value.
Key* deriveKey(Provider* provider, Algorithm algorithm, Hash* hash, uint32_t flags);
void destroyHash(Hash* hash);

/// In place, each call as the last of its stream, so every call starts the key stream afresh. With a null
/// `data`, tells the length that the output needs.
bool encrypt(Key* key, uint8_t* data, uint32_t& length, uint32_t bufferLength);
bool decrypt(Key* key, uint8_t* data, uint32_t& length);

}  // namespace vantorel::os::crypto
