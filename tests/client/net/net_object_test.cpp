/*
 * Drives a client connection against a scripted server, from the bytes on the wire to the handlers
 * of the game. Tests put their own handlers into the slots of a stub, let the server send raw
 * messages, and compare the shared events list with what should have got through. Messages from
 * the server and from peers go to separate stubs, so the sender decides which handlers a message
 * can reach. Other tests cover releasing and destroying the client, extension messages, pings
 * without frames, and the way back after a lost connection.
 */
#include "client/engine/ui/popup_entries.h"
#include "client/host/heap.h"
#include "client/host/patches.h"
#include "client/net/client_reports.h"
#include "client/net/net_object.h"
#include "client/net/reconnect.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/peers.h"
#include "client/net/rmi/session_server.h"
#include "client/net/rmi_handler.h"
#include "client/net/stubs.h"
#include "client/state/app.h"
#include "client/state/lobby.h"
#include "client/state/popups.h"
#include "support/client.h"
#include "support/connection_rig.h"
#include "wire/messages.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr HostId peer = 5;

struct NetObject : testing::Test, test::ConnectionRig {
    // Puts the handler into the slot that belongs to this message, behind a wrapper that reads the
    // arguments. Handler and message are both template arguments, so a pair that does not match
    // fails to compile.
    template <const auto& rmi, auto handler>
    static void handle(Tolva::IRmiStub& stub) {
        test::divert(stub.table, typename HandlerOf<rmi>::Slot(), HandlerOf<rmi>::template call<handler>);
    }

    void sendAsPeer(const char* message) {
        server.sendMessage(wire::encode(wire::RelayedUnreliable{peer, hex(message)}));
    }
};

void changeMap(CGameClient& game, uint8_t map) {
    NetObject::events.push_back(format("map %u", map));
    hideMember(game);
}

void udpChat(CGameClient&, HostId sender, const cstring& text, uint32_t colour) {
    NetObject::events.push_back(format("%u says %s in %u", sender, text.utf8().c_str(), colour));
}

void addItems(CGameClient&, const ClientVector<itemInfo>& items) {
    NetObject::events.push_back(format("%u items", items.size()));
}

// Releases the connection while one of its messages is still being handled, which is the hard case
// for the code that delivers messages.
bool forcedClose(CGameClient& game, uint16_t) {
    NetObject::events.push_back("closed");
    releaseNetClient(game.netClient);
    return false;
}

void kickedRoom(CGameClient& game, RmiResult) {
    game.inRoom = 0;
}

// Turns a failure to compile into a value, so that the assertions below can check that wrong pairs
// are refused: an argument of another width, or a handler for another connection.
template <const auto& rmi, auto handler>
concept Handles = requires {
    handlerRow<rmi, handler>();
};
static_assert(Handles<GSCL::Change_Map, changeMap> && Handles<CLPE::UDP_Chat, udpChat>);
static_assert(!Handles<GSCL::Change_Map, kickedRoom>, "another width");
static_assert(!Handles<SSCL::Forced_Close, forcedClose>, "another connection");

TEST_F(NetObject, SendsTheSessionLogonAsOneFrame) {
    // Without a connection the send fails and says so, and nothing is kept for later: the frame
    // checked below comes from the second call.
    EXPECT_FALSE(CLSS::Logon_CLSS.send(all.session.proxy, u"ab", u"c"));
    all.session.server.host = "127.0.0.1";
    all.session.server.port = server.port();
    ASSERT_TRUE(connectToServer(all.session));
    const Bytes request = server.greet();
    // The session server expects the game's protocol id with 5 added to its first word.
    EXPECT_EQ(wire::decode<wire::ConnectRequest>(request)->protocol.words[0], gameProtocolId.words[0] + 5);
    server.welcome();
    awaitEvents(1);

    EXPECT_TRUE(CLSS::Logon_CLSS.send(all.session.proxy, u"ab", u"c"));
    // After the marker 13 57 come the size of the length, the length of 15 (0f) and the message:
    // kind 01, the id 04b1, and the two wide texts.
    EXPECT_EQ(server.nextFrame(), hex("13 57 01 0f 01 b1 04 02 01 02 61 00 62 00 02 01 01 63 00"));
}

