#include "os/faults.h"

#include <execinfo.h>

namespace vantorel::os {

std::span<void*> captureStack(std::span<void*> frames) {
    return frames.first(static_cast<size_t>(backtrace(frames.data(), static_cast<int>(frames.size()))));
}

}  // namespace vantorel::os
