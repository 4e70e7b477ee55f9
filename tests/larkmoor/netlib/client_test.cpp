/*
 * Tests the client against a scripted server that the test itself plays. ScriptedRig joins the
 * two: the test sends encoded wire messages, settle or await lets the client handle them, and what
 * the application would see is collected in lists such as events, heard and errors. The Handshake
 * and Stream tests make a rig for each case, while the Worker tests build a worker by hand and
 * feed it without any connection. Whoever reaches into CNetClientImpl takes its main lock first as
 * a rule, and errors raised on the client under that lock are delivered by a later FrameMove.
 */
#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/client/net_core.h"
#include "larkmoor/netlib/client/worker.h"
#include "os/clock.h"
#include "os/files.h"
#include "support/folders.h"
#include "support/library_rig.h"
#include "wire/envelope.h"
#include "wire/library_rmis.h"
#include "wire/udp_messages.h"

#include <gmock/gmock.h>

#include <thread>

namespace vantorel::larkmoor::Tolva {
namespace {

using namespace testing;
using namespace wire::TolvaC2S;
using namespace wire::TolvaS2C;
using wire::encode;

constexpr HostID group = 20;
constexpr HostID peer = 5;
constexpr Rmi<int16_t, String> greeting{3001, "greeting"};

Bytes userMessage(std::string_view text) {
    return encode(wire::PayloadMessage<wire::MessageType::user>{asBytes(text)});
}

Bytes followedBy(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

auto throwsText(const char* start) {
    return ThrowsMessage<Exception>(StartsWith(start));
}

class Client : public Test, public ScriptedRig {
protected:
    // Joins and brings in one peer through a common group. The events of the joining are thrown
    // away, so that a test sees only what it causes itself.
    void joinWithPeer() {
        join();
        server.introduce(group, peer);
        settle();
        events.clear();
    }
    // The peer's messages come wrapped in a relay message from the server, so no UDP socket is
    // needed to speak as the peer.
    void sendFromPeer(const Bytes& message) { send(wire::RelayedUnreliable{peer, message}); }
};

TEST_F(Client, RefusesBadParametersAndChangesWhileConnected) {
    EXPECT_EQ(client->GetServerTime(), 0);
    for (const ConnectionParam& bad :
         {ConnectionParam{"0.0.0.0", 1}, {"255.255.255.255", 1}, {"host", 0}, {"host", 65535}})
        EXPECT_THAT([&] { client->Connect(bad); }, throwsText(ErrorTypeText(ErrorType_UnknownAddress)));
    for (const auto& [first, last] : {std::pair<RmiID, RmiID>(2990, 2999), {3011, 3020}, {63990, 64005}}) {
        IRmiProxy touching(first, last);
        EXPECT_THAT([&] { client->AttachProxy(&touching); }, throwsText("Duplicated RMI ID"));
    }
    // The library's own stubs hold the ids of the server's and the peers' families.
    for (const auto& [first, last] : {std::pair<RmiID, RmiID>(64490, 64500), {65003, 65010}}) {
        IRmiStub touching(first, last);
        EXPECT_THAT([&] { client->AttachStub(&touching); }, throwsText("Duplicated RMI ID"));
    }
    // Without a connection a send is turned down by its return value and does not throw.
    EXPECT_FALSE(say(serverHost, "too early"));

    join();
    EXPECT_THAT([&] { connect(1); }, throwsText("Wrong state(Connected)!"));
    // While the client is connected its proxies cannot be taken away.
    EXPECT_THAT([&] { client->DetachProxy(&proxy); }, throwsText("Already async callback"));
    EXPECT_THAT(
        [&] {
            say(serverHost, "", {Reliability::unreliable, MessagePriority::ring1});
        },
        throwsText("RMI messaging cannot"));
    // The same priority that was refused for an unreliable send is accepted with this reliability.
    EXPECT_TRUE(say(serverHost, "", {Reliability::neverEncrypted, MessagePriority::ring1}));
}

TEST_F(Client, QueuesAnErrorWhereTheCoreWouldHandItStraightToTheSink) {
    {
        // As the pipeline does, under the main lock.
        const CriticalSectionLock lock(client->GetCriticalSection());
        CNetCoreImpl& core = static_cast<CNetClientImpl&>(*client);
        // The qualified name goes past the client's own ShowError to the core's, which calls the
        // sink at once: the error is there before the lock is released.
        core.CNetCoreImpl::ShowError(ErrorInfoPtr::From(ErrorType_EncryptionFailed, serverHost));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].m_errorType, ErrorType_EncryptionFailed);
    }
    // The queued event holds the record itself, not a copy of it, until the event has been delivered.
    const ErrorInfoPtr queued = ErrorInfoPtr::From(ErrorType_DecryptionFailed, serverHost);
    {
        const CriticalSectionLock lock(client->GetCriticalSection());
        client->ShowError(queued);
        EXPECT_EQ(errors.size(), 1u);
        // One holder is this test and the other the queued event. The error list has not grown,
        // since nothing is delivered until FrameMove.
        EXPECT_EQ(queued.GetHolderCount(), 2);
    }
    client->FrameMove();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].m_errorType, ErrorType_DecryptionFailed);
    // With the event delivered the queue has let go of the record, and only the test still holds
    // it.
    EXPECT_EQ(queued.GetHolderCount(), 1);
}

