/*
 * Runs the mixer by hand and compares its output with sounds small enough to work out on paper.
 * Helpers build WAV, event and sample bank files in memory, and the sndx calls load and play them.
 * Each mix moves the playing voices on, so a second mix hears the next stretch. The voices outlive
 * a test and have to be stopped after it. The car event tests also set rpm and load, which reach
 * the voices at an update.
 */
#include <gmock/gmock.h>

#include "client/host/frame_work.h"
#include "client/host/game_folder.h"
#include "client/platform/sound/event_files.h"
#include "client/platform/sound/mixer.h"
#include "client/platform/sound/sndx.h"
#include "support/allocation_count.h"
#include "support/client.h"
#include "support/folders.h"

namespace vantorel::sndx {
namespace {

using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;
using Floats = std::vector<float>;

// Writes 16-bit PCM behind a 44-byte header, so the RIFF length is 36 plus the data. Values must
// stay below 1: 0.5 becomes 16384, but 1 would give 32768, which int16_t can't hold.
Bytes wav(const Floats& values, uint16_t channels = 1, uint32_t rate = outputRate) {
    const auto size = static_cast<uint32_t>(2 * values.size());
    ByteWriter file;
    file.append(asBytes("RIFF")).write(36 + size).append(asBytes("WAVEfmt ")).write(16).write(uint16_t{1});
    file.write(channels)
        .write(rate)
        .write(2 * channels * rate)
        .write(static_cast<uint16_t>(2 * channels))
        .write(uint16_t{16});
    file.append(asBytes("data")).write(size);
    for (const float value : values)
        file.write(static_cast<int16_t>(value * 32768));
    return file.take();
}

Floats mixed(size_t frames) {
    Floats output(2 * frames);
    mixer().mix(output);
    return output;
}

Floats mixedLeft(size_t frames) {
    const Floats both = mixed(frames);
    Floats left;
    for (size_t i = 0; i < both.size(); i += 2)
        left.push_back(both[i]);
    return left;
}

auto about(const Floats& expected) {
    return Pointwise(FloatNear(1e-3f), expected);
}

/// No audio device is open, so the test alone runs the mixer.
class Mixing : public testing::Test {
protected:
    void TearDown() override {
        for (Voice& voice : mixer().voices)
            voice.stop();
    }

    // Each call rewrites the same test.wav, so a sound already playing must not need its file any
    // more. The result is null when loading fails.
    static sndx::Sound* load(const Bytes& file, uint32_t mode = SNDX_2D) {
        test::putGameFile("test.wav", file);
        sndx::Sound* sound = nullptr;
        sndxSystemCreateStream(nullptr, "test.wav", mode, nullptr, &sound);
        return sound;
    }

    static Channel* play(sndx::Sound* sound) {
        Channel* channel = nullptr;
        EXPECT_EQ(sndxSystemPlaySound(nullptr, SNDX_CHANNEL_FREE, sound, false, &channel), SNDX_OK);
        return channel;
    }

