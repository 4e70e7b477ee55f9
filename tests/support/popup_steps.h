#pragma once

// Steps through the popups of a running game.

#include "client/game/popups/layouts.h"
#include "client/state/popups.h"
#include "os/process.h"
#include "support/player.h"

namespace vantorel::test {

/// The popup is the topmost one and has faded in.
bool shows(RunningGame& game, PopupKind kind);
Outcome gets(RunningGame& game, PopupKind kind);
Outcome open(RunningGame& game, ButtonId button, PopupKind kind);
/// Clicks into a text box, as a player does before typing, and types.
void typeInto(RunningGame& game, const RECT& box, const std::string& text);
/// Waits for the popup, types into its box and presses the button that ends it.
Outcome answer(RunningGame& game, PopupKind kind, ButtonId button, const std::string& typed = "");
/// Closes every popup, notices included.
Outcome closeAll(RunningGame& game);
/// Clicks a line of the right-click menu of a place.
Outcome pickFromMenu(RunningGame& game, POINT place, ButtonId item, PopupKind opens);

/// Enough to found a clan.
inline constexpr int clanMasterExperience = 20'000;

/// From the room list, as a player with enough experience. The intro is the clan's name. No two clans may
/// wear the same emblem, so each needs an `emblem` number of its own, from 0 to 2.
void foundClan(RunningGame& master, const std::string& name, int emblem = 0);
/// From the room list, with the master's consent. `words` go with the request.
void joinClan(RunningGame& member, RunningGame& master, std::string_view clan,
              const std::string& words = "I never sleep");

/// Two players in one channel.
class TwoPlayers : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(enterChannel(ada, 1));
        ASSERT_TRUE(enterChannel(jurgen, 1));
        ASSERT_FALSE(ada.look(thePopups)->anyOpen) << "logging in is no level-up";
    }

    /// Nothing is drawn unless pictures are asked for.
    static std::vector<std::string> environment() {
        if (os::environment("VANTOREL_TEST_PICTURES"))
            return {};
        return {"VANTOREL_GRAPHICS=null"};
    }

    const RunningServers servers{{}, clanMasterExperience};
    RunningGame ada{{.account = "Ada", .servers = servers.ports, .environment = environment()}};
    RunningGame jurgen{{.account = "Jürgen", .servers = servers.ports, .environment = environment()}};
};

}  // namespace vantorel::test