TEST_F(NetObject, DeliversInOrderAndSkipsWhatItCannotTrust) {
    handle<GSCL::Change_Map, changeMap>(all.game.stub);
    handle<GSCL::Add_Items, addItems>(all.game.stub);
    handle<GSCL::Forced_Close, forcedClose>(all.game.stub);
    handle<CLPE::UDP_Chat, udpChat>(all.game.peerStub);
    join(all.game.netClient);

    server.introduce(20, peer);
    server.sendMessage(hex("01 8a05 09"));
    // The id 05ac is 1452, which has a handler in the server's stub only. Sent by a peer it must
    // not reach that handler, and the log names it as not handled.
    sendAsPeer("01 ac05 0000");                   // Forced_Close, forged.
    server.sendMessage(hex("01 7b05 ffff0f00"));  // A million items in no bytes.
    server.sendMessage(hex("01 aa05"));           // A gap in the ids.
    server.sendMessage(hex("01 8a05"));           // Short: no map to change to.
    sendAsPeer("01 550b 0201026800 6900 03000000");
    // The close comes last, so "left 11" ends the list and no message can still be on its way when
    // the events are compared.
    server.close();
    awaitEvents(5);

    EXPECT_THAT(events, ElementsAre("joined 0", "5 joined 20, now 1", "map 9", "5 says hi in 3", "left 11"));
    EXPECT_THAT(test::logText(), HasSubstr("own_net: RMI 1452 from 5 not handled"));
    EXPECT_THAT(test::logText(), HasSubstr("own_net: RMI 1450 from 1 not handled"));
    EXPECT_THAT(test::logText(), HasSubstr("Change_Map from 1 dropped: cut short"));
}

TEST_F(NetObject, AHandlerMayReleaseItsOwnClient) {
    handle<GSCL::Change_Map, changeMap>(all.game.stub);
    handle<GSCL::Forced_Close, forcedClose>(all.game.stub);
    join(all.game.netClient);
    const size_t blocks = gameHeapUse().blocks;

    // Two frames in one send: the first releases the client while the second is already waiting.
    // The map change must not be delivered, so "closed" is the last event.
    server.sendRaw(hex("1357 0105 01 ac05 0000  1357 0104 01 8a05 09"));
    awaitEvents(2);
    EXPECT_THAT(events, ElementsAre("joined 0", "closed"));
    // One block fewer than before: the release frees the client's block and leaves no other
    // behind.
    EXPECT_EQ(gameHeapUse().blocks, blocks - 1);
    EXPECT_FALSE(CLGS::Leave_Room.send(all.game.proxy));

    // The stub outlives its client. A message handed to it directly, here without the leading kind
    // byte, still reaches the handler.
    Tolva::CReceivedMessage late{.message = Tolva::CMessage(hex("8a05 04")), .sender = serverHost};
    EXPECT_TRUE(processReceivedMessage(all.game.stub, late, 0));
    EXPECT_EQ(events.back(), "map 4");
}

TEST_F(NetObject, ExtensionMessagesComeFromTheServerAndGoBackToIt) {
    const ExtensionHandler previous = setExtensionHandler(
        [](uint16_t id, ByteSpan body) { events.push_back(format("%x with %zu", id, body.size())); });
    join(all.game.netClient);
    // Being joined is not enough: sending works only after the server itself has sent an extension
    // message, and a peer's message does not count.
    EXPECT_FALSE(sendGameExtension(0xfcd7, {}));

    server.introduce(20, peer);
    sendAsPeer("01 d0fc");
    // The ids run from fcd0 to fce3, both included. fccf and fce4 lie just outside and must not
    // reach the handler.
    for (const char* message : {"01 cffc", "01 e4fc", "01 d0fc aabb", "01 e3fc"})
        server.sendMessage(hex(message));
    awaitEvents(4);
    EXPECT_THAT(std::span(events).subspan(2), ElementsAre("fcd0 with 2", "fce3 with 0"));

    EXPECT_TRUE(sendGameExtension(0xfcd7, hex("0102")));
    test::repeatUntil([&] { return server.nextMessage() == hex("01 d7fc 0102"); });

    // An empty line is not copied, and a long one only as its first 400 units.
    sendChatCopy(ChatKind::clan, "");
    sendChatCopy(ChatKind::clan, std::string(500, 'a'));
    // The text announces its length in four bytes, and 90010000 is 400.
    Bytes copy = hex("01 d7fc 02 02 04 90010000");
    for (int unit = 0; unit < 400; ++unit)
        copy.insert(copy.end(), {'a', 0});
    Bytes next;
    test::repeatUntil([&] {
        next = server.nextMessage();
        // Stops at the first message with this id, so a copy of the empty line would be found here
        // first and fail the comparison.
        return next.size() >= 3 && next[1] == 0xd7 && next[2] == 0xfc;
    });
    EXPECT_EQ(next, copy);
    releaseNetClient(all.game.netClient);
    EXPECT_FALSE(sendGameExtension(0xfcd7, {}));
    setExtensionHandler(previous);
}

