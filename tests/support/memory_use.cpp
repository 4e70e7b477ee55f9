#include "support/memory_use.h"

#include "os/text.h"
#include "support/player.h"

#include <cstdio>
#include <filesystem>

namespace vantorel::test {
namespace {

int descriptorsOf(int process) {
    std::error_code gone;
    const std::filesystem::directory_iterator entries(format("/proc/%d/fd", process), gone);
    return gone ? 0 : int(std::distance(entries, std::filesystem::directory_iterator()));
}

}  // namespace

std::string MemoryUse::text() const {
    return format("heap %d KB, %d handle windows, %d windows, %d Direct3D objects, %d sounds, %d descriptors",
                  heapKilobytes, handleWindows, windows, direct3dObjects, sounds, descriptors);
}

MemoryUse memoryUseOf(RunningGame& game) {
    const size_t from = game.log().size();
    MemoryUse use;
    EXPECT_TRUE(comesTrue(game, [&] {
        const std::string log = game.log();
        const size_t line = log.find("memory:", from);
        return line != std::string::npos && log.find('\n', line) != std::string::npos &&
               std::sscanf(
                   &log[line],
                   "memory: heap %d KB in %*d blocks, handle windows %d; held: %d windows, %d Direct3D "
                   "objects, %d sounds",
                   &use.heapKilobytes, &use.handleWindows, &use.windows, &use.direct3dObjects,
                   &use.sounds) == 5;
    }));
    use.descriptors = descriptorsOf(game.program().id());
    return use;
}

testing::AssertionResult stoppedGrowing(const MemoryUse& earlier, const MemoryUse& later) {
    // A sound or a picture may be needed for the first time: each is loaded once, when it is first used.
    const bool held = later.heapKilobytes <= earlier.heapKilobytes + 256 &&
                      later.handleWindows <= earlier.handleWindows + 4 && later.windows <= earlier.windows &&
                      later.direct3dObjects <= earlier.direct3dObjects + 16 &&
                      later.sounds <= earlier.sounds + 4 && later.descriptors <= earlier.descriptors + 2;
    if (held)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "from " << earlier.text() << "\nto   " << later.text();
}

}  // namespace vantorel::test
