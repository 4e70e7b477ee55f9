#include "client/platform/gl/background.h"

#include <unordered_map>
#include <utility>

namespace vantorel::gl {
namespace {

/// What is known of a depth surface's depth.
struct Depth {
    bool atFarPlane = false;  ///< It was last cleared whole, to the far plane.
    bool written = false;     ///< A draw has written depth into it since.
};

struct Background {
    std::vector<HeldDraw> held;
    bool covered = false;  ///< A draw has covered some of it since the first draw was held.
    std::unordered_map<const void*, Depth> depths;  ///< By depth surface.
} background;

/// Its depth is as cleared to the far plane, so the draws that follow show where the background still shows.
bool depthAsCleared(const d3d::State& state) {
    if (!state.depthStencil)
        return false;
    const auto found = background.depths.find(state.depthStencil);
    return found != background.depths.end() && found->second.atFarPlane && !found->second.written;
}

/// What it writes does not depend on what is under it, and it writes all of a pixel.
bool opaque(const Pipeline& pipeline) {
    return !pipeline.blend && !pipeline.stencil &&
           (pipeline.colourMask & D3DCOLORWRITEENABLE_ALL) == D3DCOLORWRITEENABLE_ALL;
}

bool isBackground(const d3d::State& state, const d3d::DrawCall& call, const ProgramKey& key,
                  const Pipeline& pipeline) {
    // Vertices given with the call may be gone by the time it is drawn.
    return opaque(pipeline) && !key.pretransformed && !call.userVertices && !call.userIndices &&
           !pipeline.depthTest && !pipeline.depthMask && depthAsCleared(state);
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
    if (state.depthStencil)
        background.depths[state.depthStencil] = {.atFarPlane = wholeBuffer && depth == 1, .written = false};
}

void noteDepthWrite(const d3d::State& state) {
    if (const auto found = background.depths.find(state.depthStencil); found != background.depths.end())
        found->second.written = true;
}

void forgetDepth(const void* surface) {
    background.depths.erase(surface);
}

}  // namespace vantorel::gl
