/*
 * Translates Direct3D render states into the Pipeline that OpenGL's fixed stages are set from.
 * Blend factors, operations and comparisons go through tables by their Direct3D number, and
 * pipelineOf gathers the results. A part whose state is switched off is not filled in and keeps
 * the Pipeline's default, so states left over from earlier draws do not leak in.
 */
#include "client/platform/gl/render_states.h"

#include <algorithm>

namespace vantorel::gl {
namespace {

// The tables are indexed by the Direct3D value.

constexpr GLenum blendFactors[] = {GL_ONE,
                                   GL_ZERO,
                                   GL_ONE,
                                   GL_SRC_COLOR,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_SRC_ALPHA_SATURATE,
                                   GL_ONE,
                                   GL_ONE,
                                   GL_CONSTANT_COLOR,
                                   GL_ONE_MINUS_CONSTANT_COLOR,
                                   GL_ONE};
// Direct3D numbers these from 1, so entry 0 only pads the table and must stay for the others to
// line up.
constexpr GLenum blendOperations[] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT,
                                      GL_MIN,      GL_MAX,      GL_FUNC_ADD};
// Both 0 and values past the end compare as GL_ALWAYS.
constexpr GLenum comparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Direct3D's saturating steps (4 and 5) are OpenGL's plain GL_INCR and GL_DECR, while its plain
// ones (7 and 8) wrap.
constexpr GLenum stencilOperations[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

/// A value beyond the table takes its last entry.
GLenum lookUp(std::span<const GLenum> table, uint32_t value) {
    // The table must not be empty, or the size less one would wrap around.
    return table[std::min<size_t>(value, table.size() - 1)];
}

// The two BOTH factors stand for a whole pair, so the destination state is ignored with them.
std::pair<GLenum, GLenum> blendPair(uint32_t source, uint32_t destination) {
    if (source == D3DBLEND_BOTHSRCALPHA)
        return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    if (source == D3DBLEND_BOTHINVSRCALPHA)
        return {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
    return {lookUp(blendFactors, source), lookUp(blendFactors, destination)};
}

// Without separate alpha blending the alpha channel repeats the colour's factors and operation,
// and whatever the alpha states hold is not read.
Pipeline::Blend blendOf(const d3d::RenderStates& states) {
    const bool separate = states[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
    const auto colour = blendPair(states[D3DRS_SRCBLEND], states[D3DRS_DESTBLEND]);
    const auto alpha =
        separate ? blendPair(states[D3DRS_SRCBLENDALPHA], states[D3DRS_DESTBLENDALPHA]) : colour;
    return {colour.first,
            colour.second,
            alpha.first,
            alpha.second,
            lookUp(blendOperations, states[D3DRS_BLENDOP]),
            lookUp(blendOperations, states[separate ? D3DRS_BLENDOPALPHA : D3DRS_BLENDOP]),
            states[D3DRS_BLENDFACTOR]};
}

Pipeline::Stencil stencilOf(const d3d::RenderStates& states) {
    return {lookUp(comparisons, states[D3DRS_STENCILFUNC]),
            static_cast<GLint>(states[D3DRS_STENCILREF]),
            states[D3DRS_STENCILMASK],
            lookUp(stencilOperations, states[D3DRS_STENCILFAIL]),
            lookUp(stencilOperations, states[D3DRS_STENCILZFAIL]),
            lookUp(stencilOperations, states[D3DRS_STENCILPASS])};
}

}  // namespace

Pipeline pipelineOf(const d3d::State& state, bool pretransformed) {
    // Direct3D gives the depth bias as a share of the depth range, OpenGL counts it in the
    // smallest depth steps. For 24 bits a bias of 0.0001 becomes about 1678 steps.
    constexpr float depthSteps = 1 << 24;
    const d3d::RenderStates& states = state.renderStates;
    // Without a depth surface, depth writes, the depth test and the stencil test all stay off,
    // whatever the states ask.
    const bool hasDepth = state.depthStencil != nullptr;

    Pipeline pipeline{.colourMask = states[D3DRS_COLORWRITEENABLE],
                      .depthMask = hasDepth && state.enabled(D3DRS_ZWRITEENABLE),
                      .stencilMask = states[D3DRS_STENCILWRITEMASK]};
    if (state.enabled(D3DRS_ALPHABLENDENABLE))
        pipeline.blend = blendOf(states);
    if (hasDepth && state.enabled(D3DRS_ZENABLE))
        pipeline.depthTest = lookUp(comparisons, states[D3DRS_ZFUNC]);
    if (hasDepth && state.enabled(D3DRS_STENCILENABLE))
        pipeline.stencil = stencilOf(states);
    // A cull mode other than none or D3DCULL_CCW culls the front face.
    if (states[D3DRS_CULLMODE] != D3DCULL_NONE)
        pipeline.culledFace = states[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_BACK : GL_FRONT;
    // Either value alone is enough, and negative ones count too.
    if (const float slope = state.number(D3DRS_SLOPESCALEDEPTHBIAS), bias = state.number(D3DRS_DEPTHBIAS);
        slope != 0 || bias != 0)
        pipeline.depthBias = {slope, bias * depthSteps};
    if (state.enabled(D3DRS_SCISSORTESTENABLE))
        pipeline.scissor = placeRect(*state.renderTarget, state.scissor);
    // Screen-space vertices carry their final depth already; the viewport's range would be applied
    // to it a second time.
    if (!pretransformed)
        pipeline.depthRange = {state.viewport.MinZ, state.viewport.MaxZ};
    return pipeline;
}

}  // namespace vantorel::gl
