#include "client/game/shop/garage.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr int32_t startingKart = 1001;
constexpr int32_t codesNotOnSale[] = {startingKart, 1028, 5016};

/// The one tab beyond the named ones lists every later kind.
bool underTab(const GarageItem& item, ItemKind tab) {
    constexpr auto laterKinds = ItemKind{6};
    if (tab == ItemKind::All)
        return true;
    if (tab == laterKinds)
        return item.kind >= laterKinds;
    return tab > ItemKind::All && tab < laterKinds && item.kind == tab;
}

bool onSale(const GarageItem& item) {
    return item.kind != ItemKind::All && std::ranges::count(codesNotOnSale, item.code) == 0;
}

bool inMyRoom() {
    return lobby().mainMenu == MainMenu::MyRoom;
}

}  // namespace

std::span<const GarageItem> listedItems(const Garage& garage) {
    return inMyRoom() ? std::span<const GarageItem>(garage.owned) : garage.shop;
}

void garagePage(Garage& garage) {
    const std::span items = listedItems(garage);
    const auto listed = [&](const GarageItem& item) {
        return item.inUse && (inMyRoom() ? underTab(item, garage.myRoomTab)
                                         : onSale(item) && underTab(item, garage.shopTab));
    };
    // The pages are counted by a looser rule than the cards are listed by: in the shop only the
    // starting kart is left out, and only on the tabs of every kind and of karts.
    const auto counted = [&](const GarageItem& item) {
        if (inMyRoom())
            return item.inUse && underTab(item, garage.myRoomTab);
        const bool startingKartLeftOut =
            garage.shopTab == ItemKind::All || garage.shopTab == ItemKind::Vehicles;
        return item.inUse && underTab(item, garage.shopTab) &&
               !(startingKartLeftOut && item.code == startingKart);
    };
    garage.matchCount = int32_t(std::ranges::count_if(items, counted));
    garage.lastPage = (garage.matchCount + cardSlotCount - 1) / cardSlotCount - 1;
    garage.page = std::min(std::max(garage.page, 0), garage.lastPage);

    for (CardSlot& card : garage.cards)
        card.shown = false;
    int32_t place = -garage.page * cardSlotCount;
    for (size_t index = 0; index < items.size() && place < cardSlotCount; ++index) {
        if (!listed(items[index]))
            continue;
        if (place >= 0) {
            garage.cards[place].shown = true;
            garage.cards[place].item = int32_t(index);
        }
        ++place;
    }
}

/// A page turn drops the selection: its frame would stay on the same place over another item, while buy and
/// delete still act on the one chosen before, so that the player would delete an item he no longer sees.
void turnGaragePage(Garage& garage, int32_t steps) {
    const int32_t before = garage.page;
    garage.page += steps;
    garagePage(garage);
    if (garage.page != before)
        garage.selectedCard = -1;
}

}  // namespace vantorel