TEST_F(Client, HoldsItsTcpLayerPeersAndGroupsFromConnectUntilCleanup) {
    auto& impl = static_cast<CNetClientImpl&>(*client);
    // Reads all four under one lock, so that they belong to the same moment.
    const auto held = [&] {
        const CriticalSectionLock lock(impl.GetCriticalSection());
        return std::tuple(impl.m_tcpLayer != nullptr, impl.m_remotePeers.GetCount(), impl.m_groups.GetCount(),
                          impl.m_recycledUdpSockets.GetCount());
    };
    EXPECT_EQ(held(), std::tuple(false, 0, 0, 0));
    EXPECT_EQ(client->GetLocalTcpAddress(), AddrPort());
    joinWithPeer();
    EXPECT_EQ(held(), std::tuple(true, 1, 1, 0));
    EXPECT_NE(client->GetLocalTcpAddress(), AddrPort());
    client->Disconnect(0, {});
    EXPECT_EQ(held(), std::tuple(false, 0, 0, 0));
    EXPECT_EQ(client->GetServerTcpAddress(), AddrPort());
    // Sends find no connection to go on.
    CNetCoreImpl& core = impl;
    // A send after the disconnect has to fail by its return value, although the TCP layer that it
    // would use is gone.
    EXPECT_FALSE(core.RouteAndSend(std::array{serverHost}, ReliableSend, userMessage("late")));
}

TEST_F(Client, ConnectsByNameLeavesGracefullyAndConnectsAgain) {
    auto& impl = static_cast<CNetClientImpl&>(*client);
    const auto listed = [&] {
        const CriticalSectionLock lock(impl.GetCriticalSection());
        return impl.GetListOwner() == &impl.m_manager->m_clients;
    };
    EXPECT_FALSE(listed());
    // A host name of nothing but blanks still reaches the rig's server, as the greeting below
    // shows.
    client->Connect({"  ", server.port(), {{1, 2, 3, 4}}, {9}});
    // A connecting client is one of the manager's clients until its disconnecting turn.
    EXPECT_TRUE(listed());
    EXPECT_EQ(server.greet(), encode(wire::ConnectRequest{Bytes{9}, {{1, 2, 3, 4}}, 0x30069}));
    server.welcome();
    await([&] { return joined.has_value(); });
    EXPECT_EQ(id(), self);

    // Disconnect blocks until the farewell is over, so it runs on its own thread while this one
    // plays the server: request, acknowledgement, confirmation, close. The order is that of the
    // protocol, and the client waits for each answer.
    std::jthread leaving([&] { client->Disconnect(30, asBytes("bye")); });
    EXPECT_EQ(asText(expect<RequestGracefulDisconnect>().value), "bye");
    send(NotifyGracefulDisconnectAck{});
    expect<ConfirmGracefulDisconnect>();
    server.close();
    leaving.join();
    EXPECT_EQ(client->GetServerConnectionState(), ConnectionState::disconnected);
    EXPECT_EQ(id(), noHost);
    EXPECT_FALSE(listed());
    // The client's clock stands still between connections.
    const double held = client->GetServerTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(client->GetServerTime(), held);

    join();
    EXPECT_EQ(id(), self);
    EXPECT_TRUE(listed());
}

TEST_F(Client, AsksTheServerToCloseALiveConnectionEvenBeforeItsHello) {
    connect(server.port());
    server.accept();
    auto& impl = static_cast<CNetClientImpl&>(*client);
    // Waits until TCP itself is connected. The server has accepted but sent no hello, so the
    // client has not joined yet, which is the moment that this test is about.
    await([&] {
        const CriticalSectionLock lock(impl.GetCriticalSection());
        return impl.m_worker->GetState() == CNetClientWorker::State::Established;
    });

    // The server never acknowledges, so Disconnect has to give up by itself once its 0.2 seconds
    // are over.
    std::jthread leaving([&] { client->Disconnect(0.2, asBytes("early")); });
    EXPECT_EQ(asText(expect<RequestGracefulDisconnect>().value), "early");
    leaving.join();
    EXPECT_EQ(client->GetServerConnectionState(), ConnectionState::disconnected);
}

TEST_F(Client, ASocketLeftInFlightIsClosedAndKeptByTheManagerUntilItsOperationsEnd) {
    join();
    auto& impl = static_cast<CNetClientImpl&>(*client);
    CNetClientManager& manager = *impl.m_manager;
    {
        // Held by the caller, the main lock makes Disconnect clean up at once, the receive still issued.
        const CriticalSectionLock lock(impl.GetCriticalSection());
        const int32_t before = manager.GetClosingSocketCount();
        client->Disconnect();
        // The socket cannot go while its receive is under way, so the manager takes it over. The
        // client has already let its worker go.
        EXPECT_EQ(manager.GetClosingSocketCount(), before + 1);
        EXPECT_FALSE(impl.m_worker);
    }
    // The lock is taken anew for each look and released in between, so that the threads which
    // finish the socket's operations can get on.
    await([&] {
        const CriticalSectionLock lock(impl.GetCriticalSection());
        return manager.GetClosingSocketCount() == 0;
    });
    // The closing of the old socket must leave nothing behind that stops the same client from
    // joining again.
    join();
    EXPECT_EQ(id(), self);
}

