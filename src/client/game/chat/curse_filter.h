#pragma once

#include "client/state/chat.h"

namespace vantorel {

/// Sets up both chat windows, and loads the words that are not allowed.
void loadCurseList(Chat& chat);
/// Also masks the first such word.
bool hasBadWord(Chat& chat, std::span<char> text);

}  // namespace vantorel
