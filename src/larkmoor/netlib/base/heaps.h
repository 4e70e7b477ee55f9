// The library's allocators: plain blocks of the process heap, a private growable heap, free lists of one
// block size, and a heap of 128 such lists by size. Every pooled block carries a tag, so that a foreign
// block or a second release is reported instead of corrupting memory.
#pragma once

#include "larkmoor/netlib/base/locks.h"

#include <memory_resource>

namespace vantorel::os {
struct Heap;
}

namespace vantorel::larkmoor::Tolva {

/// The library's plain allocation, on the process heap. A size of 0 counts as 1.
struct CProcHeap {
    static void* Alloc(size_t size);
    static void* Realloc(void* block, size_t size);
    static void Free(void* block);
};

/// Library objects that are made and deleted on the process heap.
struct CProcHeapObject {
    static void* operator new(size_t size);
    static void operator delete(void* block) { CProcHeap::Free(block); }
};

/// Switches the process heap to the low-fragmentation allocator, once per process, when the system has
/// one.
void EnableLowFragmentationProcessHeap();

class CMemoryHeap : public CProcHeapObject {
public:
    virtual void* Alloc(size_t size) = 0;
    virtual void* Realloc(void* block, size_t size) = 0;
    virtual void Free(void* block) = 0;
    /// -2, after the system has looked the heap over.
    virtual int Check() = 0;
    virtual ~CMemoryHeap() = default;

    /// The process-wide private heap, which lives until the process ends.
    static CMemoryHeap* GetSharedHeap();
};

/// A private heap that grows as it is used, with the low-fragmentation allocator where the system has it.
/// When `owns`, deleting it destroys the system's heap and every block still in it.
CMemoryHeap* CreateMemoryHeap(bool owns);

class CMemoryHeapImpl final : public CMemoryHeap {
public:
    CMemoryHeapImpl(os::Heap* heap, bool ownsHeap) : m_heap(heap), m_ownsHeap(ownsHeap) {}
    ~CMemoryHeapImpl() override;

    /// Destroys the system's heap, when owned; later calls find the heap gone.
    void End();

    void* Alloc(size_t size) override;
    void* Realloc(void* block, size_t size) override;
    void Free(void* block) override;
    int Check() override;

private:
    /// Null when it could not be made, or after the destruction.
    os::Heap* m_heap;
    bool m_ownsHeap;
};

struct AllocatorSettings {
    /// Where the blocks come from; null is the shared heap.
    CMemoryHeap* m_memoryHeap = nullptr;
    /// A free list for each processor, each with its lock; otherwise a single list without one.
    bool m_threadSafe = true;
    /// The lock that the callers of an allocator that is not thread-safe must hold, if any.
    const CriticalSection* m_ownerLock = nullptr;
};

/// Blocks of one size, which the first allocation fixes. Freed blocks stay on the free lists until the
/// allocator is deleted.
class CLookasideAllocator : public CProcHeapObject {
public:
    virtual ~CLookasideAllocator() = default;
    virtual void* Alloc(size_t size) = 0;
    virtual void Free(void* block) = 0;
    virtual int Check() = 0;

    /// Null when there is no memory for it.
    static CLookasideAllocator* New(const AllocatorSettings& settings = {});
    /// The process-wide allocator of the message holders' byte arrays, on the shared heap; null once the
    /// process has ended it.
    static CLookasideAllocator* GetMessageHolderAllocator();
};

class CFastHeap : public CProcHeapObject {
public:
    virtual ~CFastHeap() = default;
    virtual void* Alloc(size_t size) = 0;
    virtual void* Realloc(void* block, size_t size) = 0;
    virtual void Free(void* block) = 0;
    /// -2 while every bucket answers so.
    virtual int Check() = 0;

    /// Throws unless the block came from a fast heap and is still allocated.
    static void AssertIsFastHeapBlock(const void* block);
};

/// Sizes up to `accelBlockSizeLimit` are rounded up to a unit of its 128th and served by the 128 buckets;
/// larger ones come from the memory heap. Standard containers take it as their memory resource.
class CFastHeapImpl final : public CFastHeap, public std::pmr::memory_resource {
public:
    CFastHeapImpl(int32_t accelBlockSizeLimit, const AllocatorSettings& settings = {});
    ~CFastHeapImpl() override;

    void* Alloc(size_t size) override;
    void* Realloc(void* block, size_t size) override;
    void Free(void* block) override;
    int Check() override;

    /// The bucket of a rounded size, or null above the limit.
    CLookasideAllocator* GetAllocByGroundSize(size_t roundedSize) const;

    struct Header;

private:
    enum class State { alive = 2, disposed = 3 };

    void* do_allocate(size_t size, size_t) override { return Alloc(size); }
    void do_deallocate(void* block, size_t, size_t) override { Free(block); }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    size_t Rounded(size_t size) const { return (size + m_unit - 1) / m_unit * m_unit; }
    void* AllocBlock(size_t roundedSize, size_t size, const char* where);

    State m_state = State::alive;
    AllocatorSettings m_settings;
    int32_t m_accelBlockSizeLimit;
    size_t m_unit;
    CLookasideAllocator** m_buckets = nullptr;
};

}  // namespace vantorel::larkmoor::Tolva
