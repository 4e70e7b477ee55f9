#include "client/engine/audio/sound.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "client/runtime/trace.h"
#include "client/state/app.h"
#include "client/state/player_car.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

constexpr Global<Vec3> previousListenerPosition{0x9e9e10};
constexpr Global<Vec3> previousCarPosition{0x9e9e04};

constexpr std::string_view soundFolder = "./media/Sound/";
constexpr size_t longestPath = 255;
constexpr int32_t hardwareChannels = 12;

// The rpm at top speed.
constexpr float automaticRpm = 6500;
constexpr float topGearRpm = 8000;
constexpr float lowGearRpm = 4000;
constexpr int32_t topGear = 4;

// A car effect grows with the distance covered in a frame, up to this many times the effect volume.
constexpr float loudestCarEffect = 5;
constexpr float loudestCarStep = 70;

/// Calls `fetch` with a place for an object's pointer and keeps what it stores there.
template <class T>
SNDX_RESULT fetchInto(Ptr32<T>& field, auto fetch) {
    T* object = nullptr;
    const SNDX_RESULT result = fetch(&object);
    field = object;
    return result;
}

std::span<SoundChannel> recordsOf(Sound& sound) {
    return {sound.channels, static_cast<size_t>(std::clamp(sound.channelCount, 0, Sound::maxChannels))};
}

void freeRecord(Sound& sound, SoundChannel& record) {
    if (sound.freeTop < Sound::maxChannels - 1)
        sound.freeChannels[++sound.freeTop] = static_cast<int32_t>(&record - sound.channels);
    record.inUse = false;
    sound.lastResult = sndxChannelStop(record.channel);
}

bool startSystem(Sound& sound) {
    fetchInto(sound.system, SNDX_System_Create);
    sndxSystemGetVersion(sound.system, &sound.version);
    traceConsole("SNDX %08x\n", SNDX_VERSION);
    SNDX_SPEAKERMODE driverMode{};  // Asked for as the client does; the output is stereo whatever it says.
    sndxSystemGetDriverCaps(sound.system, 0, nullptr, nullptr, nullptr, &driverMode);
    sndxSystemSetSpeakerMode(sound.system, SNDX_SPEAKERMODE_STEREO);
    sound.lastResult = sndxSystemInit(sound.system, hardwareChannels, SNDX_INIT_NORMAL, nullptr);
    return sound.lastResult == SNDX_OK;
}

void loadEngineEvent(Sound& sound) {
    fetchInto(sound.eventSystem, SNDX_EventSystem_Create);
    sndx::EventSystem& events = *sound.eventSystem;
    events.init(hardwareChannels, SNDX_INIT_NORMAL, nullptr, SNDX_EVENT_INIT_NORMAL);
    events.setMediaPath("./Media2/");
    events.load("examples.fev", nullptr, nullptr);
    fetchInto(sound.carGroup, [&](auto out) { return events.getGroup("examples/examples/car", false, out); });
    fetchInto(sound.engine,
              [&](auto out) { return sound.carGroup->getEvent("car", SNDX_EVENT_DEFAULT, out); });
    fetchInto(sound.masterCategory, [&](auto out) { return events.getCategory("master", out); });
}

/// Leaves the engine stopped, at full load and no rpm.
void prepareEngine(Sound& sound) {
    fetchInto(sound.loadParameter,
              [&](auto out) { return sndxEventGetParameter(sound.engine, "load", out); });
    sndxParameterGetRange(sound.loadParameter, &sound.rangeMinimum, &sound.rangeMaximum);
    sndxParameterSetValue(sound.loadParameter, sound.rangeMaximum);

    fetchInto(sound.rpmParameter,
              [&](auto out) { return sndxEventGetParameterByIndex(sound.engine, 0, out); });
    sndxParameterGetRange(sound.rpmParameter, &sound.rangeMinimum, &sound.rangeMaximum);
    sndxParameterSetValue(sound.rpmParameter, 0);
    sndxEventStop(sound.engine);
    sound.rpmStep = (sound.rangeMaximum - sound.rangeMinimum) / 100;
    sound.lastResult = sndxParameterGetValue(sound.rpmParameter, &sound.rpm);
}

float engineRpm() {
    const PlayerCar& car = *thePlayerCar;
    if (!app().loggedOn || !app().inRace || !localRacer().mapLoaded || car.topSpeed <= 0)
        return 0;
    const double atTopSpeed = app().rules.itemRace    ? automaticRpm
                              : app().gear == topGear ? topGearRpm
                                                      : lowGearRpm;
    return static_cast<float>(std::abs(car.speed) * (atTopSpeed / car.topSpeed));
}

