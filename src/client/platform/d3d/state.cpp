/*
 * Builds the state a new device starts with and compares two states field by field. The
 * constructor fills in the Direct3D defaults, then binds the back buffer, which also sets the
 * viewport. The sprite queue relies on sameState to decide whether another quad may join those
 * waiting.
 */
#include "client/platform/d3d/state.h"

#include <cstring>

namespace vantorel::d3d {
namespace {

/// For plain structures of numbers, which have no padding: floats are compared as their bits.
template <class T>
bool sameBytes(const T& a, const T& b) {
    // Padding bytes would make equal values compare as different. Comparing bits also tells 0.0
    // from -0.0, which at worst ends a batch early.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Render states are 32-bit integers, so a float setting is stored as its bits: 1.0 is 0x3f800000.
constexpr uint32_t floatOne = std::bit_cast<uint32_t>(1.0f);

// D3DRS_ZENABLE is not listed because its default depends on whether there is a depth buffer; the
// constructor sets it.
constexpr std::pair<D3DRENDERSTATETYPE, uint32_t> renderDefaults[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, true},
    {D3DRS_LASTPIXEL, true},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_FOGEND, floatOne},
    {D3DRS_FOGDENSITY, floatOne},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILMASK, 0xffffffff},
    {D3DRS_STENCILWRITEMASK, 0xffffffff},
    {D3DRS_TEXTUREFACTOR, 0xffffffff},
    {D3DRS_CLIPPING, true},
    {D3DRS_LIGHTING, true},
    {D3DRS_COLORVERTEX, true},
    {D3DRS_LOCALVIEWER, true},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_POINTSIZE, floatOne},
    {D3DRS_POINTSIZE_MIN, floatOne},
    {D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_ALL},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
};

StageStates stageDefaults(uint32_t stage) {
    StageStates states{};
    // Only stage 0 is active at first. Each stage reads the texture coordinates of its own number,
    // so stage 2 uses set 2.
    states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    states[D3DTSS_COLORARG1] = states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    states[D3DTSS_COLORARG2] = states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    states[D3DTSS_TEXCOORDINDEX] = stage;
    return states;
}

// The mip filter stays 0, which is D3DTEXF_NONE: only the largest level is sampled until the game
// asks for more.
SamplerStates samplerDefaults() {
    SamplerStates states{};
    states[D3DSAMP_ADDRESSU] = states[D3DSAMP_ADDRESSV] = states[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    states[D3DSAMP_MAGFILTER] = states[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    states[D3DSAMP_MAXANISOTROPY] = 1;
    return states;
}

}  // namespace

State::State(Surface& backBuffer, Surface* depthBuffer) : depthStencil(depthBuffer) {
    for (const auto& [type, value] : renderDefaults)
        renderStates[type] = value;
    renderStates[D3DRS_ZENABLE] = depthBuffer != nullptr;
    for (uint32_t stage = 0; stage < textureStageCount; ++stage)
        stageStates[stage] = stageDefaults(stage);
    samplerStates.fill(samplerDefaults());
    textureTransforms.fill(Matrix::identity());
    // Must come before the scissor, which takes its size from the viewport set here.
    setRenderTarget(backBuffer);
    scissor = {0, 0, static_cast<int32_t>(viewport.Width), static_cast<int32_t>(viewport.Height)};
}

// Gives a pointer into this State, so writing through it changes the state directly.
// D3DTS_TEXTURE2 gives textureTransforms[2]; a type without a slot gives null, which the caller
// must check.
Matrix* State::transformSlot(D3DTRANSFORMSTATETYPE type) {
    if (type == D3DTS_WORLD)
        return &world;
    if (type == D3DTS_VIEW)
        return &view;
    if (type == D3DTS_PROJECTION)
        return &projection;
    if (type >= D3DTS_TEXTURE0 && type <= D3DTS_TEXTURE7)
        return &textureTransforms[type - D3DTS_TEXTURE0];
    return nullptr;
}

// Changing the target resets the viewport to the whole surface with depth 0 to 1, so a smaller
// viewport must be set afterwards, as RenderToSurface does.
void State::setRenderTarget(Surface& surface) {
    renderTarget = &surface;
    viewport = {0, 0, surface.desc.Width, surface.desc.Height, 0, 1};
}

// A false difference only costs an extra draw, but a missed one would draw queued quads with the
// wrong state. Resources are compared by identity, not by contents, which is why contentsChanging
// sends the queue before a write.
bool sameState(const State& a, const State& b) {
    // Keep to the order of State's fields, so that a new one is not left out.
    return a.effect == b.effect && sameBytes(a.lights, b.lights) && a.lightEnabled == b.lightEnabled &&
           sameBytes(a.scissor, b.scissor) && a.renderStates == b.renderStates &&
           a.stageStates == b.stageStates && a.samplerStates == b.samplerStates &&
           a.stageTextures == b.stageTextures && sameBytes(a.world, b.world) && sameBytes(a.view, b.view) &&
           sameBytes(a.projection, b.projection) && sameBytes(a.textureTransforms, b.textureTransforms) &&
           sameBytes(a.viewport, b.viewport) && a.fvf == b.fvf && a.declaration == b.declaration &&
           a.stream == b.stream && a.streamOffset == b.streamOffset && a.streamStride == b.streamStride &&
           a.indices == b.indices && a.renderTarget == b.renderTarget && a.depthStencil == b.depthStencil &&
           sameBytes(a.material, b.material);
}

}  // namespace vantorel::d3d
