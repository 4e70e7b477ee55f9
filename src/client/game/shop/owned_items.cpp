#include "client/game/shop/owned_items.h"

#include "client/game/shop/garage.h"
#include "client/game/shop/garage_setup.h"
#include "client/state/racers.h"

#include <algorithm>

namespace vantorel {
namespace {

struct CodeRange {
    int32_t first, last;
    OutfitSlot slot;
};

/// Helmets take the place of suits.
constexpr CodeRange previewItemRanges[] = {
    {0, 3, characterSlot},  {1001, 1028, kartSlot},    {2001, 2009, suitSlot},  {5001, 5004, suitSlot},
    {5007, 5016, suitSlot}, {3001, 3009, gogglesSlot}, {4001, 4006, scarfSlot},
};

void put(Outfit& outfit, OutfitSlot slot, int32_t code, int32_t serial) {
    outfit.codes[slot] = code;
    outfit.serials[slot] = serial;
}

}  // namespace

int32_t addToCart(Garage& garage, int32_t code, int32_t serial) {
    const auto offered = std::ranges::find_if(
        garage.shop, [&](const GarageItem& item) { return item.inUse && item.code == code; });
    const auto owned = std::ranges::find(garage.owned, false, &GarageItem::inUse);
    // A full list answers -1 too, not 0: the duration check writes the days left into the entry it is
    // answered, and 0 would put them on the first owned item.
    if (offered == std::end(garage.shop) || owned == std::end(garage.owned))
        return -1;
    // The prices stay the shop's; the days left and the worn flag are their own writers'.
    owned->shopIndex = int32_t(offered - garage.shop);
    owned->inUse = true;
    owned->name = offered->name.view();  // Copied, not used as a format: a % in a name would read the stack.
    owned->serial = serial;
    owned->kind = offered->kind;
    owned->previewMesh = offered->previewMesh;
    owned->code = offered->code;
    owned->sheet = offered->sheet;
    owned->column = offered->column;
    owned->row = offered->row;
    owned->level = offered->level;
    owned->periodCode = offered->periodCode;
    return int32_t(owned - garage.owned);
}

void removeOwnedItem(Garage& garage, int32_t serial) {
    const auto owned = std::ranges::find_if(
        garage.owned, [&](const GarageItem& item) { return item.inUse && item.serial == serial; });
    if (owned == std::end(garage.owned))
        return;
    owned->inUse = false;
    garagePage(garage);
}

void clearOwnedItems(Garage& garage) {
    for (GarageItem& item : garage.owned)
        item.inUse = false;
}

void markWorn(Garage& garage) {
    const Outfit& outfit = racerAt(avatarSlot).outfit;
    for (GarageItem& item : garage.owned)
        if (item.inUse)
            item.worn = std::ranges::count(outfit.serials, item.serial) > 0;
}

std::optional<OutfitSlot> outfitSlotOf(int32_t code) {
    for (const CodeRange& range : previewItemRanges)
        if (code >= range.first && code <= range.last)
            return range.slot;
    return std::nullopt;
}

/// Into the outfit kept for leaving the shop; the last two scarves go on the worn outfit itself.
void setPreviewItem(Garage&, int32_t code, int32_t serial) {
    constexpr CodeRange wornAtOnce{4005, 4006, scarfSlot};
    const bool atOnce = code >= wornAtOnce.first && code <= wornAtOnce.last;
    if (const auto slot = outfitSlotOf(code))
        put(atOnce ? racerAt(avatarSlot).outfit : lobby().wornSetBackup, *slot, code, serial);
}

void misc::wearItem(Garage&, int32_t code, int32_t serial) {
    const auto slot = outfitSlotOf(code);
    if (!slot)
        return;
    Outfit& outfit = racerAt(avatarSlot).outfit;
    if (*slot > kartSlot && outfit.codes[*slot] == code)
        put(outfit, *slot, noItemCode, emptySlot);
    else
        put(outfit, *slot, code, serial);
}

}  // namespace vantorel
