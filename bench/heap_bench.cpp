// The game heap against malloc, on a load of mostly small blocks with a few large ones.

#include "client/host/heap.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Step {
    uint32_t slot;
    uint32_t size;
};

constexpr uint32_t liveBlocks = 4096;

// The fixed seed makes the steps identical for both allocators, and they are drawn before the
// timing starts.
std::vector<Step> mixedLoad() {
    std::mt19937 random(7);
    const auto below = [&](uint32_t limit) { return static_cast<uint32_t>(random() % limit); };
    std::vector<Step> steps(65536);
    for (Step& step : steps) {
        const uint32_t kind = below(1000);
        // Of 1000 kinds, 800 give 1 to 256 bytes, 195 up to 8192 and 5 up to 200,000. The added 1
        // rules out empty blocks.
        step = {below(liveBlocks), 1 + below(kind < 800 ? 256 : kind < 995 ? 8192 : 200'000)};
    }
    return steps;
}

template <void* (*Allocate)(size_t), void (*Free)(void*)>
void churn(benchmark::State& state) {
    const std::vector<Step> steps = mixedLoad();
    // All slots start as null, so Free must accept null the first time a slot comes up.
    std::vector<void*> blocks(liveBlocks);
    for (auto _ : state) {
        for (const Step step : steps) {
            Free(blocks[step.slot]);
            blocks[step.slot] = Allocate(step.size);
            benchmark::DoNotOptimize(blocks[step.slot]);
        }
    }
    // Blocks stay live from one iteration to the next, so the last ones are released only here,
    // outside the timing.
    for (void* block : blocks)
        Free(block);
}

BENCHMARK(churn<vantorel::gameAlloc, vantorel::gameFree>)->Name("game heap vs malloc/ours");
BENCHMARK(churn<std::malloc, std::free>)->Name("game heap vs malloc/baseline");

}  // namespace
