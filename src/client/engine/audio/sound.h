#pragma once

#include <span>
#include <string_view>

#include "client/host/image.h"
#include "client/host/record.h"
#include "client/host/registry.h"
#include "client/platform/d3d/vector_math.h"
#include "client/platform/sound/sndx.h"

namespace vantorel {

/// Decides when a sound may start and how loud it is. Any other class starts at full volume, which
/// is the caller's to change.
enum class SoundClass : int32_t {
    Effect,
    Music,
    CarEffect,    ///< As loud as the player's car is fast.
    QuietEffect,  ///< At half the effect volume.
    Manual,
};

enum class StreamKind : int32_t { Flat, Positional };

/// A file that has been loaded.
struct SoundSlot {
    bool used;
    FixedText<259> path;
    int32_t index;
};
CLIENT_SIZE(SoundSlot, 264);

/// A sound that is playing.
struct SoundChannel {
    Ptr32<const uint8_t> keepAlive;  ///< The sound stops once this byte is 0.
    bool inUse;
    int32_t slot;
    Ptr32<sndx::Channel> channel;
    Ptr32<const Vec3> source;
    bool loop;
    bool followsSource;
    Vec3 previousPosition;
    SoundClass soundClass;
};
CLIENT_SIZE(SoundChannel, 40);

struct Sound {
    static constexpr int32_t slotCount = 100;
    static constexpr int32_t maxChannels = 200;

    Ptr32<sndx::System> system;
    Ptr32<sndx::Sound> streams[slotCount];
    SoundSlot slots[slotCount];
    SoundChannel channels[maxChannels];
    SNDX_RESULT lastResult;
    int32_t soundCount;
    int32_t channelCount;
    int32_t currentChannel;
    uint32_t version;
    float distanceFactor;
    Ptr32<sndx::EventSystem> eventSystem;
    Ptr32<sndx::EventGroup> carGroup;
    Ptr32<sndx::EventCategory> masterCategory;
    Ptr32<sndx::Event> engine;  ///< Null without an event file. Made stopped; the race starts it.
    Ptr32<sndx::EventParameter> rpmParameter;
    Ptr32<sndx::EventParameter> loadParameter;
    float rpm;
    float rangeMinimum;
    float rangeMaximum;
    float rpmStep;
    int32_t freeTop;  ///< -1 while no channel has been freed.
    int32_t freeChannels[maxChannels];

    static void stopSounds(Sound& sound);
    /// Makes the engine follow the player car's speed.
    static void engineSound(Sound& sound);
};
CLIENT_OFFSET(Sound, slots, 404);
CLIENT_OFFSET(Sound, channels, 26804);
CLIENT_OFFSET(Sound, lastResult, 34804);
CLIENT_OFFSET(Sound, eventSystem, 34828);
CLIENT_OFFSET(Sound, freeTop, 34868);
CLIENT_SIZE(Sound, 35672);

inline constexpr Global<Ptr32<Sound>> theSound{0x9e9144};

void initSound(Sound& sound);
/// Starts the sound as the game's start does: through its call of initSound, wherever that leads.
void callInitSound(Sound& sound);
/// Once a frame: moves the listener and the sources, sets volumes and frees what has ended.
void updateSound(Sound& sound);

/// Plays a file under ./media/Sound/ and answers its channel record, or 0 when nothing is played.
/// The byte (or bool) at `keepAlive` and the `position` must stay where they are while it plays;
/// with a null `keepAlive` it plays to its end. The distances and the kind count when the file is
/// first played.
int32_t playSound(Sound& sound, const void* keepAlive, bool loop, const Vec3* position, bool follow3d,
                  int32_t minDistance, int32_t maxDistance, StreamKind streamKind, std::string_view name,
                  SoundClass soundClass);

/// Decodes files under ./media/Sound/ that `playSound` may open, before they are first played.
void preloadSounds(std::span<const std::string_view> names);

/// A sound without direction, once.
int32_t playPlainSound(std::string_view name, const void* keepAlive = nullptr,
                       SoundClass soundClass = SoundClass::Effect);
/// A sound without direction that loops until it is stopped.
int32_t playLoopingSound(std::string_view name, const void* keepAlive, SoundClass soundClass);
/// Sets the volume, 0 to 1, of a record that `playSound` answered. Any other number is ignored.
void setChannelVolume(int32_t record, float volume);

void addEngineAudio(Rows& rows);
void describeEngineAudio(ImageBuilder& image);

}  // namespace vantorel
