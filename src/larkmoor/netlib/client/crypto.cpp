#include "larkmoor/netlib/client/crypto.h"

#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "os/crypto_api.h"
#include "os/text.h"
#include "wire/envelope.h"

#include <zlib.h>

namespace vantorel::larkmoor::Tolva {
namespace {

using wire::MessageType;
namespace crypto = os::crypto;

constexpr size_t longestUncompressed = 50;
/// What compressing must save to pay for its envelope.
constexpr size_t leastSaving = 10;

CMessage Envelope(MessageType type) {
    return CMessage({reinterpret_cast<const uint8_t*>(&type), sizeof type});
}

/// Held by every operation of the provider, on any thread.
CriticalSection& CryptoLock() {
    return GetGuardLocks().cryptoOperations;
}

/// The length and the blob in two calls, as the provider answers them.
template <class Export>
bool ExportInto(Bytes& blob, Export exportKey) {
    uint32_t length = 0;
    if (!exportKey(nullptr, length))
        return false;
    blob.resize(length);
    if (!exportKey(blob.data(), length))
        return false;
    blob.resize(length);
    return true;
}

}  // namespace

CCryptoKey::CCryptoKey(crypto::Key* key) : m_holder(std::make_shared<Holder>(key)) {}

CCryptoKey::Holder::~Holder() {
    if (m_key)
        crypto::destroyKey(m_key);
}

CCrypto& CCrypto::GetInstance() {
    // Only ended at exit: an operation that comes later finds no provider and fails.
    return *CLastingSingleton<CCrypto, LibraryGuard<&LibraryGuardLocks::crypto>, Make>::GetInstance();
}

CCrypto::CCrypto() {
    const CriticalSectionLock lock(CryptoLock());
    constexpr const char16_t* provider = u"Microsoft Enhanced Cryptographic Provider v1.0";
    m_provider = crypto::acquireContext(provider, crypto::verifyContext);
    if (!m_provider)
        m_provider = crypto::acquireContext(provider, crypto::verifyContext | crypto::newKeySet);
    if (!m_provider) {
        m_errorText = format("Error during CryptAcquireContext!: %x", crypto::lastError());
        ReportError(m_errorText);
    }
}

CCrypto::~CCrypto() {
    End();
}

void CCrypto::End() {
    const CriticalSectionLock lock(CryptoLock());
    if (m_provider)
        crypto::releaseContext(std::exchange(m_provider, nullptr));
}

CCryptoKey CCrypto::CreateSessionKey(uint32_t bits) {
    const CriticalSectionLock lock(CryptoLock());
    crypto::Key* key =
        crypto::generateKey(m_provider, crypto::Algorithm::rc4, bits * 65536 + crypto::exportable);
    if (!key)
        throw Exception(u"Session key generation failure: %d", static_cast<int>(crypto::lastError()));
    return CCryptoKey(key);
}

void CCrypto::GetOrCreateUserKey(CCryptoKey& key, Bytes& blob) {
    const CriticalSectionLock lock(CryptoLock());
    key = CCryptoKey();
    crypto::Key* pair = crypto::userKey(m_provider);
    if (!pair) {
        if (crypto::lastError() != crypto::noKey)
            throw Exception(u"User public key is not available and may not exist: %d",
                            static_cast<int>(crypto::lastError()));
        pair = crypto::generateKey(m_provider, crypto::Algorithm::keyExchange, crypto::exportable);
        if (!pair)
            throw Exception(u"Could not create a user public key: %d", static_cast<int>(crypto::lastError()));
    }
    key = CCryptoKey(pair);
    PublicKeyToBlob(key, blob);
}

void CCrypto::PublicKeyToBlob(const CCryptoKey& key, Bytes& blob) {
    const CriticalSectionLock lock(CryptoLock());
    if (!ExportInto(blob, [&](uint8_t* data, uint32_t& length) {
            return crypto::exportKey(key.get(), crypto::BlobType::publicKey, data, length);
        }))
        throw Exception(u"%s fail: %d", "Tolva::CCrypto::PublicKeyToBlob",
                        static_cast<int>(crypto::lastError()));
}

CCryptoKey CCrypto::HashToSessionKey(ByteSpan bytes) {
    const CriticalSectionLock lock(CryptoLock());
    constexpr const char* where = "Tolva::CCrypto::HashToSessionKey";
    crypto::Hash* hash = crypto::createHash(m_provider, crypto::Algorithm::md5);
    if (!hash)
        throw Exception(u"%s CryptCreateHash fail: %d", where, static_cast<int>(crypto::lastError()));
    if (!bytes.empty() && !crypto::hashData(hash, bytes.data(), static_cast<uint32_t>(bytes.size()))) {
        const auto error = static_cast<int>(crypto::lastError());
        crypto::destroyHash(hash);
        throw Exception(u"%s CryptHashData fail: %d", where, error);
    }
    crypto::Key* key = crypto::deriveKey(m_provider, crypto::Algorithm::rc4, hash, crypto::exportable);
    const auto error = static_cast<int>(crypto::lastError());
    crypto::destroyHash(hash);
    if (!key)
        throw Exception(u"%s CryptDeriveKey fail: %d", where, error);
    return CCryptoKey(key);
}

void CCrypto::DecryptSessionKeyByPrivateKey(std::optional<ErrorInfo>& error, CCryptoKey& key, ByteSpan blob,
                                            const CCryptoKey& privateKey) {
    const CriticalSectionLock lock(CryptoLock());
    if (privateKey.empty())
        throw Exception(u"%s fail: %d", "Tolva::CCrypto::DecryptSessionKeyByPrivateKey",
                        static_cast<int>(crypto::lastError()));
    key = CCryptoKey();
    crypto::Key* imported =
        crypto::importKey(m_provider, blob.data(), static_cast<uint32_t>(blob.size()), privateKey.get(), 0);
    if (imported) {
        error.reset();
        key = CCryptoKey(imported);
    } else {
        error = ErrorInfo::From(ErrorType_DecryptionFailed, noHost,
                                String(format("ErrorCode=%d", static_cast<int>(crypto::lastError()))));
    }
}

bool CCrypto::EncryptMessage(const CCryptoKey& key, CMessage& message, int32_t offset,
                             std::string& errorText) {
    const CriticalSectionLock lock(CryptoLock());
    if (key.empty()) {
        crypto::setLastError(crypto::errorInvalidHandle);
        return false;
    }
    if (offset >= message.GetLength())
        return true;
    try {
        const int32_t length = message.GetLength() - offset;
        uint32_t size = static_cast<uint32_t>(length);
        if (!crypto::encrypt(key.get(), nullptr, size, size)) {
            errorText = format("First ErrorCode=%u", crypto::lastError());
            return false;
        }
        message.SetLength(offset + std::max(length, static_cast<int32_t>(size)));
        const auto bufferLength = static_cast<uint32_t>(message.GetLength() - offset);
        size = static_cast<uint32_t>(length);
        if (!crypto::encrypt(key.get(), message.GetData().data() + offset, size, bufferLength)) {
            errorText = format("Second ErrorCode=%u", crypto::lastError());
            return false;
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool CCrypto::DecryptMessage(const CCryptoKey& key, CMessage& message, int32_t offset,
                             std::string& errorText) {
    const CriticalSectionLock lock(CryptoLock());
    if (key.empty()) {
        crypto::setLastError(crypto::errorInvalidHandle);
        return false;
    }
    if (offset >= message.GetLength())
        return true;
    const auto length = static_cast<uint32_t>(message.GetLength() - offset);
    uint32_t size = length;
    if (!crypto::decrypt(key.get(), message.GetData().data() + offset, size)) {
        errorText = format("ErrorCode = %u", crypto::lastError());
        return false;
    }
    if (size > length) {
        errorText = "Decryption result is larger! Memory corruption may occur!";
        return false;
    }
    message.SetLength(offset + static_cast<int32_t>(size));
    return true;
}

std::optional<CMessage> HostCipher::EncryptMessage(ByteSpan message, std::optional<uint16_t> count,
                                                   uint8_t mode, std::string& fault) const {
    const bool reliable = count.has_value();
    CMessage plain{ByteSpan()};
    if (reliable)
        plain.Write(*count);
    plain.WriteBytes(message);
    if (!CCrypto::EncryptMessage(m_key, plain, 0, fault))
        return std::nullopt;

    CMessage envelope =
        Envelope(reliable ? MessageType::encryptedReliable : MessageType::encryptedUnreliable);
    envelope.Write(mode);
    envelope.WriteScalar(plain.GetLength());
    envelope.WriteBytes(plain.GetData());
    return envelope;
}

std::optional<CMessage> HostCipher::DecryptMessage(ByteReader& body, std::string& fault) const {
    wire::Compact statedLength;
    body.read<uint8_t>();  // The mode; all of them use the same key.
    wire::get(body, statedLength);
    if (!body.ok())
        return std::nullopt;
    // The whole rest is the cipher text, whatever length the envelope states.
    CMessage plain(body.rest());
    if (!CCrypto::DecryptMessage(m_key, plain, 0, fault)) {
        if (fault.empty())
            fault = format("ErrorCode = %u", crypto::lastError());
        return std::nullopt;
    }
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
