/*
 * Draws the mode's overlay: the drone's banner or offer, the player's own bar, a small bar over
 * the other racers still on the track, and the offer of revenge. drawHud() decides what applies
 * and looks up the leader once for all the small bars, so that drawBarOver() can crown the right
 * one. The bars read the shared fight and racer state and change none of it.
 */
#include "client/engine/render/view.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/modes/item_death_state.h"
#include "client/game/modes/mode_texts.h"
#include "client/state/trophies.h"

#include <algorithm>

namespace vantorel::itemDeath {
namespace {

constexpr RECT barPicture{0, 0, 80, 6};
/// The bonus that fills its bar.
constexpr float fullBonusHp = 40;

constexpr ModeText droneText{{u"Drone", u"Drone", u"Drohne", u"Drone"}};
constexpr ModeText droneKeysText{{u"Arrows: fly   Ctrl / A: laser   Space: stop",
                                  u"Pijlen: vliegen   Ctrl / A: laser   Spatie: stop",
                                  u"Pfeile: fliegen   Strg / A: Laser   Leertaste: Stopp",
                                  u"Frecce: vola   Ctrl / A: laser   Spazio: stop"}};
constexpr ModeText droneOfferText{{u"Press Space to fly the drone", u"Druk op spatie om de drone te vliegen",
                                   u"Leertaste: die Drohne fliegen", u"Premi spazio per pilotare il drone"}};
constexpr ModeText revengeOfferText{{u"Press R to take revenge on %s!", u"Druk op R voor wraak op %s!",
                                     u"Druecke R fuer Rache an %s!", u"Premi R per vendicarti di %s!"}};

/// A peer's hit points may be anything.
int32_t barLength(float hitPoints, float full, int32_t pixels) {
    // A value that is not a number fails the test against zero as well and gives an empty bar;
    // anything above full is cut to the whole length. 20 of 52 on 40 pixels gives 15.
    const float share = hitPoints > 0 ? std::min(hitPoints / full, 1.0f) : 0;
    return static_cast<int32_t>(share * static_cast<float>(pixels) + 0.5f);
}

void drawOwnBar() {
    RaceHud& hud = *theRaceHud;
    ID3DXSprite& sprite = *hud.sprite;
    const auto draw = [&](HudPicture picture, RECT source, float x, float y) {
        sprite.draw(hud.picture(picture), source, x, y, untinted);
    };
    const float hp = std::max(localRacer().hitPoints, 0.0f);
    // The 80 pixels stand for the base alone: 30 of 40 fills 60.
    const int32_t filled = static_cast<int32_t>(std::min(hp, fight.baseHp) / fight.baseHp * 80 + 0.5f);
    // Each point above the base adds 2 pixels: 50 points on a base of 40 make 20.
    const int32_t bonus = fight.fighters[me()].startHp > fight.baseHp
                              ? static_cast<int32_t>(std::max(hp - fight.baseHp, 0.0f) * 80 / 40 + 0.5f)
                              : 0;
    vantorelHudAnchors(true);
    vantorelTextGroup(true, 636, 744);
    sprite.Begin(D3DXSPRITE_ALPHABLEND);
    draw(HudPicture::HpBack, {0, 0, 108, 18}, 636, 692);
    if (filled > 0)
        draw(HudPicture::HpBar, {0, 0, filled, 6}, 662, 694);
    if (bonus > 0 && hud.picture(HudPicture::ItemHpBar))
        draw(HudPicture::ItemHpBar, {0, 0, std::min(bonus, 80), 6}, 662, 702);
    // Below a quarter of the base the heart is hidden for the last 200 ms of each half second.
    const bool blinkedOff = hp < fight.baseHp / 4 && timeGetTime() % 500 >= 300;
    if (hud.picture(HudPicture::Heart) && !blinkedOff && !down(me()))
        draw(HudPicture::Heart, {0, 0, 22, 18}, 637, 692);
    sprite.End();
    vantorelTextGroup(false, 0, 0);
    vantorelHudAnchors(false);
}

void drawBarOver(const RacerRecord& racer, int32_t lead) {
    Vec3 at;
    projectPointToScreen(at, racer.position);
    // Written as a negation so that coordinates that are not numbers, which fail each comparison,
    // are turned away too.
    if (!(at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768))
        return;
    const int32_t slot = slotOf(racer);
    drawScaled(theRaceHud->picture(HudPicture::HpBack), {26, 2, 106, 8}, at.x - 20, at.y - 52, 40, 4);
    if (const int32_t filled = barLength(racer.hitPoints, fight.fighters[slot].startHp, 40);
        filled > 0 && !down(slot))
        drawScaled(theRaceHud->picture(HudPicture::HpBar), barPicture, at.x - 20, at.y - 52,
                   static_cast<float>(filled), 4);
    if (IDirect3DTexture9* crown = trophies().slots[crownTrophy].small; crown && slot == lead)
        drawScaled(crown, {0, 0, 32, 32}, at.x - 10, at.y - 74, 20, 20);
}

}  // namespace

void drawHud() {
    // startFight() sets the baseHp and startHp that the bars divide by, so nothing is drawn until
    // raceStarted says that it has run.
    if (!on() || !app().raceRunning || !fight.raceStarted)
        return;
    if (droneAllowed() && fight.droneFlying)
        drawModeBanner(droneText(), droneKeysText());
    else if (droneAllowed() && blinkOn(400))
        drawModeTitle(droneOfferText(), 350, 18);

    RaceHud& hud = *theRaceHud;
    if (!hud.picture(HudPicture::HpBack) || !hud.picture(HudPicture::HpBar) || !hud.sprite)
        return;
    drawOwnBar();
    const int32_t lead = leader(nobody);
    for (const RacerRecord& racer : racers())
        if (slotOf(racer) != me() && racer.inUse && !racer.finished)
            drawBarOver(racer, lead);

    // This is the same choice that revenge() makes, so the name on screen is the racer whom R
    // would aim at in that moment.
    if (const int32_t target = revengeTargetOf(me());
        fight.respawnedAt != 0 && target != nobody && blinkOn(250))
        drawModeTitle(revengeOfferText(racerAt(target).name), 130, 22, modeColour::alarm);
}

}  // namespace vantorel::itemDeath
