/*
 * Runs a session service and Tolva clients against each other over the loopback address and checks
 * what passes between them. The Relay fixture owns both sides and drives them by turn(), which
 * await() repeats until the wanted work arrives. Tests therefore join their clients first, then
 * send, then await the result on the receiving side. The last test needs no network and checks how
 * options set the ports.
 */
#include "client/host/patches.h"
#include "client/net/rmi/session_server.h"
#include "client/net/tolva_client.h"
#include "local_servers/local_servers.h"
#include "support/network.h"

#include <gmock/gmock.h>
#include <list>

namespace vantorel::servers {
namespace {

using net::TolvaClient;
using net::Work;

struct Relay : testing::Test {
    Service service{ServerKind::session};
    Server& server = service.server();
    ServiceLoop loop;
    // A list, because tests hold references to clients while more are added; a vector could move
    // them.
    std::list<TolvaClient> clients;

    Relay() {
        server.listen(0);
        loop.add(service);
    }

    void turn() {
        loop.turn(0);
        for (TolvaClient& client : clients)
            client.frameMove();
    }

    // Takes one piece of work per turn and drops those of other kinds, so waits must be written in
    // the order in which the work arrives.
    Work await(TolvaClient& client, Work::Kind kind) {
        Work work;
        test::repeatUntil([&] { return turn(), client.popWork(work) && work.kind == kind; });
        return work;
    }

    TolvaClient& connect(ServerKind kind = ServerKind::session) {
        TolvaClient& client = clients.emplace_back();
        client.connect("127.0.0.1", server.port(), protocolIdOf(kind), {});
        return client;
    }