TEST_F(NetObject, KeepsAliveWhileNoFrameRuns) {
    test::ScriptedServer watcher([&] {
        // Frames run only until the join is reported. The two pings awaited below must therefore
        // be sent without any help from the game's loop.
        if (events.empty())
            pump();
    });
    connectTo(all.game.netClient, ServerKind::game, u"127.0.0.1", watcher.port());
    watcher.greet();
    watcher.welcome();
    // Pings are among the routine messages that the scripted server otherwise passes over.
    watcher.keepRoutine = true;
    for (int ping = 0; ping < 2; ++ping)
        EXPECT_TRUE(wire::decode<wire::ServerPing>(watcher.nextMessage()));
}

TEST_F(NetObject, TimingsAnswerBeforeAnythingWasMeasured) {
    Tolva::CNetClient& client = *all.game.netClient;
    EXPECT_EQ(NetClientSlots::recentPing(client, serverHost), -1.0);
    EXPECT_FALSE(NetClientSlots::usesUdp(client, nullptr));
    bool direct = true;
    EXPECT_FALSE(NetClientSlots::usesUdp(client, &direct));
    EXPECT_FALSE(direct);
}

TEST_F(NetObject, AttachesEachOnceAndADestroyThatKeepsTheObjectLetsGoOfEverything) {
    Tolva::CNetClient& client = *all.game.netClient;
    net::NetObject& object = net::NetObject::of(client);
    Tolva::IRmiProxy& proxy = all.game.proxy;
    NetClientSlots::attachProxy(client, proxy);
    EXPECT_EQ(std::ranges::count(object.attachedProxies, &proxy), 1);
    EXPECT_TRUE(NetClientSlots::detachProxy(client, proxy));
    EXPECT_EQ(std::ranges::count(object.attachedProxies, &proxy), 0);
    EXPECT_EQ(proxy.host, nullptr);
    EXPECT_TRUE(NetClientSlots::detachProxy(client, proxy)) << "not attached";

    NetClientSlots::attachProxy(client, proxy);
    // Registered here so that destroy has something to clear; a pointer left behind would lead
    // later code to a destroyed connection.
    net::netRegistry().gameConnection = &object;
    // The 0 asks to keep the memory, which is why the object may still be read in the checks that
    // follow.
    EXPECT_EQ(NetClientSlots::destroy(client, 0), &client);
    EXPECT_EQ(proxy.host, nullptr);
    EXPECT_EQ(all.game.stub.host, nullptr);
    // Only the links from proxy and stub back to the client are cut.
    EXPECT_THAT(object.attachedProxies, testing::Contains(&proxy)) << "the lists keep their entries";
    EXPECT_FALSE(net::netRegistry().objects.contains(&object));
    EXPECT_EQ(net::netRegistry().gameConnection, nullptr);
}

std::vector<std::u16string> openNotices() {
    std::vector<std::u16string> texts;
    for (const auto& popup : popups().slots)
        if (popup.active)
            texts.emplace_back(popup.titleWide.view());
    return texts;
}

TEST_F(NetObject, LosingTheGameServerInARaceLeadsBackThroughTheSessionServer) {
    GameClient* const previous = std::exchange(theGameClient.slot(), &all);
    // Losing the server must also take the player out of the room, and in this test kickedRoom is
    // the handler that clears inRoom.
    handle<GSCL::Kicked_Room, kickedRoom>(all.game.stub);
    all.session.server.host = "127.0.0.1";
    all.session.server.port = server.port();
    all.game.inRoom = 1;
    app().inRace = true;
    initPopups(popups());

    reconnectGameLeft(all.game);
    EXPECT_TRUE(app().inLobby && !app().inRace && !all.game.inRoom);
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
    // The greeting succeeds only if the loss of the game server made the client connect to the
    // session server.
    server.greet();

    reconnectSessionLeft(all.session);  // Part of the same loss: no second notice, no new attempt.
    server.welcome();
    awaitEvents(1);
    reconnectGameJoined();
    // The second call finds the reconnect already finished and must not open another notice.
    reconnectGameJoined();
    EXPECT_THAT(openNotices(),
                ElementsAre(u"Connection lost, trying to reconnect...", u"Reconnected to server!"));
    // The global pointer goes back to its old value, since this fixture's clients do not outlive
    // the test.
    theGameClient.slot() = previous;
}

}  // namespace
}  // namespace vantorel
