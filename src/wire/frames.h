// On a stream every message travels as a frame: the marker, a compact length, the message.
#pragma once

#include <optional>
#include <vector>

#include "wire/protocol.h"

namespace vantorel::wire {

inline constexpr std::array<uint8_t, 2> frameMarker{0x13, 0x57};

void appendFrame(Bytes& stream, ByteSpan message);

/// The frame that some bytes begin with. Neither a message nor an error means that more bytes are needed.
struct FrameCut {
    std::optional<ByteSpan> message;
    size_t size = 0;  ///< Of the whole frame.
    ErrorType error = ErrorType::ok;
};
FrameCut cutFrame(ByteSpan bytes, size_t maxLength);

/// Cuts a stream into messages, however its bytes were portioned on the way.
class FrameSplitter {
public:
    /// Invalidates the messages handed out so far.
    void feed(ByteSpan bytes);

    /// The next whole message. Empty when more bytes are needed or the stream is broken.
    std::optional<ByteSpan> next(size_t maxLength);

    /// The bytes of the frame that has begun but not yet ended.
    size_t held() const { return buffer_.size() - consumed_; }

    /// `invalidPacketFormat` or `messageTooLarge` once the stream is broken; it never recovers.
    ErrorType error() const { return error_; }

private:
    Bytes buffer_;
    size_t consumed_ = 0;
    ErrorType error_ = ErrorType::ok;
};

}  // namespace vantorel::wire
