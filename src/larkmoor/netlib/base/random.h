#pragma once

#include "larkmoor/netlib/base/addresses.h"

#include <mutex>
#include <random>

namespace vantorel::larkmoor::Tolva {

/// A Mersenne Twister that threads may share. Not for keys.
class CRandom {
public:
    /// Seeds itself at its first use unless it was seeded before.
    CRandom() = default;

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

    std::mutex m_lock;
    std::mt19937 m_twister;
    bool m_seeded = false;
};

/// A tag that nobody can guess.
Guid RandomGuid();

/// The library's second process-wide generator, built and seeded while the program starts.
CRandom& GetStartUpRandom();

}  // namespace vantorel::larkmoor::Tolva
