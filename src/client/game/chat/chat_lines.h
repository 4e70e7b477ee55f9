#pragma once

#include "client/state/chat.h"

namespace vantorel {

/// Adds a line to the main chat window.
void addLine(Chat& chat, std::string_view text, uint32_t colour);

}  // namespace vantorel
