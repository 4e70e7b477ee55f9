// What the overlay shows only for a while: banners, warnings, speed lines and help.

#include "client/game/driving/race_keys.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/hud_rows.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_course.h"
#include "client/game/items/lightning.h"
#include "client/game/lobby/input.h"
#include "client/host/image.h"
#include "client/state/player_car.h"

#include <algorithm>

namespace vantorel {
namespace {

using enum HudPicture;

/// An alpha that swings between faint and opaque.
struct Pulse {
    static constexpr int32_t faintest = 30;

    int32_t alpha = faintest;
    bool rising = true;
    uint8_t unused[3] = {};  ///< Named, so that the image holds zeros here and not whatever was on the stack.

    // Call it once per drawn frame, as each call moves the alpha by 10. From 30 it goes 40, 50 and
    // so on to 250, then 255 by the clamp, where it turns; 23 calls lead up and 23 back down.
    D3DCOLOR next() {
        alpha = std::clamp(alpha + (rising ? 10 : -10), faintest, 255);
        if (alpha == faintest || alpha == 255)
            rising = alpha == faintest;
        return whiteWithAlpha(alpha);
    }
};

// The two pulses lie at 0x9e550c and 0x9e5514, exactly 8 bytes apart, so a larger Pulse would run
// into its neighbour.
static_assert(sizeof(Pulse) == 8);
constexpr Global<Pulse> weaponLockPulse{0x9e5514};
constexpr Global<Pulse> keyInvertPulse{0x9e550c};
constexpr Global<bool> speedLinesPhase{0x9e94c4};
constexpr Global<uint32_t> speedLinesChangedAt{0x9e94c8};
constexpr Global<uint32_t> keyHelpToggledAt{0x9e94c0};
constexpr Global<uint32_t> bannerShownAt{0x9e95c0};
constexpr Global<bool> warningPhase{0x9e95b4};
constexpr Global<uint32_t> warningChangedAt{0x9e95b8};

constexpr uint32_t bannerMs = 5000;

HudPicture keyHelpPicture(const App& game) {
    // Every layout other than Qwerty gets the Azerty pictures.
    const bool azerty = game.keyboardType != KeyboardType::Qwerty;
    // Tested first, so an item race that also has booster pickups shows the item help.
    if (game.rules.itemRace)
        return azerty ? ItemKeyHelpAzerty : ItemKeyHelp;
    if (game.rules.boosterPickups)
        return azerty ? SpeedKeyHelpAzerty : SpeedKeyHelp;
    return azerty ? TimeAttackKeyHelpAzerty : TimeAttackKeyHelp;
}

}  // namespace

void drawSpeedLines() {
    // The lines flicker faster and grow stronger up to a speed of 65, 200 / 65 and 255 / 65 a unit.
    constexpr float slowest = 25;
    const float speed = thePlayerCar->speed;
    // Written as a negation so that a speed that is not a number also returns here.
    if (!(speed > slowest))
        return;
    // At a speed of 50 the picture changes after about 46 ms. Above 65 the interval is negative,
    // so it changes on each call.
    const float interval = 200.0f - speed * 3.0769231f;
    if (static_cast<float>(millisecondsSince(*speedLinesChangedAt)) > interval) {
        *speedLinesChangedAt = timeGetTime();
        *speedLinesPhase = !*speedLinesPhase;
    }
    // A speed of 50 gives 196; the clamp holds higher speeds at 255.
    const int32_t alpha = std::clamp(static_cast<int32_t>(speed * 3.9230769f), 0, 255);
    drawArea(*speedLinesPhase ? SpeedLines1 : SpeedLines2, {0, 0, 1024, 768}, {0, 0}, whiteWithAlpha(alpha));
}

void drawHandicapSigns() {
    // The pulse advances only while its sign is drawn, so a sign that comes back goes on from its
    // last alpha.
    if (theLightningHit->weaponsLocked)
        drawWhole(WeaponLockSign, {452, 317}, weaponLockPulse->next());
    if (theKeyInverters->inverted)
        drawWhole(KeyInvertSign, {417, 172}, keyInvertPulse->next());
}

void drawKeyHelp() {
    App& game = app();
    // The period is asked about only while F1 is down, so a held key switches the help again each
    // time a second has elapsed.
    if (raceKey(VK_F1) && periodElapsed(*keyHelpToggledAt, 1000))
        game.keyHelpShown = !game.keyHelpShown;
    // The help is only held back here; keyHelpShown stays set, so it returns by itself once the
    // place is free.
    const bool placeTaken = game.rules.itemRace && (game.missileIncoming || theMissions->introRunning);
    if (game.keyHelpShown && !placeTaken)
        drawWhole(keyHelpPicture(game), {823, 271});
}

void drawBanner(RaceHud& hud) {
    if (app().noFinish)
        return;
    if (localRacer().finished || !app().raceRunning)
        hud.finalLapBanner = false;
    // While the banner is off its time is renewed on each call, so the five seconds count from the
    // last call before it was switched on.
    if (!hud.finalLapBanner) {
        *bannerShownAt = timeGetTime();
        return;
    }
    // On the call that finds the time over, the flag falls but the banner is still drawn once
    // more.
    hud.finalLapBanner = millisecondsSince(*bannerShownAt) <= bannerMs;
    drawWhole(FinalLap, {367, 139});
}

void drawModePicture(RaceHud& hud) {
    const App& game = app();
    if (hud.modePictureShown && !game.noFinish && !(game.rules.itemRace && game.freeView))
        drawWhole(game.rules.itemRace ? ItemMode : SpeedMode, {559, 275});
}

void drawHudBox(RaceHud&) {
    const App& game = app();
    if (game.resultsShown || !game.missileIncoming)
        return;
    // The nearer the missile, the faster the blink.
    const Blink blink{warningChangedAt, warningPhase, static_cast<uint32_t>(game.nearestMissile * 0.1f)};
    const SpriteBatch batch;
    // The picture holds two states, one above the other, and the blink picks the upper or lower
    // 128 rows.
    drawArea(MissileWarning, RECT::at(0, blink.on() ? 128 : 0, 256, 128), {761, 283});
    // More than eight missiles show the cell for 8.
    drawCell(MissileCount, {25, 32}, std::min(game.incomingMissiles, 8), {921, 374});
}

void describeRaceHud(ImageBuilder& image) {
    // Both pulses start from a default Pulse, with alpha 30 and rising.
    image.set(weaponLockPulse, {});
    image.set(keyInvertPulse, {});
    describeMissions(image);
    describeItemPanels(image);
    describeClock(image);
    describeDials(image);
    describeWeaponSlots(image);
    describeCountdown(image);
    describeRaceEnd(image);
}

}  // namespace vantorel
