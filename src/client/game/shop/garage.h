#pragma once

#include "client/host/record.h"
#include "client/state/garage.h"

namespace vantorel {

class ImageBuilder;

inline constexpr SIZE cardSize{164, 210};
inline constexpr SIZE cardPreviewSize{150, 150};
/// Of one item on the sheets of descriptions.
inline constexpr SIZE descriptionSize{163, 203};

/// The list that the cards show: the owned items in my room, else the shop's.
std::span<const GarageItem> listedItems(const Garage& garage);
/// Fills the cards for the current tab and page.
void garagePage(Garage& garage);
void turnGaragePage(Garage& garage, int32_t steps);
/// Marks the owned items that the player wears.
void markWorn(Garage& garage);
/// The cards of the shop or of my room.
void drawShopCards(Garage& garage);

// Keep the garage's sounds playing to their end; they hold 1 from the start.
inline constexpr Global<bool> cardClickSoundKey{0x9e56bc};
inline constexpr Global<bool> weaponKeySoundKey{0x9e5708};
void describeCards(ImageBuilder& image);

}  // namespace vantorel
