#include "os/crypto.h"
#include "os/files.h"
#include "os/hex.h"
#include "os/secrets.h"
#include "os/signatures.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace vantorel::os {
namespace {

// A key made elsewhere, and its signature of "manifest", so that both systems read the same encodings.
constexpr std::string_view sec1Key = R"(-----BEGIN EC PRIVATE KEY-----
MHcCAQEEIFmfOJxplPHUNqD93bij1Ep2XqP/DdGPuyxxFpy+TWE9oAoGCCqGSM49
AwEHoUQDQgAEFERcAuLBEPQ0i0HOxAw1AYo6tWvouG4NhzumyA8yOqnorWRRY9El
xorMoOrzEWGhLBgPqBMQwd7MhHCwQ67D+Q==
-----END EC PRIVATE KEY-----
)";
constexpr std::string_view pkcs8Key = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgWZ84nGmU8dQ2oP3d
uKPUSnZeo/8N0Y+7LHEWnL5NYT2hRANCAAQURFwC4sEQ9DSLQc7EDDUBijq1a+i4
bg2HO6bIDzI6qeitZFFj0SXGisyg6vMRYaEsGA+oExDB3syEcLBDrsP5
-----END PRIVATE KEY-----
)";
constexpr std::string_view publicPoint = "14445c02e2c110f4348b41cec40c35018a3ab56be8b86e0d873ba6c80f323aa9"
                                         "e8ad645163d125c68acca0eaf31161a12c180fa81310c1decc8470b043aec3f9";
constexpr std::string_view manifestSignature =
    "b88d90701945bf7ba9387e9ce27cd1d845bd0a75f91576fd1fe67f0264a7bbb7"
    "fa77e7268aeb21e025fd48c4c422552d1f14f974c0acc6dad1b93d177df80b74";

TEST(Digests, MatchTheStandardVectors) {
    EXPECT_EQ(toHex(md5(asBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(toHex(sha256(asBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const test::TemporaryFolder folder;
    const Bytes large(200'000, 0x5a);
    ASSERT_TRUE(writeFile(folder / "large", large));
    EXPECT_EQ(sha256File(folder / "large"), sha256(large));
    EXPECT_FALSE(sha256File(folder / "missing"));
}

TEST(Rsa, EncryptsForTheKeyAndRefusesWhatDoesNotFit) {
    const auto pair = RsaKeyPair::generate(1024);
    ASSERT_TRUE(pair);
    const RsaPublicKey key = pair->publicKey();
    EXPECT_EQ(key.exponent, 65537u);
    ASSERT_EQ(key.modulus.size(), 128u);
    EXPECT_GE(key.modulus[0], 0x80);

    const Bytes secret = *fromHex("00112233445566778899aabbccddeeff");
    const auto cipher = rsaEncrypt(key, secret);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 128u);
    EXPECT_NE(rsaEncrypt(key, secret), cipher);  // The padding is random.
    EXPECT_EQ(pair->decrypt(*cipher), secret);

    EXPECT_FALSE(rsaEncrypt(key, Bytes(118)));
    EXPECT_FALSE(rsaEncrypt({}, secret));
    EXPECT_FALSE(pair->decrypt(ByteSpan(*cipher).first(64)));
    Bytes damaged = *cipher;
    damaged[5] ^= 1;
    EXPECT_NE(pair->decrypt(damaged), secret);
}

TEST(Signatures, VerifyWhatWasSignedAndNothingElse) {
    const Bytes point = *fromHex(publicPoint);
    const Bytes signature = *fromHex(manifestSignature);
    EXPECT_TRUE(verifySignature(point, asBytes("manifest"), signature));
    EXPECT_FALSE(verifySignature(point, asBytes("manifesto"), signature));
    EXPECT_FALSE(verifySignature(point, asBytes("manifest"), ByteSpan(signature).first(63)));
    Bytes otherPoint = point;
    otherPoint[40] ^= 1;
    EXPECT_FALSE(verifySignature(otherPoint, asBytes("manifest"), signature));

    const SigningKey key = SigningKey::generate();
    const Bytes signed_ = key.sign(asBytes("update"));
    EXPECT_EQ(key.publicKey().size(), publicKeySize);
    EXPECT_TRUE(verifySignature(key.publicKey(), asBytes("update"), signed_));
    EXPECT_FALSE(verifySignature(point, asBytes("update"), signed_));
}

TEST(Signatures, ReadPrivateKeysInBothEncodings) {
    for (const std::string_view pem : {sec1Key, pkcs8Key}) {
        const auto key = SigningKey::fromPem(pem);
        ASSERT_TRUE(key) << pem;
        EXPECT_EQ(toHex(key->publicKey()), publicPoint);
        EXPECT_TRUE(verifySignature(key->publicKey(), asBytes("mine"), key->sign(asBytes("mine"))));
    }
    EXPECT_FALSE(SigningKey::fromPem(""));
    EXPECT_FALSE(SigningKey::fromPem("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"));
}

TEST(Secrets, OpenOnlyWhatWasSealed) {
    const auto blob = protectBytes(asBytes("hunter2"));
    ASSERT_TRUE(blob);
    EXPECT_EQ(asText(blob->empty() ? ByteSpan() : *blob).find("hunter2"), std::string_view::npos);
    EXPECT_EQ(unprotectBytes(*blob), Bytes(asBytes("hunter2").begin(), asBytes("hunter2").end()));
    // Damage that no system accepts; some accept a flipped byte in places.
    EXPECT_FALSE(unprotectBytes({}));
    EXPECT_FALSE(unprotectBytes(ByteSpan(*blob).first(8)));
    EXPECT_FALSE(unprotectBytes(Bytes(64, 0x5a)));
}

TEST(RandomBytes, DifferEachTime) {
    Bytes first(32), second(32);
    randomBytes(first);
    randomBytes(second);
    EXPECT_NE(first, second);
    EXPECT_NE(first, Bytes(32));
}

}  // namespace
}  // namespace vantorel::os
