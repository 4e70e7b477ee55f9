#pragma once

#include "client/state/garage.h"

namespace vantorel {

/// Fills the cards for the current tab and page.
void garagePage(Garage& garage);
/// Marks the owned items that the player wears.
void markWorn(Garage& garage);
/// The cards of the shop or of my room.
void drawShopCards(Garage& garage);

}  // namespace vantorel
