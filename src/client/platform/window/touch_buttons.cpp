/*
 * Tracks which finger holds which on-screen button or weapon slot and turns that into key presses.
 * Every press goes through take, which first lets go of what the finger held, and every release
 * through releaseTouchButton. Several fingers may share a button; its key goes up when the last of
 * them leaves. The layout is rebuilt on a grab and when the buttons are listed for drawing, while
 * slides and lookups use the latest one.
 */
#include "client/platform/window/touch_buttons.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "client/platform/host_shim.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/mouse.h"
#include "client/platform/window/reported_area.h"
#include "client/platform/window/touch_layout.h"

namespace vantorel {

using namespace window;

namespace {

struct WeaponSlot {
    int32_t key = 0;  ///< 0 while the slot is not in use.
    ReportedArea area;
};

/// What a finger holds. It keeps the key it pressed, so that a layout that changes under the
/// finger cannot leave that key down.
struct Hold {
    int32_t key;
    KeyDelivery delivery;
    std::optional<TouchRole> role;  ///< None for a weapon slot.
};

constexpr std::array cameraKeys{VK_F1, VK_F2, VK_F3, VK_F4};

std::vector<TouchButton> touchButtons;
std::map<uint64_t, Hold> fingerButton;
std::array<WeaponSlot, 4> weaponSlots;
int32_t gearKey = 0;
// Starts at 1, so the first touch sends F2, followed by F3, F4 and F1.
size_t nextCamera = 1;

void refreshLayout() {
    // While the game shows a weapon slot in use, the slots themselves can be touched and the
    // weapon buttons are left out.
    const bool slotsShown = std::ranges::any_of(
        weaponSlots, [](const WeaponSlot& slot) { return slot.key != 0 && slot.area.onScreen(); });
    layoutTouch(touchButtons, windowSize(), gearKey, !slotsShown);
}

const Hold* holdOn(TouchRole role) {
    for (const auto& [finger, hold] : fingerButton) {
        if (hold.role == role)
            return &hold;
    }
    return nullptr;
}

/// Each new touch of the camera button picks the next camera.
int32_t cameraKey() {
    // A second finger on a held camera button shares its key and does not move on to another
    // camera.
    if (const Hold* held = holdOn(TouchRole::Camera))
        return held->key;
    return cameraKeys[std::exchange(nextCamera, (nextCamera + 1) % cameraKeys.size())];
}

void touchPress(const Hold& hold, bool down) {
    // A key already in the wanted state is left alone, so a second finger on a button does not
    // press it again.
    if (isKeyDown(hold.key) == down)
        return;
    (hold.delivery == KeyDelivery::Messages ? key : setKey)(hold.key, down);
}

void take(uint64_t finger, const Hold& hold) {
    // Has to come first: emplace does not replace an existing entry, so the finger's old key would
    // stay down with nothing left to release it.
    releaseTouchButton(finger);
    fingerButton.emplace(finger, hold);
    touchPress(hold, true);
}

void take(uint64_t finger, const TouchButton& button) {
    take(finger,
         Hold{button.role == TouchRole::Camera ? cameraKey() : button.key, button.delivery, button.role});
}

bool isPedal(std::optional<TouchRole> role) {
    return role == TouchRole::Accelerator || role == TouchRole::Brake;
}

/// A thumb on one pedal easily drifts on to the other, so that takes a setting.
bool slideAllowed(const Hold& from, const TouchButton& to) {
    static const bool betweenPedals = profileInt("Client", "touch_pedal_slide", 0) != 0;
    // Refused only when both buttons are pedals and the setting is off.
    return betweenPedals || !isPedal(from.role) || !isPedal(to.role);
}

}  // namespace

bool window::grabTouchButton(uint64_t finger, WindowPoint point) {
    refreshLayout();
    // Buttons win over weapon slots where the two overlap.
    if (const TouchButton* button = nearestButton(touchButtons, point)) {
        take(finger, *button);
        return true;
    }
    for (const WeaponSlot& slot : weaponSlots) {
        if (slot.key == 0 || !slot.area.holds(toGame(point)))
            continue;
        // The role is empty because a slot is not part of the layout.
        take(finger, Hold{slot.key, KeyDelivery::StateOnly, std::nullopt});
        return true;
    }
    return false;
}

void window::slideTouchButton(uint64_t finger, WindowPoint point) {
    const auto held = fingerButton.find(finger);
    const TouchButton* button = nearestButton(touchButtons, point);
    // A finger that slides off into empty space keeps what it holds until it lifts or reaches
    // another button.
    if (held == fingerButton.end() || !button)
        return;
    // A weapon slot has no role and so differs from every button: a finger can slide from a slot
    // to a button, but not back.
    if (held->second.role != button->role && slideAllowed(held->second, *button))
        take(finger, *button);
}

void window::releaseTouchButton(uint64_t finger) {
    // The entry is removed before the check below; otherwise the finger would count as still
    // holding the button and the key would never go up.
    const auto released = fingerButton.extract(finger);
    if (!released)
        return;
    const Hold& hold = released.mapped();
    if (!hold.role || !holdOn(*hold.role))
        touchPress(hold, false);
}

void window::releaseTouchButtons() {
    // Each release erases its entry, so the loop starts again from the first one and keeps no
    // iterator.
    while (!fingerButton.empty())
        releaseTouchButton(fingerButton.begin()->first);
}

int32_t window::touchButtonIndexAt(WindowPoint point) {
    const TouchButton* button = nearestButton(touchButtons, point);
    return button ? static_cast<int32_t>(button - touchButtons.data()) : -1;
}

int32_t vantorelTouchButtons(TouchButtonView* items, int32_t max) {
    if (!vantorelTouchControls())
        return 0;
    refreshLayout();
    // A negative `max` gives 0 items, and a large one stops at the number of buttons.
    const int32_t count = std::clamp(max, 0, static_cast<int32_t>(touchButtons.size()));
    for (int32_t i = 0; i < count; ++i) {
        const TouchButton& button = touchButtons[i];
        items[i] = {button.centre.x, button.centre.y, button.radius,
                    button.label,    button.icon,     holdOn(button.role) != nullptr};
    }
    return count;
}

void vantorelWeaponRect(int32_t slot, int32_t key, float left, float top, float right, float bottom) {
    // Slots outside 0 to 3 are ignored.
    if (slot >= 0 && slot < std::ssize(weaponSlots))
        weaponSlots[slot] = {key, ReportedArea::inGame(left, top, right, bottom)};
}

void vantorelSetGears(int32_t key) {
    // Gear and weapon buttons replace each other when this changes, so held keys are let go.
    // Repeating the same key does nothing, which keeps repeated calls from breaking a hold.
    if (std::exchange(gearKey, key) != key)
        releaseTouchButtons();
}

}  // namespace vantorel
