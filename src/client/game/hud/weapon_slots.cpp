#include "client/game/driving/race_keys.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/items/lightning.h"
#include "client/game/items/weapons.h"
#include "client/game/lobby/input.h"
#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/state/shell_globals.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace vantorel {
namespace {

using enum HudPicture;

constexpr Global<std::array<uint32_t, keySlotCount>> firedAt{0x9e959c};
constexpr Global<std::array<bool, keySlotCount>> ready{0x9e95ac};
/// A key must come up before its slot fires again.
constexpr Global<bool> keyReleased[keySlotCount]{{0x9e95b0}, {0x9e959a}, {0x9e9599}, {0x9e9598}};
constexpr Global<bool> mainWindowFocused{0x9e5558};

/// Where the panel lies, and the gauge's full width in its reload sum, as the client's data keeps them.
constexpr Global<int32_t> panelLeft{0x9e5550}, panelTop{0x9e5554};
constexpr Global<double> gaugeScale{0x6b94c4};
constexpr int32_t slotPitch = 66;
constexpr int32_t slotSize = 96;
constexpr int32_t gaugeWidth = 54;
constexpr float touchScale = 1.15f;
constexpr uint32_t weaponLockMs = 5000;

int32_t keyOf(size_t slot) {
    return (app().keyboardType == KeyboardType::Azerty ? "QSDF" : "ASDF")[slot];
}

void reportOncePerRace(size_t slot, int32_t entry, const char* fault, int32_t cost) {
    static std::optional<uint32_t> reportedRace;
    if (std::exchange(reportedRace, app().raceStamp) != app().raceStamp)
        log("weapon slot %d: key %d %s (cost %d): left empty", static_cast<int>(slot), entry, fault, cost);
}

/// Null for a slot that is empty or holds nothing that can be fired.
const WeaponEntry* weaponIn(size_t slot) {
    const App& game = app();
    const int32_t entry = game.keySlots[slot];
    if (entry == emptySlot)
        return nullptr;
    // A negative entry would read before the weapon table.
    if (entry < 0 || entry >= weaponEntryCount)
        reportOncePerRace(slot, entry, "is no weapon", 0);
    else if (game.weapons[entry].cost < 1)
        reportOncePerRace(slot, entry, "has no price", game.weapons[entry].cost);
    else
        return &game.weapons[entry];
    return nullptr;
}

/// The fourth slot shows only once it is open; its key fires in any case.
bool shown(size_t slot) {
    return slot != keySlotCount - 1 || app().fourthSlotOpen;
}

bool greyed(size_t slot, const WeaponEntry& weapon) {
    return !(*ready)[slot] || app().coins < weapon.cost || theLightningHit->weaponsLocked;
}

bool lacksTarget(const WeaponEntry& weapon) {
    static const bool needsTarget = groupEnabled("missile_needs_target");
    return needsTarget &&
           (weapon.itemNumber == weaponKind::strike || weapon.itemNumber == weaponKind::missile) &&
           localRacer().target == app().localSlot;
}

void serveKey(size_t slot, const WeaponEntry* weapon) {
    App& game = app();
    const bool down = weapon && raceKey(keyOf(slot)) && !localRacer().finished;
    if (!std::exchange(*keyReleased[slot], !down) || !down)
        return;
    game.lastWeapon = game.keySlots[slot];
    // The race frame takes one item a frame: a second key in the same frame would be paid for and never
    // fired.
    if (!(*ready)[slot] || game.coins < weapon->cost || lacksTarget(*weapon) || localRacer().firedItem != 0)
        return;
    localRacer().firedItem = weapon->itemNumber;
    game.coins -= weapon->cost;
    (*firedAt)[slot] = timeGetTime();
    (*ready)[slot] = false;
}

/// Answers how many pixels of the slot's gauge are full.
int32_t reload(size_t slot, const WeaponEntry& weapon) {
    // A reload time of 0 would divide by nothing.
    const auto filled = static_cast<uint32_t>(double(millisecondsSince((*firedAt)[slot])) * *gaugeScale /
                                              double(std::max(weapon.reloadMs, 1)));
    if (filled > gaugeWidth)
        (*ready)[slot] = true;
    // Past its picture's width the bar would stretch across the screen.
    return (*ready)[slot] ? gaugeWidth : static_cast<int32_t>(filled);
}

void reportTouchArea(size_t slot, const WeaponEntry&) {
    const auto across = [&](int32_t x) {
        return *panelLeft + static_cast<float>(x + slotPitch * static_cast<int32_t>(slot)) * touchScale;
    };
    vantorelWeaponRect(static_cast<int32_t>(slot), keyOf(slot), across(15), *panelTop, across(15 + slotPitch),
                       *panelTop + slotSize * touchScale);
}

int32_t leftOf(size_t slot) {
    return *panelLeft + slotPitch * static_cast<int32_t>(slot);
}

/// The weapon's picture, and below it how many times the coins pay for it.
void drawPicture(size_t slot, const WeaponEntry& weapon) {
    // A picture number past the HUD's pictures would read outside them.
    if (weapon.picture >= 0 && weapon.picture < hudPictureCount)
        drawCell(static_cast<HudPicture>(weapon.picture), {slotSize, slotSize}, greyed(slot, weapon),
                 {leftOf(slot), *panelTop});
    drawSmallNumber(app().coins / weapon.cost, RECT::at(30 + 67 * static_cast<int32_t>(slot), 83, 54, 14),
                    99);
}

void drawGauge(size_t slot, const WeaponEntry& weapon) {
    const POINT gauge{leftOf(slot) + 19, *panelTop + 76};
    drawArea(ReloadBar, {0, 0, reload(slot, weapon), 4}, gauge);
    drawWhole(ReloadFrame, gauge);
}

void drawCost(size_t slot, const WeaponEntry& weapon) {
    const int32_t x = leftOf(slot);
    // The tens take the cell of their digit, which for a hundred or more lies past the strip's ten.
    const int32_t costTop = *panelTop + 27;
    if (weapon.cost < 10) {
        drawDigits(CostDigits, {10, 10}, weapon.cost, {x + 71}, costTop);
    } else {
        const int32_t tens = weapon.cost - weapon.cost % 10;
        drawArea(CostDigits, {tens, 0, tens + 10, 10}, {x + 71, costTop});
        drawDigits(CostDigits, {10, 10}, weapon.cost % 10, {x + 82}, costTop);
    }
}

}  // namespace

