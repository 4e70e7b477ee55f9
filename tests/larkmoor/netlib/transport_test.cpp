#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/transport/defrag_board.h"
#include "larkmoor/netlib/transport/frag_board.h"
#include "larkmoor/netlib/transport/reliable_udp.h"
#include "larkmoor/netlib/transport/stream_queue.h"
#include "larkmoor/netlib/transport/tcp_layer.h"
#include "os/clock.h"
#include "os/system_library.h"

#include <gmock/gmock.h>

#include <array>
#include <numeric>

namespace vantorel::larkmoor::Tolva {
namespace {

using namespace testing;

const AddrPort here("127.0.0.1", 1000);
const AddrPort there("127.0.0.1", 2000);

/// The receiving client: its clock, the host it knows at every address, and what it was told.
struct Receiver final : IUdpPacketDefragBoardDg {
    void OnBrokenPacket(const AddrPort& from, const char* text) override {
        EXPECT_EQ(from, here);
        faults.push_back(text);
    }
    int32_t GetMessageMaxLength() override { return 65536; }
    double GetAbsoluteTime() const override { return now; }
    std::pmr::memory_resource* GetHeap() override { return std::pmr::new_delete_resource(); }
    HostID GetHostIDByUdpAddress(const AddrPort&) override { return sender; }
    HostID GetLocalHostID() override { return self; }

    double now = 1;
    HostID sender = noHost;
    HostID self = noHost;
    std::vector<std::string> faults;
};

/// The sending client, which allows every destination `limit` bytes a second.
struct Sender final : IUdpPacketFragBoardDg {
    double GetAbsoluteTime() const override { return 1; }
    void RequestReceiveSpeed(const AddrPort& destination) override { asked.push_back(destination); }
    int32_t GetThroughputLimit() override { return limit; }

