#pragma once

// SNDX Core and SNDX Event. A method takes its object first, and refuses a null or stale one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "client/platform/d3d/vector_math.h"

namespace vantorel {

enum SNDX_RESULT : int32_t {
    SNDX_OK = 0,
    SNDX_ERR_UNAVAILABLE = 1,  ///< No audio output, or no free voice.
    SNDX_ERR_FILE_NOTFOUND = 23,
    SNDX_ERR_INVALID_HANDLE = 36,
    SNDX_ERR_INVALID_PARAM = 37,
};

enum SNDX_SPEAKERMODE : int32_t { SNDX_SPEAKERMODE_STEREO = 2 };

enum SNDX_MODE : uint32_t {
    SNDX_LOOP_OFF = 0x1,
    SNDX_LOOP_NORMAL = 0x2,
    SNDX_2D = 0x8,
    SNDX_3D = 0x10,
    SNDX_HARDWARE = 0x20,
};

inline constexpr uint32_t SNDX_VERSION = 0x41802;
inline constexpr uint32_t SNDX_INIT_NORMAL = 0;
inline constexpr uint32_t SNDX_EVENT_INIT_NORMAL = 0;
inline constexpr uint32_t SNDX_EVENT_DEFAULT = 0;
inline constexpr int32_t SNDX_CHANNEL_FREE = -1;

using SNDX_VECTOR = Vec3;

/// What a stream may be told besides its name and mode. Nothing reads it.
struct SNDX_CREATESOUNDEXINFO;

namespace sndx {

struct System;
struct Sound;
struct Channel;
struct Event;
struct EventParameter;

// The event system's objects are called through their virtual tables, by slot. A slot that the game
// has no use for does nothing and answers SNDX_OK, whatever it is passed. `VANTOREL_IDLE_SLOTS(count, first)`
// stands for a run of them from slot `first`, named idle<first>_<k>.
// Their texts may come as 32-bit game pointers.

#define VANTOREL_IDLE_SLOT(Name)                                                                             \
    virtual SNDX_RESULT Name() {                                                                             \
        return SNDX_OK;                                                                                      \
    }
#define VANTOREL_IDLE_1(Run) VANTOREL_IDLE_SLOT(Run##0)
#define VANTOREL_IDLE_2(Run) VANTOREL_IDLE_1(Run) VANTOREL_IDLE_SLOT(Run##1)
#define VANTOREL_IDLE_3(Run) VANTOREL_IDLE_2(Run) VANTOREL_IDLE_SLOT(Run##2)
#define VANTOREL_IDLE_4(Run) VANTOREL_IDLE_3(Run) VANTOREL_IDLE_SLOT(Run##3)
#define VANTOREL_IDLE_5(Run) VANTOREL_IDLE_4(Run) VANTOREL_IDLE_SLOT(Run##4)
#define VANTOREL_IDLE_6(Run) VANTOREL_IDLE_5(Run) VANTOREL_IDLE_SLOT(Run##5)
#define VANTOREL_IDLE_7(Run) VANTOREL_IDLE_6(Run) VANTOREL_IDLE_SLOT(Run##6)
#define VANTOREL_IDLE_8(Run) VANTOREL_IDLE_7(Run) VANTOREL_IDLE_SLOT(Run##7)
#define VANTOREL_IDLE_9(Run) VANTOREL_IDLE_8(Run) VANTOREL_IDLE_SLOT(Run##8)
#define VANTOREL_IDLE_10(Run) VANTOREL_IDLE_9(Run) VANTOREL_IDLE_SLOT(Run##9)
#define VANTOREL_IDLE_SLOTS(Count, First) VANTOREL_IDLE_##Count(idle##First##_)

// The published interfaces.

class EventCategory {
public:
    VANTOREL_IDLE_SLOTS(10, 0)

protected:
    ~EventCategory() = default;
};

class EventGroup {
public:
    VANTOREL_IDLE_SLOTS(8, 0)
    virtual SNDX_RESULT getEvent(const char* name, uint32_t mode, Event** event) = 0;
    VANTOREL_IDLE_SLOTS(3, 9)

protected:
    ~EventGroup() = default;
};

class EventSystem {
public:
    virtual SNDX_RESULT init(int32_t channels, uint32_t flags, void* driverData, uint32_t eventFlags) = 0;
    VANTOREL_IDLE_SLOTS(1, 1)
    virtual SNDX_RESULT update() = 0;
    virtual SNDX_RESULT setMediaPath(const char* path) = 0;
    VANTOREL_IDLE_SLOTS(5, 4)
    virtual SNDX_RESULT load(const char* name, void* loadInfo, void** out) = 0;
    VANTOREL_IDLE_SLOTS(4, 10)
    virtual SNDX_RESULT getCategory(const char* name, EventCategory** category) = 0;
    VANTOREL_IDLE_SLOTS(2, 15)
    virtual SNDX_RESULT getGroup(const char* name, bool cacheEvents, EventGroup** group) = 0;
    VANTOREL_IDLE_SLOTS(3, 18)

protected:
    ~EventSystem() = default;
};

#undef VANTOREL_IDLE_SLOTS
#undef VANTOREL_IDLE_10
#undef VANTOREL_IDLE_9
#undef VANTOREL_IDLE_8
#undef VANTOREL_IDLE_7
#undef VANTOREL_IDLE_6
#undef VANTOREL_IDLE_5
#undef VANTOREL_IDLE_4
#undef VANTOREL_IDLE_3
#undef VANTOREL_IDLE_2
#undef VANTOREL_IDLE_1
#undef VANTOREL_IDLE_SLOT

// The one object of each.

/// There is one category, and it controls nothing.
class EventCategoryObject final : public EventCategory {};

class EventGroupObject final : public EventGroup {
public:
    /// There is one event, the car's engine, whatever the name.
    SNDX_RESULT getEvent(const char* name, uint32_t mode, Event** event) override;
};

class EventSystemObject final : public EventSystem {
public:
    SNDX_RESULT init(int32_t channels, uint32_t flags, void* driverData, uint32_t eventFlags) override;
    SNDX_RESULT update() override;
    SNDX_RESULT setMediaPath(const char* path) override;
    /// Reads the event file and the sample bank car.fsb, both in the media path. `out` is emptied.
    SNDX_RESULT load(const char* name, void* loadInfo, void** out) override;
    SNDX_RESULT getCategory(const char* name, EventCategory** category) override;
    SNDX_RESULT getGroup(const char* name, bool cacheEvents, EventGroup** group) override;

private:
    std::string mediaPath_;
    EventGroupObject group_;
    EventCategoryObject category_;
};

}  // namespace sndx

SNDX_RESULT SNDX_System_Create(sndx::System** system);
SNDX_RESULT sndxSystemGetVersion(sndx::System* system, uint32_t* version);
SNDX_RESULT sndxSystemGetDriverCaps(sndx::System* system, int32_t driver, uint32_t* caps,
                                    int32_t* minFrequency, int32_t* maxFrequency,
                                    SNDX_SPEAKERMODE* speakerMode);
/// Opens the audio output, once.
SNDX_RESULT sndxSystemInit(sndx::System* system, int32_t channels, uint32_t flags, void* driverData);
/// Decodes a whole WAV or MP3 file, told apart by content.
SNDX_RESULT sndxSystemCreateStream(sndx::System* system, const char* name, uint32_t mode,
                                   SNDX_CREATESOUNDEXINFO* extra, sndx::Sound** sound);
/// Decodes files ahead of their first sndxSystemCreateStream, as the loading of a race does, and keeps them
/// until the next call. A file that cannot be read is left to that call to report.
void sndxPreloadFiles(std::span<const std::string> names);
/// A sound plays on one voice at a time, so this ends its last play.
SNDX_RESULT sndxSystemPlaySound(sndx::System* system, int32_t channelId, sndx::Sound* sound, bool paused,
                                sndx::Channel** channel);
SNDX_RESULT sndxSystemSet3DListenerAttributes(sndx::System* system, int32_t listener,
                                              const SNDX_VECTOR* position, const SNDX_VECTOR* velocity,
                                              const SNDX_VECTOR* forward, const SNDX_VECTOR* up);
SNDX_RESULT sndxSystemUpdate(sndx::System* system);

// The output is always stereo, and distance is the only 3D effect besides panning.
inline SNDX_RESULT sndxSystemSetSpeakerMode(sndx::System*, SNDX_SPEAKERMODE) {
    return SNDX_OK;
}
inline SNDX_RESULT sndxSystemSet3DSettings(sndx::System*, float /*doppler*/, float /*distance*/,
                                           float /*rollOff*/) {
    return SNDX_OK;
}

/// Counts from the sound's next play.
SNDX_RESULT sndxSoundSet3DMinMaxDistance(sndx::Sound* sound, float minimum, float maximum);

SNDX_RESULT sndxChannelIsPlaying(sndx::Channel* channel, bool* playing);
SNDX_RESULT sndxChannelSet3DAttributes(sndx::Channel* channel, const SNDX_VECTOR* position,
                                       const SNDX_VECTOR* velocity);
SNDX_RESULT sndxChannelSetMode(sndx::Channel* channel, uint32_t mode);
SNDX_RESULT sndxChannelSetPaused(sndx::Channel* channel, bool paused);
SNDX_RESULT sndxChannelSetVolume(sndx::Channel* channel, float volume);
SNDX_RESULT sndxChannelStop(sndx::Channel* channel);

SNDX_RESULT SNDX_EventSystem_Create(sndx::EventSystem** system);
/// "rpm" or "load".
SNDX_RESULT sndxEventGetParameter(sndx::Event* event, const char* name, sndx::EventParameter** parameter);
SNDX_RESULT sndxEventGetParameterByIndex(sndx::Event* event, int32_t index, sndx::EventParameter** parameter);
SNDX_RESULT sndxEventSetVolume(sndx::Event* event, float volume);
SNDX_RESULT sndxEventStart(sndx::Event* event);
SNDX_RESULT sndxEventStop(sndx::Event* event, bool immediate = false);
SNDX_RESULT sndxParameterGetRange(sndx::EventParameter* parameter, float* minimum, float* maximum);
SNDX_RESULT sndxParameterGetValue(sndx::EventParameter* parameter, float* value);
/// Heard from the next update.
SNDX_RESULT sndxParameterSetValue(sndx::EventParameter* parameter, float value);

/// The function served under an import name, or null.
void* sndxLookup(std::string_view name);

}  // namespace vantorel
