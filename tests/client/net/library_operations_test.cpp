/*
 * Calls the client's network functions through their slots, on the client side and the host side,
 * while a scripted server plays the other end of the connection. A test usually joins, lets the
 * server introduce one peer in one group, and then sends crafted replies or reads what the client
 * sent. What the connection reports lands in the shared events list, and awaitEvents counts from
 * the start of that list, so a wait names the total so far and not the number of new events. Many
 * outputs start at a value that the call should replace, which shows whether it wrote them.
 */
#include "client/host/patches.h"
#include "client/net/net_object.h"
#include "support/client.h"
#include "support/connection_rig.h"
#include "support/folders.h"
#include "wire/messages.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Slots = NetClientSlots;
using HostSide = RmiHostSlots;

constexpr HostId peer = 5, group = 20, unknown = 99, self = test::ScriptedServer::clientHost;
constexpr uint32_t loopback = 0x0100007f;  ///< 127.0.0.1 as the library holds it.

/// Bytes in the game heap, where the client's records point.
uint8_t* inArena(ByteSpan bytes) {
    // The caller owns the copy and gives it back with gameDeleteArray once the client no longer
    // reads it.
    uint8_t* copy = gameNewArray<uint8_t>(bytes.size());
    std::ranges::copy(bytes, copy);
    return copy;
}

struct NetOperations : testing::Test, test::ConnectionRig {
    Tolva::CNetClient& client = *all.game.netClient;
    Tolva::IRmiHost& host = *all.game.proxy.host;

    void joinWithPeer() {
        join(&client);
        server.introduce(group, peer);
        // One event is the client's own join and the other is the peer's, so after this both the
        // group and the peer are known to the client.
        awaitEvents(2);
    }

    /// The peer's answer to a ping that it was sent `ago` seconds ago.
    void answerAsPeer(double ago, float applicationValue) {
        // The reply echoes the time at which the ping was supposedly sent. Dating it back by 0.4 s
        // therefore gives a ping of about 0.4 without the test having to wait that long.
        const double asked = Slots::getAbsoluteTime(client) - ago;
        const Bytes reply = wire::encode(wire::PeerPingReply{asked, 0, 0, applicationValue});
        server.sendMessage(wire::encode(wire::RelayedUnreliable{peer, reply}));
    }
};

// Puts code, sender, comment and the size of the attached message into one line of text, so that a
// test can compare content and order in a single list.
void record(const char* kind, const Tolva::ErrorInfo& error) {
    NetOperations::events.push_back(format("%s %u from %u: %s, %d bytes", kind,
                                           static_cast<uint32_t>(error.code), error.remote,
                                           error.comment.utf8().c_str(), error.lastMessage.count));
}

std::vector<HostId> idsOf(const Tolva::HostIdArray& array) {
    return {array.items().begin(), array.items().end()};
}

TEST_F(NetOperations, NameTheHostsThatTheConnectionKnows) {
    EXPECT_EQ(Slots::getLocalHostId(client), noHost);
    joinWithPeer();
    EXPECT_EQ(Slots::getLocalHostId(client), self);
    EXPECT_EQ(HostSide::getLocalHostId(host), self);

    // The same array serves all the cases, so a call has to replace what the one before left in
    // it: the group without members must empty an array that still holds the peer.
    Tolva::HostIdArray out;
    // A group stands for its members, the unknown host is dropped, and the client itself stays in
    // when it is named. The expected list has the server before the peer although the group was
    // named first. The last case passes a count of 1, so only the group is read.
    const std::array remotes{group, serverHost, unknown, self};
    const struct {
        const char* what;
        std::function<void()> ask;
        std::vector<HostId> expected;
    } cases[] = {
        {"members", [&] { Slots::getGroupMembers(client, group, out); }, {peer}},
        {"members of no group", [&] { Slots::getGroupMembers(client, group + 1, out); }, {}},
        {"groups", [&] { Slots::getLocalJoinedGroups(client, out); }, {group}},
        {"destinations",
         [&] { Slots::getHostIdsOfSendDestinations(client, remotes.data(), 4, out); },
         {serverHost, peer, self}},
        {"destinations, host side",
         [&] { HostSide::getHostIdsOfSendDestinations(host, remotes.data(), 1, out); },
         {peer}},
    };
    for (const auto& each : cases) {
        each.ask();
        EXPECT_EQ(idsOf(out), each.expected) << each.what;
    }
}

