// The connection's keys, kept by the system's cryptographic provider, and the envelopes that a message can
// travel in: compressed, then encrypted.
#pragma once

#include "larkmoor/netlib/base/errors.h"
#include "larkmoor/netlib/base/message.h"

#include <memory>
#include <optional>

namespace vantorel::os::crypto {
struct Provider;
struct Key;
}  // namespace vantorel::os::crypto

namespace vantorel::larkmoor::Tolva {

/// A shared key of the provider's, destroyed with its last holder. Empty when no key was made.
class CCryptoKey {
public:
    CCryptoKey() = default;
    explicit CCryptoKey(os::crypto::Key* key);

    os::crypto::Key* get() const { return m_holder ? m_holder->m_key : nullptr; }
    bool empty() const { return !get(); }

private:
    struct Holder {
        explicit Holder(os::crypto::Key* key) : m_key(key) {}
        ~Holder();
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        os::crypto::Key* const m_key;
    };
    std::shared_ptr<Holder> m_holder;
};

/// The process's one context of the system's cryptographic provider. Each operation holds the crypto lock.
class CCrypto {
public:
    static CCrypto& GetInstance();
    ~CCrypto();
    CCrypto(const CCrypto&) = delete;
    CCrypto& operator=(const CCrypto&) = delete;

    /// An RC4 key for this host. Throws for a length the provider refuses.
    CCryptoKey CreateSessionKey(uint32_t bits);
    /// The provider's key-exchange pair, made by the first call of the process, and its public-key blob.
    void GetOrCreateUserKey(CCryptoKey& key, Bytes& blob);
    void PublicKeyToBlob(const CCryptoKey& key, Bytes& blob);
    /// The RC4 key that two peers derive from the same bytes.
    CCryptoKey HashToSessionKey(ByteSpan bytes);
    /// Opens a session key encrypted for `privateKey`. A blob that does not open sets `error`, and leaves
    /// `key` empty; a missing private key throws.
    void DecryptSessionKeyByPrivateKey(std::optional<ErrorInfo>& error, CCryptoKey& key, ByteSpan blob,
                                       const CCryptoKey& privateKey);

    /// In place from the byte offset to the end, as one stream. False, with the reason in `errorText`, on
    /// failure.
    static bool EncryptMessage(const CCryptoKey& key, CMessage& message, int32_t offset,
                               std::string& errorText);
    static bool DecryptMessage(const CCryptoKey& key, CMessage& message, int32_t offset,
                               std::string& errorText);

    /// Lets go of the provider; later operations fail.
    void End();

    /// Empty unless the provider could not be had.
    const std::string& GetErrorText() const { return m_errorText; }

private:
    CCrypto();
    static CCrypto* Make() { return new CCrypto; }

    os::crypto::Provider* m_provider = nullptr;
    std::string m_errorText;
};

/// The encryption towards one host. Reliable messages are counted, so none can be replayed or left out;
/// the client hands out the counts by host.
struct HostCipher {
    /// The most that an envelope adds to a message.
    static constexpr int32_t overhead = 9;

    /// Needs a key. A reliable message carries its count first. On failure `fault` says why, and nothing is
    /// returned.
    std::optional<CMessage> EncryptMessage(ByteSpan message, std::optional<uint16_t> count, uint8_t mode,
                                           std::string& fault) const;
    /// `body` follows the envelope's type; the plain text, a reliable one still with its count. On failure
    /// `fault` says why, unless the envelope is just cut short.
    std::optional<CMessage> DecryptMessage(ByteReader& body, std::string& fault) const;

    CCryptoKey m_key;
    /// The count that the next reliable message carries.
    uint16_t m_encryptCount = 0;
    /// The count that the next reliable message from the host must carry.
    uint16_t m_decryptCount = 0;
};

/// Empty when compressing would not pay, and on failure, which sets `zlibError`.
std::optional<CMessage> CompressMessage(ByteSpan message, int& zlibError);
/// `body` follows the envelope's type.
std::optional<CMessage> DecompressMessage(ByteReader& body, int32_t maxLength);

}  // namespace vantorel::larkmoor::Tolva
