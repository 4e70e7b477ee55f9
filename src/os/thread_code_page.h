#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantorel {

/// The system's own conversions in the calling thread's ANSI code page (CP_THREAD_ACP). Each answers the
/// units written into `out`, or with an empty `out` the units needed; 0 when the system refuses, with its
/// error number in `error`.
size_t threadAnsiToWide(std::string_view text, std::span<char16_t> out, uint32_t& error);
size_t wideToThreadAnsi(std::u16string_view text, std::span<char> out, uint32_t& error);

}  // namespace vantorel
