#pragma once

#include <cstdint>

#include "client/host/win_types.h"

struct SDL_GamepadButtonEvent;

namespace vantorel::window {

bool gamepadOpen();
void gamepadAdded(uint32_t joystick);
void gamepadRemoved(uint32_t joystick);
void handleGamepadButton(const SDL_GamepadButtonEvent& event);
/// Reads the sticks and triggers of the open gamepad.
void pollGamepad();

/// Shows the gamepad's cursor at a game position.
void placePadCursor(POINT position);
void hidePadCursor();

}  // namespace vantorel::window
