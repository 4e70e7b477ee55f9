#pragma once

#include "client/game/track/object_pools.h"
#include "client/platform/window/user32.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/app.h"
#include "client/state/shell_globals.h"

namespace vantorel {

/// Whether a key is down while the game's window is the active one.
inline bool raceKey(int32_t key) {
    return *windowActive && keyHeld(key);
}

/// A letter key of the player's keyboard layout; with a layout that is neither, none.
inline bool layoutKey(int32_t qwerty, int32_t azerty) {
    switch (app().keyboardType) {
    case KeyboardType::Qwerty: return raceKey(qwerty);
    case KeyboardType::Azerty: return raceKey(azerty);
    default: return false;
    }
}

/// The arrow keys as they steer: a key-inverter trap swaps them.
inline bool steersLeft() {
    return raceKey(theKeyInverters->inverted ? VK_RIGHT : VK_LEFT);
}

inline bool steersRight() {
    return raceKey(theKeyInverters->inverted ? VK_LEFT : VK_RIGHT);
}

}  // namespace vantorel
