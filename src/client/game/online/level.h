#pragma once

#include "client/host/calls.h"
#include "client/state/app.h"

namespace vantorel {

struct Level {
    int32_t tier = 0;   ///< 0 to 16.
    int32_t grade = 0;  ///< 0 to 6, within the tier.

    bool operator==(const Level&) const = default;
};

/// Also sets the App's levelIndex. Negative experience writes nothing.
void level(App& game, int32_t experience, int32_t& grade, int32_t& tier);

/// Through the client address of `level`, as the lobby's drawers ask it.
inline Level levelOf(int32_t experience) {
    constexpr ClientFunction<0x4fc7c0, decltype(level)> clientLevel;
    Level found;
    clientLevel(app(), experience, found.grade, found.tier);
    return found;
}

namespace client {
inline constexpr ClientFunction<0x4fc7c0, void(App& game, int32_t experience, int32_t& grade, int32_t& tier)>
    level;
}  // namespace client

void installReLevel();

}  // namespace vantorel
