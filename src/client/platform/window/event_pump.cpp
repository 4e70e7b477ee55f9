/*
 * Runs one pass of input, on each call of `PeekMessageA` and on `GetAsyncKeyState` for codes below
 * 256. Messages from other threads are answered first, then the script, the gamepad's axes and a
 * long press act, and SDL's waiting events come after them. `handleEvent` sorts those events to
 * the keyboard, mouse, touch, gamepad and edit box code, which changes key state and queues
 * messages for the main window. The game then finds the result in the queue and the key table.
 */
#include <SDL3/SDL.h>

#include "client/host/system.h"
#include "client/platform/d3d/device.h"
#include "client/platform/window/edit_box.h"
#include "client/platform/window/gamepad.h"
#include "client/platform/window/input_script.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/message_queue.h"
#include "client/platform/window/mouse.h"
#include "client/platform/window/touch.h"

namespace vantorel::window {
namespace {

// The signed distance belongs in the high word of wParam. One notch towards the user is -120,
// which the shift turns into 0xFF880000; the cast to unsigned keeps the sign bits intact. Half a
// notch gives 60, and smaller fractions are cut off towards zero.
void postWheel(float notches) {
    const auto delta = static_cast<int32_t>(notches * WHEEL_DELTA);
    postToMain(WM_MOUSEWHEEL, static_cast<uint32_t>(delta) << 16);
}

void handleFinger(const SDL_TouchFingerEvent& event, FingerAction action) {
    finger(event.fingerID, action, event.x, event.y);
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_QUIT:
    case SDL_EVENT_WINDOW_CLOSE_REQUESTED: return postToMain(WM_CLOSE);
    case SDL_EVENT_WINDOW_FOCUS_GAINED: return postToMain(WM_ACTIVATEAPP, 1);
    case SDL_EVENT_WINDOW_FOCUS_LOST: return postToMain(WM_ACTIVATEAPP, 0);
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP: return handleKeyEvent(event.key);
    case SDL_EVENT_TEXT_INPUT: return editText(event.text.text);
#if SDL_VERSION_ATLEAST(3, 4, 0)
    case SDL_EVENT_SCREEN_KEYBOARD_HIDDEN: SDL_StopTextInput(vantorelSdlWindow()); return;
#endif
    case SDL_EVENT_MOUSE_MOTION: return handleMotionEvent(event.motion);
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP: return handleButtonEvent(event.button);
    case SDL_EVENT_MOUSE_WHEEL: return postWheel(event.wheel.y);
    case SDL_EVENT_GAMEPAD_ADDED: return gamepadAdded(event.gdevice.which);
    case SDL_EVENT_GAMEPAD_REMOVED: return gamepadRemoved(event.gdevice.which);
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_UP: return handleGamepadButton(event.gbutton);
    case SDL_EVENT_FINGER_DOWN: return handleFinger(event.tfinger, FingerAction::Down);
    case SDL_EVENT_FINGER_UP: return handleFinger(event.tfinger, FingerAction::Up);
    case SDL_EVENT_FINGER_MOTION: return handleFinger(event.tfinger, FingerAction::Motion);
    case SDL_EVENT_FINGER_CANCELED: return handleFinger(event.tfinger, FingerAction::Canceled);
    default: return;
    }
}

}  // namespace

void pumpEvents() {
    // Input can move the HUD's anchors: what a sprite holds back is laid out as it was drawn.
    d3d::sendQueuedQuads();
    answerSentMessages();
    followTouchActivity();
    loadInputScript();
    runInputScript();
    pollGamepad();
    // A touch held long enough fires even when its release already waits in SDL's queue; handling
    // that release then lets the right button go.
    fireLongPress();
    // Without SDL's event subsystem there is no queue to poll, but the steps above still run.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            handleEvent(event);
    }
    deliverTapRelease();
}

}  // namespace vantorel::window
