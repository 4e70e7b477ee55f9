#include "wire/frames.h"

#include <algorithm>

#include "wire/compact.h"

namespace vantorel::wire {
namespace {

void append(Bytes& stream, ByteSpan bytes) {
    stream.insert(stream.end(), bytes.begin(), bytes.end());
}

}  // namespace

void appendFrame(Bytes& stream, ByteSpan message) {
    append(stream, frameMarker);
    append(stream, CompactBytes(static_cast<int64_t>(message.size())).bytes());
    append(stream, message);
}

void FrameSplitter::feed(ByteSpan bytes) {
    if (error_ != ErrorType::ok)
        return;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(consumed_));
    consumed_ = 0;
    append(buffer_, bytes);
}

std::optional<ByteSpan> FrameSplitter::next(size_t maxLength) {
    const ByteSpan frame = ByteSpan(buffer_).subspan(consumed_);
    if (error_ != ErrorType::ok || frame.size() < frameMarker.size())
        return std::nullopt;
    if (!std::ranges::equal(frame.first(frameMarker.size()), frameMarker))
        return breakStream(ErrorType::invalidPacketFormat);

    const ByteSpan body = frame.subspan(frameMarker.size());
    if (!body.empty() && !isCompactWidth(body[0]))
        return breakStream(ErrorType::invalidPacketFormat);
    const auto length = decodeCompact(body);
    if (!length)
        return std::nullopt;
    if (length->value < 0)
        return breakStream(ErrorType::invalidPacketFormat);

    const auto size = static_cast<uint64_t>(length->value);
    if (size > maxLength)
        return breakStream(ErrorType::messageTooLarge);
    if (size > body.size() - length->size)
        return std::nullopt;
    consumed_ += frameMarker.size() + length->size + size;
    return body.subspan(length->size, size);
}

std::nullopt_t FrameSplitter::breakStream(ErrorType error) {
    error_ = error;
    return std::nullopt;
}

}  // namespace vantorel::wire
