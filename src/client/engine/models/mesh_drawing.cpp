/*
 * Draws the mesh kinds through Direct3D 9: with the device's own matrix blending, with the skin
 * effect, or from a vertex buffer that is drawn as it stands or skinned just before. The draws
 * share the blend and cull setup and the indexed draw call, and each does nothing for a mesh
 * without a device. They read the transforms already set on the device, so the caller places the
 * mesh first. Device state outlives a draw, which is why each completed draw switches transparency
 * off again for the next mesh.
 */
#include "client/engine/animation/member_rows.h"
#include "client/engine/models/skinned_meshes.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/window/user32.h"

namespace vantorel {
namespace {

/// The skin effect's names and the captions of its complaints, whose addresses the draw passes.
constexpr ImageText worldViewProjectionName{0x6c59bc, "g_mWorldViewProjection"};
constexpr ImageText worldName{0x6c59b0, "g_mWorld"};
constexpr ImageText textureName{0x6c59a4, "g_Texture"};
// Also the caption of the message shown when the technique is refused, as the bone parameter's
// name is for refused matrices.
constexpr ImageText techniqueName{0x6c5974, "Render_SkinMesh"};
constexpr ImageText boneName{0x6c594c, "g_mBone"};
constexpr ImageText textureCaption{0x6b7554, "Texture"};
// The three complaints say that the texture cannot be set, the technique cannot be used and the
// bone matrices cannot be set.
constexpr KoreanText textureRefused{0x6c5984, u"텍스쳐를 설정할 수 없습니다."};
constexpr KoreanText techniqueRefused{0x6c5954, u"테크닉을 사용할 수 없습니다."};
constexpr KoreanText bonesRefused{0x6c592c, u"Bone행렬을 설정할 수 없습니다."};
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

// Blending and alpha test are switched together, so the cleanup after a draw needs one call.
void useTransparency(IDirect3DDevice9& device, bool on) {
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, on);
    device.SetRenderState(D3DRS_ALPHATESTENABLE, on);
}

/// A translucent mesh blends by its alpha; a two-sided one shows its back faces.
void useBlendAndCull(IDirect3DDevice9& device, const CMesh& mesh) {
    // An opaque mesh changes nothing here and relies on the draw before it having switched
    // transparency off.
    if (mesh.translucent) {
        useTransparency(device, true);
        // With these factors a pixel of alpha 0.25 shows a quarter of the mesh and three quarters
        // of what is behind it.
        device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
    if (mesh.twoSided)
        device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

/// Binds the vertices and the faces.
template <class Kind>
void bindBuffers(const Kind& mesh) {
    IDirect3DDevice9& device = *mesh.device;
    // The stride comes from the kind's vertex type, so the buffer must have been filled with that
    // same type. The caller has checked the device.
    device.SetStreamSource(0, mesh.vertexBuffer, 0, sizeof(typename Kind::Vertex));
    device.SetIndices(mesh.indexBuffer);
}

void drawFaces(const CMesh& mesh) {
    // The last argument counts triangles, not indices: 200 faces read 600 indices. Buffers and
    // vertex format must be bound by now.
    mesh.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, mesh.vertexCount, 0, mesh.faceCount);
}

// One operation of a texture stage with its two arguments, used for colour and alpha alike.
struct Combiner {
    D3DTEXTUREOP operation;
    uint32_t first, second;
};

void setFirstStage(IDirect3DDevice9& device, Combiner colour, Combiner alpha) {
    device.SetTextureStageState(0, D3DTSS_COLOROP, colour.operation);
    device.SetTextureStageState(0, D3DTSS_COLORARG1, colour.first);
    device.SetTextureStageState(0, D3DTSS_COLORARG2, colour.second);
    device.SetTextureStageState(0, D3DTSS_ALPHAOP, alpha.operation);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG1, alpha.first);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG2, alpha.second);
}

/// When a part binds its texture and its vertices: before the blend states, or after them with the
/// skinning between.
enum class PartBinding { textureFirst, late, skinnedLate };