    int32_t limit = 0;
    std::vector<AddrPort> asked;
};

std::vector<Bytes> popAll(CUdpPacketFragBoard& board) {
    std::vector<Bytes> datagrams;
    for (UdpSendDatagram datagram; board.PopAnyDatagram(datagram, 1);)
        datagrams.push_back(datagram.GetBytes());
    return datagrams;
}

TEST(StreamQueue, GrowsByItsStepAndMovesTheRestToTheFrontOnlyWhenLittleIsLeftOrRoomRunsOut) {
    const auto bytes = [](size_t count, uint8_t first) {
        Bytes run(count);
        std::iota(run.begin(), run.end(), first);
        return run;
    };
    CStreamQueue queue;
    queue.PushBack_Copy(bytes(10, 0));
    EXPECT_EQ(queue.GetStorageSize(), 1034);
    EXPECT_EQ(queue.PopFront(50), 10);
    EXPECT_EQ(queue.GetLength(), 0);

    queue.PushBack_Copy(bytes(1000, 0));
    EXPECT_EQ(queue.PopFront(900), 900);  // 100 left: above a 64th of the step, so they stay where they are
    EXPECT_THAT(queue.GetData(), ElementsAreArray(bytes(100, 132)));
    // The tail has 34 bytes of room: 34 more do not fit in place, so the rest moves to the front instead.
    queue.PushBack_Copy(bytes(34, 0));
    EXPECT_EQ(queue.GetStorageSize(), 1034);
    EXPECT_EQ(queue.GetData().size(), 134u);
    EXPECT_EQ(queue.GetData().front(), 132);
    EXPECT_EQ(queue.GetData().back(), 33);

    EXPECT_EQ(queue.PopFront(120), 120);  // 14 left: moved to the front at once
    queue.PushBack_Copy(bytes(1020, 0));
    EXPECT_EQ(queue.GetStorageSize(), 1034);
    EXPECT_EQ(queue.GetLength(), 1034);
}

TEST(UdpBoards, ALongPacketIsCutAndComesTogetherInAnyOrder) {
    CUdpPacketFragBoard out;
    Bytes message(1195);
    std::iota(message.begin(), message.end(), 0);
    out.AddNewPacket(MakeFilterTag(0x107, 2), there, message, 1);
    const std::vector<Bytes> parts = popAll(out);
    ASSERT_THAT(parts, ElementsAre(SizeIs(516), SizeIs(516), SizeIs(216)));
    EXPECT_THAT(std::span(parts[2]).first(8), ElementsAre(0xcd, 0xab, 2, 7, 0xb0, 4, 0, 0));
    EXPECT_EQ(parts[2][12], 2);

    Receiver receiver;
    receiver.self = 2;
    CUdpPacketDefragBoard in(receiver);
    const auto pushTo = [&](CUdpPacketDefragBoard& board, size_t part, double now, HostID sender = 7) {
        receiver.now = now;
        receiver.sender = sender;
        const ByteSpan packet = board.PushDatagram(parts[part], here);
        return Bytes(packet.begin(), packet.end());
    };
    const auto push = [&](size_t part, double now, HostID sender = 7) {
        return pushTo(in, part, now, sender);
    };
    for (const size_t part : {2, 0, 0})
        EXPECT_THAT(push(part, 1), IsEmpty());
    EXPECT_THAT(push(1, 1, 8), IsEmpty());
    Bytes frame;
    wire::appendFrame(frame, message);
    EXPECT_EQ(push(1, 1), frame);

    // The completed packet's record goes back to the process's pool and serves another board's packet.
    CUdpPacketDefragBoard other(receiver);
    for (const size_t part : {1, 2})
        EXPECT_THAT(pushTo(other, part, 1), IsEmpty());
    EXPECT_EQ(pushTo(other, 0, 1), frame);

    push(0, 1);
    push(1, 1);
    in.FrameMove(11.5);
    EXPECT_THAT(push(2, 11.5), IsEmpty());
}

TEST(UdpBoards, SmallPacketsShareADatagramByPriorityAndReplaceTheirElders) {
    CUdpPacketFragBoard board;
    const auto add = [&](size_t length, uint8_t fill, UdpSendOptions options) {
        board.AddNewPacket({}, there, Bytes(length - 5, fill), 1, options);
    };
    add(300, 'o', {.m_uniqueID = 9});
    add(150, 'c', {.m_uniqueID = 9, .m_destinationTag = 1});
    add(250, 'b', {.m_uniqueID = 9});
    add(200, 'a', {.m_priority = MessagePriority::high});
    add(700, 'w', {.m_priority = MessagePriority::low, .m_coalesce = false});
    EXPECT_EQ(board.GetQueuedPacketCount(there), 4);
    EXPECT_EQ(board.GetQueuedBytes(there), 1300);

    const std::vector<Bytes> datagrams = popAll(board);
    ASSERT_THAT(datagrams, ElementsAre(SizeIs(716), SizeIs(466), SizeIs(166)));
    EXPECT_EQ(datagrams[0][0], 0xce);
    EXPECT_EQ(datagrams[1][30], 'a');
    EXPECT_EQ(datagrams[1].back(), 'b');
    EXPECT_EQ(board.GetQueuedBytes(there), 0);
}

TEST(UdpBoards, APacketBeingCutStaysQueuedUntilItsLastFragmentAndThePoolKnowsItsOwn) {
    CUdpPacketFragBoard board;
    board.AddNewPacket({}, there, Bytes(1195), 1);
    {
        UdpSendDatagram first;
        ASSERT_TRUE(board.PopAnyDatagram(first, 1));
        EXPECT_EQ(first.m_gather.GetTotalLength(), 516);
        EXPECT_EQ(board.GetQueuedPacketCount(there), 1);
        EXPECT_EQ(board.GetQueuedBytes(there), 700);
        EXPECT_THAT(first.m_packets, IsEmpty());
    }
    EXPECT_THAT(popAll(board), SizeIs(2));
    EXPECT_EQ(board.GetQueuedPacketCount(there), 0);

    CUdpPacketFragBoard::PacketPool pool;
    CUdpPacketFragBoard::UdpPacketCtx stranger;
    EXPECT_THROW(pool.Release(stranger), Exception);
    CUdpPacketFragBoard::UdpPacketCtx& packet = pool.Take();
    pool.Release(packet);
    EXPECT_EQ(&pool.Take(), &packet);
    pool.Release(packet);
}

TEST(UdpBoards, BadHeadersAreNamed) {
    using enum UdpHeader::Kind;
    const struct {
        UdpHeader header;
        size_t payload;
        const char* fault;
    } cases[] = {
        {{UdpHeader::Kind{1}, {}, 1}, 1, "Cannot identify UDP fragment nor full packet!"},
        {{wholePacket, {}, 65537}, 1, "UDP full packet length is wrong!"},
        {{fragment, {}, 1000, 1, 2}, 500, "UDP frag length is wrong #1!"},
        {{fragment, {}, 1000, 1, 8589935}, 500, "UDP frag length is wrong #1!"},
        {{fragment, {}, 1000, 1, 1}, 499, "UDP frag length is wrong #2!"},
        {{fragment, {}, 1000, 1, 1}, 500, nullptr},
        {{fragment, {}, 2000, 1, 3}, 500, "UDP frag length is wrong #3 !"},
    };
    Receiver receiver;
    CUdpPacketDefragBoard board(receiver);
    for (const auto& [header, payload, fault] : cases) {
        receiver.faults.clear();
        board.PushDatagram(ByteWriter().write(header).zeros(payload).bytes(), here);
        EXPECT_EQ(receiver.faults, fault ? std::vector<std::string>{fault} : std::vector<std::string>{})
            << payload;
    }
    receiver.faults.clear();
    board.PushDatagram(Bytes(15), here);
    EXPECT_THAT(receiver.faults, ElementsAre("UDP frag header missing!"));
}

TEST(UdpBoards, ADestinationSentMoreThanTheLimitIsAskedHowMuchArrives) {
    Sender sender;
    sender.limit = 1 << 20;
    CUdpPacketFragBoard board(std::pmr::new_delete_resource(), &sender);
    for (double now = 1; now < 4; now += 0.5) {
        board.AddNewPacket({}, there, Bytes(400), now);
        for (UdpSendDatagram datagram; board.PopAnyDatagram(datagram, now);) {
        }
        board.FrameMove(now);
    }
    EXPECT_THAT(sender.asked, IsEmpty());
    sender.limit = 0;
    board.FrameMove(4);
    EXPECT_THAT(sender.asked, ElementsAre(there));
}

TEST(SendControl, MeasuresOverTheLibrarysInterval) {
    const double usualInterval = std::exchange(GetLibrarySettings().measuringInterval, 2.0);
    RateEstimate rate;
    rate.Count(1000);
    rate.Update(10.0);
    rate.Count(1000);
    rate.Update(10.3);
    EXPECT_EQ(rate.GetRate(), 0) << "a fifth of the interval has not passed";
    rate.Update(10.5);
    EXPECT_DOUBLE_EQ(rate.GetRate(), 2000 / 0.5 * 0.7);

    ReportedSpeed reported{.value = 500, .since = 10.0};
    reported.Update(15.0);
    EXPECT_EQ(reported.value, 500);
    reported.Update(16.5);
    EXPECT_EQ(reported.value, 0) << "three intervals old";
    GetLibrarySettings().measuringInterval = usualInterval;
}

TEST(SendControl, FollowsTheReceiverAndWarnsOfLongQueues) {
    SendLimit limit;
    limit.Update(5000, 1000);
    EXPECT_EQ(limit.limit, 5120);
    limit.Update(5000, 4000);
    EXPECT_EQ(limit.limit, 10240);

    limit.Update(5000, 0);
    EXPECT_EQ(limit.limit, 20480) << "no report counts as the largest";

    // The brake starts its interval at its first question.
    const bool braking = std::exchange(GetLibrarySettings().brakeUdp, true);
    SendBrake brake;
    brake.Charge(6000);
    EXPECT_FALSE(brake.IsTooFast(10.0, 1000));
    EXPECT_TRUE(brake.IsTooFast(15.0, 1000));
    EXPECT_FALSE(brake.IsTooFast(16.5, 1000));
    GetLibrarySettings().brakeUdp = false;
    EXPECT_FALSE(brake.IsTooFast(15.0, 1000));
    GetLibrarySettings().brakeUdp = braking;

    SendQueueWatch watch;
    std::vector<int> warnings;
    for (int now = 2; now < 40; now += 2) {
        if (watch.NeedsWarning(now, now == 6 ? 10'240'000 : 10'240'001, 10.0))
            warnings.push_back(now);
    }
    EXPECT_THAT(warnings, ElementsAre(20, 32));
}

/// One end of a channel whose frames the test carries.
struct ChannelEnd : IReliableUdpHostDelegate {
    explicit ChannelEnd(FrameNumber first) : host(*this, first, &heap) {}

