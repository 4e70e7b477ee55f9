#pragma once

#include <optional>

#include "client/platform/window/sdl_window.h"
#include "client/platform/window/user32.h"

struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;

namespace vantorel::window {

enum class MouseButton { Left, Right };

/// A game position that stands in for the mouse while a gamepad or a script points.
inline std::optional<POINT> cursorOverride;

POINT toGame(WindowPoint point);

/// Posts WM_MOUSEMOVE with the left button's present state.
void postMouseMove(POINT position);
/// Sets a button's state and posts its message, for input that does not come from the mouse.
void virtualButton(MouseButton button, bool down, POINT position);

void mouseMotion(WindowPoint point);
void mouseButton(MouseButton button, bool down, WindowPoint point, bool fromTouch, int32_t clicks);
/// Turns a finger that has rested long enough into a right button press.
void fireLongPress();

void handleMotionEvent(const SDL_MouseMotionEvent& event);
void handleButtonEvent(const SDL_MouseButtonEvent& event);

}  // namespace vantorel::window
