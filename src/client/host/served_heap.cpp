#include "client/host/served_heap.h"

#include "client/host/arena.h"
#include "client/host/heap.h"

#include <atomic>
#include <cstring>

namespace vantorel {
namespace {

int32_t arenaInterlockedIncrement(int32_t* value) {
    return ++std::atomic_ref(*value);
}

int32_t arenaInterlockedDecrement(int32_t* value) {
    return --std::atomic_ref(*value);
}

int32_t arenaInterlockedExchange(int32_t* value, int32_t wanted) {
    return std::atomic_ref(*value).exchange(wanted);
}

int32_t arenaInterlockedCompareExchange(int32_t* value, int32_t wanted, int32_t expected) {
    std::atomic_ref(*value).compare_exchange_strong(expected, wanted);
    return expected;
}

}  // namespace

void* arenaHeapAlloc(uint32_t, uint32_t flags, size_t bytes) {
    void* block = gameAlloc(bytes);
    return block && (flags & HEAP_ZERO_MEMORY) ? std::memset(block, 0, bytes) : block;
}

// A block outside the arena is not handed on to the system's heap functions: the heap handles that the
// client holds are 32 bits wide (the process heap's is cut to its low half) and name no heap of the
// system's, whose functions would fault on them. Such a block is left alone and the call
// fails (false, null, SIZE_MAX).
bool arenaHeapFree(uint32_t, uint32_t, void* block) {
    gameFree(block);
    return !block || inArena(block);
}

void* arenaHeapReAlloc(uint32_t, uint32_t flags, void* block, size_t bytes) {
    if (block && !inArena(block))
        return nullptr;
    const size_t old = gameAllocSize(block);
    if (bytes <= old)
        return block;
    auto* larger =
        static_cast<uint8_t*>(flags & HEAP_REALLOC_IN_PLACE_ONLY ? nullptr : gameRealloc(block, bytes));
    if (larger && (flags & HEAP_ZERO_MEMORY))
        std::memset(larger + old, 0, bytes - old);
    return larger;
}

size_t arenaHeapSize(uint32_t, uint32_t, const void* block) {
    return !block || inArena(block) ? gameAllocSize(block) : SIZE_MAX;
}

// The client's local blocks are game memory too: handed to the system's LocalFree, such a block would be
// lost, or corrupt the system's heap. One outside the arena is left alone and answered, as a failure is.
void* arenaLocalFree(void* block) {
    if (block && !inArena(block))
        return block;
    gameFree(block);
    return nullptr;
}

bool arenaHeapDestroy(uint32_t) {
    return false;
}

void* arenaImport(std::string_view name) {
    const auto host = [](auto* function) { return reinterpret_cast<void*>(function); };
    const std::pair<std::string_view, void*> functions[] = {
        {"HeapAlloc", host(arenaHeapAlloc)},
        {"HeapFree", host(arenaHeapFree)},
        {"HeapReAlloc", host(arenaHeapReAlloc)},
        {"HeapSize", host(arenaHeapSize)},
        {"LocalFree", host(arenaLocalFree)},
        {"HeapDestroy", host(arenaHeapDestroy)},
        {"InterlockedIncrement", host(arenaInterlockedIncrement)},
        {"InterlockedDecrement", host(arenaInterlockedDecrement)},
        {"InterlockedExchange", host(arenaInterlockedExchange)},
        {"InterlockedCompareExchange", host(arenaInterlockedCompareExchange)},
    };
    for (const auto& [known, function] : functions)
        if (known == name)
            return function;
    return nullptr;
}

}  // namespace vantorel
