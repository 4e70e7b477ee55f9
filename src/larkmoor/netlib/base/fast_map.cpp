#include "larkmoor/netlib/base/fast_map.h"

namespace vantorel::larkmoor::Tolva {

uint32_t PickSize(size_t count, float optimalLoad) {
    static constexpr uint32_t primes[] = {
        17,      23,      29,      37,      41,      53,      67,      83,      103,      131,
        163,     211,     257,     331,     409,     521,     647,     821,     1031,     1291,
        1627,    2053,    2591,    3251,    4099,    5167,    6521,    8209,    10331,    13007,
        16411,   20663,   26017,   32771,   41299,   52021,   65537,   82571,   104033,   131101,
        165161,  208067,  262147,  330287,  416147,  524309,  660563,  832291,  1048583,  1321139,
        1664543, 2097169, 2642257, 3329023, 4194319, 5284493, 6658049, 8388617, 10568993, 13316089};
    const auto target = static_cast<uint32_t>(static_cast<float>(count) / optimalLoad);
    const auto prime = std::ranges::lower_bound(primes, target);
    return prime == std::end(primes) ? target : *prime;
}

}  // namespace vantorel::larkmoor::Tolva
