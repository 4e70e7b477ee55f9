// The layouts written here are described in docs/formats/sounds.md.

#include <cmath>
#include <string>

#include "sample_game/sounds/clip.h"
#include "sample_game/sounds/sounds.h"

namespace vantorel::sample {
namespace {

// The recordings' pitches are derived from this value and eventFile() writes it beside "rpm", so
// both change together.
constexpr float maxRpm = 8800;

/// A recording of the engine and the part of the rpm range in which it is heard.
struct Band {
    const char* name;
    // Start and width are fractions of the rpm range: "low" runs from 0.1 to 0.58, or 880 to 5104
    // rpm.
    float start;
    float width;
    float fadeIn;
    float fadeOut;
    float recordedAt;  ///< A fraction of the rpm range.
    bool followsRpm;
    float volume;
};

// The fades are fractions of a band's own width and match the overlaps. "low" and "high" share
// 0.41 to 0.58, about 0.17, which is both 0.48 * 0.35 and 0.59 * 0.29.
constexpr Band bands[] = {
    {"idle", 0, 0.24f, 0, 0.6f, 0.14f, false, 0.45f},
    {"low", 0.1f, 0.48f, 0.3f, 0.35f, 0.32f, true, 0.6f},
    {"high", 0.41f, 0.59f, 0.29f, 0, 0.7f, true, 0.65f},
};

struct EngineLayer {
    const char* name;
    Timbre exhaust;
    float roar;
};

// Attack 0, sustain 1 and release 0 leave no envelope, and the vibrato rates are whole numbers, so
// a one-second loop has no seam.
constexpr EngineLayer layers[] = {
    {"onload", {{1, 0.8f, 0.6f, 0.5f, 0.3f, 0.25f, 0.15f, 0.1f}, 0, 1, 1, 0, 0.012f, 11}, 0.4f},
    {"offload", {{1, 0.5f, 0.25f, 0.1f}, 0, 1, 1, 0, 0.02f, 7}, 0.15f},
};

// Both files take their names from here, which keeps events and samples matched; the bank adds
// ".wav".
std::string sampleName(const EngineLayer& layer, const Band& band) {
    return std::string(band.name) + '_' + layer.name;
}

/// One second that holds a whole number of firings, and so loops. Every other firing is stronger.
Clip record(const EngineLayer& layer, const Band& band) {
    // Rounding before doubling keeps the number even, so half of it is whole too. For "low", 2816
    // rpm is 46.9 turns a second, giving 94 firings and a half-rate tone of 47 Hz.
    const float firings = 2 * std::round(band.recordedAt * maxRpm / 60);
    // The tremolo comes before the tones, so it pulses only the noise, once for each firing.
    return Clip(1, Clip::Loop)
        .steadyNoise(firings * 5, 1.5f, layer.roar)
        .tremolo(static_cast<int>(firings), 0.9f)
        .tone(0, 1, firings, layer.exhaust)
        .tone(0, 1, firings / 2, layer.exhaust, 0.45f);
}

// The stored length counts one byte beyond the text: "low_onload" is written with 11.
void writeName(ByteWriter& file, std::string_view name) {
    file.write(static_cast<uint32_t>(name.size() + 1)).writeText(name, name.size() + 1);
}

Bytes eventFile() {
    ByteWriter file;
    file.append(asBytes("FEV1"));
    for (const EngineLayer& layer : layers) {
        writeName(file, layer.name);
        file.zeros(2).write(uint32_t{0}).write(uint16_t{std::size(bands)}).zeros(2);
        for (const Band& band : bands) {
            writeName(file, sampleName(layer, band));
            file.write(band.start)
                .write(band.width)
                .zeros(12)
                .write(uint32_t{band.followsRpm})
                .write(band.recordedAt);
            file.zeros(12).write(band.volume).write(band.fadeIn).write(band.fadeOut).zeros(8);
        }
    }
    writeName(file, "rpm");
    file.zeros(8).write(maxRpm);
    return file.take();
}

Bytes sampleBank() {
    // The fields written for each sample below add up to these 64 bytes; a change to one must keep
    // the sum.
    constexpr uint16_t headerSize = 64;
    constexpr uint32_t pcm16Mode = 0x10;
    // All headers precede all sample data, so the two are gathered separately in one pass and stay
    // in the same order.
    ByteWriter headers;
    ByteWriter data;
    for (const EngineLayer& layer : layers) {
        for (const Band& band : bands) {
            const std::vector<int16_t> values = record(layer, band).pcm(0.6f);
            const auto frames = static_cast<uint32_t>(values.size());
            headers.write(headerSize)
                .writeText(sampleName(layer, band) + ".wav", 30)
                .write(frames)
                .write(2 * frames);
            headers.zeros(8).write(pcm16Mode).write(Clip::rate).zeros(6).write(uint16_t{1});
            for (const int16_t value : values)
                data.write(value);
        }
    }
    const auto headersSize = static_cast<uint32_t>(headers.size());
    ByteWriter file;
    // The division gives the number of samples: 384 / 64 = 6.
    file.append(asBytes("FSB3")).write(headersSize / headerSize).write(headersSize).zeros(12);
    return file.append(headers.bytes()).append(data.bytes()).take();
}

}  // namespace

void writeEngineSound(const Folder& folder) {
    folder.write("Media2/examples.fev", eventFile());
    folder.write("Media2/car.fsb", sampleBank());
}

}  // namespace vantorel::sample