    TolvaClient& join(HostId group) {
        TolvaClient& client = connect();
        await(client, Work::Kind::joinComplete);
        server.joinGroup(group, client.localHost());
        // Other members' joins may be reported first; the client's own shows that it is in the
        // group.
        while (await(client, Work::Kind::memberJoined).member != client.localHost()) {
        }
        return client;
    }
};

TEST_F(Relay, CarriesPeerMessagesEveryWay) {
    const HostId group = server.createGroup();
    TolvaClient& anna = join(group);
    TolvaClient& ben = join(group);
    uint8_t counter = 0;
    for (const bool reliable : {true, false, true})
        for (const bool encrypted : {false, true})
            for (const auto& [from, to] : {std::pair(&ben, &anna), std::pair(&anna, &ben)}) {
                // The counter gives each of the twelve messages its own last byte, so a late or
                // repeated one cannot pass for the next. The first byte marks an RMI and is not
                // part of the payload.
                const Bytes message{1, 0x55, 0x0b, ++counter};
                ASSERT_TRUE(from->send({&group, 1}, message, {reliable, encrypted}));
                // The sender is in the group too and gets its own copy. It must be taken here, or
                // the next await on this client would find it instead of the peer's message.
                EXPECT_EQ(await(*from, Work::Kind::rmi).path, Work::Path::loopback);
                const Work work = await(*to, Work::Kind::rmi);
                EXPECT_EQ(work.payload, Bytes(message.begin() + 1, message.end()));
                EXPECT_EQ(work.sender, from->localHost());
            }
    test::repeatUntil(
        [&] { return turn(), anna.peerPingSec(ben.localHost()) >= 0 && anna.serverPingSec() >= 0; });

    const HostId gone = ben.localHost();
    ben.disconnect();
    const Work left = await(anna, Work::Kind::memberLeft);
    EXPECT_EQ(std::tuple(left.member, left.group, left.value), std::tuple(gone, group, 1u));
}

TEST_F(Relay, PassesNothingBetweenStrangers) {
    const HostId group = server.createGroup();
    TolvaClient& anna = join(group);
    TolvaClient& ben = join(group);
    TolvaClient& mallory = join(server.createGroup());

    // Only the server's own check is left once Anna believes that she knows him.
    const Bytes introduction = wire::encode(wire::MemberJoin{.group = group, .member = mallory.localHost()});
    server.sendRmi(anna.localHost(), ByteSpan(introduction).subspan(1));
    const HostId target = anna.localHost();
    mallory.send({&serverHost, 1},
                 wire::encode(wire::UnreliableRelayRequest{3, {}, {{&target, 1}}, hex("01 550b")}), {});
    // Mallory's request goes out before Ben's message, so if it were passed on, Anna's first RMI
    // would name Mallory as its sender.
    turn();
    ben.send({&target, 1}, hex("01 550b"), {});
    EXPECT_EQ(await(anna, Work::Kind::rmi).sender, ben.localHost());
}

TEST_F(Relay, RefusesAnotherServersProtocol) {
    EXPECT_EQ(await(connect(ServerKind::game), Work::Kind::joinComplete).code,
              wire::ErrorType::protocolMismatch);
}

TEST_F(Relay, AServiceAnswersInTypedRmisAndSaysItsLastWordBeforeClosing) {
    service.on(CLSS::Logon_CLSS, [&](HostId client, const cstring& account, const cstring&) {
        service.send(client, SSCL::User_Logon_SSCL, 2, account, 0x1234, 0);
        // The disconnect follows the send at once, so the test fails unless the answer is
        // delivered first.
        server.disconnect(client);
    });
    TolvaClient& client = join(server.createGroup());
    client.send({&serverHost, 1}, hex("01 b104 0201016100 0201016300"), {.encrypted = true});
    // The answer is the RMI's id, then 2, the account as it came in, 0x1234 with its low byte
    // first, and 0.
    EXPECT_EQ(await(client, Work::Kind::rmi).payload, hex("fd08 02 0201016100 3412 0000"));
    EXPECT_EQ(await(client, Work::Kind::serverLeft).code, wire::ErrorType::remoteDisconnected);
}

TEST_F(Relay, ClosesABrokenStreamAndServesTheOthers) {
    const HostId group = server.createGroup();
    TolvaClient& anna = join(group);
    TolvaClient& ben = join(group);
    // What a stranger sends, and what the server answers after its hello; empty means that it
    // closes without an answer. In 1357 0104 05 0101 aa, the marker and the length 4 frame a
    // message of type 05 whose key is the single byte aa.
    const std::pair<const char*, const char*> cases[] = {
        {"1457 0101 01", ""},              // A bad marker.
        {"1357 08 ffffffffffffff7f", ""},  // A length beyond any message.
        {"1357 0104 05 0101 aa", "09"},    // A public key too short to be one.
        {"1357 0103 07 0100", "09"},       // A connect request before the key.
    };
    for (const auto& [sent, answer] : cases) {
        SCOPED_TRACE(sent);
        os::Socket stranger = os::Socket::connectTcp({os::loopbackAddress, server.port()});
        test::repeatUntil(
            [&] { return turn(), stranger.connectProgress() != os::Socket::Progress::pending; });
        stranger.send(hex(sent));

        wire::FrameSplitter heard;
        test::repeatUntil([&] {
            turn();
            std::array<uint8_t, 1024> buffer;
            const os::Transfer got = stranger.receive(buffer);
            heard.feed({buffer.data(), got.bytes});
            return got.closed;
        });
        const auto hello = heard.next(1024);
        EXPECT_TRUE(hello && wire::typeOf(*hello) == wire::MessageType::serverHello);
        const auto refusal = heard.next(1024);
        EXPECT_EQ(refusal ? Bytes(refusal->begin(), refusal->end()) : Bytes(), hex(answer));
    }

    ASSERT_TRUE(anna.send({&group, 1}, hex("01 550b"), {}));
    EXPECT_EQ(await(ben, Work::Kind::rmi).sender, anna.localHost());
}

TEST(LocalServers, TakeTheirPortsFromOptions) {
    using Arguments = std::vector<std::string_view>;
    const auto options = parseOptions(Arguments{"--game-port", "0", "--session-port", "65535"});
    EXPECT_EQ(std::tuple(options->gamePort, options->sessionPort, options->messengerPort),
              std::tuple(0, 65535, 24111));
    // Refused are a missing value, a port above 65535, trailing text, an unknown option and a
    // certificate on its own.
    for (const Arguments& bad :
         {Arguments{"--game-port"}, Arguments{"--game-port", "65536"}, Arguments{"--game-port", "1x"},
          Arguments{"--port", "1"}, Arguments{"--web-certificate", "certificate.pem"}})
        EXPECT_FALSE(parseOptions(bad));
}

}  // namespace
}  // namespace vantorel::servers
