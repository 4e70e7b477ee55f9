#pragma once

#include "client/host/calls.h"
#include "client/state/garage.h"

#include <optional>

namespace vantorel {

/// Lists an item as owned, and answers its entry; -1 when the shop lacks the code or the list is full.
int32_t addToCart(Garage& garage, int32_t code, int32_t serial);
void clearOwnedItems(Garage& garage);
namespace client {
inline constexpr ClientFunction<0x4c4620, void(Garage&)> clearOwnedItems;
}  // namespace client

/// Where an item is worn; nothing for weapons and the other extras.
std::optional<OutfitSlot> outfitSlotOf(int32_t code);
/// Keeps a bought item on when the player leaves the shop.
void setPreviewItem(Garage& garage, int32_t code, int32_t serial);

namespace misc {
/// Puts an item on. One that is worn already comes off, unless it is the character or the kart.
void wearItem(Garage& garage, int32_t code, int32_t serial);
}  // namespace misc

}  // namespace vantorel
