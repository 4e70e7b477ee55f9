#pragma once

// Short forms for the runs of device states that begin and end a pass.

#include "client/state/graphics.h"

#include <initializer_list>

namespace vantorel {

struct RenderState {
    D3DRENDERSTATETYPE type;
    uint32_t value;
};

inline void setRenderStates(std::initializer_list<RenderState> states) {
    IDirect3DDevice9& device = *theDevice;
    for (const RenderState& state : states)
        device.SetRenderState(state.type, state.value);
}

/// The arguments that are not given stay as they are.
inline void setColourStage(uint32_t stage, D3DTEXTUREOP operation) {
    theDevice->SetTextureStageState(stage, D3DTSS_COLOROP, operation);
}
inline void setColourStage(uint32_t stage, D3DTEXTUREOP operation, uint32_t first) {
    setColourStage(stage, operation);
    theDevice->SetTextureStageState(stage, D3DTSS_COLORARG1, first);
}
inline void setColourStage(uint32_t stage, D3DTEXTUREOP operation, uint32_t first, uint32_t second) {
    setColourStage(stage, operation, first);
    theDevice->SetTextureStageState(stage, D3DTSS_COLORARG2, second);
}

inline void setAlphaStage(uint32_t stage, D3DTEXTUREOP operation) {
    theDevice->SetTextureStageState(stage, D3DTSS_ALPHAOP, operation);
}
inline void setAlphaStage(uint32_t stage, D3DTEXTUREOP operation, uint32_t first) {
    setAlphaStage(stage, operation);
    theDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG1, first);
}
inline void setAlphaStage(uint32_t stage, D3DTEXTUREOP operation, uint32_t first, uint32_t second) {
    setAlphaStage(stage, operation, first);
    theDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG2, second);
}

/// Lets the texture of stage 1 lighten and darken. A stage without one reads white, so it is left off then.
inline void applyLightmapStage() {
    ComPtr<IDirect3DTexture9> lightmap;
    theDevice->GetTexture(1, lightmap);
    setColourStage(1, lightmap ? D3DTOP_ADDSIGNED : D3DTOP_DISABLE);
}

/// Ordinary transparency, once alpha blending is on.
inline void blendByAlpha() {
    setRenderStates({{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
}

/// Adds light to what is drawn already, and hides nothing drawn later. The frame has no alpha of its own,
/// so its "destination alpha" is one.
inline void beginGlow() {
    setRenderStates(
        {{D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZWRITEENABLE, false}});
}

inline void resetWorldTransform() {
    theDevice->SetTransform(D3DTS_WORLD, Matrix::identity());
}

/// Leaves the states that every pass may count on.
inline void endGlow() {
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_ZWRITEENABLE, true}});
    resetWorldTransform();
}

/// Makes what is drawn next as transparent as `setFade` says.
inline void beginFading(D3DTEXTUREOP operation = D3DTOP_MODULATE) {
    setAlphaStage(0, operation, D3DTA_TEXTURE, D3DTA_TFACTOR);
}

inline void setFade(int32_t alpha) {
    theDevice->SetRenderState(D3DRS_TEXTUREFACTOR, whiteWithAlpha(alpha));
}

inline void endFading() {
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
}

inline void setDepthTest(bool on) {
    theDevice->SetRenderState(D3DRS_ZENABLE, on);
}

inline void setTwoSided(bool on) {
    theDevice->SetRenderState(D3DRS_CULLMODE, on ? D3DCULL_NONE : D3DCULL_CCW);
}

inline void setTextureAddress(D3DTEXTUREADDRESS mode) {
    theDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, mode);
    theDevice->SetSamplerState(0, D3DSAMP_ADDRESSV, mode);
}

inline void setLinearFilters(uint32_t sampler) {
    for (D3DSAMPLERSTATETYPE filter : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER})
        theDevice->SetSamplerState(sampler, filter, D3DTEXF_LINEAR);
}

inline void setTextureTransform(const Matrix& transform, D3DTEXTURETRANSFORMFLAGS flags) {
    theDevice->SetTransform(D3DTS_TEXTURE0, transform);
    theDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, flags);
}

inline void resetTextureTransform() {
    setTextureTransform(Matrix::identity(), D3DTTFF_DISABLE);
}

}  // namespace vantorel
