/*
 * Plays sounds through the game's one sound object and checks what reaches the mixer's voices, the
 * channel records and the engine's RPM parameter. The fixture starts sound with known options
 * before each test and stops it afterwards. Most tests then change shared state such as the
 * options or the player's car, call updateSound to carry the change over, and read back copies of
 * the voices.
 */
#include "client/engine/audio/sound.h"

#include <gmock/gmock.h>

#include "client/platform/sound/mixer.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

using enum SoundClass;

class EngineSound : public testing::Test {
protected:
    void SetUp() override {
        options = {.effectVolume = 0.1f, .musicVolume = 0.7f, .musicOn = true, .effectsOn = true};
        callInitSound(sound);
        ASSERT_TRUE(options.working);
    }

    void TearDown() override { Sound::stopSounds(sound); }

    /// What the mixer is playing, apart from the engine.
    static std::vector<sndx::Voice> voices() {
        // The voices are copied while the mixer is locked, so a test can look at the result after
        // the lock is gone.
        const std::lock_guard lock(sndx::mixer().mutex);
        std::vector<sndx::Voice> playing;
        std::ranges::copy_if(sndx::mixer().voices, std::back_inserter(playing),
                             [](const auto& voice) { return voice.playing && !voice.reserved; });
        return playing;
    }

    static auto volumes(auto... expected) {
        return testing::ElementsAre(testing::Field(&sndx::Voice::volume, testing::FloatEq(expected))...);
    }

    Sound& sound = *theSound;
    SoundOptions& options = app().sound;
};

TEST_F(EngineSound, StartingTracesTheClientsOwnBytes) {
    // Static, so the hook can append to it without capturing; it therefore has to be cleared
    // first.
    static std::string traced;
    traced.clear();
    setTraceHook([](const char* pattern, va_list values) { traced += formatV(pattern, values); });
    callInitSound(sound);
    setTraceHook(nullptr);
    EXPECT_EQ(traced, "SNDX 00041802\n" + toCodePage(CodePage::korean, u"사운드 전체 초기화 \n"));
    EXPECT_EQ(sound.lastResult, SNDX_ERR_INVALID_HANDLE) << "the last call stops a channel never played";
}

TEST_F(EngineSound, OptionsDecideWhatStartsAndStops) {
    options.effectsOn = false;
    playLoopingSound("WAV/B.wav", nullptr, Effect);
    playLoopingSound("BGM/1m.wav", nullptr, Music);
    playLoopingSound("Brake2.wav", nullptr, QuietEffect);
    // Effect is held back, but QuietEffect starts although effects are off. It starts at full
    // volume and drops to 0.05 at the first update.
    EXPECT_THAT(voices(), volumes(0.7f, 1.0f));
    options.musicVolume = 0.3f;
    updateSound(sound);
    EXPECT_THAT(voices(), volumes(0.3f, 0.05f));
    EXPECT_EQ(app().soundChannelsInUse, 2);

    options.musicOn = false;
    updateSound(sound);
    playLoopingSound("WAV/B.wav", nullptr, Manual);
    EXPECT_THAT(voices(), volumes(0.05f));
}

TEST_F(EngineSound, ASoundFollowsItsSourceWhileItsOwnerLives) {
    // The sound keeps both addresses and reads through them on later updates, so the variables
    // must outlive the test body until TearDown.
    static bool alive;
    static Vec3 missile;
    alive = true;
    const int32_t record = playSound(sound, &alive, true, &missile, true, 100, 5000, StreamKind::Positional,
                                     "WAV/B.wav", Effect);
    missile = {1, 2, 3};
    updateSound(sound);
    ASSERT_THAT(voices(), volumes(0.1f));
    EXPECT_TRUE(voices()[0].positional);
    EXPECT_EQ(voices()[0].place, missile);
    EXPECT_EQ(voices()[0].maxDistance, 5000);

    alive = false;
    updateSound(sound);
    EXPECT_THAT(voices(), volumes());
    EXPECT_FALSE(sound.channels[record].inUse);
}

TEST_F(EngineSound, TheWindGrowsWithTheCarsSpeed) {
    playLoopingSound("howlingwind3.wav", nullptr, CarEffect);
    updateSound(sound);
    // Volume depends on the distance moved since the last update: 35 gives 0.25, but 500 gives 0.5
    // and not the 3.57 of straight proportion.
    for (const auto& [step, volume] : {std::pair{0.0f, 0.0f}, {35.0f, 0.25f}, {500.0f, 0.5f}}) {
        thePlayerCar->frame.position.x += step;
        updateSound(sound);
        EXPECT_THAT(voices(), volumes(volume));
    }
}

TEST_F(EngineSound, RpmFollowsSpeedAndGearOnlyInARace) {
    const auto rpm = [&] {
        updateSound(sound);
        // Starts at -1 so that a failed read cannot pass for an RPM of 0.
        float value = -1;
        sndxParameterGetValue(sound.rpmParameter, &value);
        return value;
    };
    thePlayerCar->speed = -10;
    thePlayerCar->topSpeed = 20;
    app().loggedOn = app().inRace = true;
    EXPECT_EQ(rpm(), 0);
    localRacer().mapLoaded = true;
    EXPECT_EQ(rpm(), 2000);
    app().gear = 4;
    EXPECT_EQ(rpm(), 4000);
    app().rules.itemRace = true;
    EXPECT_EQ(rpm(), 3250);
    // A top speed of 0 must give 0 instead of dividing by it.
    thePlayerCar->topSpeed = 0;
    EXPECT_EQ(rpm(), 0);
}

TEST_F(EngineSound, RunsOutOfSlotsAndRecordsSafely) {
    playLoopingSound("Brake2.wav", nullptr, Effect);
    const size_t skidFrames = voices().at(0).sample->frames();
    for (int i = 1; i < Sound::slotCount; ++i)
        EXPECT_EQ(playPlainSound("absent" + std::to_string(i)), i);
    Sound::stopSounds(sound);
    playLoopingSound("howlingwind3.wav", nullptr, Effect);
    playLoopingSound("Brake2.wav", nullptr, Effect);
    EXPECT_EQ(voices().at(1).sample->frames(), skidFrames)
        << "the first slot must not answer to its old name";

    // Here 0 means refusal, for an overlong name as for a full table. Records 0 and 1 are playing,
    // so the loop fills from 2, one record per call even for the same name.
    EXPECT_EQ(playPlainSound(std::string(400, 'x')), 0);
    for (int i = 2; i < Sound::maxChannels; ++i)
        EXPECT_EQ(playPlainSound("absent1"), i);
    EXPECT_EQ(playPlainSound("absent1"), 0);
    // The update frees the records that have nothing playing, which makes 2 the lowest free one
    // again.
    updateSound(sound);
    EXPECT_EQ(playPlainSound("absent1"), 2);
}

}  // namespace
}  // namespace vantorel
