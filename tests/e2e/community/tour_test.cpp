// Every screen of the lobby and every tab on it, reached by its own button in the real program.

#include "client/state/garage.h"
#include "support/popup_steps.h"

namespace vantorel::test {
namespace {

using enum ButtonId;

// Clicks through the lobby of one running game, and after each click waits until the game's own
// state shows the expected screen, tab or popup. The two tables pair a tab's button with the item
// kind that the garage state must then hold; pickTab works through them, while visit handles whole
// screens. The walk is one ordered path, since a button is pressed on whatever the step before it
// left open.
struct Tab {
    ButtonId button;
    ItemKind kind;
    const char* picture;
};

constexpr Tab shopTabs[] = {
    {ShopCharacters, ItemKind::Characters, "shop_drivers"},
    {ShopKarts, ItemKind::Vehicles, "shop_karts"},
    {ShopSuits, ItemKind::Suits, "shop_suits"},
    {ShopAccessories, ItemKind::Accessories, "shop_gear"},
    {ShopExtras, ItemKind::Extras, "shop_extras"},
    {ShopAll, ItemKind::All, "shop_all"},
};

constexpr Tab myRoomTabs[] = {
    {MyRoomCharacters, ItemKind::Characters, "my_room_drivers"},
    {MyRoomKarts, ItemKind::Vehicles, "my_room_karts"},
    {MyRoomSuits, ItemKind::Suits, "my_room_suits"},
    {MyRoomAccessories, ItemKind::Accessories, "my_room_gear"},
    {MyRoomExtras, ItemKind::Extras, "my_room_extras"},
    {MyRoomAll, ItemKind::All, "my_room_all"},
};

// A picture is kept only after the lobby's state names `screen`, so a failed visit leaves none and
// hands its Outcome to the caller's assertion.
Outcome visit(RunningGame& game, ButtonId button, MainMenu screen, const char* picture) {
    const Outcome reached = clickUntil(game, button, [&] { return game.look(theLobby)->mainMenu == screen; });
    if (reached)
        keepPicture(game, picture);
    return reached;
}

// `chosen` selects the Garage field that must come to equal the tab's kind, so one helper serves
// both shopTab and myRoomTab.
Outcome pickTab(RunningGame& game, const Tab& tab, ItemKind Garage::*chosen) {
    const Outcome picked =
        clickUntil(game, tab.button, [&] { return (*game.look(theGarage)).*chosen == tab.kind; });
    if (picked)
        keepPicture(game, tab.picture);
    return picked;
}

TEST(Tour, EveryScreenAndTabOfTheLobbyOpensFromItsButton) {
    const RunningServers servers({}, 20'000);
    RunningGame game({.servers = servers.ports, .environment = drawingOnlyForPictures()});
    ASSERT_TRUE(enterChannel(game, 1));

    // Fatal on failure, because the tabs below can be clicked only inside the shop; a tab that
    // fails is merely recorded, and the rest are still tried.
    ASSERT_TRUE(visit(game, MainShop, MainMenu::Shop, "shop"));
    for (const Tab& tab : shopTabs)
        EXPECT_TRUE(pickTab(game, tab, &Garage::shopTab)) << tab.picture;
    ASSERT_TRUE(clickUntil(game, OpenQivShop, [&] { return game.look(theApp)->qivShopOpen; }));
    keepPicture(game, "shop_qiv");
    ASSERT_TRUE(clickUntil(game, CloseQivShop, [&] { return !game.look(theApp)->qivShopOpen; }));

    ASSERT_TRUE(visit(game, MainMyRoom, MainMenu::MyRoom, "my_room"));
    for (const Tab& tab : myRoomTabs)
        EXPECT_TRUE(pickTab(game, tab, &Garage::myRoomTab)) << tab.picture;
    EXPECT_TRUE(visit(game, MyRoomWeapons, MainMenu::Weapons, "my_room_weapons_and_trophies"));

    EXPECT_TRUE(visit(game, MainRanking, MainMenu::Rankings, "rankings"));
    EXPECT_TRUE(visit(game, SpeedRecordsTab, MainMenu::SpeedRecords, "speed_records"));
    EXPECT_TRUE(visit(game, RankingsTab, MainMenu::Rankings, "rankings_again"));

    // The screen expected here is the one for a player without a clan.
    EXPECT_TRUE(visit(game, MainClan, MainMenu::NoClan, "no_clan"));
    EXPECT_TRUE(open(game, ClanList, PopupKind::ClanList));
    EXPECT_TRUE(closeAll(game));
    EXPECT_TRUE(open(game, Messenger, PopupKind::FriendInfo));
    // The messenger stays open between these steps, since its tabs are clicked on it.
    EXPECT_TRUE(open(game, MessengerClanTab, PopupKind::ClanMemberInfo));
    EXPECT_TRUE(open(game, MessengerMailTab, PopupKind::Message));
    EXPECT_TRUE(closeAll(game));

    EXPECT_TRUE(visit(game, MainOption, MainMenu::Options, "options"));
    EXPECT_TRUE(visit(game, MainHelp, MainMenu::Help, "help"));
    EXPECT_TRUE(visit(game, Back, MainMenu::RoomList, "room_list"));
}

}  // namespace
}  // namespace vantorel::test