TEST_F(Client, TriesAPortWhereNobodyListensUntilTheConnectTimesOut) {
    // Below the ports that the system hands out, so that no other test's server can take it meanwhile.
    constexpr uint16_t portOfNobody = 1;
    const double start = Now();
    connect(portOfNobody);
    await([&] { return joined.has_value(); });
    // A refused attempt is not reported at once. The client keeps trying, and only the end of the
    // whole connect time, more than 10 seconds, brings the one failure.
    EXPECT_GT(Now() - start, 10.0);
    EXPECT_EQ(joined->m_errorType, ErrorType_TcpConnectionFailure);
    EXPECT_EQ(joined->m_socketError, os::SocketError::timedOut);
}

TEST(Handshake, EveryFailureEndsInOneEvent) {
    const Bytes hello = encode(wire::ServerHello{});
    // asLeave tells whether the failure arrives as a leave event or as the answer to the join. In
    // the first row the 9, which by itself means a denial, follows a 3 that has already ended the
    // attempt, so it must change nothing.
    const struct {
        const char* what;
        std::vector<Bytes> messages;
        bool asLeave;
        ErrorType error;
    } cases[] = {
        {"timed out", {{3}, {9}}, false, ErrorType_ConnectTimedOut},
        {"other protocol", {{8}}, false, ErrorType_ProtocolMismatch},
        {"denied", {{9}}, false, ErrorType_ServerDenied},
        {"short hello", {{4, 0}}, true, ErrorType_ProtocolMismatch},
        {"long hello", {followedBy(hello, {0})}, true, ErrorType_ProtocolMismatch},
        {"key length",
         {encode(wire::ServerHello{false, {.sessionKeyBits = 4096}})},
         false,
         ErrorType_EncryptionFailed},
        {"key before hello", {{6, 1, 0}}, false, ErrorType_InvalidSessionKey},
        {"bad key", {hello, {6, 1, 1, 7}}, false, ErrorType_DecryptionFailed},
        {"short welcome", {{10, 7}}, false, ErrorType_InvalidPacketFormat},
        {"silence",
         {encode(wire::ServerHello{false, {.tcpReceiveTimeout = 0.05}})},
         true,
         ErrorType_LocalDisconnected},
        {"pruned", {encode(NotifyAutoPrune{})}, true, ErrorType_RemoteDisconnected},
    };
    for (const auto& [what, messages, asLeave, error] : cases) {
        SCOPED_TRACE(what);
        ScriptedRig rig;
        rig.connect(rig.server.port());
        rig.server.accept();
        for (const Bytes& message : messages)
            rig.server.sendMessage(message);
        // Waits for the worker to be gone as well as for the event, so that a second event would
        // have had its chance to appear.
        rig.await([&] { return (rig.joined || rig.left) && !rig.client->GetWorkerState().m_hasWorker; });
        // If the expected event did not come, an empty record takes its place, so the comparison
        // fails with a message and nothing is read from an empty optional.
        EXPECT_EQ((asLeave ? rig.left : rig.joined).value_or(ErrorInfo()).m_errorType, error);
        EXPECT_FALSE(asLeave ? rig.joined : rig.left);
    }
}

TEST(Handshake, AHelloWithBytesLeftOverIsRefusedAfterItHasRaisedTheProcessLimit) {
    ScriptedRig rig;
    rig.connect(rig.server.port());
    rig.server.accept();
    // One more than the present limit, so the raise shows whatever limit earlier tests have left
    // in the process.
    const auto raised = static_cast<uint32_t>(GetMaxMessageLength()) + 1;
    rig.server.sendMessage(followedBy(encode(wire::ServerHello{false, {.messageMaxLength = raised}}), {0}));
    rig.await([&] { return rig.left.has_value(); });
    EXPECT_EQ(rig.left->m_errorType, ErrorType_ProtocolMismatch);
    // The limit is raised as the hello is read, before the byte left over is noticed, and the
    // refusal does not take it back.
    EXPECT_EQ(GetMaxMessageLength(), static_cast<int32_t>(raised));
}

TEST(Handshake, AnyBytesFromTheServerCountAsHeardUntilItFallsSilent) {
    ScriptedRig rig;
    rig.connect(rig.server.port());
    rig.server.accept();
    // The limit has to be this high, or the length announced below, 0x0100ea60 = 16,837,216 bytes,
    // would be refused as too large before the silence could be tested.
    rig.send(wire::ServerHello{false, {.messageMaxLength = UINT32_MAX / 2, .tcpReceiveTimeout = 0.5}});
    // A message far longer than what follows it, so that nothing after it is a whole message.
    rig.server.sendRaw(Bytes{0x13, 0x57, 0x04, 0x60, 0xea, 0x00, 0x00, 0x01});
    // Thirty times 8 bytes at 50 ms make 1.5 seconds, three times the receive timeout, but only
    // 240 bytes of the announced message. So it is the bytes that keep the connection alive, not
    // whole messages.
    for (int i = 0; i < 30; ++i) {
        rig.server.sendRaw(Bytes(8, 0));
        os::sleepMilliseconds(50);
        rig.client->FrameMove();
    }
    EXPECT_FALSE(rig.left.has_value()) << "1.5 seconds of bytes, never more than 50 ms apart";
    rig.await([&] { return rig.left.has_value(); });
    EXPECT_EQ(rig.left->m_errorType, ErrorType_LocalDisconnected);
}

