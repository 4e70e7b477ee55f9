/*
 * Checks what the client container holds after it is built and torn down, and how its session,
 * game and messenger connections log on, retry, fail and reconnect. The tests drive the real
 * client against the fixture's three local servers, which answer nothing themselves. A request
 * reaches `heard` only if note() named it beforehand, and runUntil() moves both sides until a
 * condition holds. Tests that need a live connection call join() first, which also empties
 * `heard`. Both sent() and notices() empty what they return, so a later check sees only newer
 * entries.
 */
#include "client/game/community/messenger_stores.h"
#include "client/game/online/peer_table.h"
#include "client/host/system.h"
#include "client/net/net_client.h"
#include "client/net/proxies.h"
#include "client/platform/window/user32.h"
#include "client/runtime/memory.h"
#include "client/runtime/trace.h"
#include "client/state/lobby_rooms.h"
#include "online_fixture.h"
#include "os/sockets.h"
#include "support/client.h"

namespace vantorel::test {
namespace {

using Logon = Online;

// Kept outside the test because the trace hook is a lambda without captures and needs somewhere to
// append.
std::string traced;

TEST_F(Logon, PracticeRoomsAreNamedAndTheShutdownFreesThemOnce) {
    EXPECT_EQ((*practiceRoom)[1].name->view(), " 2번째 연습방");
    EXPECT_EQ((*practiceRoom)[1].capacity, 8u);
    freeBuffersGameClient(client);
    // The second call stands for a shutdown that runs twice. It must find the pointers already
    // cleared and free nothing again.
    freeBuffersGameClient(client);
    EXPECT_FALSE((*practiceRoom)[0].name);
    EXPECT_FALSE((*practiceRoom)[0].password);
}

TEST_F(Logon, AFreshGameClientHasItsFirstValuesAndFullPoolsOfWhichTheShutdownFreesTwoOnce) {
    const CGameClient& fresh = client.game;
    // The channel starts as nowhere, the room number as 0xffff and the spare index as -1, so none
    // of them looks like a real first entry, while the page starts at 1.
    EXPECT_EQ(std::tuple(fresh.roomPage, fresh.channel, fresh.roomNumber, fresh.spareIndex),
              std::tuple(uint16_t{1}, nowhere, uint16_t{0xffff}, -1));
    for (const peerSlot& peer : fresh.peers)
        EXPECT_EQ(std::tuple(peer.relay, peer.punchTries, peer.relayToMe, peer.account.size()),
                  std::tuple(1, 30, 1, 0u));
    EXPECT_TRUE(fresh.city == u"amsterdam");
    // Every entry of the three pools is free at the start.
    EXPECT_EQ(std::tuple(client.game.channelUserPool().freeCount(), client.game.itemPool().freeCount(),
                         client.game.giftPool().freeCount()),
              std::tuple(channelUser::poolSize, itemInfo::poolSize, giftInfo::poolSize));

    freeBuffersGameClient(client);
    freeBuffersGameClient(client);
    EXPECT_FALSE(fresh.channelUserArray || fresh.itemArray);
    EXPECT_TRUE(fresh.freeChannelUsers.empty() && fresh.freeItems.empty());
    // The shutdown gives up the channel user and item pools only. The gift pool stays whole, also
    // after the second call.
    EXPECT_EQ(client.game.giftPool().freeCount(), giftInfo::poolSize);
    const CMessengerClient& messengerClient = client.messenger;
    EXPECT_FALSE(messengerClient.friendArray || messengerClient.clanMemberArray ||
                 messengerClient.mailArray || messengerClient.boardArray ||
                 messengerClient.joinRequestArray || messengerClient.clanEntryArray);
    EXPECT_TRUE(messengerClient.mailFree.empty() && messengerClient.joinRequestFree.empty());
}

TEST_F(Logon, TheMessengerIsTornDownWithItsStoresWhetherOrNotItStillHasANetClient) {
    join();
    // Gives the store an entry, so the teardown runs on a messenger that is joined and not empty.
    ASSERT_TRUE(addFriend(client.messenger, {.userIndex = 7, .name = u"ann"}));
    destroyMessenger(client.messenger);
    EXPECT_FALSE(client.messenger.messengerNetClient);

    constructMessenger(client.messenger);
    ASSERT_TRUE(client.messenger.messengerNetClient);
    // Releases the net client ahead of the teardown, which then has to cope with a messenger that
    // no longer has one.
    releaseNetClient(client.messenger.messengerNetClient);
    destroyMessenger(client.messenger);
    EXPECT_FALSE(client.messenger.messengerNetClient);
    // Builds the messenger once more, so the fixture's client is left in a constructed state.
    constructMessenger(client.messenger);
}

TEST_F(Logon, TheContainerIsBuiltFieldByFieldInMemoryThatIsNotCleared) {
    auto& fresh = *static_cast<GameClient*>(clientNew(sizeof(GameClient)));
    // The pattern shows which fields the constructor writes: an untouched 32-bit field still reads
    // 0xabababab, while cleared memory would hide a missing assignment.
    std::memset(static_cast<void*>(&fresh), 0xab, sizeof fresh);
    constructMessengerClient(fresh);

    EXPECT_TRUE(fresh.constructed);
    EXPECT_EQ(fresh.lastSignalTime, fresh.lastPositionTime);
    for (const cstring* text :
         {&fresh.spareText, &fresh.account, &fresh.password, &fresh.firstText, &fresh.secondText})
        EXPECT_TRUE(text->empty());
    const CMessengerClient& built = fresh.messenger;
    EXPECT_EQ(built.hasClan, ClanStanding::None);
    EXPECT_EQ(built.spareIndex, -1);
    EXPECT_EQ(built.mailSequence, 0);
    EXPECT_EQ(built.p2pMember, 0);
    EXPECT_EQ(built.ownClanRank, 0);
    // The last element is checked, here and in the rank tables, to show that the whole array was
    // filled and not just its beginning.
    EXPECT_EQ(built.sizeKeys[99], 0.0f);
    EXPECT_TRUE(built.messengerNetClient);
    EXPECT_EQ(built.proxy.signature, 1u);
    EXPECT_EQ(built.friends.size(), 0u);
    EXPECT_EQ(built.clanEntryFree.size(), clanListEntry::poolSize);
    EXPECT_EQ(built.clanRankTable[99].name.view(), u"");
    // The page shows ten mails; the constructor gives the other five only their empty text.
    EXPECT_EQ(built.mailPage[9].mailId, 0u);
    EXPECT_EQ(built.mailPage[10].mailId, 0xababababu);
    EXPECT_TRUE(built.mailPage[14].sender.empty());

    // The game client's listed fields get their first values, the others keep what the memory held.
    const CGameClient& gameClientPart = fresh.game;
    EXPECT_EQ(std::tuple(gameClientPart.spareWord, gameClientPart.spareByte, gameClientPart.racing,
                         gameClientPart.spareCount, gameClientPart.spareFlag),
              std::tuple(uint16_t{0}, uint8_t{0}, false, 0, false));
    EXPECT_EQ(std::tuple(gameClientPart.timeOffset, gameClientPart.inRoom, gameClientPart.roomOption,
                         gameClientPart.deferredStep, gameClientPart.ownPoints),
              std::tuple(0, 0u, uint8_t{0}, 0u, 0));
    EXPECT_EQ(std::tuple(gameClientPart.nation, gameClientPart.roomNumber, gameClientPart.roomPageCount,
                         gameClientPart.rankCount, gameClientPart.rankPage),
              std::tuple(nowhere, uint16_t{0xffff}, uint16_t{1}, 10u, 0u));
    // These three are not set by the constructor and still show the fill pattern, so code must not
    // read them before something assigns them.
    EXPECT_EQ(std::tuple(gameClientPart.hostId, gameClientPart.groupHostId, gameClientPart.serverPort),
              std::tuple(0xababababu, int32_t(0xabababab), uint16_t{0xabab}));
    EXPECT_TRUE(gameClientPart.endpoints.empty() && gameClientPart.avatars.empty() &&
                gameClientPart.channels.empty());
    EXPECT_TRUE(gameClientPart.channelUsers.empty() && gameClientPart.lobbyMembers.empty() &&
                gameClientPart.gifts.empty());
    EXPECT_EQ(gameClientPart.freeGifts.size(), giftInfo::poolSize);
    EXPECT_EQ(
        std::tuple(gameClientPart.topRanks[9].table.address, gameClientPart.extraRanks[2].table.address),
        std::tuple(Address{0x9bb6b8}, Address{0x9bb6b8}));
    EXPECT_TRUE(gameClientPart.serverHost.empty() && gameClientPart.country == u"Holland");
    EXPECT_EQ(gameClientPart.stub.table, Address{0x6c15dc});

    // The object was built by a function in raw memory, so it is taken down by the matching
    // function before the memory goes back to the client's allocator.
    destroyMessengerClient(fresh);
    EXPECT_FALSE(fresh.messenger.messengerNetClient);
    clientDelete(&fresh);
}

TEST_F(Logon, AProxyOfAnotherGeneratorVersionIsReported) {
    // The client's own proxies carry signature 1, as the container test shows, so 2 is a mismatch.
    // It is only reported in the log.
    Tolva::IRmiProxy proxy{.signature = 2};
    checkProxySignature(proxy);
    EXPECT_NE(logText().find("TolvaNet: TIDL compiler is incompatible to this version!"), std::string::npos);
}

TEST_F(Logon, GoesFromServerToServerAndNeverTracesThePassword) {
    setTraceHook([](const char* pattern, va_list values) { traced += formatV(pattern, values); });
    // The three servers share one list, so the counts awaited below are totals over all of them.
    note(session, CLSS::Logon_CLSS);
    note(game, CLGS::CL2GS_Test, CLGS::Logon_CLGS);
    note(messenger, CLMS::Logon_CLMS);

    setLogin(client, "ann", "wrong");
    runUntil([&] { return heard.size() == 1; });
    // The server never answers the first logon, yet a second setLogin sends a new request with the
    // new password.
    setLogin(client, "ann", "open sesame");
    runUntil([&] { return heard.size() == 2; });
    // Joining the game server yields two requests, the test and then the logon, which takes the
    // count from 2 to 4.
    connectGameServer(client, u"127.0.0.1", game.server().port());
    runUntil([&] { return heard.size() == 4; });
    messengerLoggedIn(client);
    runUntil([&] { return heard.size() == 5; });
    *loginProgress = LoginProgress::DuplicateLogin;
    // The duplicate login state makes the client send the messenger logon again, which is the
    // sixth request.
    runUntil([&] { return heard.size() == 6; });

    EXPECT_EQ(heard, (Texts{R"(Logon_CLSS "ann" "wrong")", R"(Logon_CLSS "ann" "open sesame")", "CL2GS_Test",
                            R"(Logon_CLGS "ann" "open sesame" 20070204)", R"(Logon_CLMS "ann" "open sesame")",
                            R"(Logon_CLMS "ann" "open sesame")"}));
    // Finding the account name proves that the hook received the logon traces. Without this check
    // the missing password would prove nothing.
    EXPECT_NE(traced.find("ann"), traced.npos);
    EXPECT_EQ(traced.find("sesame"), traced.npos);
    EXPECT_EQ(notices(), Texts{});
}

TEST_F(Logon, ServerThatIsDownIsTriedAgainWithoutANoticeAndJoinedWhenItComesUp) {
    // Port 0 lets the system pick a free port. The temporary socket closes at the end of the
    // statement, which leaves a port number that nobody listens on.
    const uint16_t port = os::Socket::listenTcp({os::loopbackAddress, 0}).localEndpoint().port;
    writeSetting("Connection", "session_port", std::to_string(port));
    EXPECT_TRUE(setLogin(client, "ann", "secret"));
    // The first and last match differ only when the message is there at least twice, so this waits
    // for a second failed attempt. With no match both are npos and the wait goes on.
    runUntil([&] { return logText().find("could not join") != logText().rfind("could not join"); });
    EXPECT_EQ(notices(), Texts{});

    note(session, CLSS::Logon_CLSS);
    // Opens the very port the client keeps trying, so the next attempt succeeds without another
    // setLogin.
    ASSERT_TRUE(session.server().listen(port));
    runUntil([&] { return !heard.empty(); });
}

TEST_F(Logon, MessengerThatIsDownIsTriedAgainWithoutANoticeAndJoinedWhenItComesUp) {
    const uint16_t port = os::Socket::listenTcp({os::loopbackAddress, 0}).localEndpoint().port;
    writeSetting("Connection", "messenger_port", std::to_string(port));
    setLanguageText(TextId::MessengerUnreachable, "no messenger");
    // Returns true although nothing listens: the attempt has started, and its failure shows up
    // only in later frames.
    ASSERT_TRUE(connectMessenger(client));
    runUntil([&] { return logText().find("could not join") != logText().rfind("could not join"); });
    EXPECT_EQ(notices(), Texts{});

    note(messenger, CLMS::Logon_CLMS);
    ASSERT_TRUE(messenger.server().listen(port));
    runUntil([&] { return !heard.empty(); });
    EXPECT_TRUE(client.messenger.messengerJoined);
}

TEST_F(Logon, HostNameTooLongForItsFieldFailsInsteadOfBeingCut) {
    setLanguageText(TextId::MessengerUnreachable, "no messenger");
    for (const char* key : {"session_ip", "messenger_ip"})
        writeSetting("Connection", key, std::string(30, 'h'));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(setLogin(client, "ann", "secret"));
    // The two failures are reported differently: the session one goes to stderr while setLogin
    // still returns true, the messenger one opens a notice and returns false.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Error] Server Maintenance In Progress\n Please log in later.\n");
    EXPECT_FALSE(connectMessenger(client));
    EXPECT_EQ(notices(), Texts{"no messenger"});
    // The field stays empty, so no shortened host name is left that could be connected to by
    // mistake.
    EXPECT_TRUE(client.session.server.host.empty());

    // The session connection counts as started: the next logon is sent without connecting.
    note(session, CLSS::Logon_CLSS);
    EXPECT_TRUE(setLogin(client, "ann", "secret"));
    EXPECT_TRUE(client.sessionStarted);
    EXPECT_EQ(countOf(logText(), "own_net: Connect"), 0);
}

TEST_F(Logon, AGameConnectionThatCannotStartEndsTheGame) {
    // Takes the net client away so that the connection cannot start. It is put back right after
    // the call, because the fixture's client is still in use.
    const Ptr32<Tolva::CNetClient> kept = std::exchange(client.game.netClient, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(connectGameServer(client, u"127.0.0.1", game.server().port()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warnning] Not connect GameServer.\n\n");
    client.game.netClient = kept;

    bool quit = false;
    // Drains the whole queue, since the quit message may stand behind others. Removing it also
    // keeps it from reaching a later test.
    for (MSG message{}; PeekMessageA(message, HWND::none, 0, 0, PM_REMOVE);)
        quit |= message.message == WM_QUIT;
    EXPECT_TRUE(quit);
}

TEST_F(Logon, LostGameConnectionStartsAgainFromTheSessionServer) {
    note(session, CLSS::Logon_CLSS);
    setLogin(client, "ann", "secret");
    runUntil([&] { return !heard.empty(); });
    // Joining empties `heard`, so the wait after the disconnect can only end with a new session
    // logon.
    join();
    app().loggedOn = app().pending.quickJoin = true;
    client.game.channel = 2;

    // The server cuts the connection, so the client sees a loss that it did not ask for.
    game.server().disconnect(idAtGame);
    runUntil([&] { return !heard.empty(); });
    EXPECT_EQ(notices(), Texts{"Connection lost, trying to reconnect..."});

    // The session server answers nothing, so the test itself takes the step to the game server
    // that would follow a logon.
    connectGameServer(client, u"127.0.0.1", game.server().port());
    runUntil([&] { return client.game.joined; });
    EXPECT_EQ(notices(), Texts{"Reconnected to server!"});
}

TEST_F(Logon, EverySessionLogonConnectsTheGameServerAnewEvenInARoom) {
    join();
    const HostId before = idAtGame;
    client.game.inRoom = 7;
    note(game, CLGS::CL2GS_Test, CLGS::Logon_CLGS);
    connectGameServer(client, u"127.0.0.1", game.server().port());
    runUntil([&] { return heard.size() == 2; });
    // No setLogin came before, so the account and password are empty.
    EXPECT_EQ(sent(), (Texts{"CL2GS_Test", R"(Logon_CLGS "" "" 20070204)"}));
    // Must stay after sent(): idAtGame changes only when the marker request of sent() arrives over
    // the new connection.
    EXPECT_NE(idAtGame, before);
}

TEST_F(Logon, RoomListIsRefreshedEveryFiveSecondsUnlessAChannelChangeIsOut) {
    join();
    note(game, CLGS::Channel_Total_RoomNumber, CLGS::Room_List, CLGS::Channel_List);
    lobby().mainMenu = MainMenu::RoomList;
    client.game.channel = 1;
    *slotGetTickCount = 0;
    // Sets the clock, runs one connection frame and collects its requests, in that order. The last
    // refresh counts as time 0, so 4999 is too early and 5000 is due.
    const auto at = [&](uint32_t time) { return freezeClock(time), gameConnectionFrame(client), sent(); };

    EXPECT_EQ(at(4999), Texts{});
    EXPECT_EQ(at(5000), (Texts{"Channel_Total_RoomNumber", "Room_List 0 1", "Channel_List"}));
    app().pending.channelChange = true;
    // Fifteen seconds have gone by since the last refresh, so only the pending channel change
    // holds the requests back.
    EXPECT_EQ(at(20'000), Texts{});
}

TEST_F(Logon, OwnAddressIsTheHostsFirstInNetworkOrderAndLeavesTheRestOfTheRecord) {
    const std::optional<uint32_t> own = os::resolveHost(os::hostName());
    ASSERT_TRUE(own);
    // Every field but the address starts with a value other than zero, so the checks below can
    // tell what was written from what was left.
    client.localAddress = {.family = 7, .port = 0x1234, .address = 0, .padding = {9, 9, 9, 9, 9, 9, 9, 9}};
    testing::internal::CaptureStdout();
    localAddress(client);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const auto bytes = std::bit_cast<std::array<uint8_t, 16>>(client.localAddress);
    EXPECT_EQ((std::array<uint8_t, 4>{bytes[4], bytes[5], bytes[6], bytes[7]}),
              (std::array{uint8_t(*own >> 24), uint8_t(*own >> 16), uint8_t(*own >> 8), uint8_t(*own)}));
    EXPECT_EQ(client.localAddress.family, PeerAddress::internetFamily);
    EXPECT_EQ(client.localAddress.port, 0);
    EXPECT_EQ(client.localAddress.padding, (std::array<uint8_t, 8>{9, 9, 9, 9, 9, 9, 9, 9}));
}

}  // namespace
}  // namespace vantorel::test
