/*
 * Follows the client from logon to the channels: a new account, wrong passwords, a second login,
 * lost connections, a broken answer, and the split of players by channel and nation. The tests
 * steer both ends, since they can cut connections, forge messages or replace a handler on the
 * local servers, and then read the client's state, notices and log. Reading notices() empties it,
 * so each check covers what came since the last one.
 */
#include "client/game/lobby/room_list.h"
#include "client/net/rmi/session_server.h"
#include "served_fixture.h"
#include "support/client.h"

namespace vantorel::test {
namespace {

TEST_F(Served, NewAccountArrivesAtTheChannelChoiceReadyToRace) {
    EXPECT_NE(logText().find("129 of 129 handlers replaced"), std::string::npos);
    logIn();
    EXPECT_EQ(lobby().mainMenu, MainMenu::ChannelChoice);
    EXPECT_EQ(app().account, "ann");
    EXPECT_EQ(app().money, 10000);
    EXPECT_EQ(app().keySlots[0], 3);
    EXPECT_EQ(app().keySlots[3], emptySlot);
    EXPECT_EQ(racerAt(avatarSlot).outfit.codes[kartSlot], 1001);
    EXPECT_EQ(client.game.items.size(), 2u);
    EXPECT_EQ(client.game.channels.size(), 6u);
    EXPECT_EQ(notices(), Texts{});
}

TEST_F(Served, EveryServerChecksThePassword) {
    visitor(u"ann").dropConnections();
    setLogin(client, "ann", "guess");
    // A nation the session server refuses: its answer follows the logon answer.
    app().pending.nationChange = true;
    bool asked = false;
    runUntil([&] {
        // Sent once, as soon as the session is joined; asked takes the result of send, so a failed
        // send is tried again. nationCount is one past the last nation. When the refusal has
        // cleared the pending flag, the logon answer before it has been handled too.
        if (!asked && client.session.joined)
            asked = CLSS::Change_Nation.send(client.session.proxy, uint8_t(nationCount));
        return asked && !app().pending.nationChange;
    });
    EXPECT_EQ(*loginProgress, LoginProgress::Waiting);
    EXPECT_FALSE(client.game.joined);
    EXPECT_FALSE(app().loggedOn);
    EXPECT_EQ(notices(), Texts{"Username or password incorrect."});

    // The client stops at the session server, so a raw visitor brings the wrong password to the
    // game and messenger servers directly.
    Visitor& thief = rawVisitor(u"ann", u"guess");
    EXPECT_EQ(std::get<4>(thief.await(GSCL::Logon_GSCL)), result::wrongPassword);
    EXPECT_EQ(thief.outcomeOf(MSCL::Logon_MSCL), result::wrongPassword);
    // The same client can still log in with the right password after the refusal.
    logIn();
}

TEST_F(Served, SecondLoginPutsTheFirstOffline) {
    logInToChannel();
    openRoom();
    visitor(u"ann");
    runUntil([&] { return client.loggedOut; });
    EXPECT_EQ(notices(), Texts{"Disconnected by Server..."});
    EXPECT_EQ(lobby().room.number, noRoom);
}

TEST_F(Served, DroppedConnectionComesBackWithTheSameBelongings) {
    logInToChannel();
    // A setting changed before the cut, to show that it reaches the account although the
    // connection is lost.
    roomRows::setCount(12);
    openRoom();
    local.game.server().disconnect(client.game.hostId);
    runUntil([] { return lobby().mainMenu == MainMenu::ChannelChoice; });
    settle();
    EXPECT_EQ(notices(), (Texts{"Connection lost, trying to reconnect...", "Reconnected to server!"}));
    // Still 2: the items sent again at the second logon replace the old ones instead of adding to
    // them.
    EXPECT_EQ(client.game.items.size(), 2u);
    EXPECT_EQ(account(u"ann").roomRows, 12);
    enterChannel(client, 1);
    settle();
    openRoom();
    // Number 1 is free again, so the server has given up the room of the lost connection.
    EXPECT_EQ(lobby().room.number, 1);
}

TEST_F(Served, ALogoutThatNobodyAskedForIsSaidAndLogsInAgainAsALostConnectionDoes) {
    logInToChannel();
    openRoom();
    // Forged, as the client has not asked to leave. It must treat this as a lost connection and
    // log in again, whereas leaveGame() below ends with loggedOut set and no notice.
    forge(GSCL::LogOut_OK);
    runUntil([] { return lobby().mainMenu == MainMenu::ChannelChoice; });
    settle();
    EXPECT_EQ(notices(), (Texts{"Connection lost, trying to reconnect...", "Reconnected to server!"}));
    EXPECT_FALSE(client.loggedOut);
    EXPECT_TRUE(*gameLoggedOn);
    EXPECT_EQ(lobby().room.number, noRoom);
    EXPECT_EQ(countOf(logText(), "connection: the game server ended the login unasked"), 1);

    enterChannel(client, 1);
    settle();
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
    leaveGame(client);
    runUntil([&] { return client.loggedOut; });
    EXPECT_FALSE(*gameLoggedOn);
    EXPECT_EQ(notices(), Texts{});
}

TEST_F(Served, ALogonAnswerThatIsCutShortLeavesTheLogon) {
    // Carries the logon answer's name but just one byte of content, so the client runs out of data
    // while reading it and drops the message.
    constexpr SSCL::Call<2301, void(uint8_t nation)> cutShort{"User_Logon_SSCL"};
    local.session.on(CLSS::Logon_CLSS,
                     [&](HostId id, const cstring&, const cstring&) { local.session.send(id, cutShort, 2); });
    setLogin(client, "ann", "secret");
    runUntil(
        [&] { return logText().find("User_Logon_SSCL from 1 dropped: cut short") != std::string::npos; });
    EXPECT_EQ(*loginProgress, LoginProgress::Waiting);
    EXPECT_EQ(notices(), Texts{});
    // One Connect in the log means that the client did not go on to another server after the
    // dropped answer.
    EXPECT_EQ(countOf(logText(), "own_net: Connect"), 1);
}

TEST_F(Served, ChannelsAndNationsKeepTheirPlayersAndChatApart) {
    logInToChannel();
    Visitor& ben = visitor(u"ben");
    Visitor& far = visitor(u"far", 2);
    ben.send(CLGS::Lobby_Chat, u"ben: hello");
    // A player's chat line that begins with a control character must not open a notice at the
    // others.
    ben.send(CLGS::Lobby_Chat, u"\1N You have won");
    far.send(CLGS::Lobby_Chat, u"far: anybody?");
    // Far's line has to be through before the check that ann does not see it, or its absence would
    // prove nothing.
    far.catchUp();
    after(ben);
    EXPECT_TRUE(chatShows("ben: hello"));
    EXPECT_FALSE(chatShows("far: anybody?"));
    EXPECT_EQ(notices(), Texts{});
    EXPECT_EQ(lobby().channelUserList.count, 2);
    EXPECT_EQ(lobby().channelTable[2].users, 1u);

    changeChannel(client, 2);
    settle();
    EXPECT_EQ(lobby().channelUserLines[1].name, "far");

    leaveToLobby(client);
    sendChangeNation(client, 2);
    settle();
    EXPECT_EQ(lobby().pictureSet, PictureSet::German);
    // Far is still in channel 2 of the first nation, so a count of 0 shows that each nation counts
    // its own players.
    EXPECT_EQ(lobby().channelTable[2].users, 0u);
}

// Starts with the character choice still open, which the client must settle before it gets to the
// channels.
struct Newcomer : Served {
    Newcomer() : Served({.characterChoice = 1}) {}
};

TEST_F(Newcomer, ChoosesACharacterOnce) {
    logIn();
    EXPECT_EQ(lobby().mainMenu, MainMenu::CharacterChoice);
    // The first choice is final: asking for 3 afterwards leaves character 2 in place.
    for (const uint32_t character : {2u, 3u}) {
        sendSelectCharacterRequest(client, character);
        settle();
        EXPECT_EQ(racerAt(avatarSlot).outfit.codes[characterSlot], 2);
    }
    EXPECT_EQ(lobby().mainMenu, MainMenu::ChannelChoice);
}

}  // namespace
}  // namespace vantorel::test
