#pragma once

#include <string_view>

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/state/chat.h"

namespace vantorel {

// The two chat windows. Colours are ARGB; see chatColour.

Chat& constructChat(Chat& chat);

/// Adds a censored line to the main window.
void addLine(Chat& chat, std::string_view text, uint32_t colour);
inline void addChatLine(std::string_view text, uint32_t colour = chatColour::plain) {
    addLine(chatState(), text, colour);
}
/// Adds an uncensored line to the main window.
void addNoticeWide(Chat& chat, std::u16string_view text, uint32_t colour);
/// Adds a censored line to the messenger's window; the player's own get a colour of their own.
void addMessengerLine(Chat& chat, std::string_view text, uint32_t colour = chatColour::plain);
/// Empties a window: `chat.main` or `chat.messenger`.
void clearChat(ChatRing& ring);

/// The lines that the messenger's window shows at once.
inline constexpr int32_t messengerChatLines = 7;

/// Renders the lines that were added since the last call. Once a frame, outside the scene.
void makeTextTextures(Chat& chat);
/// The main window with its input line, and in the lobby its scroll bar.
void drawChatLines(Chat& chat);
/// The same of the messenger's window.
void chatPanel(Chat& chat);
/// What a click on a scroll button does; negative is up.
void scrollChat(ChatRing& ring, int32_t lines);

struct UiButtons;
/// The pictures that appear when the cursor rests on a button.
void drawEmoticons(UiButtons& ui);

void addGameChat(Rows& rows);
void describeChat(ImageBuilder& image);

}  // namespace vantorel
