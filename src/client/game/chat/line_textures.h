#pragma once

#include "client/state/chat.h"

namespace vantorel {

/// Once a frame: render the lines that were added to a chat window, and scroll to them.
void makeTextTextures(Chat& chat);
void makeMessengerTextTextures(Chat& chat);

/// Adds a line to the messenger's window.
void addMessengerNoticeWide(Chat& chat, std::u16string_view text, uint32_t colour);

}  // namespace vantorel
