#include "client/platform/gl/background.h"

#include <utility>

#include "client/platform/gl/passes.h"

namespace vantorel::gl {
namespace {

struct Background {
    std::vector<HeldDraw> held;
    bool covered = false;   ///< A draw has covered some of it since the first draw was held.
    bool farDepth = false;  ///< The back buffer's depth was last cleared whole, to the far plane.
} background;

bool intoBackBuffer(const d3d::State& state) {
    return state.renderTarget->followsWindow && state.depthStencil && state.depthStencil->followsWindow;
}

/// What it writes does not depend on what is under it, and it writes all of a pixel.
bool opaque(const Pipeline& pipeline) {
    return !pipeline.blend && !pipeline.stencil &&
           (pipeline.colourMask & D3DCOLORWRITEENABLE_ALL) == D3DCOLORWRITEENABLE_ALL;
}

bool isBackground(const d3d::State& state, const d3d::DrawCall& call, const ProgramKey& key,
                  const Pipeline& pipeline) {
    // Vertices given with the call may be gone by the time it is drawn.
    return intoBackBuffer(state) && opaque(pipeline) && !key.pretransformed && !call.userVertices &&
           !call.userIndices && !pipeline.depthTest && !pipeline.depthMask && background.farDepth &&
           !depthWrittenSinceClear();
}

/// Wherever it writes colour it also writes its depth, as the projection gives it.
bool writesDepth(const Pipeline& pipeline) {
    return pipeline.depthTest && pipeline.depthMask && !pipeline.depthBias &&
           pipeline.depthRange == Pipeline::DepthRange{};
}

}  // namespace

Behind behindOf(const d3d::State& state, const d3d::DrawCall& call, const ProgramKey& key,
                const Pipeline& pipeline) {
    const bool isOne = isBackground(state, call, key, pipeline);
    if (background.held.empty())
        return isOne ? Behind::HoldBack : Behind::Plain;
    if (isOne && !background.covered)
        return Behind::HoldBack;
    const d3d::State& first = background.held.front().state;
    const bool sameTarget =
        state.renderTarget == first.renderTarget && state.depthStencil == first.depthStencil;
    return sameTarget && opaque(pipeline) && writesDepth(pipeline) ? Behind::Covers : Behind::Reveals;
}

void holdBack(const d3d::State& state, const d3d::DrawCall& call) {
    if (background.held.empty())
        background.covered = false;
    background.held.push_back({state, call, state.effect ? std::optional(*state.effect) : std::nullopt});
}

bool holdingBack() {
    return !background.held.empty();
}

void noteCovered() {
    background.covered = true;
}

void keepToUncovered(Pipeline& pipeline) {
    pipeline.depthTest = GL_LEQUAL;
    pipeline.depthMask = false;
    pipeline.depthRange = {1, 1};
}

std::vector<HeldDraw> letGoOfHeldBack() {
    std::vector<HeldDraw> held = std::exchange(background.held, {});
    for (HeldDraw& draw : held)
        draw.state.effect = draw.effect ? &*draw.effect : nullptr;
    return held;
}

void noteDepthClear(const d3d::State& state, bool wholeBuffer, float depth) {
    if (intoBackBuffer(state))
        background.farDepth = wholeBuffer && depth == 1;
}

}  // namespace vantorel::gl
