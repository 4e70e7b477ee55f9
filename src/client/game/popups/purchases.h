#pragma once

#include "client/state/garage.h"

namespace vantorel::popup {

// Values of GarageItem::periodCode.
inline constexpr int32_t notForSale = 5;
inline constexpr int32_t soldForGood = 6;

inline bool isRental(const GarageItem& item) {
    return item.periodCode != notForSale && item.periodCode != soldForGood;
}

/// The shop item that the payment popup is about; null while none is chosen.
const GarageItem* itemOnCard();

/// Scrolls the gift popup's list of receivers, as far as it goes.
void scrollReceivers(int32_t rows);

}  // namespace vantorel::popup
