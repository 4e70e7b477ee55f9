#pragma once

#include "client/game/chat/chat_lines.h"
#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

struct UiButtons;

Chat& constructChat(Chat& chat);
/// Empties the channel, room and race window, under the name of its client address.
void client_4a2c70(Chat& chat);
/// The same, under the name that the race end knows it by.
inline void clearEffects(Chat& chat) {
    client_4a2c70(chat);
}

/// The main window with its input line, and in the lobby its scroll bar.
void drawChatLines(Chat& chat);
/// The same of the messenger's window.
void chatPanel(Chat& chat);
/// The pictures that appear when the cursor rests on a button.
void drawEmoticons(UiButtons& ui);

void addGameChat(Rows& rows);
void describeChat(ImageBuilder& image);

}  // namespace vantorel
