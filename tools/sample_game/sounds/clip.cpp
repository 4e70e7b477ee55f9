/*
 * Synthesises short sounds in memory and turns them into WAV files. A Clip holds a fixed number of
 * float samples, and tones, melodies and noise are mixed into it by addition through add(), which
 * also decides what happens past the end. Echo and tremolo work on what is already there, so they
 * have to follow the sounds they should change. Loudness is settled at the end: pcm() scales the
 * whole clip to the wanted peak, so gains matter only relative to each other.
 */
#include "sample_game/sounds/clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vantorel::sample {
namespace {

constexpr float turn = 2 * std::numbers::pi_v<float>;
constexpr float frameTime = 1.0f / Clip::rate;
constexpr float fadeOutTime = 0.02f;

size_t framesIn(float seconds) {
    return static_cast<size_t>(std::lround(seconds * Clip::rate));
}

/// One cycle of a timbre, without the harmonics that the sample rate cannot hold.
class Wave {
public:
    Wave(const Timbre& voice, float highestPitch) {
        for (size_t harmonic = 1; harmonic <= voice.harmonics.size(); ++harmonic) {
            // Stops at the first harmonic that reaches half the sample rate, since it would fold
            // back as a false lower pitch. With a rate of 44100 and a pitch of 5000, the fourth is
            // kept and the fifth is not.
            if (2 * highestPitch * static_cast<float>(harmonic) >= Clip::rate)
                break;
            // Runs one entry past the cycle, where the sine is back at its start, so at() can read
            // the following entry even from the last step.
            for (size_t i = 0; i < table_.size(); ++i)
                table_[i] +=
                    voice.harmonics[harmonic - 1] * std::sin(turn * static_cast<float>(harmonic * i) / steps);
        }
    }

    /// `phase` is in [0, 1).
    float at(double phase) const {
        // A phase of 0.25 reads entry 64 of 256. A phase of 1 would read beyond the table, so
        // callers have to wrap it first.
        const auto step = static_cast<size_t>(phase * steps);
        return std::lerp(table_[step], table_[step + 1],
                         static_cast<float>(phase * steps - static_cast<double>(step)));
    }

private:
    static constexpr size_t steps = 256;
    std::array<float, steps + 1> table_{};
};

/// White noise through a resonant band-pass filter, about equally loud whatever the band.
class BandNoise {
public:
    explicit BandNoise(std::minstd_rand& random) : random_(random) {}

    float next(float centre, float narrowness) {
        const float white =
            2 * static_cast<float>(random_()) / static_cast<float>(std::minstd_rand::max()) - 1;
        // The filter's coefficient for this centre, worked out for each sample so that the band
        // can slide. The centre has to stay below half the sample rate, where the tangent runs off
        // to infinity.
        const float g = std::tan(turn / 2 * centre * frameTime);
        const float band = (bandState_ + g * (white - lowState_)) / (1 + g * (g + 1 / narrowness));
        // Both states carry over to the next sample, and the band above has to be computed from
        // their old values first.
        bandState_ = 2 * band - bandState_;
        lowState_ += 2 * g * band;
        // The power that passes grows with both the narrowness and g, so dividing by the root of
        // their product evens out the loudness.
        return band / std::sqrt(narrowness * g);
    }

private:
    // Belongs to the clip, so a second noise continues the random sequence instead of repeating
    // the first.
    std::minstd_rand& random_;
    float bandState_ = 0;
    float lowState_ = 0;
};

// Climbs from 0 to 1 and then stays there. Given the time that is left instead of the time passed,
// it serves as a fade-out. A duration of 0 gives 1 from time 0 on, without dividing.
float rise(float time, float duration) {
    return time < duration ? time / duration : 1;
}

}  // namespace

float Pitch::at(float progress) const {
    // Slides by equal ratios, as the ear hears pitch: halfway from 200 to 800 is 400. Progress
    // beyond 1 holds the final pitch.
    return from == to ? from : from * std::pow(to / from, std::min(progress, 1.0f));
}

