// Free lists for the small blocks of steady traffic. Every block carries a tag, so that a foreign block or a
// second release is reported instead of corrupting memory.
#pragma once

#include "larkmoor/netlib/base/locks.h"

#include <deque>
#include <memory_resource>

namespace vantorel::larkmoor::Tolva {

struct AllocatorSettings {
    /// Where the blocks come from.
    std::pmr::memory_resource* m_memoryHeap = std::pmr::new_delete_resource();
    /// A free list for each processor, each with its lock; otherwise a single list without one.
    bool m_threadSafe = true;
    /// The lock that the callers of an allocator that is not thread-safe must hold.
    const CriticalSection* m_ownerLock = nullptr;
};

/// Blocks of one size, which the first allocation fixes.
class CLookasideAllocator {
public:
    explicit CLookasideAllocator(const AllocatorSettings& settings = {});
    ~CLookasideAllocator() { Dispose(); }

    void* Alloc(size_t size);
    void Free(void* block);
    /// Returns the free blocks to the memory heap. Later calls are reported and do nothing.
    void Dispose();

private:
    struct Header;
    struct FreeList {
        std::mutex lock;
        size_t blockSize = 0;
        Header* first = nullptr;
    };

    std::unique_lock<std::mutex> Enter(FreeList& list) const;

    AllocatorSettings m_settings;
    std::vector<FreeList> m_lists;
    std::atomic<bool> m_alive = true;
};

/// Blocks of any size: those up to a limit from 128 lookaside allocators, larger ones from the memory heap.
/// Standard containers take it as their memory resource.
class CFastHeap : public std::pmr::memory_resource {
public:
    explicit CFastHeap(size_t accelBlockSizeLimit, const AllocatorSettings& settings = {});
    ~CFastHeap() override { Dispose(); }

    void* Alloc(size_t size);
    void* Realloc(void* block, size_t size);
    void Free(void* block);
    void Dispose();

private:
    struct Header;

    void* do_allocate(size_t size, size_t) override { return Alloc(size); }
    void do_deallocate(void* block, size_t, size_t) override { Free(block); }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    static Header* LiveHeader(void* block);
    size_t Rounded(size_t size) const { return (size + m_unit - 1) / m_unit * m_unit; }
    CLookasideAllocator* GetAllocByGroundSize(size_t rounded);

    std::pmr::memory_resource* m_memoryHeap;
    size_t m_unit;
    std::deque<CLookasideAllocator> m_buckets;
    std::atomic<bool> m_alive = true;
};

}  // namespace vantorel::larkmoor::Tolva
