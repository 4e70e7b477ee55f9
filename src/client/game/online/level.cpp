/*
 * Turns experience into a tier and a grade by walking the App's threshold table; in verify mode it
 * also runs the client's own function and logs where the two differ.
 */
#include "client/game/online/level.h"

#include "client/host/log.h"
#include "client/host/patches.h"

#include <utility>

namespace vantorel {
namespace {

/// The client's own function, kept for verify mode.
void (*clientLevel)(App&, int32_t, int32_t&, int32_t&) = nullptr;

void computeLevel(App& game, int32_t experience, int32_t& grade, int32_t& tier) {
    const double reached = experience;
    for (int32_t t = 0; t < levelTierCount; ++t)
        for (int32_t g = 0; g < levelGradeCount; ++g) {
            // Stops at the first threshold above the experience, so the table must rise from grade
            // to grade and tier to tier.
            if (static_cast<double>(game.levelThresholds[t][g]) > reached)
                return;
            grade = g;
            tier = t;
            // Counts from 1: with seven grades, tier 2 and grade 3 give 18.
            game.levelIndex = levelGradeCount * t + g + 1;
        }
}

}  // namespace

void level(App& game, int32_t experience, int32_t& grade, int32_t& tier) {
    if (!verifyMode() || !clientLevel)
        return computeLevel(game, experience, grade, tier);
    int32_t clientGrade = grade, clientTier = tier;
    const int32_t index = game.levelIndex;
    clientLevel(game, experience, clientGrade, clientTier);
    // Puts back the index from before the client's run, so that both runs start from the same
    // state.
    const int32_t clientIndex = std::exchange(game.levelIndex, index);
    computeLevel(game, experience, grade, tier);
    if (clientGrade != grade || clientTier != tier || clientIndex != game.levelIndex)
        log("re_level: EXP %d -> original %d/%d/%d, ours %d/%d/%d", experience, clientTier, clientGrade,
            clientIndex, tier, grade, game.levelIndex);
}

void installReLevel() {
    clientLevel = reinterpret_cast<decltype(clientLevel)>(
        replace("re_level", row(client::level, "55 8bec 83ec10", level, "level")));
}

}  // namespace vantorel
