/*
 * Serves systems, sounds and channels as handles over the voices of the shared mixer. Creating a
 * stream decodes a file, or takes its preloaded sample, and appends a Sound; playing that fills a
 * free voice and appends a Channel with the voice's index and generation. The channel calls go
 * through withVoice, which refuses a handle whose generation no longer matches. Voices and the
 * listener are shared with the audio thread, so code that touches them must hold the mixer's
 * mutex.
 */
#include <SDL3/SDL.h>

#include <array>
#include <deque>
#include <map>

#include "client/host/frame_work.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/host_shim.h"
#include "client/platform/sound/car_event.h"
#include "client/platform/sound/mixer.h"
#include "client/platform/sound/sndx.h"

namespace vantorel {

using namespace sndx;

// Has no state: its address is merely a handle, and the calls that receive it work on the mixer
// and the lists below.
struct sndx::System {};

/// One play of a sound. It goes stale when its voice is stopped or taken by a later play.
struct sndx::Channel {
    uint32_t voice;
    uint32_t generation;
};

// The settings that the next play copies into its voice, and where the last play went. A lastVoice
// of -1 means that the sound has not been played yet.
struct sndx::Sound {
    SharedSample sample;
    uint32_t mode;
    float minDistance = defaultMinDistance;
    float maxDistance = defaultMaxDistance;
    int32_t lastVoice = -1;
    uint32_t lastGeneration = 0;
};

namespace {

// The game never gives a handle back, so the sounds and the channels only grow. A channel is a
// record of its own for good, so that a handle of an old play never names a later one.
std::deque<sndx::Sound> sounds;
// A deque that grows only at its end never moves its elements, so the pointers handed out stay
// valid; a vector would break them when it reallocates.
std::deque<Channel> channels;

// Gives null for a null, out-of-range or stale channel. The caller holds the mutex, and must keep
// it for as long as it uses the voice, or the voice could be taken by another play in between.
Voice* voiceOf(const Channel* channel) {
    if (!channel || channel->voice >= mixer().voices.size())
        return nullptr;
    Voice& voice = mixer().voices[channel->voice];
    return voice.generation == channel->generation ? &voice : nullptr;
}

// Checks the handle and runs the action under one lock. The mutex is not recursive, so an action
// must not call anything that locks it again.
SNDX_RESULT withVoice(const Channel* channel, auto action) {
    const std::lock_guard lock(mixer().mutex);
    Voice* voice = voiceOf(channel);
    if (!voice)
        return SNDX_ERR_INVALID_HANDLE;
    action(*voice);
    return SNDX_OK;
}

/// Decoded ahead of their first use, by the name they are opened with.
std::map<std::string, SharedSample, std::less<>>& preloaded() {
    static std::map<std::string, SharedSample, std::less<>> samples;
    return samples;
}

SharedSample decodeFile(const char* name) {
    const std::optional<Bytes> file = readGameFile(hostPath(name));
    if (file && !file->empty()) {
        ++frameWork.soundsDecoded;
        return decodeSample(*file);
    }
    // The caller logs SDL's error text, so a missing or empty file sets it just as a failed decode
    // does.
    SDL_SetError("Couldn't open %s", name);
    return nullptr;
}

SharedSample loadSample(const char* name) {
    if (const auto found = preloaded().find(std::string_view(name)); found != preloaded().end())
        return found->second;
    return decodeFile(name);
}

}  // namespace

SNDX_RESULT SNDX_System_Create(System** system) {
    // Every call hands out this same object, so creating a system twice does not reset anything.
    static System the;
    if (!system)
        return SNDX_ERR_INVALID_PARAM;
    *system = &the;
    return SNDX_OK;
}

SNDX_RESULT sndxSystemGetVersion(System*, uint32_t* version) {
    if (version)
        *version = SNDX_VERSION;
    return SNDX_OK;
}

SNDX_RESULT sndxSystemGetDriverCaps(System*, int32_t, uint32_t* caps, int32_t* minFrequency,
                                    int32_t* maxFrequency, SNDX_SPEAKERMODE* speakerMode) {
    if (caps)
        *caps = 0;
    if (minFrequency)
        *minFrequency = outputRate;
    if (maxFrequency)
        *maxFrequency = outputRate;
    if (speakerMode)
        *speakerMode = SNDX_SPEAKERMODE_STEREO;
    return SNDX_OK;
}

SNDX_RESULT sndxSystemInit(System*, int32_t, uint32_t, void*) {
    return openAudioOutput() ? SNDX_OK : SNDX_ERR_UNAVAILABLE;
}

SNDX_RESULT sndxSystemCreateStream(System*, const char* name, uint32_t mode, SNDX_CREATESOUNDEXINFO*,
                                   sndx::Sound** sound) {
    if (!name || !sound)
        return SNDX_ERR_INVALID_PARAM;
    *sound = nullptr;
    // Decoding is done before the mutex is taken, so that a long file does not hold up the mixing.
    SharedSample sample = loadSample(name);
    if (!sample) {
        log("sound: %s not loaded: %s", name, SDL_GetError());
        return SNDX_ERR_FILE_NOTFOUND;
    }
    const std::lock_guard lock(mixer().mutex);
    sounds.push_back({std::move(sample), mode});
    *sound = &sounds.back();
    return SNDX_OK;
}

void sndxPreloadFiles(std::span<const std::string> names) {
    // The new set is built beside the old one, which still supplies samples that both lists name.
    // Replacing the old set at the end drops the rest, but a Sound that uses a dropped sample
    // keeps it alive through its shared pointer.
    std::map<std::string, SharedSample, std::less<>> samples;
    for (const std::string& name : names) {
        if (samples.contains(name))
            continue;
        const auto known = preloaded().find(name);
        if (SharedSample sample = known != preloaded().end() ? known->second : decodeFile(name.c_str()))
            samples.emplace(name, std::move(sample));
    }
    preloaded() = std::move(samples);
}

// The order matters: the sound's last play is stopped before a voice is sought, so a sound can
// replay even when its own voice is the only one to be had. If there is still none, the old play
// has ended all the same.
SNDX_RESULT sndxSystemPlaySound(System*, int32_t, sndx::Sound* sound, bool paused, Channel** channel) {
    if (!sound || !sound->sample)
        return SNDX_ERR_INVALID_HANDLE;
    const std::lock_guard lock(mixer().mutex);
    const Channel lastPlay{static_cast<uint32_t>(sound->lastVoice), sound->lastGeneration};
    if (Voice* previous = sound->lastVoice >= 0 ? voiceOf(&lastPlay) : nullptr)
        previous->stop();
    // The assignment below resets volume and pitch to 1 and the position to the start. It puts the
    // voice at the listener, where it stays until sndxChannelSet3DAttributes moves it.
    Voice* voice = mixer().freeVoice();
    if (!voice)
        return SNDX_ERR_UNAVAILABLE;

    *voice = {
        .sample = sound->sample,
        .minDistance = sound->minDistance,
        .maxDistance = sound->maxDistance,
        .playing = true,
        .paused = paused,
        .loop = (sound->mode & SNDX_LOOP_NORMAL) != 0,
        .positional = (sound->mode & SNDX_3D) != 0,
        .place = mixer().listener.position,
        .generation = voice->generation,
    };
    // The old generation was carried over so that it can be moved on here. If the voice was at 8,
    // this play gets 9 and a channel that holds 8 is refused from now on.
    voice->advance();
    const auto index = static_cast<uint32_t>(voice - mixer().voices.data());
    sound->lastVoice = static_cast<int32_t>(index);
    sound->lastGeneration = voice->generation;
    channels.push_back({index, voice->generation});
    if (channel)
        *channel = &channels.back();
    return SNDX_OK;
}

SNDX_RESULT sndxSystemSet3DListenerAttributes(System*, int32_t, const SNDX_VECTOR* position,
                                              const SNDX_VECTOR*, const SNDX_VECTOR* forward,
                                              const SNDX_VECTOR* up) {
    // One lock spans all three vectors, so the audio thread cannot pair a new position with an old
    // direction. A null vector leaves its part as it was.
    const std::lock_guard lock(mixer().mutex);
    Listener& listener = mixer().listener;
    if (position)
        listener.position = *position;
    if (forward)
        listener.forward = *forward;
    if (up)
        listener.up = *up;
    return SNDX_OK;
}

SNDX_RESULT sndxSystemUpdate(System*) {
    updateCarEvent();
    return SNDX_OK;
}

SNDX_RESULT sndxSoundSet3DMinMaxDistance(sndx::Sound* sound, float minimum, float maximum) {
    if (!sound)
        return SNDX_ERR_INVALID_HANDLE;
    sound->minDistance = minimum;
    sound->maxDistance = maximum;
    return SNDX_OK;
}

SNDX_RESULT sndxChannelIsPlaying(Channel* channel, bool* playing) {
    // For a stale handle the caller gets false as well as the error. A paused voice still counts
    // as playing.
    bool answer = false;
    const SNDX_RESULT result = withVoice(channel, [&](const Voice& voice) { answer = voice.playing; });
    if (playing)
        *playing = answer;
    return result;
}

SNDX_RESULT sndxChannelSet3DAttributes(Channel* channel, const SNDX_VECTOR* position, const SNDX_VECTOR*) {
    return withVoice(channel, [=](Voice& voice) {
        if (position)
            voice.place = *position;
    });
}

SNDX_RESULT sndxChannelSetMode(Channel* channel, uint32_t mode) {
    return withVoice(channel, [=](Voice& voice) {
        // With both loop bits set, looping wins because it is tested last. Other bits are ignored,
        // so SNDX_3D cannot make a running voice positional.
        if (mode & SNDX_LOOP_OFF)
            voice.loop = false;
        if (mode & SNDX_LOOP_NORMAL)
            voice.loop = true;
    });
}

SNDX_RESULT sndxChannelSetPaused(Channel* channel, bool paused) {
    return withVoice(channel, [=](Voice& voice) { voice.paused = paused; });
}

SNDX_RESULT sndxChannelSetVolume(Channel* channel, float volume) {
    // A volume of 1.5 becomes 1, and a NaN becomes 0.
    return withVoice(channel, [=](Voice& voice) { voice.volume = limited(volume, 0, 1); });
}

SNDX_RESULT sndxChannelStop(Channel* channel) {
    // Stopping also moves the generation on, so the channel is stale afterwards and a second stop
    // answers SNDX_ERR_INVALID_HANDLE.
    return withVoice(channel, [](Voice& voice) { voice.stop(); });
}

}  // namespace vantorel
