/*
 * Decides which button a finger means when it lands near several. Buttons note their area and the
 * time, and `claims` compares the asking button with the others noted within the last 100
 * milliseconds.
 */
#include "client/engine/ui/touch_targets.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

constexpr int32_t fingerSize = 49;
constexpr uint32_t freshMilliseconds = 100;

bool withinReach(RECT area, POINT finger) {
    // A side of 20 gets (49 - 20) / 2 = 14 on both ends; one of 49 or more gets nothing.
    const int32_t padX = std::max(0, (fingerSize - area.width()) / 2);
    const int32_t padY = std::max(0, (fingerSize - area.height()) / 2);
    return RECT{area.left - padX, area.top - padY, area.right + padX, area.bottom + padY}.contains(finger);
}

// Zero inside the area. Right and bottom edges lie outside it, so a point exactly on `right` is 1
// away.
int32_t squaredGap(RECT area, POINT point) {
    const int32_t dx = std::max({0, area.left - point.x, point.x + 1 - area.right});
    const int32_t dy = std::max({0, area.top - point.y, point.y + 1 - area.bottom});
    return dx * dx + dy * dy;
}

}  // namespace

void TouchTargets::note(size_t button, RECT area, uint32_t now) {
    if (button < targets_.size())
        targets_[button] = {area, now, true};
}

bool TouchTargets::claims(size_t button, RECT area, POINT finger, uint32_t now) const {
    if (!withinReach(area, finger))
        return false;
    // The pair compares the gap first and the index second, so of two equally near buttons only
    // the lower index claims the finger.
    const std::pair own(squaredGap(area, finger), button);
    for (size_t other = 0; other < targets_.size(); ++other) {
        const Target& rival = targets_[other];
        // The unsigned difference stays right when the millisecond clock wraps round to 0.
        if (other != button && rival.known && now - rival.notedAt <= freshMilliseconds &&
            withinReach(rival.area, finger) && std::pair(squaredGap(rival.area, finger), other) < own)
            return false;
    }
    return true;
}

}  // namespace vantorel
