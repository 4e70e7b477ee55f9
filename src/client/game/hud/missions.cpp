/*
 * Runs the mission event of a race: it picks a mission, tells the server, and draws the
 * introduction, the progress and the success pictures. setMission clears the Missions record for a
 * new race, and missionHud then does the work of each frame, checking the goal before it draws.
 * The goal itself is worked out while the introduction shows the task, and stays 0 until then. The
 * fades keep their alphas in globals and move by a fixed step per call, so their length depends on
 * the frame rate.
 */
#include "client/game/hud/missions.h"

#include "client/engine/audio/sound.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/language_texture.h"
#include "client/game/items/weapons.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/room_requests.h"
#include "client/game/track/sound_keys.h"
#include "client/host/image.h"
#include "client/host/settings.h"
#include "client/runtime/c_runtime.h"

#include <algorithm>

namespace vantorel {
namespace {

enum class IntroPhase : int32_t { Start, GuideAppears, TaskShown, GuideLeaves, Over };

constexpr Global<IntroPhase> introPhase{0x9e95dc};
constexpr Global<int32_t> guideAlpha{0x9e95d8};
constexpr Global<int32_t> taskAlpha{0x9e95cc};
constexpr Global<uint32_t> taskShownAt{0x9e95d0};
constexpr Global<int32_t> guideLeavingAlpha{0x9e95d4};
constexpr Global<int32_t> successAlpha{0x9e95c8};
constexpr Global<int32_t> bonusAlpha{0x9e95c4};
/// The cell of the progress digits, in the client's data.
constexpr Global<int32_t> progressDigitWidth{0x9e5580};
constexpr Global<int32_t> progressDigitHeight{0x9e557c};

// Multiplied by the laps, and in team races by the team factor: kind 1 over 3 laps asks for 21, or
// 42 with a factor of 2.
constexpr int32_t goalsPerLap[missionKindCount] = {5, 7, 10};
constexpr int32_t rewardMaximums[missionKindCount] = {99, 999, 999};
constexpr int32_t leastSettingForMission = 3;
constexpr uint32_t taskMs = 3000;
constexpr SIZE digit{21, 27};
constexpr int32_t introStep = 8;
constexpr int32_t flashStep = 4;

bool isMissionKind(int32_t kind) {
    return kind >= 0 && kind < missionKindCount;
}

// Returns a kind or noMission. A valid kind in the debug setting, which is read only once, wins
// over both chance and `setting`.
int32_t chooseMission(int32_t setting) {
    static const int32_t forced = settingInt("Debug", "mission", noMission);
    crt::srand(timeGetTime());
    // At setting 3 the values 0 to 15 pass, a chance of about 16 in 100; below 3 there is no
    // mission.
    const bool drawn = crt::rand() % 100 <= 5 * setting && setting >= leastSettingForMission;
    if (isMissionKind(forced))
        return forced;
    if (!drawn)
        return noMission;
    const int32_t roll = crt::rand() % 100;
    // Higher settings favour the harder kinds. At setting 3 a roll below 10 gives kind 2, one
    // below 40 gives kind 1 and the rest kind 0; at setting 5 the limits are 30 and 60.
    return roll < 10 * setting - 20 ? 2 : roll < 10 * setting + 10 ? 1 : 0;
}

/// Raises an alpha by a step; true once it has come near full, where it then stays.
bool fadeIn(int32_t& alpha) {
    alpha += introStep;
    return alpha > 255 - introStep;
}

/// Fades in, then out again; true when the alpha has come back below 0, where it then stays at 0.
bool flash(int32_t& alpha, bool& fadingOut) {
    // It takes 64 calls to reach 255 and 64 more to fall below 0. fadingOut stays set afterwards,
    // so further calls keep returning true at alpha 0 until the caller clears it.
    alpha += fadingOut ? -flashStep : flashStep;
    if (alpha >= 256) {
        alpha = 255;
        fadingOut = true;
    }
    if (alpha >= 0)
        return false;
    alpha = 0;
    return true;
}

void drawFigure(int32_t value, const RECT& box, int32_t maximum) {
    drawNumber(value, {box, digit, maximum}, theRaceHud->picture(HudPicture::MissionDigits));
}

/// Only the three kinds of mission have a task.
void drawTask(Missions& missions) {
    const App& game = app();
    if (!isMissionKind(missions.kind))
        return;
    drawArea(missions.taskPanel, {0, 0, 200, 150}, {679, 241}, whiteWithAlpha(*taskAlpha));
    drawFigure(missionRewards[missions.kind], {759, 343, 801, 370}, rewardMaximums[missions.kind]);
    // eventGoal gives no reward before this line has set the goal, because it ignores a goal of 0.
    missions.goal =
        missions.goalPerLap[missions.kind] * game.laps * (game.rules.teamRace ? missions.teamFactor : 1);
    // The box grows by 22 pixels for each further digit of the goal.
    const int32_t right = missions.goal <= 9 ? 779 : missions.goal <= 99 ? 801 : 823;
    drawFigure(missions.goal, {759, 315, right, 342}, missions.goal <= 99 ? 99 : 999);
}

void drawGuide(const Missions& missions, int32_t alpha) {
    // Wider and taller than the 184 x 168 picture: past it the sampler repeats its edge pixels, and the
    // screen ends 184 pixels to its right.
    drawArea(missions.guide, {0, 0, 610, 220}, {840, 254}, whiteWithAlpha(alpha));
}

// Moves the introduction on by one frame. A phase change takes effect on the next call, as the
// current case still draws its own picture.
void drawIntro(Missions& missions) {
    switch (*introPhase) {
    case IntroPhase::Start:
        *guideAlpha = 0;
        *introPhase = IntroPhase::GuideAppears;
        break;
    case IntroPhase::GuideAppears:
        if (fadeIn(*guideAlpha)) {
            *introPhase = IntroPhase::TaskShown;
            *taskShownAt = timeGetTime();
        }
        drawGuide(missions, *guideAlpha);
        break;
    case IntroPhase::TaskShown:
        // The step is added on every frame, so the alpha is put back to 255 to keep it from
        // growing past full.
        if (fadeIn(*taskAlpha)) {
            *taskAlpha = 255;
            // Counted from the start of this phase, so the three seconds include the fade of the
            // task panel.
            if (millisecondsSince(*taskShownAt) > taskMs)
                *introPhase = IntroPhase::GuideLeaves;
        }
        drawTask(missions);
        drawGuide(missions, 255);
        break;
    // Needs guideLeavingAlpha at 255 on entry, and takes 31 frames from there. missionHud restores
    // that value while no introduction runs.
    case IntroPhase::GuideLeaves:
        *guideLeavingAlpha -= introStep;
        if (*guideLeavingAlpha < introStep) {
            *guideLeavingAlpha = 0;
            *introPhase = IntroPhase::Over;
        }
        drawTask(missions);
        drawGuide(missions, *guideLeavingAlpha);
        break;
    case IntroPhase::Over: missions.introRunning = false; break;
    }
}

int32_t countedProgress(const Missions& missions) {
    return app().rules.teamRace ? missions.teamProgress : missions.progress;
}

void drawProgress(Missions& missions) {
    drawArea(missions.progressFrame, {0, 0, 245, 66}, {390, 16});
    drawThreeDigitsMissions(missions, countedProgress(missions), 488, 35, 510, 35, 532, 35);
    drawThreeDigitsMissions(missions, missions.goal, 563, 35, 585, 35, 607, 35);
}

/// The success picture, and after it the bonus.
void drawSuccess(Missions& missions) {
    // Until the race is won, each frame puts the sequence back to its start.
    if (!missions.wonFirstPlace) {
        *successAlpha = 0;
        missions.successFading = missions.bonusShown = missions.successShown = false;
        return;
    }
    missions.successShown = true;
    // True for one frame only: the rising alpha passes 4, while the falling one goes from 255
    // through 7 and 3. A different flashStep could meet its own value on the way down too and play
    // the fanfare twice.
    if (*successAlpha == flashStep)
        playPlainSound("WAV/map-com-fanfare.wav", missionFanfareSoundKey.get());
    if (flash(*successAlpha, missions.successFading))
        missions.bonusShown = true;
    drawArea(missions.successPicture, {0, 0, 225, 250}, {722, 187}, whiteWithAlpha(*successAlpha));
}

void drawBonus(Missions& missions) {
    if (!missions.bonusShown)
        return;
    if (flash(*bonusAlpha, missions.bonusFading))
        missions.bonusShown = false;
    drawArea(missions.bonusPicture, {0, 0, 212, 212}, {785, 222}, whiteWithAlpha(*bonusAlpha));
    // The figure is drawn without an alpha, so it is left out once the picture has faded away.
    if (*bonusAlpha >= 1)
        drawFigure(localRacer().missionReward, {877, 336, 940, 363}, 999);
}

}  // namespace

void loadTexturesMissions(Missions& missions) {
    for (const auto& [slot, width, height, path] : missionTextures)
        loadLanguageTexture(&missions, path, static_cast<float>(width), static_cast<float>(height),
                            missions.*slot);
    missions.introRunning = false;
    missions.on = missions.bonusShown = missions.successShown = missions.bonusFading = false;
    missions.successFading = false;
}

// An unknown kind becomes noMission, so missions.kind is -1 to 2 afterwards. The goal returns to
// 0, and the counts and rewards of all racers are cleared.
void setMission(Missions& missions, int32_t kind, int32_t setting) {
    missions.successFading = missions.bonusShown = missions.successShown = missions.bonusFading = false;
    missions.on = isMissionKind(kind);
    missions.kind = missions.on ? kind : noMission;
    // Rounds down: settings 4 and 5 both give 2.
    missions.teamFactor = setting / 2;
    missions.progress = missions.teamProgress = missions.goal = 0;
    std::ranges::copy(goalsPerLap, missions.goalPerLap);
    missions.progressShown = missions.wonFirstPlace = false;
    for (RacerRecord& racer : racers())
        racer.missionReward = racer.missionObjects = 0;
}

void startEvent(Missions& missions, int32_t setting) {
    setMission(missions, chooseMission(setting), setting);
    sendMissionRequest(gameClient(), static_cast<int8_t>(missions.kind));
}

// Called on every frame. The team's count is summed afresh and the reward is assigned rather than
// added, so repeated calls change nothing once the goal is met.
void eventGoal(Missions& missions) {
    // With no goal set yet, a progress of 0 would already count as reaching it.
    if (missions.goal == 0)
        return;
    RacerRecord& player = localRacer();
    if (app().rules.teamRace) {
        missions.teamProgress = 0;
        for (const RacerRecord& racer : racers())
            missions.teamProgress += racer.inUse && racer.team == player.team ? racer.missionObjects : 0;
    }
    if (countedProgress(missions) >= missions.goal && isMissionKind(missions.kind))
        player.missionReward = missionRewards[missions.kind];
}

void missionHud(Missions& missions) {
    if (missions.kind == noMission)
        return;
    eventGoal(missions);
    // When no introduction runs, its phase and leaving alpha are reset here, ready for the next
    // one.
    if (missions.introRunning) {
        drawIntro(missions);
    } else {
        *introPhase = IntroPhase::Start;
        *guideLeavingAlpha = 255;
    }
    if (missions.progressShown && missions.kind <= 2)
        drawProgress(missions);
    if (!app().rules.teamRace) {
        drawSuccess(missions);
        drawBonus(missions);
    }
}

void drawThreeDigitsMissions(Missions& missions, int32_t value, int32_t x0, int32_t y0, int32_t x1,
                             int32_t y1, int32_t x2, int32_t y2) {
    const SIZE cell{*progressDigitWidth, *progressDigitHeight};
    // 7 becomes "007"; values outside 0 to 999 show as the nearer end.
    const FixedText<16> digits = digitText(std::clamp(value, 0, 999), 3);
    const std::string_view text = digits;
    const POINT places[] = {{x0, y0}, {x1, y1}, {x2, y2}};
    // One character per call, because drawDigitText takes a single y for all its columns while
    // each place here has its own.
    for (size_t digit = 0; digit < std::size(places); ++digit)
        drawDigitText(missions.digits, cell, text.substr(digit, 1), {places[digit].x}, places[digit].y);
}

void describeMissions(ImageBuilder& image) {
    // Lets the first introduction fade its guide out from full even if missionHud has not yet
    // reset the alpha.
    image.set(guideLeavingAlpha, 255);
    image.set(progressDigitWidth, 21);
    image.set(progressDigitHeight, 27);
}

}  // namespace vantorel
