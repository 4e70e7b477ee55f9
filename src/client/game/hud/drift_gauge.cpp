/*
 * Reads taps of the accelerator for boosts, and fills and draws the drift gauge. driftGauge has to
 * run every frame, as taps are found by comparing the key with the frame before. A first tap may
 * kick the car after a drift, and a second one soon after spends a stored boost.
 */
#include "client/game/driving/race_keys.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/lobby/input.h"
#include "client/game/track/pads.h"
#include "client/state/player_car.h"

#include <utility>

namespace vantorel {
namespace {

// Used ignores further taps; None returns only when the key is up and more than 200 ms have passed
// since the first tap.
enum class Taps : int32_t { None, One, Used };

constexpr Global<bool> acceleratorReleased{0x9e948c};
constexpr Global<Taps> taps{0x9e9488};
constexpr Global<uint32_t> firstTapAt{0x9e9484};
constexpr Global<uint32_t> kickedAt{0x9e9480};

constexpr uint32_t doubleTapMs = 200;
constexpr uint32_t kickMs = 200;
constexpr int32_t driftForKick = 50;
constexpr float fullGauge = 1000;

void spendStoredBoost(App& game) {
    if (game.drift.storedBoosts <= 0 || game.rules.itemRace)
        return;
    --game.drift.storedBoosts;
    theBooster->running = true;
    theBooster->startedAt = timeGetTime();
    game.gear = topGear;
}

void kickAfterDrift(App& game) {
    // A drift of exactly 50 gives nothing; at 51 a speed of 100 becomes 110.
    if (game.drift.amount <= driftForKick)
        return;
    thePlayerCar->speed *= 1.1f;
    game.drift.amount = 0;
    game.drift.speedKick = game.boosting = true;
    *kickedAt = timeGetTime();
}

void serveAccelerator(App& game) {
    const bool down = raceKey(VK_UP);
    // True only in the frame the key goes down, so holding it is a single tap.
    const bool tapped = std::exchange(*acceleratorReleased, !down) && down;
    if (tapped && *taps == Taps::One) {
        *taps = Taps::Used;
        spendStoredBoost(game);
    } else if (tapped && *taps == Taps::None) {
        *taps = Taps::One;
        *firstTapAt = timeGetTime();
        kickAfterDrift(game);
    } else if (!down && millisecondsSince(*firstTapAt) > doubleTapMs) {
        *taps = Taps::None;
    }
}

}  // namespace

void driftGauge() {
    App& game = app();
    DriftState& drift = game.drift;
    serveAccelerator(game);
    // Stands before the item-race return, so a kick ends in those races too.
    if (drift.speedKick && millisecondsSince(*kickedAt) > kickMs)
        drift.speedKick = game.boosting = false;
    if (game.rules.itemRace)
        return;

    // The excess is not carried over: 1040 stores one boost and leaves 0.
    if (drift.gauge > fullGauge) {
        drift.gauge = 0;
        ++drift.storedBoosts;
    }
    constexpr POINT place{431, 701};
    drawWhole(HudPicture::DriftFrame, place);
    // A gauge of 500 shows 80 pixels of the bar, and a full one 160.
    drawArea(HudPicture::DriftBar, {0, 0, static_cast<int32_t>(double(drift.gauge) * 0.16), 17}, place);
    drawSmallNumber(drift.storedBoosts, {464, 697, 559, 725}, 9999);
}

}  // namespace vantorel