void weaponHud(RaceHud&) {
    if (!Sprite9)
        return;
    const App& game = app();
    const TouchGroup group(0, touchScale, {float(*panelLeft), float(*panelTop)});
    drawArea(game.keyboardType == KeyboardType::Qwerty ? WeaponKeys : WeaponKeysAzerty, {0, 0, 212, 16},
             {48, 3});

    std::array<const WeaponEntry*, keySlotCount> weapons{};
    for (size_t slot = 0; slot < keySlotCount; ++slot)
        weapons[slot] = weaponIn(slot);
    *mainWindowFocused = *mainWindow == GetFocus();

    LightningHit& lightning = *theLightningHit;
    if (millisecondsSince(lightning.lockedAt) > weaponLockMs)
        lightning.weaponsLocked = false;
    if (!lightning.weaponsLocked && !game.freeView)
        for (size_t slot = 0; slot < keySlotCount; ++slot)
            serveKey(slot, weapons[slot]);

    // Pictures, gauges and costs each go over all slots, so that a cost lies over the next slot's picture.
    const auto eachShown = [&](void (*draw)(size_t, const WeaponEntry&)) {
        for (size_t slot = 0; slot < keySlotCount; ++slot)
            if (weapons[slot] && shown(slot))
                draw(slot, *weapons[slot]);
    };
    if (vantorelTouchControls())
        eachShown(reportTouchArea);
    eachShown(drawPicture);
    eachShown(drawGauge);
    eachShown(drawCost);
}

void describeWeaponSlots(ImageBuilder& image) {
    image.set(panelLeft, 8);
    image.set(panelTop, 2);
    image.set(gaugeScale, 54.0);
}

void reloadWeapons() {
    ready->fill(true);
}

}  // namespace vantorel
