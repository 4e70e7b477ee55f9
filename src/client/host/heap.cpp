#include "client/host/heap.h"

#include "client/host/arena.h"
#include "client/host/log.h"
#include "os/memory.h"
#include "os/poison.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vantorel {
namespace {

constexpr uint64_t usedMagic = 0x51454c4d55534544;  // QELM USED
constexpr uint64_t freeMagic = 0x51454c4d46524545;  // QELM FREE

constexpr size_t largestSmallBlock = 32768;
constexpr size_t classCount = 80;
constexpr size_t runStep = 65536;
constexpr size_t commitStep = 1 << 20;

struct Block {
    uint64_t size;  ///< Of the payload.
    uint64_t magic;

    static Block* of(const void* payload) { return static_cast<Block*>(const_cast<void*>(payload)) - 1; }
    void* payload() { return this + 1; }
    /// Links the free blocks of one size class.
    Block*& nextFree() { return *static_cast<Block**>(payload()); }
};

struct SizeClass {
    size_t index;
    size_t payload;
};

/// Steps of 16 bytes up to 512, then eight steps for each power of two.
constexpr SizeClass sizeClassOf(size_t size) {
    const size_t last = size - 1;
    if (size <= 512)
        return {last / 16, (last | 15) + 1};
    const size_t shift = std::bit_width(last) - 4;
    return {8 * shift + (last >> shift) - 24, ((last >> shift) + 1) << shift};
}
static_assert(sizeClassOf(513).index == 32 && sizeClassOf(largestSmallBlock).index == classCount - 1);

constexpr uint64_t roundUp(uint64_t value, uint64_t step) {
    return (value + step - 1) / step * step;
}

/// The heap is held for a few instructions and nearly always by the main thread, so taking this costs
/// half of what a sleeping mutex does.
class HeapMutex {
public:
    void lock() {
        while (held_.exchange(true, std::memory_order_acquire))
            std::this_thread::yield();
    }
    void unlock() { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_;
};

class GameHeap {
public:
    HeapMutex mutex;
    HeapUse use{};
    /// The arena's size, set by its set-up.
    uint32_t limit = 0;

    void* allocate(size_t size) {
        Block* block = size <= largestSmallBlock ? takeSmall(sizeClassOf(size)) : takeLarge(size);
        if (!block) [[unlikely]] {
            log("arena: out of game memory (%u bytes asked)", static_cast<uint32_t>(size));
            return nullptr;
        }
        block->magic = usedMagic;
        os::unpoisonMemory(block->payload(), block->size);
        ++use.blocks, ++use.allocations, use.bytes += block->size;
        return block->payload();
    }

    void release(void* payload) {
        const Address address = arenaAddress(payload);
        Block* block = Block::of(payload);
        const bool hasHeader = address > layout::heapStart && address < top_ && address % sizeof(Block) == 0;
        if (!hasHeader || block->magic != usedMagic) [[unlikely]] {
            log("arena: free of 0x%x that is not an allocation (%s)", address,
                hasHeader && block->magic == freeMagic ? "freed twice" : "foreign");
            return;
        }
        block->magic = freeMagic;
        --use.blocks, use.bytes -= block->size;
        // NOLINTNEXTLINE(bugprone-sizeof-expression): the free list's link is a host pointer.
        os::poisonMemory(&block->nextFree() + 1, block->size - sizeof(Block*));
        if (block->size > largestSmallBlock)
            return addRun(arenaAddress(block), block->size + sizeof(Block));
        Block*& head = freeBlocks_[sizeClassOf(block->size).index];
        block->nextFree() = head;
        head = block;
    }

    /// What the arena can still give to large blocks, with the free runs among it.
    uint64_t room() const { return limit - top_ + freeRunBytes_; }

private:
    /// The lengths of the free runs by their start. Neighbours are one run, and none reaches the
    /// top, which is lowered instead: runs that never merged would serve no block larger than the one
    /// freed, and a peer whose texts grow a little each time would use up the arena and end the game.
    /// Never destroyed: exit functions still free.
    static std::map<Address, uint64_t>& freeRuns() {
        static auto& runs = *new std::map<Address, uint64_t>;
        return runs;
    }

