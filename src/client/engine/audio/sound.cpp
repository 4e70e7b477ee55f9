/*
 * Plays the game's sounds through SNDX and drives the engine event from the car's speed. initSound
 * starts the system and sets the App's working flag, which the other entry points test before they
 * start, update or stop sounds. playSound finds or creates the stream for a path in a slot, then
 * takes a free channel record and starts a channel for it. updateSound, meant to run once a frame,
 * feeds the engine its rpm, moves the listener, applies the options to playing channels and frees
 * the records whose sound has ended. Streams belong to slots and outlast the records that play
 * them.
 */
#include "client/engine/audio/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "client/host/calls.h"
#include "client/host/image.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"
#include "client/state/player_car.h"
#include "client/state/racers.h"
#include "os/text.h"

namespace vantorel {
namespace {

// SNDX Core and SNDX Event as the client imports them.
constexpr Import<0x6b6620, decltype(SNDX_System_Create)> systemCreate;
constexpr Import<0x6b65ec, decltype(sndxSystemGetVersion)> systemGetVersion;
constexpr Import<0x6b661c, decltype(sndxSystemGetDriverCaps)> systemGetDriverCaps;
constexpr Import<0x6b6618, decltype(sndxSystemSetSpeakerMode)> systemSetSpeakerMode;
constexpr Import<0x6b6614, decltype(sndxSystemInit)> systemInit;
constexpr Import<0x6b6610, decltype(sndxSystemSet3DSettings)> systemSet3DSettings;
constexpr Import<0x6b65f0, decltype(sndxSystemCreateStream)> systemCreateStream;
constexpr Import<0x6b65f8, decltype(sndxSystemPlaySound)> systemPlaySound;
constexpr Import<0x6b6604, decltype(sndxSystemSet3DListenerAttributes)> systemSet3DListenerAttributes;
constexpr Import<0x6b6608, decltype(sndxSystemUpdate)> systemUpdate;
constexpr Import<0x6b65f4, decltype(sndxSoundSet3DMinMaxDistance)> soundSet3DMinMaxDistance;
constexpr Import<0x6b662c, decltype(sndxChannelIsPlaying)> channelIsPlaying;
constexpr Import<0x6b6624, decltype(sndxChannelSet3DAttributes)> channelSet3DAttributes;
constexpr Import<0x6b6600, decltype(sndxChannelSetMode)> channelSetMode;
constexpr Import<0x6b65fc, decltype(sndxChannelSetPaused)> channelSetPaused;
constexpr Import<0x6b660c, decltype(sndxChannelSetVolume)> channelSetVolume;
constexpr Import<0x6b6628, decltype(sndxChannelStop)> channelStop;
constexpr Import<0x6b65e0, decltype(SNDX_EventSystem_Create)> eventSystemCreate;
constexpr Import<0x6b65dc, decltype(sndxEventGetParameter)> eventGetParameter;
constexpr Import<0x6b65e4, decltype(sndxEventGetParameterByIndex)> eventGetParameterByIndex;
constexpr Import<0x6b65c8, decltype(sndxEventStop)> eventStop;
constexpr Import<0x6b65d8, decltype(sndxParameterGetRange)> parameterGetRange;
constexpr Import<0x6b65cc, decltype(sndxParameterGetValue)> parameterGetValue;
constexpr Import<0x6b65d4, decltype(sndxParameterSetValue)> parameterSetValue;

/// A method of a served event object, reached through the object's virtual table, with the object first.
template <auto Method>
struct ServedMethod;

// Splits the method pointer into its class and arguments, so that sndxCall can treat a method like
// an imported function whose first argument is the object.
template <class Object, class... Args, SNDX_RESULT (Object::*Method)(Args...)>
struct ServedMethod<Method> {
    using Signature = SNDX_RESULT(Object*, Args...);