TEST_F(NetOperations, DescribeAPeerWithTheWordThatTheApplicationGaveIt) {
    joinWithPeer();
    answerAsPeer(0.1, 2.5f);
    // The reply is handled during a pump, so the ping and the value that came with it can be
    // checked only after the ping has turned positive.
    test::repeatUntil([&] { return pump(), Slots::getLastPing(client, peer) > 0; });
    EXPECT_TRUE(Slots::setHostUserData(client, peer, 0xbeef));
    EXPECT_TRUE(Slots::setHostUserData(client, serverHost, 1));
    EXPECT_TRUE(Slots::setHostUserData(client, self, 2));
    // The server and the client itself can carry a word as well as peers, but a host that the
    // connection does not know is refused.
    EXPECT_FALSE(Slots::setHostUserData(client, unknown, 3));

    Tolva::PeerInfo info;
    ASSERT_TRUE(Slots::getPeerInfo(client, peer, info));
    EXPECT_EQ(info.host, peer);
    EXPECT_EQ(info.userData, 0xbeefu);
    EXPECT_THAT(idsOf(info.groups), ElementsAre(group));
    // Only a lower bound holds here, because the time until the client handled the reply adds to
    // the 0.1 s.
    EXPECT_GE(info.recentPing, 0.1);
    EXPECT_EQ(info.applicationValue, 2.5);
    EXPECT_TRUE(info.relayed);
    EXPECT_FALSE(Slots::getPeerInfo(client, unknown, info));
    EXPECT_TRUE(Slots::recreateUdpSocketForPeer(client, peer));
    EXPECT_FALSE(Slots::recreateUdpSocketForPeer(client, unknown));

    Tolva::ClientStats stats;
    Slots::getStats(client, stats);
    EXPECT_EQ(stats.peerCount, 1);
    EXPECT_GT(stats.tcpSentBytes, 0u);
    EXPECT_GT(stats.tcpReceivedBytes, 0u);
    // Everything in this test travels over TCP through the server, so the four UDP figures must
    // add up to zero.
    EXPECT_EQ(stats.udpSentCount + stats.udpReceivedBytes + stats.directPeerCount + stats.serverUdpWorks, 0u);

    // A new connection forgets the words.
    join(&client);
    server.introduce(group, peer);
    // The two events of the first join are still in the list, so the wait is for four.
    awaitEvents(4);
    ASSERT_TRUE(Slots::getPeerInfo(client, peer, info));
    EXPECT_EQ(info.userData, 0u);
}

