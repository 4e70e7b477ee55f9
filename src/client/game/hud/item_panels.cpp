// The small panels of item races: coins, hits, the reticle and the shield.

#include "client/engine/audio/sound.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/game/lobby/input.h"
#include "client/game/track/sound_keys.h"

#include <cmath>
#include <utility>

namespace vantorel {
namespace {

using enum HudPicture;

/// The cell of the coins' digits, in the client's data.
constexpr Global<int32_t> coinDigitWidth{0x9e554c};
constexpr Global<int32_t> coinDigitHeight{0x9e5548};
// Runs from 0 to 7 while the coin turns and rests at 0.
constexpr Global<int32_t> coinSpinFrame{0x9e9590};
constexpr Global<uint32_t> coinSpunAt{0x9e9594};
constexpr Global<float> reticlePhase{0x9e95bc};
constexpr Global<uint32_t> shieldRaisedAt{0x9e94b0};
constexpr Global<int32_t> shieldAge{0x9e94a8};  ///< Milliseconds, while the shield is up.
constexpr Global<int32_t> shieldDuration{0x9e5508};
/// Until the shield's break has been shown.
constexpr Global<bool> shieldUnbroken{0x9e94ac};
constexpr Blink shieldBlink{{0x9e94a4}, {0x9e94a0}, 200};

constexpr int32_t coinSpinFrames = 8;

constexpr RECT hitNameSource{0, 0, 78, 32};

/// A slot past the racers names none: read as a racer, it lay past the racer records.
void drawHitName(int32_t slot, POINT place) {
    if (isRacerSlot(slot))
        drawArea(racerAt(slot).nameTexture, hitNameSource, place);
}

/// Slot 8, all racers, has its picture only while the added weapons are on.
void drawHitVictim(int32_t slot, POINT place) {
    if (slot == allRacers && noticeAllTexture())
        drawArea(noticeAllTexture(), hitNameSource, place);
    else
        drawHitName(slot, place);
}

// Draws the four corners around a locked target, which move in and out together. The phase grows
// by 0.2 a call, so one full swing takes about 31 calls and its speed follows the frame rate.
void drawLockCorners(int32_t shift) {
    *reticlePhase += 0.2f;
    // Between 11 and 19 pixels. At the middle value of 15 the top left corner stands at 470, 344
    // before the shift.
    const float gap = std::sin(*reticlePhase) * 4 + 15;
    const auto corner = [shift](HudPicture picture, float x, float y) {
        Sprite9->draw(theRaceHud->picture(picture), x + static_cast<float>(shift),
                      y + static_cast<float>(shift));
    };
    corner(LockTopLeft, 485 - gap, 359 - gap);
    corner(LockTopRight, 506 + gap, 359 - gap);
    corner(LockBottomLeft, 485 - gap, 382 + gap);
    corner(LockBottomRight, 506 + gap, 382 + gap);
}

/// It empties from the top.
void drawShieldLeft() {
    constexpr POINT place{645, 613};
    constexpr int32_t size = 96;
    const bool lit = shieldBlink.on();
    // The whole meter, faint, stays behind as the backdrop of the part that is left.
    drawArea(ShieldMeter2, {0, 0, size, size}, place, whiteWithAlpha(0x33));
    // Rows already used up: at half the duration 48 of 96, so the lower 48 are drawn 48 pixels
    // further down. shieldMeter draws only until the duration has passed, which keeps this within
    // 0 to 96.
    const auto spent = static_cast<int32_t>(*shieldAge * 96.0 / *shieldDuration);
    drawArea(lit ? ShieldMeter1 : ShieldMeter2, {0, spent, size, size}, {place.x, place.y + spent});
}

}  // namespace

void drawCoinsRaceHud(RaceHud& hud, int32_t coins) {
    if (!app().rules.itemRace)
        return;
    drawDigitText(theRaceHud->picture(CoinDigits), {*coinDigitWidth, *coinDigitHeight},
                  digitText(coins < 99 ? coins : 99, 2).view(), {103, 130}, 126);
    // One cell at most every 25 ms, so a turn of eight takes about 200 ms or longer. The spin ends
    // when the frame wraps to 0, which leaves the coin resting on its first cell.
    if (hud.coinSpinning && periodElapsed(*coinSpunAt, 25)) {
        *coinSpinFrame = (*coinSpinFrame + 1) % coinSpinFrames;
        hud.coinSpinning = *coinSpinFrame != 0;
    }
    drawCell(CoinSpin, {128, 128}, *coinSpinFrame, {-16, 35});
}

// Draws the hits from row 0 to lastHit inclusive, so a lastHit of -1 draws none. Rows are 20
// pixels apart: row 2 has y 212, its names at 214 and its icon at 211.
void drawHitList(RaceHud& hud) {
    constexpr uint32_t iconSize = 18;
    if (app().noFinish)
        return;
    for (int32_t row = 0; row <= hud.lastHit; ++row) {
        const HitListEntry& hit = hud.hits[row];
        const int32_t y = 172 + 20 * row;
        drawHitName(hit.attacker, {12, y + 2});
        drawHitVictim(hit.victim, {117, y + 2});
        // A peer's report may name any icon; the cell's place wraps as the race's own 32 bits do.
        const uint32_t left = static_cast<uint32_t>(hit.icon) * iconSize;
        const RECT cell{static_cast<int32_t>(left), 0, static_cast<int32_t>(left + iconSize), iconSize};
        drawArea(HitIcons, cell, {95, y - 1});
    }
}

void itemHud(RaceHud&) {
    constexpr HudPicture reticles[] = {Reticle0, Reticle1, Reticle2, Reticle3, Reticle4};
    const App& game = app();
    if (!game.rules.itemRace)
        return;
    // The cast turns a negative level into a huge one, so a single comparison rejects levels on
    // both sides of the five pictures.
    if (const auto range = static_cast<uint32_t>(game.car.targetRangeLevel);
        range < std::size(reticles) && !localRacer().finished)
        drawWhole(reticles[range], {448 + game.layoutOffsetY, 322 + game.layoutOffsetY});
    if (game.targetLocked)
        drawLockCorners(game.layoutOffsetY);
}

// Gives starting values to the globals that the coin counter and the shield meter read. The
// duration is a divisor in drawShieldLeft, so it must not be 0.
void describeItemPanels(ImageBuilder& image) {
    image.set(coinDigitWidth, 27);
    image.set(coinDigitHeight, 31);
    image.set(shieldDuration, static_cast<int32_t>(shieldMs));
}

// Runs the shield's life in order: start, expiry, break, drawing. The start comes first because a
// new shield measured from the previous raise time could expire at once.
void shieldMeter(RaceHud& hud) {
    RacerRecord& player = localRacer();
    if (hud.shieldStarted) {
        *shieldRaisedAt = timeGetTime();
        hud.shieldStarted = false;
        *shieldUnbroken = true;
    }
    if (player.shielded) {
        *shieldAge = static_cast<int32_t>(millisecondsSince(*shieldRaisedAt));
        if (millisecondsSince(*shieldRaisedAt) > static_cast<uint32_t>(*shieldDuration))
            player.shielded = false;
    }
    // A shield that is gone before its time was broken by something other than the clock, since
    // the expiry above needs more than the full duration to have passed. Clearing shieldUnbroken
    // makes the word and the sound come once per shield.
    if (millisecondsSince(*shieldRaisedAt) < static_cast<uint32_t>(*shieldDuration) && !player.shielded &&
        *shieldUnbroken) {
        *shieldUnbroken = false;
        showWord(slotOf(player), Word::Blocked);
        playPlainSound("WAV/item-shield-shield.wav", shieldBreakSoundKey.get());
    }
    if (player.shielded)
        drawShieldLeft();
}

}  // namespace vantorel
