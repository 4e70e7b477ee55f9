#pragma once

// What a running game holds, from the memory report that it logs every five seconds with VANTOREL_PERF=1.

#include "support/programs.h"

#include <gtest/gtest.h>

namespace vantorel::test {

struct MemoryUse {
    int heapKilobytes = 0;
    int handleWindows = 0;
    int windows = 0;
    int direct3dObjects = 0;
    int sounds = 0;
    int descriptors = 0;  ///< Open files, sockets and pipes.

    std::string text() const;
};

/// From the next report in its log; all zeros, and a failure, when none comes.
MemoryUse memoryUseOf(RunningGame& game);

/// Whether `later` holds nothing of any kind beyond `earlier` and a little slack.
testing::AssertionResult stoppedGrowing(const MemoryUse& earlier, const MemoryUse& later);

}  // namespace vantorel::test
