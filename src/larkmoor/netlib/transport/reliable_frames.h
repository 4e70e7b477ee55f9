// The frames of a reliable UDP channel: their numbers, and their form on the wire.
#pragma once

#include "larkmoor/netlib/base/fast_array.h"
#include "larkmoor/netlib/base/heaps.h"
#include "larkmoor/netlib/base/settings.h"
#include "os/bytes.h"

namespace vantorel::larkmoor::Tolva {

/// Wraps around.
using FrameNumber = uint32_t;

constexpr bool IsAtOrAfter(FrameNumber a, FrameNumber b) {
    return a - b <= INT32_MAX;
}

/// A set of frame numbers, as ranges, on the client's fast heap.
class CCompressedFrameNumbers {
public:
    struct Elem {
        FrameNumber first;
        FrameNumber last;  ///< Included.
    };

    explicit CCompressedFrameNumbers(std::pmr::memory_resource& heap) : m_ranges(heap) {}
    /// Only while the list is empty.
    void UseFastHeap(std::pmr::memory_resource& heap);
    /// The numbers come in ascending order.
    void AddSortedNumber(FrameNumber number);
    bool Contains(FrameNumber number) const;

    CFastArray<Elem> m_ranges;
};

/// A shared handle of a list that stands on a fast heap, so that copies of a frame share one list. The
/// object and the block of its count come from the handle's allocator.
class CompressedFrameNumbersPtr {
public:
    CompressedFrameNumbersPtr() = default;
    explicit CompressedFrameNumbersPtr(CFastHeapImpl* allocator) : m_allocator(allocator) {}
    /// Takes over an object that stands on the allocator; throws for any other block.
    CompressedFrameNumbersPtr(CFastHeapImpl* allocator, CCompressedFrameNumbers* object);
    /// A new empty list on the heap; without a heap, the library's null-array error.
    static CompressedFrameNumbersPtr New(CFastHeapImpl* heap);

    CompressedFrameNumbersPtr(const CompressedFrameNumbersPtr& other);
    CompressedFrameNumbersPtr& operator=(const CompressedFrameNumbersPtr& other);
    ~CompressedFrameNumbersPtr() { Release(); }

    CCompressedFrameNumbers* get() const { return m_count ? m_count->object : nullptr; }
    CCompressedFrameNumbers* operator->() const { return get(); }
    CCompressedFrameNumbers& operator*() const { return *get(); }
    explicit operator bool() const { return m_count != nullptr; }
    CFastHeapImpl* GetAllocator() const { return m_allocator; }

private:
    struct Count {
        CCompressedFrameNumbers* object;
        int32_t count;
    };

    void Release();

    CFastHeapImpl* m_allocator = nullptr;
    Count* m_count = nullptr;
};

struct ReliableUdpFrame {
    enum class Type : uint8_t { data = 1, ack = 2 };

    Type type = Type::data;
    FrameNumber number = 0;  ///< Of an ack: the first that the receiver still misses.
    ByteSpan data;
    /// Of an ack. Reading one into a handle without a list makes the list on the handle's heap.
    CompressedFrameNumbersPtr acknowledged;
    int32_t receiveRate = 0;  ///< Frames per second.

    /// Makes the whole message, with its type, the writer's only content.
    ByteSpan Write(ByteWriter& out) const;
    /// The reader stands behind the message's type. False for a damaged frame or one of an unknown type.
    bool Read(ByteReader& in);
};

}  // namespace vantorel::larkmoor::Tolva
