/*
 * Draws the subsets of a mesh that carries a base texture and a light map, combining both in one
 * pass of the fixed-function pipeline. drawSubsets4f6a90 sets the shared states, walks the draw
 * order, skips what is disabled or outside the frustum, and changes the blend states only where
 * the kind changes. The view transform must be on the device beforehand. The mesh is not read-only
 * here: a scrolling subset moves on with each draw.
 */
#include "client/engine/render/lightmapped_mesh.h"

#include "client/engine/render/device_states.h"
#include "client/engine/render/view.h"

namespace vantorel {
namespace {

void beginLightmaps(IDirect3DDevice9& device) {
    setRenderStates({{D3DRS_ALPHAREF, 8}, {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL}});
    device.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    // ADDSIGNED gives texture + current - 0.5, so a light map texel of 0.5 leaves the base colour
    // alone and one of 0.75 adds 0.25.
    setColourStage(1, D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_CURRENT);
    setRenderStates({{D3DRS_CULLMODE, D3DCULL_CW}});
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    blendByAlpha();
    // A position and two pairs of texture coordinates, in the order and size of LightmappedVertex,
    // whose size is the stream's stride.
    device.SetFVF(D3DFVF_XYZ | D3DFVF_TEX2);
}

void endLightmaps(IDirect3DDevice9& device) {
    device.SetTexture(0, nullptr);
    device.SetTexture(1, nullptr);
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    setColourStage(1, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT);
    setRenderStates({{D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ALPHABLENDENABLE, false}});
}

// Unset matches neither branch, so such a subset is drawn with the states already there.
void applyBlend(LightmapBlend blend) {
    if (blend == LightmapBlend::Additive) {
        setRenderStates({{D3DRS_SRCBLEND, D3DBLEND_ONE},
                         {D3DRS_DESTBLEND, D3DBLEND_ONE},
                         {D3DRS_CULLMODE, D3DCULL_NONE},
                         {D3DRS_ALPHABLENDENABLE, true},
                         {D3DRS_ZWRITEENABLE, false}});
    } else if (blend == LightmapBlend::Opaque || blend == LightmapBlend::TwoSided) {
        setRenderStates({{D3DRS_CULLMODE, blend == LightmapBlend::Opaque ? D3DCULL_CW : D3DCULL_NONE},
                         {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                         {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                         {D3DRS_ALPHABLENDENABLE, false},
                         {D3DRS_ZWRITEENABLE, true}});
    }
}

}  // namespace

void drawSubsets4f6a90(LightmappedMesh& mesh) {
    IDirect3DDevice9& device = *mesh.device;
    beginLightmaps(device);
    const Matrix view = device.transform(D3DTS_VIEW);
    LightmapBlend blend = LightmapBlend::Unset;
    for (int32_t number : std::span(mesh.drawOrder.get(), mesh.drawCount)) {
        // The draw order's unused entries hold -1.
        if (number < 0)
            continue;
        LightmappedSubset& subset = mesh.subsets[number];
        if (!subset.enabled ||
            sphereInView(*theFrustum, view, subset.centre, subset.radius) == Visibility::Outside)
            continue;
        device.SetStreamSource(0, subset.vertexBuffer, 0, sizeof(LightmappedVertex));
        device.SetIndices(subset.indexBuffer);
        device.SetTexture(0, mesh.textures[subset.baseTexture]);
        device.SetTexture(1, mesh.textures[subset.lightmapTexture]);
        const bool scrolls = subset.scrollSpeed != 0;
        if (scrolls) {
            // Only a drawn subset gets this far, so the scroll stands still while it is out of
            // view. At a speed of 0.01, a hundred draws add 1.
            subset.scroll += subset.scrollSpeed;
            setTextureTransform(textureMotionMatrix(subset.scrollKind, subset.scroll), D3DTTFF_DISABLE);
        }
        // An additive subset has no light map. The renderer reads a stage without a texture as white, which
        // would lighten it by a half: the stage is left off then.
        if (subset.blend == LightmapBlend::Additive)
            device.SetTexture(1, nullptr);
        applyLightmapStage();
        // For Additive, Additive, Opaque the states are set at the first and the third. Starting
        // from Unset makes the first real kind set its states.
        if (std::exchange(blend, subset.blend) != subset.blend)
            applyBlend(blend);
        device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, subset.vertexCount, 0, subset.faceCount);
        if (scrolls)
            resetTextureTransform();
    }
    endLightmaps(device);
}

}  // namespace vantorel
