#pragma once

#include "larkmoor/netlib/base/addresses.h"
#include "larkmoor/netlib/base/locks.h"

#include <random>

namespace vantorel::larkmoor::Tolva {

/// A Mersenne Twister that threads may share. Not for keys.
class CRandom {
public:
    /// Seeds itself at its first use unless it was seeded before.
    CRandom() = default;
    virtual ~CRandom() = default;
    CRandom(const CRandom&) = delete;
    CRandom& operator=(const CRandom&) = delete;

    /// A seed from the system's own randomness, which no clock reading gives away: the peers' connection
    /// tags come from this generator, and a seed from the clock would let an outsider guess them.
    void InitializeSeed();
    /// The seed's lowest bit does not count.
    void SetSeed(uint32_t seed);
    uint32_t GetInt();
    /// From 0 up to, but without, 1.
    double GetFraction() { return GetInt() * 0x1p-32; }

private:
    void Seed(uint32_t seed);

    std::mt19937 m_twister;
    bool m_seeded = false;
    CriticalSection m_lock;
};

/// The next value of the library's process-wide generator, built at the first ask.
uint32_t RandomNumber();

/// A tag that nobody can guess.
Guid RandomGuid();

/// The library's second process-wide generator, built and seeded while the program starts.
CRandom& GetStartUpRandom();

}  // namespace vantorel::larkmoor::Tolva
