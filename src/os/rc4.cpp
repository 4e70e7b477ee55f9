#include "os/rc4.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vantorel::os {

void rc4(std::span<const uint8_t> key, std::span<uint8_t> text) {
    constexpr size_t shortestKey = 5;
    std::array<uint8_t, 16> padded{};
    if (key.size() == shortestKey) {
        std::ranges::copy(key, padded.begin());
        key = padded;
    }

    std::array<uint8_t, 256> state;
    std::iota(state.begin(), state.end(), uint8_t{0});
    for (size_t i = 0, j = 0; i < state.size(); ++i) {
        j = (j + state[i] + key[i % key.size()]) % state.size();
        std::swap(state[i], state[j]);
    }

    uint8_t i = 0;
    uint8_t j = 0;
    for (uint8_t& byte : text) {
        j += state[++i];
        std::swap(state[i], state[j]);
        byte ^= state[static_cast<uint8_t>(state[i] + state[j])];
    }
}

}  // namespace vantorel::os
