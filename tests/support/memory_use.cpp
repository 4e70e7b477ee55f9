#include "support/memory_use.h"

#include "os/text.h"
#include "support/player.h"

#include <filesystem>
#include <fstream>

namespace vantorel::test {
namespace {

int descriptorsOf(int process) {
    std::error_code gone;
    const std::filesystem::directory_iterator entries(format("/proc/%d/fd", process), gone);
    return gone ? 0 : int(std::distance(entries, std::filesystem::directory_iterator()));
}

/// A number of /proc/ID/status, such as "RssAnon" in KB; 0 when the process is gone.
int statusOf(int process, const std::string& key) {
    std::ifstream status(format("/proc/%d/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":"))
            return std::stoi(line.substr(key.size() + 1));
    }
    return 0;
}

}  // namespace

std::string MemoryUse::text() const {
    return format("%d KB of its own, %d threads, %d descriptors", privateKilobytes, threads, descriptors);
}

MemoryUse memoryUseOf(RunningGame& game) {
    // A few frames, so that what the last step let go of is gone.
    game.play("wait 200");
    const int process = game.program().id();
    const MemoryUse use{.privateKilobytes = statusOf(process, "RssAnon"),
                        .threads = statusOf(process, "Threads"),
                        .descriptors = descriptorsOf(process)};
    EXPECT_GT(use.privateKilobytes, 0) << "the game is gone";
    return use;
}

testing::AssertionResult stoppedGrowing(const MemoryUse& earlier, const MemoryUse& later) {
    // A sound, a picture or a track may be needed for the first time: each is loaded when it is first used,
    // and the drivers keep what they made for it (from one race to the next, 12 MB at most were seen).
    const bool held = later.privateKilobytes <= earlier.privateKilobytes + 32 * 1024 &&
                      later.threads <= earlier.threads + 2 && later.descriptors <= earlier.descriptors + 2;
    if (held)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "from " << earlier.text() << "\nto   " << later.text();
}

}  // namespace vantorel::test
