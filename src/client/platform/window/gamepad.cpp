/*
 * Makes a gamepad act as keyboard and mouse. Button events arrive through `handleGamepadButton`,
 * while `pollGamepad` reads the sticks and triggers on each pass of the pump. The left stick and
 * the triggers share the arrow keys with the D-pad, so both paths consult `drivingKeys` before a
 * key goes up. The right stick moves `padCursor`, which is published through `cursorOverride`, the
 * position that `GetCursorPos` prefers to the mouse. One gamepad is open at a time, and `pad` is
 * null when there is none.
 */
#include "client/platform/window/gamepad.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "client/platform/gl/view.h"
#include "client/platform/window/controls.h"
#include "client/platform/window/edit_box.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/message_queue.h"
#include "client/platform/window/mouse.h"

namespace vantorel {

using namespace window;

namespace {

constexpr float steeringThreshold = 0.35f;
constexpr float triggerThreshold = 0.25f;
constexpr float cursorDeadZone = 0.15f;
constexpr float cursorSpeed = 900;         ///< Game units per second at full tilt.
constexpr float longestCursorStep = 0.1f;  ///< Seconds.

/// An arrow key that both a direction of the D-pad and a stick or trigger hold down.
struct DrivingKey {
    VirtualKey key;
    SDL_GamepadButton button;
    SDL_GamepadAxis axis;
    float threshold;  ///< Negative for the axis's negative side.
    bool movesCaret;  ///< Handed to the focused edit box as it goes down.
    // What `followAxis` saw last. It serves to notice a change, and keeps the key down when the
    // D-pad button is released first.
    bool heldByAxis = false;
};

DrivingKey drivingKeys[] = {
    {VK_LEFT, SDL_GAMEPAD_BUTTON_DPAD_LEFT, SDL_GAMEPAD_AXIS_LEFTX, -steeringThreshold, true},
    {VK_RIGHT, SDL_GAMEPAD_BUTTON_DPAD_RIGHT, SDL_GAMEPAD_AXIS_LEFTX, steeringThreshold, true},
    {VK_UP, SDL_GAMEPAD_BUTTON_DPAD_UP, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, triggerThreshold, false},
    {VK_DOWN, SDL_GAMEPAD_BUTTON_DPAD_DOWN, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, triggerThreshold, false},
};

SDL_Gamepad* pad = nullptr;
// Kept in fractions, so that slow movements of less than a unit per poll add up instead of being
// rounded away.
SDL_FPoint padCursor{512, 384};
bool padCursorShown = false;
uint64_t polledAt = 0;

POINT padPosition() {
    return {static_cast<int32_t>(padCursor.x), static_cast<int32_t>(padCursor.y)};
}

float axis(SDL_GamepadAxis which) {
    // SDL's range runs from -32768 to 32767, so a stick at its negative end answers slightly less
    // than -1.
    return SDL_GetGamepadAxis(pad, which) / float{SDL_JOYSTICK_AXIS_MAX};
}

bool isOpen(uint32_t joystick) {
    return pad && SDL_GetGamepadID(pad) == joystick;
}

// Posts a message only when the state changes: a D-pad button pressed while the stick already
// holds the same arrow adds no second WM_KEYDOWN.
void padKey(int32_t vk, bool down) {
    if (isKeyDown(vk) == down)
        return;
    setKey(vk, down);
    postToMain(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk));
}

// The key changes in the key table alone, without a message; the mouse button gets both. The
// override is set first, so a game that asks for the cursor while handling the click finds the
// same position.
void padClick(MouseButton button, int32_t vk, bool down) {
    changeKey(vk, down);
    cursorOverride = padPosition();
    virtualButton(button, down, padPosition());
}

void directionButton(uint8_t button, bool down) {
    for (const DrivingKey& driving : drivingKeys) {
        if (driving.button != button)
            continue;
        // With the stick held left, letting go of D-pad left passes true here and the arrow stays
        // down.
        padKey(driving.key, down || driving.heldByAxis);
        if (down && driving.movesCaret)
            editKey(driving.key);
    }
}

/// As the stick lets go, the key follows its D-pad button, which is read only then.
template <class ButtonDown>
void followAxis(DrivingKey& driving, float value, ButtonDown buttonDown) {
    // The sign of the threshold picks the side: -0.5 holds VK_LEFT, whose threshold is -0.35,
    // while 0.5 holds VK_RIGHT.
    const bool held = driving.threshold < 0 ? value < driving.threshold : value > driving.threshold;
    // Acts on a change only, so a stick held still does not press its key, or move the caret, at
    // every poll.
    if (std::exchange(driving.heldByAxis, held) == held)
        return;
    padKey(driving.key, held || buttonDown());
    if (held && driving.movesCaret)
        editKey(driving.key);
}

/// Squared, so that a slight tilt aims finely.
float cursorTilt(SDL_GamepadAxis which) {
    const float value = axis(which);
    // One factor keeps its sign, so the direction survives the squaring: -0.5 becomes -0.25, a
    // quarter of full speed.
    return std::abs(value) < cursorDeadZone ? 0 : value * std::abs(value);
}

void steerCursor(float seconds) {
    const float tiltX = cursorTilt(SDL_GAMEPAD_AXIS_RIGHTX);
    const float tiltY = cursorTilt(SDL_GAMEPAD_AXIS_RIGHTY);
    if (tiltX == 0 && tiltY == 0)
        return;
    SIZE game{};
    vantorelGameSize(game.cx, game.cy);
    // Half tilt for 0.02 seconds moves 900 * 0.25 * 0.02 = 4.5 units. The upper limit is the last
    // position inside the game's picture.
    padCursor.x =
        std::clamp(padCursor.x + cursorSpeed * tiltX * seconds, 0.0f, static_cast<float>(game.cx - 1));
    padCursor.y =
        std::clamp(padCursor.y + cursorSpeed * tiltY * seconds, 0.0f, static_cast<float>(game.cy - 1));
    padCursorShown = true;

    const POINT position = padPosition();
    // While the whole-number position stays the same no message is posted, though `padCursor`
    // keeps the fraction.
    if (cursorOverride == position)
        return;
    cursorOverride = position;
    postMouseMove(position);
}

}  // namespace

