/*
 * Stamps a rectangle with the time of its report and counts it as present for 300 ms after that,
 * so an area nobody reports any more expires without a call to remove it.
 */
#include "client/platform/window/reported_area.h"

#include <SDL3/SDL.h>

#include <cmath>

#include "client/platform/gl/view.h"

namespace vantorel::window {

constexpr uint64_t reportLifetimeMs = 300;

ReportedArea ReportedArea::inGame(float left, float top, float right, float bottom) {
    return {left, top, right, bottom, SDL_GetTicks()};
}

ReportedArea ReportedArea::inUiGroup(float left, float top, float right, float bottom) {
    const UiGroup group = vantorelUiGroupGet();
    // With scale 2 and offset 100, a left edge of 10 becomes 120.
    return inGame(left * group.scale + group.offsetX, top * group.scale + group.offsetY,
                  right * group.scale + group.offsetX, bottom * group.scale + group.offsetY);
}

ReportedArea ReportedArea::rounded() const {
    return {std::round(left), std::round(top), std::round(right), std::round(bottom), reportedAt};
}

bool ReportedArea::onScreen() const {
    return SDL_GetTicks() - reportedAt < reportLifetimeMs;
}

bool ReportedArea::holds(POINT point) const {
    const auto x = static_cast<float>(point.x);
    const auto y = static_cast<float>(point.y);
    // The right and bottom edges are outside, so areas that share an edge never both hold a point.
    return onScreen() && x >= left && x < right && y >= top && y < bottom;
}

}  // namespace vantorel::window
