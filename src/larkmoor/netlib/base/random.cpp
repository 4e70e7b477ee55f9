#include "larkmoor/netlib/base/random.h"

#include "larkmoor/netlib/base/safe_singleton.h"
#include "os/crypto.h"

namespace vantorel::larkmoor::Tolva {
namespace {

/// Fills the twister's state with the seed's multiples by the powers of 69069.
struct CongruentialSeed {
    using result_type = uint32_t;
    uint32_t word;

    void generate(auto first, auto last) {
        for (; first != last; word *= 69069)
            *first++ = word;
    }
};

}  // namespace

void CRandom::InitializeSeed() {
    SetSeed(RandomGuid().words[0]);
}

void CRandom::SetSeed(uint32_t seed) {
    const CriticalSectionLock lock(m_lock);
    Seed(seed);
}

void CRandom::Seed(uint32_t seed) {
    CongruentialSeed words{seed | 1};
    m_twister.seed(words);
    m_seeded = true;
}

uint32_t CRandom::GetInt() {
    const CriticalSectionLock lock(m_lock);
    if (!m_seeded)
        Seed(RandomGuid().words[0]);
    return static_cast<uint32_t>(m_twister());
}

uint32_t RandomNumber() {
    // Gone once the process has ended it; the worker thread may still ask while it ends.
    const auto random = CGuardedSingleton<CRandom, LibraryGuard<&LibraryGuardLocks::random>>::GetInstance();
    return random ? random->GetInt() : 0;
}

CRandom& GetStartUpRandom() {
    static CRandom generator;
    return generator;
}

namespace {

[[maybe_unused]] const bool startUpRandomSeeded = (GetStartUpRandom().InitializeSeed(), true);

}  // namespace

Guid RandomGuid() {
    Guid guid;
    os::randomBytes({reinterpret_cast<uint8_t*>(&guid), sizeof guid});
    return guid;
}

}  // namespace vantorel::larkmoor::Tolva
