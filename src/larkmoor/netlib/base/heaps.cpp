#include "larkmoor/netlib/base/heaps.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "os/heaps.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>
#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr int bucketCount = 128;
constexpr int checkPassed = -2;

enum class BlockTag : uint16_t { lookaside = 0x1a5d, fastLive = 0xfa57, fastFreed = 0xfa5f };

size_t AtLeastOne(size_t size) {
    return std::max<size_t>(size, 1);
}

int ProcessorCount() {
    static const int count = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
    return count;
}

/// The thread's sub-allocator, as index + 1, shared by every allocator of the process; 0 until chosen.
thread_local int theSubAllocatorSlot = 0;

}  // namespace

void* CProcHeap::Alloc(size_t size) {
    return os::heapAllocate(os::processHeap(), AtLeastOne(size));
}

void* CProcHeap::Realloc(void* block, size_t size) {
    return os::heapReallocate(os::processHeap(), block, AtLeastOne(size));
}

void CProcHeap::Free(void* block) {
    os::heapFree(os::processHeap(), block);
}

void* CProcHeapObject::operator new(size_t size) {
    if (void* block = CProcHeap::Alloc(size))
        return block;
    throw std::bad_alloc();
}

void EnableLowFragmentationProcessHeap() {
    static std::atomic<bool> done = false;
    bool expected = false;
    if (done.compare_exchange_strong(expected, true))
        os::useLowFragmentation(os::processHeap());
}

namespace {

os::Heap* NewPrivateHeap() {
    os::Heap* heap = os::createHeap();
    if (!heap)
        ReportError("FATAL: HeapCreate failed!");
    else
        os::useLowFragmentation(heap);
    return heap;
}

}  // namespace

CMemoryHeap* CreateMemoryHeap(bool owns) {
    return new CMemoryHeapImpl(NewPrivateHeap(), owns);
}

namespace {

CMemoryHeapImpl* NewSharedHeap() {
    return new CMemoryHeapImpl(NewPrivateHeap(), true);
}

}  // namespace

CMemoryHeap* CMemoryHeap::GetSharedHeap() {
    // Only ended at exit: its system heap goes, so that a block freed by a later static destructor is
    // reported instead of touching freed memory.
    return CLastingSingleton<CMemoryHeapImpl, LibraryGuard<&LibraryGuardLocks::memoryHeap>,
                             NewSharedHeap>::GetInstance();
}

CLookasideAllocator* CLookasideAllocator::GetMessageHolderAllocator() {
    struct Holder {
        Holder() {
            allocator = CLookasideAllocator::New();
            if (!allocator)
                throw std::bad_alloc();
        }
        ~Holder() { delete allocator; }
        CLookasideAllocator* allocator;
    };
    const auto holder =
        CGuardedSingleton<Holder, LibraryGuard<&LibraryGuardLocks::holderPoolAllocator>>::GetInstance();
    return holder ? holder->allocator : nullptr;
}

CMemoryHeapImpl::~CMemoryHeapImpl() {
    End();
}

void CMemoryHeapImpl::End() {
    if (m_ownsHeap && m_heap)
        os::destroyHeap(m_heap);
    m_heap = nullptr;
}

void* CMemoryHeapImpl::Alloc(size_t size) {
    return m_heap ? os::heapAllocate(m_heap, AtLeastOne(size)) : nullptr;
}

void* CMemoryHeapImpl::Realloc(void* block, size_t size) {
    return m_heap ? os::heapReallocate(m_heap, block, AtLeastOne(size)) : nullptr;
}

void CMemoryHeapImpl::Free(void* block) {
    if (m_heap)
        os::heapFree(m_heap, block);
    else
        ShowUserMisuseError(
            u"CMemoryHeap.Free(): Attempt Free after Heap destruction! Doing Free before WinMain "
            "returns in highly recommended. Refer the manual for the resolution.");
}

int CMemoryHeapImpl::Check() {
    if (m_heap)
        os::heapValidate(m_heap);
    return checkPassed;
}

namespace {

class CLookasideAllocatorImpl;

struct alignas(std::max_align_t) LookasideHeader {
    BlockTag tag;
    uint32_t blockSize;
    /// Null while the block is handed out.
    LookasideHeader* next;
    uint32_t subAllocator;
};

/// Marks the end of a free list, so that the last free block too is known to be free.
LookasideHeader* const endOfFreeList = reinterpret_cast<LookasideHeader*>(alignof(LookasideHeader));

class SubAllocator {
public:
    SubAllocator(CLookasideAllocatorImpl& owner, uint32_t index) : m_owner(owner), m_index(index) {}
    ~SubAllocator();
    SubAllocator(const SubAllocator&) = delete;
    SubAllocator& operator=(const SubAllocator&) = delete;

