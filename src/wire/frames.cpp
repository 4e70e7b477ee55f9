/*
 * Builds frames and cuts a received stream back into messages. feed adds bytes to the buffer, and
 * next cuts one frame at a time, moving consumed_ past it. The bytes passed over are erased only
 * at the next feed, because the messages handed out are views into the buffer. Callers therefore
 * use up the messages from next before they feed again. The first error stays, and from then on
 * both methods do nothing.
 */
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

FrameCut cutFrame(ByteSpan bytes, size_t maxLength) {
    if (bytes.size() < frameMarker.size())
        return {};
    if (!std::ranges::equal(bytes.first(frameMarker.size()), frameMarker))
        return {.error = ErrorType::invalidPacketFormat};

    const ByteSpan body = bytes.subspan(frameMarker.size());
    // Tested apart, because decodeCompact also returns nothing when bytes are merely still to
    // come.
    if (!body.empty() && !isCompactWidth(body[0]))
        return {.error = ErrorType::invalidPacketFormat};
    const auto length = decodeCompact(body);
    if (!length)
        return {};
    if (length->value < 0)
        return {.error = ErrorType::invalidPacketFormat};

    const auto size = static_cast<uint64_t>(length->value);
    // Judged by the length alone, so an oversized message is refused before the rest of it is
    // buffered.
    if (size > maxLength)
        return {.error = ErrorType::messageTooLarge};
    if (size > body.size() - length->size)
        return {};
    // Within the bytes at hand, so it fits a size_t on every system.
    const auto bodySize = static_cast<size_t>(size);
    // A message of 5 bytes makes a frame of 2 + 2 + 5 = 9.
    return {body.subspan(length->size, bodySize), frameMarker.size() + length->size + bodySize};
}

void FrameSplitter::feed(ByteSpan bytes) {
    if (error_ != ErrorType::ok)
        return;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(consumed_));
    consumed_ = 0;
    append(buffer_, bytes);
}

std::optional<ByteSpan> FrameSplitter::next(size_t maxLength) {
    if (error_ != ErrorType::ok)
        return std::nullopt;
    const FrameCut cut = cutFrame(ByteSpan(buffer_).subspan(consumed_), maxLength);
    // While bytes are lacking, cut.size is 0, and the next call tries the same frame again.
    consumed_ += cut.size;
    error_ = cut.error;
    return cut.message;
}

}  // namespace vantorel::wire
