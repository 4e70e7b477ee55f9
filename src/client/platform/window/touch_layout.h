#pragma once

#include <cstdint>
#include <vector>

#include "client/platform/window/controls.h"
#include "client/platform/window/sdl_window.h"

namespace vantorel::window {

enum class KeyDelivery { StateOnly, Messages };

/// A button's part in the layout. It stays the same when buttons come and go around it.
enum class TouchRole {
    Left,
    Right,
    Jump,
    Accelerator,
    Brake,
    Escape,
    Confirm,
    Camera,
    LookBack,
    GearDown,
    GearUp,
    WeaponA,
    WeaponS,
    WeaponD,
    WeaponF,
};

struct TouchButton {
    TouchRole role;
    int32_t key;
    KeyDelivery delivery;
    const char* label;
    TouchIcon icon;
    WindowPoint centre;
    float radius;
};

/// Fills `buttons` for a window of that size. Gear buttons take the place of weapon buttons.
void layoutTouch(std::vector<TouchButton>& buttons, WindowPoint size, int32_t gearKey, bool withWeapons);
/// The button in reach that the point is relatively closest to, or null.
const TouchButton* nearestButton(const std::vector<TouchButton>& buttons, WindowPoint point);

}  // namespace vantorel::window