    void* Alloc(size_t size);
    void Free(LookasideHeader* header);
    uint32_t BlockSize() const { return m_blockSize; }

private:
    enum class State { alive = 2, disposed = 3 };

    /// Holds the lock of a thread-safe allocator, and checks that the caller of another holds its owner's.
    class Entry;

    CLookasideAllocatorImpl& m_owner;
    CriticalSection m_lock;
    uint32_t m_blockSize = 0;
    LookasideHeader* m_freeList = endOfFreeList;
    int32_t m_freeCount = 0;
    int32_t m_allocatedCount = 0;
    const uint32_t m_index;
    bool m_inUse = false;
    State m_state = State::alive;
};

class CLookasideAllocatorImpl final : public CLookasideAllocator {
public:
    explicit CLookasideAllocatorImpl(const AllocatorSettings& settings);
    ~CLookasideAllocatorImpl() override;

    void* Alloc(size_t size) override { return SubAllocatorOfThread().Alloc(size); }
    void Free(void* block) override;
    int Check() override { return m_settings.m_memoryHeap->Check(); }

    const AllocatorSettings m_settings;

private:
    enum class State { building = 0, alive = 2, disposed = 3 };

    SubAllocator& SubAllocatorOfThread();

    State m_state = State::building;
    std::atomic<int32_t> m_rotation = 0;
    int32_t m_subAllocatorCount;
    SubAllocator* m_subAllocators;
};

class SubAllocator::Entry {
public:
    explicit Entry(SubAllocator& sub) : m_sub(sub) {
        const AllocatorSettings& settings = sub.m_owner.m_settings;
        if (settings.m_threadSafe)
            m_held = sub.m_lock.Lock();
        else if (settings.m_ownerLock && !settings.m_ownerLock->IsLockedByCurrentThread())
            ShowUserMisuseError(u"Unsafe heap accessor with thread unsafety is detected!");
    }
    ~Entry() {
        if (m_held)
            m_sub.m_lock.Unlock();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    SubAllocator& m_sub;
    bool m_held = false;
};

void* SubAllocator::Alloc(size_t size) {
    if (m_state != State::alive) {
        ShowUserMisuseError(
            u"CLookasideAllocator.Alloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    const Entry entry(*this);
    m_inUse = true;
    if (size == 0) {
        m_inUse = false;
        return nullptr;
    }
    if (m_blockSize == 0)
        m_blockSize = static_cast<uint32_t>(size);
    if (size != m_blockSize) {
        m_inUse = false;
        ThrowInvalidArgument();
    }

    LookasideHeader* header;
    if (m_freeList != endOfFreeList) {
        header = std::exchange(m_freeList, m_freeList->next);
        --m_freeCount;
    } else {
        void* memory = m_owner.m_settings.m_memoryHeap->Alloc(sizeof(LookasideHeader) + size);
        if (!memory) {
            m_inUse = false;
            return nullptr;
        }
        header = new (memory) LookasideHeader{BlockTag::lookaside, m_blockSize, nullptr, m_index};
        ++m_allocatedCount;
    }
    header->next = nullptr;
    header->subAllocator = m_index;
    m_inUse = false;
    return header + 1;
}

void SubAllocator::Free(LookasideHeader* header) {
    if (m_state != State::alive) {
        ShowUserMisuseError(
            u"CLookasideAllocator.Free() is called after the allocator is already disposed! Doing "
            "Free before WinMain returns in highly recommended.");
        // The free lists are gone: the block goes straight home instead of onto a list that nobody empties.
        m_owner.m_settings.m_memoryHeap->Free(header);
        return;
    }
    const Entry entry(*this);
    if (header->next) {
        ShowUserMisuseError(
            u"Not a CLookasideAllocator or owner CFastHeap allocated block! Refer to technical "
            "notes for more help.");
        return;
    }
    header->next = std::exchange(m_freeList, header);
    ++m_freeCount;
}

SubAllocator::~SubAllocator() {
    const bool held = m_lock.LockIfValid();
    m_state = State::disposed;
    while (m_freeList != endOfFreeList)
        m_owner.m_settings.m_memoryHeap->Free(std::exchange(m_freeList, m_freeList->next));
    m_freeCount = 0;
    if (held)
        m_lock.Unlock();
}

AllocatorSettings Completed(AllocatorSettings settings) {
    if (!settings.m_memoryHeap)
        settings.m_memoryHeap = CMemoryHeap::GetSharedHeap();
    return settings;
}

AllocatorSettings CompletedForLookaside(AllocatorSettings settings) {
    settings = Completed(settings);
    if (GetLibrarySettings().forceThreadSafeLookaside)
        settings.m_threadSafe = true;
    return settings;
}

CLookasideAllocatorImpl::CLookasideAllocatorImpl(const AllocatorSettings& settings)
    : m_settings(CompletedForLookaside(settings)),
      m_subAllocatorCount(m_settings.m_threadSafe ? ProcessorCount() : 1) {
    m_subAllocators =
        static_cast<SubAllocator*>(CProcHeap::Alloc(sizeof(SubAllocator) * m_subAllocatorCount));
    if (!m_subAllocators)
        throw std::bad_alloc();
    for (int32_t index = 0; index < m_subAllocatorCount; ++index)
        new (&m_subAllocators[index]) SubAllocator(*this, static_cast<uint32_t>(index));
    m_state = State::alive;
}

CLookasideAllocatorImpl::~CLookasideAllocatorImpl() {
    m_state = State::disposed;
    for (int32_t index = 0; index < m_subAllocatorCount; ++index)
        m_subAllocators[index].~SubAllocator();
    CProcHeap::Free(m_subAllocators);
}

SubAllocator& CLookasideAllocatorImpl::SubAllocatorOfThread() {
    if (!m_settings.m_threadSafe)
        return m_subAllocators[0];
    if (theSubAllocatorSlot == 0)
        theSubAllocatorSlot = static_cast<int>(static_cast<uint32_t>(m_rotation++) % ProcessorCount()) + 1;
    return m_subAllocators[(theSubAllocatorSlot - 1) % m_subAllocatorCount];
}

void CLookasideAllocatorImpl::Free(void* block) {
    LookasideHeader* header = static_cast<LookasideHeader*>(block) - 1;
    if (!block || header->tag != BlockTag::lookaside ||
        header->subAllocator >= static_cast<uint32_t>(m_subAllocatorCount) ||
        header->blockSize != m_subAllocators[header->subAllocator].BlockSize()) {
        ShowUserMisuseError(
            u"Not a CLookasideAllocator or owner CFastHeap allocated block! Refer to technical "
            "notes for more help.");
        return;
    }
    m_subAllocators[header->subAllocator].Free(header);
}

}  // namespace

CLookasideAllocator* CLookasideAllocator::New(const AllocatorSettings& settings) {
    void* memory = CProcHeap::Alloc(sizeof(CLookasideAllocatorImpl));
    if (!memory)
        return nullptr;
    try {
        return ::new (memory) CLookasideAllocatorImpl(settings);
    } catch (...) {
        CProcHeap::Free(memory);
        throw;
    }
}

struct alignas(std::max_align_t) CFastHeapImpl::Header {
    BlockTag tag;
    uint32_t roundedSize;
};

void CFastHeap::AssertIsFastHeapBlock(const void* block) {
    if (!block || (static_cast<const CFastHeapImpl::Header*>(block) - 1)->tag != BlockTag::fastLive)
        throw Exception(u"Not a fastheap allocated block!");
}

CFastHeapImpl::CFastHeapImpl(int32_t accelBlockSizeLimit, const AllocatorSettings& settings)
    : m_settings(Completed(settings)), m_accelBlockSizeLimit(accelBlockSizeLimit),
      m_unit(static_cast<size_t>(std::max(accelBlockSizeLimit, 0)) / bucketCount) {
    if (accelBlockSizeLimit < bucketCount)
        throw Exception(u"bad AccelBlockSizeLimit value");
    m_buckets =
        static_cast<CLookasideAllocator**>(CProcHeap::Alloc(sizeof(CLookasideAllocator*) * bucketCount));
    if (!m_buckets)
        throw Exception(u"Cannot allocate FastHeap buckets! FATAL!");
    std::fill_n(m_buckets, bucketCount, nullptr);
    for (int index = 0; index < bucketCount; ++index)
        if (!(m_buckets[index] = CLookasideAllocator::New(m_settings))) {
            this->~CFastHeapImpl();
            throw Exception(u"Cannot allocate FastHeap buckets! FATAL!");
        }
}

CFastHeapImpl::~CFastHeapImpl() {
    if (m_buckets) {
        for (int index = 0; index < bucketCount; ++index)
            delete m_buckets[index];
        CProcHeap::Free(std::exchange(m_buckets, nullptr));
    }
    m_state = State::disposed;
}

CLookasideAllocator* CFastHeapImpl::GetAllocByGroundSize(size_t roundedSize) const {
    if (roundedSize > static_cast<size_t>(INT32_MAX))
        ThrowIntOutOfRange("Tolva::CFastHeapImpl::GetAllocByGroundSize");
    const size_t index = (roundedSize - 1) / m_unit;
    return index < bucketCount ? m_buckets[index] : nullptr;
}

/// A block with its header: from the bucket, with the whole rounded size, or else from the memory heap.
void* CFastHeapImpl::AllocBlock(size_t roundedSize, size_t size, const char* where) {
    CLookasideAllocator* bucket = GetAllocByGroundSize(roundedSize);
    void* memory = bucket ? bucket->Alloc(sizeof(Header) + roundedSize)
                          : m_settings.m_memoryHeap->Alloc(sizeof(Header) + size);
    if (!memory)
        throw Exception(u"CRT malloc returned NULL at %s!", where);
    return memory;
}

void* CFastHeapImpl::Alloc(size_t size) {
    if (size == 0)
        ThrowInvalidArgument();
    if (m_state != State::alive) {
        ShowUserMisuseError(u"CFastHeapImpl.Alloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    const size_t rounded = Rounded(size);
    void* memory = AllocBlock(rounded, rounded, "Tolva::CFastHeapImpl::Alloc");
    return new (memory) Header{BlockTag::fastLive, static_cast<uint32_t>(rounded)} + 1;
}

void CFastHeapImpl::Free(void* block) {
    if (m_state != State::alive) {
        ShowUserMisuseError(
            u"CFastHeap.Free(): Attempt Free after Heap destruction! Doing Free before WinMain "
            "returns in highly recommended. Refer the manual for the resolution.");
        return;
    }
    Header* header = block ? static_cast<Header*>(block) - 1 : nullptr;
    if (!header || header->tag != BlockTag::fastLive)
        throw Exception(u"Not CFastHeap-allocated block! Refer to TolvaNet help 'TolvaNet Technical Note' "
                        u"for more help.");
    header->tag = BlockTag::fastFreed;
    if (CLookasideAllocator* bucket = GetAllocByGroundSize(header->roundedSize))
        bucket->Free(header);
    else
        m_settings.m_memoryHeap->Free(header);
}

void* CFastHeapImpl::Realloc(void* block, size_t size) {
    if (m_state != State::alive) {
        ShowUserMisuseError(u"CFastHeapImpl::Realloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    Header* header = block ? static_cast<Header*>(block) - 1 : nullptr;
    if (!header || header->tag != BlockTag::fastLive)
        ThrowInvalidArgument();

    const size_t oldSize = header->roundedSize;
    CLookasideAllocator* oldBucket = GetAllocByGroundSize(oldSize);
    const size_t rounded = Rounded(size);
    CLookasideAllocator* newBucket = GetAllocByGroundSize(rounded);
    if (oldBucket && oldBucket == newBucket)
        return block;

    Header* moved;
    if (!oldBucket && !newBucket) {
        // A failed reallocation keeps the old block, which would otherwise be lost behind a null header.
        moved = static_cast<Header*>(m_settings.m_memoryHeap->Realloc(header, sizeof(Header) + size));
        if (!moved)
            throw Exception(u"CRT malloc returned NULL at %s!", "Tolva::CFastHeapImpl::Realloc");
    } else {
        moved = static_cast<Header*>(AllocBlock(rounded, size, "Tolva::CFastHeapImpl::Realloc"));
        std::memcpy(moved, header, sizeof(Header) + std::min(oldSize, size));
        if (oldBucket)
            oldBucket->Free(header);
        else
            m_settings.m_memoryHeap->Free(header);
    }
    moved->roundedSize = static_cast<uint32_t>(rounded);
    return moved + 1;
}

int CFastHeapImpl::Check() {
    int result = checkPassed;
    for (int index = 0; index < bucketCount && result == checkPassed; ++index)
        result = m_buckets[index]->Check();
    return result;
}

}  // namespace vantorel::larkmoor::Tolva
