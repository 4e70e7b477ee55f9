// The frames of a reliable UDP channel: their numbers, and their form on the wire.
#pragma once

#include "larkmoor/netlib/base/fast_array.h"
#include "os/bytes.h"

namespace vantorel::larkmoor::Tolva {

/// Wraps around.
using FrameNumber = uint32_t;

constexpr bool IsAtOrAfter(FrameNumber a, FrameNumber b) {
    return a - b <= INT32_MAX;
}

inline constexpr size_t framePayloadLimit = 1300;
inline constexpr int32_t mostAckRanges = (framePayloadLimit - 10) / 5;

/// A set of frame numbers, as ranges.
class CCompressedFrameNumbers {
public:
    struct Elem {
        FrameNumber first;
        FrameNumber last;  ///< Included.
    };

    /// The numbers come in ascending order.
    void AddSortedNumber(FrameNumber number);
    bool Contains(FrameNumber number) const;

    CFastArray<Elem> m_ranges;
};

struct ReliableUdpFrame {
    enum class Type : uint8_t { data = 1, ack = 2 };

    Type type = Type::data;
    FrameNumber number = 0;  ///< Of an ack: the first that the receiver still misses.
    ByteSpan data;
    CCompressedFrameNumbers acknowledged;
    int32_t receiveRate = 0;  ///< Frames per second.

    /// Makes the whole message, with its type, the writer's only content.
    ByteSpan Write(ByteWriter& out) const;
    /// The reader stands behind the message's type. False for a damaged frame or one of an unknown type.
    bool Read(ByteReader& in);
};

}  // namespace vantorel::larkmoor::Tolva
