// The real program against a messenger server that lies in its hello and then begins a message that it
// never ends, while it keeps talking.

#include "os/clock.h"
#include "support/network.h"
#include "support/player.h"
#include "wire/messages.h"

namespace vantorel::test {
namespace {

TEST(HostileServer, AMessageThatNeverEndsIsNoticedAndTheGameConnectsAgain) {
    const RunningServers servers;
    ScriptedServer messenger([] { os::sleepMilliseconds(10); });
    RunningGame game({.servers = ServerPorts{servers.ports.session, servers.ports.game, messenger.port()}});
    ASSERT_TRUE(reaches(game, MainMenu::ChannelChoice));

    messenger.settings = {.messageMaxLength = UINT32_MAX, .tcpReceiveTimeout = 0.25};
    messenger.greet();
    messenger.welcome();
    messenger.sendRaw(Bytes{0x13, 0x57, 0x04, 0x60, 0xea, 0x00, 0x00, 0x01});
    // Each of these would have counted as hearing from the server.
    Bytes unread(64);
    for (const int64_t start = os::steadyMilliseconds();
         os::steadyMilliseconds() - start < 3000 && !messenger.socket().receive(unread).closed;) {
        messenger.sendMessage(wire::encode(wire::ServerPingReply{.serverTime = 1}));
        os::sleepMilliseconds(100);
    }

    messenger.settings = {};
    messenger.greet();
    messenger.welcome();
    const std::string log = game.log();
    EXPECT_NE(log.find("own_net: the server asks for messages of up to 4294967295 bytes and 0.25 s of "
                       "silence; 262144 and 1 taken"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("own_net: no whole message from the server for 1 s, though a message has begun"),
              std::string::npos);
    EXPECT_TRUE(comesTrue(game, [&] { return game.look(theLobby)->mainMenu == MainMenu::ChannelChoice; }));
    EXPECT_FALSE(game.program().exitCode()) << game.trouble();
}

}  // namespace
}  // namespace vantorel::test
