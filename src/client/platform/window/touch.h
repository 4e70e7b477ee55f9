#pragma once

#include <cstdint>

namespace vantorel::window {

enum class FingerAction { Down, Up, Motion, Canceled };

void setFingerInput(bool fromFinger);
/// One finger event; `x` and `y` are fractions of the window's size.
void finger(uint64_t id, FingerAction action, float x, float y);
/// Lets go of the buttons when the controls turn inactive under the player's fingers.
void followTouchActivity();
/// Ends a tap in a scroll region once the game has had time to see the press.
void deliverTapRelease();

}  // namespace vantorel::window
