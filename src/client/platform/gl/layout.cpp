/*
 * Turns game units into pixels: it picks the size of the rendered frame for a window and finds the
 * box that a draw, a clear or a rectangle covers on its target. Targets that follow the window are
 * placed through the shared `frame` and `view`, so those must be current before a placement is
 * asked for. Other surfaces are only multiplied by targetFactor, which also sizes their textures
 * in objects.cpp.
 */
#include "client/platform/gl/layout.h"

#include <algorithm>
#include <cmath>

#include "client/platform/gl/environment.h"
#include "client/platform/host_shim.h"

namespace vantorel::gl {
namespace {

constexpr int32_t widestUi = gameWidth * 5 / 2;
constexpr float smallestScale = 0.5f, smallestForcedScale = 0.25f;

int32_t nearest(float value) {
    return static_cast<int32_t>(std::lround(value));
}

float ratio(int32_t a, int32_t b) {
    return static_cast<float>(a) / static_cast<float>(b);
}

int32_t targetScale() {
    static const int32_t scale =
        std::clamp(environmentInt("VANTOREL_TARGET_SCALE", profileInt("Client", "target_scale", 2)), 1, 4);
    return scale;
}

Box wholeFrame() {
    return {0, 0, frame.renderSize.width, frame.renderSize.height};
}

/// Rounds each edge by itself, so that neighbouring areas meet without a gap.
Box onBackBuffer(const RECT& area, float shift) {
    const auto pixel = [](int32_t units, float offset) {
        return nearest(frame.renderScale * (static_cast<float>(units) + offset));
    };
    const int32_t x = pixel(area.left, shift), y = pixel(area.top, 0);
    return {x, y, pixel(area.right, shift) - x, pixel(area.bottom, 0) - y};
}

Placement onBackBuffer(Anchor anchor) {
    if (frame.wide() && view.uiWide)
        return {.box = wholeFrame(),
                .uiWide = true,
                .group = {view.uiGroup.scale, view.uiGroup.offsetX, view.uiGroup.offsetY}};
    if (anchor == Anchor::Stretched)
        return {.box = wholeFrame(), .group = view.hudGroup};
    // Counted in margins: with a uiWidth of 1365 the margin is 170.5, so Right moves the 1024
    // units by 341 and they end at 1365.
    const float margins = anchor == Anchor::Left ? 0.0f : anchor == Anchor::Right ? 2.0f : 1.0f;
    return {.box = onBackBuffer({0, 0, gameWidth, gameHeight}, margins * frame.margin()),
            .group = view.hudGroup};
}

}  // namespace

FrameLayout layoutFor(Size window, bool wide, const ScaleLimits& limits) {
    // A 1920x1080 window gives 1920 * 768 / 1080 = 1365 units. The fit is then 1080 / 768 =
    // 1.40625, and the render size comes out as 1920x1080.
    const int32_t uiWidth =
        wide ? std::clamp(nearest(ratio(window.width * gameHeight, window.height)), gameWidth, widestUi)
             : gameWidth;

    float fit = std::min(ratio(window.height, gameHeight), ratio(window.width, uiWidth));
    if (limits.maxPercent > 0)
        fit = std::min(fit, ratio(limits.maxPercent, 100));
    const float largest = ratio(maxTargetSide, uiWidth);
    // A forced scale ignores both the window and maxPercent. At the widest layout `largest` is
    // still 4096 / 2560 = 1.6, above either lower bound.
    const float scale = limits.forced ? std::min(std::max(smallestForcedScale, *limits.forced), largest)
                                      : std::clamp(fit, smallestScale, largest);
    return {uiWidth, scale, {nearest(static_cast<float>(uiWidth) * scale), nearest(gameHeight * scale)}};
}

Box letterbox(Size picture, Size window) {
    // In integers, so that the side that fills the window never falls a pixel short.
    const bool fillsHeight = window.height * picture.width <= window.width * picture.height;
    // 1024x768 in a 1920x1080 window fills the height: 1024 * 1080 / 768 = 1440 wide, with 240
    // pixels left on either side.
    const int32_t width = fillsHeight ? picture.width * window.height / picture.height : window.width;
    const int32_t height = fillsHeight ? window.height : picture.height * window.width / picture.width;
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

int32_t targetFactor(const d3d::Surface& surface) {
    const D3DSURFACE_DESC& desc = surface.topLevel().desc;
    // All or nothing: at a scale of 2 a side of 2048 becomes 4096, while one of 2049 is not
    // scaled. Measuring the top level gives the levels of a texture the same factor.
    return int64_t{std::max(desc.Width, desc.Height)} * targetScale() <= maxTargetSide ? targetScale() : 1;
}

RECT rectOf(const D3DVIEWPORT9& viewport) {
    return RECT::at(static_cast<int32_t>(viewport.X), static_cast<int32_t>(viewport.Y),
                    static_cast<int32_t>(viewport.Width), static_cast<int32_t>(viewport.Height));
}

Placement placeOn(const d3d::Surface& target, const D3DVIEWPORT9& viewport) {
    const bool wholeGameFrame =
        viewport.X == 0 && viewport.Y == 0 && viewport.Width == gameWidth && viewport.Height == gameHeight;
    // Only a viewport of exactly the 4:3 frame widens, with x scaled by 1024 / 1365, about 0.75.
    // Others are placed relative to the centred 4:3 part.
    if (target.followsWindow && frame.wide() && wholeGameFrame)
        return {wholeFrame(), ratio(gameWidth, frame.uiWidth)};
    return {placeRect(target, rectOf(viewport))};
}

Placement placeOn(const d3d::Surface& target, Anchor anchor) {
    const RECT whole = rectOf({0, 0, target.desc.Width, target.desc.Height, 0, 1});
    Placement placement = target.followsWindow ? onBackBuffer(anchor) : Placement{placeRect(target, whole)};
    // Stretched over 1920x1080, the axes give 1920 / 1024 = 1.875 and 1080 / 768 = 1.406, so 1.875
    // is kept.
    placement.pixelsPerUnit =
        std::max(ratio(placement.box.width, placement.uiWide ? frame.uiWidth : whole.right),
                 ratio(placement.box.height, whole.bottom));
    return placement;
}

Box wholeTarget(const d3d::Surface& target) {
    // On a wide back buffer placeRect would give only the centred 4:3 part.
    if (target.followsWindow)
        return {0, 0, frame.renderSize.width, frame.renderSize.height};
    return placeRect(target, RECT::at(0, 0, static_cast<int32_t>(target.desc.Width),
                                      static_cast<int32_t>(target.desc.Height)));
}

Box placeRect(const d3d::Surface& target, const RECT& area) {
    // A rectangle whose edges are the wrong way round becomes empty instead of getting a negative
    // size.
    const RECT upright{area.left, area.top, std::max(area.left, area.right), std::max(area.top, area.bottom)};
    if (target.followsWindow)
        return onBackBuffer(upright, frame.margin());
    const int32_t factor = targetFactor(target);
    return {upright.left * factor, upright.top * factor, (upright.right - upright.left) * factor,
            (upright.bottom - upright.top) * factor};
}

}  // namespace vantorel::gl
