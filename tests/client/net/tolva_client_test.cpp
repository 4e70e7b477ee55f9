#include "client/host/heap.h"
#include "client/host/patches.h"
#include "client/net/tolva_client.h"
#include "client/net/tolva_support.h"
#include "os/clock.h"
#include "support/client.h"
#include "support/network.h"

#include <gmock/gmock.h>

#include <cmath>

namespace vantorel::net {
namespace {

using wire::ErrorType;
using Kind = Work::Kind;

constexpr HostId group = 20;
constexpr HostId peer = 5;

struct Scripted {
    double now = 100;
    TolvaClient client;
    test::ScriptedServer server{[this] { client.frameMove(); }};

    Scripted() {
        client.clock = [this] { return now; };
        connect();
    }

    void connect() { client.connect("127.0.0.1", server.port(), {{1, 2, 3, 4}}, {}); }

    Work nextEvent() {
        Work work;
        test::repeatUntil([&] { return client.frameMove(), client.popWork(work); });
        return work;
    }

    void expectEvent(Kind kind, ErrorType code = ErrorType::ok) {
        const Work work = nextEvent();
        EXPECT_EQ(work.kind, kind);
        EXPECT_EQ(work.code, code);
    }

    void join() {
        server.greet();
        server.welcome();
        expectEvent(Kind::joinComplete);
    }

