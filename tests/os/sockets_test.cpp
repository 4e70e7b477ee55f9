#include "os/clock.h"
#include "os/sockets.h"
#include "os/system_library.h"

#include <gtest/gtest.h>

namespace vantorel::os {
namespace {

/// Waits up to two seconds for the condition.
template <class Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        sleepMilliseconds(10);
    }
    return false;
}

struct Connection {
    Socket listener = Socket::listenTcp({loopbackAddress, 0});
    Socket client = Socket::connectTcp(listener.localEndpoint());
    Socket server;

    Connection() {
        eventually([&] { return (server = listener.accept()).isOpen(); });
        eventually([&] { return client.connectProgress() != Socket::Progress::pending; });
    }
};

TEST(Sockets, StreamCarriesBytesAndTellsItsEnd) {
    Connection connection;
    ASSERT_TRUE(connection.server.isOpen());
    ASSERT_EQ(connection.client.connectProgress(), Socket::Progress::connected);
    EXPECT_EQ(connection.server.remoteEndpoint(), connection.client.localEndpoint());

    uint8_t buffer[16];
    const Transfer nothing = connection.server.receive(buffer);
    EXPECT_EQ(nothing.bytes, 0u);
    EXPECT_FALSE(nothing.closed);

    const uint8_t hello[] = {'h', 'i'};
    EXPECT_EQ(connection.client.send(hello).bytes, 2u);
    const SocketWait wait{&connection.server};
    EXPECT_TRUE(waitForSockets({&wait, 1}, 2000));
    EXPECT_EQ(connection.server.receive(buffer).bytes, 2u);

    connection.client.close();
    Transfer end;
    eventually([&] { return (end = connection.server.receive(buffer)).closed; });
    EXPECT_TRUE(end.closed);
}

TEST(Sockets, RefusedConnectionFails) {
    Socket probe = Socket::listenTcp({loopbackAddress, 0});
    const Endpoint nobody = probe.localEndpoint();
    probe.close();
    const Socket stream = Socket::connectTcp(nobody);
    EXPECT_TRUE(eventually([&] { return stream.connectProgress() == Socket::Progress::failed; }));
}

TEST(Sockets, StreamBindsApartFromListeningAndNetworkingOutlivesAnEndedStart) {
    {
        const NetworkingStart networking;
        ASSERT_TRUE(networking.started());
        Socket stream = Socket::openTcp();
        ASSERT_TRUE(stream.isOpen());
        ASSERT_TRUE(stream.bindTo({loopbackAddress, 0}));
        EXPECT_NE(stream.localEndpoint().port, 0);

        const Socket listener = Socket::listenTcp({loopbackAddress, 0});
        EXPECT_FALSE(Socket::openTcp().bindTo(listener.localEndpoint()));
    }
    Connection connection;
    EXPECT_EQ(connection.client.connectProgress(), Socket::Progress::connected);
}

TEST(Sockets, OneWhoseCallerStartsTheNetworkingNeedsALiveStart) {
    {
        const NetworkingStart networking(2, 0);
        ASSERT_TRUE(networking.started());
        EXPECT_TRUE(Socket::openTcp(NetworkingStartBy::caller).isOpen());
        EXPECT_TRUE(Socket::openUdp(NetworkingStartBy::caller).isOpen());
    }
    // The players' system counts every start in the process, and the game's sockets keep theirs; here no
    // other start is alive.
    if (SystemLibrary::systemHasLibraries())
        GTEST_SKIP() << "the sockets of this process have started the networking for good";
    EXPECT_FALSE(Socket::openTcp(NetworkingStartBy::caller).isOpen());
    EXPECT_TRUE(Socket::openTcp().isOpen());
}

TEST(Sockets, DatagramsArriveWithTheirSenderAndAreCutToTheBuffer) {
    Socket receiver = Socket::bindUdp({loopbackAddress, 0});
    Socket sender = Socket::bindUdp({loopbackAddress, 0});
    const uint8_t datagram[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(sender.sendTo(datagram, receiver.localEndpoint()), SocketError::none);
    uint8_t small[4];
    Endpoint from;
    std::optional<size_t> got;
    ASSERT_TRUE(eventually([&] { return (got = receiver.receiveFrom(small, from)).has_value(); }));
    EXPECT_EQ(*got, 4u);
    EXPECT_EQ(small[3], 4);
    EXPECT_EQ(from, sender.localEndpoint());
    EXPECT_FALSE(receiver.receiveFrom(small, from));
    EXPECT_EQ(resolveHost("127.0.0.1"), loopbackAddress);
    EXPECT_EQ(addressText(loopbackAddress), "127.0.0.1");
}

}  // namespace
}  // namespace vantorel::os