TEST_F(NetOperations, FollowTheStateAndTheAddressesOfTheConnection) {
    const auto state = [&] {
        // Starts as true so that the false expected below proves that the call wrote its answer.
        bool serverUdp = true;
        const Tolva::ConnectionState answer = Slots::getServerConnectionState(client, &serverUdp);
        EXPECT_FALSE(serverUdp);
        return answer;
    };
    using State = Tolva::ConnectionState;
    EXPECT_EQ(state(), State::disconnected);
    EXPECT_FALSE(HostSide::hasWorker(host));
    EXPECT_EQ(Slots::getServerAddress(client).address, Tolva::AddrPort().address);
    bool behindNat = true;
    // The return value says whether there is an answer at all, and the answer itself goes through
    // the pointer. Without a connection the call fails; once connected it succeeds and writes
    // false.
    EXPECT_FALSE(Slots::isBehindNat(client, &behindNat));

    // Connects step by step instead of through join, because the connecting state is visible only
    // until the server has greeted and welcomed the client.
    connectTo(&client, ServerKind::game, u"127.0.0.1", server.port());
    EXPECT_EQ(state(), State::connecting);
    EXPECT_TRUE(HostSide::hasWorker(host));
    server.greet();
    server.welcome();
    awaitEvents(1);
    EXPECT_EQ(state(), State::connected);
    EXPECT_TRUE(Slots::isBehindNat(client, &behindNat));
    EXPECT_FALSE(behindNat);

    const Tolva::AddrPort none;
    // The far end of the server's socket is the client's own end, which gives the port that the
    // client must report as its local one.
    const uint16_t localPort = server.socket().remoteEndpoint().port;
    const struct {
        const char* what;
        Tolva::AddrPort address;
        uint32_t ip;
        uint32_t port;
    } cases[] = {
        {"server", Slots::getServerAddress(client), loopback, server.port()},
        {"server's TCP", Slots::getServerTcpAddress(client), loopback, server.port()},
        {"local TCP", Slots::getLocalTcpAddress(client), loopback, localPort},
        {"local UDP", Slots::getLocalUdpAddress(client), none.address, none.port},
        {"UDP for a peer", Slots::getLocalUdpAddressForPeer(client, peer), none.address, none.port},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(each.address.address, each.ip) << each.what;
        EXPECT_EQ(each.address.port, each.port) << each.what;
    }
    Tolva::AddrPort internal, external, local;
    // A port that is not the default shows that the failing calls still reset their outputs,
    // instead of leaving them as they were.
    internal.port = 1;
    EXPECT_FALSE(Slots::getPeerUdpAddresses(client, peer, internal, external, local));
    EXPECT_FALSE(Slots::closeUdpSocketForPeer(client, peer, internal, external, local));
    EXPECT_EQ(internal.port, none.port);

    int32_t connections = 0, disconnects = 0, disconnectsBefore = 0;
    // Connections made before this test may be included in these counters, so the first is checked
    // with a lower bound and the second by its difference.
    Slots::getManagerValues(client, &connections, &disconnectsBefore);
    EXPECT_GE(connections, 1);
    Slots::disconnect(client);
    // Read straight after the disconnect, with no pump between: both the counter and the state
    // must change within the call.
    Slots::getManagerValues(client, &connections, &disconnects);
    EXPECT_EQ(disconnects, disconnectsBefore + 1);
    EXPECT_EQ(state(), State::disconnected);
}

TEST_F(NetOperations, TimesAndPingsFollowTheAnswersToPings) {
    joinWithPeer();
    // Before the first reply there is no ping to tell, and a host that exists answers -1 just like
    // one that does not.
    for (const HostId each : {serverHost, peer, group, unknown})
        EXPECT_EQ(Slots::getLastPing(client, each), -1.0) << each;

    const double now = Slots::getAbsoluteTime(client);
    // The server claims that the ping left 0.2 s ago and that its own clock shows now + 1000.
    server.sendMessage(wire::encode(wire::ServerPingReply{now - 0.2, now + 1000}));
    answerAsPeer(0.4, 0);
    test::repeatUntil([&] {
        pump();
        return Slots::getLastPing(client, serverHost) > 0 && Slots::getLastPing(client, peer) > 0;
    });
    // A group has the ping of its only member here, 0.4, and an unknown host still has none. The
    // tolerance of 0.05 covers the time that pumping took.
    const struct {
        HostId host;
        double ping;
    } pings[] = {{serverHost, 0.2}, {peer, 0.4}, {group, 0.4}, {unknown, -1}};
    for (const auto& each : pings) {
        EXPECT_NEAR(Slots::getLastPing(client, each.host), each.ping, 0.05) << each.host;
        EXPECT_EQ(Slots::getLastPing(client, each.host), Slots::recentPing(client, each.host)) << each.host;
    }

    // The server's clock runs 1000 s and half a round trip ahead of ours.
    EXPECT_NEAR(Slots::getServerTimeDiff(client), -1000.1, 0.05);
    const double serverTime = Slots::serverTime(client);
    EXPECT_NEAR(serverTime, Slots::getAbsoluteTime(client) - Slots::getServerTimeDiff(client), 0.01);
    EXPECT_NEAR(Slots::getServerTimeByHost(client, peer), serverTime, 0.01);
    EXPECT_NEAR(Slots::getGroupServerTime(client, group), serverTime, 0.01);
}

