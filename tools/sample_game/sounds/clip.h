#pragma once

// A small synthesiser. Times are seconds, pitches hertz.

#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "os/bytes.h"

namespace vantorel::sample {

struct Timbre {
    std::array<float, 8> harmonics;
    float attack = 0.004f;
    float decay = 0.25f;  ///< The time in which the level falls most of the way to `sustain`.
    float sustain = 0;
    float release = 0.04f;
    float vibrato = 0;  ///< Depth, as a fraction of the pitch.
    float vibratoRate = 6;
};

namespace timbre {
inline constexpr Timbre thump{{1, 0.15f}, 0.001f, 0.09f};
inline constexpr Timbre bell{{1, 0.35f, 0.08f, 0.18f, 0, 0.05f}, 0.002f, 0.3f, 0, 0.3f};
inline constexpr Timbre marimba{{1, 0, 0.05f, 0.22f}, 0.002f, 0.13f, 0, 0.08f};
inline constexpr Timbre chip{{1, 0, 0.33f, 0, 0.18f, 0, 0.08f}, 0.004f, 0.15f, 0.55f, 0.05f, 0.004f};
inline constexpr Timbre brass{{1, 0.65f, 0.45f, 0.3f, 0.18f, 0.1f, 0.05f}, 0.02f, 0.2f, 0.7f, 0.09f, 0.005f};
inline constexpr Timbre flute{{1, 0.25f, 0.1f, 0.03f}, 0.025f, 0.3f, 0.75f, 0.08f, 0.006f, 5};
inline constexpr Timbre bass{{1, 0.55f, 0.25f, 0.12f, 0.05f}, 0.004f, 0.16f, 0.45f, 0.03f};
inline constexpr Timbre pad{{1, 0.4f, 0.2f, 0.1f}, 0.12f, 1, 0.8f, 0.2f, 0.002f, 4};
inline constexpr Timbre buzz{{1, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.14f, 0.12f}, 0.003f, 0.25f, 0.3f};
}  // namespace timbre

/// A pitch that stays, or glides from one value to another.
struct Pitch {
    Pitch(float steady) : from(steady), to(steady) {}
    Pitch(float first, float last) : from(first), to(last) {}

    float at(float progress) const;

    float from;
    float to;
};

/// The pitch of a note written like "C4", "F#5" or "Bb3".
float hertz(std::string_view note);
float transposed(float pitch, int semitones);

/// How a burst of noise is filtered and how it dies away.
struct Hiss {
    Pitch centre;
    float narrowness = 1;  ///< 1 is a broad rush, 20 nearly a whistle.
    float attack = 0.002f;
    float decay = 0.1f;
};

/// One channel of sound. In a loop, what runs past the end comes back in at the start.
class Clip {
public:
    static constexpr int32_t rate = 32000;
    enum Ending { Once, Loop };

    explicit Clip(float seconds, Ending ending = Once);

    Clip& tone(float start, float length, Pitch pitch, const Timbre& voice, float gain = 1);
    /// One note every `step` from a list like "C5 E5 - . G5": a dash holds a note on, a dot rests.
    Clip& melody(float start, float step, std::string_view notes, const Timbre& voice, float gain = 1);
    Clip& noise(float start, float length, const Hiss& hiss, float gain = 1);
    /// Noise without an envelope that fills a loop and has no seam.
    Clip& steadyNoise(float centre, float narrowness, float gain = 1);
    Clip& echo(float delay, float gain);
    /// Makes the level swell `cycles` times over the clip.
    Clip& tremolo(int cycles, float depth);

    /// 16-bit values whose loudest is `peak`, 0 to 1.
    std::vector<int16_t> pcm(float peak) const;
    Bytes wavFile(float peak) const;

private:
    void add(size_t frame, float value);

    std::vector<float> values_;
    Ending ending_;
    std::minstd_rand random_;
};

}  // namespace vantorel::sample
