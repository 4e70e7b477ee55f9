/*
 * Computes SHA-256 digests of files and makes and checks ECDSA signatures on the P-256 curve
 * through the system's cryptography. A key is generated, or read from PEM text: the text is
 * decoded, searched for the key's numbers and repacked as the system's key blob. Signing and
 * checking both work on the digest of the data, and keys and signatures cross the interface as
 * plain numbers without DER around them. Checking a signature, hashing a file and reading a key
 * report failure in their result, while generating, exporting and signing throw.
 */
#include "os/signatures.h"

#include "os/windows/hashing.h"
#include "os/windows/system.h"

#include <wincrypt.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vantorel::os {
namespace {

// P-256 numbers have 256 bits, so a public point takes 64 bytes and a point with its private
// number 96.
constexpr size_t numberSize = 32;
constexpr DWORD hashedPieceSize = 65536;

/// For signing keys, which live as long as their objects and need their algorithm all that time.
BCRYPT_ALG_HANDLE ecdsa() {
    static const BCRYPT_ALG_HANDLE opened = algorithm(BCRYPT_ECDSA_P256_ALGORITHM);
    return opened;
}

void require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("the system cannot sign");
}

/// The system's key blob: a header, then the numbers that it names, each most significant byte first.
Bytes keyBlob(ULONG magic, ByteSpan numbers) {
    // The header gives the size of one number, not of them all: with its 8 bytes a public blob has
    // 72 bytes and a private one 104.
    const BCRYPT_ECCKEY_BLOB header{magic, ULONG(numberSize)};
    Bytes blob(sizeof header + numbers.size());
    std::memcpy(blob.data(), &header, sizeof header);
    std::ranges::copy(numbers, blob.begin() + sizeof header);
    return blob;
}

BCRYPT_KEY_HANDLE importKey(BCRYPT_ALG_HANDLE provider, const wchar_t* type, const Bytes& blob) {
    BCRYPT_KEY_HANDLE key = nullptr;
    // Negative status values are failures. The caller owns the key that is returned and must
    // destroy it.
    if (BCryptImportKeyPair(provider, nullptr, type, &key, const_cast<PUCHAR>(blob.data()),
                            ULONG(blob.size()), 0) < 0)
        return nullptr;
    return key;
}

/// The bytes that follow the first place where `marker` stands, if `count` of them follow.
std::optional<ByteSpan> after(ByteSpan der, ByteSpan marker, size_t count) {
    const auto found = std::ranges::search(der, marker);
    if (found.empty() || size_t(der.end() - found.end()) < count)
        return std::nullopt;
    return ByteSpan(found.end(), count);
}

/// The private number and the public point of a P-256 key, from its PKCS#8 or SEC 1 encoding. Keys
/// without their public point are not read: the system cannot derive it.
std::optional<Bytes> privateNumbers(ByteSpan der) {
    static constexpr uint8_t curve[] = {0x06, 0x08, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x03, 0x01, 0x07};
    static constexpr uint8_t version1Secret[] = {0x02, 0x01, 0x01, 0x04, 0x20};
    static constexpr uint8_t uncompressedPoint[] = {0x03, 0x42, 0x00, 0x04};
    const auto secret = after(der, version1Secret, numberSize);
    const auto point = after(der, uncompressedPoint, 2 * numberSize);
    // The curve is checked for presence alone; the other two markers locate the numbers.
    if (!after(der, curve, 0) || !secret || !point)
        return std::nullopt;
    // The system's blob wants the public point before the private number.
    Bytes numbers(point->begin(), point->end());
    numbers.insert(numbers.end(), secret->begin(), secret->end());
    return numbers;
}

