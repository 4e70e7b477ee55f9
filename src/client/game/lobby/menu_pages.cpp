/*
 * Draws the menu page that lobby.mainMenu selects, along with its tabs and buttons. Drawing and
 * input are one pass: a button drawn here can change the menu, so the code reads mainMenu again
 * after drawing buttons. Shop and My Room share one card page, which shows either the garage's
 * cards or the qiv shop, depending on app().qivShopOpen.
 */
#include "client/engine/ui/buttons.h"
#include "client/game/lobby/banner_windows.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/layout.h"
#include "client/game/shop/garage.h"
#include "client/game/shop/qiv_shop.h"
#include "client/game/shop/rankings.h"
#include "client/game/shop/trophies.h"
#include "client/game/shop/weapon_page.h"

namespace vantorel {
namespace {

using enum ButtonId;

constexpr Blink takeGiftBlink{{0x9e9610}, {0x9e960c}, 1000};
constexpr Blink qivShopBlink{{0x9e9604}, {0x9e9601}, 500};
// Kept at a client address, so the time lasts from one frame to the next.
constexpr Global<uint32_t> lastSwipeTime{0x9e9608};

constexpr int32_t cardScrollRegion = 2;

constexpr ClientFunction<0x4bd140, void(Garage&)> shopCards;

void drawMyRoomTabs() {
    drawButtons({MyRoomWeapons, MyRoomAll, MyRoomCharacters, MyRoomKarts, MyRoomSuits, MyRoomAccessories,
                 MyRoomExtras, TakeGift});
}

void drawWeaponsPage() {
    drawButtons({MyRoomWeapons, ChangeComment, MyRoomAll, MyRoomCharacters, MyRoomKarts, MyRoomSuits,
                 MyRoomAccessories, MyRoomExtras, TakeGift});
    // The blink is asked only while the gift flag is set.
    if (app().community.newGiftFlag && takeGiftBlink.on())
        drawPicture(LobbyPicture::TakeGiftFlash, 907, 94);
    drawGarage(*theWeaponList);
    updateTrophies(trophies());
    drawButtons({WeaponsPrevious, WeaponsNext});
    drawItemCard(*theWeaponList);
    drawButtons({TrophiesPrevious, TrophiesNext});
    drawTrophyCard(trophies());
}

void drawRankingTabs(ButtonId chosen) {
    constexpr ButtonId tabs[] = {RankingsTab, SpeedRecordsTab};
    selectTab(chosen, tabs);
    drawButtons(tabs);
}

// The sign turns twice: a swipe of -40 stores 1, which turns the page by -1, while a swipe of 40
// stores -1 and turns it by 1. Only the latest swipe is kept, not a sum.
void turnCardsBySwipe() {
    int32_t& pending = app().pendingSwipe;
    if (adaptiveLayout()) {
        setScrollRegion(cardScrollRegion, {304, 126, 975, 548});
        if (const int32_t swipe = takeSwipe(cardScrollRegion))
            pending = swipe < 0 ? 1 : -1;
    }
    // A pending swipe survives this return, so it takes effect once the popup is closed or the 200
    // have passed.
    if (popups().anyOpen || pending == 0 || !periodElapsed(*lastSwipeTime, 200))
        return;
    turnGaragePage(garage(), pending < 0 ? 1 : -1);
    pending = 0;
}

/// A button drawn here may open the weapons page, which has no shop buttons.
void drawShopTabs(const Lobby& lobby) {
    if (app().qivShopOpen) {
        if (lobby.mainMenu != MainMenu::Weapons)
            drawButtons({CloseQivShop});
        return;
    }
    drawButtons({ShopAll, ShopCharacters, ShopKarts, ShopSuits, ShopAccessories, ShopExtras});
    // Tested again because the tabs just drawn may have changed the menu.
    if (lobby.mainMenu == MainMenu::Weapons)
        return;
    drawButtons({OpenQivShop});
    if (qivShopBlink.on())
        drawPicture(LobbyPicture::BuyQivFlash, 773, 87);
}

void drawCardPage(Lobby& lobby) {
    turnCardsBySwipe();
    if (lobby.mainMenu != MainMenu::MyRoom)
        drawShopTabs(lobby);
    // Weapons counts here for the frame in which a shop tab has just opened that page.
    if (lobby.mainMenu == MainMenu::MyRoom || lobby.mainMenu == MainMenu::Weapons)
        drawMyRoomTabs();

    if (app().qivShopOpen) {
        drawPicture(LobbyPicture::QivShopFrame, 304, 126);
        qivShop::draw(304, 126);
        // The qiv shop hides the channel banner too; the cards hide only the shop banner.
        hideBannerWindows({channelBanner, shopBanner});
    } else {
        forwardGlobal();
        hideBannerWindows({shopBanner});
    }
    if (lobby.mainMenu == MainMenu::MyRoom)
        markWorn(garage());
}

// A pending request takes CreateClan out of use and adds the button that cancels the request.
void drawNoClanPage(bool requestPending) {
    drawPicture(requestPending ? LobbyPicture::ApproveReady : LobbyPicture::NoClan, 303, 125);
    uiButton(CreateClan).inUse = !requestPending;
    drawButtonAt(CreateClan, 855, 569);
    drawButtonAt(ClanList, 740, 569);
    if (requestPending)
        drawButtonAt(CancelJoinRequest, 310, 515);
}

}  // namespace

// Also bound to a client address of its own in addGameLobby.
void forwardGlobal() {
    shopCards(garage());
}

void drawMenuPages(Lobby& lobby) {
    // Each page asks for the menu again: a click on one page's buttons shows the next page at once.
    const auto on = [&lobby](MainMenu menu) { return lobby.mainMenu == menu; };
    // The order of the tests matters: a page tested further down can follow in the same call, one
    // further up waits for the next call.
    if (on(MainMenu::Weapons))
        drawWeaponsPage();
    if (on(MainMenu::Rankings)) {
        drawRankingTabs(RankingsTab);
        rankingsPage(lobby);
    }
    if (on(MainMenu::SpeedRecords)) {
        drawRankingTabs(SpeedRecordsTab);
        speedRecordsPage(lobby);
        drawButtonAt(RecordMapsPrevious, 612, 304);
        drawButtonAt(RecordMapsNext, 682, 304);
    }
    if (on(MainMenu::Shop) || on(MainMenu::MyRoom))
        drawCardPage(lobby);
    if (on(MainMenu::Help))
        helpScreen(lobby);
    if (on(MainMenu::Options))
        drawSoundOptions(lobby);
    if (on(MainMenu::ClanPage))
        clanPage(lobby);
    if (on(MainMenu::NoClan) || on(MainMenu::ClanJoinPending))
        drawNoClanPage(on(MainMenu::ClanJoinPending));
}

}  // namespace vantorel
