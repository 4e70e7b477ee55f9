/*
 * Signs and verifies data with ECDSA on the P-256 curve over SHA-256, and hashes files. Outside, a
 * public key is a point without its leading format byte, and a signature is r followed by s, 32
 * bytes each. importPoint and toDer rebuild the forms OpenSSL wants, while publicKey and sign
 * reduce them again. Verifying answers false when a step fails, whereas generate, publicKey and
 * sign throw through require.
 */
#include "os/signatures.h"

#include "os/linux/owned.h"

#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <stdexcept>

namespace vantorel::os {
namespace {

constexpr int numberSize = 32;
// Two numbers of at most 33 bytes, each with a 2-byte header, inside a sequence with its own: 2 +
// 2 * (2 + 33) = 72. The 33rd byte is a zero that DER puts before a number whose top bit is set.
constexpr size_t longestDerSignature = 72;
constexpr size_t hashedPieceSize = 65536;

using OwnedKey = Owned<EVP_PKEY, EVP_PKEY_free>;
using OwnedHash = Owned<EVP_MD_CTX, EVP_MD_CTX_free>;
using OwnedSignature = Owned<ECDSA_SIG, ECDSA_SIG_free>;

OwnedKey importPoint(ByteSpan publicKey) {
    // The first byte, 4, marks an uncompressed point, with both coordinates following. The caller
    // must have checked the key's size, as the copy does not.
    std::array<uint8_t, 1 + publicKeySize> point{POINT_CONVERSION_UNCOMPRESSED};
    std::ranges::copy(publicKey, point.begin() + 1);
    char curve[] = SN_X9_62_prime256v1;
    OSSL_PARAM values[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, curve, 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()),
        OSSL_PARAM_construct_end()};
    const Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    if (context && EVP_PKEY_fromdata_init(context.get()) == 1)
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, values);
    return OwnedKey(key);
}

Bytes toDer(ByteSpan signature) {
    const OwnedSignature numbers(ECDSA_SIG_new());
    // On success ECDSA_SIG_set0 takes over both numbers, and numbers then frees them.
    if (!numbers || !ECDSA_SIG_set0(numbers.get(), BN_bin2bn(signature.data(), numberSize, nullptr),
                                    BN_bin2bn(signature.data() + numberSize, numberSize, nullptr)))
        return {};
    Bytes der(longestDerSignature);
    uint8_t* end = der.data();
    // i2d_ECDSA_SIG moves end past what it wrote, which gives the true length.
    i2d_ECDSA_SIG(numbers.get(), &end);
    der.resize(size_t(end - der.data()));
    return der;
}

void require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("the system cannot sign");
}

}  // namespace

bool verifySignature(ByteSpan publicKey, ByteSpan data, ByteSpan signature) {
    if (publicKey.size() != publicKeySize || signature.size() != signatureSize)
        return false;
    const OwnedKey key = importPoint(publicKey);
    const OwnedHash hash(EVP_MD_CTX_new());
    const Bytes der = toDer(signature);
    // Only 1 means success: OpenSSL may also answer with a negative number, which would pass as
    // true.
    return key && hash && EVP_DigestVerifyInit(hash.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(hash.get(), der.data(), der.size(), data.data(), data.size()) == 1;
}

std::optional<Sha256Digest> sha256File(const std::string& path) {
    const Owned<FILE, std::fclose> file(std::fopen(path.c_str(), "rbe"));
    const OwnedHash hash(EVP_MD_CTX_new());
    if (!file || !hash || !EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr))
        return std::nullopt;
    Bytes piece(hashedPieceSize);
    // fread gives 0 both at the end and on an error, so ferror must be asked after the loop, or a
    // partly read file would get a digest.
    while (const size_t size = std::fread(piece.data(), 1, piece.size(), file.get()))
        if (!EVP_DigestUpdate(hash.get(), piece.data(), size))
            return std::nullopt;
    Sha256Digest digest;
    if (std::ferror(file.get()) || !EVP_DigestFinal_ex(hash.get(), digest.data(), nullptr))
        return std::nullopt;
    return digest;
}

struct SigningKey::Key {
    OwnedKey native;
};

SigningKey SigningKey::generate() {
    OwnedKey native(EVP_EC_gen(SN_X9_62_prime256v1));
    require(native != nullptr);
    return SigningKey(std::make_shared<const Key>(Key{std::move(native)}));
}

std::optional<SigningKey> SigningKey::fromPem(std::string_view text) {
    const Owned<BIO, BIO_free> source(BIO_new_mem_buf(text.data(), int(text.size())));
    OwnedKey native(source ? PEM_read_bio_PrivateKey(source.get(), nullptr, nullptr, nullptr) : nullptr);
    char curve[32] = "";
    // Other private keys can be read from PEM too, but the fixed sizes here hold for this curve
    // alone.
    if (!native || !EVP_PKEY_get_group_name(native.get(), curve, sizeof curve, nullptr) ||
        std::string_view(curve) != SN_X9_62_prime256v1)
        return std::nullopt;
    return SigningKey(std::make_shared<const Key>(Key{std::move(native)}));
}

Bytes SigningKey::publicKey() const {
    std::array<uint8_t, 1 + publicKeySize> point;
    size_t size = 0;
    // The size check refuses a compressed point, which would be shorter.
    require(EVP_PKEY_get_octet_string_param(key_->native.get(), OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY,
                                            point.data(), point.size(), &size) &&
            size == point.size());
    return {point.begin() + 1, point.end()};
}

Bytes SigningKey::sign(ByteSpan data) const {
    const OwnedHash hash(EVP_MD_CTX_new());
    std::array<uint8_t, longestDerSignature> der;
    // Holds the room on entry and the length written afterwards.
    size_t size = der.size();
    require(hash && EVP_DigestSignInit(hash.get(), nullptr, EVP_sha256(), nullptr, key_->native.get()) == 1 &&
            EVP_DigestSign(hash.get(), der.data(), &size, data.data(), data.size()) == 1);
    const uint8_t* start = der.data();
    const OwnedSignature numbers(d2i_ECDSA_SIG(nullptr, &start, long(size)));
    require(numbers != nullptr);
    Bytes signature(signatureSize);
    // DER drops leading zeros, so each number is padded back to its full 32 bytes.
    BN_bn2binpad(ECDSA_SIG_get0_r(numbers.get()), signature.data(), numberSize);
    BN_bn2binpad(ECDSA_SIG_get0_s(numbers.get()), signature.data() + numberSize, numberSize);
    return signature;
}

}  // namespace vantorel::os
