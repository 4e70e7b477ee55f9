/*
 * Draws one textured square under varying fixed function states and reads from
 * `frameWork.programsBuilt` how many shader programs that took. The tests draw once to have a
 * first program built, reset the counter, and draw again with something changed. What no stage
 * operation and no lighting reads must build nothing, while an argument that comes into use, or a
 * normal under lighting, must build exactly one program.
 */
#include "client/host/frame_work.h"
#include "scene.h"

namespace vantorel {
namespace {

/// Draws whose states differ only in what their shaders never read.
class ProgramSharing : public Scene {
protected:
    /// A textured square in the world, facing the viewer, with normals when `withNormals`.
    void square(bool withNormals) {
        struct Corner {
            Vec3 position, normal;
            Vec2 uv;
        };
        const Corner corners[] = {{{-1, 1, 2}, {0, 0, -1}, {0, 0}},
                                  {{1, 1, 2}, {0, 0, -1}, {1, 0}},
                                  {{-1, -1, 2}, {0, 0, -1}, {0, 1}},
                                  {{1, -1, 2}, {0, 0, -1}, {1, 1}}};
        // The same corners without the normal, so that both vertex formats describe one square and
        // only the format differs.
        struct Plain {
            Vec3 position;
            Vec2 uv;
        } plain[4];
        for (size_t corner = 0; corner < 4; ++corner)
            plain[corner] = {corners[corner].position, corners[corner].uv};
        device->SetTexture(0, texture);
        if (withNormals) {
            device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof corners[0]);
        } else {
            device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, plain, sizeof plain[0]);
        }
        device->SetTexture(0, nullptr);
    }

    void SetUp() override {
        device->SetTransform(D3DTS_PROJECTION, perspectiveFovLH(1.2f, 1, 0.5f, 30));
        device->SetRenderState(D3DRS_LIGHTING, false);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // Unlike the opaque white that stands in for a missing diffuse colour, this factor shows
        // once an operation reads it: an alpha of 1 modulated by it becomes 128 / 255, about 0.5.
        device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80ffffff);
    }

    ComPtr<IDirect3DTexture9> texture =
        test::makeTexture(device, 2, {0xffff0000, 0x8000ff00, 0x400000ff, 0xffffffff});
};

TEST_F(ProgramSharing, UnreadArgumentsAndUnlitNormalsBuildNoOtherProgram) {
    // D3DTOP_SELECTARG1 ignores the second argument, so the values passed for it must change
    // neither program nor picture.
    const auto drawn = [&](bool withNormals, uint32_t colourArg2, uint32_t alphaArg2) {
        clear();
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, colourArg2);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, alphaArg2);
        square(withNormals);
        return frame();
    };
    const DecodedImage first = drawn(false, D3DTA_DIFFUSE, D3DTA_CURRENT);
    // Two black frames would compare equal too, so the first must show something.
    ASSERT_GT(drawnArea(first).right, 0);
    frameWork = {};
    EXPECT_EQ(drawn(true, D3DTA_TFACTOR, D3DTA_TFACTOR).pixels, first.pixels);
    EXPECT_EQ(drawn(false, D3DTA_CURRENT, D3DTA_DIFFUSE).pixels, first.pixels);
    EXPECT_EQ(frameWork.programsBuilt, 0u);

    // An argument that the operation reads makes another program, and another picture.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const DecodedImage blended = drawn(false, D3DTA_DIFFUSE, D3DTA_TFACTOR);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    frameWork = {};
    // Not through `drawn`, which would set the alpha operation back to D3DTOP_SELECTARG1. The
    // texture factor is still the second alpha argument from the call before.
    clear();
    square(false);
    EXPECT_EQ(frameWork.programsBuilt, 1u);
    EXPECT_NE(frame().pixels, blended.pixels);
}

TEST_F(ProgramSharing, LitNormalsAreKept) {
    device->SetRenderState(D3DRS_LIGHTING, true);
    device->SetRenderState(D3DRS_AMBIENT, 0xff808080);
    clear();
    square(false);
    frameWork = {};
    clear();
    // With lighting on, the normal takes part in the colour, so the vertex format with normals
    // needs a program of its own.
    square(true);
    EXPECT_EQ(frameWork.programsBuilt, 1u);
}

}  // namespace
}  // namespace vantorel
