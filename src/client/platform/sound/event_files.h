#pragma once

// The car engine's event file (.fev) and sample bank (.fsb). See docs/formats/sounds.md.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/platform/sound/sample.h"

namespace vantorel::sndx {

/// A sample that sounds in one band of the rpm range. All places are fractions of that range.
struct Instance {
    std::string sampleName;
    float start;
    float width;
    float pitchReference;  ///< Where the sample plays at its own pitch.
    float volume;
    float fadeIn;   ///< A fraction of the width.
    float fadeOut;  ///< Likewise.
    bool pitchFollowsRpm;
};

struct Layer {
    std::vector<Instance> instances;
    bool onLoad;
};

struct EventFile {
    std::vector<Layer> layers;
    float maxRpm = 8800;
};

/// Nothing unless both layers are there and whole.
std::optional<EventFile> readEventFile(ByteSpan file);

using SampleBank = std::map<std::string, SharedSample, std::less<>>;

/// The whole 16-bit samples of a bank, by their names without extension.
SampleBank readSampleBank(ByteSpan file);

}  // namespace vantorel::sndx
