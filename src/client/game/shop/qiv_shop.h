#pragma once

// The QIV shop sells the colours in which a player's name is drawn.

#include "os/bytes.h"

namespace vantorel {

namespace qivShop {

/// The shop's window, over its frame.
void draw(int32_t x, int32_t y);
/// Its dialog, if one is open; follows the popup layer in each lobby frame.
void popup();

inline constexpr uint16_t NameColourRequest = 0xfcdd;
inline constexpr uint16_t NameColourAnswer = 0xfcde;
inline constexpr uint16_t NameColourList = 0xfcdf;

/// Takes the game server's extension messages about name colours, and ignores any other.
void message(uint16_t id, ByteSpan body);

}  // namespace qivShop

/// The ARGB colour that the player has bought for the name, or else `fallback`.
uint32_t nameColour(std::string_view name, uint32_t fallback);

}  // namespace vantorel
