#include "os/video_memory.h"

namespace vantorel::os {

// The display drivers here tell nobody outside the graphics library.
std::optional<VideoMemory> localVideoMemory() {
    return std::nullopt;
}

}  // namespace vantorel::os
