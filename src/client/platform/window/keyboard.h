#pragma once

#include <cstdint>

struct SDL_KeyboardEvent;

namespace vantorel::window {

constexpr bool isKeyCode(int32_t vk) {
    return vk > 0 && vk < 256;
}

bool isKeyDown(int32_t vk);
/// Changes only what `GetAsyncKeyState` answers.
void setKey(int32_t vk, bool down);
/// Like `setKey`, but a key that is already held does not count as pressed again.
void changeKey(int32_t vk, bool down);
/// A whole key stroke: the state, the message, and the effect on the focused edit box.
void key(int32_t vk, bool down);
void handleKeyEvent(const SDL_KeyboardEvent& event);

}  // namespace vantorel::window
