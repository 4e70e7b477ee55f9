#pragma once

#include "client/host/win_types.h"

#include <array>
#include <cstddef>

namespace vantorel {

/// Where the buttons were drawn of late. A finger may land beside a small button, and then means the
/// nearest one.
class TouchTargets {
public:
    void note(size_t button, RECT area, uint32_t now);
    /// Whether a finger at a point outside `area` is meant for this button.
    bool claims(size_t button, RECT area, POINT finger, uint32_t now) const;

private:
    struct Target {
        RECT area;
        uint32_t notedAt;
        bool known;
    };

    std::array<Target, 256> targets_{};
};

}  // namespace vantorel
