#pragma once

#include "os/bytes.h"

#include <cstdint>
#include <string_view>

namespace vantorel {

namespace qivShop {

/// The shop's window, over its frame.
void draw(int32_t x, int32_t y);
/// Its dialog, if one is open; follows the popup layer in each lobby frame.
void popup();
/// The server's extension messages 0xFCDE and 0xFCDF.
void message(uint16_t id, ByteSpan body);

}  // namespace qivShop

/// The ARGB colour that the player has bought for the name, or else `fallback`.
uint32_t nameColour(std::string_view name, uint32_t fallback);

}  // namespace vantorel
