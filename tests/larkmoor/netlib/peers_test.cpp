#include "larkmoor/netlib/client/client_impl.h"
#include "support/library_rig.h"

#include <gmock/gmock.h>

namespace vantorel::larkmoor::Tolva {
namespace {

using namespace testing;

/// Long enough to cross frames and fragments now and then.
std::string numbered(size_t number) {
    return std::to_string(number) + std::string(number % 97 == 0 ? 3000 : number % 40, '.');
}

void expectNumbered(const RecordingApp& app, size_t count) {
    ASSERT_EQ(app.heard.size(), count);
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(app.heard[i].text, numbered(i));
    EXPECT_THAT(app.errors, IsEmpty());
}

TEST(Peers, PunchThroughFallBackToTheRelayAndRecover) {
    PeerRig rig;
    rig.punchThrough();
    EXPECT_EQ(rig.a.client->IsBehindNat(), true);
    EXPECT_TRUE(rig.a.client->GetPeerInfo(rig.b.id())->m_behindNat);

    // One encrypted stream runs through all of it, so a message out of place would also fail to decrypt.
    size_t sent = 0;
    const auto talkUntil = [&](size_t changes) {
        rig.await([&] {
            rig.a.say(rig.b.id(), numbered(sent++), SecureReliableSend);
            return rig.a.relayChanges.size() == changes && rig.b.relayChanges.size() == changes &&
                   rig.a.serverUdpChanges.size() == changes && rig.b.heard.size() > 100;
        });
    };
    talkUntil(1);
    EXPECT_FALSE(rig.b.heard.back().relayed);

    rig.nat->cut = true;
    talkUntil(2);
    rig.await([&] { return rig.b.heard.size() == sent; });
    EXPECT_TRUE(rig.b.heard.back().relayed);

    rig.nat->cut = false;
    talkUntil(3);
    rig.await([&] { return rig.b.heard.size() == sent; });
    rig.a.say(rig.b.id(), numbered(sent++), SecureReliableSend);
    rig.await([&] { return rig.b.heard.size() == sent; });
    EXPECT_FALSE(rig.b.heard.back().relayed);

    expectNumbered(rig.b, sent);
    EXPECT_THAT(rig.b.relayChanges, ElementsAre(ErrorType_Ok, ErrorType_PeerUdpBlocked, ErrorType_Ok));
    EXPECT_THAT(rig.a.serverUdpChanges, ElementsAre(ErrorType_Ok, ErrorType_ServerUdpBlocked, ErrorType_Ok));
    EXPECT_FALSE(rig.a.left);
}

TEST(Peers, ReliableMessagesArriveOnceAndInOrderOnABadPath) {
    // With the usual patience the relay would rescue an unlucky frame, and hide a channel that is stuck.
    PeerRig rig(true, 60);
    rig.punchThrough();
    rig.nat->weather = {.loss = 0.2, .delayMilliseconds = 100, .reordering = 0.3, .duplicates = 0.05};

    constexpr size_t count = 4000;
    size_t sent = 0;
    rig.await([&] {
        for (int i = 0; i < 10 && sent < count; ++i)
            rig.a.say(rig.b.id(), numbered(sent++));
        return rig.b.heard.size() >= count &&
               rig.a.client->GetPeerReliableUdpStats(rig.b.id())->m_unacknowledgedFrames == 0;
    });
    expectNumbered(rig.b, count);
    EXPECT_GT(rig.a.client->GetPeerReliableUdpStats(rig.b.id())->m_retransmissions, 0);
    EXPECT_THAT(rig.a.relayChanges, ElementsAre(ErrorType_Ok));
}

TEST(Peers, DirectAndRelayedMessagesKeepTheirOrder) {
    PeerRig rig(false);
    rig.punchThrough();
    for (size_t i = 0; i < 2000; ++i) {
        rig.a.say(rig.b.id(), numbered(i), {.m_maxDirectBroadcastCount = i % 7 != 0});
        if (i % 20 == 0)
            rig.await([&, end = Now() + 0.002] { return Now() > end; });
    }
    rig.await([&] { return rig.b.heard.size() == 2000; });
    expectNumbered(rig.b, 2000);
    EXPECT_THAT(rig.a.relayChanges, ElementsAre(ErrorType_Ok));
}

TEST(Peers, AClosedSocketIsRecreatedOnRequest) {
    PeerRig rig(false);
    rig.punchThrough();
    const PeerUdpAddresses addresses = rig.a.client->CloseUdpSocketForPeer(rig.b.id());
    EXPECT_TRUE(addresses.AreAllKnown());
    rig.await([&] { return rig.b.relayChanges.size() == 2; });
    EXPECT_EQ(rig.b.relayChanges.back(), ErrorType_UserRequest);

    EXPECT_TRUE(rig.a.client->RecreateUdpSocketForPeer(rig.b.id()));
    rig.awaitDirectSending();
    EXPECT_EQ(rig.a.client->GetLocalUdpAddressForPeer(rig.b.id()), addresses.m_local);
}

TEST(Peers, AGroupReachesEachMemberOnceThroughTheRelay) {
    PeerRig rig;
    const HostID groupAndMember[] = {rig.group, rig.b.id(), 999};
    const std::string longest(65536 - 6, 'x');
    rig.a.client->SendUserMessage(groupAndMember, {.m_encryptMode = 1, .m_compressMode = 1},
                                  asBytes(std::string(500, 'z')));
    rig.a.say(
        rig.group, "dropped",
        {.m_reliability = Reliability::unreliable, .m_enableLoopback = false, .m_allowRelaySend = false});
    EXPECT_FALSE(rig.a.say(rig.b.id(), longest + "x"));
    EXPECT_TRUE(rig.a.say(rig.b.id(), longest));
    rig.await([&] { return rig.b.heard.size() == 2; });
    rig.a.say(rig.b.id(), "unreliable", UnreliableSend);
    rig.await([&] { return rig.b.heard.size() == 3; });

    const HostID a = rig.a.id();
    EXPECT_THAT(rig.a.heard, ElementsAre(FieldsAre(a, false, std::string(500, 'z'))));
    EXPECT_THAT(rig.b.heard, ElementsAre(FieldsAre(a, true, std::string(500, 'z')),
                                         FieldsAre(a, true, longest), FieldsAre(a, true, "unreliable")));
    // The unknown host has no key to encrypt for.
    EXPECT_THAT(rig.a.errors, ElementsAre(AllOf(Field(&ErrorInfo::m_errorType, ErrorType_EncryptionFailed),
                                                Field(&ErrorInfo::m_remote, noHost)),
                                          Field(&ErrorInfo::m_errorType, ErrorType_MessageTooLarge)));

    rig.server.leaveGroup(rig.group, a);
    rig.await(
        [&] { return !rig.b.client->GetPeerInfo(a) && rig.a.client->GetLocalJoinedP2PGroups().empty(); });
    rig.pump();
    EXPECT_EQ(rig.b.events.back(), format("%u leaves %u of 1", a, rig.group));
}

TEST(Peers, UnreliableCallsMoveToUdpAndTheServerClockIsLearnt) {
    PeerRig rig;
    constexpr Rmi<ByteArray> bulk{3001, "bulk"};
    rig.a.proxy.Call(bulk, serverHost, UnreliableSend, {});
    rig.await([&] { return !rig.a.serverUdpChanges.empty() && rig.a.client->GetRecentPing(serverHost) > 0; });

    const uint64_t before = rig.a.client->GetStats().m_udpSendBytes;
    rig.a.proxy.Call(bulk, serverHost, SecureUnreliableSend, ByteArray(Bytes(1800, 7)));
    rig.await([&] { return rig.serverHeard.size() == 2; });
    EXPECT_EQ(rig.serverHeard[1].size(), 1805u);
    EXPECT_GT(rig.a.client->GetStats().m_udpSendBytes, before + 1800);
    EXPECT_THAT(static_cast<CNetClientImpl&>(*rig.a.client).GetStatsText(),
                MatchesRegex("TotalSend=[1-9][0-9]* TotalRecv=[0-9]+ PeerCount=0/1 NAT Name="));
    EXPECT_NEAR(rig.a.client->GetServerTime(), servers::serverClock(), 2.0);
    EXPECT_NEAR(rig.a.client->GetServerTimeByHost(serverHost), servers::serverClock(), 2.0);
    // A relayed peer's clock offset is 0, so its time is the client's own clock.
    ASSERT_TRUE(rig.a.client->GetPeerInfo(rig.b.id())->m_relayed);
    EXPECT_NEAR(rig.a.client->GetServerTimeByHost(rig.b.id()), Now(), 0.5);
}

TEST(Peers, StrangersOnTheUdpPortAreNotHeard) {
    PeerRig rig(false);
    rig.a.say(serverHost, "", UnreliableSend);
    rig.await([&] { return !rig.a.serverUdpChanges.empty(); });

    os::Socket stranger = os::Socket::bindUdp({os::loopbackAddress, 0});
    const os::Endpoint victim = rig.a.client->GetLocalUdpAddress().ToNative();
    const Bytes prune = wire::encode(wire::Signal<wire::LibraryRmi::autoPrune>{});
    for (const Bytes& message :
         {prune, Bytes{9}, Bytes{2, 1, 1, 'x'}, Bytes{1, 0xb9, 0x0b}, Bytes{35, 1, 4, 2, 1, 1, 'x'}}) {
        Bytes datagram{0xce, 0xab, 0, 0, static_cast<uint8_t>(message.size() + 4), 0, 0, 0, 0, 0, 0, 0,
                       0,    0,    0, 0};
        wire::appendFrame(datagram, message);
        stranger.sendTo(datagram, victim);
    }
    rig.a.events.clear();
    stranger.sendTo(Bytes(15), victim);
    rig.await([&] { return !rig.a.warnings.empty(); });

    EXPECT_EQ(rig.a.warnings[0].m_comment.utf8(), "UDP frag header missing!");
    EXPECT_THAT(rig.a.heard, IsEmpty());
    EXPECT_THAT(rig.a.events, IsEmpty());
    EXPECT_EQ(rig.a.client->GetServerConnectionState(), ConnectionState::connected);
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
