#pragma once

#include <cstdint>
#include <optional>

namespace vantorel::os {

struct VideoMemory {
    uint64_t total;  ///< Bytes, like `free`.
    uint64_t free;
};

/// The video memory on the display adapter itself, as its driver tells; empty where the system cannot.
std::optional<VideoMemory> localVideoMemory();

}  // namespace vantorel::os
