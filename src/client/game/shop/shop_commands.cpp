// The commands of the shop, my room, the weapons page and the rankings.

#include "client/game/items/weapon_pages.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/commands.h"
#include "client/game/shop/garage.h"
#include "client/game/shop/rankings.h"
#include "client/game/shop/trophies.h"

namespace vantorel {
namespace {

using enum ButtonId;

// By ItemKind.
constexpr ButtonId shopTabs[] = {ShopAll, ShopCharacters, ShopKarts, ShopSuits, ShopAccessories, ShopExtras};
// The position must equal the ItemKind value, since showMyRoom uses the tab as an index. Weapons
// come after those kinds and are selected by showWeapons.
constexpr ButtonId myRoomTabs[] = {MyRoomAll,         MyRoomCharacters, MyRoomKarts,  MyRoomSuits,
                                   MyRoomAccessories, MyRoomExtras,     MyRoomWeapons};

// Callers store their tab first, and garagePage runs last, so that the page is built from the new
// tab and screen. The selection is dropped because an index kept from the old page would point at
// a different card.
void showCards(MainMenu screen) {
    lobby().mainMenu = screen;
    garage().page = 0;
    garage().selectedCard = -1;
    garagePage(garage());
}

// The tab is a template argument, so that each instance is a plain function without parameters and
// fits the command table.
template <ItemKind Tab>
void showShop() {
    selectTab(shopTabs[size_t(Tab)], shopTabs);
    garage().shopTab = Tab;
    showCards(MainMenu::Shop);
}

// My room keeps a tab of its own, so changing it leaves the shop's tab as it was.
template <ItemKind Tab>
void showMyRoom() {
    selectTab(myRoomTabs[size_t(Tab)], myRoomTabs);
    garage().myRoomTab = Tab;
    showCards(MainMenu::MyRoom);
}

// Outside net mode nothing is sent, and the pages show what the lobby already holds.
void askForRankings() {
    if (app().netMode)
        sendBoth(gameClient());
}

// Does not go through showCards: weapons are paged through theWeaponList, so the garage's page and
// selection stay untouched.
void showWeapons() {
    selectTab(MyRoomWeapons, myRoomTabs);
    lobby().mainMenu = MainMenu::Weapons;
    askForRankings();  // The player's card shows the rank.
}

void showRankings() {
    lobby().mainMenu = MainMenu::Rankings;
    askForRankings();
}

// Clearing the flag also hides the shop's dialog, as its popup returns at once without it. The
// request that follows is limited to net mode.
void closeQivShop() {
    app().qivShopOpen = false;
    if (app().netMode)
        sendGetUserNewCash(gameClient());
}

/// Only with a card selected: the chosen item stays chosen after the selection is dropped, and would be
/// deleted unseen.
void askToDeleteItem() {
    if (garage().selectedCard != -1)
        openPopup(PopupKind::ConfirmDeleteItem);
}

// Lambdas without captures supply the fixed arguments, such as -1 and 1 for the direction of a
// page turn. Several buttons may share a handler: MainShop and ShopAll both open the shop on its
// first tab.
constexpr ButtonCommand commands[] = {
    {MainShop, showShop<ItemKind::All>},
    {ShopAll, showShop<ItemKind::All>},
    {ShopCharacters, showShop<ItemKind::Characters>},
    {ShopKarts, showShop<ItemKind::Vehicles>},
    {ShopSuits, showShop<ItemKind::Suits>},
    {ShopAccessories, showShop<ItemKind::Accessories>},
    {ShopExtras, showShop<ItemKind::Extras>},
    {CardsUp, [] { turnGaragePage(garage(), -1); }},
    {CardsDown, [] { turnGaragePage(garage(), 1); }},
    {OpenQivShop, [] { app().qivShopOpen = true; }},
    {CloseQivShop, closeQivShop},

    {MainMyRoom, showMyRoom<ItemKind::All>},
    {MyRoomAll, showMyRoom<ItemKind::All>},
    {MyRoomCharacters, showMyRoom<ItemKind::Characters>},
    {MyRoomKarts, showMyRoom<ItemKind::Vehicles>},
    {MyRoomSuits, showMyRoom<ItemKind::Suits>},
    {MyRoomAccessories, showMyRoom<ItemKind::Accessories>},
    {MyRoomExtras, showMyRoom<ItemKind::Extras>},
    {DeleteItem, askToDeleteItem},
    {ItemReset, [] { openPopup(PopupKind::ConfirmUseDefaultItems); }},

    {MyRoomWeapons, showWeapons},
    {WeaponsPrevious, [] { previousWeaponPage(*theWeaponList); }},
    {WeaponsNext, [] { nextWeaponPage(*theWeaponList); }},
    {TrophiesPrevious, [] { previousTrophyPage(trophies()); }},
    {TrophiesNext, [] { nextTrophyPage(trophies()); }},

    {MainRanking, showRankings},
    {RankingsTab, showRankings},
    {SpeedRecordsTab, [] { lobby().mainMenu = MainMenu::SpeedRecords; }},
    {RecordMapsPrevious, [] { turnRecordMaps(lobby(), -1); }},
    {RecordMapsNext, [] { turnRecordMaps(lobby(), 1); }},
};

}  // namespace

// The table lives as long as the program, so the result may go on referring to it.
ButtonCommands shopCommands() {
    return commands;
}

}  // namespace vantorel
