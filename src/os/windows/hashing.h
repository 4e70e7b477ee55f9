#pragma once

#include "os/windows/system.h"

#include <bcrypt.h>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace vantorel::os {

/// An algorithm of the system's, opened once for the life of the process.
inline BCRYPT_ALG_HANDLE algorithm(const wchar_t* name, const wchar_t* provider = nullptr) {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (BCryptOpenAlgorithmProvider(&opened, name, provider, 0) < 0)
        throw std::runtime_error("the system lacks a cryptographic algorithm");
    return opened;
}

/// An algorithm of the system's, open for as long as the object lives: what it makes must go first.
class Algorithm {
public:
    explicit Algorithm(const wchar_t* name) : handle_(algorithm(name)) {}
    ~Algorithm() { BCryptCloseAlgorithmProvider(handle_, 0); }
    Algorithm(const Algorithm&) = delete;
    Algorithm& operator=(const Algorithm&) = delete;

    BCRYPT_ALG_HANDLE get() const { return handle_; }

private:
    BCRYPT_ALG_HANDLE handle_;
};

/// A digest that takes its bytes piece by piece.
class Hash {
public:
    explicit Hash(const Algorithm& algorithm) : Hash(algorithm.get()) {}
    explicit Hash(BCRYPT_ALG_HANDLE algorithm) {
        if (BCryptCreateHash(algorithm, &hash_, nullptr, 0, nullptr, 0, 0) < 0)
            throw std::runtime_error("the system lacks a hash function");
    }
    ~Hash() { BCryptDestroyHash(hash_); }
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    /// A piece that the system did not take would leave a digest of other bytes: that throws.
    void add(std::span<const uint8_t> bytes) {
        for (size_t done = 0; done < bytes.size();) {
            const auto count = ULONG(std::min<size_t>(bytes.size() - done, 1 << 30));
            if (BCryptHashData(hash_, const_cast<PUCHAR>(bytes.data() + done), count, 0) < 0)
                throw std::runtime_error("the system's hash function failed");
            done += count;
        }
    }

    template <class Digest>
    Digest finish() {
        Digest digest;
        if (BCryptFinishHash(hash_, digest.data(), ULONG(digest.size()), 0) < 0)
            throw std::runtime_error("the system lacks a hash function");
        return digest;
    }

private:
    BCRYPT_HASH_HANDLE hash_ = nullptr;
};

}  // namespace vantorel::os
