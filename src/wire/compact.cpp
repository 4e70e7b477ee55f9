/*
 * Packs a signed integer behind a width byte and reads it back, both by copying the low bytes of a
 * little-endian int64_t.
 */
#include "wire/compact.h"

#include <cstring>
#include <utility>

namespace vantorel::wire {

CompactBytes::CompactBytes(int64_t value) {
    // 300 does not fit an int8_t, so it gets width 2 and goes out as 02 2C 01.
    bytes_[0] = std::in_range<int8_t>(value)    ? 1
                : std::in_range<int16_t>(value) ? 2
                : std::in_range<int32_t>(value) ? 4
                                                : 8;
    std::memcpy(&bytes_[1], &value, sizeof value);
}

std::optional<CompactValue> decodeCompact(ByteSpan bytes) {
    if (bytes.empty() || !isCompactWidth(bytes[0]) || bytes.size() <= bytes[0])
        return std::nullopt;
    const size_t width = bytes[0];
    const bool negative = bytes[width] & 0x80;
    // Filling with the sign first extends it: 01 FE replaces only the low byte of -1 and gives -2.
    int64_t value = negative ? -1 : 0;
    std::memcpy(&value, &bytes[1], width);
    return CompactValue{value, width + 1};
}

}  // namespace vantorel::wire
