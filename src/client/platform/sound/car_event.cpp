#include "client/platform/sound/car_event.h"

#include "client/host/arena.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/host_shim.h"
#include "client/platform/sound/event_files.h"
#include "client/platform/sound/mixer.h"
#include "client/platform/sound/sndx.h"

namespace vantorel {

using namespace sndx;

struct sndx::EventParameter {
    std::string_view name;
    float minimum;
    float maximum;
    float value;

    /// Where the value lies in the range; `whenEmpty` for a range that holds no value.
    float fraction(float whenEmpty) const {
        return minimum < maximum ? limited((value - minimum) / (maximum - minimum), 0, 1) : whenEmpty;
    }
};

/// The engine: looping samples, each heard in its own band of rpm, in two layers that the load mixes.
struct sndx::Event {
    struct Part {
        Instance instance;
        bool onLoad;
        Voice* voice;
        uint32_t earlierGeneration;  ///< The voice's, for when the event gives it back.
    };

    std::vector<Part> parts;
    EventParameter rpm{"rpm", 0, 8800, 0};
    EventParameter load{"load", 0, 1, 1};
    float volume = 1;
    bool playing = false;
};

namespace {

constexpr float lowestAudiblePitch = 0.001f;

/// A later load replaces its content in place, so handles to it stay good.
std::optional<Event> carEvent;

float bandVolume(const Instance& instance, float rpm) {
    if (!(instance.width > 0 && rpm >= instance.start && rpm <= instance.start + instance.width))
        return 0;
    const float along = (rpm - instance.start) / instance.width;
    float volume = instance.volume;
    if (instance.fadeIn > 0 && along < instance.fadeIn)
        volume *= along / instance.fadeIn;
    if (instance.fadeOut > 0 && along > 1 - instance.fadeOut)
        volume *= (1 - along) / instance.fadeOut;
    return volume;
}

/// The caller holds the mixer's mutex.
void updateEvent(const Event& event) {
    const float rpm = event.rpm.fraction(0);
    const float load = event.load.fraction(1);
    for (const auto& [instance, onLoad, voice, earlierGeneration] : event.parts) {
        voice->volume =
            event.playing ? bandVolume(instance, rpm) * (onLoad ? load : 1 - load) * event.volume : 0;
        voice->pitch =
            instance.pitchFollowsRpm && instance.pitchReference > 0 ? rpm / instance.pitchReference : 1;
        voice->playing = event.playing;
        voice->paused = voice->pitch <= lowestAudiblePitch || !(voice->volume > 0);
    }
}

SNDX_RESULT changeEvent(Event* event, auto change) {
    if (!event)
        return SNDX_ERR_INVALID_HANDLE;
    const std::lock_guard lock(mixer().mutex);
    change();
    updateEvent(*event);
    return SNDX_OK;
}

/// Reserves a voice for each instance whose sample is in the bank, while there are any.
void reserveVoices(Event& event, const Layer& layer, const SampleBank& bank) {
    for (const Instance& instance : layer.instances) {
        const auto sample = bank.find(instance.sampleName);
        Voice* voice = sample == bank.end() ? nullptr : mixer().freeVoice();
        if (!voice)
            continue;
        const uint32_t earlierGeneration = voice->generation;
        *voice = {.sample = sample->second,
                  .paused = true,
                  .loop = true,
                  .reserved = true,
                  .generation = eventGeneration};
        event.parts.push_back({instance, layer.onLoad, voice, earlierGeneration});
    }
}

/// The voices of an earlier event are given back with a generation past the one they had before it, so
/// that the channel that last used one stays stale for good.
void replaceCarEvent(const std::string& path, const EventFile& file, const SampleBank& bank) {
    const std::lock_guard lock(mixer().mutex);
    if (carEvent) {
        for (const Event::Part& part : carEvent->parts) {
            *part.voice = {.generation = part.earlierGeneration};
            part.voice->advance();
        }
    }
    Event event;
    event.rpm.maximum = file.maxRpm;
    for (const Layer& layer : file.layers)
        reserveVoices(event, layer, bank);
    log("sound: %s: car event, %d layers, %d samples, rpm %.0f..%.0f", path.c_str(),
        static_cast<int32_t>(file.layers.size()), static_cast<int32_t>(event.parts.size()), event.rpm.minimum,
        event.rpm.maximum);
    // Into the same place, so that the parameters the game holds stay good.
    if (carEvent)
        *carEvent = std::move(event);
    else
        carEvent.emplace(std::move(event));
}

/// Null is the empty text; a value that fits in 32 bits, above the first 64 KiB, is a game pointer.
const char* textArgument(const char* text) {
    const auto value = reinterpret_cast<uintptr_t>(text);
    if (!text)
        return "";
    if (value > 0xffff && value <= 0xffffffff)
        return toPtr<const char>(static_cast<uint32_t>(value));
    return text;
}

template <class T>
SNDX_RESULT handOut(T** destination, T* object) {
    if (!destination)
        return SNDX_ERR_INVALID_PARAM;
    *destination = object;
    return object ? SNDX_OK : SNDX_ERR_INVALID_PARAM;
}

}  // namespace

void sndx::updateCarEvent() {
    const std::lock_guard lock(mixer().mutex);
    if (carEvent)
        updateEvent(*carEvent);
}

SNDX_RESULT SNDX_EventSystem_Create(EventSystem** system) {
    static EventSystemObject the;
    return handOut(system, static_cast<EventSystem*>(&the));
}

SNDX_RESULT EventSystemObject::init(int32_t channels, uint32_t flags, void* driverData, uint32_t) {
    return sndxSystemInit(nullptr, channels, flags, driverData);
}

SNDX_RESULT EventSystemObject::update() {
    updateCarEvent();
    return SNDX_OK;
}

SNDX_RESULT EventSystemObject::setMediaPath(const char* path) {
    mediaPath_ = textArgument(path);
    if (!mediaPath_.empty() && !mediaPath_.ends_with('/') && !mediaPath_.ends_with('\\'))
        mediaPath_ += '/';
    return SNDX_OK;
}

SNDX_RESULT EventSystemObject::load(const char* name, void*, void** out) {
    if (out)
        *out = nullptr;
    const std::string path = mediaPath_ + textArgument(name);
    const std::optional<EventFile> file =
        readEventFile(readGameFile(hostPath(path.c_str())).value_or(Bytes{}));
    if (!file) {
        log("sound: %s not read (no engine sound)", path.c_str());
        return SNDX_ERR_FILE_NOTFOUND;
    }
    replaceCarEvent(
        path, *file,
        readSampleBank(readGameFile(hostPath((mediaPath_ + "car.fsb").c_str())).value_or(Bytes{})));
    return SNDX_OK;
}

SNDX_RESULT EventSystemObject::getCategory(const char*, EventCategory** category) {
    if (category)
        *category = &category_;
    return SNDX_OK;
}

SNDX_RESULT EventSystemObject::getGroup(const char*, bool, EventGroup** group) {
    if (group)
        *group = &group_;
    return SNDX_OK;
}

SNDX_RESULT EventGroupObject::getEvent(const char* name, uint32_t, Event** event) {
    if (event)
        log("sound: event %s%s", textArgument(name), carEvent ? "" : " (not loaded)");
    return handOut(event, carEvent ? &*carEvent : nullptr);
}

SNDX_RESULT sndxEventGetParameter(Event* event, const char* name, EventParameter** parameter) {
    if (!name)
        return SNDX_ERR_INVALID_PARAM;
    const std::string_view wanted = name;
    return sndxEventGetParameterByIndex(event, wanted == "rpm" ? 0 : wanted == "load" ? 1 : -1, parameter);
}

SNDX_RESULT sndxEventGetParameterByIndex(Event* event, int32_t index, EventParameter** parameter) {
    if (!event)
        return SNDX_ERR_INVALID_PARAM;
    return handOut(parameter, index == 0 ? &event->rpm : index == 1 ? &event->load : nullptr);
}

SNDX_RESULT sndxEventSetVolume(Event* event, float volume) {
    return changeEvent(event, [=] { event->volume = limited(volume, 0, 1); });
}

SNDX_RESULT sndxEventStart(Event* event) {
    return changeEvent(event, [=] { event->playing = true; });
}

SNDX_RESULT sndxEventStop(Event* event, bool) {
    return changeEvent(event, [=] { event->playing = false; });
}

SNDX_RESULT sndxParameterGetRange(EventParameter* parameter, float* minimum, float* maximum) {
    if (!parameter)
        return SNDX_ERR_INVALID_HANDLE;
    if (minimum)
        *minimum = parameter->minimum;
    if (maximum)
        *maximum = parameter->maximum;
    return SNDX_OK;
}

SNDX_RESULT sndxParameterGetValue(EventParameter* parameter, float* value) {
    if (!parameter)
        return SNDX_ERR_INVALID_HANDLE;
    if (value)
        *value = parameter->value;
    return SNDX_OK;
}

SNDX_RESULT sndxParameterSetValue(EventParameter* parameter, float value) {
    if (!parameter)
        return SNDX_ERR_INVALID_HANDLE;
    const std::lock_guard lock(mixer().mutex);
    parameter->value = limited(value, parameter->minimum, parameter->maximum);
    return SNDX_OK;
}

}  // namespace vantorel
