#pragma once

// A background that the next draws cover is drawn only where they leave it showing.
//
// A draw into a target with a depth buffer (the back buffer, the rear-view mirror's texture) that reads
// neither depth nor the pixels under it, and writes no depth, is held back while the depth buffer is as
// cleared: the sky. The opaque draws that follow it leave their
// depth wherever they write, and the background is drawn at the far plane, only where the depth is still
// the cleared one, before anything that could see what lies under a pixel: a draw that blends, writes
// part of a pixel or no depth, another target, a clear, a read-back, the present, or a change to what it
// draws from. It then lands where it showed before and the picture is the same, but the pixels that the
// track covers are not shaded twice. A pixel of the track that lies on the far plane itself would take
// the sky; the track keeps well inside it.

#include <optional>
#include <vector>

#include "client/platform/d3d/state.h"
#include "client/platform/gl/pipeline.h"
#include "client/platform/gl/program_key.h"

namespace vantorel::gl {

/// What a draw is to the held-back background.
enum class Behind : uint8_t {
    Plain,     ///< Nothing is held back, and this draw is not to be.
    HoldBack,  ///< It is a background: keep it for later.
    Covers,    ///< It covers what is held back wherever it writes, and leaves its depth there.
    Reveals,   ///< What is held back must be drawn before it.
};

/// A draw as it was asked for, to be sent later.
struct HeldDraw {
    d3d::State state;
    d3d::DrawCall call;
    std::optional<d3d::EffectProgram> effect;  ///< What the state's effect pointed at then.
};

/// Judged before anything of the draw is sent.
Behind behindOf(const d3d::State& state, const d3d::DrawCall& call, const ProgramKey& key,
                const Pipeline& pipeline);

void holdBack(const d3d::State& state, const d3d::DrawCall& call);
bool holdingBack();
/// A draw judged to cover what is held back is being sent.
void noteCovered();

/// The background, drawn at last, lands only where the depth is still the cleared far plane.
void keepToUncovered(Pipeline& pipeline);

/// Draws what is held back and lets it go. Defined with the draws.
void drawHeldBack();
/// What is held back, in its order, with each state's effect pointing at its copy; none is held after.
std::vector<HeldDraw> letGoOfHeldBack();

/// The depth surface of the state is being cleared, all of it or not, to `depth`.
void noteDepthClear(const d3d::State& state, bool wholeBuffer, float depth);
/// A draw is writing depth into the depth surface of the state.
void noteDepthWrite(const d3d::State& state);
/// The depth surface is gone; another may come at its address.
void forgetDepth(const void* surface);

}  // namespace vantorel::gl
