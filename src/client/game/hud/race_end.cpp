#include "client/engine/animation/animation_state.h"
#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_entries.h"
#include "client/game/chat/chat.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/race_course.h"
#include "client/game/items/weapons.h"
#include "client/game/lobby/input.h"
#include "client/game/track/sound_keys.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "client/state/player_car.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel {
namespace {

/// Values of the end counter. Each of these stages passes its second on at once, and so runs once.
enum Stage : int32_t { timeUp = 0, scoresSent = -2, results = -4, backToRoom = -12 };

constexpr int32_t secondsWhenAlone = 2;

// Where the last seconds are drawn, in the client's data.
constexpr Global<uint32_t> lastSecondsY{0x9e5538};
constexpr Global<int32_t> lastSecondsX{0x9e553c};
constexpr Global<uint32_t> lastSecondsCellWidth{0x9e5540};
/// The last seconds are counted down, each with a beep.
constexpr Global<bool> lastSecondsRunning{0x9e958c};

void beginRaceEnd(RaceHud& hud, int32_t seconds) {
    App& game = app();
    if (game.racerFinished && !std::exchange(game.raceEndStarted, true))
        hud.endCounter = seconds;
    if (game.raceEndStarted)
        raceEnd(hud);
}

/// The leader of a team among its first four members in slot order; null for a team without racers.
/// A later member replaces the leader only with a strictly smaller key, in which the slot breaks ties.
const RacerRecord* leaderOf(int32_t team) {
    constexpr int32_t listedMembers = 4;
    const auto key = [](const RacerRecord& racer) {
        // As the 32 bits of the race's own sum.
        return static_cast<int32_t>(static_cast<uint32_t>(racer.leaderKey) * 1000u +
                                    static_cast<uint32_t>(10 - slotOf(racer)));
    };
    const RacerRecord* leader = nullptr;
    int32_t listed = 0;
    for (const RacerRecord& racer : racers()) {
        if (!racer.inUse || racer.team != team || listed++ >= listedMembers)
            continue;
        if (!leader || key(racer) < key(*leader))
            leader = &racer;
    }
    return leader;
}

/// The race is over for everybody.
void raceEndAt0(RaceHud& hud, App& game) {
    setEntryFlag(*theCharacterModels, game.localSlot, false);
    game.cameraSubMode = CameraSubMode::Following;
    --hud.endCounter;
    traceConsole("레이스 종료");
    clearEffects(*theChat);
    hud.lastSecondsShown = false;

    RacerRecord& player = localRacer();
    if (!player.finished)
        hud.raceEnded = true;
    hud.clockStopped = true;
    game.countdownStarted = false;
    if (!player.finished && !game.noFinish) {
        playPlainSound("WAV/map-com-retire.wav", retireSoundKey.get());
        player.finishTime = {};
    }
}

void raceEndAtMinus4(RaceHud& hud, App& game) {
    --hud.endCounter;
    playPlainSound("WAV/map-com-fanfare.wav", resultsFanfareSoundKey.get());
    game.raceRunning = hud.raceEnded = false;
    game.resultsShown = true;
    traceConsole("순위 랜더링");
    hud.resultsShown = true;
    setEntryFlag(*theCharacterModels, game.localSlot, false);
    scoreRace(hud);
}

/// Back to the waiting room.
void raceEndAtMinus0xc(RaceHud& hud, App& game) {
    --hud.endCounter;
    traceConsole("대기방으로 돌아감");
    game.switchToLobby();
    lobby().connectionReported = lobby().everyoneConnected = false;
    for (RacerRecord& racer : racers()) {
        if (!racer.inUse || slotOf(racer) == game.localSlot)
            continue;
        bool changed = false;
        if (racer.shownGrade != racer.grade) {
            racer.shownGrade = racer.grade;
            changed = true;
        }
        if (racer.shownTier != racer.tier) {
            racer.shownTier = racer.tier;
            changed = true;
        }
        if (changed)
            racer.levelChangedAt = timeGetTime();
    }
    crt::srand(timeGetTime());
    game.shownExperience = 0;
    returnToLobby();
}

/// One step a second; the beep marks each of the last seconds.
void stepCounter(RaceHud& hud) {
    if (!periodElapsed(hud.endSteppedAt, 1000))
        return;
    traceConsole("LastTime = %d", --hud.endCounter);
    if (*lastSecondsRunning)
        playPlainSound("WAV/map-com-stcount.wav", endCountSoundKey.get());
}

/// A single digit stands further right, where two would begin.
void drawLastSeconds(const RaceHud& hud, const App& game) {
    const int32_t width = static_cast<int32_t>(*lastSecondsCellWidth);
    const int32_t shift =
        format("%d", hud.endCounter).size() == 1 ? static_cast<int32_t>(40 - 0.5 * width) : 0;
    traceConsole("LastTime-> %d ", hud.endCounter);
    drawArea(HudPicture::LastSeconds, {hud.endCounter * width, 0, hud.endCounter * width + width, 64},
             {*lastSecondsX + shift + game.layoutOffsetY,
              static_cast<int32_t>(*lastSecondsY) + game.layoutOffsetY});
}

/// Those who have finished cheer, the player's camera turns to the car.
void cheerFinishers(App& game) {
    if (localRacer().finished)
        game.cameraMode = CameraMode::AfterFinish;
    for (const RacerRecord& racer : racers()) {
        if (racer.inUse && racer.finished)
            setModelAnimation(*theCharacterModels, slotOf(racer), cheerAnimation);
    }
}

/// Once the race is over the cars stop, and those who did not finish sulk.
void stopCars(App& game) {
    thePlayerCar->speed = 0;
    game.mayDrive = false;
    game.cameraMode = CameraMode::AfterFinish;
    for (const RacerRecord& racer : racers()) {
        if (racer.inUse && !racer.finished)
            setModelAnimation(*theCharacterModels, slotOf(racer), loseAnimation);
    }
}

/// Without a server the results show fixed places and times, so the screen can be looked at offline.
void fillSampleResults() {
    constexpr RaceTime sampleTimes[] = {{2, 24, 51}, {2, 45, 24}, {3, 1, 42}};
    for (RacerRecord& racer : racers()) {
        const int32_t slot = slotOf(racer);
        racer.finalPlace = slot + 1;
        racer.missionReward = slot;
        if (slot < std::ssize(sampleTimes))
            racer.finishTime = sampleTimes[slot];
    }
}

}  // namespace

