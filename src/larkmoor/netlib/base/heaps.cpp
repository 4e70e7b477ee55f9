#include "larkmoor/netlib/base/heaps.h"

#include "larkmoor/netlib/base/exceptions.h"

#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr size_t bucketCount = 128;

enum class BlockTag : uint16_t {
    lookaside = 0x1a5d,
    lookasideFree = 0x1a5f,
    fast = 0xfa57,
    fastFree = 0xfa5f
};

/// Threads are numbered as they first come, which spreads them over the free lists.
size_t ThreadNumber() {
    static std::atomic<size_t> next = 0;
    thread_local const size_t number = next++;
    return number;
}

}  // namespace

struct alignas(std::max_align_t) CLookasideAllocator::Header {
    BlockTag tag;
    uint16_t list;
    uint32_t size;
    Header* next;
};

CLookasideAllocator::CLookasideAllocator(const AllocatorSettings& settings)
    : m_settings(settings),
      m_lists(settings.m_threadSafe ? std::max(std::thread::hardware_concurrency(), 1u) : 1) {}

std::unique_lock<std::mutex> CLookasideAllocator::Enter(FreeList& list) const {
    if (m_settings.m_threadSafe)
        return std::unique_lock(list.lock);
    if (m_settings.m_ownerLock && !m_settings.m_ownerLock->IsLockedByCurrentThread())
        ShowUserMisuseError("Unsafe heap accessor with thread unsafety is detected!");
    return {};
}

void* CLookasideAllocator::Alloc(size_t size) {
    if (!m_alive) {
        ShowUserMisuseError("CLookasideAllocator.Alloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    const size_t index = m_settings.m_threadSafe ? ThreadNumber() % m_lists.size() : 0;
    FreeList& list = m_lists[index];
    const auto lock = Enter(list);
    if (size == 0)
        return nullptr;
    if (list.blockSize != 0 && list.blockSize != size)
        ThrowInvalidArgument();
    list.blockSize = size;

    void* memory = list.first ? std::exchange(list.first, list.first->next)
                              : m_settings.m_memoryHeap->allocate(sizeof(Header) + size);
    return new (memory)
               Header{BlockTag::lookaside, static_cast<uint16_t>(index), static_cast<uint32_t>(size)} +
           1;
}

void CLookasideAllocator::Free(void* block) {
    // A late release is reported but still taken back, so that the block goes home with the others.
    if (!m_alive)
        ShowUserMisuseError("CLookasideAllocator.Free() is called after the allocator is already disposed! "
                            "Doing Free before WinMain returns in highly recommended.");
    Header* header = block ? static_cast<Header*>(block) - 1 : nullptr;
    if (header && header->tag == BlockTag::lookaside && header->list < m_lists.size()) {
        FreeList& list = m_lists[header->list];
        const auto lock = Enter(list);
        if (header->size == list.blockSize) {
            header->tag = BlockTag::lookasideFree;
            header->next = std::exchange(list.first, header);
            return;
        }
    }
    ShowUserMisuseError("Not a CLookasideAllocator or owner CFastHeap allocated block! "
                        "Refer to technical notes for more help.");
}

void CLookasideAllocator::Dispose() {
    m_alive = false;
    for (FreeList& list : m_lists) {
        const std::lock_guard lock(list.lock);
        while (list.first)
            m_settings.m_memoryHeap->deallocate(std::exchange(list.first, list.first->next),
                                                sizeof(Header) + list.blockSize);
    }
}

struct alignas(std::max_align_t) CFastHeap::Header {
    BlockTag tag;
    size_t roundedSize;
};

CFastHeap::CFastHeap(size_t accelBlockSizeLimit, const AllocatorSettings& settings)
    : m_memoryHeap(settings.m_memoryHeap), m_unit(accelBlockSizeLimit / bucketCount) {
    if (m_unit == 0)
        throw Exception("bad AccelBlockSizeLimit value");
    while (m_buckets.size() < bucketCount)
        m_buckets.emplace_back(settings);
}

CLookasideAllocator* CFastHeap::GetAllocByGroundSize(size_t rounded) {
    const size_t index = (rounded - 1) / m_unit;
    return index < bucketCount ? &m_buckets[index] : nullptr;
}

CFastHeap::Header* CFastHeap::LiveHeader(void* block) {
    Header* header = block ? static_cast<Header*>(block) - 1 : nullptr;
    return header && header->tag == BlockTag::fast ? header : nullptr;
}

void* CFastHeap::Alloc(size_t size) {
    if (size == 0)
        ThrowInvalidArgument();
    if (!m_alive) {
        ShowUserMisuseError("CFastHeapImpl.Alloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    const size_t rounded = Rounded(size);
    CLookasideAllocator* bucket = GetAllocByGroundSize(rounded);
    const size_t whole = sizeof(Header) + rounded;
    return new (bucket ? bucket->Alloc(whole) : m_memoryHeap->allocate(whole))
               Header{BlockTag::fast, rounded} +
           1;
}

void* CFastHeap::Realloc(void* block, size_t size) {
    if (!m_alive) {
        ShowUserMisuseError("CFastHeapImpl::Realloc() is called after the allocator is already disposed!");
        return nullptr;
    }
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    const Header* header = LiveHeader(block);
    if (!header)
        ThrowInvalidArgument();
    if (header->roundedSize == Rounded(size))
        return block;
    void* moved = std::memcpy(Alloc(size), block, std::min(size, header->roundedSize));
    Free(block);
    return moved;
}

void CFastHeap::Free(void* block) {
    if (!m_alive)
        return ShowUserMisuseError(
            "CFastHeap.Free(): Attempt Free after Heap destruction! Doing Free before WinMain "
            "returns in highly recommended. Refer the manual for the resolution.");
    Header* header = LiveHeader(block);
    if (!header)
        throw Exception(
            "Not CFastHeap-allocated block! Refer to TolvaNet help 'TolvaNet Technical Note' for more help.");
    header->tag = BlockTag::fastFree;
    if (CLookasideAllocator* bucket = GetAllocByGroundSize(header->roundedSize))
        bucket->Free(header);
    else
        m_memoryHeap->deallocate(header, sizeof(Header) + header->roundedSize);
}

void CFastHeap::Dispose() {
    m_alive = false;
    m_buckets.clear();
}

}  // namespace vantorel::larkmoor::Tolva
