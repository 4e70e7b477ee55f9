#include "client/containers/client_map.h"
#include "support/client.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

namespace vantorel {
namespace {

/// As many as the fullest map of the game holds, the users of a channel.
constexpr size_t keyCount = 1000;

/// Fresh orders for many rounds, so that the branch predictor cannot learn one by heart.
std::vector<std::vector<int32_t>> shuffledRounds() {
    std::mt19937 random(1);
    std::vector<std::vector<int32_t>> rounds(61, std::vector<int32_t>(keyCount));
    for (auto& keys : rounds) {
        std::iota(keys.begin(), keys.end(), 0);
        std::ranges::shuffle(keys, random);
    }
    return rounds;
}

template <class Map>
void insertFindErase(benchmark::State& state) {
    test::prepareClientOnce();
    const auto rounds = shuffledRounds();
    size_t round = 0;
    const auto nextKeys = [&]() -> auto& {
        return rounds[round++ % rounds.size()];
    };
    Map map;
    for (auto _ : state) {
        for (const int32_t key : nextKeys())
            map[key] = 1;
        for (const int32_t key : nextKeys())
            benchmark::DoNotOptimize(map.find(key));
        for (const int32_t key : nextKeys())
            map.erase(key);
    }
}

BENCHMARK(insertFindErase<ClientMap<int32_t, uint32_t>>)->Name("map_insert_find_erase/ours");
BENCHMARK(insertFindErase<std::map<int32_t, uint32_t>>)->Name("map_insert_find_erase/baseline");

}  // namespace
}  // namespace vantorel
