/*
 * Turns bytes into hexadecimal text and back, with the high digit first in both directions.
 */
#include "os/hex.h"

#include <charconv>

namespace vantorel {

std::string toHex(ByteSpan bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes)
        text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::optional<Bytes> fromHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes(text.size() / 2);
    const char* pair = text.data();
    for (uint8_t& byte : bytes) {
        // from_chars stops at the first character that is no digit, so "7g" ends one short and the
        // whole text is refused.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2)
            return std::nullopt;
        pair += 2;
    }
    return bytes;
}

}  // namespace vantorel
