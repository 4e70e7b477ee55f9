#pragma once

// The on-screen buttons and weapon slots, and which finger holds which.

#include <cstdint>

#include "client/platform/window/sdl_window.h"

namespace vantorel::window {

/// The finger takes the button or weapon slot at that point. False when there is none.
bool grabTouchButton(uint64_t finger, WindowPoint point);
/// A finger that holds a button slides on to the one under it, where that is allowed.
void slideTouchButton(uint64_t finger, WindowPoint point);
void releaseTouchButton(uint64_t finger);
void releaseTouchButtons();
/// The place in the layout of the button in reach of the point, or -1.
int32_t touchButtonIndexAt(WindowPoint point);

}  // namespace vantorel::window