    SNDX_RESULT operator()(Object* object, Args... args) const { return (object->*Method)(args...); }
};

constexpr ServedMethod<&sndx::EventSystem::init> eventSystemInit;
constexpr ServedMethod<&sndx::EventSystem::update> eventSystemUpdate;
constexpr ServedMethod<&sndx::EventSystem::setMediaPath> eventSystemSetMediaPath;
constexpr ServedMethod<&sndx::EventSystem::load> eventSystemLoad;
constexpr ServedMethod<&sndx::EventSystem::getCategory> eventSystemGetCategory;
constexpr ServedMethod<&sndx::EventSystem::getGroup> eventSystemGetGroup;
constexpr ServedMethod<&sndx::EventGroup::getEvent> eventGroupGetEvent;

/// The client's look at each SNDX result, which does nothing with it.
constexpr ClientFunction<0x5048f0, void(SNDX_RESULT)> checkResult;

constexpr KoreanText allSoundStarted{0x6b72bc, u"사운드 전체 초기화 \n"};
constexpr ImageText soundPathFormat{0x6c1318, "./media/Sound/%s"};

/// initGame's call of initSound, a relative call in the carried code.
constexpr Address initSoundCall = 0x402129;
constexpr Address initSoundAddress = 0x504900;

// Where the listener and the car were at the last measurement. Velocity and car volume come from
// the difference to the current position, so each is rewritten only after it has been read.
constexpr Global<Vec3> previousListenerPosition{0x9e9e10};
constexpr Global<Vec3> previousCarPosition{0x9e9e04};

// Has to stay the same as the folder in soundPathFormat: playSound measures a path with this text
// but builds it with the format, and preloadSounds builds its paths from this one.
constexpr std::string_view soundFolder = "./media/Sound/";
/// Of the path buffer, with its terminating zero.
constexpr size_t pathRoom = 256;
constexpr int32_t hardwareChannels = 12;

// The rpm at top speed.
constexpr float automaticRpm = 6500;
constexpr float topGearRpm = 8000;
constexpr float lowGearRpm = 4000;
constexpr int32_t topGear = 4;

// A car effect grows with the distance covered in a frame, up to this many times the effect volume.
constexpr float loudestCarEffect = 5;
constexpr float loudestCarStep = 70;

/// Calls an SNDX function or method through its handle with game-side arguments: the typed call decodes
/// the 32-bit handles and serves the slots that receive objects. Every result is kept in the sound object
/// and offered to the client's check.
template <auto Function, class... Args>
void sndxCall(Sound& sound, Args... args) {
    // Each call overwrites the last result, so a caller that wants to test one has to do so before
    // the next call.
    sound.lastResult = TypedCall<SNDX_RESULT, Function>::call(args...);
    checkResult(sound.lastResult);
}

/// Channel records 0 to the record count - 1.
template <class Visit>
void forEachRecord(Sound& sound, Visit visit) {
    for (int32_t index = 0; index < sound.channelCount; ++index)
        visit(sound.channels[index]);
}

// Pushes the record's index on the free stack and stops its channel. With freeTop at 4, freeing
// record 7 writes 7 at position 5. A full stack drops the index instead of writing past its end;
// the record is still reusable, since playSound goes by inUse.
void freeRecord(Sound& sound, SoundChannel& record) {
    if (sound.freeTop < Sound::maxChannels - 1)
        sound.freeChannels[++sound.freeTop] = static_cast<int32_t>(&record - sound.channels);
    record.inUse = false;
    sndxCall<channelStop>(sound, record.channel);
}

bool startSystem(Sound& sound) {
    sndxCall<systemCreate>(sound, &sound.system);
    sndxCall<systemGetVersion>(sound, sound.system, &sound.version);
    traceConsole("SNDX %08x\n", SNDX_VERSION);
    SNDX_SPEAKERMODE driverMode{};  // Asked for as the client does; the output is stereo whatever it says.
    sndxCall<systemGetDriverCaps>(sound, sound.system, 0, nullptr, nullptr, nullptr, &driverMode);
    sndxCall<systemSetSpeakerMode>(sound, sound.system, SNDX_SPEAKERMODE_STEREO);
    sndxCall<systemInit>(sound, sound.system, hardwareChannels, SNDX_INIT_NORMAL, nullptr);
    // Only the result of the init call is left here to decide; a failure of an earlier call counts
    // only if it makes init fail too.
    return sound.lastResult == SNDX_OK;
}

// The order is fixed by the handles: each call needs the object that an earlier one stored. The
// media path is set before the load, which names its file without a folder.
void loadEngineEvent(Sound& sound) {
    sndxCall<eventSystemCreate>(sound, &sound.eventSystem);
    sndxCall<eventSystemInit>(sound, sound.eventSystem, hardwareChannels, SNDX_INIT_NORMAL, nullptr,
                              SNDX_EVENT_INIT_NORMAL);
    sndxCall<eventSystemSetMediaPath>(sound, sound.eventSystem, "./Media2/");
    sndxCall<eventSystemLoad>(sound, sound.eventSystem, "examples.fev", nullptr, nullptr);
    sndxCall<eventSystemGetGroup>(sound, sound.eventSystem, "examples/examples/car", false, &sound.carGroup);
    sndxCall<eventGroupGetEvent>(sound, sound.carGroup, "car", SNDX_EVENT_DEFAULT, &sound.engine);
    sndxCall<eventSystemGetCategory>(sound, sound.eventSystem, "master", &sound.masterCategory);
}

/// Leaves the engine stopped, at full load and no rpm.
void prepareEngine(Sound& sound) {
    sndxCall<eventGetParameter>(sound, sound.engine, "load", &sound.loadParameter);
    sndxCall<parameterGetRange>(sound, sound.loadParameter, &sound.rangeMinimum, &sound.rangeMaximum);
    sndxCall<parameterSetValue>(sound, sound.loadParameter, sound.rangeMaximum);

    sndxCall<eventGetParameterByIndex>(sound, sound.engine, 0, &sound.rpmParameter);
    // Reuses the two range fields that held the load's range. They must hold the rpm range from
    // here on, because the step below is computed from them.
    sndxCall<parameterGetRange>(sound, sound.rpmParameter, &sound.rangeMinimum, &sound.rangeMaximum);
    sndxCall<parameterSetValue>(sound, sound.rpmParameter, 0.0f);
    sndxCall<eventStop>(sound, sound.engine, false);
    // A hundredth of the rpm range: a range of 0 to 8000 gives a step of 80.
    sound.rpmStep = (sound.rangeMaximum - sound.rangeMinimum) / 100;
    sndxCall<parameterGetValue>(sound, sound.rpmParameter, &sound.rpm);
}

/// Outside a race the rpm is 0. The car is read only in a race, and a car without a top speed gives 0 as
/// well: its quotient would be infinite or undefined and would reach the engine event.
float engineRpm() {
    const PlayerCar& car = *thePlayerCar;
    if (!app().loggedOn || !app().inRace || !localRacer().mapLoaded || car.topSpeed == 0)
        return 0;
    // An item race decides first, whatever the gear. Otherwise top gear uses the higher rpm and
    // all other gears the lower one.
    const double atTopSpeed = app().rules.itemRace    ? automaticRpm
                              : app().gear == topGear ? topGearRpm
                                                      : lowGearRpm;
    // The absolute value makes reversing sound like driving forward. In a low gear, a speed of -50
    // with a top speed of 200 gives 50 * (4000 / 200) = 1000 rpm.
    return static_cast<float>(std::abs(car.speed) * (atTopSpeed / car.topSpeed));
}

void moveListener(Sound& sound) {
    const RacerRecord& racer = localRacer();
    // The distance moved since the last call, not divided by the time that passed, so its size
    // depends on the frame rate.
    const Vec3 velocity = racer.position - *previousListenerPosition;
    sndxCall<systemSet3DListenerAttributes>(sound, sound.system, 0, &racer.position, &velocity,
                                            &racer.axes.look, &racer.axes.up);
    sndxCall<systemUpdate>(sound, sound.system);
    *previousListenerPosition = racer.position;
}

// Scales the effect volume by the distance since the previous call and moves the stored position
// on. With an effect volume of 0.8, a step of 35 gives 0.8 * 5 / 70 * 35 = 2, and a step of 70 or
// more gives 4.
float carEffectVolume() {
    const Vec3 position = thePlayerCar->frame.position;
    const Vec3 delta = position - *previousCarPosition;
    const double covered =
        crt::sqrt(double{delta.x} * delta.x + double{delta.y} * delta.y + double{delta.z} * delta.z);
    const float step = std::min(static_cast<float>(covered), loudestCarStep);
    *previousCarPosition = position;
    return static_cast<float>(app().sound.effectVolume * double{loudestCarEffect} / double{loudestCarStep} *
                              std::max(0.0f, step));
}

// Runs at each update for a playing record, so a change of the options reaches sounds that have
// already started. Classes without a case keep the volume that they were given at the start or by
// setChannelVolume.
void followOptions(Sound& sound, const SoundChannel& record) {
    const SoundOptions& options = app().sound;
    switch (record.soundClass) {
    case SoundClass::Music:
        sndxCall<channelSetVolume>(sound, record.channel, options.musicVolume);
        // Stops the channel but leaves the record in use; a later update frees it once the channel
        // reports that it no longer plays.
        if (!options.musicOn)
            sndxCall<channelStop>(sound, record.channel);
        break;
    case SoundClass::CarEffect:
        sndxCall<channelSetVolume>(sound, record.channel, carEffectVolume());
        if (!options.effectsOn)
            sndxCall<channelStop>(sound, record.channel);
        break;
    // Half the effect volume: 0.6 gives 0.3. Switching the effects off does not stop this class
    // here.
    case SoundClass::QuietEffect:
        sndxCall<channelSetVolume>(sound, record.channel, options.effectVolume * 0.5f);
        break;
    default: break;
    }
}

// Reads the source at each update, even for a record that does not follow it. The pointer given to
// playSound must therefore stay valid until the record is freed.
void followSource(Sound& sound, SoundChannel& record) {
    const Vec3 velocity = *record.source - record.previousPosition;
    if (record.followsSource)
        sndxCall<channelSet3DAttributes>(sound, record.channel, record.source, &velocity);
    record.previousPosition = *record.source;
}

/// A record without a key byte, as the explosions play, runs to its end: it is not read through null.
bool stillPlaying(Sound& sound, const SoundChannel& record) {
    // Starts as false, so a call that fails without storing an answer counts as ended and the
    // record is freed. A key byte that turns 0 ends the sound as well, even in the middle of a
    // loop.
    bool playing = false;
    sndxCall<channelIsPlaying>(sound, record.channel, &playing);
    return playing && (!record.keepAlive || *record.keepAlive != 0);
}

// Effects need the effects option and music needs the music option. The remaining classes start
// when either is on: with only music on, a car effect starts and followOptions stops it at the
// next update.
bool mayStart(SoundClass soundClass) {
    const SoundOptions& options = app().sound;
    if (!options.working)
        return false;
    if (soundClass == SoundClass::Effect)
        return options.effectsOn;
    return soundClass == SoundClass::Music ? options.musicOn : options.musicOn || options.effectsOn;
}

// Compares the full path with strcmp, so names that differ only in case get separate slots and
// streams.
SoundSlot* findSlot(Sound& sound, const char* path) {
    const auto found = std::ranges::find_if(sound.slots, [&](const SoundSlot& slot) {
        return slot.used && crt::strcmp(slot.path.c_str(), path) == 0;
    });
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
    // The index also selects the entry in the streams array, which ties a slot to its stream.
    slot->index = static_cast<int32_t>(slot - sound.slots);
    return *slot;
}

void createStream(Sound& sound, const SoundSlot& slot, const char* path, const char* name, StreamKind kind,
                  int32_t minDistance, int32_t maxDistance) {
    if (kind != StreamKind::Flat && kind != StreamKind::Positional)
        return;
    Ptr32<sndx::Sound>& stream = sound.streams[slot.index];
    const uint32_t mode = SNDX_HARDWARE | (kind == StreamKind::Positional ? SNDX_3D : SNDX_2D);
    sndxCall<systemCreateStream>(sound, sound.system, path, mode, nullptr, &stream);
    traceConsole("%s \n", name);
    // Distances matter only to a positional stream, which is why playFlat can pass zeros.
    if (kind == StreamKind::Positional)
        sndxCall<soundSet3DMinMaxDistance>(sound, stream, static_cast<float>(minDistance),
                                           static_cast<float>(maxDistance));
}

/// The channel starts paused, so that it is placed before its first samples are heard.
void startChannel(Sound& sound, SoundChannel& record) {
    sndxCall<systemPlaySound>(sound, sound.system, SNDX_CHANNEL_FREE, sound.streams[record.slot], true,
                              &record.channel);
    const Vec3 still{};
    sndxCall<channelSet3DAttributes>(sound, record.channel, record.source, &still);
    sndxCall<channelSetPaused>(sound, record.channel, false);
    // The car and quiet effects get no volume here; followOptions sets theirs at the next update.
    if (record.soundClass == SoundClass::Effect)
        sndxCall<channelSetVolume>(sound, record.channel, app().sound.effectVolume);
    if (record.soundClass == SoundClass::Music)
        sndxCall<channelSetVolume>(sound, record.channel, app().sound.musicVolume);
    sndxCall<channelSetMode>(sound, record.channel, record.loop ? SNDX_LOOP_NORMAL : SNDX_LOOP_OFF);
}

// Passes the local racer's position as the source although a flat sound is not placed:
// startChannel and followSource need a valid pointer.
int32_t playFlat(std::string_view name, const void* keepAlive, bool loop, SoundClass soundClass) {
    return playSound(*theSound, keepAlive, loop, &localRacer().position, false, 0, 0, StreamKind::Flat, name,
                     soundClass);
}

}  // namespace

void Sound::stopSounds(Sound& sound) {
    if (!app().sound.working)
        return;
    // Visits all counted records, whether in use or not, so channels of records that are already
    // free are stopped too.
    forEachRecord(sound, [&](SoundChannel& record) { freeRecord(sound, record); });
}

void Sound::engineSound(Sound& sound) {
    if (!app().sound.working)
        return;
    sound.rpm = engineRpm();
    // The new rpm is set before the event system updates, so that this update already works with
    // it.
    sndxCall<parameterSetValue>(sound, sound.rpmParameter, sound.rpm);
    sndxCall<eventSystemUpdate>(sound, sound.eventSystem);
}

void initSound(Sound& sound) {
    sound.soundCount = 10;
    sound.channelCount = Sound::maxChannels;
    // All zero means free: no record or slot is in use and no channel handle is left over.
    std::memset(sound.channels, 0, sizeof sound.channels);
    std::memset(sound.slots, 0, sizeof sound.slots);
    // Set before anything else is started. If the system fails, the flag stays false and later
    // calls to play, update or stop return at once.
    app().sound.working = startSystem(sound);
    if (!app().sound.working)
        return;

    sndxCall<systemSet3DSettings>(sound, sound.system, 1.0f, 1.0f, 1.0f);
    sound.distanceFactor = 100;
    loadEngineEvent(sound);
    prepareEngine(sound);
    sound.currentChannel = 0;
    traceConsole(allSoundStarted.get());
    // Comes after the flag is set, since stopSounds does nothing without it.
    Sound::stopSounds(*theSound);
}

void updateSound(Sound& sound) {
    if (!app().sound.working)
        return;
    Sound::engineSound(sound);
    moveListener(sound);
    // Counted afresh at each update. A record that ends in this pass is still counted, because the
    // count goes up before the check.
    app().soundChannelsInUse = 0;
    forEachRecord(sound, [&](SoundChannel& record) {
        if (!record.inUse) {
            sndxCall<channelStop>(sound, record.channel);
            return;
        }
        ++app().soundChannelsInUse;
        if (stillPlaying(sound, record)) {
            followOptions(sound, record);
            followSource(sound, record);
        } else {
            freeRecord(sound, record);
        }
    });
}

void preloadSounds(std::span<const std::string_view> names) {
    if (!app().sound.working)
        return;
    std::vector<std::string> paths;
    // Builds the same paths as playSound does, so names are given relative to the sound folder.
    for (const std::string_view name : names)
        paths.push_back(std::string(soundFolder).append(name));
    sndxPreloadFiles(paths);
}

// Returns the index of the record that plays the sound, for use with setChannelVolume. It also
// returns 0 when nothing starts, which is the first record's index too. The stream kind and the
// distances take effect only when the path gets a new slot; a later play of the same path reuses
// the stream as it was created.
int32_t playSound(Sound& sound, const void* keepAlive, bool loop, const Vec3* position, bool follow3d,
                  int32_t minDistance, int32_t maxDistance, StreamKind streamKind, std::string_view name,
                  SoundClass soundClass) {
    // A path that would not fit its buffer plays nothing: the client's sprintf would write past it.
    if (!mayStart(soundClass) || soundFolder.size() + name.size() >= pathRoom)
        return 0;
    // A string_view need not end in a zero, which sprintf relies on. The folder takes 14
    // characters, so a name of 241 just fits with its terminator and one of 242 was refused above.
    const std::string nameText(name);
    char path[pathRoom];
    crt::sprintf(path, soundPathFormat.get(), nameText.c_str());
    const SoundSlot* slot = findSlot(sound, path);
    if (!slot) {
        slot = &claimSlot(sound, path);
        createStream(sound, *slot, path, nameText.c_str(), streamKind, minDistance, maxDistance);
    }

    const std::span records(sound.channels);
    // The slot was settled first, so a sound that finds no free record has still left its stream
    // ready for the next play.
    const auto record = std::ranges::find(records, false, &SoundChannel::inUse);
    if (record == records.end())
        return 0;
    // The previous position stays what the record's last sound left.
    record->inUse = true;
    record->slot = slot->index;
    record->loop = loop;
    record->followsSource = follow3d;
    record->soundClass = soundClass;
    record->source = position;
    record->keepAlive = static_cast<const uint8_t*>(keepAlive);
    // Drops the handle of the record's last sound. If the play call stores nothing, later calls on
    // this record then cannot touch a channel that may belong to another sound.
    record->channel = nullptr;
    // Comes last because startChannel reads the slot, source, class and loop flag from the record.
    startChannel(sound, *record);
    return static_cast<int32_t>(record - records.begin());
}

int32_t playPlainSound(std::string_view name, const void* keepAlive, SoundClass soundClass) {
    return playFlat(name, keepAlive, false, soundClass);
}

int32_t playLoopingSound(std::string_view name, const void* keepAlive, SoundClass soundClass) {
    return playFlat(name, keepAlive, true, soundClass);
}

// Ignores an index outside the records. For music, car and quiet effects the volume lasts only
// until the next update, when followOptions sets it again.
void setChannelVolume(int32_t record, float volume) {
    Sound& sound = *theSound;
    // The count lives in the sound object, so it is capped by the array's real size before it is
    // trusted as a limit.
    if (record >= 0 && record < std::min(sound.channelCount, Sound::maxChannels))
        sndxCall<channelSetVolume>(sound, sound.channels[record].channel, volume);
}

// Takes the target from the call instruction itself instead of from initSoundAddress, so it goes
// wherever that call currently leads.
void callInitSound(Sound& sound) {
    const CodeOperand<int32_t> displacement{initSoundCall + 1};
    // A relative call counts from the instruction after it, 5 bytes on: 0x40212e + 0x1027d2 =
    // 0x504900.
    const Address target = initSoundCall + 5 + static_cast<uint32_t>(*displacement);
    reinterpret_cast<void (*)(Sound&)>(codeAddress(target))(sound);
}

void describeEngineAudio(ImageBuilder& image) {
    const uint32_t displacement = initSoundAddress - (initSoundCall + 5);
    // Writes the call as opcode e8 and the displacement with its low byte first; 0x1027d2 becomes
    // e8 d2 27 10 00. callInitSound reads these four bytes back.
    image.code(initSoundCall, format("e8 %02x %02x %02x %02x", displacement & 0xff, displacement >> 8 & 0xff,
                                     displacement >> 16 & 0xff, displacement >> 24));
    image.text(allSoundStarted);
    image.text(soundPathFormat);
}

// The row for initSound uses the same address constant as the call written by describeEngineAudio,
// so the two have to change together.
void addEngineAudio(Rows& rows) {
    addRows(rows, {
                      row(0x505c60, "55 8b ec 83 ec 0c", Sound::stopSounds, "stop_sounds"),
                      row(0x505d10, "55 8b ec 83 ec 14", Sound::engineSound, "engine_sound_505d10"),
                      row(initSoundAddress, "55 8b ec 83 ec 0c", initSound, "init_sound_504900"),
                      row(0x504e10, "55 8b ec 81 ec 88 00 00 00", updateSound, "update_sound_504e10"),
                      row(0x5054d0, "55 8b ec 81 ec 34 01 00 00", playSound, "play_sound_5054d0"),
                  });
}

}  // namespace vantorel