TEST_F(NetOperations, CountTheEncryptedMessagesOfEachKnownHost) {
    uint16_t count = 7;
    EXPECT_FALSE(HostSide::nextEncryptCount(host, serverHost, &count));
    joinWithPeer();
    for (const HostId known : {serverHost, self, peer}) {
        // Asking for the next count also advances it, so two calls give 0 and then 1. Each host
        // starts at 0 again, which shows that the counts are kept per host.
        for (const uint16_t expected : {0, 1}) {
            ASSERT_TRUE(HostSide::nextEncryptCount(host, known, &count));
            EXPECT_EQ(count, expected) << known;
        }
        // The decrypt count is different: reading it leaves it alone, and only
        // increaseDecryptCount moves it on, from 0 to 1.
        EXPECT_TRUE(HostSide::getExpectedDecryptCount(host, known, &count));
        EXPECT_EQ(count, 0) << known;
        EXPECT_TRUE(HostSide::increaseDecryptCount(host, known));
        EXPECT_TRUE(HostSide::getExpectedDecryptCount(host, known, &count));
        EXPECT_EQ(count, 1) << known;
        EXPECT_FALSE(HostSide::getCryptSessionKey(host, known));
    }
    // The loop left 1 in count, so it is set to 7 again to show that the refused calls write
    // nothing.
    count = 7;
    EXPECT_FALSE(HostSide::nextEncryptCount(host, unknown, &count));
    EXPECT_FALSE(HostSide::getExpectedDecryptCount(host, unknown, &count));
    EXPECT_FALSE(HostSide::increaseDecryptCount(host, unknown));
    EXPECT_EQ(count, 7);
}

TEST_F(NetOperations, QueuedErrorsAndWarningsReachTheSinkOnTheNextFrame) {
    // Both slots are replaced before the join, so that whatever reaches the sink from then on is
    // recorded as text.
    test::divert(all.game.events.table, EventSlots::error,
                 [](auto&, const Tolva::ErrorInfo& error) { record("error", error); });
    test::divert(all.game.events.table, EventSlots::warning,
                 [](auto&, const Tolva::ErrorInfo& error) { record("warning", error); });
    join(&client);
    EXPECT_EQ(HostSide::getEventSink(host), &all.game.events);

    Tolva::ErrorInfo error{.code = wire::ErrorType::invalidPacketFormat, .remote = peer, .comment = u"bad"};
    error.lastMessage.append(hex("0102"));
    HostSide::enqueError(host, error);
    HostSide::enqueWarning(host, {.code = wire::ErrorType::sendQueueTooLong, .remote = serverHost});
    Ptr32<Tolva::SharedBlock> shared;
    sharedInit(shared, new (operatorNew(sizeof(Tolva::ErrorInfo)))
                           Tolva::ErrorInfo{.code = wire::ErrorType::unexpected});
    // This extra reference is the one that showError uses up. The test's own reference must
    // remain, which keeps the block readable for the check below and leaves the release at the end
    // to the test.
    ++shared->references;
    HostSlots<Tolva::CNetClient>::showError(client, shared);
    EXPECT_EQ(shared->references, 1);
    // Only the join is in the list: none of the three calls may run the sink directly, since
    // delivery belongs to a later frame.
    EXPECT_EQ(events.size(), 1u);

    awaitEvents(4);
    // Errors and warnings come out in the order in which they were queued, although they go to
    // different slots. The two bytes are the message attached to the first error.
    EXPECT_THAT(events, ElementsAre("joined 0", "error 31 from 5: bad, 2 bytes",
                                    "warning 37 from 1: , 0 bytes", "error 1 from 0: , 0 bytes"));
    sharedRelease(shared);
}

