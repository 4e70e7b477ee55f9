/*
 * Runs the start of a race, from waiting for the maps to load until the clock is let go.
 * startCountdown is called repeatedly: it begins the countdown once every racer in use has loaded,
 * draws the picture of the present state and, when a second has passed, lets step enter the next
 * state. Effects in step happen once per state, whereas showThree and showStart run in every frame
 * of theirs.
 */
#include "client/engine/audio/sound.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_course.h"
#include "client/game/items/weapons.h"
#include "client/game/lobby/input.h"
#include "client/game/track/sound_keys.h"
#include "client/runtime/trace.h"

#include <algorithm>

namespace vantorel {
namespace {

/// 1 in the client's data until the first countdown has shown its three.
constexpr Global<bool> firstCountdown{0x9e5528};

struct CountdownSprite {
    CountdownState state;
    HudPicture picture;
    POINT place;
};

constexpr CountdownSprite countdownSprites[] = {
    {countdownThree, HudPicture::CountThree, {433, 192}},
    {countdownTwo, HudPicture::CountTwo, {448, 198}},
    {countdownOne, HudPicture::CountOne, {459, 196}},
    {countdownGo, HudPicture::Start, {258, 203}},
};

/// Answers the number of racers in use.
int32_t beginOnceAllHaveLoaded(RaceHud& hud, App& game) {
    const auto loaded = [](const RacerRecord& racer) { return racer.inUse && racer.mapLoaded; };
    const auto active = static_cast<int32_t>(std::ranges::count(racers(), true, &RacerRecord::inUse));
    hud.racersLoaded = static_cast<int32_t>(std::ranges::count_if(racers(), loaded));
    // With four racers in use and three loaded, nothing begins. countdownStarted stays set after
    // the beginning, so later calls cannot begin the countdown a second time.
    if (hud.racersLoaded != active || game.countdownStarted || !game.waitingForRacers)
        return active;
    traceConsole("현재 활성화된 유저수 -> %d ", active);
    traceConsole("맵 로딩이 완료된 유저의 수 -> %d ", hud.racersLoaded);
    traceConsole("모두 맵 로딩이 끝났으므로 게임을 시작한다..");
    game.waitingForRacers = false;
    game.countdownStarted = game.countdownRunning = true;
    game.cameraMode = CameraMode::Chase;
    return active;
}

void showThree(RaceHud& hud, App& game) {
    // The exchange clears the flag, so only the first frame of the first countdown changes the
    // camera; later frames and countdowns leave it as it is.
    if (std::exchange(*firstCountdown, false))
        game.cameraSubMode = CameraSubMode::Following;
    theMissions->introRunning = theMissions->on;
    theMissions->progressShown = true;
    hud.modePictureShown = true;
}

void showStart(RaceHud& hud, App& game, int32_t active) {
    game.raceRunning = true;
    hud.modePictureShown = false;
    // Written in each frame of the start picture, so the number follows racers who leave until the
    // picture goes.
    game.racersAtStart = active;
}

/// Started once, as the start picture comes up: a loop started at every frame of it would keep all but the
/// last playing unheard, each holding a sound channel.
void startSkidLoop(App& game) {
    if (!game.sound.effectsOn)
        return;
    // The car raises its volume while it skids.
    game.drift.skidChannel = playLoopingSound("Brake2.wav", skidSoundKey.get(), SoundClass::Manual);
    setChannelVolume(game.drift.skidChannel, 0);
}

void step(RaceHud& hud, App& game) {
    // Counts up before choosing, so each case is the entry into a state and its sound plays once.
    switch (++hud.countdownState) {
    case countdownThree:
    case countdownTwo:
    case countdownOne: playPlainSound("WAV/map-com-stcount.wav", countSoundKey.get()); break;
    case countdownGo:
        playPlainSound("WAV/map-com-overcount.wav", goSoundKey.get());
        game.mayDrive = true;
        startSkidLoop(game);
        break;
    case countdownOver:
        game.mayDrive = true;
        // Ends the stepping as well: startCountdown returns early from now on, and the state stays
        // at countdownOver. The clock starts here, one step after driving was allowed.
        game.countdownRunning = false;
        hud.clockRunning = true;
        break;
    }
}

}  // namespace

void startCountdown(RaceHud& hud) {
    App& game = app();
    const int32_t active = beginOnceAllHaveLoaded(hud, game);
    if (!game.netMode)
        game.offlineWait = 0;
    if (!game.countdownRunning)
        return;
    game.beforeCountdown = false;
    // Drawing comes before stepping, so a new state is first seen in the next frame. At the start,
    // mayDrive is therefore set a frame before showStart sets raceRunning.
    for (const auto& [state, picture, place] : countdownSprites) {
        if (state != hud.countdownState)
            continue;
        if (state == countdownGo)
            showStart(hud, game, active);
        else if (state == countdownThree)
            showThree(hud, game);
        const int32_t shift = game.layoutOffsetY;
        drawWhole(picture, {place.x + shift, place.y + shift});
    }
    if (periodElapsed(hud.countdownSteppedAt, 1000))
        step(hud, game);
}

void describeCountdown(ImageBuilder& image) {
    image.set(firstCountdown, true);
}

}  // namespace vantorel