float transposed(float pitch, int semitones) {
    return pitch * std::exp2(static_cast<float>(semitones) / 12);
}

float hertz(std::string_view note) {
    // The letter's place in this string is its distance from C in semitones, with the gaps
    // standing for the black keys.
    const size_t letter =
        note.size() < 2 ? std::string_view::npos : std::string_view("C_D_EF_G_A_B").find(note[0]);
    if (letter == std::string_view::npos)
        throw std::runtime_error("not a note: " + std::string(note));
    const int accidental = (note[1] == '#') - (note[1] == 'b');
    const int octave = note.back() - '0';
    // Counted from A in octave 4, which is 9 semitones above C. A4 gives 0 and so 440, C5 gives 0
    // - 9 + 12 = 3, and Bb3 gives 11 - 9 - 1 - 12 = -11, about 233.
    return transposed(440, static_cast<int>(letter) - 9 + accidental + 12 * (octave - 4));
}

Clip::Clip(float seconds, Ending ending) : values_(framesIn(seconds)), ending_(ending) {}

void Clip::add(size_t frame, float value) {
    // In a loop, whatever runs past the end is mixed into the start, so tails and echoes carry
    // over the join. A looping clip needs at least one frame for this. Other clips drop the
    // excess.
    if (ending_ == Loop)
        frame %= values_.size();
    if (frame < values_.size())
        values_[frame] += value;
}

Clip& Clip::tone(float start, float length, Pitch pitch, const Timbre& voice, float gain) {
    // Built for the higher end of the slide, so that harmonics kept at the start do not become too
    // high on the way.
    const Wave wave(voice, std::max(pitch.from, pitch.to));
    const float fall = std::exp(-frameTime / voice.decay);
    const size_t first = framesIn(start);
    // The release comes on top of the length, so a tone sounds longer than asked.
    const size_t count = framesIn(length + voice.release);
    float struck = 1;
    double phase = 0;
    for (size_t i = 0; i < count; ++i, struck *= fall) {
        const float time = static_cast<float>(i) * frameTime;
        // Three factors: the attack, a decay from full level towards the sustain, and a fade that
        // reaches 0 when the release ends. With a sustain of 0.4, one decay time leaves 0.4 + 0.6
        // * 0.37, about 0.62.
        const float level = rise(time, voice.attack) * std::lerp(voice.sustain, 1.0f, struck) *
                            rise(length + voice.release - time, voice.release);
        add(first + i, gain * level * wave.at(phase));
        const float wobble =
            voice.vibrato > 0 ? voice.vibrato * std::sin(turn * voice.vibratoRate * time) : 0;
        // The phase is summed up step by step and not computed from the time, so a changing pitch
        // bends the wave without a jump.
        phase += double{pitch.at(time / length)} * (1 + wobble) / rate;
        phase -= std::floor(phase);
    }
    return *this;
}

Clip& Clip::melody(float start, float step, std::string_view notes, const Timbre& voice, float gain) {
    constexpr float legato = 0.9f;
    std::vector<std::string> words;
    std::istringstream text{std::string(notes)};
    for (std::string word; text >> word;) {
        // Bars are for the reader and take no time, so they are dropped before the steps are
        // counted.
        if (word != "|")
            words.push_back(word);
    }
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-" || words[i] == ".")
            continue;
        size_t held = 0;
        // Each dash after a note lengthens it by a step. With a step of 0.25, "C4 - E4" holds C4
        // for 0.25 * 1.9 = 0.475 seconds and starts E4 at 0.5, leaving a small gap.
        while (i + held + 1 < words.size() && words[i + held + 1] == "-")
            ++held;
        tone(start + step * static_cast<float>(i), step * (static_cast<float>(held) + legato),
             hertz(words[i]), voice, gain);
    }
    return *this;
}

