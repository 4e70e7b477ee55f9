#pragma once

#include "client/state/garage.h"

namespace vantorel {

/// Lists an item as owned, and answers its entry; -1 when the shop lacks the code or the list is full.
int32_t addToCart(Garage& garage, int32_t code, int32_t serial);
/// Keeps a bought item on when the player leaves the shop.
void setPreviewItem(Garage& garage, int32_t code, int32_t serial);

}  // namespace vantorel
