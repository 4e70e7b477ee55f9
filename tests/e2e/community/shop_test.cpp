// The shops, my room, the weapons page and the rankings in the real program.

#include "client/game/shop/card_parts.h"
#include "client/platform/d3d/image.h"
#include "client/state/game_client.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "os/files.h"
#include "support/player.h"

#include <filesystem>

namespace vantorel::test {
namespace {

using enum ButtonId;

constexpr int32_t startingKart = 1001;
constexpr int32_t firstKartOnSale = 1002;
constexpr POINT shortestRentalInReveze{680, 288};

// A point well inside the card, 80 right of its corner and 100 below. Places count from 0.
POINT cardAt(int32_t place) {
    return {cardCorner(place).x + 80, cardCorner(place).y + 100};
}

/// The screen as the game shows it now.
std::optional<DecodedImage> screenOf(RunningGame& game) {
    const std::string file = game.folder() / "screen.png";
    // Without this, the picture of an earlier call could be read as the new one.
    std::filesystem::remove(file);
    game.play("shot " + file + "\nwait 200");
    std::optional<DecodedImage> image;
    eventually(
        [&] {
            // Each attempt decodes into a fresh image, and only a complete one is kept. A file
            // that is missing or half written is simply tried again; if none ever decodes, the
            // result is empty.
            DecodedImage read;
            if (const auto bytes = os::readFile(file); bytes && decodeImage(*bytes, read))
                image = std::move(read);
            return image.has_value();
        },
        20);
    return image;
}

/// Whether most of `area` looks other than it did.
bool changedIn(const DecodedImage& before, const DecodedImage& after, const RECT& area) {
    int32_t changed = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            changed += before.at(x, y) != after.at(x, y);
    // Right and bottom edges are left out. An area from 374, 360 to 649, 405 has 275 x 45 = 12375
    // pixels, so at least 6188 of them must differ.
    return changed > (area.right - area.left) * (area.bottom - area.top) / 2;
}

// The counterpart of the popup steps for whole pages: it is done when the main menu shows the
// wanted screen.
Outcome open(RunningGame& game, ButtonId button, MainMenu screen) {
    return clickUntil(game, button, [&] { return game.look(theLobby)->mainMenu == screen; });
}

// The target may be a button or a point on the screen, and whichever popup opens will do.
Outcome openPopupWith(RunningGame& game, auto target) {
    return clickUntil(game, target, [&] { return game.look(thePopups)->anyOpen; });
}

/// Answers a notice or a question with OK, once it has been drawn.
Outcome confirm(RunningGame& game) {
    return dismissNotice(game);
}

void drag(RunningGame& game, POINT from, POINT to) {
    // The pauses hold the pointer at each stage, so that the press, the move and the release fall
    // into different frames.
    game.play(format("move %d %d\nwait 300\npress %d %d\nwait 500\nmove %d %d\nwait 300\nrelease %d %d",
                     from.x, from.y, from.x, from.y, to.x, to.y, to.x, to.y));
}

void leave(RunningGame& game) {
    game.send("quit");
    // Waits until the program has ended, so that the next one does not overlap with it.
    eventually([&] { return game.program().exitCode().has_value(); });
}

TEST(Shop, ABoughtKartIsWornForOthersToSeeUntilItIsDeleted) {
    // Declared before the games and therefore destroyed after them, so the servers outlive both
    // clients.
    const RunningServers servers;
    RunningGame buyer({.account = "Ada", .servers = servers.ports});
    RunningGame other({.account = "Ben", .servers = servers.ports});
    ASSERT_TRUE(enterChannel(buyer));
    ASSERT_TRUE(createRoom(buyer, "Showroom"));
    ASSERT_TRUE(enterChannel(other));
    ASSERT_TRUE(enterFirstRoom(other));
    // The other client files the buyer under his place in the room, while his own client keeps the
    // outfit he tries on under avatarSlot.
    const int32_t slot = buyer.look(theApp)->localSlot;
    const auto kartSeen = [&] { return other.look(theRacerSlots)->records[slot].outfit.codes[kartSlot]; };
    const auto kartWorn = [&] {
        return buyer.look(theRacerSlots)->records[avatarSlot].outfit.codes[kartSlot];
    };
    const int32_t money = buyer.look(theApp)->money;

    ASSERT_TRUE(open(buyer, MainShop, MainMenu::Shop));
    ASSERT_TRUE(openPopupWith(buyer, cardAt(4)));
    EXPECT_EQ(kartWorn(), firstKartOnSale);
    // Opening the card dresses only the buyer's own figure; nothing may reach the other client
    // before he pays.
    EXPECT_EQ(kartSeen(), startingKart) << "it is only tried on";
    ASSERT_TRUE(clickUntil(buyer, shortestRentalInReveze,
                           [&] { return buyer.look(thePopups)->cardOptionChosen == 1; }));
    // Any change of the money ends the wait; the exact price of 750 is checked after it.
    ASSERT_TRUE(clickUntil(buyer, PayDecision, [&] { return buyer.look(theApp)->money != money; }));
    EXPECT_EQ(buyer.look(theApp)->money, money - 750);
    EXPECT_TRUE(comesTrue(other, [&] { return kartSeen() == firstKartOnSale; }));
    keepPicture(buyer, "shop_bought");
    keepPicture(other, "shop_seen");

    // Away from the room, the top menu gives way to the time left, so my room is reached through the room.
    ASSERT_TRUE(open(buyer, Back, MainMenu::WaitingRoom));
    ASSERT_TRUE(open(buyer, MainMyRoom, MainMenu::MyRoom));
    // The new kart is the third thing he owns, after the two he started with, and it is a rental
    // with days left.
    EXPECT_TRUE(comesTrue(buyer, [&] { return buyer.look(theGarage)->owned[2].daysLeft >= 14; }));
    // Card 1 is the starting kart and card 2 the bought one. Both changes are awaited in the other
    // client, so wearing a kart has to be passed on each time.
    ASSERT_TRUE(clickUntil(buyer, cardAt(1), [&] { return kartSeen() == startingKart; }));
    ASSERT_TRUE(clickUntil(buyer, cardAt(2), [&] { return kartSeen() == firstKartOnSale; }));
    keepPicture(buyer, "shop_my_room");

    ASSERT_TRUE(openPopupWith(buyer, DeleteItem));
    ASSERT_TRUE(confirm(buyer));
    // The deleted kart was being worn, so the figure has to fall back to the starting one. Two
    // things are left in the garage.
    EXPECT_TRUE(comesTrue(other, [&] { return kartSeen() == startingKart; }));
    EXPECT_EQ(buyer.look(theGarage)->matchCount, 2);
}

TEST(Shop, ANameColourIsPaidInQiv) {
    constexpr POINT dialogOk{550, 420};
    const RunningServers servers;
    RunningGame game({.servers = servers.ports});
    ASSERT_TRUE(enterChannel(game));
    const int32_t qiv = game.look(theApp)->qiv;
    ASSERT_TRUE(open(game, MainShop, MainMenu::Shop));
    ASSERT_TRUE(clickUntil(game, OpenQivShop, [&] { return game.look(theApp)->qivShopOpen; }));
    // Held across several frames: the shop takes a press only from a frame that follows the one before
    // within a quarter of a second, which a busy machine may miss for a click's 100 ms. A press that it
    // missed all the same shows no dialog and is made again; once the dialog is up, the cards take none.
    constexpr RECT dialogText{374, 360, 649, 405};
    const POINT card = cardAt(0);
    // The pointer rests on the card before the first picture, so that a change of its look under
    // the pointer is not taken for the dialog.
    game.play(format("move %d %d\nwait 300", card.x, card.y));
    const auto before = screenOf(game);
    ASSERT_TRUE(before);
    // Acts as well as checks: every poll that finds no dialog presses the card again. A picture
    // that could not be read counts as no dialog.
    const auto pressed = [&] {
        game.play(format("press %d %d\nwait 600\nrelease %d %d\nwait 300", card.x, card.y, card.x, card.y));
        const auto now = screenOf(game);
        return now && changedIn(*before, *now, dialogText);
    };
    ASSERT_TRUE(comesTrue(game, pressed, 60));
    ASSERT_TRUE(clickUntil(game, dialogOk, [&] { return game.look(theApp)->qiv != qiv; }));
    EXPECT_EQ(game.look(theApp)->qiv, qiv - 500);
}

TEST(Shop, TheServerKeepsWeaponKeysAndRanksAndAWonTrophyCanBeWorn) {
    constexpr int32_t starPlayer = 32, mine = 5;
    constexpr int experience = 20000;
    constexpr POINT mineIcon{347, 404}, firstKey{352, 249}, firstTrophy{720, 386}, firstWornSlot{925, 520};
    // The account starts with this experience, and the rankings must later show the same figure at
    // the top.
    const RunningServers servers({}, experience);
    RunningGame game({.servers = servers.ports});
    ASSERT_TRUE(reaches(game, MainMenu::ChannelChoice));
    ASSERT_TRUE(
        clickUntil(game, {620, 300}, [&] { return game.look(theLobby)->mainMenu == MainMenu::RoomList; }));
    ASSERT_TRUE(hears(game, "Star Player"));

    ASSERT_TRUE(open(game, MainMyRoom, MainMenu::MyRoom));
    ASSERT_TRUE(open(game, MyRoomWeapons, MainMenu::Weapons));
    drag(game, mineIcon, firstKey);
    // The first key is entry 0, and it holds the weapon's number, 5 for the mine.
    EXPECT_TRUE(comesTrue(game, [&] { return game.look(theApp)->keySlots[0] == mine; }));
    drag(game, firstTrophy, firstWornSlot);
    EXPECT_TRUE(comesTrue(game, [&] { return game.look(theApp)->wornTrophies[0] == starPlayer; }));
    keepPicture(game, "shop_weapons");

    ASSERT_TRUE(open(game, MainRanking, MainMenu::Rankings));
    EXPECT_TRUE(
        comesTrue(game, [&] { return game.look(theLobby)->rankings.topPlayers[0].value == experience; }));
    // The same account logs in again below, so the first program has to be gone by then.
    leave(game);

    RunningGame again({.servers = servers.ports});
    // No weapon is dragged in this second run, so the mine on the first key was kept from the run
    // before.
    EXPECT_TRUE(comesTrue(again, [&] { return again.look(theApp)->keySlots[0] == mine; }));
}

}  // namespace
}  // namespace vantorel::test
