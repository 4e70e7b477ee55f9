// The compact integer: a width byte (1, 2, 4 or 8), then that many bytes of a signed value.
#pragma once

#include <optional>

#include "wire/protocol.h"

namespace vantorel::wire {

/// A value in its shortest compact form.
class CompactBytes {
public:
    explicit CompactBytes(int64_t value);

    ByteSpan bytes() const { return {bytes_.data(), size_t{1} + bytes_[0]}; }

private:
    std::array<uint8_t, 9> bytes_;
};

constexpr bool isCompactWidth(uint8_t width) {
    return width == 1 || width == 2 || width == 4 || width == 8;
}

struct CompactValue {
    int64_t value;
    size_t size;  ///< Bytes it takes, the width byte included.
};

/// The compact integer that the bytes begin with. Empty for a bad width or too few bytes.
std::optional<CompactValue> decodeCompact(ByteSpan bytes);

}  // namespace vantorel::wire
