/*
 * Keeps the layout choices for 2D and 3D drawing in the shared `view` state and turns window
 * points into game units. The setters store their values for the drawing that follows, while
 * `frame` supplies the laid-out width and scale. Input is mapped through `gl::shown` instead, with
 * the position and size of the shown picture.
 */
#include "client/platform/gl/view.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "client/host/frame_work.h"
#include "client/platform/d3d/device.h"
#include "client/platform/gl/context.h"
#include "client/platform/gl/environment.h"
#include "client/platform/gl/layout.h"
#include "os/clock.h"

// Each setter sends the quads that a sprite holds back first, as they are laid out as they were drawn.

namespace vantorel {
namespace {

using gl::frame;
using gl::view;

// VANTOREL_NO_WIDE holds back the wide layout but not the scene flag, which vantorelInRace
// reports. With it set, setWide(true, true) leaves sceneWide true, but uiWide and wideWanted
// false.
void setWide(bool scene, bool ui) {
    const bool allowed = !std::getenv("VANTOREL_NO_WIDE");
    view.sceneWide = scene;
    view.uiWide = ui && allowed;
    view.wideWanted = (scene || ui) && allowed;
}

}  // namespace

void vantorelSetWideScene(bool on) {
    d3d::sendQueuedQuads();
    setWide(on, view.uiWide);
}

void vantorelSetUiWide(bool on) {
    d3d::sendQueuedQuads();
    setWide(view.sceneWide, on);
}

bool vantorelInRace() {
    return view.sceneWide;
}

int32_t vantorelUiWidth() {
    return frame.uiWidth;
}

void vantorelGameSize(int32_t& width, int32_t& height) {
    width = gl::gameWidth;
    height = gl::gameHeight;
}

void vantorelUiGroup(float scale, float offsetX, float offsetY, const UiGroup::Clip& clip) {
    d3d::sendQueuedQuads();
    view.uiGroup = {scale, offsetX, offsetY, clip};
}

void vantorelUiGroupReset() {
    d3d::sendQueuedQuads();
    view.uiGroup = {};
}

UiGroup vantorelUiGroupGet() {
    return view.uiWide && frame.wide() ? view.uiGroup : UiGroup{};
}

void vantorelHudGroup(float scale, float anchorX, float anchorY, float offsetX, float offsetY) {
    d3d::sendQueuedQuads();
    // Folds the anchor into one offset, added after scaling. With scale 0.5 and anchor 1024 it is
    // 512, so a point at 1024 stays there: 1024 * 0.5 + 512.
    view.hudGroup = {scale, anchorX * (1 - scale) + offsetX, anchorY * (1 - scale) + offsetY};
}

void vantorelHudAnchors(bool on) {
    d3d::sendQueuedQuads();
    view.hudAnchors = on;
}

void vantorelHudAnchorsWithTouch(bool on) {
    d3d::sendQueuedQuads();
    view.hudAnchorsWithTouch = on;
}

void vantorelTextGroup(bool on, float left, float right) {
    d3d::sendQueuedQuads();
    view.textCentre = on ? std::optional((left + right) / 2) : std::nullopt;
}

int32_t vantorelTextOversample() {
    constexpr float denseScale = 1.75f;
    const int32_t fitting = !gl::running() ? 1 : frame.renderScale >= denseScale ? 3 : 2;
    return std::clamp(gl::environmentInt("VANTOREL_TEXT_OVERSAMPLE", fitting), 1, 4);
}

POINT vantorelWindowToGame(float x, float y) {
    const gl::ShownFrame& shown = gl::shown;
    if (gl::running() && shown.width > 0 && shown.height > 0) {
        const auto uiWidth = static_cast<float>(shown.layout.uiWidth);
        // Floor, as the cast below rounds towards zero: -0.5 has to become -1, outside the 4:3
        // frame, and not column 0.
        x = std::floor(uiWidth * (x - shown.left) / shown.width - shown.layout.margin());
        y = std::floor(gl::gameHeight * (y - shown.top) / shown.height);
    }
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

void vantorelWait(double milliseconds) {
    // A negative time must not reach the unsigned cast below.
    if (milliseconds <= 0)
        return;
    const int64_t start = os::steadyNanoseconds();
    SDL_DelayPrecise(static_cast<uint64_t>(milliseconds * SDL_NS_PER_MS));
    // Counts the time measured, not the time asked for, so a sleep that overruns is counted in
    // full.
    frameWork.pacedNanoseconds += os::steadyNanoseconds() - start;
}

}  // namespace vantorel