    void SendOneFrame(const ReliableUdpFrame& frame) override {
        ByteWriter out;
        frame.Write(out);
        sent.push_back(out.take());
    }
    bool IsRelayed() const override { return false; }
    bool HasPendingPackets() override { return false; }
    double GetRecentPing() const override { return 0; }

    void receive(const Bytes& message) {
        ByteReader in(ByteSpan(message).subspan(1));
        ReliableUdpFrame frame{.acknowledged = CompressedFrameNumbersPtr(&heap)};
        ASSERT_TRUE(frame.Read(in));
        host.ProcessFrame(frame);
    }

    CFastHeapImpl heap{2048};
    ReliableUdpHost host;
    std::vector<Bytes> sent;
};

TEST(ReliableUdp, AcksAreRanges) {
    ChannelEnd end(4);
    for (const FrameNumber number : {9, 6, 5, 7, 6})
        end.host.receiver.ProcessData(number, {});
    end.host.FrameMove(1, 0);
    EXPECT_THAT(end.sent, ElementsAre(Bytes{19, 2, 1, 2, 1, 5, 0, 0, 0, 7,   0, 0, 0,
                                            0,  9, 0, 0, 0, 4, 0, 0, 0, 100, 0, 0, 0}));

    for (FrameNumber i = 0; i < 300; ++i)
        end.host.receiver.ProcessData(100 + 2 * i, {});
    end.host.FrameMove(2, 0);
    EXPECT_THAT(end.sent, ElementsAre(_, SizeIs(13 + 258 * 5), SizeIs(12 + 42 * 5)));
}

TEST(ReliableUdp, AckListsStandOnTheFastHeapAndCopiesShareThem) {
    CFastHeapImpl heap(2048);
    ReliableUdpFrame frame{.type = ReliableUdpFrame::Type::ack,
                           .acknowledged = CompressedFrameNumbersPtr::New(&heap)};
    frame.acknowledged->AddSortedNumber(3);
    {
        const ReliableUdpFrame copy = frame;
        EXPECT_EQ(copy.acknowledged.get(), frame.acknowledged.get());
    }
    EXPECT_EQ(frame.acknowledged->m_ranges.GetCount(), 1);
    EXPECT_THAT([&] { frame.acknowledged->UseFastHeap(heap); },
                ThrowsMessage<Exception>(StrEq("Collection object can use fast heap only before filled.")));

    // A list that does not stand on a fast heap is refused before anything is counted.
    alignas(std::max_align_t) std::array<std::byte, 64 + sizeof(CCompressedFrameNumbers)> foreign{};
    auto* object = ::new (foreign.data() + 64) CCompressedFrameNumbers(heap);
    EXPECT_THAT([&] { CompressedFrameNumbersPtr(&heap, object); },
                ThrowsMessage<Exception>(StrEq("Not a fastheap allocated block!")));
    object->~CCompressedFrameNumbers();
}

TEST(ReliableUdp, FramesFurtherAheadThanAnySenderMayBeAreDropped) {
    constexpr FrameNumber first = 0xfffffff0;
    ChannelEnd end(first);
    const Bytes data(1300, 1);
    end.host.receiver.ProcessData(
        first + static_cast<uint32_t>(GetDerivedSettings().largestInFlightLimit) - 1, data);
    for (FrameNumber ahead = 0; ahead < 20'000; ++ahead)
        end.host.receiver.ProcessData(
            first + static_cast<uint32_t>(GetDerivedSettings().largestInFlightLimit) + ahead * 52, data);
    const ReliableUdpStats stats = end.host.GetStats();
    EXPECT_EQ(stats.m_receiveWindowFrames, 1);

    end.host.FrameMove(1, 0);
    ASSERT_EQ(end.sent.size(), 1u);
    EXPECT_EQ(end.sent[0].size(), 17u) << "one range of one number acknowledged";
}

TEST(ReliableUdp, NumbersWrapAndALostAckIsMadeGood) {
    ChannelEnd a(0xffffffff), b(0xffffffff);
    a.host.sender.Send(Bytes(3000, 1), 1);
    a.host.FrameMove(1, 0);
    ASSERT_EQ(a.sent.size(), 3u);
    for (const size_t frame : {2, 1, 0})
        b.receive(a.sent[frame]);
    EXPECT_EQ(b.host.receiver.m_stream.GetLength(), 3005);
    b.host.FrameMove(1, 0);

    // The ack never arrives, and the waits grow.
    for (const auto& [now, frames] : {std::pair(1.49, 3u), {1.51, 6u}, {2.15, 6u}, {2.17, 9u}}) {
        a.host.FrameMove(now, 0);
        EXPECT_EQ(a.sent.size(), frames) << now;
    }
    b.receive(a.sent.back());
    b.host.FrameMove(3, 0);
    ASSERT_EQ(b.sent.size(), 2u);
    a.receive(b.sent.back());
    EXPECT_EQ(a.host.GetStats().m_unacknowledgedFrames, 0);
    EXPECT_EQ(b.host.receiver.m_stream.GetLength(), 3005);
}

TEST(ReliableUdp, AnAckOfAllNumbersCostsNothing) {
    ChannelEnd end(7);
    end.host.sender.Send(Bytes(1), 1);
    end.host.FrameMove(1, 0);
    end.receive({19, 2, 1, 1, 1, 0, 0, 0, 0, 255, 255, 255, 255, 7, 0, 0, 0, 255, 255, 255, 127});
    EXPECT_EQ(end.host.GetStats().m_unacknowledgedFrames, 0);
}

TEST(TcpSendQueue, WhatHasLeftIsTakenFromTheFrontAcrossFramesAndWithinOne) {
    // Frames of 6 and 7 bytes: the marker, the length and the message.
    const auto unsent = [](const TcpSendQueue& queue) {
        GatherBufferList pieces;
        queue.Gather(pieces);
        Bytes bytes;
        for (const ByteSpan piece : pieces.GetPieces())
            bytes.insert(bytes.end(), piece.begin(), piece.end());
        return bytes;
    };
    const Bytes all{0x13, 0x57, 1, 2, 'a', 'b', 0x13, 0x57, 1, 3, 'c', 'd', 'e'};
    const struct {
        std::vector<int32_t> sent;
        size_t left;
    } cases[] = {{{0}, 13},   {{2}, 11},   {{6}, 7}, {{7}, 6}, {{2, 5}, 6},
                 {{2, 6}, 5}, {{6, 3, 4}}, {{13}},   {{20}}};
    for (const auto& test : cases) {
        TcpSendQueue queue;
        queue.Push(std::span(all).subspan(4, 2), 0);
        queue.Push(std::span(all).subspan(10, 3), 7);
        for (const int32_t bytes : test.sent)
            queue.PopFront(bytes);
        EXPECT_EQ(queue.GetTotalLength(), static_cast<int32_t>(test.left)) << test.sent.size();
        EXPECT_EQ(unsent(queue), Bytes(all.end() - static_cast<ptrdiff_t>(test.left), all.end()));
    }
    TcpSendQueue queue;
    EXPECT_THROW(queue.PopFront(-1), Exception);
}

/// A TCP layer on a completion port of its own, served by the test's thread as a worker serves it.
struct TcpRig final : ITcpLayerOwner_C, ICompletionPortEventSink {
    CriticalSection lock;
    CompletionPort port;
    TrafficCounters counters;
    int entries = 0;
    CTcpLayer_C layer{*this};
    os::Socket listener = os::Socket::listenTcp({os::loopbackAddress, 0});
    os::Socket server;
    std::vector<std::string> warnings;
    std::vector<std::string> losses;
    int received = 0;

    explicit TcpRig(bool useKernelPort = true) : port(*this, lock, useKernelPort) {
        EXPECT_THAT(layer.m_socket.Connect("127.0.0.1", listener.localEndpoint().port),
                    AnyOf(os::SocketError::none, os::SocketError::wouldBlock));
        for (int i = 0;
             i < 200 && (!server.isOpen() || layer.m_socket.GetConnectResult() != os::SocketError::none);
             ++i) {
            if (!server.isOpen())
                server = listener.accept();
            os::sleepMilliseconds(10);
        }
        // As the worker leaves a connected socket: its overlapped operations must not wait all the same.
        EXPECT_EQ(layer.m_socket.SetBlockingMode(true), 0);
        EXPECT_EQ(layer.IssueRecv(), os::SocketError::none);
    }

    /// Serves completions until the condition holds, for up to two seconds.
    bool ServeUntil(const auto& condition) {
        for (int i = 0; i < 200 && !condition(); ++i) {
            CompletionRecord record;
            if (!port.WaitForCompletion(record, 10) || record.kind == CompletionKind::custom)
                continue;
            const CriticalSectionLock held(lock);
            port.AttachContext(record);
            if (record.context == &static_cast<ICompletionContext&>(layer))
                Serve(record);
        }
        return condition();
    }

    void Serve(const CompletionRecord& record) {
        (record.kind == CompletionKind::send ? layer.m_sendIssued : layer.m_recvIssued) = false;
        if (layer.IsClosed())
            return;
        if (record.kind == CompletionKind::send) {
            layer.OnSendCompleted(record.bytes);
            counters.m_tcpSendBytes += static_cast<uint64_t>(record.bytes);
            return layer.ConditionalIssueSend();
        }
        if (record.bytes <= 0) {
            losses.push_back(
                format("compeltedlength < 0 recvcomplete errorcode:%d", static_cast<int>(record.error)));
            return;
        }
        layer.AppendReceived(record.bytes);
        counters.m_tcpReceiveBytes += static_cast<uint64_t>(record.bytes);
        ++received;
        EXPECT_EQ(layer.IssueRecv(), os::SocketError::none);
    }

    void OnSocketWarning(CFastSocket&, const std::string& text) override { warnings.push_back(text); }
    void CheckLock() override { ++entries; }
    double GetAbsoluteTime() const override { return Now(); }
    bool AssociateSocket(CFastSocket& socket) override { return socket.Associate(port); }
    void OnCompletionPortWarning(CompletionPort&, const std::string& text) override {
        warnings.push_back(text);
    }
};

TEST(TcpLayer, FramesTravelBothWaysThroughOverlappedOperationsOnEitherFormOfThePort) {
    for (const bool kernel : {true, false}) {
        SCOPED_TRACE(kernel ? "kernel port" : "polling port");
        TcpRig rig(kernel);
        ASSERT_TRUE(rig.server.isOpen());
        EXPECT_EQ(rig.layer.m_socket.IssueRecv(0), os::SocketError::invalidArgument);
        EXPECT_THAT(rig.warnings, ElementsAre("WARNING: IssueRecv is duplicated!"));
        EXPECT_TRUE(rig.layer.m_socket.IsRecvIssued()) << "the first receive stays issued";
        rig.warnings.clear();

        // What is queued leaves in one send, whole frames in order.
        const uint8_t first[] = {1, 2, 3}, second[] = {4};
        const int entries = rig.entries;
        rig.layer.AddToSendQueue(first);
        rig.layer.AddToSendQueue(second);
        rig.layer.ConditionalIssueSend();
        EXPECT_EQ(rig.entries, entries + 3) << "the owner hears of each queueing and issue first";
        EXPECT_TRUE(rig.layer.m_socket.IsSendIssued());
        ASSERT_TRUE(rig.ServeUntil([&] { return rig.layer.GetQueuedBytes() == 0; }));
        EXPECT_EQ(rig.counters.m_tcpSendBytes, 12u);
        uint8_t buffer[64];
        size_t got = 0;
        for (int i = 0; i < 200 && got < 12; ++i, os::sleepMilliseconds(10))
            got += rig.server.receive(std::span(buffer).subspan(got)).bytes;
        EXPECT_EQ(Bytes(buffer, buffer + got), (Bytes{0x13, 0x57, 1, 3, 1, 2, 3, 0x13, 0x57, 1, 1, 4}));

        // Bytes that arrive land in the receive queue, and the next receive is issued.
        const uint8_t frame[] = {0x13, 0x57, 1, 2, 8, 9};
        ASSERT_EQ(rig.server.send(frame).bytes, sizeof frame);
        ASSERT_TRUE(rig.ServeUntil([&] { return rig.received > 0; }));
        const ByteSpan queued = rig.layer.m_receiveQueue.GetData();
        EXPECT_EQ(Bytes(queued.begin(), queued.end()), Bytes(frame, frame + sizeof frame));
        EXPECT_EQ(rig.counters.m_tcpReceiveBytes, sizeof frame);
        EXPECT_TRUE(rig.layer.m_socket.IsRecvIssued());

        // The server's end is a receive of nothing, which ends the connection; the socket is closed by the
        // connection's closing turn.
        rig.server.close();
        ASSERT_TRUE(rig.ServeUntil([&] { return !rig.losses.empty(); }));
        EXPECT_THAT(rig.losses, ElementsAre(StartsWith("compeltedlength < 0 recvcomplete errorcode:")));
        EXPECT_FALSE(rig.layer.m_socket.IsClosed());
        EXPECT_THAT(rig.warnings, IsEmpty());
    }
}

TEST(TcpLayer, AClosedLayerLearnsThatItsOperationsEndedWithoutTellingItsOwner) {
    for (const bool kernel : {true, false}) {
        SCOPED_TRACE(kernel ? "kernel port" : "polling port");
        TcpRig rig(kernel);
        ASSERT_TRUE(rig.layer.m_recvIssued);
        rig.layer.Close();
        EXPECT_TRUE(rig.layer.IsClosed());
        EXPECT_TRUE(rig.layer.HasOverlappedIo()) << "the receive has not ended yet";
        // The closed socket's receive ends at the port all the same, and reaches the layer, which a closing
        // connection keeps until then.
        ASSERT_TRUE(rig.ServeUntil([&] { return !rig.layer.HasOverlappedIo(); }));
        EXPECT_FALSE(rig.layer.m_socket.IsRecvIssued());
        EXPECT_THAT(rig.losses, IsEmpty());
        EXPECT_EQ(rig.received, 0);
    }
}

TEST(CompletionPort, ThePollingFormTakesSocketsInTurnAndHandsOutWhatAClosedSocketPosted) {
    struct Owner final : IFastSocketDelegate, ICompletionPortEventSink, ICompletionContext {
        void OnSocketWarning(CFastSocket&, const std::string&) override {}
        void OnCompletionPortWarning(CompletionPort&, const std::string&) override {}
        void OnCompletion(const CompletionRecord&) override {}
    } owner;
    CriticalSection lock;
    CompletionPort port(owner, lock, false);
    CompletionRecord record;
    EXPECT_FALSE(port.WaitForCompletion(record, 0));
    EXPECT_EQ(record.error, 0u);
    port.Wake();
    ASSERT_TRUE(port.WaitForCompletion(record, 0));
    EXPECT_EQ(record.kind, CompletionKind::custom);

    CFastSocket a(SocketKind::datagram, owner), b(SocketKind::datagram, owner);
    for (CFastSocket* socket : {&a, &b}) {
        socket->SetCompletionContext(owner);
        ASSERT_TRUE(socket->Bind(AddrPort("127.0.0.1", 0)) && socket->Associate(port));
        ASSERT_EQ(socket->IssueRecvFrom(GetLibrarySettings().receiveLength), os::SocketError::none);
    }
    os::Socket sender = os::Socket::bindUdp({os::loopbackAddress, 0});
    const auto send = [&](CFastSocket& to, size_t length) {
        ASSERT_EQ(sender.sendTo(Bytes(length, 7), to.GetSockName().ToNative()), os::SocketError::none);
        os::sleepMilliseconds(20);
    };
    const auto take = [&] {
        record = {};
        EXPECT_TRUE(port.WaitForCompletion(record, 2000));
        EXPECT_EQ(record.kind, CompletionKind::receive);
        EXPECT_EQ(record.from, AddrPort::FromNative(sender.localEndpoint()));
        port.AttachContext(record);
        EXPECT_EQ(record.context, &owner);
        return record.bytes;
    };
    // A socket that answered goes to the end of the walk.
    send(a, 1);
    send(b, 2);
    EXPECT_EQ(take(), 1);
    ASSERT_EQ(a.IssueRecvFrom(GetLibrarySettings().receiveLength), os::SocketError::none);
    send(a, 1);
    EXPECT_EQ(take(), 2);
    EXPECT_EQ(take(), 1);
    EXPECT_FALSE(port.WaitForCompletion(record, 0));

    // A receive issued when its socket closes ends with nothing, which its context still hears; the closed
    // socket is asked no more.
    ASSERT_EQ(b.IssueRecvFrom(GetLibrarySettings().receiveLength), os::SocketError::none);
    b.CloseSocket();
    ASSERT_TRUE(port.WaitForCompletion(record, 0));
    EXPECT_EQ(record.kind, CompletionKind::receive);
    EXPECT_EQ(record.bytes, 0);
    port.AttachContext(record);
    EXPECT_EQ(record.context, &owner);
    EXPECT_FALSE(b.IsRecvIssued());
    EXPECT_FALSE(port.WaitForCompletion(record, 0));

    // What was posted for a socket that leaves the port goes with it.
    port.PostCompletion(a, CompletionKind::send);
    port.DissociateSocket(a);
    EXPECT_FALSE(port.WaitForCompletion(record, 0));
}

TEST(TcpLayer, TheCompletionsOfAClosedSocketReachNobodyNotEvenItsReopenedSelf) {
    TcpRig rig;
    struct Counting final : ICompletionContext {
        void OnCompletion(const CompletionRecord&) override { ++heard; }
        int heard = 0;
    } context;
    CFastSocket socket(SocketKind::datagram, rig);
    socket.SetCompletionContext(context);
    ASSERT_TRUE(socket.Bind(AddrPort("127.0.0.1", 0)) && socket.Associate(rig.port));
    ASSERT_EQ(socket.IssueRecvFrom(GetLibrarySettings().receiveLength), os::SocketError::none);
    socket.CloseSocket();
    EXPECT_THROW(CFastSocket(SocketKind::datagram, rig).Recreate(false), Exception) << "it is open";
    socket.Recreate(false);
    ASSERT_TRUE(socket.Bind(AddrPort("127.0.0.1", 0)) && socket.Associate(rig.port));
    ASSERT_EQ(socket.IssueRecvFrom(GetLibrarySettings().receiveLength), os::SocketError::none);

    CompletionRecord record;
    ASSERT_TRUE(rig.port.WaitForCompletion(record, 2000));
    EXPECT_EQ(record.kind, CompletionKind::receive);
    rig.port.AttachContext(record);
    EXPECT_EQ(record.context, nullptr) << "the closed socket's receive ended unseen";
    EXPECT_TRUE(socket.IsRecvIssued()) << "the new receive is still on its way";
    EXPECT_EQ(context.heard, 0);
}

TEST(TcpLayer, SendsToForbiddenDestinationsAreRefusedWithTheirWarning) {
    TcpRig rig;
    const struct {
        AddrPort to;
        const char* warning;
    } cases[] = {
        {AddrPort("255.255.255.255", 5000), "Sending to 255.255.255.255 is not permitted!"},
        {AddrPort("127.0.0.1", 0), "Sending to prohibited port is not permitted!"},
        {AddrPort("127.0.0.1", 0xffff), "Sending to prohibited port is not permitted!"},
        {AddrPort("0.0.0.0", 5000), "Sending to 0.0.0.0 is not permitted!"},
    };
    CFastSocket socket(SocketKind::datagram, rig);
    ASSERT_TRUE(socket.Bind(AddrPort("127.0.0.1", 0)));
    const uint8_t datagram[] = {1};
    for (const auto& test : cases) {
        rig.warnings.clear();
        EXPECT_EQ(socket.IssueSendTo(datagram, test.to), os::SocketError::accessDenied) << test.warning;
        EXPECT_THAT(rig.warnings, ElementsAre(test.warning));
        EXPECT_FALSE(socket.IsSendIssued());
    }
    EXPECT_THROW(rig.port.AssociateSocket(socket), Exception) << "a socket needs its context first";
}

TEST(FastSocket, ATemporaryTtlIsSetBackToWhatTheSocketHad) {
    TcpRig rig;
    struct Quiet final : ICompletionContext {
        void OnCompletion(const CompletionRecord&) override {}
    } context;
    CFastSocket socket(SocketKind::datagram, rig);
    socket.SetCompletionContext(context);
    ASSERT_TRUE(socket.Bind(AddrPort("127.0.0.1", 0)) && socket.Associate(rig.port));
    ASSERT_EQ(socket.SetTtl(17), os::SocketError::none);
    const uint8_t datagram[] = {1, 2, 3};
    GatherBufferList pieces;
    pieces.Add(datagram);
    const AddrPort to = socket.GetSockName();
    int32_t ttl = 0;
    for (const int32_t temporary : {3, -1}) {
        ASSERT_EQ(socket.IssueSendTo_NoCopy_TempTtl(pieces, to, temporary), os::SocketError::none);
        ASSERT_EQ(socket.GetTtl(&ttl), os::SocketError::none);
        EXPECT_EQ(ttl, temporary < 0 ? 17 : temporary);
        ASSERT_TRUE(rig.ServeUntil([&] { return !socket.IsSendIssued(); }));
        socket.RestoreTtl();
        ASSERT_EQ(socket.GetTtl(&ttl), os::SocketError::none);
        EXPECT_EQ(ttl, 17);
    }
    EXPECT_THAT(rig.warnings, IsEmpty());

    socket.CloseSocket();
    EXPECT_NE(socket.SetTtl(5), os::SocketError::none);
    EXPECT_THAT(rig.warnings, ElementsAre("This socket doesn't support TTL change!"));
}

TEST(FastSocket, AFailedCallIsToldToTheDelegateOnlyWhileWarningsAreEnabled) {
    struct Delegate final : IFastSocketDelegate {
        void OnSocketWarning(CFastSocket&, const std::string& text) override { warnings.push_back(text); }
        std::vector<std::string> warnings;
    } delegate;
    os::Socket taken = os::Socket::listenTcp({os::loopbackAddress, 0});
    CFastSocket socket(SocketKind::stream, delegate);
    EXPECT_TRUE(socket.GetWarningsEnabled());
    socket.SetWarningsEnabled(false);
    EXPECT_FALSE(socket.Bind("127.0.0.1", taken.localEndpoint().port));
    EXPECT_THAT(delegate.warnings, IsEmpty());
    socket.SetWarningsEnabled(true);
    EXPECT_FALSE(socket.Bind("127.0.0.1", taken.localEndpoint().port));
    EXPECT_THAT(delegate.warnings, ElementsAre(StartsWith("Tolva::CFastSocket::Bind에서 실패: ")));
}

TEST(FastSocket, TheSelectTellsAConnectThatEndedAndTheBindHelpersReadDottedAddressesOnly) {
    TcpRig rig;
    CFastSocket socket(SocketKind::stream, rig);
    // By name: "localhost" is no dotted address, so the socket looks it up.
    ASSERT_THAT(socket.Connect("localhost", rig.listener.localEndpoint().port),
                AnyOf(os::SocketError::none, os::SocketError::wouldBlock));
    SocketSelectContext select;
    int32_t error = -1;
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        select.Clear();
        select.AddWriteSocket(socket);
        select.AddWriteSocket(socket);
        select.AddExceptionSocket(socket);
        select.Wait(10);
        ended = select.GetConnectResult(socket, &error);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(error, 0);
    CFastSocket other(SocketKind::stream, rig);
    EXPECT_FALSE(select.GetConnectResult(other, &error)) << "a socket that was never added";
    // The report goes to the debugger's output, which only the Linux system layer writes where the process
    // can read it: its standard error stream.
    GetLibrarySettings().misuseReporting = MisuseReporting::debugOutputOnly;
    const bool readable = !os::SystemLibrary::systemHasLibraries();
    if (readable)
        internal::CaptureStderr();
    // The socket is left without a handle, though not closed.
    EXPECT_FALSE(CFastSocket(SocketKind(3), rig).Bind());
    if (readable) {
        EXPECT_THAT(internal::GetCapturedStderr(), HasSubstr("Invalid Parameter in Socket ctor!"));
    }

    os::Socket bound = os::Socket::openTcp();
    os::SocketError refusal = os::SocketError::none;
    EXPECT_FALSE(BindSocketToAddressText(bound, "local host", 0, &refusal));
    EXPECT_EQ(refusal, os::SocketError::invalidArgument);
    EXPECT_TRUE(BindSocketToAddressText(bound, "127.0.0.1", 0));
    EXPECT_EQ(bound.localEndpoint().address, os::loopbackAddress);
    EXPECT_EQ(ResolveHostAddressText("127.0.0.1"), "127.0.0.1");
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
