#pragma once

#include <string_view>

#include "client/state/chat.h"

namespace vantorel {

// The lines of the two chat windows. Colours are ARGB; see chatColour.

/// The lines that the messenger's window shows at once.
inline constexpr int32_t messengerChatLines = 7;

/// Adds a censored line to the main window.
void addLine(Chat& chat, std::string_view text, uint32_t colour);
inline void addChatLine(std::string_view text, uint32_t colour = chatColour::plain) {
    addLine(chatState(), text, colour);
}
/// Adds a censored line to the messenger's window; the player's own get a colour of their own.
void addMessengerLine(Chat& chat, std::string_view text, uint32_t colour = chatColour::plain);

// The wide lines are not censored.
void addNoticeWide(Chat& chat, std::u16string_view text, uint32_t colour);
void addMessengerNoticeWide(Chat& chat, std::u16string_view text, uint32_t colour);

/// Empties a window: `chat.main` or `chat.messenger`.
void clearChat(ChatRing& ring);
/// Frees every line and scrolls back to the first, leaving the input as it is.
void freeLines(ChatRing& ring);
int32_t countShown(const ChatRing& ring);
/// Negative is up. Stops at the first and at the last line.
void scrollChat(ChatRing& ring, int32_t lines, int32_t visibleLines);

}  // namespace vantorel
