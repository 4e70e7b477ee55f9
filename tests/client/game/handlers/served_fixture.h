/*
 * Joins the served game to a test fixture, so that a test can act as the client and as other
 * players at once. Usually openRoom() comes first, then guest() brings others in, and after()
 * follows whatever a visitor sends.
 */
#pragma once

#include "client/game/online/clan_requests.h"
#include "client/game/online/connection.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/online/room_requests.h"
#include "client/state/lobby.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "support/served_game.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vantorel::test {

using Texts = std::vector<std::string>;

/// The client plays "ann".
struct Served : ::testing::Test, ServedGame {
    using ServedGame::ServedGame;

    // Throws for an unknown name, so a misspelt account fails the test.
    servers::Account& account(const cstring& name) { return local.world.accounts.at(name); }

    void openRoom(RoomType type = RoomType::SpeedSingle, std::string_view password = "") {
        createRoom(client, type, 1, 0, 0, 1000, "Fast", password);
        settle();
    }

    // Enters room 1, so that room must already be open, without a password and with a place free.
    Visitor& guest(const cstring& name) {
        Visitor& other = visitor(name);
        other.send(CLGS::Enter_Room, 1, {});
        other.catchUp();
        settle();
        return other;
    }

    /// Lets both sides hear what the visitor has done.
    void after(Visitor& other) {
        // The visitor's messages must be through before the client can settle on their results.
        other.catchUp();
        settle();
    }

    // Gives the first active popup of that kind, or null if none is open.
    static const PopupSlot* openPopupOf(PopupKind kind) {
        for (const PopupSlot& slot : popups().slots)
            if (slot.active && slot.kind == kind)
                return &slot;
        return nullptr;
    }
};

}  // namespace vantorel::test
