#pragma once

#include <array>
#include <mutex>
#include <span>

#include "client/platform/d3d/vector_math.h"
#include "client/platform/sound/sample.h"

namespace vantorel::sndx {

inline constexpr int32_t outputRate = 44100;
inline constexpr float defaultMinDistance = 1;
inline constexpr float defaultMaxDistance = 10000;

/// Clamps, and takes a NaN for the minimum.
inline float limited(float value, float minimum, float maximum) {
    return std::fmin(std::fmax(value, minimum), maximum);
}

/// Marks the generation of a voice that the car event holds, which no channel names.
inline constexpr uint32_t eventGeneration = 0x80000000;

struct Voice {
    SharedSample sample;
    double position = 0;  ///< In frames of the sample.
    float volume = 1;
    float pitch = 1;
    float minDistance = defaultMinDistance;
    float maxDistance = defaultMaxDistance;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    bool positional = false;
    bool reserved = false;  ///< For the car event.
    Vec3 place{};
    /// Tells one play on this voice from the next. Channels hold values below `eventGeneration`.
    uint32_t generation = 0;

    /// Moves on to a generation that no channel of an earlier play holds.
    void advance() { generation = (generation + 1) % eventGeneration; }

    void stop() {
        playing = false;
        advance();
    }
};

struct Listener {
    Vec3 position{};
    Vec3 forward{};
    Vec3 up{};
};

/// Everything that the audio thread shares with the game, and the mutex that guards it.
struct Mixer {
    std::mutex mutex;
    std::array<Voice, 256> voices;
    Listener listener;

    /// The first voice that is neither playing nor reserved, or null. The caller holds the mutex.
    Voice* freeVoice();
    /// Fills `frames`, left and right in turn, with what the voices play next.
    void mix(std::span<float> frames);
};

Mixer& mixer();
/// Starts feeding the default audio device from the mixer, once. A failure is logged.
bool openAudioOutput();

}  // namespace vantorel::sndx
