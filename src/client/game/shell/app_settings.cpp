/*
 * Gives the App object its starting values and then lets the "Option" section of the settings
 * replace some of them. appSettings has to run before readOptions: the readers leave a field as it
 * stands when its key is missing, so the defaults must already be there, and run afterwards they
 * would overwrite what the player has set.
 */
#include "client/game/shell/app_settings.h"

#include "client/game/track/map_registry.h"
#include "client/host/settings.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

// One row per tier, one column per grade. The values climb along each row and on into the next, as
// from 8001 to 10001, and are whole numbers small enough for a float to hold exactly.
constexpr float levelThresholds[levelTierCount][levelGradeCount] = {
    {0, 1001, 2201, 3501, 4901, 6401, 8001},
    {10001, 13001, 17001, 22001, 28001, 35001, 43001},
    {53001, 60001, 68001, 77001, 87001, 98001, 110001},
    {124001, 134001, 145001, 157001, 170001, 184001, 199001},
    {216001, 230001, 245001, 261001, 278001, 296001, 315001},
    {336001, 353001, 371001, 390001, 410001, 431001, 453001},
    {477001, 498001, 520001, 543001, 567001, 592001, 618001},
    {646001, 671001, 697001, 724001, 752001, 781001, 811001},
    {843001, 873001, 904001, 936001, 969001, 1003001, 1038001},
    {1075001, 1111001, 1148001, 1186001, 1225001, 1265001, 1306001},
    {1349001, 1390001, 1432001, 1475001, 1519001, 1564001, 1610001},
    {1658001, 1704001, 1751001, 1799001, 1848001, 1898001, 1949001},
    {2002001, 2054001, 2107001, 2161001, 2216001, 2272001, 2329001},
    {2387001, 2444001, 2502001, 2561001, 2621001, 2682001, 2744001},
    {2808001, 2871001, 2935001, 3000001, 3066001, 3133001, 3201001},
    {3271001, 3340001, 3410001, 3481001, 3553001, 3626001, 3700001},
    {3776001, 3851001, 3927001, 4004001, 4082001, 4161001, 4241001},
};

constexpr int32_t mapTiers[builtInMapCount] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
constexpr int32_t rewardMultipliers[channelCount] = {1, 1, 2, 2, 3, 3};

void setLobbyValues(App& game) {
    game.windowWidth = 1024;
    game.windowHeight = 768;
    game.switchToLobby();
    game.netMode = true;
    game.language = Language::English;
    game.avatarsOn = true;
    game.buttonsReadCursor = true;
    game.leftButton = MouseEvent::Released;
    game.previewScale = 1;
    game.roomCountdownSeconds = 60;
    game.sound = {
        .effectVolume = 0.8f, .musicVolume = 0.5f, .musicOn = true, .effectsOn = true, .working = false};
    game.community.clanTabPage = game.community.clanTabPages = 1;
}

void setPlayerValues(App& game) {
    game.level = game.levelIndex = 1;
    // A plain byte copy of the whole table, so the field in App must have the same element type
    // and the same order of tiers and grades.
    std::memcpy(game.levelThresholds, levelThresholds, sizeof levelThresholds);
    std::ranges::copy(rewardMultipliers, game.rewardMultipliers);
    std::ranges::fill(game.keySlots, emptySlot);
    std::ranges::fill(game.wornTrophies, noTrophy);
}

void setRaceValues(App& game) {
    game.frameStep = 1;
    game.slotCount = 8;
    game.laps = 3;
    // This count is read at run time, while the tiers copied below cover just the built-in maps.
    game.mapCount = *initialMapCount;
    std::ranges::copy(mapTiers, game.mapTiers);
    game.rules.itemRace = true;
    game.coinCapacity = 10;
    game.nearestMissile = 999999;
    game.drift.skidChannel = -1;
    game.modelScale = 1;
    game.distancePerExtraScale = 4000;
}

void setCameraValues(App& game) {
    game.fieldOfView = game.baseFieldOfView = 2.2f;
    game.cameraMode = CameraMode::Orbit;
    game.cameraSubMode = game.subModeBeforeFinish = CameraSubMode::Following;
    game.camera.up = game.smoothedUp = {0, 1, 0};
    game.smoothedLook = {0, 0, 1};
    game.chaseExtraDistance = 50;
    game.chaseExtraHeight = 8;
    game.chaseSmoothing = 1;
}

// The present value serves as the default, so a missing key changes nothing; any number but 0
// switches on.
void readSwitch(const char* key, bool& value) {
    value = settingInt("Option", key, value) != 0;
}

// A missing or empty entry and a negative number keep the present volume, while one above the
// range is cut down: "1.7" gives 1, and "-0.5" leaves a default of 0.8 alone.
void readVolume(const char* key, float& volume) {
    const std::string text = setting("Option", key, "");
    if (const double wanted = leadingReal(text); !text.empty() && wanted >= 0)
        volume = static_cast<float>(std::min(wanted, 1.0));
}

// The default of -1 fails the range test, so a missing key keeps the present choice. A number
// above the last enumerator is ignored, not clamped, so a caller must pass the highest one as the
// limit.
template <class Enum>
void readChoice(const char* key, Enum& value, Enum last) {
    if (const int32_t wanted = settingInt("Option", key, -1); wanted >= 0 && wanted <= int32_t(last))
        value = static_cast<Enum>(wanted);
}

}  // namespace

void appSettings(App& game) {
    setLobbyValues(game);
    setPlayerValues(game);
    setRaceValues(game);
    setCameraValues(game);
}

void readOptions(App& game) {
    readSwitch("NetMode", game.netMode);
    readSwitch("DebugMode", game.debugMode);
    readSwitch("FullScreen", game.fullScreen);
    readSwitch("BGMOn", game.sound.musicOn);
    readSwitch("EffectOn", game.sound.effectsOn);
    readVolume("BGMVolume", game.sound.musicVolume);
    readVolume("EffectVolume", game.sound.effectVolume);
    readChoice("Language", game.language, Language::Italian);
    readChoice("KeyBoardType", game.keyboardType, KeyboardType::Azerty);
    readChoice("Shadow", game.shadows, ShadowOption::None);
    // Has no key of its own and copies the debug switch, so it must come after "DebugMode" is
    // read.
    game.traceStartup = game.debugMode;
}

}  // namespace vantorel