    static bool playing(Channel* channel) {
        bool answer = true;
        sndxChannelIsPlaying(channel, &answer);
        return answer;
    }
};

TEST_F(Mixing, ResamplesAndThenStopsOrLoopsWithoutAGap) {
    // At half the output rate each frame moves on by half a value, so two values last four frames.
    // The fourth holds 0.5, as no value follows to blend with.
    sndx::Sound* ramp = load(wav({0, 0.5f}, 1, outputRate / 2));
    Channel* channel = play(ramp);
    EXPECT_THAT(mixedLeft(6), about({0, 0.25f, 0.5f, 0.5f, 0, 0}));
    EXPECT_FALSE(playing(channel));

    channel = play(ramp);
    // A loop blends the last value into the first, so the fourth frame is now 0.25. Seven frames
    // reach position 3.5, which wraps to 1.5.
    sndxChannelSetMode(channel, SNDX_LOOP_NORMAL);
    EXPECT_THAT(mixedLeft(7), about({0, 0.25f, 0.5f, 0.25f, 0, 0.25f, 0.5f}));
    // The pause must keep that position: the next value is 0.25, halfway from 0.5 to 0, and half
    // volume makes it 0.125.
    sndxChannelSetPaused(channel, true);
    EXPECT_THAT(mixedLeft(2), about({0, 0}));
    sndxChannelSetPaused(channel, false);
    sndxChannelSetVolume(channel, 0.5f);
    EXPECT_THAT(mixedLeft(1), about({0.125f}));
}

// The third channel is dropped. The second frames sum to 0.3 + 0.9 = 1.2 and -0.75 - 0.75 = -1.5,
// cut to 1 and -1. Stepping by two values instead of three would give -0.45 on the right.
TEST_F(Mixing, StepsByTheChannelCountAndLimitsTheSum) {
    play(load(wav({0.1f, 0.2f, 0.9f, 0.3f, -0.75f, 0.9f}, 3)));
    play(load(wav({0, 0, 0.9f, -0.75f}, 2)));
    EXPECT_THAT(mixed(2), about({0.1f, 0.2f, 1, -1}));
}

TEST_F(Mixing, APositionalSoundFadesWithDistanceAndPans) {
    const Vec3 ear{100, 0, 0}, forward{0, 0, 3}, up{0, 2, 0};
    sndxSystemSet3DListenerAttributes(nullptr, 0, &ear, nullptr, &forward, &up);
    sndx::Sound* hum = load(wav({0.5f}), SNDX_3D | SNDX_LOOP_NORMAL);
    sndxSoundSet3DMinMaxDistance(hum, 10, 50);
    Channel* channel = play(hum);
    // Up to 10 the volume is full, then it is 10 / distance: at 20, 0.5 x 10/20 = 0.25. Past 50
    // the distance counts as 50, giving 0.5 x 10/50 = 0.1. Pan lowers only the far side, by the
    // sideways share of the offset: (-3, 0, 4) has 3/5, so the right gets 0.5 x 0.4 = 0.2.
    const std::pair<Vec3, Floats> cases[] = {
        {{0, 0, 5}, {0.5f, 0.5f}}, {{0, 0, 20}, {0.25f, 0.25f}}, {{0, 0, -900}, {0.1f, 0.1f}},
        {{5, 0, 0}, {0, 0.5f}},    {{-3, 0, 4}, {0.5f, 0.2f}},
    };
    for (const auto& [offset, expected] : cases) {
        const Vec3 place = ear + offset;
        sndxChannelSet3DAttributes(channel, &place, nullptr);
        EXPECT_THAT(mixed(1), about(expected));
    }
}

TEST_F(Mixing, AChannelGoesStaleWhenItsSoundOrVoiceIsUsedAgain) {
    sndx::Sound* sound = load(wav({0.5f, 0.5f}));
    Channel* first = play(sound);
    // Playing a sound again ends its earlier play, so the mix below is 0.5 and not 1.
    Channel* second = play(sound);
    EXPECT_EQ(sndxChannelStop(first), SNDX_ERR_INVALID_HANDLE);
    EXPECT_FALSE(playing(first));
    EXPECT_THAT(mixedLeft(1), about({0.5f}));
    EXPECT_EQ(sndxChannelStop(second), SNDX_OK);
    play(load(wav({0.25f})));
    // Were this stale handle accepted, the volume of 0 could land on the new sound and the last
    // mix would be 0.
    EXPECT_EQ(sndxChannelSetVolume(second, 0), SNDX_ERR_INVALID_HANDLE);
    EXPECT_EQ(sndxChannelSetVolume(nullptr, 0), SNDX_ERR_INVALID_HANDLE);
    EXPECT_THAT(mixedLeft(1), about({0.25f}));
}

TEST_F(Mixing, AnOldChannelNeverNamesALaterPlayOnItsVoice) {
    sndx::Sound* sound = load(wav({0.5f}));
    Channel* first = play(sound);
    Channel* latest = first;
    // Tries the first handle after every play, since a counter that wraps within 200 plays could
    // match it in just one round.
    for (int round = 0; round < 200; ++round) {
        latest = play(sound);
        EXPECT_EQ(sndxChannelSetVolume(first, 0), SNDX_ERR_INVALID_HANDLE)
            << "after " << round + 1 << " plays";
    }
    EXPECT_NE(latest, first);
    EXPECT_TRUE(playing(latest));
    EXPECT_THAT(mixedLeft(1), about({0.5f}));
}

TEST_F(Mixing, AllocatesNothing) {
    play(load(wav({0.5f, 0}), SNDX_3D | SNDX_LOOP_NORMAL));
    play(load(wav({0.5f, 0}, 2)));
    // Made before the count is read, so it isn't counted. Its 4096 frames outlast the two-frame
    // stereo sound, so the mix covers a looping voice and one that ends midway.
    Floats output(8192);
    const size_t before = test::allocations;
    mixer().mix(output);
    EXPECT_EQ(test::allocations, before);
}

TEST_F(Mixing, DecodesMp3AtItsPitch) {
    const std::string file =
        test::textOf(test::sourceFolder() + "/tests/fuzz/corpus/sound_file/tone_441hz.mp3");
    play(load({file.begin(), file.end()}));
    mixed(4000);
    const Floats tone = mixedLeft(2000);
    // Counts upward zero crossings, one per period whatever the phase. At 44100 frames a second,
    // 2000 frames of 441 Hz hold 2000 x 441 / 44100 = 20.
    int rises = 0;
    for (size_t i = 1; i < tone.size(); ++i)
        rises += tone[i - 1] < 0 && tone[i] >= 0;
    EXPECT_EQ(rises, 20);
    EXPECT_NEAR(std::ranges::max(tone), 0.5f, 0.06f);
}

TEST_F(Mixing, BadFilesAreRefusedAndAFramelessOneIsSilent) {
    const Bytes whole = wav({0.5f, 0.5f});
    for (const Bytes& file : {Bytes{}, Bytes(300, 0xff), Bytes(whole.begin(), whole.begin() + 30)})
        EXPECT_EQ(load(file), nullptr);
    EXPECT_THAT(test::logText(), HasSubstr("sound: test.wav not loaded: Couldn't open test.wav"));

    *mixer().freeVoice() = {
        .sample = std::make_shared<Sample>(Sample{{0.5f}, 2, outputRate}), .playing = true, .loop = true};
    // One value for two channels makes no whole frame, so this looping voice has a length of 0 to
    // wrap at and must still give silence.
    EXPECT_THAT(mixed(1), about({0, 0}));
}

TEST_F(Mixing, APreloadedFileOpensWithoutBeingReadAgainUntilTheNextPreload) {
    test::putGameFile("preloaded.wav", wav({0.5f, 0.5f}));
    const std::string names[] = {"preloaded.wav", "missing.wav"};
    sndxPreloadFiles(names);
    frameWork = {};
    sndx::Sound* sound = nullptr;
    ASSERT_EQ(sndxSystemCreateStream(nullptr, "preloaded.wav", SNDX_2D, nullptr, &sound), SNDX_OK);
    EXPECT_EQ(frameWork.filesRead + frameWork.soundsDecoded, 0u);
    play(sound);
    EXPECT_THAT(mixedLeft(2), about({0.5f, 0.5f}));
    EXPECT_EQ(sndxSystemCreateStream(nullptr, "missing.wav", SNDX_2D, nullptr, &sound),
              SNDX_ERR_FILE_NOTFOUND);
    EXPECT_THAT(test::logText(), HasSubstr("sound: missing.wav not loaded"));

    // An empty preload drops the earlier files, so the same name has to be decoded again.
    sndxPreloadFiles({});
    ASSERT_EQ(sndxSystemCreateStream(nullptr, "preloaded.wav", SNDX_2D, nullptr, &sound), SNDX_OK);
    EXPECT_EQ(frameWork.soundsDecoded, 1u);
}

/// One band from 0.4 to 0.6 of 10000 rpm in each layer, on the samples "on" and "off".
Bytes eventFile() {
    ByteWriter file;
    const auto name = [&](std::string_view text) -> ByteWriter& {
        return file.write(static_cast<uint32_t>(text.size() + 1)).writeText(text, text.size() + 1);
    };
    name("rpm").zeros(8).write(5.0f);
    for (const std::string layer : {"on", "off"}) {
        name(layer + "load").zeros(2).write(3).zeros(3).write(uint16_t{1}).zeros(2);
        name(layer)
            .write(0.4f)
            .write(0.2f)
            .zeros(12)
            .write(1)
            .write(0.25f)
            .zeros(12)
            .write(1.0f)
            .write(0.25f)
            .write(0.25f)
            .zeros(8);
    }
    return name("rpm").zeros(8).write(10000.0f).take();
}

struct Banked {
    const char* name;
    std::vector<int16_t> values;
    uint16_t channels = 1;
    // Only the number written: a header takes 64 bytes in the file even when this says 0.
    uint16_t headerSize = 64;
};

Bytes bank(const std::vector<Banked>& samples, uint32_t count) {
    ByteWriter file;
    file.append(asBytes("FSB3")).write(count).write(static_cast<uint32_t>(64 * samples.size())).zeros(12);
    for (const Banked& sample : samples) {
        const auto size = static_cast<uint32_t>(sample.values.size());
        file.write(sample.headerSize).writeText(sample.name, 30).write(size).write(2 * size).zeros(8);
        file.write(0x10).write(outputRate).zeros(6).write(sample.channels);
    }
    for (const Banked& sample : samples) {
        for (const int16_t value : sample.values)
            file.write(value);
    }
    return file.take();
}

class CarEvent : public Mixing {
protected:
    // Fetches the event and its parameters even when loading fails, and returns the load's result.
    // The folder works with or without a closing slash.
    SNDX_RESULT loadFrom(const char* folder, const char* file) {
        SNDX_EventSystem_Create(&events);
        events->setMediaPath(folder);
        const SNDX_RESULT result = events->load(file, nullptr, nullptr);
        EventGroupObject().getEvent("car", SNDX_EVENT_DEFAULT, &event);
        sndxEventGetParameterByIndex(event, 0, &rpmParameter);
        sndxEventGetParameter(event, "load", &loadParameter);
        return result;
    }

