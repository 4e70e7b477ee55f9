#include "os/completion_port.h"

#include "os/clock.h"
#include "os/system_library.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantorel::os {
namespace {

constexpr int patience = 2000;

struct StreamPair {
    Socket listener = Socket::listenTcp({loopbackAddress, 0});
    OverlappedSocket client;
    OverlappedSocket server;

    StreamPair() {
        client.reset(Socket::connectTcp(listener.localEndpoint()));
        for (int i = 0; i < 200 && !server.socket().isOpen(); ++i) {
            server.reset(listener.accept());
            sleepMilliseconds(10);
        }
        for (int i = 0; i < 200 && client.socket().connectProgress() == Socket::Progress::pending; ++i)
            sleepMilliseconds(10);
    }
};

std::vector<uint8_t> bytesOf(std::span<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(IoCompletionPort, StreamOperationsEndThroughThePortWithTheirKeys) {
    IoCompletionPort port;
    ASSERT_TRUE(port.isOpen());
    StreamPair pair;
    ASSERT_TRUE(pair.client.associate(port, 7));
    ASSERT_TRUE(pair.server.associate(port, 8));
    EXPECT_FALSE(pair.server.associate(port, 9));

    IoCompletion completion;
    EXPECT_FALSE(port.wait(completion, 0));
    ASSERT_EQ(pair.server.issueReceive(64), SocketError::none);
    EXPECT_EQ(pair.server.issueReceive(64), SocketError::invalidArgument) << "one receive at a time";
    EXPECT_FALSE(port.wait(completion, 0)) << "nothing came yet";

    // A send is gathered from its pieces, which the caller may change at once.
    std::vector<uint8_t> head{1, 2}, tail{3, 4, 5};
    const std::span<const uint8_t> pieces[] = {head, tail};
    ASSERT_EQ(pair.client.issueSend(pieces), SocketError::none);
    head[0] = 9;

    std::vector<IoCompletion> seen(2);
    ASSERT_TRUE(port.wait(seen[0], patience));
    ASSERT_TRUE(port.wait(seen[1], patience));
    if (seen[0].kind == IoKind::receive)
        std::swap(seen[0], seen[1]);
    EXPECT_EQ(seen[0].key, 7u);
    EXPECT_EQ(seen[0].kind, IoKind::send);
    EXPECT_EQ(seen[0].bytes, 5);
    EXPECT_EQ(seen[1].key, 8u);
    EXPECT_EQ(seen[1].kind, IoKind::receive);
    EXPECT_EQ(seen[1].error, 0u);
    ASSERT_EQ(seen[1].bytes, 5);
    EXPECT_EQ(bytesOf(pair.server.received(seen[1].bytes)), (std::vector<uint8_t>{1, 2, 3, 4, 5}));

    // The peer's end is a receive of no bytes.
    ASSERT_EQ(pair.server.issueReceive(64), SocketError::none);
    pair.client.close();
    ASSERT_TRUE(port.wait(completion, patience));
    EXPECT_EQ(completion.key, 8u);
    EXPECT_EQ(completion.kind, IoKind::receive);
    EXPECT_EQ(completion.bytes, 0);
}

TEST(IoCompletionPort, AClosedSocketsReceiveEndsWithAnErrorEvenWhenTheOwnerHasGone) {
    IoCompletionPort port;
    auto receiver = std::make_unique<OverlappedSocket>();
    receiver->reset(Socket::bindUdp({loopbackAddress, 0}));
    ASSERT_TRUE(receiver->associate(port, 3));
    ASSERT_EQ(receiver->issueReceiveFrom(64), SocketError::none);
    receiver.reset();

    IoCompletion completion;
    ASSERT_TRUE(port.wait(completion, patience));
    EXPECT_EQ(completion.key, 3u);
    EXPECT_EQ(completion.kind, IoKind::receive);
    EXPECT_EQ(completion.bytes, 0);
    EXPECT_NE(completion.error, 0u);
    EXPECT_FALSE(port.wait(completion, 0));
}

TEST(IoCompletionPort, DatagramsCarryTheirSenderAndPostedValuesWakeTheWait) {
    IoCompletionPort port;
    OverlappedSocket receiver, sender;
    receiver.reset(Socket::bindUdp({loopbackAddress, 0}));
    sender.reset(Socket::bindUdp({loopbackAddress, 0}));
    ASSERT_TRUE(receiver.associate(port, 1));
    ASSERT_TRUE(sender.associate(port, 2));
    EXPECT_EQ(receiver.issueSend({}), SocketError::invalidArgument) << "an empty send issues nothing";

    const uint8_t datagram[] = {4, 5, 6};
    const std::span<const uint8_t> pieces[] = {datagram};
    ASSERT_EQ(sender.issueSendTo(pieces, receiver.socket().localEndpoint()), SocketError::none);
    ASSERT_EQ(receiver.issueReceiveFrom(64), SocketError::none);
    IoCompletion completion;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(port.wait(completion, patience));
        if (completion.kind == IoKind::receive) {
            EXPECT_EQ(completion.from, sender.socket().localEndpoint());
            EXPECT_EQ(bytesOf(receiver.received(completion.bytes)), (std::vector<uint8_t>{4, 5, 6}));
        } else {
            EXPECT_EQ(completion.key, 2u);
            EXPECT_EQ(completion.bytes, 3);
        }
    }

    port.post(42);
    ASSERT_TRUE(port.wait(completion, -1));
    EXPECT_EQ(completion.kind, IoKind::custom);
    EXPECT_EQ(completion.customValue, 42u);
    EXPECT_EQ(completion.key, 0u);
}

TEST(IoCompletionPort, TheSystemsFunctionsTakeASocketByItsHandleAndPointAtItsRecords) {
    const std::optional<SystemLibrary> kernel = SystemLibrary::load("kernel32.dll");
    ASSERT_TRUE(kernel);
    void* const create = kernel->function("CreateIoCompletionPort");
    void* const take = kernel->function("GetQueuedCompletionStatus");
    ASSERT_TRUE(create && take && kernel->function("GetQueuedCompletionStatusEx"));
    void* const port = createIoCompletionPort(create, invalidPortHandle, nullptr, 0, 0);
    ASSERT_NE(port, nullptr);

    OverlappedSocket receiver, sender;
    receiver.reset(Socket::bindUdp({loopbackAddress, 0}));
    sender.reset(Socket::bindUdp({loopbackAddress, 0}));
    for (auto& [socket, key] : {std::pair{&receiver, 7}, std::pair{&sender, 8}}) {
        ASSERT_EQ(createIoCompletionPort(create, reinterpret_cast<void*>(socket->socket().handle()), port,
                                         uintptr_t(key), 0),
                  port);
        socket->joinedSystemPort();
    }
    EXPECT_EQ(createIoCompletionPort(create, reinterpret_cast<void*>(intptr_t(123456)), port, 9, 0), nullptr)
        << "a handle that names no socket";

    uint32_t bytes = 1;
    uintptr_t key = 1;
    void* overlapped = nullptr;
    setLastSystemError(0);
    EXPECT_FALSE(getQueuedCompletionStatus(take, port, bytes, key, overlapped, 0));
    EXPECT_EQ(overlapped, nullptr);
    EXPECT_EQ(lastSystemError(), 258u) << "the wait timed out";

    const uint8_t datagram[] = {4, 5, 6};
    const std::span<const uint8_t> pieces[] = {datagram};
    ASSERT_EQ(receiver.issueReceiveFrom(64), SocketError::none);
    ASSERT_EQ(sender.issueSendTo(pieces, receiver.socket().localEndpoint()), SocketError::none);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(getQueuedCompletionStatus(take, port, bytes, key, overlapped, patience));
        EXPECT_EQ(bytes, 3u);
        OverlappedSocket& owner = key == 7 ? receiver : sender;
        EXPECT_EQ(overlapped, key == 7 ? owner.receiveRecord() : owner.sendRecord());
        const IoCompletion ended = OverlappedSocket::endOperation(overlapped);
        if (key == 7) {
            EXPECT_EQ(ended.kind, IoKind::receive);
            EXPECT_EQ(ended.from, sender.socket().localEndpoint());
            EXPECT_EQ(bytesOf(receiver.received(int32_t(bytes))), (std::vector<uint8_t>{4, 5, 6}));
        } else {
            EXPECT_EQ(ended.kind, IoKind::send);
        }
    }
    EXPECT_EQ(receiver.issueReceiveFrom(64), SocketError::none) << "the record is ready again";

    void* const posted = reinterpret_cast<void*>(uintptr_t(0x55));
    ASSERT_TRUE(postQueuedCompletionStatus(port, 2, 3, posted));
    ASSERT_TRUE(getQueuedCompletionStatus(take, port, bytes, key, overlapped, patience));
    EXPECT_EQ(overlapped, posted);
    EXPECT_EQ(key, 3u);
    EXPECT_EQ(bytes, 2u);
    receiver.close();
    sender.close();
    closeIoCompletionPort(port);
}

}  // namespace
}  // namespace vantorel::os
