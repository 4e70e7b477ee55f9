#pragma once

#include "client/game/chat/chat_lines.h"

namespace vantorel {

/// Once a frame: render the lines that were added to a chat window, and scroll to them.
void makeTextTextures(Chat& chat);
void makeMessengerTextTextures(Chat& chat);

}  // namespace vantorel
