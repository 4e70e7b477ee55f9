#pragma once

#include <cstdint>
#include <span>

namespace vantorel::os {

/// The return addresses of the calling thread, innermost first, as far as `frames` has room.
std::span<void*> captureStack(std::span<void*> frames);

}  // namespace vantorel::os
