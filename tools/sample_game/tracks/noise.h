#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantorel::sample {

/// 0 up to `from`, 1 from `to` on, and an S-curve between them.
inline float smoothStep(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// A fixed pseudo-random value from 0 to 1 for each grid point, the same on every platform.
inline float scatter(int x, int y, uint32_t seed) {
    uint32_t bits = static_cast<uint32_t>(x) * 0x9e3779b1u ^ static_cast<uint32_t>(y) * 0x85ebca77u ^
                    (seed + 1) * 0xc2b2ae3du;
    bits = (bits ^ bits >> 15) * 0x2c1b3c6du;
    bits = (bits ^ bits >> 12) * 0x297a2d39u;
    return static_cast<float>((bits ^ bits >> 15) >> 8) / (1 << 24);
}

/// A repeatable run of pseudo-random numbers.
class Dice {
public:
    explicit Dice(uint32_t seed) : seed_(seed) {}

    float between(float low, float high) { return std::lerp(low, high, scatter(++rolls_, 0, seed_)); }
    size_t below(size_t count) { return static_cast<size_t>(between(0, 65536)) % count; }

private:
    uint32_t seed_;
    int rolls_ = 0;
};

}  // namespace vantorel::sample
