// From the start of the real program to the waiting room.

#include "client/host/settings.h"
#include "client/state/chat.h"
#include "client/state/lobby.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "support/programs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantorel::test {
namespace {

const std::string enterChannel = "wait 3000\nclick 390 300\nwait 1500\n";
const std::string createRoom = "click 920 590\nwait 800\ntext Sunday cup\nclick 605 551\nwait 1500\n";
const std::string enterFirstRoom = "click 810 581\nwait 1000\nclick 600 150\nwait 1500\n";
const std::string startOrReady = "click 920 590\n";

std::string say(const std::string& line) {
    return "key Return\nwait 600\ntext " + line + "\nkey Return\nwait 600\n";
}

testing::AssertionResult comesTrue(RunningGame& game, const std::function<bool()>& condition) {
    if (eventually([&] { return game.program().exitCode() || condition(); }) && condition() &&
        game.trouble().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << game.trouble() << game.log();
}

testing::AssertionResult reaches(RunningGame& game, MainMenu screen) {
    return comesTrue(game, [&] { return game.look(theLobby)->mainMenu == screen; });
}

testing::AssertionResult hears(RunningGame& game, std::string_view words) {
    const auto says = [&](const ChatLine& line) {
        return line.shown &&
               (line.wide ? toUtf8(line.wideText) : line.text.c_str()).find(words) != std::string::npos;
    };
    return comesTrue(game, [&] { return std::ranges::any_of(game.look(theChat)->main.lines, says); });
}

testing::AssertionResult showsNotice(RunningGame& game, std::string_view words) {
    const auto says = [&](const PopupSlot& slot) {
        const std::string text = lowerCase(slot.wide ? toUtf8(slot.titleWide) : slot.title.c_str());
        return slot.active && text.find(words) != std::string::npos;
    };
    return comesTrue(game, [&] { return std::ranges::any_of(game.look(thePopups)->slots, says); });
}

TEST(Lobby, TwoPlayersMeetInARoom) {
    const RunningServers servers;
    const std::string nextMap = "click 259 582\n", twoLaps = "click 341 580\n";
    RunningGame host(
        {.account = "Ada",
         .servers = servers.ports,
         .script = enterChannel + createRoom + "wait 12000\n" + nextMap + twoLaps + say("good luck")});
    RunningGame guest(
        {.account = "Ben Hur",
         .servers = servers.ports,
         .script = enterChannel + "wait 6000\n" + enterFirstRoom + startOrReady + say("hello")});

    ASSERT_TRUE(reaches(host, MainMenu::WaitingRoom));
    ASSERT_TRUE(reaches(guest, MainMenu::WaitingRoom));
    EXPECT_EQ(guest.look(theLobby)->room.name.view(), "Sunday cup");
    for (RunningGame* game : {&host, &guest}) {
        ASSERT_TRUE(hears(*game, "Ben Hur: hello"));
        ASSERT_TRUE(hears(*game, "Ada: good luck"));
        EXPECT_TRUE(game->look(theRacerSlots)->records[guest.look(theApp)->localSlot].ready);
        EXPECT_EQ(game->look(theApp)->mapIndex, 1);
        EXPECT_EQ(game->look(theApp)->laps, 2);
    }
}

TEST(Lobby, AWrongPasswordIsSaidAndCanBeTypedAgain) {
    const RunningServers servers;
    RunningGame owner({.servers = servers.ports, .script = "wait 3000\nquit\n"});
    ASSERT_TRUE(eventually([&] { return owner.program().exitCode().has_value(); }));
    EXPECT_EQ(owner.trouble(), "");

    RunningGame game({.password = "guess",
                      .servers = servers.ports,
                      .script = "wait 3000\nclick 512 421\nwait 1500\ntext secret\nkey Return\n"});
    ASSERT_TRUE(showsNotice(game, "password"));
    EXPECT_TRUE(reaches(game, MainMenu::ChannelChoice));
}

TEST(Lobby, AServerThatIsDownIsSaid) {
    const ServerPorts closed = RunningServers().ports;
    RunningGame game({.servers = closed});
    EXPECT_TRUE(showsNotice(game, "server"));
}

TEST(Lobby, OfflineAPracticeRoomOpensAndASecondCopyIsRefused) {
    RunningGame game({.script = enterChannel + enterFirstRoom});
    ASSERT_TRUE(reaches(game, MainMenu::WaitingRoom));

    Program second({game.folder() / "VantorelKesra", "a", "b", defaultLaunchKey},
                   {"SDL_VIDEO_DRIVER=offscreen"});
    ASSERT_TRUE(eventually([&] { return second.exitCode().has_value(); }));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_NE(second.output().find("already running"), std::string::npos);
}

}  // namespace
}  // namespace vantorel::test
