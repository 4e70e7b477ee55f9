#pragma once

#include "larkmoor/netlib/base/errors.h"
#include "larkmoor/netlib/base/message.h"
#include "larkmoor/netlib/base/settings.h"
#include "wire/frames.h"

namespace vantorel::larkmoor::Tolva {

/// Bytes that come in any portions and leave from the front, always in one piece of memory. The storage
/// never shrinks: it settles at the longest burst plus one growth step.
class CStreamQueue {
public:
    explicit CStreamQueue(int32_t growStep = GetLibrarySettings().streamQueueGrowStep)
        : m_growStep(growStep) {
        m_storage.m_growPolicy = GrowPolicy::fast;
    }

    ByteSpan GetData() const {
        return ByteSpan(m_storage).subspan(static_cast<size_t>(m_head), static_cast<size_t>(m_length));
    }
    int32_t GetLength() const { return m_length; }
    int32_t GetStorageSize() const { return m_storage.GetCount(); }

    void PushBack_Copy(ByteSpan bytes);
    /// Answers how many of the bytes there were.
    int32_t PopFront(size_t count);

private:
    /// Moves the unread bytes to the front.
    void Shrink();

    int32_t m_growStep;
    ByteArray m_storage;
    int32_t m_head = 0;
    int32_t m_length = 0;
};

void WriteStreamFrame(CStreamQueue& stream, ByteSpan message);

/// Hands `deliver` the message of each whole frame, in place, and leaves `bytes` at what remains.
ErrorType SplitStreamFrames(ByteSpan& bytes, int32_t maxLength, auto deliver) {
    for (;;) {
        const wire::FrameCut cut = wire::cutFrame(bytes, static_cast<size_t>(maxLength));
        if (!cut.message)
            return static_cast<ErrorType>(cut.error);
        bytes = bytes.subspan(cut.size);
        deliver(*cut.message);
    }
}

/// The same for a queue, which `deliver` must leave alone.
ErrorType ExtractMessagesFromStream(CStreamQueue& stream, int32_t maxLength, auto deliver) {
    ByteSpan rest = stream.GetData();
    const ErrorType error = SplitStreamFrames(rest, maxLength, deliver);
    stream.PopFront(stream.GetData().size() - rest.size());
    return error;
}

}  // namespace vantorel::larkmoor::Tolva