TEST(Handshake, TheHellosMessageLimitHoldsHoweverSmall) {
    const int32_t processLimit = GetMaxMessageLength();
    ScriptedRig rig;
    rig.connect(rig.server.port());
    rig.server.accept();
    rig.send(wire::ServerHello{false, {.messageMaxLength = 100}});
    // Frames that arrive with the hello are cut by the limit before it.
    rig.await([&, end = Now() + 0.1] { return Now() > end; });
    // After the two opening bytes come the width of the length, 1, and the length, 101: one byte
    // more than the hello allowed.
    Bytes frame{0x13, 0x57, 1, 101};
    frame.resize(frame.size() + 101, 2);
    rig.server.sendRaw(frame);
    rig.await([&] { return rig.left.has_value(); });
    EXPECT_THAT(rig.errors, ElementsAre(Field(&ErrorInfo::m_errorType, ErrorType_MessageTooLarge)));
    // A small limit holds for this connection only and does not lower that of the process.
    EXPECT_EQ(GetMaxMessageLength(), processLimit);
}

TEST(Stream, ABrokenOneIsReportedAndClosed) {
    // The first stream has a wrong second byte, and the second gives its length a width of 3. The
    // third announces 0x00010001 = 65537 bytes, which is over the limit in force. None needs more
    // bytes to be judged.
    for (const auto& [bytes, error] : {std::pair(Bytes{0x13, 0x58}, ErrorType_InvalidPacketFormat),
                                       {{0x13, 0x57, 3}, ErrorType_InvalidPacketFormat},
                                       {{0x13, 0x57, 4, 1, 0, 1, 0}, ErrorType_MessageTooLarge}}) {
        ScriptedRig rig;
        rig.join();
        rig.server.sendRaw(bytes);
        rig.await([&] { return rig.left.has_value(); });
        EXPECT_THAT(rig.errors, ElementsAre(Field(&ErrorInfo::m_errorType, error)));
    }
}

/// Writes down the length of every RMI that it is offered, and handles none.
struct OfferedStub : IRmiStub {
    OfferedStub() : IRmiStub(4000, 4010) {}
    bool ProcessReceivedMessage(CReceivedMessage& received, uint32_t) override {
        offered.push_back(received.m_message.GetLength());
        // Says that it did not take the RMI, so that the other stub is asked too.
        return false;
    }
    std::vector<int32_t> offered;
};

TEST_F(Client, SendsAndDispatchesRmis) {
    OfferedStub other;
    client->AttachStub(&other);
    stub.Handle(greeting, [&](HostID from, const RmiContext& context, int16_t number, const String& text) {
        events.push_back(format("%u %d '%s' tag %u%s", from, number, text.utf8().c_str(), context.m_hostTag,
                                context.m_truncated ? " cut" : ""));
        if (number < 0)
            throw std::runtime_error("negative");
    });
    join();
    client->SetHostUserData(serverHost, 77);

    proxy.Call(greeting, serverHost, ReliableSend, 5, "é");
    // The 1 marks an RMI, and 0xb9, 0x0b is 0x0bb9 = 3001, low byte first. Then come the number 5
    // in two bytes and a wide text: 2 for wide, 1 for the width of the count, one character, and é
    // as 0xe9, 0.
    const Bytes call{1, 0xb9, 0x0b, 5, 0, 2, 1, 1, 0xe9, 0};
    test::repeatUntil([&] { return server.nextMessage() == call; });

    for (const Bytes& message :
         {call, Bytes{1, 0xb9, 0x0b}, Bytes{1, 0xb9, 0x0b, 0xff, 0xff}, Bytes{1, 0xba, 0x0b}, Bytes{1, 0xb9}})
        server.sendMessage(message);
    settle();
    // The bare id runs the handler with 0 and an empty text, marked as cut. The handler that
    // throws leaves its RMI unhandled, so "thrown negative" is followed by "unknown 3001".
    EXPECT_THAT(events, ElementsAre("1 5 'é' tag 77", "1 0 '' tag 77 cut", "1 -1 '' tag 77 cut",
                                    "thrown negative", "unknown 3001", "unknown 3002", "unknown 0"));
    // The last is too short for an id.
    EXPECT_THAT(other.offered, ElementsAre(9, 2, 4, 2));
    // This stub ends with the test body while the client lives on in the fixture, so it has to be
    // detached first.
    client->DetachStub(&other);
}

TEST_F(Client, HandlersCanPostponeAnItemAndStopTheFrame) {
    std::vector<int> seen;
    stub.Handle(greeting, [&](HostID, const RmiContext&, int16_t number, const String&) {
        // Only the first item, number 1, finds the list empty and is put off. Number 2 ends the
        // frame.
        stub.m_postponeThis = seen.empty();
        stub.m_stopFrameMove = number == 2;
        seen.push_back(number);
    });
    join();
    for (const int16_t number : {1, 2, 3})
        proxy.Call(greeting, self, ReliableSend, number, {});
    // No FrameMove runs while this waits, so the first frame below surely finds all three items.
    test::repeatUntil([&] { return client->GetWorkerState().m_workQueueLength == 3; });

    FrameMoveResult result;
    client->FrameMove(&result);
    EXPECT_EQ(result.m_processedMessageCount, 2);
    client->FrameMove();
    // The first frame runs 1 and 2 and stops. The second runs 3 and then the postponed 1, which
    // went behind the items that were already waiting.
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 1));
}