/// Draws the vertex buffer as it stands. A tinted mesh shows its tint where its texture is transparent.
template <PartBinding Binding, class Kind>
void drawPartBody(Kind& mesh, const Matrix* palette = nullptr) {
    if (!mesh.device)
        return;
    IDirect3DDevice9& device = *mesh.device;
    constexpr uint32_t stride = sizeof(typename Kind::Vertex);
    // The binding is a template argument, so each kind's order of calls is fixed when the template
    // is instantiated.
    if (Binding == PartBinding::textureFirst)
        device.SetTexture(0, mesh.texture());
    if (mesh.tinted) {
        device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device.SetRenderState(D3DRS_TEXTUREFACTOR, mesh.tint);
        // The texture's alpha weighs texture against tint: at alpha 0.25 the pixel is a quarter
        // texture and three quarters tint.
        device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
        // The texture's alpha is spent on the tint, so the pixel's own alpha is taken from the
        // vertex colour.
        device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }
    useBlendAndCull(device, mesh);
    // A mesh whose vertex buffer could not be made is not skinned: that would write through null.
    if constexpr (Binding == PartBinding::skinnedLate)
        if (palette && mesh.vertexBuffer)
            client::skin(mesh, palette);
    if (Binding != PartBinding::textureFirst)
        device.SetTexture(0, mesh.texture());
    if (Binding == PartBinding::skinnedLate)
        device.SetStreamSource(0, mesh.vertexBuffer, 0, stride);
    device.SetFVF(Kind::fvf);
    if (Binding != PartBinding::skinnedLate)
        device.SetStreamSource(0, mesh.vertexBuffer, 0, stride);
    device.SetIndices(mesh.indexBuffer);
    drawFaces(mesh);
    // The device keeps a reference to a bound texture, so unbinding lets the texture go when its
    // mesh is released.
    device.SetTexture(0, nullptr);

    device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    // Undoes the two-sided setting, or the next mesh would show its back faces too.
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // Back to texture times vertex colour. Without this an untinted mesh drawn next would still be
    // mixed with the tint.
    setFirstStage(device, {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
                  {D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE});
    useTransparency(device, false);
}

void drawSoftwareSkinned(CSWSkinnedMesh& mesh, const Matrix* bones) {
    drawPartBody<PartBinding::skinnedLate>(mesh, bones);
}

/// The cull mode and the blend factors stay as the mesh set them.
void drawModel(MatSkinnedMesh& mesh, const Matrix* bones) {
    if (!mesh.device)
        return;
    IDirect3DDevice9& device = *mesh.device;
    // Software processing lets Direct3D blend by indexed matrices whatever the graphics card
    // supports. It is switched off again at the end.
    device.SetSoftwareVertexProcessing(true);
    useBlendAndCull(device, mesh);
    device.SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, true);
    // Three weights are read from the vertex and the fourth is what is missing to 1: 0.5, 0.25 and
    // 0.125 leave 0.125. That allows four bones, as many as `maxInfluences`.
    device.SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_3WEIGHTS);
    // Without bones the draw uses the matrices that the device already holds.
    if (bones)
        bonePaletteDevice(mesh, bones);
    device.SetTexture(0, mesh.texture());
    device.SetStreamSource(0, mesh.vertexBuffer, 0, sizeof(MatSkinnedMesh::Vertex));
    device.SetFVF(MatSkinnedMesh::fvf);
    device.SetIndices(mesh.indexBuffer);
    drawFaces(mesh);
    device.SetTexture(0, nullptr);
    // Left on, blending would also bend the meshes that are drawn next without bones.
    device.SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    device.SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, false);
    useTransparency(device, false);
    device.SetSoftwareVertexProcessing(false);
}

// The message box is modal, so a failed call holds up the draw until the box is closed. The result
// is passed on for the caller to decide.
bool succeedsOrSays(HRESULT result, const char* complaint, const char* caption) {
    if (FAILED(result))
        messageBox(HWND::none, complaint, caption, MB_OK);
    return SUCCEEDED(result);
}