TEST_F(NetOperations, SendFragmentsAndUserMessages) {
    joinWithPeer();
    Tolva::SendFragments fragments;
    // The two pieces, of 3 and 2 bytes, must arrive as one message of 5 bytes with nothing between
    // them.
    const std::array pieces{Tolva::SendFragment{inArena(hex("01 3412")), 3},
                            Tolva::SendFragment{inArena(hex("aabb")), 2}};
    fragments.assign(pieces);
    EXPECT_TRUE(HostSide::routeAndSend(host, fragments, {}, &serverHost, 1));
    EXPECT_EQ(server.nextMessage(), hex("01 3412 aabb"));
    // With a count of 0 there is nobody to send to, and the call reports that as a failure.
    EXPECT_FALSE(HostSide::routeAndSend(host, fragments, {}, &serverHost, 0));

    uint8_t* payload = inArena(hex("aabbcc"));
    EXPECT_TRUE(Slots::sendUserMessage(client, &serverHost, 1, *reliableContext, payload, 3));
    // The byte 02 marks a user message, 01 says that its length takes one byte, and 03 is that
    // length.
    EXPECT_EQ(server.nextMessage(), hex("02 0103 aabbcc"));
    // No direct path to the peer exists here, so the message goes to the server inside a relay
    // request, packed exactly as it was for the server.
    EXPECT_TRUE(Slots::sendUserMessage(client, &peer, 1, *unreliableContext, payload, 3));
    const Bytes request = server.nextMessage();
    const auto relayed = wire::decode<wire::UnreliableRelayRequest>(request);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(Bytes(relayed->message.begin(), relayed->message.end()), hex("02 0103 aabbcc"));
    EXPECT_FALSE(Slots::sendUserMessage(client, &serverHost, 1, *reliableContext, payload, -1));

    // The fragments only point at these bytes, so they are freed after the last send that uses
    // them.
    for (const auto& piece : pieces)
        gameDeleteArray(const_cast<uint8_t*>(piece.data.get()));
    gameDeleteArray(payload);
}

TEST_F(NetOperations, KeepTheApplicationsSettingsAndTellTheFixedOnes) {
    joinWithPeer();
    Slots::setApplicationValue(client, 2.5);
    EXPECT_EQ(HostSide::applicationValue(host), 2.5);
    Slots::setPingFrequencyFactor(client, 2);
    // A factor of 0 is refused with a line in the log, and the 2 set before stays in force.
    Slots::setPingFrequencyFactor(client, 0);
    EXPECT_EQ(net::NetObject::of(client).pingFrequencyFactor, 2);
    EXPECT_THAT(test::logText(), HasSubstr("TolvaNet: Invalid parameter!"));

    EXPECT_EQ(Slots::getInternalVersion(client), 0x30069u);
    EXPECT_EQ(Slots::getMessageMaxLength(client), 65536);
    EXPECT_EQ(HostSide::getMessageMaxLength(host), 65536);
    EXPECT_EQ(Slots::getMeasuredSendSpeed(client), 0);
    for (const cstring& text :
         {Slots::getDiagnosticText(client), Slots::getNatDeviceName(client), Slots::getReservedText(client)})
        EXPECT_EQ(text.view(), u"");
    EXPECT_EQ(Slots::createVizAgent(client, u"127.0.0.1", 1, u"viz"), nullptr);
    uint16_t word = 1;
    uint8_t byte = 1;
    Slots::getOptionBytes(client, &word, &byte);
    // Both outputs started at 1, so a sum of 0 means that the call wrote each of them.
    EXPECT_EQ(word + byte, 0);

    const test::TemporaryFolder folder;
    const std::string file = folder / "net.log";
    EXPECT_TRUE(Slots::dumpLogToFile(client, std::u16string(wideString(file).view()).c_str()));
    // The file holds just the byte order mark of little-endian UTF-16 and no log lines.
    EXPECT_EQ(test::textOf(file), "\xff\xfe");

    Slots::testFailure(client, 2);
    Slots::testFailure(client, 1);
    // Joining gave two events; the third is the loss of the connection that the test failures
    // bring about.
    awaitEvents(3);
    EXPECT_EQ(events.back(), "left 11");
}

}  // namespace
}  // namespace vantorel