bool window::gamepadOpen() {
    return pad != nullptr;
}

void window::gamepadAdded(uint32_t joystick) {
    // The first gamepad stays in use; one added while it is open is ignored.
    if (pad)
        return;
    pad = SDL_OpenGamepad(joystick);
    if (pad)
        std::fprintf(stderr, "gamepad: %s\n", SDL_GetGamepadName(pad));
}

void window::gamepadRemoved(uint32_t joystick) {
    if (!isOpen(joystick))
        return;
    // `pad` is null before the keys are let go, which is why the loop below answers false for the
    // D-pad rather than asking SDL about a closed gamepad.
    SDL_CloseGamepad(std::exchange(pad, nullptr));
    // Nothing polls the axes any more, so a pulled trigger would keep its key down for good.
    for (DrivingKey& driving : drivingKeys)
        followAxis(driving, 0, [] { return false; });
}

void window::handleGamepadButton(const SDL_GamepadButtonEvent& event) {
    if (!isOpen(event.which))
        return;
    switch (event.button) {
    case SDL_GAMEPAD_BUTTON_SOUTH: return padClick(MouseButton::Left, 'W', event.down);
    case SDL_GAMEPAD_BUTTON_NORTH: return padClick(MouseButton::Right, 'S', event.down);
    case SDL_GAMEPAD_BUTTON_EAST: return changeKey('D', event.down);
    case SDL_GAMEPAD_BUTTON_WEST: return changeKey('A', event.down);
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: return changeKey(VK_LSHIFT, event.down);
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: return changeKey('F', event.down);
    case SDL_GAMEPAD_BUTTON_BACK: return padKey(VK_RETURN, event.down);
    case SDL_GAMEPAD_BUTTON_START: return padKey(VK_ESCAPE, event.down);
    case SDL_GAMEPAD_BUTTON_LEFT_STICK: return padKey(VK_F5, event.down);
    case SDL_GAMEPAD_BUTTON_RIGHT_STICK: return padKey(VK_F2, event.down);
    case SDL_GAMEPAD_BUTTON_GUIDE: return;
    default: return directionButton(event.button, event.down);
    }
}

void window::pollGamepad() {
    // The time is taken even with no gamepad open, so one that is added later does not start with
    // a long gap that throws the cursor.
    const uint64_t previous = std::exchange(polledAt, SDL_GetTicks());
    if (!pad)
        return;
    for (DrivingKey& driving : drivingKeys)
        followAxis(driving, axis(driving.axis), [&] { return SDL_GetGamepadButton(pad, driving.button); });
    // The first poll counts as no time at all. Later gaps are capped: after a pause of two seconds
    // the cursor moves 90 units at most, not 1800.
    steerCursor(previous ? std::min(static_cast<float>(polledAt - previous) / 1000, longestCursorStep) : 0);
}

void window::placePadCursor(POINT position) {
    padCursor = {static_cast<float>(position.x), static_cast<float>(position.y)};
    padCursorShown = true;
    cursorOverride = position;
}

void window::hidePadCursor() {
    padCursorShown = false;
}

bool vantorelPadCursor(int32_t& x, int32_t& y) {
    // Both are needed: a script's `move` sets the override without showing this cursor, and mouse
    // motion clears the two together.
    if (!cursorOverride || !padCursorShown)
        return false;
    x = cursorOverride->x;
    y = cursorOverride->y;
    return true;
}

}  // namespace vantorel