void moveListener(Sound& sound) {
    const RacerRecord& racer = localRacer();
    const Vec3 velocity = racer.position - *previousListenerPosition;
    sndxSystemSet3DListenerAttributes(sound.system, 0, &racer.position, &velocity, &racer.axes.look,
                                      &racer.axes.up);
    sound.lastResult = sndxSystemUpdate(sound.system);
    *previousListenerPosition = racer.position;
}

float carEffectVolume() {
    const Vec3 position = thePlayerCar->frame.position;
    const float step = std::min(distance(position, *previousCarPosition), loudestCarStep);
    *previousCarPosition = position;
    return app().sound.effectVolume * loudestCarEffect / loudestCarStep * step;
}

void followOptions(const SoundChannel& record) {
    const SoundOptions& options = app().sound;
    switch (record.soundClass) {
    case SoundClass::Music:
        sndxChannelSetVolume(record.channel, options.musicVolume);
        if (!options.musicOn)
            sndxChannelStop(record.channel);
        break;
    case SoundClass::CarEffect:
        sndxChannelSetVolume(record.channel, carEffectVolume());
        if (!options.effectsOn)
            sndxChannelStop(record.channel);
        break;
    case SoundClass::QuietEffect: sndxChannelSetVolume(record.channel, options.effectVolume / 2); break;
    default: break;
    }
}

void followSource(SoundChannel& record) {
    const Vec3 velocity = *record.source - record.previousPosition;
    if (record.followsSource)
        sndxChannelSet3DAttributes(record.channel, record.source, &velocity);
    record.previousPosition = *record.source;
}

bool stillPlaying(const SoundChannel& record) {
    bool playing = false;
    sndxChannelIsPlaying(record.channel, &playing);
    return playing && (!record.keepAlive || *record.keepAlive != 0);
}

bool mayStart(SoundClass soundClass) {
    const SoundOptions& options = app().sound;
    if (!options.working)
        return false;
    if (soundClass == SoundClass::Effect)
        return options.effectsOn;
    return soundClass == SoundClass::Music ? options.musicOn : options.musicOn || options.effectsOn;
}

SoundSlot* findSlot(Sound& sound, std::string_view path) {
    const auto found = std::ranges::find_if(
        sound.slots, [&](const SoundSlot& slot) { return slot.used && slot.path == path; });
    return found == std::end(sound.slots) ? nullptr : found;
}

/// With every slot in use, the first one gives way and takes the new path: kept under its old one, a
/// later play of that name would find the new file's sound.
SoundSlot& claimSlot(Sound& sound, std::string_view path) {
    SoundSlot* slot = std::ranges::find(sound.slots, false, &SoundSlot::used);
    if (slot == std::end(sound.slots))
        slot = sound.slots;
    slot->used = true;
    slot->path = path;
    slot->index = static_cast<int32_t>(slot - sound.slots);
    sound.streams[slot->index] = nullptr;
    return *slot;
}

void createStream(Sound& sound, const SoundSlot& slot, StreamKind kind, int32_t minDistance,
                  int32_t maxDistance) {
    if (kind != StreamKind::Flat && kind != StreamKind::Positional)
        return;
    Ptr32<sndx::Sound>& stream = sound.streams[slot.index];
    const uint32_t mode = SNDX_HARDWARE | (kind == StreamKind::Positional ? SNDX_3D : SNDX_2D);
    fetchInto(stream,
              [&](auto out) { return sndxSystemCreateStream(sound.system, slot.path.c_str(), mode, out); });
    traceConsole("%s \n", slot.path.c_str() + soundFolder.size());
    if (kind == StreamKind::Positional)
        sndxSoundSet3DMinMaxDistance(stream, static_cast<float>(minDistance),
                                     static_cast<float>(maxDistance));
}

/// The channel stays paused until it is set up, so that its first samples are already right.
void startChannel(Sound& sound, SoundChannel& record) {
    fetchInto(record.channel, [&](auto out) {
        return sndxSystemPlaySound(sound.system, SNDX_CHANNEL_FREE, sound.streams[record.slot], true, out);
    });
    const Vec3 still{};
    sndxChannelSet3DAttributes(record.channel, record.source, &still);
    if (record.soundClass == SoundClass::Effect)
        sndxChannelSetVolume(record.channel, app().sound.effectVolume);
    if (record.soundClass == SoundClass::Music)
        sndxChannelSetVolume(record.channel, app().sound.musicVolume);
    sndxChannelSetMode(record.channel, record.loop ? SNDX_LOOP_NORMAL : SNDX_LOOP_OFF);
    sound.lastResult = sndxChannelSetPaused(record.channel, false);
}