std::optional<Bytes> fromBase64(std::string_view text) {
    DWORD size = 0;
    // The first call measures and the second decodes. This format expects the PEM header and
    // footer lines around the text.
    if (!CryptStringToBinaryA(text.data(), DWORD(text.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                              nullptr, nullptr))
        return std::nullopt;
    Bytes bytes(size);
    if (!CryptStringToBinaryA(text.data(), DWORD(text.size()), CRYPT_STRING_BASE64HEADER, bytes.data(), &size,
                              nullptr, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace

bool verifySignature(ByteSpan publicKey, ByteSpan data, ByteSpan signature) try {
    // The key blob's header promises two numbers of 32 bytes, so other sizes are turned away
    // before one is built.
    if (publicKey.size() != publicKeySize || signature.size() != signatureSize)
        return false;
    // Hashing can throw, so it comes before there is a key to destroy.
    Sha256Digest digest = sha256(data);
    const Algorithm provider(BCRYPT_ECDSA_P256_ALGORITHM);
    const BCRYPT_KEY_HANDLE key =
        importKey(provider.get(), L"ECCPUBLICBLOB", keyBlob(BCRYPT_ECDSA_PUBLIC_P256_MAGIC, publicKey));
    if (!key)
        return false;
    const bool valid =
        BCryptVerifySignature(key, nullptr, digest.data(), ULONG(digest.size()),
                              const_cast<PUCHAR>(signature.data()), ULONG(signature.size()), 0) == 0;
    // Destroyed by hand before the provider, which closes on return.
    BCryptDestroyKey(key);
    return valid;
} catch (const std::runtime_error&) {
    return false;  // No digest of the data.
}

std::optional<Sha256Digest> sha256File(const std::string& path) try {
    const OwnedHandle file(CreateFileW(wide(path).c_str(), GENERIC_READ, readerSharing, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return std::nullopt;
    const Algorithm provider(BCRYPT_SHA256_ALGORITHM);
    Hash hash(provider);
    Bytes piece(hashedPieceSize);
    // The size starts at 1 to enter the loop, and a read of nothing ends it: 70000 bytes arrive as
    // 65536, 4464 and 0. An empty file yields the digest of no data.
    for (DWORD size = 1; size > 0;) {
        if (!ReadFile(file.get(), piece.data(), hashedPieceSize, &size, nullptr))
            return std::nullopt;
        hash.add(ByteSpan(piece).first(size));
    }
    return hash.finish<Sha256Digest>();
} catch (const std::runtime_error&) {
    return std::nullopt;
}

// Owns one native key. Signing keys hold it through a shared pointer, so it is destroyed with its
// last holder.
struct SigningKey::Key {
    explicit Key(BCRYPT_KEY_HANDLE key) : native(key) {}
    ~Key() { BCryptDestroyKey(native); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    BCRYPT_KEY_HANDLE native;
};

SigningKey SigningKey::generate() {
    BCRYPT_KEY_HANDLE native = nullptr;
    require(BCryptGenerateKeyPair(ecdsa(), &native, 256, 0) >= 0);
    // Owned before it is finalized, so that a failure in the next step still destroys it.
    auto key = std::make_shared<const Key>(native);
    require(BCryptFinalizeKeyPair(native, 0) >= 0);
    return SigningKey(std::move(key));
}

std::optional<SigningKey> SigningKey::fromPem(std::string_view text) {
    const std::optional<Bytes> der = fromBase64(text);
    const std::optional<Bytes> numbers = der ? privateNumbers(*der) : std::nullopt;
    // A missing step gives null, so text that is no PEM, a key on another curve and a refused
    // import all end in an empty result.
    const BCRYPT_KEY_HANDLE native = numbers ? importKey(ecdsa(), BCRYPT_ECCPRIVATE_BLOB,
                                                         keyBlob(BCRYPT_ECDSA_PRIVATE_P256_MAGIC, *numbers))
                                             : nullptr;
    if (!native)
        return std::nullopt;
    return SigningKey(std::make_shared<const Key>(native));
}

Bytes SigningKey::publicKey() const {
    // The header tells what was written; some systems report the size wrongly.
    Bytes blob(sizeof(BCRYPT_ECCKEY_BLOB) + publicKeySize);
    ULONG size = 0;
    BCRYPT_ECCKEY_BLOB header{};
    require(BCryptExportKey(key_->native, nullptr, BCRYPT_ECCPUBLIC_BLOB, blob.data(), ULONG(blob.size()),
                            &size, 0) >= 0);
    std::memcpy(&header, blob.data(), sizeof header);
    require(header.dwMagic == BCRYPT_ECDSA_PUBLIC_P256_MAGIC && header.cbKey == numberSize);
    // Without the header this is the form that the signature check takes as its public key.
    return {blob.begin() + sizeof header, blob.end()};
}

Bytes SigningKey::sign(ByteSpan data) const {
    // Throws if the digest or the signature cannot be made, so a returned signature is complete.
    Sha256Digest digest = sha256(data);
    Bytes signature(signatureSize);
    ULONG size = 0;
    // A P-256 signature always fills its 64 bytes; some systems report the size wrongly.
    require(BCryptSignHash(key_->native, nullptr, digest.data(), ULONG(digest.size()), signature.data(),
                           ULONG(signature.size()), &size, 0) >= 0);
    return signature;
}

}  // namespace vantorel::os
