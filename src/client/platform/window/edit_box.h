#pragma once

#include <cstddef>
#include <string_view>

#include "client/platform/window/window_table.h"

namespace vantorel::window {

/// Null when the focus is not in an edit box.
Window* focusedEditBox();
void moveCaretToEnd(Window& box);
/// Fills `size` bytes (at least one) with whole characters and zeros; answers the bytes of text.
int32_t copyWindowText(const Window& window, char* buffer, size_t size);
LRESULT editMessage(Window& box, uint32_t message, WPARAM wParam, LPARAM lParam);

/// An editing key for the focused edit box, if there is one.
void editKey(int32_t vk);
/// UTF-8 text typed into the focused edit box, if there is one.
void editText(std::string_view typed);

}  // namespace vantorel::window