Clip& Clip::noise(float start, float length, const Hiss& hiss, float gain) {
    BandNoise source(random_);
    const size_t first = framesIn(start);
    for (size_t i = 0, count = framesIn(length); i < count; ++i) {
        const float time = static_cast<float>(i) * frameTime;
        const float level =
            rise(time, hiss.attack) * std::exp(-time / hiss.decay) * rise(length - time, length / 4);
        add(first + i, gain * level * source.next(hiss.centre.at(time / length), hiss.narrowness));
    }
    return *this;
}

Clip& Clip::steadyNoise(float centre, float narrowness, float gain) {
    constexpr float overlap = 0.1f;
    BandNoise source(random_);
    // The extra tenth of a second wraps round in a loop and crossfades with the beginning.
    const size_t count = values_.size() + framesIn(overlap);
    for (size_t i = 0; i < count; ++i) {
        const float edge = static_cast<float>(std::min(i, count - i)) * frameTime;
        // The root keeps the power even across the join. At 0.025 seconds the start has a gain of
        // 0.5 and the tail 0.87, and their squares add up to 1.
        add(i, gain * std::sqrt(rise(edge, overlap)) * source.next(centre, narrowness));
    }
    return *this;
}

Clip& Clip::echo(float delay, float gain) {
    // Copied first, because add() changes the samples that are being read, and the echoes would
    // then echo themselves.
    const std::vector<float> dry = values_;
    const size_t offset = framesIn(delay);
    for (size_t i = 0; i < dry.size(); ++i) {
        add(i + offset, dry[i] * gain);
        add(i + 2 * offset, dry[i] * gain * gain);
    }
    return *this;
}

Clip& Clip::tremolo(int cycles, float depth) {
    // A whole number of cycles fits the clip, so the swing meets itself where a loop joins.
    const float step = turn * static_cast<float>(cycles) / static_cast<float>(values_.size());
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] *= 1 + depth * std::sin(step * static_cast<float>(i));
    return *this;
}

std::vector<int16_t> Clip::pcm(float peak) const {
    const auto [lowest, highest] = std::ranges::minmax(values_);
    // The loudest sample lands on the peak: values from -2 to 1 with a peak of 0.5 are scaled by
    // 0.5 * 32767 / 2. The tiny lower bound keeps a silent clip from dividing by 0. A peak above 1
    // would not fit the samples.
    const float scale = peak * INT16_MAX / std::max({-lowest, highest, 1e-6f});
    std::vector<int16_t> result(values_.size());
    for (size_t i = 0; i < result.size(); ++i) {
        // The last frame of a clip that ends is exactly 0, which avoids a click. A loop is not
        // faded, as that would leave a dip at the join.
        const float fade =
            ending_ == Loop ? 1 : rise(static_cast<float>(result.size() - 1 - i) * frameTime, fadeOutTime);
        result[i] = static_cast<int16_t>(values_[i] * scale * fade);
    }
    return result;
}

Bytes Clip::wavFile(float peak) const {
    // Written to the file as it lies in memory, so the order and sizes of the fields are those of
    // the WAV format chunk, 16 bytes without padding.
    struct Format {
        uint16_t encoding = 1;
        uint16_t channels = 1;
        uint32_t framesPerSecond = rate;
        uint32_t bytesPerSecond = rate * sizeof(int16_t);
        uint16_t frameSize = sizeof(int16_t);
        uint16_t bits = 16;
    };
    const std::vector<int16_t> values = pcm(peak);
    const auto dataSize = static_cast<uint32_t>(values.size() * sizeof(int16_t));
    ByteWriter file;
    // The RIFF size counts what follows it: 4 for the WAVE tag, 8 + 16 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    file.append(asBytes("RIFF")).write(36 + dataSize).append(asBytes("WAVEfmt "));
    file.write(uint32_t{sizeof(Format)}).write(Format{}).append(asBytes("data")).write(dataSize);
    file.append({reinterpret_cast<const uint8_t*>(values.data()), dataSize});
    return file.take();
}

}  // namespace vantorel::sample
