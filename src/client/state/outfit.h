#pragma once

#include <cstdint>

namespace vantorel {

/// Indexes of an Outfit; the other places are never filled by the shop.
enum OutfitSlot { characterSlot = 0, kartSlot = 1, suitSlot = 2, gogglesSlot = 5, scarfSlot = 6 };

inline constexpr int outfitSlotCount = 9;
inline constexpr int32_t noItemCode = -1;

/// What a racer drives and wears.
struct Outfit {
    int32_t codes[outfitSlotCount];    ///< Item codes, or noItemCode.
    int32_t serials[outfitSlotCount];  ///< The server's keys of the owned items, or emptySlot.
};

}  // namespace vantorel
