/*
 * Fills the lobby's and the racers' state locally, so that the menus work without a server.
 * startPractice names and dresses the player and lists the rooms; enterPracticeRoom then sets up
 * one room and takes the player's outfit from the avatar's record, and leavePracticeRoom goes back
 * to the list.
 */
#include "client/game/shell/practice.h"

#include "client/game/lobby/room_list.h"
#include "client/state/racers.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr int32_t firstKart = 1001;
/// Monkey balls, the bomb and the shield: none of them needs a target.
constexpr int32_t practiceWeapons[] = {0, 1, 2};
constexpr const char* guestName = "Guest";

void dress(RacerRecord& racer) {
    racer.inUse = true;
    // The fills come first, since they would wipe the character and the kart set below.
    std::ranges::fill(racer.outfit.codes, noItemCode);
    std::ranges::fill(racer.outfit.serials, emptySlot);
    racer.outfit.codes[characterSlot] = 0;
    racer.outfit.codes[kartSlot] = firstKart;
}

void listPracticeRooms(Lobby& menus) {
    for (int32_t row = 0; row < lobbyRoomRowCount; ++row) {
        // Speed and item rooms alternate: row 0 is "Speed practice 1", row 1 "Item practice 1" and
        // row 2 "Speed practice 2", while the room numbers run on as 1, 2, 3.
        const bool speed = row % 2 == 0;
        setEntryLobby(menus, row, row + 1, true,
                      format("%s practice %d", speed ? "Speed" : "Item", row / 2 + 1), RoomStatus::Waiting,
                      speed ? RoomType::SpeedSingle : RoomType::ItemSingle);
        menus.roomRows[row].players = 0;
    }
}

}  // namespace

void startPractice() {
    App& game = app();
    if (game.account.empty())
        game.account = guestName;
    game.playerName = game.account.view();
    dress(localRacer());
    // The avatar's record needs the outfit too, because enterPracticeRoom copies it from there.
    dress(racerAt(avatarSlot));
    localRacer().name = game.account.view();
    // Fills the first three key slots and leaves the others as they are.
    std::ranges::copy(practiceWeapons, game.keySlots);
    listPracticeRooms(lobby());
    lobby().mainMenu = MainMenu::ChannelChoice;
}

void enterPracticeRoom(int32_t number, RoomType type, std::string_view title) {
    Lobby& menus = lobby();
    // Clears what the room before left behind, so this has to come before the new values.
    menus.room = {};
    menus.room.number = number;
    menus.room.type = type;
    menus.room.name = title;
    menus.mainMenu = MainMenu::WaitingRoom;

    // Leaving a race gives up the player's place, so it is taken anew.
    RacerRecord& player = localRacer();
    player.inUse = player.roomMaster = true;
    player.name = app().account.view();
    player.outfit = racerAt(avatarSlot).outfit;
}

void leavePracticeRoom() {
    lobby().room.number = noRoom;
    lobby().mainMenu = MainMenu::RoomList;
}

}  // namespace vantorel
