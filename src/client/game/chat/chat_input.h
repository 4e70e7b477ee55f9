#pragma once

#include "client/state/chat.h"

namespace vantorel {

/// The main chat's input box, once a frame.
void handleChatInput();

}  // namespace vantorel