    void addRun(Address start, uint64_t length) {
        auto& runs = freeRuns();
        auto next = runs.lower_bound(start);
        if (next != runs.end() && start + length == next->first) {
            length += next->second;
            freeRunBytes_ -= next->second;
            next = runs.erase(next);
        }
        if (next != runs.begin()) {
            const auto previous = std::prev(next);
            if (previous->first + previous->second == start) {
                start = previous->first;
                length += previous->second;
                freeRunBytes_ -= previous->second;
                runs.erase(previous);
            }
        }
        if (start + length == top_) {
            top_ = start;
        } else {
            runs.emplace(start, length);
            freeRunBytes_ += length;
        }
    }

    Block* takeSmall(SizeClass sizeClass) {
        Block*& head = freeBlocks_[sizeClass.index];
        return head ? std::exchange(head, head->nextFree()) : carve(sizeClass.payload + sizeof(Block));
    }

    Block* takeLarge(size_t size) {
        if (size > limit)
            return nullptr;
        const uint64_t total = roundUp(size + sizeof(Block), runStep);
        auto& runs = freeRuns();
        const auto run = std::ranges::find_if(runs, [&](const auto& free) { return free.second >= total; });
        if (run == runs.end())
            return carve(total);
        const auto [start, length] = *run;
        runs.erase(run);
        freeRunBytes_ -= length;
        if (length > total) {
            runs.emplace(start + total, length - total);
            freeRunBytes_ += length - total;
        }
        return blockAt(start, total);
    }

    Block* carve(size_t total) {
        const uint64_t newTop = uint64_t{top_} + total;
        if (newTop > committed_ && !commitUpTo(roundUp(newTop, commitStep)))
            return nullptr;
        return blockAt(std::exchange(top_, static_cast<Address>(newTop)), total);
    }

    bool commitUpTo(uint64_t end) {
        if (end > limit || !os::commitMemory(arena.base + committed_, end - committed_))
            return false;
        committed_ = end;
        return true;
    }

    static Block* blockAt(Address address, size_t total) {
        Block* block = toPtr<Block>(address);
        os::unpoisonMemory(block, sizeof(Block));
        block->size = total - sizeof(Block);
        return block;
    }

    Address top_ = layout::heapStart;
    uint64_t freeRunBytes_ = 0;
    uint64_t committed_ = layout::heapStart;
    Block* freeBlocks_[classCount] = {};
};

constinit GameHeap heap;

}  // namespace

void* gameAlloc(size_t size) {
    const std::lock_guard lock(heap.mutex);
    return heap.allocate(std::max<size_t>(size, 1));
}

void gameFree(void* block) {
    if (!inArena(block)) {
        if (block)
            log("arena: free of %p, not in the arena", block);
        return;
    }
    const std::lock_guard lock(heap.mutex);
    heap.release(block);
}

void* gameRealloc(void* block, size_t size) {
    if (!block)
        return gameAlloc(size);
    if (size == 0) {
        gameFree(block);
        return nullptr;
    }
    if (size <= gameAllocSize(block))
        return block;
    void* larger = gameAlloc(size);
    if (larger) {
        std::memcpy(larger, block, gameAllocSize(block));
        gameFree(block);
    }
    return larger;
}

size_t gameAllocSize(const void* block) {
    return block ? Block::of(block)->size : 0;
}

void setGameHeapLimit(uint32_t limit) {
    const std::lock_guard lock(heap.mutex);
    heap.limit = limit;
}

uint64_t gameHeapRoom() {
    const std::lock_guard lock(heap.mutex);
    return heap.room();
}

HeapUse gameHeapUse() {
    const std::lock_guard lock(heap.mutex);
    return heap.use;
}

}  // namespace vantorel