void checkFinished(RaceHud& hud) {
    App& game = app();
    startCountdown(hud);
    if (std::ranges::any_of(racers(), &RacerRecord::finished))
        game.racerFinished = true;
    const auto slotsInUse = std::ranges::count_if(racers(), &RacerRecord::inUse);
    beginRaceEnd(hud, slotsInUse == 1 ? secondsWhenAlone : secondsAfterWinner);
}

// The overlay runs this in place of checkFinished, which alone starts the countdown and runs the race's
// end: without the two calls a race decided by its leaders would never start, nor end.
void teamLeaders(RaceHud& hud) {
    App& game = app();
    startCountdown(hud);
    RacerRecord& player = localRacer();
    if (leaderOf(0) && leaderOf(1)) {
        player.teamLeader = leaderOf(player.team) == &player;
        game.racerFinished |= player.teamLaps[player.team != 0] == game.laps;
    } else {
        game.racerFinished = true;
    }
    beginRaceEnd(hud, 0);
}

void raceEnd(RaceHud& hud) {
    App& game = app();
    *lastSecondsRunning = hud.endCounter > 0;
    stepCounter(hud);
    if (hud.endCounter > 0) {
        game.countdownStarted = false;
        hud.resultsShown = false;
        hud.lastSecondsShown = true;
        hud.raceEnded = false;
        *lastSecondsRunning = true;
    }
    if (hud.endCounter < 0) {
        *lastSecondsRunning = false;
        hud.lastSecondsShown = false;
    }
    if (hud.endCounter == timeUp)
        raceEndAt0(hud, game);
    if (hud.endCounter == scoresSent) {
        traceConsole("점수 계산하고 순위 계산하고 서버에 점수 보낸다.");
        --hud.endCounter;
    }
    if (game.avatarsOn && !game.resultsShown)
        cheerFinishers(game);
    if (hud.endCounter < scoresSent && game.avatarsOn && !game.resultsShown)
        stopCars(game);
    if (hud.endCounter == results)
        raceEndAtMinus4(hud, game);
    if (hud.endCounter == backToRoom)
        raceEndAtMinus0xc(hud, game);

    if (localRacer().finished && hud.endCounter > 0)
        drawWhole(HudPicture::Finish, {361, 235});
    if (hud.lastSecondsShown)
        drawLastSeconds(hud, game);
    if (hud.raceEnded) {
        drawWhole(HudPicture::RaceOver, {284, 232});
        clearEffects(*theChat);
    }
    if (!game.netMode)
        fillSampleResults();
    if (hud.resultsShown)
        drawResultsScreen(hud);
}

void describeRaceEnd(ImageBuilder& image) {
    image.set(lastSecondsY, 160u);
    image.set(lastSecondsX, 470);
    image.set(lastSecondsCellWidth, 58u);
}

}  // namespace vantorel