TEST_F(Client, APeerCannotSpeakForTheServer) {
    joinWithPeer();
    // Each of these orders belongs to the server. They are tried bare and inside a Forwarded,
    // since the wrapping must not give a peer more rights.
    for (const Bytes& order : {encode(NotifyAutoPrune{}), encode(wire::MemberJoin{21, 6}), Bytes{9},
                               encode(wire::RelayedUnreliable{peer, userMessage("x")})}) {
        sendFromPeer(order);
        sendFromPeer(encode(wire::Forwarded{order}));
    }
    sendFromPeer(encode(wire::Forwarded{userMessage("passed on")}));
    // This sender was never introduced, so nothing of its message may be heard.
    send(wire::RelayedUnreliable{peer + 1, userMessage("from nobody")});
    settle();
    EXPECT_THAT(heard, ElementsAre(FieldsAre(serverHost, true, "passed on")));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(left);
}

TEST_F(Client, NamesEachDestinationOnceWhateverTheListCallsItBy) {
    joinWithPeer();
    // Names the peer twice, through its group and directly, and the server twice as well. With the
    // local host and one unknown host, 99, four different destinations remain.
    const std::vector<HostID> named{group, peer, noHost, 99, serverHost, self, serverHost};
    const HostIDArray hosts = client->GetHostIDsOfSendDestinations(named);
    // An unknown host stands as 0; host 0 itself stands for nothing.
    EXPECT_THAT(std::vector<HostID>(hosts.begin(), hosts.end()),
                UnorderedElementsAre(peer, noHost, serverHost, self));

    // Once its member has left, the group reaches nobody, not an unknown host.
    send(wire::MemberLeave{peer, group});
    settle();
    const HostID emptied[] = {group};
    EXPECT_EQ(client->GetHostIDsOfSendDestinations(emptied).GetCount(), 0);
}

TEST_F(Client, AFloodOfPeersAndOfTheirStreamsStaysBounded) {
    // The flood is far more than the usual buffer lets through in a test's time.
    const int32_t usualBuffer = std::exchange(GetLibrarySettings().receiveBuffer, 1 << 20);
    join();
    GetLibrarySettings().receiveBuffer = usualBuffer;
    // A hundred groups of ten new peers each.
    constexpr HostID firstPeer = 5000, firstGroup = 1000;
    // The remainder spreads the members over the groups 1000 to 1099: member 5123 goes to group
    // 1000 + 123 % 100 = 1023.
    for (HostID member = firstPeer; member < firstPeer + 1000; ++member)
        send(wire::MemberJoin{.group = firstGroup + (member - firstPeer) % 100, .member = member});
    // Ahead of the frame that each peer's channel expects, so that they wait in its window.
    const Bytes piece(60000, 7);
    // Going round the peers frame by frame lets all their streams grow together. In all, 20 * 20 *
    // 60000 = 24,000,000 bytes are offered, which the shared limit has to cut.
    for (uint32_t frame = 1; frame <= 20; ++frame)
        for (HostID member = firstPeer; member < firstPeer + 20; ++member)
            send(wire::RelayedReliable{member, frame, piece});
    settle();

    auto& worker = *static_cast<CNetClientImpl&>(*client).m_worker;
    const CriticalSectionLock lock(static_cast<CNetClientImpl&>(*client).GetCriticalSection());
    const PeerTable& peers = worker.m_peers;
    EXPECT_EQ(peers.m_remotePeers.GetCount(), int32_t(PeerTable::mostPeers));
    EXPECT_EQ(worker.m_peers.GetGroups().GetCount(), int32_t(PeerTable::mostGroups));
    // Each join above the limit is counted as dropped, so no peer has vanished without a trace.
    EXPECT_EQ(peers.DroppedJoins(), 1000 - PeerTable::mostPeers);
    size_t held = 0;
    for (const auto& [id, each] : peers.m_remotePeers)
        held += each.m_reliableUdp.receiver.HeldBytes();
    EXPECT_LE(held, PeerTable::mostHeldStreamBytes);
    // The lower bound shows that the limit was really approached. Without it the test would also
    // pass if nearly everything had been thrown away.
    EXPECT_GT(held, PeerTable::mostHeldStreamBytes / 2);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors,
                Each(AllOf(Field(&ErrorInfo::m_errorType, ErrorType_MessageTooLarge),
                           Field(&ErrorInfo::m_comment, String("Stream Extract Error at Reliable UDP")))));
}

