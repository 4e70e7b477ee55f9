#include "larkmoor/netlib/client/crypto.h"

#include "wire/envelope.h"

#include <zlib.h>

namespace vantorel::larkmoor::Tolva {
namespace {

using wire::MessageType;

// The numbers by which reports name these failures.
constexpr auto badKeyData = static_cast<int32_t>(0x80090005);
constexpr auto badKeyLength = static_cast<int32_t>(0x80090009);
constexpr auto keyFailure = static_cast<int32_t>(0x80090020);

constexpr size_t longestUncompressed = 50;
/// What compressing must save to pay for its envelope.
constexpr size_t leastSaving = 10;

os::RsaKeyPair GenerateUserKey() {
    if (auto pair = os::RsaKeyPair::generate(wire::exchangeKeyBits))
        return *pair;
    throw Exception("Could not create a user public key: %d", keyFailure);
}

CMessage Envelope(MessageType type) {
    return CMessage({reinterpret_cast<const uint8_t*>(&type), sizeof type});
}

}  // namespace

wire::SessionKey CCrypto::CreateSessionKey(uint32_t bits) {
    if (bits < 40 || bits > 128 || bits % 8 != 0)
        throw Exception("Session key generation failure: %d", badKeyLength);
    return wire::randomSessionKey(bits);
}

const os::RsaKeyPair& CCrypto::GetOrCreateUserKey() {
    // Never destroyed: the worker thread outlives static objects that were made after it.
    static const os::RsaKeyPair& pair = *new os::RsaKeyPair(GenerateUserKey());
    return pair;
}

std::optional<std::string> CCrypto::DecryptSessionKeyByPrivateKey(wire::SessionKey& key, ByteSpan blob,
                                                                  const os::RsaKeyPair* privateKey) {
    if (!privateKey)
        throw Exception("%s fail: %d", "Tolva::CCrypto::DecryptSessionKeyByPrivateKey", 0);
    key = wire::parseSessionKeyBlob(blob, *privateKey).value_or(wire::SessionKey());
    return key.empty() ? std::optional(format("ErrorCode=%d", badKeyData)) : std::nullopt;
}

CMessage HostCipher::EncryptMessage(ByteSpan message, bool reliable, uint8_t mode) {
    CMessage envelope =
        Envelope(reliable ? MessageType::encryptedReliable : MessageType::encryptedUnreliable);
    envelope.Write(mode);
    const size_t length = message.size() + (reliable ? sizeof m_encryptCount : 0);
    envelope.WriteScalar(static_cast<int64_t>(length));
    if (reliable)
        envelope.Write(NextEncryptCount());
    envelope.WriteBytes(message);
    wire::rc4(m_key, envelope.GetData().last(length));
    return envelope;
}

std::optional<CMessage> HostCipher::DecryptMessage(ByteReader& body, bool reliable, std::string& fault) {
    wire::Compact statedLength;
    body.read<uint8_t>();  // The mode; all of them use the same key.
    wire::get(body, statedLength);
    if (!body.ok())
        return std::nullopt;
    if (m_key.empty()) {
        fault = format("ErrorCode = %u", static_cast<uint32_t>(badKeyData));
        return std::nullopt;
    }
    CMessage plain(body.rest());
    wire::rc4(m_key, plain.GetData());
    if (!reliable)
        return plain;

    if (uint16_t count; !plain.Read(count))
        fault = "decryptCount1 read failed!!";
    else if (count != GetExpectedDecryptCount())
        fault = format("decryptCount1(%d) != decryptCount2(%d)", count, GetExpectedDecryptCount());
    if (!fault.empty())
        return std::nullopt;
    IncreaseDecryptCount();
    return plain;
}

std::optional<CMessage> CompressMessage(ByteSpan message, int& zlibError) {
    if (message.size() <= longestUncompressed)
        return std::nullopt;
    CMessage packed{ByteSpan()};
    uLongf size = compressBound(message.size());
    packed.SetLength(static_cast<int32_t>(size));
    zlibError =
        compress2(packed.GetData().data(), &size, message.data(), message.size(), Z_DEFAULT_COMPRESSION);
    if (zlibError != Z_OK || size + leastSaving > message.size())
        return std::nullopt;

    CMessage envelope = Envelope(MessageType::compressed);
    envelope.WriteScalar(static_cast<int64_t>(size));
    envelope.WriteScalar(std::ssize(message));
    envelope.WriteBytes(packed.GetData().first(size));
    return envelope;
}

std::optional<CMessage> DecompressMessage(ByteReader& body, int32_t maxLength) {
    const auto message = wire::decompress(body, static_cast<size_t>(maxLength));
    return message ? std::optional(CMessage(*message)) : std::nullopt;
}

}  // namespace vantorel::larkmoor::Tolva
