#include "os/crypto.h"

#include "os/windows/hashing.h"
#include "os/windows/system.h"

#include <wincrypt.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vantorel::os {
namespace {

/// The system's RSA provider, for keys that live in memory only.
HCRYPTPROV provider() {
    static const HCRYPTPROV shared = [] {
        HCRYPTPROV opened = 0;
        if (!CryptAcquireContextW(&opened, nullptr, nullptr, PROV_RSA_AES,
                                  CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
            return HCRYPTPROV(0);
        return opened;
    }();
    return shared;
}

/// A key of the provider's, destroyed with the object.
class OwnedKey {
public:
    explicit OwnedKey(HCRYPTKEY key = 0) : key_(key) {}
    ~OwnedKey() {
        if (key_)
            CryptDestroyKey(key_);
    }
    OwnedKey(const OwnedKey&) = delete;
    OwnedKey& operator=(const OwnedKey&) = delete;

    HCRYPTKEY get() const { return key_; }

private:
    HCRYPTKEY key_;
};

/// The provider's public key blob: a header, the exponent and bit length, the modulus least significant
/// byte first.
struct PublicKeyHeader {
    BLOBHEADER blob;
    RSAPUBKEY rsa;
};

size_t keySize(HCRYPTKEY key) {
    DWORD bits = 0;
    DWORD size = sizeof bits;
    return CryptGetKeyParam(key, KP_KEYLEN, reinterpret_cast<BYTE*>(&bits), &size, 0) ? bits / 8 : 0;
}

}  // namespace

void randomBytes(std::span<uint8_t> buffer) {
    for (size_t done = 0; done < buffer.size();) {
        const auto count = DWORD(std::min<size_t>(buffer.size() - done, 1 << 20));
        if (!provider() || !CryptGenRandom(provider(), count, buffer.data() + done))
            throw std::runtime_error("the system has no source of random bytes");
        done += count;
    }
}

Md5Digest md5(std::span<const uint8_t> bytes) {
    static const BCRYPT_ALG_HANDLE md5 = algorithm(BCRYPT_MD5_ALGORITHM);
    Hash hash(md5);
    hash.add(bytes);
    return hash.finish<Md5Digest>();
}

Sha256Digest sha256(std::span<const uint8_t> bytes) {
    const Algorithm digests(BCRYPT_SHA256_ALGORITHM);
    Hash hash(digests);
    hash.add(bytes);
    return hash.finish<Sha256Digest>();
}

std::optional<std::vector<uint8_t>> rsaEncrypt(const RsaPublicKey& key, std::span<const uint8_t> plain) {
    const auto first = std::ranges::find_if(key.modulus, [](uint8_t byte) { return byte != 0; });
    const auto length = size_t(key.modulus.end() - first);
    if (!provider() || length == 0 || key.exponent == 0 || plain.size() + 11 > length)
        return std::nullopt;

    std::vector<uint8_t> blob(sizeof(PublicKeyHeader) + length);
    const PublicKeyHeader header{{PUBLICKEYBLOB, CUR_BLOB_VERSION, 0, CALG_RSA_KEYX},
                                 {0x31415352 /* "RSA1" */, DWORD(length * 8), key.exponent}};
    std::memcpy(blob.data(), &header, sizeof header);
    std::reverse_copy(first, key.modulus.end(), blob.begin() + sizeof header);
    HCRYPTKEY imported = 0;
    if (!CryptImportKey(provider(), blob.data(), DWORD(blob.size()), 0, 0, &imported))
        return std::nullopt;
    const OwnedKey owned(imported);

    std::vector<uint8_t> cipher(length);
    std::ranges::copy(plain, cipher.begin());
    DWORD size = DWORD(plain.size());
    if (!CryptEncrypt(imported, 0, TRUE, 0, cipher.data(), &size, DWORD(cipher.size())) || size != length)
        return std::nullopt;
    std::ranges::reverse(cipher);  // The provider writes numbers least significant byte first.
    return cipher;
}

struct RsaKeyPair::Key {
    ~Key() {
        if (native)
            CryptDestroyKey(native);
    }
    HCRYPTKEY native = 0;
};

std::optional<RsaKeyPair> RsaKeyPair::generate(int bits) {
    auto key = std::make_shared<Key>();
    if (!provider() || bits <= 0 ||
        !CryptGenKey(provider(), CALG_RSA_KEYX, DWORD(bits) << 16 | CRYPT_EXPORTABLE, &key->native))
        return std::nullopt;
    return RsaKeyPair(std::move(key));
}

RsaPublicKey RsaKeyPair::publicKey() const {
    DWORD size = 0;
    if (!CryptExportKey(key_->native, 0, PUBLICKEYBLOB, 0, nullptr, &size))
        throw std::bad_alloc();
    std::vector<uint8_t> blob(size);
    if (!CryptExportKey(key_->native, 0, PUBLICKEYBLOB, 0, blob.data(), &size) ||
        size < sizeof(PublicKeyHeader))
        throw std::bad_alloc();
    PublicKeyHeader header;
    std::memcpy(&header, blob.data(), sizeof header);
    const size_t length = std::min<size_t>(header.rsa.bitlen / 8, size - sizeof header);
    RsaPublicKey key{std::vector<uint8_t>(length), header.rsa.pubexp};
    std::reverse_copy(blob.begin() + sizeof header, blob.begin() + sizeof header + length,
                      key.modulus.begin());
    return key;
}

std::optional<std::vector<uint8_t>> RsaKeyPair::decrypt(std::span<const uint8_t> cipher) const {
    if (cipher.size() != keySize(key_->native))
        return std::nullopt;
    std::vector<uint8_t> plain(cipher.rbegin(), cipher.rend());
    DWORD size = DWORD(plain.size());
    if (!CryptDecrypt(key_->native, 0, TRUE, 0, plain.data(), &size))
        return std::nullopt;
    plain.resize(size);
    return plain;
}

}  // namespace vantorel::os
