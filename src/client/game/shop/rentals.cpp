/*
 * Works out what the player holds of an item code, for good or on rental, by scanning the game
 * client's items. holdingOf does the scan, and rentedDays and ownedForGood each pick one part of
 * its result. rentedInSlot joins that with slotKindOf to find a rented item worn in the same
 * place. Without a game client nothing counts as held.
 */
#include "client/game/shop/rentals.h"

#include "client/game/shop/owned_items.h"
#include "client/state/game_client.h"

#include <algorithm>

namespace vantorel::qivShop {
namespace {

constexpr double secondsPerDay = 86400;
/// An item with more time left is owned for good.
constexpr double longestRental = 400 * secondsPerDay;

// Both can be set at once, when the player has a permanent copy and a rented one.
struct Holding {
    bool forGood = false;
    double rentedSeconds = 0;
};

Holding holdingOf(int32_t code) {
    Holding holding;
    if (!theGameClient.slot())
        return holding;
    for (const auto& [serial, item] : gameClient().game.items) {
        if (item->code != uint32_t(code))
            continue;
        // A time of zero or below also means owned for good, not run out. Of several rentals the
        // longest counts.
        if (const double left = item->secondsLeft; left > 0 && left <= longestRental)
            holding.rentedSeconds = std::max(holding.rentedSeconds, left);
        else
            holding.forGood = true;
    }
    return holding;
}

/// The name as the shop's narrow texts hold it: one byte a character, '?' for those beyond the first 256.
void narrowName(FixedText<65>& name, std::u16string_view wide) {
    std::string narrow;
    // 64 characters leave room for the terminator in the 65.
    for (const char16_t unit : wide.substr(0, 64))
        narrow += unit > 0xff ? '?' : static_cast<char>(unit);
    name = narrow;
}

}  // namespace

int32_t slotKindOf(int32_t code) {
    constexpr OutfitSlot kinds[] = {characterSlot, kartSlot, suitSlot, gogglesSlot, scarfSlot};
    const auto slot = outfitSlotOf(code);
    return slot ? static_cast<int32_t>(std::ranges::find(kinds, *slot) - std::begin(kinds)) + 1 : 0;
}

int32_t rentedDays(int32_t code) {
    // Rounds up to whole days: 1 second gives 1, 86400 seconds give 1 and 86401 give 2, while no
    // rental stays 0.
    return int32_t((holdingOf(code).rentedSeconds + secondsPerDay - 1) / secondsPerDay);
}

bool ownedForGood(int32_t code) {
    return holdingOf(code).forGood;
}

void rentedInSlot(FixedText<65>& name, int32_t code, int32_t& days) {
    name.clear();
    days = 0;
    const int32_t slot = slotKindOf(code);
    // Items that are not worn all have kind 0 and would otherwise match one another.
    if (slot == 0)
        return;
    for (const GarageItem& other : garage().shop) {
        if (!other.inUse || other.code == code || slotKindOf(other.code) != slot)
            continue;
        days = rentedDays(other.code);
        if (days > 0) {
            narrowName(name, other.name.view());
            return;
        }
    }
}

}  // namespace vantorel::qivShop