TEST_F(Client, SurvivesMessagesThatMakeNoSense) {
    joinWithPeer();
    Bytes nested = userMessage("deep");
    // Wraps the message in one order after another until it has 60000 bytes, so unwrapping it goes
    // very deep. The client must survive it, and "deep" is not heard.
    while (nested.size() < 60000)
        nested = encode(wire::ForwardOrder{{.message = nested}});
    server.sendMessage(nested);
    // No peer is sent a priority that no send queue has, but it is heard here.
    send(wire::ForwardOrder{{.priority = 6, .message = userMessage("urgent")}});
    // All of these need a UDP socket, and there is none.
    send(wire::ServerHolepunchAck{});
    send(wire::ServerUdpConfirmed{});
    send(NotifyP2PReset{peer});
    send(NotifyPeerHolepunchStart{peer});
    server.sendMessage(Bytes{39});
    settle();
    // Gives the client 50 ms to take the steps that it does by the clock, and not only in answer
    // to a message.
    await([&, end = Now() + 0.05] { return Now() > end; });
    EXPECT_THAT(heard, ElementsAre(FieldsAre(serverHost, false, "urgent")));
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_THAT(serverUdpChanges, IsEmpty());
    EXPECT_THAT(relayChanges, IsEmpty());

    server.sendMessage(Bytes{29, 0});
    server.sendMessage(Bytes{2, 1, 2, 'x'});
    send(wire::RelayedReliable{peer, 0, Bytes{1, 2, 3}});
    // Each of the three messages brings one error, and none of them ends the connection.
    await([&] { return errors.size() == 3; });
    EXPECT_THAT(errors, Each(Field(&ErrorInfo::m_errorType, ErrorType_InvalidPacketFormat)));
    EXPECT_FALSE(left);
}

TEST_F(Client, APeerThatTheServerCallsDirectGoesDirectEvenWithoutASocketAndCanFallBackFromThere) {
    // Set before the join, since the client learns it from the server's hello.
    server.settings.logLinesKept = 8;
    joinWithPeer();
    send(NotifyDirectP2PEstablished{self, peer});
    settle();
    // Meanwhile its reliable channel takes its steps on a path with no socket to send through.
    await([&, end = Now() + 0.05] { return Now() > end; });
    EXPECT_THAT(relayChanges, ElementsAre(ErrorType_Ok));

    // A first chance of its own, told to the server and logged.
    client->TestFailure(SimulatedFailure::serverUdpLoss);
    // The fallback is told to the server with the reason of a user's request, as the failure was
    // asked for through the client's own interface.
    EXPECT_EQ(expect<ReportP2PRelayFallback>().reason, ErrorType_UserRequest);
    settle();
    EXPECT_THAT(relayChanges, ElementsAre(ErrorType_Ok, ErrorType_UserRequest));
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_FALSE(left);
}

TEST_F(Client, EnvelopesAreThoseOfTheProtocol) {
    join();
    send(wire::MemberJoin{.group = group, .member = peer, .sessionKey = asBytes("seed")});
    server.introduce(group, peer + 1);
    settle();
    // Made from the same seed as the peer's key, so it can open what the client seals for the peer
    // and seal what the client will open.
    wire::Cipher far(wire::sessionKeyFromSeed(asBytes("seed")));

    const std::string text(200, 'a');
    // Goes to both members of the group. The second peer came without a key, so encrypting for it
    // fails, and that is the first of the three errors below.
    say(group, text, {.m_reliability = Reliability::unreliable, .m_encryptMode = 1, .m_compressMode = 1});
    // The message was compressed first and encrypted afterwards, so it takes two openings to get
    // at the text.
    const Bytes packed = far.open(expect<wire::UnreliableRelayRequest>().message, 1000).value();
    EXPECT_EQ(far.open(packed, 1000), userMessage(text));

    // Sealed first, so it carries count 0 and "early" carries count 1. Delivered as early, first,
    // first, only the middle one meets the expected count. The early one brings "1 != 0", and the
    // repeated one comes when 1 is already expected.
    const Bytes first = far.seal(userMessage("first"), true);
    for (const Bytes& sealed : {far.seal(userMessage("early"), true), first, first})
        sendFromPeer(sealed);
    settle();
    EXPECT_THAT(heard, ElementsAre(FieldsAre(peer, true, "first")));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].m_errorType, ErrorType_EncryptionFailed);
    EXPECT_EQ(errors[0].m_remote, peer + 1);
    EXPECT_EQ(errors[1].m_comment.utf8(), "decryptCount1(1) != decryptCount2(0)");
}

TEST(Worker, CountsTheEncryptionOfTheServerTheLocalHostAndKnownPeersOnly) {
    RecordingApp app;
    auto& client = static_cast<CNetClientImpl&>(*app.client);
    uint16_t count = 99;
    EXPECT_FALSE(client.NextEncryptCount(serverHost, count)) << "no connection, no counts";
    const CriticalSectionLock lock(client.GetCriticalSection());
    client.m_connectParam = {"127.0.0.1", 9};
    // Builds just enough of a connection by hand for the counters to exist. Nothing is ever sent,
    // and the lock is held until the worker has been dropped again.
    client.m_tcpLayer =
        std::make_shared<CTcpLayer_C>(static_cast<ITcpLayerOwner_C&>(client), &*client.m_heap);
    client.m_worker = std::make_unique<CNetClientWorker>(client);
    client.m_localHostID = 7;
    for (const uint16_t expected : {0, 1}) {
        EXPECT_TRUE(client.NextEncryptCount(serverHost, count));
        EXPECT_EQ(count, expected);
    }
    // A value that no counter would give here, so the check below shows that the three refused
    // calls left it alone.
    count = 99;
    EXPECT_FALSE(client.NextEncryptCount(peer, count));
    EXPECT_FALSE(client.GetExpectedDecryptCount(peer, count));
    EXPECT_FALSE(client.IncreaseDecryptCount(peer));
    EXPECT_EQ(count, 99);
    EXPECT_TRUE(client.IncreaseDecryptCount(7));
    EXPECT_TRUE(client.GetExpectedDecryptCount(7, count));
    EXPECT_EQ(count, 1);
    // Sending and receiving are counted apart: the decrypt count of the local host is already 1,
    // but its first encrypt count is still 0.
    EXPECT_TRUE(client.NextEncryptCount(7, count));
    EXPECT_EQ(count, 0);
    client.DropWorker();
}