    // Parameters reach the voices at the update. The rewind then starts each call at the first
    // value, whatever was played before.
    Floats heardAt(float rpm, float load, size_t frames = 1) {
        sndxParameterSetValue(rpmParameter, rpm);
        sndxParameterSetValue(loadParameter, load);
        events->update();
        for (Voice& voice : mixer().voices)
            voice.position = 0;
        return mixedLeft(frames);
    }

    EventSystem* events = nullptr;
    Event* event = nullptr;
    EventParameter* rpmParameter = nullptr;
    EventParameter* loadParameter = nullptr;
};

TEST_F(CarEvent, FollowsRpmAndLoad) {
    test::putGameFile("Test/car.fev", eventFile());
    test::putGameFile("Test/car.fsb", bank({{"on.wav", {16384, 0, 8192, 0}}, {"off.wav", {-8192}}}, 2));
    ASSERT_EQ(loadFrom("Test", "car.fev"), SNDX_OK);
    EXPECT_THAT(test::logText(),
                HasSubstr("sound: Test/car.fev: car event, 2 layers, 2 samples, rpm 0..10000"));
    EXPECT_THAT(heardAt(5000, 1), about({0}));

    sndxEventStart(event);
    // The reference is 2500 rpm, so 5000 steps by two through 0.5, 0, 0.25, 0 and loops.
    EXPECT_THAT(heardAt(5000, 1, 3), about({0.5f, 0.25f, 0.5f}))
        << "twice the reference rpm plays every other value";
    // The band spans 4000 to 6000 rpm and fades over 500 rpm at each end: 4200 gives 0.5 x 200/500
    // = 0.2, and 5900 gives 0.5 x 100/500 = 0.1.
    EXPECT_THAT(heardAt(4200, 1), about({0.2f}));
    EXPECT_THAT(heardAt(5900, 1), about({0.1f}));
    EXPECT_THAT(heardAt(7000, 1), about({0}));
    EXPECT_THAT(heardAt(5000, 0), about({-0.25f}));
    sndxEventSetVolume(event, 0.5f);
    // Half load mixes both layers at half: 0.5 x 0.5 - 0.25 x 0.5 = 0.125, halved again by the
    // event volume.
    EXPECT_THAT(heardAt(5000, 0.5f), about({0.0625f}));
    sndxEventStop(event);
    EXPECT_THAT(mixedLeft(1), about({0}));
}

TEST_F(CarEvent, ItsVoicesBearTheEventsMarkAndAnEarlierChannelStaysStale) {
    Channel* earlier = play(load(wav({0.5f})));
    EXPECT_EQ(sndxChannelStop(earlier), SNDX_OK);
    test::putGameFile("Test/car.fev", eventFile());
    test::putGameFile("Test/car.fsb", bank({{"on.wav", {16384}}, {"off.wav", {-8192}}}, 2));
    // Each layer has its voice. The count is still 2 in the second round, so loading again must
    // replace them, not add more.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(loadFrom("Test", "car.fev"), SNDX_OK);
        EXPECT_EQ(std::ranges::count(mixer().voices, eventGeneration, &Voice::generation), 2);
        EXPECT_EQ(sndxChannelSetVolume(earlier, 0), SNDX_ERR_INVALID_HANDLE) << round;
    }
}

TEST_F(CarEvent, TheSampleEngineIsHeardAtEveryRpm) {
    ASSERT_EQ(loadFrom("./Media2/", "examples.fev"), SNDX_OK);
    sndxEventStart(event);
    for (float rpm = 0; rpm <= 9000; rpm += 250) {
        for (const float load : {0.0f, 1.0f})
            EXPECT_GT(std::ranges::max(heardAt(rpm, load, 4000)), 0.1f) << rpm;
    }
}

TEST_F(CarEvent, ACutEventFileIsRefused) {
    const Bytes whole = eventFile();
    const size_t rangeSize = 20;
    for (size_t size = 0; size < whole.size() - rangeSize; ++size)
        EXPECT_FALSE(readEventFile(ByteSpan(whole).first(size))) << size;
    // An incomplete range is no error: the maximum falls back to 8800 instead of the 10000 in the
    // file.
    EXPECT_EQ(readEventFile(ByteSpan(whole).first(whole.size() - 1)).value().maxRpm, 8800);
    EXPECT_EQ(loadFrom("Test/", "absent.fev"), SNDX_ERR_FILE_NOTFOUND);
    EXPECT_THAT(test::logText(), HasSubstr("sound: Test/absent.fev not read (no engine sound)"));
}

TEST_F(CarEvent, TheEventObjectsAnswerThroughTheirSlots) {
    test::putGameFile("Test/car.fev", eventFile());
    SNDX_EventSystem_Create(&events);
    using Slot = void*;
    // Takes the object's first word as a pointer to its method table and returns one entry. The
    // indexes below fix the order of the virtual methods: one inserted before a used slot makes
    // these calls land on the wrong method.
    const auto slotOf = [](void* object, size_t index) { return (*static_cast<Slot**>(object))[index]; };
    using SetPath = SNDX_RESULT (*)(void*, const char*);
    using Load = SNDX_RESULT (*)(void*, const char*, void*, void**);
    using GetGroup = SNDX_RESULT (*)(void*, const char*, bool, EventGroup**);
    using GetEvent = SNDX_RESULT (*)(void*, const char*, uint32_t, Event**);
    using Idle = SNDX_RESULT (*)(void*);
    EXPECT_EQ(reinterpret_cast<SetPath>(slotOf(events, 3))(events, "Test"), SNDX_OK);
    void* loaded = events;
    EXPECT_EQ(reinterpret_cast<Load>(slotOf(events, 9))(events, "car.fev", nullptr, &loaded), SNDX_OK);
    EXPECT_EQ(loaded, nullptr);
    EventGroup* group = nullptr;
    EXPECT_EQ(reinterpret_cast<GetGroup>(slotOf(events, 17))(events, "any", false, &group), SNDX_OK);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(reinterpret_cast<GetEvent>(slotOf(group, 8))(group, "car", 0, &event), SNDX_OK);
    EXPECT_NE(event, nullptr);
    EXPECT_EQ(reinterpret_cast<Idle>(slotOf(events, 20))(events), SNDX_OK);
    EXPECT_EQ(reinterpret_cast<Idle>(slotOf(group, 11))(group), SNDX_OK);
}

TEST(SampleBankFile, KeepsWholeSamplesAndStopsAtAnEmptyHeader) {
    using testing::Key;
    // The count is far too large, so reading must stop at the header of size 0. One value for two
    // channels is no whole frame, so half.wav is left out.
    const Bytes file =
        bank({{"a.b", {1}}, {"half.wav", {1}, 2}, {"idle_01.wav", {1, 2}}, {"stuck", {1}, 1, 0}}, UINT32_MAX);
    EXPECT_THAT(readSampleBank(file), testing::ElementsAre(Key("a.b"), Key("idle_01")));
    // The data takes 2 + 2 + 4 + 2 bytes. Without the last 3, idle_01 misses a byte and is
    // dropped.
    EXPECT_THAT(readSampleBank(ByteSpan(file).first(file.size() - 3)), testing::ElementsAre(Key("a.b")));
}

}  // namespace
}  // namespace vantorel::sndx
