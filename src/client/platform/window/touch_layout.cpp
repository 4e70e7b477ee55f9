/*
 * Works out where the touch buttons go for a given window and which one a point belongs to. Tables
 * give positions and sizes in layout units, and layoutTouch copies them and scales the copies to
 * window points, so repeated calls never scale twice. nearestButton then works on that scaled
 * list.
 */
#include "client/platform/window/touch_layout.h"

#include <algorithm>
#include <cmath>

#include "client/platform/window/virtual_keys.h"

namespace vantorel::window {
namespace {

using enum TouchRole;
using enum KeyDelivery;

// A touch counts up to a quarter of a radius outside the drawn circle.
constexpr float reachInRadii = 1.25f;

// Positions and radii are in layout units; a negative position counts from the right or bottom edge.
constexpr TouchButton drivingButtons[] = {
    {Left, VK_LEFT, Messages, nullptr, TouchIcon::Left, {1.1f, -1.45f}, 0.95f},
    {Right, VK_RIGHT, Messages, nullptr, TouchIcon::Right, {3.05f, -1.45f}, 0.95f},
    {Jump, 'W', StateOnly, "JUMP", TouchIcon::None, {2.1f, -3.75f}, 0.7f},
    {Accelerator, VK_UP, Messages, nullptr, TouchIcon::Accelerator, {-1.25f, -2.2f}, 1.05f},
    {Brake, VK_DOWN, Messages, nullptr, TouchIcon::Brake, {-3.05f, -1.3f}, 0.85f},
    {Escape, VK_ESCAPE, Messages, "ESC", TouchIcon::None, {0.75f, 0.75f}, 0.5f},
    {Confirm, VK_RETURN, Messages, "OK", TouchIcon::None, {1.95f, 0.75f}, 0.5f},
    {Camera, VK_F2, Messages, "CAM", TouchIcon::None, {-0.75f, 0.75f}, 0.5f},
    {LookBack, 'C', StateOnly, "BACK", TouchIcon::None, {-0.9f, -4.7f}, 0.55f},
};

constexpr TouchButton weaponButtons[] = {
    {WeaponA, 'A', StateOnly, "A", TouchIcon::None, {1.15f, 2.25f}, 0.62f},
    {WeaponS, 'S', StateOnly, "S", TouchIcon::None, {2.75f, 2.25f}, 0.62f},
    {WeaponD, 'D', StateOnly, "D", TouchIcon::None, {1.15f, 3.75f}, 0.62f},
    {WeaponF, 'F', StateOnly, "F", TouchIcon::None, {2.75f, 3.75f}, 0.62f},
};
// The driving and weapon buttons together are the longest list, since the gear buttons are two in
// place of four.
static_assert(std::size(drivingButtons) + std::size(weaponButtons) == maxTouchButtons);

/// On a wide window the buttons are sized to fit beside the 4:3 picture.
float layoutUnit(WindowPoint size) {
    const float margin = (size.x - size.y * 4 / 3) / 2;
    // The left and right buttons reach 4 units in from the edge (3.05 + 0.95), so a quarter-ish
    // unit of margin / 4.1 keeps them beside the picture. At 2400 x 1080 the margin is 480, above
    // the limit of 324, and the unit is capped at 113.4. At 1920 x 1080 the margin is only 240, so
    // the unit is 91.8 and buttons overlap the picture.
    return margin >= 0.3f * size.y ? std::min(margin / 4.1f, 0.105f * size.y) : 0.085f * size.y;
}

}  // namespace

void layoutTouch(std::vector<TouchButton>& buttons, WindowPoint size, int32_t gearKey, bool withWeapons) {
    buttons.assign(std::begin(drivingButtons), std::end(drivingButtons));
    if (gearKey != 0) {
        // Shifting down has a fixed key; only the key for shifting up comes from the caller.
        buttons.push_back({GearDown, VK_LSHIFT, StateOnly, "GEAR-", TouchIcon::None, {1.7f, 3.85f}, 0.7f});
        buttons.push_back({GearUp, gearKey, StateOnly, "GEAR+", TouchIcon::None, {1.7f, 2.3f}, 0.7f});
    } else if (withWeapons) {
        buttons.insert(buttons.end(), std::begin(weaponButtons), std::end(weaponButtons));
    }

    const float unit = layoutUnit(size);
    // With a unit of 100 and a width of 2000, 1.1 becomes 110 and -1.25 becomes 1875.
    const auto place = [unit](float units, float extent) { return units * unit + (units < 0 ? extent : 0); };
    for (TouchButton& button : buttons) {
        button.centre = {place(button.centre.x, size.x), place(button.centre.y, size.y)};
        button.radius *= unit;
    }
}

// The result points into `buttons` and is valid only until the list is next laid out.
const TouchButton* nearestButton(const std::vector<TouchButton>& buttons, WindowPoint point) {
    const auto radiiAway = [point](const TouchButton& button) {
        // Distance is counted in radii, so large buttons reach further: 80 points from a button of
        // radius 100 (0.8) beats 60 points from one of radius 50 (1.2).
        return std::hypot(point.x - button.centre.x, point.y - button.centre.y) / button.radius;
    };
    const auto nearest = std::ranges::min_element(buttons, {}, radiiAway);
    // An empty list gives null, as does a nearest button that is out of reach.
    return nearest != buttons.end() && radiiAway(*nearest) <= reachInRadii ? &*nearest : nullptr;
}

}  // namespace vantorel::window
