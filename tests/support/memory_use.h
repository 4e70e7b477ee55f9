#pragma once

// What a running game holds, as its process's folder in /proc tells.

#include "support/programs.h"

#include <gtest/gtest.h>

namespace vantorel::test {

struct MemoryUse {
    int privateKilobytes = 0;  ///< Resident memory of its own: the game heap, the host heap, the drivers'.
    int threads = 0;
    int descriptors = 0;  ///< Open files, sockets and pipes.

    std::string text() const;
};

/// As it is after a frame or two more; all zeros, and a failure, when the game is gone.
MemoryUse memoryUseOf(RunningGame& game);

/// Whether `later` holds nothing of any kind beyond `earlier` and a little slack.
testing::AssertionResult stoppedGrowing(const MemoryUse& earlier, const MemoryUse& later);

}  // namespace vantorel::test
