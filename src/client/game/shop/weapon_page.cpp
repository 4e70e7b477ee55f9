/*
 * Runs the weapons page: the list of owned weapons, the key slots they are dragged onto, the
 * player's figures and the info card. drawGarage draws one frame, and its steps share the DragPage
 * of the WeaponList for the cursor, the button, the dragged place and the hovered row. The slots
 * come before the list, so they see the drag as the last frame's weaponList left it. The keys
 * themselves live in app().keySlots, where icon numbers stand for weapons.
 */
#include "client/game/shop/weapon_page.h"

#include "client/engine/audio/sound.h"
#include "client/game/items/weapon_pages.h"
#include "client/game/online/item_requests.h"
#include "client/game/shop/card_parts.h"
#include "client/game/shop/dragging.h"
#include "client/game/shop/garage.h"

#include <cstring>

namespace vantorel {
namespace {

constexpr HoverDelay infoDelay{{0x9e5704}, {0x9e9df8}, {0x9e9df5}};
constexpr Global<bool> cursorOnKeySlot{0x9e9dfc};
constexpr int32_t listColumns = 5;

RECT keyArea(const DragPage& view, int32_t key) {
    return onPage(view, 17 + 77 * key, 91, 64, 64);
}

/// The fourth slot's byte as it stands: 1 open, 0 closed, anything else neither.
uint8_t fourthSlotByte() {
    uint8_t value;
    // Copied as a raw byte so that a value such as 2 is seen as it is; read as a bool it might
    // pass for open.
    std::memcpy(&value, &app().fourthSlotOpen, 1);
    return value;
}

bool keyOpen(int32_t key) {
    // Only the last key can be closed; the ones before it need no test of the byte.
    return key < keySlotCount - 1 || fourthSlotByte() == 1;
}

void drawKeySlot(const WeaponList& weapons, int32_t key) {
    const RECT area = keyArea(weapons.view, key);
    const int32_t icon = app().keySlots[key];
    if (!keyOpen(key)) {
        // A byte that is neither 0 nor 1 draws nothing at all, neither the weapon nor the closed
        // picture.
        if (fourthSlotByte() == 0)
            drawPicture(LobbyPicture::FourthSlotClosed, area.left, area.top);
    } else if (icon >= 0 && icon < weaponIconCount)
        drawPicture(weapons.records[icon].medium.colour, iconSource, area.left, area.top);
}

}  // namespace

void assignWeaponKey(int32_t key, int32_t icon) {
    if (!keyOpen(key))
        return;
    auto& slots = app().keySlots;
    // Must run before the slot is overwritten, while its old weapon is still known. With keys 5,
    // 2, 8, 3, putting 8 on key 0 first gives 5, 2, 5, 3 and then 8, 2, 5, 3. An icon on no key
    // simply takes the slot, and the old weapon leaves the keys.
    std::ranges::replace(slots, icon, int32_t{slots[key]});
    slots[key] = icon;
}

/// A drop ends the frame's slots: those after it are drawn again from the next frame on.
void garageWeaponSlots(WeaponList& weapons) {
    DragPage& view = weapons.view;
    for (int32_t key = 0; key < keySlotCount; ++key) {
        if (keyArea(view, key).contains(view.cursor) && *windowActive) {
            *cursorOnKeySlot = true;
            if (view.dragged != -1 && !view.held) {
                if (const OwnedWeapon* dropped = visibleAt(weapons, view.dragged))
                    assignWeaponKey(key, dropped->record->icon);
                playPlainSound("WAV/SelectWeapon.wav", weaponKeySoundKey.get());
                // Sent after the assignment, when keySlots already holds the new layout.
                sendUpdateAsdKey(gameClient());
                view.dragged = -1;
                break;
            }
        }
        drawKeySlot(weapons, key);
    }
    // Ends a drag that was let go away from the slots, before weaponList reads the button again.
    if (!view.held)
        view.dragged = -1;
}

void weaponList(WeaponList& weapons) {
    DragPage& view = weapons.view;
    readDragButton(view);
    view.hovered = -1;
    // place numbers the entries of the page and shown the ones drawn, so empty places leave no
    // gap. The eighth weapon drawn has shown 7: column 2 of row 1, at x 150 and y 246.
    for (int32_t place = 0, shown = 0; place < int32_t(std::size(weapons.visible)); ++place) {
        const OwnedWeapon* weapon = visibleAt(weapons, place);
        if (!weapon)
            continue;
        const WeaponIconRecord& record = *weapon->record;
        const RECT area =
            onPage(view, 12 + 69 * (shown % listColumns), 177 + 69 * (shown / listColumns), 64, 64);
        ++shown;
        const auto key = int32_t(std::ranges::find(app().keySlots, record.icon) - app().keySlots);
        // find answers the end when the icon is on no key, which makes the index keySlotCount. A
        // weapon on a key is gray and cannot be grabbed in the list.
        const bool onKey = key < keySlotCount;
        drawPicture(onKey ? record.medium.gray : record.medium.colour, iconSource, area.left, area.top);

        if (*windowActive && area.contains(view.cursor)) {
            if (!onKey)
                grab(view, place, area);
            // The row in the info sheet, not the icon or the place; drawItemCard uses it as the
            // sheet's row.
            view.hovered = record.infoRow;
        }
    }
    // A weapon on a key is dragged out of its key slot.
    for (int32_t key = 0; key < keySlotCount; ++key) {
        const RECT slot = keyArea(view, key);
        // armed is taken last, only when the button is held over this slot, so one press starts at
        // most one drag and a press elsewhere leaves it untouched.
        if (!slot.contains(view.cursor) || !view.held || !std::exchange(view.armed, false))
            continue;
        // dragged is a place on the page, not an icon, so the key's weapon has to be looked up
        // among the visible ones. If it is not there, dragged keeps its value.
        for (int32_t place = 0; place < int32_t(std::size(weapons.visible)); ++place)
            if (const OwnedWeapon* weapon = visibleAt(weapons, place);
                weapon && weapon->record->icon == app().keySlots[key])
                view.dragged = place;
        view.grab = {view.cursor.x - slot.left, view.cursor.y - slot.top};
    }
}

void drawPlayerCard(WeaponList& weapons) {
    const DragPage& view = weapons.view;
    const App& player = app();
    const auto figure = [&](int32_t value, int32_t x, int32_t y, int32_t width, int32_t height = 28) {
        lineText(decimalText(value).view(), onPage(view, x, y, width, height), DT_CENTER, opaqueWhite);
    };
    lineText(player.playerName.view(), onPage(view, 444, 38, 119, 28), DT_CENTER, opaqueWhite);
    figure(lobby().rankings.ownPlayer.rank, 444, 75, 91);
    figure(gameClient().game.logon.experience, 594, 75, 91);
    figure(player.levelIndex, 444, 112, 67);
    figure(player.money, 444, 149, 91);
    figure(player.qiv, 594, 149, 91);
    for (int32_t place = 0; place < std::ssize(player.medals); ++place)
        figure(player.medals[place], 402 + 90 * place, 193, 54, 25);
    drawPageNumber(view, 157, 386);
}

void drawGarage(WeaponList& weapons) {
    DragPage& view = weapons.view;
    // Set first, as the slots and the list test their areas against it.
    view.cursor = screenCursor();
    const bool qwerty = app().keyboardType == KeyboardType::Qwerty;
    drawPicture(qwerty ? LobbyPicture::WeaponPage : LobbyPicture::WeaponPageAzerty, view.origin.x,
                view.origin.y);
    // Has to come before the slots and the list, which look up weapons by their visible place.
    pageList(weapons);
    garageWeaponSlots(weapons);
    weaponList(weapons);
    drawPlayerCard(weapons);
    // Last, so that the dragged icon covers everything else.
    drawDragged(weapons);
}

void drawItemCard(WeaponList& weapons) {
    const DragPage& view = weapons.view;
    if (infoDelay.over(view))
        drawPicture(LobbyPicture::ItemInfo, cellOf(infoCardSize, 0, view.hovered), view.cursor.x,
                    view.cursor.y);
}

}  // namespace vantorel
