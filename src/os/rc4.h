#pragma once

#include <cstdint>
#include <span>

namespace vantorel::os {

/// Encrypts or decrypts in place, from the start of the key stream. A 40-bit key counts as a 128-bit key
/// whose other bytes are zero, as the system's provider salts it. The key is not empty.
void rc4(std::span<const uint8_t> key, std::span<uint8_t> text);

}  // namespace vantorel::os
