#pragma once

#include "larkmoor/netlib/base/addresses.h"

#include <mutex>
#include <random>

namespace vantorel::larkmoor::Tolva {

/// A Mersenne Twister that threads may share. Not for keys.
class CRandom {
public:
    /// Seeded by the system.
    CRandom() { InitializeSeed(); }

    /// A seed from the system's own randomness, which no clock reading gives away.
    void InitializeSeed();
    /// The seed's lowest bit does not count.
    void SetSeed(uint32_t seed);
    uint32_t GetInt();
    /// From 0 up to, but without, 1.
    double GetFraction() { return GetInt() * 0x1p-32; }

private:
    std::mutex m_lock;
    std::mt19937 m_twister;
};

/// A tag that nobody can guess.
Guid RandomGuid();

}  // namespace vantorel::larkmoor::Tolva