bool prepareEffect(const SkinnedMesh& mesh, const Matrix& world, const Matrix& viewProjection,
                   IDirect3DTexture9* texture) {
    const char* const technique = techniqueName.get();
    const char* const boneParameter = boneName.get();
    ID3DXEffect& effect = *mesh.effect;
    // Receives view times projection alone; the world matrix goes in by its own parameter.
    effect.SetMatrix(worldViewProjectionName.get(), viewProjection);
    effect.SetMatrix(worldName.get(), world);
    // A refused texture is reported but does not stop the draw, unlike the technique and the
    // bones.
    succeedsOrSays(effect.SetTexture(textureName.get(), texture), textureRefused.get(), textureCaption.get());
    // The bones are not tried once the technique is refused, so these two give one message at
    // most.
    return succeedsOrSays(effect.SetTechnique(technique), techniqueRefused.get(), technique) &&
           succeedsOrSays(effect.SetMatrixArray(boneParameter, mesh.paletteMatrices, mesh.palette.size),
                          bonesRefused.get(), boneParameter);
}

/// Without an effect the blend states stay as the mesh set them.
void renderSkinMesh(SkinnedMesh& mesh, const Matrix* bones) {
    if (!mesh.device)
        return;
    IDirect3DDevice9& device = *mesh.device;
    useBlendAndCull(device, mesh);
    if (bones)
        bonePalette(mesh, bones);
    IDirect3DTexture9* const texture = mesh.texture();
    device.SetTexture(0, texture);
    const Matrix world = device.transform(D3DTS_WORLD);
    // Direct3D multiplies row vectors from the left, so the view comes before the projection.
    const Matrix viewProjection = device.transform(D3DTS_VIEW) * device.transform(D3DTS_PROJECTION);
    // The effect is checked before prepareEffect, which dereferences it. Leaving here also leaves
    // the texture bound.
    if (!mesh.effect || !prepareEffect(mesh, world, viewProjection, texture))
        return;
    device.SetVertexDeclaration(mesh.declaration);
    device.SetFVF(SkinnedMesh::fvf);
    bindBuffers(mesh);
    uint32_t passes = 0;
    // With flags of 0 the effect saves the device state that it changes, and `End` restores it.
    // The number of passes comes from the technique.
    mesh.effect->Begin(&passes, 0);
    for (uint32_t pass = 0; pass < passes; ++pass) {
        mesh.effect->BeginPass(pass);
        drawFaces(mesh);
        mesh.effect->EndPass();
    }
    mesh.effect->End();
    device.SetVertexDeclaration(nullptr);
    // Returns the device to the fixed pipeline, which the other kinds draw with.
    device.SetVertexShader(nullptr);
    device.SetTexture(0, nullptr);
    useTransparency(device, false);
}

// The matrix is ignored and no palette is passed, so the vertices are drawn as the buffer holds
// them.
template <class Kind, PartBinding Binding>
void drawPart(Kind& mesh, const Matrix&) {
    drawPartBody<Binding>(mesh);
}

}  // namespace

void describeMeshDrawing(ImageBuilder& image) {
    for (const ImageText& text :
         {worldViewProjectionName, worldName, textureName, techniqueName, boneName, textureCaption})
        image.text(text);
    for (const KoreanText& text : {textureRefused, techniqueRefused, bonesRefused})
        image.text(text);
}

// The two `draw_part` rows are one template: MatSkinnedMesh binds its texture before the blend
// states, SkinnedMesh after them.
void addMeshDrawingRows(Rows& rows) {
    addRows(rows, {
                      row(0x5a2200, memberPrologue, drawModel, "draw_model_5a2200"),
                      row(0x5a2450, memberPrologue, drawPart<MatSkinnedMesh, PartBinding::textureFirst>,
                          "draw_part"),
                      row(0x5b8280, "55 8b ec 81 ec 58 01 00 00", renderSkinMesh, "render_skin_mesh_5b8280"),
                      row(0x5b87d0, memberPrologue, drawPart<SkinnedMesh, PartBinding::late>, "draw_part"),
                      row(0x5b9600, memberPrologue, drawSoftwareSkinned, "draw_skinned_part_5b9600"),
                  });
}

}  // namespace vantorel