TEST(Worker, ReportsAnEnvelopeFromAHostThatHasNoKeyWithUs) {
    RecordingApp app;
    auto& client = static_cast<CNetClientImpl&>(*app.client);
    wire::Cipher far(wire::sessionKeyFromSeed(asBytes("seed")));
    {
        const CriticalSectionLock lock(client.GetCriticalSection());
        client.m_connectParam = {"127.0.0.1", 9};
        client.m_tcpLayer =
            std::make_shared<CTcpLayer_C>(static_cast<ITcpLayerOwner_C&>(client), &*client.m_heap);
        client.m_worker = std::make_unique<CNetClientWorker>(client);
        client.m_localHostID = 7;
        // Handed straight to the worker in the peer's name. The two whole envelopes bring a report
        // each, counted or not, and the two cut ones bring none.
        for (const Bytes& sealed :
             {far.seal(userMessage("x"), true), far.seal(userMessage("y"), false), Bytes{36}, Bytes{37, 1}})
            client.m_worker->ProcessMessage_TolvaNetLayer(sealed, {{peer}});
        client.DropWorker();
    }
    // The errors were only queued under the lock, and this call delivers them.
    app.client->FrameMove();
    // A cut envelope is no failure of decrypting.
    const auto keyless =
        AllOf(Field(&ErrorInfo::m_errorType, ErrorType_DecryptionFailed), Field(&ErrorInfo::m_remote, peer));
    EXPECT_THAT(app.errors, ElementsAre(keyless, keyless));
}

TEST(Worker, OnlyHandledTypesReportTheBytesLeftOver) {
    RecordingApp app;
    auto& client = static_cast<CNetClientImpl&>(*app.client);
    // Three times f64 and one f32.
    Bytes pingReply(1 + 28, 0);
    pingReply[0] = 33;
    Bytes longPingReply = pingReply;
    longPingReply.push_back(0);
    const struct {
        HostID sender;
        Bytes message;
        bool reported;
    } cases[] = {
        // Types without a handler are not handled, whoever sends them.
        {serverHost, {26, 1, 2}, false},
        {peer, {26, 1, 2}, false},
        {serverHost, {0, 1}, false},
        {peer, {41, 1}, false},
        // What only the server may say is consumed when a peer says it.
        {peer, {9, 0}, true},
        {peer, {9}, false},
        {serverHost, {29, 0}, true},
        {peer, {29, 0}, true},
        {serverHost, {32, 0}, true},
        // A ping's reply that no peer takes is read all the same.
        {serverHost, pingReply, false},
        {serverHost, longPingReply, true},
        {peer, pingReply, false},
    };
    {
        const CriticalSectionLock lock(client.GetCriticalSection());
        client.m_connectParam = {"127.0.0.1", 9};
        client.m_tcpLayer =
            std::make_shared<CTcpLayer_C>(static_cast<ITcpLayerOwner_C&>(client), &*client.m_heap);
        client.m_worker = std::make_unique<CNetClientWorker>(client);
        client.m_localHostID = 7;
        client.m_worker->m_peers.OnMemberJoin(wire::MemberJoin{group, peer});
        for (const auto& [sender, message, reported] : cases)
            client.m_worker->ProcessMessage_TolvaNetLayer(message, {{sender}});
        client.DropWorker();
    }
    app.client->FrameMove();
    std::vector<Bytes> reported;
    for (const ErrorInfo& error : app.errors) {
        EXPECT_EQ(error.m_errorType, ErrorType_InvalidPacketFormat);
        // The report carries the message itself, so the test can tell which case it came from.
        reported.push_back(error.m_bytes);
    }
    std::vector<Bytes> expected;
    for (const auto& each : cases)
        if (each.reported)
            expected.push_back(each.message);
    // Both lists are in the order of the cases, so this checks the contents, the number and the
    // order of the reports at once.
    EXPECT_EQ(reported, expected);
}

TEST(Worker, TellsWhoSentADatagramByItsAddress) {
    RecordingApp app;
    auto& client = static_cast<CNetClientImpl&>(*app.client);
    const CriticalSectionLock lock(client.GetCriticalSection());
    client.m_serverUdp = std::make_shared<CServerUdpState_C>(client);
    client.m_connectParam = {"127.0.0.1", 9};
    client.m_tcpLayer =
        std::make_shared<CTcpLayer_C>(static_cast<ITcpLayerOwner_C&>(client), &*client.m_heap);
    client.m_worker = std::make_unique<CNetClientWorker>(client);
    client.m_localHostID = 7;
    client.m_serverUdp->m_serverAddr = AddrPort("127.0.0.1", 9);
    client.m_udpSocket = std::make_shared<CUdpSocket_C>(*client.m_manager->GetCompletionPort(), client,
                                                        client.m_stats, client, client);
    // The address under which the server sees this client. A datagram from it counts as the
    // client's own, but the same address with port 4001 belongs to nobody.
    client.m_udpSocket->m_hereAtServer = AddrPort("10.0.0.2", 4000);
    const struct {
        AddrPort sender;
        HostID host;
    } cases[] = {
        {AddrPort("127.0.0.1", 9), serverHost},
        {AddrPort("10.0.0.2", 4000), 7},
        {AddrPort("10.0.0.2", 4001), noHost},
        {AddrPort("255.255.255.255", 9), noHost},
    };
    for (const auto& [sender, host] : cases)
        EXPECT_EQ(client.GetHostIDByUdpAddress(sender), host) << sender.ToString();
    client.Cleanup(true);
    client.DropWorker();
}