int32_t playFlat(std::string_view name, const void* keepAlive, bool loop, SoundClass soundClass) {
    return playSound(*theSound, keepAlive, loop, &localRacer().position, false, 0, 0, StreamKind::Flat, name,
                     soundClass);
}

}  // namespace

void Sound::stopSounds(Sound& sound) {
    if (!app().sound.working)
        return;
    for (SoundChannel& record : recordsOf(sound))
        freeRecord(sound, record);
}

void Sound::engineSound(Sound& sound) {
    if (!app().sound.working)
        return;
    sound.rpm = engineRpm();
    sndxParameterSetValue(sound.rpmParameter, sound.rpm);
    sound.lastResult = sound.eventSystem->update();
}

void initSound(Sound& sound) {
    sound.soundCount = 10;
    sound.channelCount = Sound::maxChannels;
    std::ranges::fill(sound.channels, SoundChannel{});
    std::ranges::fill(sound.slots, SoundSlot{});
    app().sound.working = startSystem(sound);
    if (!app().sound.working)
        return;

    sndxSystemSet3DSettings(sound.system, 1, 1, 1);
    sound.distanceFactor = 100;
    loadEngineEvent(sound);
    prepareEngine(sound);
    sound.currentChannel = 0;
    traceConsole("사운드 전체 초기화 \n");
    Sound::stopSounds(*theSound);
}

void updateSound(Sound& sound) {
    if (!app().sound.working)
        return;
    Sound::engineSound(sound);
    moveListener(sound);
    app().soundChannelsInUse = 0;
    for (SoundChannel& record : recordsOf(sound)) {
        if (!record.inUse)
            continue;
        ++app().soundChannelsInUse;
        if (stillPlaying(record)) {
            followOptions(record);
            followSource(record);
        } else {
            freeRecord(sound, record);
        }
    }
}

void preloadSounds(std::span<const std::string_view> names) {
    if (!app().sound.working)
        return;
    std::vector<std::string> paths;
    for (const std::string_view name : names)
        paths.push_back(std::string(soundFolder).append(name));
    sndxPreloadFiles(paths);
}

int32_t playSound(Sound& sound, const void* keepAlive, bool loop, const Vec3* position, bool follow3d,
                  int32_t minDistance, int32_t maxDistance, StreamKind streamKind, std::string_view name,
                  SoundClass soundClass) {
    if (!mayStart(soundClass) || soundFolder.size() + name.size() > longestPath)
        return 0;
    const std::string path = std::string(soundFolder).append(name);
    const SoundSlot* slot = findSlot(sound, path);
    if (!slot) {
        slot = &claimSlot(sound, path);
        createStream(sound, *slot, streamKind, minDistance, maxDistance);
    }

    const std::span records = recordsOf(sound);
    const auto record = std::ranges::find(records, false, &SoundChannel::inUse);
    if (record == records.end())
        return 0;
    *record = {
        .keepAlive = static_cast<const uint8_t*>(keepAlive),
        .inUse = true,
        .slot = slot->index,
        .source = position,
        .loop = loop,
        .followsSource = follow3d,
        .previousPosition = *position,
        .soundClass = soundClass,
    };
    startChannel(sound, *record);
    return static_cast<int32_t>(record - records.begin());
}

int32_t playPlainSound(std::string_view name, const void* keepAlive, SoundClass soundClass) {
    return playFlat(name, keepAlive, false, soundClass);
}

int32_t playLoopingSound(std::string_view name, const void* keepAlive, SoundClass soundClass) {
    return playFlat(name, keepAlive, true, soundClass);
}

void setChannelVolume(int32_t record, float volume) {
    const std::span records = recordsOf(*theSound);
    if (record >= 0 && record < std::ssize(records))
        sndxChannelSetVolume(records[record].channel, volume);
}

void addEngineAudio(Rows& rows) {
    addRows(rows, {
                      row(0x505c60, "55 8b ec 83 ec 0c", Sound::stopSounds, "stop_sounds"),
                      row(0x505d10, "55 8b ec 83 ec 14", Sound::engineSound, "engine_sound_505d10"),
                      row(0x504900, "55 8b ec 83 ec 0c", initSound, "init_sound_504900"),
                      row(0x504e10, "55 8b ec 81 ec 88 00 00 00", updateSound, "update_sound_504e10"),
                      row(0x5054d0, "55 8b ec 81 ec 34 01 00 00", playSound, "play_sound_5054d0"),
                  });
}

}  // namespace vantorel
