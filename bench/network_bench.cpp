// A racing signal out to a peer and back, against bare send and recv calls of the same size. On both
// sides the far end is a socket that echoes; ours also encodes, frames, pumps, decodes and dispatches.
// A send should take no memory beyond the game heap blocks of its message buffer.

#include "client/host/heap.h"
#include "client/net/rmi/peers.h"
#include "client/net/rmi_codec.h"
#include "client/net/rmi_handler.h"
#include "support/allocation_count.h"
#include "support/client.h"
#include "support/connection_rig.h"
#include "wire/frames.h"
#include "wire/messages.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vantorel {
namespace {

constexpr HostId group = 20;
constexpr HostId peer = 5;

int64_t signalsHeard = 0;

void hear(CGameClient&, const racingSignal&) {
    ++signalsHeard;
}

/// A racing signal as the server relays it.
Bytes relayedSignal() {
    Tolva::CMessage message{ByteSpan()};
    writeValue(message, wire::MessageType::rmi);
    writeRmi(message, CLPE::UDP_RacingSignal, {});
    Bytes frame;
    wire::appendFrame(frame, wire::encode(wire::RelayedUnreliable{peer, message.bytes()}));
    return frame;
}

void awaitBytes(os::Socket& socket) {
    std::array<uint8_t, 1024> buffer;
    while (socket.receive(buffer).bytes == 0) {
    }
}

void ours(benchmark::State& state) {
    test::prepareClientOnce();
    test::ConnectionRig rig;
    CGameClient& game = rig.all.game;
    using Handler = HandlerOf<CLPE::UDP_RacingSignal>;
    test::divert(game.peerStub.table, Handler::Slot(), Handler::call<hear>);
    rig.join(game.netClient);
    rig.server.introduce(group, peer);
    rig.awaitEvents(2);

    const Bytes answer = relayedSignal();
    const racingSignal signal;
    uint64_t sendBlocks = 0;
    uint64_t sendHostAllocations = 0;
    const auto roundTrip = [&] {
        const uint64_t blocksBefore = gameHeapUse().allocations;
        const uint64_t hostBefore = test::allocations;
        CLPE::UDP_RacingSignal.sendTo(game.peerProxy, group, *unreliableContext, signal);
        sendBlocks += gameHeapUse().allocations - blocksBefore;
        sendHostAllocations += test::allocations - hostBefore;
        awaitBytes(rig.server.socket());
        rig.server.socket().send(answer);
        for (const int64_t before = signalsHeard; signalsHeard == before;)
            hideMember(game);
    };
    // The first signals of a connection take memory that the later ones reuse.
    for (int warmUp = 0; warmUp < 100; ++warmUp)
        roundTrip();
    sendBlocks = sendHostAllocations = 0;

    const uint64_t allocations = gameHeapUse().allocations;
    for (auto _ : state)
        roundTrip();
    state.counters["heap blocks"] = {static_cast<double>(gameHeapUse().allocations - allocations),
                                     benchmark::Counter::kAvgIterations};
    state.counters["send: heap blocks"] = {static_cast<double>(sendBlocks),
                                           benchmark::Counter::kAvgIterations};
    state.counters["send: host allocations"] = {static_cast<double>(sendHostAllocations),
                                                benchmark::Counter::kAvgIterations};
}

void baseline(benchmark::State& state) {
    test::prepareClientOnce();
    test::ScriptedServer server([] {});
    os::Socket client = os::Socket::connectTcp({os::loopbackAddress, server.port()});
    client.setNoDelay(true);
    server.accept();

    const Bytes signal = relayedSignal();
    for (auto _ : state) {
        client.send(signal);
        awaitBytes(server.socket());
        server.socket().send(signal);
        awaitBytes(client);
    }
}

BENCHMARK(ours)->Name("racing_signal/ours");
BENCHMARK(baseline)->Name("racing_signal/baseline");

}  // namespace
}  // namespace vantorel
