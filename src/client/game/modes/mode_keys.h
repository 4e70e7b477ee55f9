#pragma once

#include "client/platform/window/user32.h"
#include "client/state/chat.h"
#include "client/state/shell_globals.h"

#include <utility>

namespace vantorel {

/// Keys belong to the race unless the window is in the background or the player is typing.
inline bool modeKeysCount() {
    return *windowActive && !chatState().main.chatTyping;
}

/// Tells a key's presses from its being held.
class KeyLatch {
public:
    explicit constexpr KeyLatch(int32_t key) : key_(key) {}

    /// Ask once a frame. A tap between two frames counts too.
    bool pressed() {
        if (!modeKeysCount()) {
            wasDown_ = false;
            return false;
        }
        const uint16_t state = GetAsyncKeyState(key_);
        const bool down = (state & keyHeldBit) != 0;
        const bool wasDown = std::exchange(wasDown_, down);
        return down ? !wasDown : (state & keyPressedBit) != 0;
    }

private:
    int32_t key_;
    bool wasDown_ = false;
};

}  // namespace vantorel