    void meetPeer() {
        server.introduce(group, peer);
        expectEvent(Kind::memberJoined);
    }
};

TEST(TolvaHeap, FreesItsOwnBlocksAndKeepsOthers) {
    void* own = tolvaHeapAlloc(24);
    const size_t blocks = gameHeapUse().blocks;
    tolvaFree(own);
    EXPECT_EQ(gameHeapUse().blocks, blocks - 1);

    int foreign = 7;
    tolvaFree(&foreign);
    EXPECT_EQ(foreign, 7);
    EXPECT_THAT(test::logText(), testing::HasSubstr(format("tolva_free: 0x%p is no block of ours (leaked)",
                                                           static_cast<void*>(&foreign))));
    tolvaFree(nullptr);
}

TEST(TolvaClient, JoinsAndReceivesOneByteAtATime) {
    Scripted s;
    s.server.trickle = true;
    EXPECT_FALSE(s.client.send({&serverHost, 1}, hex("01 ec03"), {}));
    EXPECT_EQ(s.server.greet(), hex("07 0100 01000000 02000000 03000000 04000000 69000300"));
    s.server.welcome();
    s.server.sendRaw(hex("1357 0104 01 8a05 09"));

    s.expectEvent(Kind::joinComplete);
    EXPECT_EQ(s.client.localHost(), s.server.clientHost);
    const Work rmi = s.nextEvent();
    EXPECT_EQ(rmi.sender, serverHost);
    EXPECT_EQ(rmi.payload, hex("8a05 09"));
}

TEST(TolvaClient, ReportsWhyItCouldNotJoin) {
    const std::pair<const char*, ErrorType> answers[] = {
        {"03", ErrorType::connectTimedOut},     {"08", ErrorType::protocolMismatch},
        {"09", ErrorType::serverDenied},        {"0a 07000000", ErrorType::invalidPacketFormat},
        {"04 00", ErrorType::protocolMismatch},
    };
    for (const auto& [answer, code] : answers) {
        Scripted s;
        s.server.greet();
        s.server.sendMessage(hex(answer));
        s.expectEvent(Kind::joinComplete, code);
    }

    Scripted badKey;
    badKey.server.accept();
    badKey.server.sendMessage(wire::encode(wire::ServerHello{}));
    badKey.server.sendMessage(hex("06 0102 aabb"));
    badKey.expectEvent(Kind::joinComplete, ErrorType::decryptionFailed);

    Scripted mute;
    mute.server.accept();
    mute.now += 11;
    mute.expectEvent(Kind::joinComplete, ErrorType::connectTimedOut);

    mute.now += 1;
    mute.client.connect("", 1, {}, {});
    mute.expectEvent(Kind::joinComplete, ErrorType::unknownAddress);
}

TEST(TolvaClient, WaitsTwiceAsLongAfterEachFailedAttemptInARowUpToHalfAMinute) {
    Scripted s;
    const uint16_t closedPort = test::ScriptedServer({}).port();
    const auto failsAfter = [&](double wait) {
        SCOPED_TRACE(wait);
        s.client.connect("127.0.0.1", closedPort, {}, {});
        s.now += wait - 0.1;
        Work work;
        for (int frame = 0; frame < 100; ++frame)
            s.client.frameMove();
        EXPECT_FALSE(s.client.popWork(work));
        s.now += 0.2;
        s.expectEvent(Kind::joinComplete, ErrorType::tcpConnectionFailure);
    };
    const auto failsAtOnce = [&] {
        s.client.connect("127.0.0.1", closedPort, {}, {});
        s.expectEvent(Kind::joinComplete, ErrorType::tcpConnectionFailure);
    };
    failsAtOnce();
    for (const double wait : {1, 2, 4, 8, 16, 30, 30})
        failsAfter(wait);

    test::ScriptedServer live{[&] { s.client.frameMove(); }};
    s.client.connect("127.0.0.1", live.port(), {}, {});
    s.now += 30;
    live.greet();
    live.welcome();
    s.expectEvent(Kind::joinComplete);
    failsAtOnce();
    failsAfter(1);
}

TEST(TolvaClient, ABrokenStreamEndsTheConnectionAfterItsLastGoodMessage) {
    const std::pair<const char*, ErrorType> endings[] = {
        {"1357 0110 0102", ErrorType::remoteDisconnected},
        {"1457 0101 01", ErrorType::invalidPacketFormat},
        {"1357 03 000000", ErrorType::invalidPacketFormat},
        {"1357 01ff", ErrorType::invalidPacketFormat},
        {"1357 04 01000100", ErrorType::messageTooLarge},
        {"1357 08 ffffffffffffff7f", ErrorType::messageTooLarge},
        {"1357 0103 01 02fc", ErrorType::remoteDisconnected},
    };
    for (const auto& [ending, code] : endings) {
        SCOPED_TRACE(ending);
        Scripted s;
        s.join();
        s.server.sendRaw(hex(std::string("1357 0103 01 7a05") + ending));
        s.server.close();
        s.expectEvent(Kind::rmi);
        s.expectEvent(Kind::serverLeft, code);
    }
}

TEST(TolvaClient, AStalledCallerIsNotSilenceButAMuteServerIs) {
    Scripted s;
    s.server.greet();
    s.server.welcome();
    s.expectEvent(Kind::joinComplete);
    EXPECT_EQ(s.client.serverPingSec(), -1.0);

    s.server.sendMessage(wire::encode(wire::ServerPingReply{.clientTime = 129.5, .serverTime = 7}));
    s.server.sendMessage(hex("01 7a05"));
    os::sleepMilliseconds(20);
    s.now = 130;
    s.expectEvent(Kind::rmi);
    EXPECT_EQ(s.client.serverPingSec(), 0.5);
    EXPECT_EQ(s.client.serverTimeSec(), 7.25);

    s.now += 11;
    s.expectEvent(Kind::serverLeft, ErrorType::connectTimedOut);
}

TEST(TolvaClient, TakesTheHellosLimitsOnlyWithinBounds) {
    const std::pair<uint32_t, double> asked[] = {{UINT32_MAX, INFINITY}, {16, 1e-9}, {4 << 20, 86400}};
    for (const auto& [longest, silence] : asked) {
        Scripted s;
        std::string lines;
        s.client.logHook = [&](const std::string& line) { lines += line + '\n'; };
        s.server.settings = {.messageMaxLength = longest, .tcpReceiveTimeout = silence};
        s.join();
        EXPECT_THAT(lines, testing::HasSubstr("taken")) << longest;
        const wire::SettingBounds bounds;
        EXPECT_FALSE(s.client.send({&serverHost, 1}, Bytes(bounds.longestMessage, 1), {}));
        EXPECT_TRUE(s.client.send({&serverHost, 1}, Bytes(bounds.shortestMessage - 64, 1), {}));

        const double limit = silence > 1 ? bounds.longestSilence : bounds.shortestSilence;
        s.now += limit - 0.5;
        s.client.frameMove();
        Work work;
        EXPECT_FALSE(s.client.popWork(work)) << longest;
        s.now += 1;
        s.expectEvent(Kind::serverLeft, ErrorType::connectTimedOut);
    }
}

TEST(TolvaClient, AFrameThatNeverEndsIsSilenceHoweverMuchFollows) {
    Scripted s;
    std::string lines;
    s.client.logHook = [&](const std::string& line) { lines += line + '\n'; };
    s.join();
    s.server.sendRaw(hex("1357 04 60ea0000 01"));
    for (int ping = 0; ping < 20; ++ping) {
        s.server.sendMessage(wire::encode(wire::ServerPingReply{.clientTime = s.now, .serverTime = 7}));
        s.now += 0.6;
        s.client.frameMove();
    }
    s.expectEvent(Kind::serverLeft, ErrorType::connectTimedOut);
    EXPECT_THAT(lines,
                testing::HasSubstr("no whole message from the server for 10 s, though a message has begun"));
}

TEST(TolvaClient, DropsAndCountsMembersBeyondItsBounds) {
    Scripted s;
    std::string lines;
    s.client.logHook = [&](const std::string& line) { lines += line + '\n'; };
    s.join();
    constexpr HostId first = 100;
    constexpr int announced = TolvaClient::mostMembers + 44;
    for (HostId member = first; member < first + announced; ++member) {
        s.server.introduce(group, member);
        s.client.frameMove();
    }
    int joined = 0;
    test::repeatUntil([&] {
        s.client.frameMove();
        for (Work work; s.client.popWork(work);)
            joined += work.kind == Kind::memberJoined;
        return s.client.droppedJoins() == 44;
    });
    EXPECT_EQ(joined, TolvaClient::mostMembers);
    EXPECT_TRUE(s.client.isGroupMember(group, first + TolvaClient::mostMembers - 1));
    EXPECT_FALSE(s.client.isGroupMember(group, first + TolvaClient::mostMembers));
    EXPECT_EQ(test::countOf(lines,
                            "member joins beyond 64 groups, 256 members of a group or 256 peers are dropped"),
              1);
    s.client.disconnect();
    EXPECT_THAT(lines, testing::HasSubstr("44 member joins were dropped, 0 peers cut"));
}

TEST(TolvaClient, StopsHearingPeersWhoseUnfinishedMessagesHoldTooMuch) {
    Scripted s;
    std::string lines;
    s.client.logHook = [&](const std::string& line) { lines += line + '\n'; };
    s.join();
    // Each announces 60,000 bytes and sends 50,000 of them.
    Bytes begun = hex("1357 04 60ea0000");
    begun.resize(begun.size() + 50'000, 1);
    constexpr size_t peers = 24;
    const size_t heard = TolvaClient::mostHeldPeerBytes / begun.size();
    for (HostId member = 100; member < 100 + peers; ++member) {
        s.server.introduce(group, member);
        s.server.sendMessage(wire::encode(wire::RelayedReliable{member, 0, begun}));
        s.client.frameMove();
    }
    test::repeatUntil([&] { return s.client.frameMove(), s.client.peersCut() == peers - heard; });
    EXPECT_EQ(std::ranges::count(lines, '\n'), 1 + 1) << lines;
    EXPECT_THAT(lines, testing::HasSubstr("not heard any more, nor others like it"));
}

TEST(TolvaClient, KeepsAliveAndDeclinesUdp) {
    Scripted s;
    s.join();
    s.server.keepRoutine = true;
    EXPECT_EQ(s.server.nextMessage(), hex("1a 0000000000005940 0000000000000000"));
    s.now += 0.5;
    s.client.keepAlive();

    s.server.sendMessage(hex("01 06fc 0201004d5a"));
    EXPECT_EQ(s.server.nextMessage(), hex("01 11fa 00"));
    s.server.sendMessage(wire::encode(wire::MemberJoinUnencrypted{
        {.group = group, .member = serverHost, .eventId = 9, .directAllowed = true}}));
    EXPECT_EQ(s.server.nextMessage(), hex("01 04fa 14000000 01000000 09000000 00"));

    s.now += 0.5;
    s.client.keepAlive();
    EXPECT_EQ(wire::typeOf(s.server.nextMessage()), wire::MessageType::serverPing);
}

TEST(TolvaClient, AsksTheServerToRelay) {
    Scripted s;
    s.join();
    s.meetPeer();
    const HostId groupAndMember[] = {group, peer, 999};
    s.client.send(groupAndMember, hex("01 550b"), {.reliable = false});
    EXPECT_EQ(s.server.nextMessage(), hex("15 03 0100 0101 05000000 0103 01550b"));
    for (const std::string number : {"00000000", "01000000"}) {
        s.client.send({&group, 1}, hex("01 550b"), {});
        EXPECT_EQ(s.server.nextMessage(), hex("14 0101 05000000" + number + "0107 1357 0103 01550b"));
    }
    EXPECT_FALSE(s.client.send({&group, 1}, Bytes(65536, 1), {}));
}

TEST(TolvaClient, APeerCannotSpeakForTheServer) {
    Scripted s;
    s.join();
    s.meetPeer();
    const Bytes forgeries[] = {
        hex("09"),
        hex("01 02fc"),
        hex("23 0103 01ac05"),
        wire::encode(wire::MemberLeave{peer, group}),
        wire::encode(wire::RelayedUnreliable{serverHost, hex("01 ac05")}),
    };
    for (const Bytes& forgery : forgeries)
        s.server.sendMessage(wire::encode(wire::RelayedUnreliable{peer, forgery}));
    for (const HostId stranger : {serverHost, HostId{6}})
        s.server.sendMessage(wire::encode(wire::RelayedUnreliable{stranger, hex("01 ac05")}));
    s.server.sendMessage(wire::encode(wire::RelayedUnreliable{peer, hex("01 550b")}));

    const Work work = s.nextEvent();
    EXPECT_EQ(work.payload, hex("550b"));
    EXPECT_EQ(work.sender, peer);
    EXPECT_TRUE(work.relayed);
}

}  // namespace
}  // namespace vantorel::net
