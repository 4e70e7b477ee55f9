#include "larkmoor/netlib/transport/stream_queue.h"

namespace vantorel::larkmoor::Tolva {
namespace {

/// So few bytes are moved to the front at once.
constexpr int32_t cheapToMove = 16;

}  // namespace

void CStreamQueue::PushBack_Copy(ByteSpan bytes) {
    // Waiting until the gap is a fair part of the rest keeps a long queue from being moved over and over.
    if (std::ssize(bytes) > m_storage.GetCapacity() - m_storage.GetCount() && m_head > GetLength() / 8)
        Shrink();
    m_storage.AddRange(bytes);
}

int32_t CStreamQueue::PopFront(size_t count) {
    const auto popped = static_cast<int32_t>(std::min(count, GetData().size()));
    m_head += popped;
    if (GetLength() <= cheapToMove)
        Shrink();
    return popped;
}

void CStreamQueue::Shrink() {
    m_storage.RemoveRange(0, m_head);
    m_head = 0;
}

void WriteStreamFrame(CStreamQueue& stream, ByteSpan message) {
    stream.PushBack_Copy(wire::frameMarker);
    stream.PushBack_Copy(wire::CompactBytes(std::ssize(message)).bytes());
    stream.PushBack_Copy(message);
}

}  // namespace vantorel::larkmoor::Tolva