TEST_F(Client, APeerThatLeavesTheLastCommonGroupGoesAsARelayedOneAndClosesItsSocket) {
    join();
    // Port 0 lets the system pick a free port. The socket is a temporary and closes at the end of
    // this statement, so the client can bind the port afterwards.
    const uint16_t port = os::Socket::bindUdp({os::loopbackAddress, 0}).localEndpoint().port;
    const wire::MemberJoin introduction{
        .group = group, .member = peer, .directAllowed = true, .udpPort = port};
    const NotifyDirectP2PResult direct{.peer = peer, .success = true, .direct = AddrPort("127.0.0.1", 9)};
    send(introduction);
    send(direct);
    send(wire::MemberLeave{peer, group});
    EXPECT_EQ(expect<ReportP2PRelayFallback>().reason, ErrorType_NoCommonGroup);
    settle();
    // The port can be bound again only if the client has closed the socket that it had for the
    // peer.
    EXPECT_TRUE(os::Socket::bindUdp({os::loopbackAddress, port}).isOpen());

    send(introduction);
    send(direct);
    settle();
    // The same introduction must work a second time and get the same port, as if the peer had
    // never been there.
    EXPECT_EQ(client->GetLocalUdpAddressForPeer(peer).port, port);
    // Two good results and nothing between them: leaving the group is reported to the server but
    // not to the application as a change of the relay.
    EXPECT_THAT(relayChanges, ElementsAre(ErrorType_Ok, ErrorType_Ok));
    EXPECT_THAT(static_cast<CNetClientImpl&>(*client).GetStatsText(), HasSubstr("PeerCount=1/1"));
}

TEST_F(Client, TheLogGoesToTheServerAndSurvivesAFailedDump) {
    connect(server.port());
    server.accept();
    send(wire::ServerHello{true, {.logLinesKept = 2}});
    server.welcome();
    EXPECT_EQ(expect<ReportLog>().text.decoded(), u"서버와의 연결 성공. HostID=7");
    send(wire::MemberLeave{8, group});
    send(wire::MemberLeave{9, group});
    settle();

    const test::TemporaryFolder folder;
    const auto dumped = [&] {
        EXPECT_TRUE(client->DumpLogToFile(folder / "log"));
        const Bytes bytes = os::readFile(folder / "log").value();
        wire::Text text;
        text.units = bytes;
        return toUtf8(text.decoded());
    };
    // The folder does not exist, so the dump fails. The lines must stay in the log, as the dump
    // after it shows.
    EXPECT_FALSE(client->DumpLogToFile(folder / "missing/log"));
    const std::string lines = dumped();
    // Only two lines are kept, so the two departures have pushed out the line about the connection
    // with its HostID.
    EXPECT_THAT(lines, AllOf(StartsWith("\ufeff[Holepunch] ["), HasSubstr("peer=8"), HasSubstr("peer=9"),
                             Not(HasSubstr("HostID"))));
    // The long form of the local time: "Saturday, January 2, 2027, 07:41:43".
    const size_t timeStart = lines.find("] [") + 3;
    const std::string time = lines.substr(timeStart, lines.find(']', timeStart) - timeStart);
    EXPECT_EQ(std::ranges::count(time, ','), 3) << time;
    EXPECT_EQ(std::ranges::count(time, ':'), 2) << time;
    // The dump that succeeded has emptied the log, so only the byte order mark is left.
    EXPECT_EQ(dumped(), "\ufeff");
}

TEST_F(Client, ReadsAStreamThatTheServerSendsFarAheadAsFastAsItComes) {
    join();
    constexpr int frames = 20'000;
    const Bytes message =
        encode(wire::PayloadMessage<wire::MessageType::user>{asBytes(std::string(1300, 'x'))});
    Bytes stream;
    for (int i = 0; i < frames; ++i)
        wire::appendFrame(stream, message);
    std::atomic<bool> stop = false;
    // Needs its own thread, because the sending cannot finish until the client reads. A send may
    // take only part of the bytes, so the rest is offered again.
    std::jthread flood([&] {
        for (ByteSpan rest = stream; !rest.empty() && !stop;) {
            const os::Transfer sent = server.socket().send(rest);
            rest = rest.subspan(sent.bytes);
            if (sent.closed)
                return;
            std::this_thread::yield();
        }
    });
    // Each pass sleeps a millisecond. A receive window that was shrunk after the connect let about one
    // frame in through every twenty passes.
    int passes = 0;
    try {
        await([&] { return ++passes, heard.size() == frames; });
    } catch (...) {
        // The sending thread is joined when the test is left. Without the flag it would go on
        // offering a stream that nobody reads any more, and the join would not end.
        stop = true;
        throw;
    }
    // At most 5000 passes for 20,000 frames, so more than four frames for each pass. At one frame
    // in twenty passes it would take 400,000.
    EXPECT_LT(passes, frames / 4);
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
