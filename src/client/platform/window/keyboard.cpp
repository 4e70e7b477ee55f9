/*
 * Keeps the table of virtual keys that `GetAsyncKeyState` reads, and turns SDL's key events into
 * it. An event first passes `runShortcut`, then `virtualKeyOf` finds its code, and `stroke`
 * updates the table, queues the message and serves the focused edit box. Mouse buttons, the
 * gamepad and scripts write to the same table through `setKey`, `changeKey` or `key`, so a key has
 * one state whatever its source.
 */
#include "client/platform/window/keyboard.h"

#include <SDL3/SDL.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "client/platform/gl/view.h"
#include "client/platform/window/edit_box.h"
#include "client/platform/window/message_queue.h"
#include "client/platform/window/sdl_window.h"
#include "client/platform/window/touch.h"

namespace vantorel {

using namespace window;

namespace {

struct KeyState {
    bool down = false;
    bool pressed = false;  ///< Went down since the game last asked.
};

std::array<KeyState, 256> keys;

constexpr std::pair<SDL_Scancode, VirtualKey> keysByPosition[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},  {SDL_SCANCODE_KP_ENTER, VK_RETURN}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_AC_BACK, VK_ESCAPE}, {SDL_SCANCODE_BACKSPACE, VK_BACK},  {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},    {SDL_SCANCODE_INSERT, VK_INSERT},   {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},   {SDL_SCANCODE_DELETE, VK_DELETE},   {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},  {SDL_SCANCODE_RIGHT, VK_RIGHT},     {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},      {SDL_SCANCODE_UP, VK_UP},           {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL}, {SDL_SCANCODE_RCTRL, VK_RCONTROL},  {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},  {SDL_SCANCODE_LALT, VK_MENU},       {SDL_SCANCODE_RALT, VK_MENU},
};

/// Letters and digits follow the keyboard layout, all other keys their position.
int32_t virtualKeyOf(const SDL_KeyboardEvent& event) {
    // With a French layout, the key where a US keyboard has Q gives 'A'. SDL's letter codes are
    // lower case, hence the shift to 'A'; its digit codes already equal the virtual keys.
    if (event.key >= SDLK_A && event.key <= SDLK_Z)
        return 'A' + static_cast<int32_t>(event.key - SDLK_A);
    if (event.key >= SDLK_0 && event.key <= SDLK_9)
        return static_cast<int32_t>(event.key);
    const SDL_Scancode position = event.scancode;
    if (position >= SDL_SCANCODE_F1 && position <= SDL_SCANCODE_F12)
        return VK_F1 + (position - SDL_SCANCODE_F1);
    // SDL numbers keypad 0 after keypad 9, so it does not fit this range and stands in the table
    // instead.
    if (position >= SDL_SCANCODE_KP_1 && position <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD1 + (position - SDL_SCANCODE_KP_1);
    for (const auto& [scancode, vk] : keysByPosition) {
        if (scancode == position)
            return vk;
    }
    return 0;
}

/// Runs the shortcuts that the game never sees. False for any other key.
bool runShortcut(const SDL_KeyboardEvent& event) {
    // Only the first press counts, so holding F11 down switches the screen mode once.
    if (!event.down || event.repeat)
        return false;
    if (event.scancode == SDL_SCANCODE_F11 ||
        (event.scancode == SDL_SCANCODE_RETURN && (event.mod & SDL_KMOD_ALT))) {
        toggleFullScreen();
        return true;
    }
    // Without the environment variable, F9 is an ordinary key of the game.
    if (event.scancode == SDL_SCANCODE_F9 && std::getenv("VANTOREL_SHOT_ALL")) {
        vantorelShotAllStart();
        return true;
    }
    return false;
}

// The general code stays down while one side is still held: with both Shift keys down, releasing
// the left leaves VK_SHIFT down. A release passes false and so does not wipe out a press that was
// not yet asked for.
void combine(VirtualKey either, VirtualKey left, VirtualKey right, bool justPressed) {
    keys[either].down = keys[left].down || keys[right].down;
    keys[either].pressed |= justPressed;
}

void stroke(int32_t vk, bool down, bool repeat) {
    setKey(vk, down);
    // lParam is 1 for an automatic repeat and 0 for a first press or a release.
    postToMain(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), down && repeat);
    if (down)
        editKey(vk);
}

}  // namespace

bool window::isKeyDown(int32_t vk) {
    return isKeyCode(vk) && keys[vk].down;
}

void window::setKey(int32_t vk, bool down) {
    // The tables hold 256 keys: a larger code would write past them.
    if (!isKeyCode(vk))
        return;
    KeyState& key = keys[vk];
    key.down = down;
    // A release leaves `pressed` set, so a tap that begins and ends between two questions from the
    // game is still seen.
    key.pressed |= down;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        combine(VK_SHIFT, VK_LSHIFT, VK_RSHIFT, down);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        combine(VK_CONTROL, VK_LCONTROL, VK_RCONTROL, down);
}

void window::changeKey(int32_t vk, bool down) {
    if (isKeyDown(vk) != down)
        setKey(vk, down);
}

void window::key(int32_t vk, bool down) {
    stroke(vk, down, false);
}

void window::handleKeyEvent(const SDL_KeyboardEvent& event) {
    if (runShortcut(event))
        return;
    // Back is the exception: it leaves finger input on, where other keys switch it off.
    if (event.scancode != SDL_SCANCODE_AC_BACK)
        setFingerInput(false);
    if (const int32_t vk = virtualKeyOf(event))
        stroke(vk, event.down, event.repeat);
}

uint16_t GetAsyncKeyState(int32_t vk) {
    if (vk >= 256)
        return 0;
    // Pumps first, so a loop that asks for keys without reading messages still sees them change.
    pumpEvents();
    // A negative code has no entry in the table and would read before it.
    if (vk < 0)
        return 0;
    KeyState& key = keys[vk];
    // Asking uses up the press. After a quick tap the first call answers `keyPressedBit` alone and
    // the second 0; a key still held answers `keyHeldBit` each time.
    const bool pressed = std::exchange(key.pressed, false);
    return (key.down ? keyHeldBit : 0) | (pressed ? keyPressedBit : 0);
}

}  // namespace vantorel
