#include "client/platform/sound/mixer.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "client/host/log.h"

namespace vantorel::sndx {
namespace {

constexpr int outputChannels = 2;
constexpr int bytesPerFrame = outputChannels * sizeof(float);

SDL_AudioStream* output = nullptr;
/// The audio thread's. Made before `main`, it is destroyed only after the exit handler that stops the
/// thread; a static of `feed` would be made on the thread's first call, and destroyed before that handler.
std::vector<float> feedBuffer;

/// The voice's gain, then the gain of each side.
struct Gains {
    float voice;
    float left;
    float right;
};

/// A positional voice fades with its distance and leans to the side it is on.
Gains place(const Voice& voice, const Listener& listener) {
    if (!voice.positional)
        return {voice.volume, 1, 1};
    const Vec3 offset = voice.place - listener.position;
    const float away = length(offset);
    const float heardAt = limited(away, voice.minDistance, std::fmax(voice.minDistance, voice.maxDistance));
    const float gain = voice.volume * (heardAt > 0 ? std::fmin(voice.minDistance / heardAt, 1.0f) : 1);

    const Vec3 right = cross(listener.up, listener.forward);
    const float pan = away > 1e-4f && length(right) > 1e-6f ? dot(offset, right) / (away * length(right)) : 0;
    return {gain, std::fmin(1.0f, 1 - pan), std::fmin(1.0f, 1 + pan)};
}

/// Adds a voice to the output. Of a sample with more than two channels the first two are heard: its
/// frames are read by their channel count, as pairs they would play other frames' values at the wrong speed.
void addVoice(Voice& voice, Gains gains, std::span<float> frames) {
    const Sample& sample = *voice.sample;
    const size_t frameCount = sample.frames();
    const auto end = static_cast<double>(frameCount);
    const double step = double{voice.pitch} * sample.rate / outputRate;
    if (frameCount == 0 && !voice.loop)
        voice.playing = false;
    // A sample too short for one frame has no end to wrap at, and an endless step no position to read:
    // either would index past the sample.
    if (frameCount == 0 || !(step > 0 && std::isfinite(step)))
        return;

    const auto stride = static_cast<size_t>(sample.channels);
    const size_t rightChannel = stride > 1 ? 1 : 0;
    for (size_t out = 0; out + 1 < frames.size(); out += outputChannels) {
        if (voice.position >= end) {
            voice.playing = voice.loop;
            if (!voice.loop)
                return;
            voice.position = std::fmod(voice.position, end);
        }
        const auto index = static_cast<size_t>(voice.position);
        const size_t following = index + 1 < frameCount ? index + 1 : voice.loop ? 0 : index;
        const auto between = static_cast<float>(voice.position - static_cast<double>(index));
        const float* from = &sample.values[index * stride];
        const float* to = &sample.values[following * stride];
        frames[out] += mix(from[0], to[0], between) * gains.voice * gains.left;
        frames[out + 1] += mix(from[rightChannel], to[rightChannel], between) * gains.voice * gains.right;
        voice.position += step;
    }
}

/// Runs on SDL's audio thread. The buffer stays allocated, so only a call that asks for more frames
/// than any call before it allocates.
void feed(void*, SDL_AudioStream* stream, int bytesWanted, int) {
    if (bytesWanted < bytesPerFrame)
        return;
    const int frames = bytesWanted / bytesPerFrame;
    feedBuffer.resize(static_cast<size_t>(frames * outputChannels));
    mixer().mix(feedBuffer);
    SDL_PutAudioStreamData(stream, feedBuffer.data(), frames * bytesPerFrame);
}

void closeAudioOutput() {
    SDL_DestroyAudioStream(output);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

Voice* Mixer::freeVoice() {
    const auto found =
        std::ranges::find_if(voices, [](const Voice& voice) { return !voice.playing && !voice.reserved; });
    return found == voices.end() ? nullptr : &*found;
}

void Mixer::mix(std::span<float> frames) {
    std::ranges::fill(frames, 0.0f);
    const std::lock_guard lock(mutex);
    for (Voice& voice : voices) {
        if (voice.playing && !voice.paused && voice.sample && !voice.sample->values.empty())
            addVoice(voice, place(voice, listener), frames);
    }
    // Every value within -1 .. 1: a NaN of a bad sample file would pass a plain limit and reach the device.
    for (float& value : frames)
        value = std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f);
}

Mixer& mixer() {
    static Mixer the;
    return the;
}

bool openAudioOutput() {
    if (output)
        return true;
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        log("sound: no SDL audio: %s", SDL_GetError());
        return false;
    }
    const SDL_AudioSpec format{SDL_AUDIO_F32, outputChannels, outputRate};
    output = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &format, feed, nullptr);
    if (!output) {
        log("sound: no audio device: %s", SDL_GetError());
        return false;
    }
    // Made before the exit handler is registered, the mixer outlives the audio thread.
    mixer();
    SDL_ResumeAudioStreamDevice(output);
    log("sound: SDL audio (%s), %d Hz", SDL_GetCurrentAudioDriver(), outputRate);
    std::atexit(closeAudioOutput);
    return true;
}

}  // namespace vantorel::sndx
