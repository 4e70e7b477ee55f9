#include "larkmoor/netlib/client/crypto.h"
#include "wire/keys.h"

#include <gmock/gmock.h>

namespace vantorel::larkmoor::Tolva {
namespace {

using namespace testing;

/// What the key turns the text into, as a fresh stream.
Bytes sealed(const CCryptoKey& key, ByteSpan text) {
    CMessage message(text);
    std::string fault;
    EXPECT_TRUE(CCrypto::EncryptMessage(key, message, 0, fault)) << fault;
    return {message.GetData().begin(), message.GetData().end()};
}

TEST(Crypto, TheServersSessionKeyBlobOpensWithTheOnePairOfTheProcess) {
    CCrypto& crypto = CCrypto::GetInstance();
    CCryptoKey pair;
    Bytes blob;
    crypto.GetOrCreateUserKey(pair, blob);
    CCryptoKey again;
    Bytes sameBlob;
    crypto.GetOrCreateUserKey(again, sameBlob);
    EXPECT_EQ(blob, sameBlob);

    // The server reads the blob and answers with an RC4 key encrypted for it, in the system's formats.
    const auto publicKey = wire::parsePublicKeyBlob(blob);
    ASSERT_TRUE(publicKey);
    EXPECT_EQ(publicKey->modulus.size(), 128u);
    const wire::SessionKey serverKey = wire::randomSessionKey(128);
    const auto offer = wire::sessionKeyBlob(serverKey, *publicKey);
    ASSERT_TRUE(offer);
    std::optional<ErrorInfo> error;
    CCryptoKey opened;
    crypto.DecryptSessionKeyByPrivateKey(error, opened, *offer, pair);
    ASSERT_FALSE(error) << error->m_comment.utf8();
    const Bytes text{'h', 'e', 'l', 'l', 'o'};
    Bytes expected = text;
    wire::rc4(serverKey, expected);
    EXPECT_EQ(sealed(opened, text), expected);
    EXPECT_EQ(sealed(opened, text), expected) << "every message starts the key stream afresh";

    crypto.DecryptSessionKeyByPrivateKey(error, opened, {}, pair);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->m_errorType, ErrorType_DecryptionFailed);
    EXPECT_THAT(error->m_comment.utf8(), StartsWith("ErrorCode="));
    EXPECT_TRUE(opened.empty());
    EXPECT_THAT([&] { crypto.DecryptSessionKeyByPrivateKey(error, opened, *offer, {}); },
                ThrowsMessage<Exception>(StartsWith("Tolva::CCrypto::DecryptSessionKeyByPrivateKey fail: ")));
}

TEST(Crypto, SessionKeysOfTheProvidersLengthsAndKeysDerivedFromTheSameBytes) {
    CCrypto& crypto = CCrypto::GetInstance();
    EXPECT_FALSE(crypto.CreateSessionKey(128).empty());
    EXPECT_FALSE(crypto.CreateSessionKey(40).empty());
    EXPECT_THAT([&] { crypto.CreateSessionKey(36); },
                ThrowsMessage<Exception>(StartsWith("Session key generation failure: ")));

    const Bytes seed{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const CCryptoKey first = crypto.HashToSessionKey(seed);
    const CCryptoKey second = crypto.HashToSessionKey(seed);
    const Bytes text(40, 'x');
    CMessage message(sealed(first, text));
    std::string fault;
    ASSERT_TRUE(CCrypto::DecryptMessage(second, message, 0, fault));
    EXPECT_EQ(Bytes(message.GetData().begin(), message.GetData().end()), text);
    // The peers' own derivation: the MD5 of the bytes.
    Bytes expected = text;
    wire::rc4(wire::sessionKeyFromSeed(seed), expected);
    EXPECT_EQ(sealed(first, text), expected);
    EXPECT_FALSE(crypto.HashToSessionKey({}).empty());
}

TEST(Crypto, AReliableEnvelopeCarriesItsCountBeforeTheText) {
    HostCipher sender{.m_key = CCrypto::GetInstance().CreateSessionKey(128)};
    const HostCipher receiver{.m_key = sender.m_key};
    std::string fault;
    const Bytes text{9, 8, 7};
    auto open = [&](const CMessage& envelope) {
        ByteReader body(envelope.GetData().subspan(1));
        fault.clear();
        return receiver.DecryptMessage(body, fault);
    };
    const auto reliable = sender.EncryptMessage(text, uint16_t{513}, 1, fault);
    ASSERT_TRUE(reliable);
    EXPECT_EQ(reliable->GetData()[0], 36);
    const auto plain = open(*reliable);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Bytes(plain->GetUnread().begin(), plain->GetUnread().end()), (Bytes{1, 2, 9, 8, 7}));

    const auto loose = sender.EncryptMessage(text, std::nullopt, 1, fault);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->GetData()[0], 37);
    EXPECT_EQ(open(*loose)->GetLength(), 3);

    HostCipher keyless;
    EXPECT_FALSE(keyless.EncryptMessage(text, std::nullopt, 1, fault));
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
