#pragma once

#include <cstdint>

#include "client/host/win_types.h"

namespace vantorel::window {

/// A rectangle, in game coordinates, that the game reports in every frame in which it draws it.
struct ReportedArea {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    uint64_t reportedAt = 0;  ///< SDL's milliseconds.

    static ReportedArea inGame(float left, float top, float right, float bottom);
    static ReportedArea inUiGroup(float left, float top, float right, float bottom);

    ReportedArea rounded() const;
    /// False once the game has stopped reporting it.
    bool onScreen() const;
    /// Whether it is on screen with the point inside.
    bool holds(POINT point) const;
};

}  // namespace vantorel::window
