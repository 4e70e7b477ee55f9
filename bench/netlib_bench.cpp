// Larkmoor's networking library: reliable messages to the server against bare sends of the same size,
// reliable UDP's goodput under loss, and what an idle connection costs.

#include "os/clock.h"
#include "support/allocation_count.h"
#include "support/library_rig.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr int burst = 1000;
constexpr size_t payload = 200;
// Bytes counted for each message on top of its payload. The baseline sends them as part of its
// message, so both sides move 209 bytes a message.
constexpr size_t framing = 9;

/// Each round sends a burst and reads it all at the far end.
void measureBursts(benchmark::State& state, os::Socket& far, const auto& send) {
    const size_t burstBytes = burst * (payload + framing);
    Bytes buffer(1 << 16);
    uint64_t sent = 0;
    uint64_t received = 0;
    const auto round = [&] {
        for (int i = 0; i < burst; ++i)
            send();
        // Both totals run on across rounds. A burst is 209,000 bytes, so the first round ends once
        // 104,500 have arrived, and up to half a burst may remain unread.
        sent += burstBytes;
        // The last of a burst waits for the next one, as it would in a steady stream.
        while (received + burstBytes / 2 < sent)
            received += far.receive(buffer).bytes;
    };
    // The warm-up rounds let buffers grow before the allocations are counted.
    for (int warmUp = 0; warmUp < 20; ++warmUp)
        round();
    const uint64_t before = test::allocations;
    for (auto _ : state)
        round();
    state.counters["allocations"] = static_cast<double>(test::allocations - before);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(burstBytes));
}

void tcpOurs(benchmark::State& state) {
    ScriptedRig rig;
    rig.join();
    const std::string text(payload, 'x');
    measureBursts(state, rig.server.socket(), [&] { rig.say(serverHost, text, ReliableSend); });
}

void tcpBaseline(benchmark::State& state) {
    test::ScriptedServer server([] {});
    os::Socket client = os::Socket::connectTcp({os::loopbackAddress, server.port()});
    server.accept();
    const Bytes message(payload + framing);
    measureBursts(state, server.socket(), [&] {
        // A send may accept only part of the message, so the loop goes on with what is left.
        for (ByteSpan rest = message; !rest.empty();)
            rest = rest.subspan(client.send(rest).bytes);
    });
}

// Sends a fixed number of messages between two peers at the given loss and times how long until
// all are heard.
void reliableUdpGoodput(benchmark::State& state) {
    constexpr size_t messages = 2000;
    constexpr size_t mostUnderway = 500;
    const std::string text(400, 'x');
    PeerRig rig;
    rig.punchThrough();
    // The argument is a percentage: 5 becomes 0.05.
    rig.nat->weather.loss = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state) {
        // The number heard controls the sending and the end of the wait, so it must start from
        // zero.
        rig.b.heard.clear();
        size_t sent = 0;
        rig.await([&] {
            // Tops up a window each time the condition is tested: with none heard it sends up to
            // 500, with 120 heard up to 620, and from 1500 on the limit stays at 2000.
            for (; sent < std::min(messages, rig.b.heard.size() + mostUnderway); ++sent)
                rig.a.say(rig.b.id(), text);
            return rig.b.heard.size() == messages;
        });
    }
    state.counters["fallbacks"] = static_cast<double>(rig.a.relayChanges.size() / 2);
    // Counts each text once, 800,000 bytes an iteration, so repeated sends and headers do not
    // raise the figure.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(messages * text.size()));
}

void idleConnection(benchmark::State& state) {
    ScriptedRig rig;
    rig.join();
    // This is the processor time of the whole process, so the work of background threads counts
    // while this one sleeps. 20 ms of it over 2 s gives 1%.
    const std::clock_t before = std::clock();
    const double start = Now();
    for (auto _ : state)
        os::sleepMilliseconds(2000);
    state.counters["% of a core"] =
        100.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC / (Now() - start);
}

BENCHMARK(tcpOurs)->Name("library_tcp/ours")->UseRealTime();
BENCHMARK(tcpBaseline)->Name("library_tcp/baseline")->UseRealTime();
BENCHMARK(reliableUdpGoodput)
    ->Name("library_reliable_udp/loss")
    ->Arg(0)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(idleConnection)->Name("library_idle")->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
