#include "larkmoor/netlib/transport/reliable_frames.h"

#include "wire/fields.h"

namespace vantorel::larkmoor::Tolva {

void CCompressedFrameNumbers::UseFastHeap(std::pmr::memory_resource& heap) {
    if (m_ranges.GetCount() > 0)
        throw Exception(u"Collection object can use fast heap only before filled.");
    m_ranges = CFastArray<Elem>(heap);
}

CompressedFrameNumbersPtr::CompressedFrameNumbersPtr(CFastHeapImpl* allocator,
                                                     CCompressedFrameNumbers* object)
    : m_allocator(allocator) {
    if (!object)
        return;
    CFastHeap::AssertIsFastHeapBlock(object);
    m_count = static_cast<Count*>(m_allocator->Alloc(sizeof(Count)));
    *m_count = {object, 1};
}

CompressedFrameNumbersPtr CompressedFrameNumbersPtr::New(CFastHeapImpl* heap) {
    if (!heap)
        ThrowArrayPtrNull();
    void* block = heap->Alloc(sizeof(CCompressedFrameNumbers));
    auto* object = ::new (block) CCompressedFrameNumbers(*heap);
    try {
        return CompressedFrameNumbersPtr(heap, object);
    } catch (...) {
        object->~CCompressedFrameNumbers();
        heap->Free(block);
        throw;
    }
}

CompressedFrameNumbersPtr::CompressedFrameNumbersPtr(const CompressedFrameNumbersPtr& other)
    : m_allocator(other.m_allocator), m_count(other.m_count) {
    if (m_count)
        ++m_count->count;
}

CompressedFrameNumbersPtr& CompressedFrameNumbersPtr::operator=(const CompressedFrameNumbersPtr& other) {
    if (this == &other)
        return *this;
    if (other.m_count)
        ++other.m_count->count;
    Release();
    m_allocator = other.m_allocator;
    m_count = other.m_count;
    return *this;
}

void CompressedFrameNumbersPtr::Release() {
    if (!m_count || --m_count->count > 0)
        return;
    CCompressedFrameNumbers* const object = m_count->object;
    object->~CCompressedFrameNumbers();
    m_allocator->Free(object);
    m_allocator->Free(m_count);
    m_count = nullptr;
}

void CCompressedFrameNumbers::AddSortedNumber(FrameNumber number) {
    if (m_ranges.empty())
        return m_ranges.Add({number, number});
    Elem& last = m_ranges.end()[-1];
    if (number == last.first || number == last.last)
        return;
    if (number == last.last + 1 || number == last.first + 1)
        last.last = number;
    else
        m_ranges.Add({number, number});
}

bool CCompressedFrameNumbers::Contains(FrameNumber number) const {
    return std::ranges::any_of(m_ranges,
                               [&](Elem range) { return number - range.first <= range.last - range.first; });
}

ByteSpan ReliableUdpFrame::Write(ByteWriter& out) const {
    out.clear();
    out.write(wire::MessageType::reliableUdpFrame).write(type);
    if (type == Type::data) {
        wire::put(out.write(number), data);
        return out.bytes();
    }
    const CFastArray<CCompressedFrameNumbers::Elem> none;
    const auto& ranges = acknowledged ? acknowledged->m_ranges : none;
    wire::put(out, wire::Compact{ranges.GetCount()});
    for (const auto [first, last] : ranges) {
        out.write(first != last).write(first);
        if (first != last)
            out.write(last);
    }
    return out.write(number).write(receiveRate).bytes();
}

bool ReliableUdpFrame::Read(ByteReader& in) {
    in.read(type);
    if (type == Type::data) {
        in.read(number);
        wire::get(in, data);
        return in.ok();
    }
    if (type != Type::ack)
        return false;

    wire::Compact count;
    wire::get(in, count);
    if (!in.holds(count.value, sizeof(bool) + sizeof(FrameNumber)))
        return false;
    if (!acknowledged)
        acknowledged = CompressedFrameNumbersPtr::New(acknowledged.GetAllocator());
    acknowledged->m_ranges.SetCount(static_cast<int32_t>(count.value));
    for (auto& [first, last] : acknowledged->m_ranges) {
        const bool isRange = in.read<uint8_t>() != 0;
        in.read(first);
        last = isRange ? in.read<FrameNumber>() : first;
    }
    return in.read(number) && in.read(receiveRate);
}

}  // namespace vantorel::larkmoor::Tolva
