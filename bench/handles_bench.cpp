// Turning handles back into host pointers, from several threads at once; "locks" counts the mutexes and
// read-write locks that the decoding took.

#include "client/host/arena.h"
#include "support/client.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

/// Set only around the decoding, so that the benchmark's own barriers do not count.
thread_local bool watching = false;
std::atomic<uint64_t> locks = 0;

template <class Function>
Function next(Function, const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
    static const auto real = next(&pthread_mutex_lock, "pthread_mutex_lock");
    if (watching)
        ++locks;
    return real(mutex);
}

extern "C" int pthread_rwlock_rdlock(pthread_rwlock_t* lock) {
    static const auto real = next(&pthread_rwlock_rdlock, "pthread_rwlock_rdlock");
    if (watching)
        ++locks;
    return real(lock);
}

extern "C" int pthread_rwlock_wrlock(pthread_rwlock_t* lock) {
    static const auto real = next(&pthread_rwlock_wrlock, "pthread_rwlock_wrlock");
    if (watching)
        ++locks;
    return real(lock);
}

namespace vantorel {
namespace {

/// Blocks outside the arena, each in a window of its own, and their handles.
struct Handles {
    Handles() {
        for (int i = 0; i < 64; ++i) {
            blocks.push_back(std::make_unique<uint8_t[]>(1 << 17));
            values.push_back(arenaAddress(blocks.back().get() + i));
        }
    }
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    std::vector<uint32_t> values;
};

/// Each iteration decodes every handle once.
void decode(benchmark::State& state) {
    test::prepareClientOnce();
    static const Handles handles;
    if (state.thread_index() == 0)
        locks = 0;
    for (auto _ : state) {
        watching = true;
        for (const uint32_t value : handles.values)
            benchmark::DoNotOptimize(toPtr<uint8_t>(value));
        watching = false;
    }
    if (state.thread_index() == 0)
        state.counters["locks"] = static_cast<double>(locks);
}

BENCHMARK(decode)->Name("handle_decode")->Threads(4)->UseRealTime();

}  // namespace
}  // namespace vantorel
