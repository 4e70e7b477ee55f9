/*
 * Times the rebuilding of the friend, clan and clan member lists from a messenger client whose
 * stores were filled beforehand. The client is built once and put in the global slot, and the
 * stores are filled before the loop, so only the four refill calls are timed and counted.
 */
#include "../tests/client/game/community/community_data.h"
#include "client/game/online/connection.h"
#include "client/host/heap.h"
#include "support/client.h"

#include <benchmark/benchmark.h>

namespace vantorel {
namespace {

/// All that a lobby frame can rebuild, with full stores. "frame_share" is the part of a sixtieth of a second.
void refillLists(benchmark::State& state) {
    test::prepareClientOnce();
    GameClient& client =
        constructMessengerClient(*reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient))));
    theGameClient.slot() = &client;
    CMessengerClient& messenger = client.messenger;
    test::addFriends(messenger, 250);
    // The third argument cycles through 1 to 100, so number 250 gives 51.
    test::addClans(messenger, 500, [](int32_t number) { return number % 100 + 1; });
    test::addPosts(messenger, 100);
    test::foundClan(client, 100);

    const uint64_t allocations = gameHeapUse().allocations;
    for (auto _ : state) {
        friendsToLobby(messenger);
        clanPageToLobby(messenger);
        friendsPage(messenger);
        clanMembersToLobby(messenger);
    }
    using benchmark::Counter;
    // A total over all iterations, not a figure per frame.
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    // The rate is iterations / 60 / seconds, and kInvert turns it over: 1000 iterations in 0.5 s
    // give 33.3, shown as 0.03 of a frame.
    state.counters["frame_share"] = Counter(1.0 / 60, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

BENCHMARK(refillLists)->Name("community_refill_frame")->Iterations(1000);

}  // namespace
}  // namespace vantorel
