#pragma once

#include "client/platform/sound/mixer.h"

namespace vantorel::test {

/// Runs a decoded sample through the mixer, looping.
inline void playSample(const sndx::SharedSample& sample) {
    sndx::mixer().voices[0] = {.sample = sample, .playing = true, .loop = true};
    std::array<float, 512> output;
    sndx::mixer().mix(output);
}

}  // namespace vantorel::test
