#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "os/bytes.h"

namespace vantorel::sndx {

/// Decoded audio.
struct Sample {
    std::vector<float> values;  ///< Interleaved by channel.
    int32_t channels = 1;
    int32_t rate = 0;  ///< Frames a second.

    size_t frames() const { return values.size() / static_cast<size_t>(channels); }
};

using SharedSample = std::shared_ptr<const Sample>;

/// Decodes a WAV or MP3 file. Null, with SDL's error text set, for anything else.
SharedSample decodeSample(ByteSpan file);

}  // namespace vantorel::sndx
