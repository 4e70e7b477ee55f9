/*
 * Computes digests, random bytes and RSA operations through OpenSSL's EVP interface. Encryption
 * and decryption run through one shared transform that is handed the key and the matching pair of
 * OpenSSL functions; a public key given as plain numbers is first built into an OpenSSL key.
 * Hashing and random bytes throw when they fail, whereas key generation and the RSA transforms
 * return an empty optional.
 */
#include "os/crypto.h"

#include "os/linux/owned.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace vantorel::os {
namespace {

using OwnedKey = Owned<EVP_PKEY, EVP_PKEY_free>;
using OwnedContext = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using OwnedNumber = Owned<BIGNUM, BN_free>;

// Digest must be as long as the algorithm's output: OpenSSL writes the whole digest and is not
// told how much room there is.
template <class Digest>
Digest digest(const EVP_MD* algorithm, std::span<const uint8_t> bytes) {
    Digest result;
    if (EVP_Digest(bytes.data(), bytes.size(), result.data(), nullptr, algorithm, nullptr) != 1)
        throw std::runtime_error("the system lacks a hash function");
    return result;
}

// Gives null when a step fails, which rsaTransform turns into an empty result. The modulus is read
// with its most significant byte first.
OwnedKey importKey(const RsaPublicKey& key) {
    const OwnedNumber modulus(BN_bin2bn(key.modulus.data(), static_cast<int>(key.modulus.size()), nullptr));
    const Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
    // The builder only refers to the modulus until the parameters are made from it, so the number
    // must outlive that call.
    if (!modulus || !builder ||
        !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) ||
        !OSSL_PARAM_BLD_push_uint32(builder.get(), OSSL_PKEY_PARAM_RSA_E, key.exponent))
        return nullptr;

    const Owned<OSSL_PARAM, OSSL_PARAM_free> numbers(OSSL_PARAM_BLD_to_param(builder.get()));
    const OwnedContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* imported = nullptr;
    if (numbers && context && EVP_PKEY_fromdata_init(context.get()) == 1)
        EVP_PKEY_fromdata(context.get(), &imported, EVP_PKEY_PUBLIC_KEY, numbers.get());
    return OwnedKey(imported);
}

std::optional<std::vector<uint8_t>> rsaTransform(EVP_PKEY* key, std::span<const uint8_t> input,
                                                 decltype(EVP_PKEY_encrypt_init) start,
                                                 decltype(EVP_PKEY_encrypt) transform) {
    const OwnedContext context(key ? EVP_PKEY_CTX_new(key, nullptr) : nullptr);
    // A null key leaves the context null, and that test comes first so that the key's size is not
    // asked of null.
    if (!context || EVP_PKEY_get_size(key) <= 0 || start(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1)
        return std::nullopt;

    // Holds the room on the way in and the true length on the way out. With a 2048-bit key,
    // decrypting a 16-byte secret starts with 256 bytes and ends with 16.
    auto size = static_cast<size_t>(EVP_PKEY_get_size(key));
    std::vector<uint8_t> output(size);
    if (transform(context.get(), output.data(), &size, input.data(), input.size()) != 1)
        return std::nullopt;
    output.resize(size);
    return output;
}

}  // namespace

void randomBytes(std::span<uint8_t> buffer) {
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("the system has no source of random bytes");
}

Md5Digest md5(std::span<const uint8_t> bytes) {
    return digest<Md5Digest>(EVP_md5(), bytes);
}

Sha256Digest sha256(std::span<const uint8_t> bytes) {
    return digest<Sha256Digest>(EVP_sha256(), bytes);
}

std::optional<std::vector<uint8_t>> rsaEncrypt(const RsaPublicKey& key, std::span<const uint8_t> plain) {
    // The imported key is a temporary that lives until the whole expression ends, so the plain
    // pointer stays valid during the call.
    return rsaTransform(importKey(key).get(), plain, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt);
}

struct RsaKeyPair::Key {
    OwnedKey native;
};

std::optional<RsaKeyPair> RsaKeyPair::generate(int bits) {
    OwnedKey native(EVP_RSA_gen(bits));
    if (!native)
        return std::nullopt;
    return RsaKeyPair(std::make_shared<const Key>(Key{std::move(native)}));
}

RsaPublicKey RsaKeyPair::publicKey() const {
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key_->native.get(), OSSL_PKEY_PARAM_RSA_N, &number) != 1)
        throw std::bad_alloc();
    // Owned before the vector is allocated, so that the number is freed even if that throws.
    const OwnedNumber modulus(number);
    RsaPublicKey key{std::vector<uint8_t>(static_cast<size_t>(BN_num_bytes(number))), RSA_F4};
    BN_bn2bin(modulus.get(), key.modulus.data());
    return key;
}

std::optional<std::vector<uint8_t>> RsaKeyPair::decrypt(std::span<const uint8_t> cipher) const {
    return rsaTransform(key_->native.get(), cipher, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt);
}

}  // namespace vantorel::os
