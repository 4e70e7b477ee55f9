#include "larkmoor/netlib/transport/stream_queue.h"

#include <cstring>

namespace vantorel::larkmoor::Tolva {
void CStreamQueue::PushBack_Copy(ByteSpan bytes) {
    const int64_t count = std::ssize(bytes);
    int64_t offset = int64_t{m_head} + m_length;
    // The bytes go behind the others in place while there is room; otherwise the others move to the front
    // first, and the storage grows when even that leaves too little.
    if (offset + count >= m_storage.GetCount()) {
        if (m_head > 0 && m_storage.GetCount() > 0)
            Shrink();
        offset = m_length;
        // The range is that of the grown storage count, length + n + growth step: the offset alone
        // always fits, and a count past the 32-bit range would wrap and the copy run past the storage.
        if (offset + count > INT32_MAX - m_growStep)
            ThrowIntOutOfRange("Tolva::CStreamQueue::PushBack_Copy");
        if (offset + count > m_storage.GetCount())
            m_storage.SetCount(static_cast<int32_t>(offset + count + m_growStep));
    }
    std::ranges::copy(bytes, m_storage.data() + offset);
    m_length += static_cast<int32_t>(count);
}

int32_t CStreamQueue::PopFront(size_t count) {
    const auto popped = static_cast<int32_t>(std::min(count, static_cast<size_t>(m_length)));
    m_head += popped;
    m_length -= popped;
    if (m_length <= m_growStep / 64)
        Shrink();
    return popped;
}

void CStreamQueue::Shrink() {
    if (m_length > 0)
        std::memmove(m_storage.data(), m_storage.data() + m_head, static_cast<size_t>(m_length));
    m_head = 0;
}

void WriteStreamFrame(CStreamQueue& stream, ByteSpan message) {
    stream.PushBack_Copy(wire::frameMarker);
    stream.PushBack_Copy(wire::CompactBytes(std::ssize(message)).bytes());
    stream.PushBack_Copy(message);
}

}  // namespace vantorel::larkmoor::Tolva
