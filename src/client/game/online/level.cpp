#include "client/game/online/level.h"

#include "client/host/patches.h"

#include <algorithm>

namespace vantorel {

void level(App& game, int32_t experience, int32_t& grade, int32_t& tier) {
    int32_t reached = 0;
    for (const auto& grades : game.levelThresholds)
        reached += static_cast<int32_t>(
            std::ranges::count_if(grades, [&](double threshold) { return threshold <= experience; }));
    if (reached == 0)
        return;
    game.levelIndex = reached;
    tier = (reached - 1) / levelGradeCount;
    grade = (reached - 1) % levelGradeCount;
}

void installReLevel() {
    replace("re_level", row(0x4fc7c0, "55 8bec 83ec10", level, "level"));
}

}  // namespace vantorel
