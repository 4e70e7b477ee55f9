/*
 * Draws small scenes through the Direct3D 9 interface and compares what the OpenGL backend shows
 * with fixed expected values. Most tests set states, draw with the helpers of Scene and read back
 * a pixel, a whole frame or the extent of what was drawn. TextureTarget and TargetCopies follow
 * the other path, where a texture is drawn into and then sampled or read back. A state set in a
 * test holds for its later draws, so many cases build on the ones before them. Frame counts are
 * read after Present, which ends the frame they belong to.
 */
#include <stb/stb_image_write.h>

#include <vector>

#include "client/platform/d3d/resources.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/context.h"
#include "scene.h"

namespace vantorel {
namespace {

using FixedFunction = Scene;

/// A 16 x 16 texture that a scene of its own draws into, with a depth surface of `depthFormat`.
struct TextureTarget {
    // The renderer makes its own depth surface, so a scene in the texture does not depend on the
    // depth format of the frame. The texture has a single level, whose surface is kept for
    // BeginScene.
    TextureTarget(IDirect3DDevice9* device, D3DFORMAT depthFormat) {
        D3DXCreateTexture(device, 16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                          texture);
        texture->GetSurfaceLevel(0, surface);
        D3DXCreateRenderToSurface(device, 16, 16, D3DFMT_A8R8G8B8, true, depthFormat, renderer);
    }

    /// Its pixels, row after row, as the game reads them back.
    std::vector<D3DCOLOR> pixels(IDirect3DDevice9* device) const {
        ComPtr<IDirect3DSurface9> copy;
        device->CreateOffscreenPlainSurface(16, 16, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, copy);
        // A failed read gives an empty vector, so callers assert the size of 256 before they index
        // into it.
        if (device->GetRenderTargetData(surface, copy) != S_OK)
            return {};
        D3DLOCKED_RECT locked;
        copy->LockRect(locked);
        // The texels are taken as one run, which holds while a row has no padding: 16 texels of 4
        // bytes make a pitch of 64.
        const auto* first = static_cast<const D3DCOLOR*>(locked.pBits);
        return {first, first + 16 * 16};
    }

    ComPtr<IDirect3DTexture9> texture;
    ComPtr<IDirect3DSurface9> surface;
    ComPtr<ID3DXRenderToSurface> renderer;
};

TEST_F(FixedFunction, EachFrameCountsWhatItAsksOfTheDriver) {
    // Ends the frame in progress, so that the counts read below hold just the two quads: two draws
    // of four vertices each.
    device->Present();
    fill(patch, 0xffff0000);
    fill({16, 0, 32, 16}, 0xff00ff00);
    device->Present();
    BackendFrameCounts counts = backendFrameCounts();
    EXPECT_EQ(counts.draws, 2u);
    EXPECT_EQ(counts.vertices, 8u);
    EXPECT_EQ(counts.uploads, 2u) << "each quad from memory is sent";
    EXPECT_EQ(counts.targetSamples, 0u);

    ComPtr<IDirect3DTexture9> texture;
    ComPtr<IDirect3DSurface9> target, backBuffer;
    ASSERT_EQ(
        device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, texture),
        S_OK);
    texture->GetSurfaceLevel(0, target);
    device->GetRenderTarget(0, backBuffer);
    // The target is drawn into first and sampled by two draws afterwards, so the frame has three
    // draws in all. Going to the texture and back to the back buffer makes the two target
    // switches.
    device->SetRenderTarget(0, target);
    fill(patch, 0xffffffff);
    device->SetRenderTarget(0, backBuffer);
    device->SetTexture(0, texture);
    fill(patch, 0xffffffff);
    fill(patch, 0xffffffff);
    device->Present();
    counts = backendFrameCounts();
    EXPECT_EQ(counts.draws, 3u);
    EXPECT_EQ(counts.targetSamples, 0u) << "the draws sample the target's copy";
    EXPECT_GE(counts.targetSwitches, 2u);

    // A texture of two levels is sampled as it is.
    ASSERT_EQ(
        device->CreateTexture(16, 16, 2, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, texture),
        S_OK);
    texture->GetSurfaceLevel(0, target);
    device->SetRenderTarget(0, target);
    fill(patch, 0xffffffff);
    device->SetRenderTarget(0, backBuffer);
    device->SetTexture(0, texture);
    fill(patch, 0xffffffff);
    device->Present();
    // Unlike the one-level target above, this one is sampled directly, and its single sampling
    // draw is counted.
    EXPECT_EQ(backendFrameCounts().targetSamples, 1u);
    device->SetTexture(0, nullptr);
}

TEST_F(FixedFunction, PixelCentresLieOnWholeCoordinates) {
    // A pixel is drawn when its centre, a whole number, lies inside the quad. From 9.9 to 12.1
    // these are 10, 11 and 12, and from 19.9 to 21.1 they are 20 and 21; the right and bottom of
    // the RECT are exclusive, hence 13 and 22.
    fillBetween({9.9f, 19.9f}, {12.1f, 21.1f}, 0xffffffff);
    EXPECT_EQ(drawnArea(frame()), (RECT{10, 20, 13, 22}));

    // Clip x = -0.5 is exactly pixel centre 256, so a hair inside it that pixel is lost.
    clear();
    device->SetRenderState(D3DRS_LIGHTING, false);
    // The left edge falls at (1 - 0.4995) * 512 = 256.256, so the first pixel is 257. The right
    // edge at 767.744 still takes in 767. In height the edges are 192.192 and 575.808, which gives
    // rows 193 to 575.
    wall(0.4995f, 0.5f);
    EXPECT_EQ(drawnArea(frame()), (RECT{257, 193, 768, 576}));

    clear();
    const D3DVIEWPORT9 viewport{100, 200, 200, 100, 0, 1};
    device->SetViewport(&viewport);
    // Moved up by half, the wall reaches from 0.001 to 0.999 in clip y, which is the upper half of
    // the viewport: 200.05 to 249.95, so rows 201 to 249. In x it spans 100 + 0.501 * 100 = 150.1
    // to 249.9, so columns 151 to 249.
    device->SetTransform(D3DTS_WORLD, translationMatrix(0, 0.5f, 0));
    wall(0.499f, 0.5f);
    EXPECT_EQ(drawnArea(frame()), (RECT{151, 201, 250, 250}));
}

// Runs each operation on stage 0 with the texture as first argument, unless the case names
// another, and the diffuse colour as second. Modulate gives red 128 * 64 / 255 = 32, and its two
// variants double and quadruple that. Sums and differences are clamped: subtract gives 128 - 64 =
// 64 in red, but 0 in green, where 64 - 128 is negative.
TEST_F(FixedFunction, TextureOperations) {
    // Texture (128, 64, 32) with alpha 64; diffuse (64, 128, 255) with alpha 192; factor 32 with alpha 128.
    device->SetTexture(0, test::makeTexture(device, 1, {0x40804020}));
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80202020);
    // Argument 0 matters only to the operations with three arguments. Multiply-add gives 32 + 128
    // * 64 / 255 = 64 in red. Lerp uses the factor, 32 / 255, as the texture's share: 128 * 0.125
    // + 64 * 0.875 = 72, or 0x48.
    device->SetTextureStageState(0, D3DTSS_COLORARG0, D3DTA_TFACTOR);
    device->SetTextureStageState(0, D3DTSS_CONSTANT, 0xff102030);
    const struct {
        D3DTEXTUREOP operation;
        D3DCOLOR expected;
        uint32_t first = D3DTA_TEXTURE;
    } cases[] = {
        {D3DTOP_DISABLE, 0x4080ff},
        {D3DTOP_SELECTARG1, 0x804020},
        {D3DTOP_SELECTARG1, 0x7fbfdf, D3DTA_TEXTURE | D3DTA_COMPLEMENT},
        {D3DTOP_SELECTARG1, 0xbfbfbf, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE | D3DTA_COMPLEMENT},
        {D3DTOP_SELECTARG1, 0x102030, D3DTA_CONSTANT},
        {D3DTOP_SELECTARG2, 0x4080ff},
        {D3DTOP_MODULATE, 0x202020},
        {D3DTOP_MODULATE2X, 0x404040},
        {D3DTOP_MODULATE4X, 0x808080},
        {D3DTOP_ADD, 0xc0c0ff},
        {D3DTOP_ADDSIGNED, 0x4040a0},
        {D3DTOP_ADDSIGNED2X, 0x8181ff},
        {D3DTOP_SUBTRACT, 0x400000},
        {D3DTOP_ADDSMOOTH, 0xa0a0ff},
        {D3DTOP_BLENDDIFFUSEALPHA, 0x705057},
        {D3DTOP_BLENDTEXTUREALPHA, 0x5070c7},
        {D3DTOP_BLENDFACTORALPHA, 0x60608f},
        {D3DTOP_BLENDTEXTUREALPHAPM, 0xb0a0df},
        {D3DTOP_MODULATEALPHA_ADDCOLOR, 0x906060},
        {D3DTOP_MODULATECOLOR_ADDALPHA, 0x606060},
        {D3DTOP_MODULATEINVALPHA_ADDCOLOR, 0xb0a0df},
        {D3DTOP_MODULATEINVCOLOR_ADDALPHA, 0x60a0ff},
        {D3DTOP_DOTPRODUCT3, 0xbebebe, D3DTA_TEXTURE | D3DTA_COMPLEMENT},
        {D3DTOP_MULTIPLYADD, 0x404040},
        {D3DTOP_LERP, 0x4878e3},
        {D3DTOP_BUMPENVMAP, 0x804020},
    };
    for (const auto& [operation, expected, first] : cases) {
        device->SetTextureStageState(0, D3DTSS_COLOROP, operation);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, first);
        // The diffuse alpha of 192 differs from the texture's 64 and the factor's 128, so a blend
        // that took its weight from the wrong source would show another colour.
        fill(patch, 0xc04080ff);
        EXPECT_THAT(pixel(), IsAbout(expected)) << "operation " << operation << ", argument " << first;
    }
}

// Stage 0 puts the texture's (128, 0, 0) into the temporary register and leaves the current colour
// as the diffuse (0, 64, 0). Stage 1 adds the two, which gives (128, 64, 0). Had stage 0 written
// the current colour instead, the green would be lost.
TEST_F(FixedFunction, ALaterStageReadsTheTemporaryRegister) {
    device->SetTexture(0, test::makeTexture(device, 1, {0xff800000}));
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_RESULTARG, D3DTA_TEMP);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEMP);
    fill(patch, 0xff004000);
    EXPECT_THAT(pixel(), IsAbout(0x804000));
}

TEST_F(FixedFunction, GeneratedCoordinatesAreTransformedAndAddressed) {
    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetTexture(0, test::makeTexture(device, 4, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff}));
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    // At the centre of the view the camera-space x is 0, so u is 1.375 there. Wrapped it becomes
    // 0.375, in the second of four texels, which is green; mirrored it is 2 - 1.375 = 0.625, in
    // the third, blue; clamped it stays at the edge, in the last, white.
    device->SetTransform(D3DTS_TEXTURE0, translationMatrix(1.375f, 0, 0));
    for (const auto& [address, expected] : {std::pair{D3DTADDRESS_WRAP, 0x00ff00},
                                            {D3DTADDRESS_MIRROR, 0x0000ff},
                                            {D3DTADDRESS_CLAMP, 0xffffff}}) {
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
        wall(1, 0.5f);
        EXPECT_THAT(pixel(512, 384), IsAbout(expected)) << "address mode " << address;
    }
}

TEST_F(FixedFunction, Lighting) {
    constexpr D3DCOLORVALUE white{1, 1, 1, 1};
    // Each channel of the result answers for one term: red and green carry the diffuse light in
    // the ratio 2 to 1, green also takes the specular, and blue shows the ambient alone. An
    // ambient of 0x40 therefore leaves 0x40 in the blue of each case that uses this material.
    const D3DMATERIAL9 material{.Diffuse = {1, 0.5f, 0, 1},
                                .Ambient = {0, 0, 1, 1},
                                .Specular = {0, 0.25f, 0, 1},
                                .Emissive = {},
                                .Power = 1};
    device->SetMaterial(&material);
    // With vertex colours on, the wall's own colour would stand in for the material and hide these
    // terms. The last case turns them on again.
    device->SetRenderState(D3DRS_COLORVERTEX, false);
    device->SetRenderState(D3DRS_AMBIENT, 0x404040);
    // Each call replaces light 3, so one light at a time shines, and the fields set for one case
    // carry over to the next. Fixed-function lighting is worked out at the vertices, so the wall
    // is tiny to keep its corners at nearly the same angle and distance from the light as its
    // centre.
    const auto litBy = [&](const D3DLIGHT9& light, float half = 0.01f) {
        device->SetLight(3, &light);
        device->LightEnable(3, true);
        wall(half, 0.5f);
        return pixel(512, 384);
    };

    D3DLIGHT9 light{};
    light.Diffuse = light.Specular = white;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Direction = {std::sqrt(3.0f), 0, 1};  // 60 degrees off the normal.
    // The cosine of 60 degrees is 0.5, so the diffuse (1, 0.5, 0) gives 0x80 in red and 0x40 in
    // green.
    EXPECT_THAT(litBy(light), IsAbout(0x804040));

    light.Type = D3DLIGHT_POINT;
    light.Position = {0, 0, -1.5f};  // 2 away: 1 / (1 + 0.5 * 2 + 0.5 * 4).
    light.Attenuation0 = 1;
    light.Attenuation1 = light.Attenuation2 = 0.5f;
    // The attenuation is 1 / (1 + 1 + 2) = 0.25, and the light stands straight in front of the
    // wall, so red is 0x40 and green 0x20.
    EXPECT_THAT(litBy(light), IsAbout(0x402040));

    light.Type = D3DLIGHT_SPOT;
    light.Theta = 0.5f;
    light.Phi = 1;
    // The direction is still the slanted one of the first case, 60 degrees from the line to the
    // wall. Phi is the full outer angle in radians, so the cone ends at 0.5, about 29 degrees, and
    // just the ambient is left.
    EXPECT_THAT(litBy(light), IsAbout(0x000040)) << "outside the cone";
    light.Direction = {0, 0, 1};
    EXPECT_THAT(litBy(light), IsAbout(0x402040));
    // The wall is 2 away, just beyond this range, so the light drops out altogether instead of
    // fading further.
    light.Range = 1.9f;
    EXPECT_THAT(litBy(light), IsAbout(0x000040)) << "out of range";

    // A directional light has no position, so the range of 1.9 left from the case before does not
    // cut it off. Shining straight on, it gives green 0.5 of diffuse and 0.25 of specular, which
    // is 0xbf.
    light.Type = D3DLIGHT_DIRECTIONAL;
    device->SetRenderState(D3DRS_SPECULARENABLE, true);
    EXPECT_THAT(litBy(light), IsAbout(0xffbf40));

    // Scaling the world by 2 halves the normals, unless they are normalised.
    device->SetRenderState(D3DRS_SPECULARENABLE, false);
    // The shift of -0.5 cancels what the scaling does to the depth: 0.5 * 2 - 0.5 = 0.5. Normals
    // of half the length halve the diffuse light, so red falls from 0xff to 0x80.
    device->SetTransform(D3DTS_WORLD, scalingMatrix(2) * translationMatrix(0, 0, -0.5f));
    EXPECT_THAT(litBy(light), IsAbout(0x804040));
    device->SetRenderState(D3DRS_NORMALIZENORMALS, true);
    device->SetRenderState(D3DRS_COLORVERTEX, true);
    EXPECT_THAT(litBy(light), IsAbout(0xffffff)) << "the vertex colour is the diffuse material";
}

TEST_F(FixedFunction, Fog) {
    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetRenderState(D3DRS_FOGENABLE, true);
    device->SetRenderState(D3DRS_FOGCOLOR, 0x0000ff);
    // The linear factor is (1.25 - 0.5) / (1.25 - 0.25) = 0.75, which leaves 191 of the red and
    // brings in 64 of the blue fog. The end lies beyond depth 1, so even the far plane is not
    // wholly fogged.
    device->SetRenderState(D3DRS_FOGSTART, 0.25f);
    device->SetRenderState(D3DRS_FOGEND, 1.25f);
    device->SetRenderState(D3DRS_FOGDENSITY, 1.0f);
    // At depth 0.5 the colour keeps 0.75, e^-0.5 and e^-0.25 of itself.
    for (const auto& [mode, expected] : {std::pair{D3DFOG_NONE, 0xff0000},
                                         {D3DFOG_LINEAR, 0xbf0040},
                                         {D3DFOG_EXP, 0x9b0064},
                                         {D3DFOG_EXP2, 0xc70038}}) {
        // With the mode at none the wall keeps its full red, although fog stays enabled.
        device->SetRenderState(D3DRS_FOGVERTEXMODE, mode);
        wall(1, 0.5f, 0xffff0000);
        EXPECT_THAT(pixel(), IsAbout(expected)) << "mode " << mode;
    }
}

TEST_F(FixedFunction, AlphaTestComparesWholeSteps) {
    // With the first stage disabled, the alpha that is tested is the vertex colour's own.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, true);
    device->SetRenderState(D3DRS_ALPHAREF, 100);
    // The functions' values, less 1, are the bits "less", "equal" and "greater".
    for (uint32_t function = D3DCMP_NEVER; function <= D3DCMP_ALWAYS; ++function) {
        clear();
        device->SetRenderState(D3DRS_ALPHAFUNC, function);
        for (int32_t step = 0; step < 3; ++step)
            fill(RECT::at(step, 0, 1, 1), D3DCOLOR_ARGB(99 + step, 255, 255, 255));
        // Three neighbouring pixels hold alphas just below, at and just above the reference. For
        // instance, less-or-equal is 4; less 1 that is 3, with bits 0 and 1 set, so the pixels of
        // 99 and 100 must show and that of 101 must not.
        const DecodedImage image = frame();
        for (uint32_t step = 0; step < 3; ++step)
            EXPECT_EQ(image.at(step, 0).r != 0, ((function - 1) >> step & 1) != 0)
                << function << " at " << 99 + step;
    }
}

TEST_F(FixedFunction, Blending) {
    // Makes the vertex colour, alpha included, the source of the blend.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetRenderState(D3DRS_BLENDFACTOR, 0xff808080);
    const struct {
        D3DBLEND source, destination;
        D3DBLENDOP operation;
        D3DCOLOR expected;
    } cases[] = {
        // (128, 64, 0) with alpha 64, over (64, 128, 255).
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0x5070bf},
        {D3DBLEND_BOTHINVSRCALPHA, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0x705040},
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xc0c0ff},
        {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0x202000},
        {D3DBLEND_BLENDFACTOR, D3DBLEND_INVSRCCOLOR, D3DBLENDOP_ADD, 0x6080ff},
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 0x0040ff},
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MIN, 0x404000},
    };
    // The first case gives red 128 * 64 / 255 + 64 * 191 / 255 = 80, or 0x50. In the second, the
    // source factor BOTHINVSRCALPHA overrides the destination factor: the destination is weighted
    // by the source's alpha and not by the zero that was set, so red is 96 + 16 = 112. Reverse
    // subtraction takes the source from the destination, so red, 64 - 128, is clamped to 0.
    for (const auto& [source, destination, operation, expected] : cases) {
        clear(0xff4080ff);
        device->SetRenderState(D3DRS_SRCBLEND, source);
        device->SetRenderState(D3DRS_DESTBLEND, destination);
        device->SetRenderState(D3DRS_BLENDOP, operation);
        fill(patch, 0x40804000);
        EXPECT_THAT(pixel(), IsAbout(expected))
            << source << " / " << destination << ", operation " << operation;
    }
}

// Follows one pixel through a chain of draws in which each result depends on the depth and colour
// that the earlier ones left, so the order of the draws matters.
TEST_F(FixedFunction, DepthAndWriteMasks) {
    fill(patch, 0xffff0000, 0.5f);
    fill(patch, 0xff00ff00, 0.6f);
    EXPECT_THAT(pixel(), IsAbout(0xff0000));

    device->SetRenderState(D3DRS_ZWRITEENABLE, false);
    // This green passes the depth test and is drawn, but must leave the stored depth at 0.5. The
    // blue at 0.4 below would fail if 0.1 had been stored.
    fill(patch, 0xff00ff00, 0.1f);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_BLUE);
    fill(patch, 0xff0000ff, 0.4f);
    // Only the blue channel was written, so the green of the draw before stays and the two add up
    // to cyan.
    EXPECT_THAT(pixel(), IsAbout(0x00ffff));

    clear(0xff102000);  // Clears through both masks, which then hold again.
    // A depth of 0.9 passes only because the clear reset the 0.5 stored earlier, although depth
    // writes are off. White then changes the blue channel alone, over the 0x1020 that the clear
    // put in red and green.
    fill(patch, 0xffffffff, 0.9f);
    EXPECT_THAT(pixel(), IsAbout(0x1020ff));
}

TEST_F(FixedFunction, CullingStencilScissorAndPartialClears) {
    for (const auto& [mode, clockwise, counterClockwise] :
         {std::tuple{D3DCULL_CCW, true, false}, {D3DCULL_CW, false, true}, {D3DCULL_NONE, true, true}}) {
        clear();
        device->SetRenderState(D3DRS_CULLMODE, mode);
        fillBetween({0, 0}, {16, 16}, 0xffffffff);
        // Goes from right to left, from x = 32 to x = 16, which turns the winding round; the quad
        // before it runs clockwise.
        fillBetween({32, 0}, {16, 16}, 0xffffffff);
        EXPECT_EQ(pixel(8, 8).r != 0, clockwise) << mode;
        EXPECT_EQ(pixel(24, 8).r != 0, counterClockwise) << mode;
    }

    clear();
    device->SetRenderState(D3DRS_STENCILENABLE, true);
    device->SetRenderState(D3DRS_STENCILREF, 1);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    // Black on black leaves no visible trace, but it sets the stencil to 1 in this square. The
    // white quad drawn next shows only there and inside the scissor rectangle: x from 20 to 50 and
    // y from 10 to 40.
    fill({10, 10, 50, 50}, 0xff000000);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, true);
    const RECT scissor{20, 0, 100, 40};
    device->SetScissorRect(&scissor);
    fill({0, 0, 200, 200}, 0xffffffff);
    EXPECT_EQ(drawnArea(frame()), (RECT{20, 10, 50, 40}));

    clear();
    const D3DVIEWPORT9 viewport{100, 100, 50, 50, 0, 1};
    device->SetViewport(&viewport);
    // Areas are given in target coordinates and cut to the viewport, which spans 100 to 150 both
    // ways. The first lies wholly outside it; of the second, x from 100 to 110 and y from 120 to
    // 150 remain.
    const D3DRECT areas[] = {{0, 0, 50, 50}, {90, 120, 110, 400}};
    device->Clear(areas, D3DCLEAR_TARGET, 0xffffffff, 1);
    EXPECT_EQ(drawnArea(frame()), (RECT{100, 120, 110, 150}));
}

// Draws the same triangle with and without indices from the middle of its buffers, then tries
// draws that reach outside them, of which nothing may show.
TEST_F(FixedFunction, BuffersAreDrawnFromTheirOffsetsAndNeverBeyondTheirEnds) {
    struct Vertex {
        Vec4 position;
        D3DCOLOR colour;
    };
    ComPtr<IDirect3DVertexBuffer9> vertices;
    ComPtr<IDirect3DIndexBuffer9> indices;
    device->CreateVertexBuffer(5 * sizeof(Vertex), 0, 0, D3DPOOL_MANAGED, vertices);
    device->CreateIndexBuffer(7 * sizeof(uint16_t), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, indices);
    // Fills the last three of the five vertices. The stream starts one vertex in, so a draw knows
    // them as its vertices 1 to 3. Each call also changes a buffer that may have been drawn from,
    // so the next draw must take up the new colour.
    const auto paint = [&](D3DCOLOR colour) {
        const Vertex triangle[] = {{{0, 0, 0, 1}, colour}, {{40, 0, 0, 1}, colour}, {{0, 40, 0, 1}, colour}};
        std::ranges::copy(triangle, vertices->lock<Vertex>().begin() + 2);
        vertices->Unlock();
    };
    // The leading 9 is out of range for the vertices and shows whether the start index of 1 is
    // honoured. The indices 0, 1, 2 that follow, plus the base vertex of 1, give the triangle.
    std::ranges::copy(std::array<uint16_t, 7>{9, 0, 1, 2, 0, 1, 3}, indices->lock<uint16_t>().begin());
    indices->Unlock();
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->SetStreamSource(0, vertices, sizeof(Vertex), sizeof(Vertex));
    device->SetIndices(indices);

    paint(0xffff0000);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 3, 1, 1);
    EXPECT_THAT(pixel(), IsAbout(0xff0000));
    paint(0xff00ff00);
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1);
    EXPECT_THAT(pixel(), IsAbout(0x00ff00));

    clear();
    // The first triangle of this strip is whole and green, so a black pixel afterwards shows that
    // a draw reaching too far is dropped entirely and not merely cut short. From the stream's
    // offset there are four vertices, 0 to 3, and the strip would need 1 to 4.
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2);                  // One vertex too many.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 3, 1, 2);   // An index beyond the vertices.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 3, 1, 3);   // More indices than there are.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, -5, 0, 3, 1, 1);  // Before the buffer.
    // Three vertices for each of so many triangles do not fit in 32 bits, so a bounds check that
    // multiplied at that width would wrap round.
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 0xffffffff);
    EXPECT_THAT(pixel(), IsAbout(0));
}

TEST_F(FixedFunction, ATextureIsRenderedIntoSampledAndReadBack) {
    const TextureTarget target(device, D3DFMT_D16);
    ASSERT_EQ(target.renderer->BeginScene(target.surface), S_OK);
    // A renderer has one scene at a time; the refused call must leave the open one usable for the
    // draws that follow.
    EXPECT_EQ(target.renderer->BeginScene(target.surface), D3DERR_INVALIDCALL);
    clear(0x000000ff);
    fillBetween({-0.5f, -0.5f}, {15.5f, 4}, 0xffff0000);  // The top four rows and half of the fifth.
    ASSERT_EQ(target.renderer->EndScene(), S_OK);
    // The size of the texture's viewport must not outlast its scene: the width is the frame's
    // again, not 16.
    EXPECT_EQ(device->viewport().Width, 1024u);

    device->SetTexture(0, target.texture);
    fill(patch, 0xffffffff);
    EXPECT_THAT(pixel(8, 1), IsAbout(0xff0000));
    EXPECT_THAT(pixel(8, 14), IsAbout(0x0000ff));

    const std::vector<D3DCOLOR> pixels = target.pixels(device);
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_EQ(pixels[3 * 16], 0xffff0000);
    // Row 4 reaches from 3.5 to 4.5 and the fill ends at 4, so it holds the mean of the red above
    // and the cleared colour below, in alpha as well: 255 and 0 give 0x7f. This needs the edge to
    // be smoothed before the texture is read back.
    EXPECT_EQ(pixels[4 * 16], 0x7f7f007fu);
    EXPECT_EQ(pixels[5 * 16], 0x000000ffu);
}

TEST_F(FixedFunction, ADepthSurfaceWithoutStencilHidesWhatLiesBehind) {
    for (const D3DFORMAT format : {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8}) {
        SCOPED_TRACE(format);
        const TextureTarget target(device, format);
        // Twice, so that the second clear must reset the depth that the first scene left.
        for (int scene = 0; scene < 2; ++scene) {
            ASSERT_EQ(target.renderer->BeginScene(target.surface), S_OK);
            clear(0xff000000);
            // The nearer red covers the left half and is drawn first, so the farther blue may fill
            // only the right half. If the depth surface were missing or not tested, blue would
            // cover both.
            fill({0, 0, 8, 16}, 0xffff0000, 0.25f);
            fill(patch, 0xff0000ff, 0.75f);
            ASSERT_EQ(target.renderer->EndScene(), S_OK);
        }
        const std::vector<D3DCOLOR> pixels = target.pixels(device);
        ASSERT_EQ(pixels.size(), 256u);
        EXPECT_EQ(pixels[8 * 16 + 3], 0xffff0000) << "the near square stays in front";
        EXPECT_EQ(pixels[8 * 16 + 12], 0xff0000ffu);
    }
}

// Opens a texture scene within the device's own scene, and checks that ending the inner one
// restores the target, depth surface and viewport without ending the outer one.
TEST_F(FixedFunction, ATextureSceneInsideTheFrameDrawsIntoTheTextureAndThenTheFrameGoesOn) {
    const TextureTarget inTexture(device, D3DFMT_D16);
    const auto& [texture, surface, renderer] = inTexture;
    ComPtr<IDirect3DSurface9> backBuffer, depth, target, targetDepth;
    device->GetRenderTarget(0, backBuffer);
    device->GetDepthStencilSurface(depth);

    ASSERT_EQ(device->BeginScene(), S_OK);
    clear(0xff00ff00);
    ASSERT_EQ(renderer->BeginScene(surface), S_OK);
    const D3DVIEWPORT9 corner{0, 0, 4, 4, 0, 1};
    // The viewport passed here is 4 wide, so a refused call that had already applied it would show
    // in the width checked next.
    EXPECT_EQ(renderer->BeginScene(surface, &corner), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->viewport().Width, 16u) << "a refused scene changes nothing";
    clear(0xff0000ff);
    ASSERT_EQ(renderer->EndScene(), S_OK);

    device->GetRenderTarget(0, target);
    device->GetDepthStencilSurface(targetDepth);
    EXPECT_EQ(target, backBuffer);
    EXPECT_EQ(targetDepth, depth);
    EXPECT_EQ(device->viewport().Width, 1024u);
    device->SetTexture(0, texture);
    fill(patch, 0xffffffff);
    EXPECT_THAT(pixel(8, 8), IsAbout(0x0000ff));
    // Outside the 16 x 16 patch the green cleared before the texture's scene is still there, so
    // the clear to blue reached the texture alone.
    EXPECT_THAT(pixel(100, 100), IsAbout(0x00ff00));
    EXPECT_EQ(device->EndScene(), S_OK) << "the frame's scene stays open until the frame ends it";
    // The frame's scene was closed by the call before, so there is none left to end.
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
}

// Holds the drawing sequence as a method, so that one test can run it over both ways of copying a
// target.
class TargetCopies : public Scene {
protected:
    // Leaves through an ASSERT on failure, which ends this method but not the test that calls it.
    void drawAndSampleAgain();
};

/// Each draw that samples a target shows what was last drawn into it.
void TargetCopies::drawAndSampleAgain() {
    ComPtr<IDirect3DTexture9> texture, opaque;
    ComPtr<IDirect3DSurface9> target, opaqueTarget, backBuffer;
    device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, texture);
    device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, opaque);
    texture->GetSurfaceLevel(0, target);
    opaque->GetSurfaceLevel(0, opaqueTarget);
    device->GetRenderTarget(0, backBuffer);
    clear();
    // Puts the back buffer back before drawing, and unbinds the texture afterwards, so that the
    // target is not also bound for sampling when the next step draws into it.
    const auto show = [&](IDirect3DTexture9* shown, RECT area) {
        device->SetRenderTarget(0, backBuffer);
        device->SetTexture(0, shown);
        fill(area, 0xffffffff);
        device->SetTexture(0, nullptr);
    };

    // Uneven colours and alphas, in rows: the copy must give back every texel as it is.
    device->SetRenderTarget(0, target);
    clear(0x00000000);
    // The alpha written to the target has to be the fill's own, so stage 0 takes it from the
    // vertex colour for these two quads. The texture's alpha is selected again before the target
    // is sampled.
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    fillBetween({-0.5f, -0.5f}, {15.5f, 7.5f}, 0x8c1d6b3a);
    fillBetween({-0.5f, 7.5f}, {15.5f, 15.5f}, 0x37f2a905);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    show(texture, patch);
    ComPtr<IDirect3DSurface9> copy;
    device->CreateOffscreenPlainSurface(16, 16, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, copy);
    ASSERT_EQ(device->GetRenderTargetData(target, copy), S_OK);
    D3DLOCKED_RECT locked;
    copy->LockRect(locked);
    EXPECT_EQ(static_cast<const D3DCOLOR*>(locked.pBits)[0], 0x8c1d6b3au);
    // This is the first texel of the last row; the lower quad covers rows 8 to 15.
    EXPECT_EQ(static_cast<const D3DCOLOR*>(locked.pBits)[15 * 16], 0x37f2a905u);
    copy->UnlockRect();
    EXPECT_EQ(pixel(3, 2), (Rgba{0x1d, 0x6b, 0x3a, 255}));
    EXPECT_EQ(pixel(12, 13), (Rgba{0xf2, 0xa9, 0x05, 255}));
    // A white ground, so that the target's alpha can be read from the blend: with 0x8c, or 140,
    // red is 29 * 140 / 255 + 255 * 115 / 255 = 131, which is 0x83.
    fill({64, 0, 80, 16}, 0xffffffff);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    show(texture, {64, 0, 80, 16});
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    EXPECT_THAT(pixel(70, 4), IsAbout(0x83ae93)) << "its alpha, over white";

    // Drawn into again, cleared, and drawn between two others, in one frame.
    device->SetRenderTarget(0, target);
    // Covers the left half only. Shown from x = 16, column 20 must then be the new green, while
    // column 28 keeps the earlier colour of the lower rows.
    fill({0, 0, 8, 16}, 0xff00ff00);
    show(texture, {16, 0, 32, 16});
    device->SetRenderTarget(0, target);
    clear(0xff0000ff);
    device->SetRenderTarget(0, opaqueTarget);
    clear(0x00ff0000);  // An opaque target's alpha is 1 wherever it is sampled.
    show(texture, {32, 0, 48, 16});
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The target was cleared with an alpha of 0. If that were sampled, the blend would leave this
    // area as it was instead of red.
    show(opaque, {48, 0, 64, 16});
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    const DecodedImage shown = frame();
    EXPECT_THAT(shown.at(20, 8), IsAbout(0x00ff00));
    EXPECT_THAT(shown.at(28, 8), IsAbout(0xf2a905));
    EXPECT_THAT(shown.at(40, 8), IsAbout(0x0000ff));
    EXPECT_THAT(shown.at(56, 8), IsAbout(0xff0000));

    // The next frame samples what the last drew.
    device->Present();
    show(texture, patch);
    EXPECT_THAT(pixel(), IsAbout(0x0000ff));
    device->SetRenderTarget(0, target);
    // Drawn at the end of one frame and sampled in the next, so the need for a newer copy must
    // outlast Present.
    fill(patch, 0xffffff00);
    device->Present();
    show(texture, patch);
    EXPECT_THAT(pixel(), IsAbout(0xffff00));

    // Left alone for a few frames, the target is sampled as it is and its copy let go.
    for (int frame = 0; frame < 3; ++frame)
        device->Present();
    show(texture, patch);
    EXPECT_THAT(pixel(), IsAbout(0xffff00));
    device->Present();
    // The one draw since the last Present counts as sampling the target itself. That Present also
    // ends the frame, so a second run of this method starts in a new one.
    EXPECT_EQ(backendFrameCounts().targetSamples, 1u);
}

TEST_F(TargetCopies, ATargetIsSampledAsLastDrawnEvenWhenDrawnAgainInTheSameFrame) {
    drawAndSampleAgain();
    // Where the driver cannot copy a texture by itself, its pixels are read back and uploaded.
    const auto copies = gl::glCopyImageSubData;
    // Taken away to force the other way of copying. The pointer is shared by the whole program, so
    // it is put back afterwards; a failed ASSERT in the method returns here, and does not skip
    // that.
    gl::glCopyImageSubData = nullptr;
    drawAndSampleAgain();
    gl::glCopyImageSubData = copies;
}

TEST_F(FixedFunction, ChangedAndReplacedTexturesAreUploadedAgain) {
    for (D3DCOLOR colour : {0xffff0000, 0xff00ff00}) {  // The second may reuse the first's address and name.
        // Unbound first, so that the device no longer uses the first texture when the second is
        // made.
        device->SetTexture(0, nullptr);
        device->SetTexture(0, test::makeTexture(device, 1, {colour}));
        fill(patch, 0xffffffff);
        EXPECT_THAT(pixel(), IsAbout(colour));
    }

    ComPtr<IDirect3DTexture9> compressed;
    device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, compressed);
    device->SetTexture(0, compressed);
    fill(patch, 0xffffffff);
    // Nothing has been written to the texture yet, and it is expected to show black.
    EXPECT_THAT(pixel(), IsAbout(0));
    D3DLOCKED_RECT locked;
    compressed->LockRect(0, locked);
    // One DXT1 block: the end points 0xf800, red, and 0x001f, blue, each low byte first, then two
    // bits for each texel. 0xaa is the index 2 four times over, which means two thirds of the
    // first and one third of the second: 170 and 85, or 0xaa0055.
    std::ranges::copy(std::array<uint8_t, 8>{0x00, 0xf8, 0x1f, 0x00, 0xaa, 0xaa, 0xaa, 0xaa},
                      static_cast<uint8_t*>(locked.pBits));
    compressed->UnlockRect(0);
    fill(patch, 0xffffffff);
    EXPECT_THAT(pixel(), IsAbout(0xaa0055));
}

TEST_F(FixedFunction, AMinifiedTextureShowsItsSmallerLevels) {
    // Red and green texels in a checkerboard: every smaller level is their mean.
    constexpr uint32_t size = 16;
    ComPtr<IDirect3DTexture9> texture;
    ASSERT_EQ(device->CreateTexture(size, size, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture), S_OK);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, locked);
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x)
            static_cast<D3DCOLOR*>(locked.pBits)[y * size + x] = (x + y) % 2 ? 0xffff0000 : 0xff00ff00;
    // Only the first level is written here, although asking for 0 levels makes the full chain of
    // five, from 16 down to 1. The smaller ones have to be made from it.
    texture->UnlockRect(0);
    device->SetTexture(0, texture);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    for (const auto& [pixels, mipFilter] : {std::pair{16, D3DTEXF_NONE}, std::pair{4, D3DTEXF_POINT},
                                            std::pair{2, D3DTEXF_LINEAR}, std::pair{1, D3DTEXF_POINT}}) {
        device->SetSamplerState(0, D3DSAMP_MIPFILTER, mipFilter);
        clear();
        // The fewer pixels the texture is squeezed into, the smaller the level used: 4 pixels take
        // 16 / 4 = 4 texels each, which is level 2, and 1 pixel takes level 4. At 16 pixels texel
        // meets pixel, and the first one is green.
        fill({0, 0, pixels, pixels}, 0xffffffff);
        EXPECT_THAT(pixel(0, 0), IsAbout(mipFilter == D3DTEXF_NONE ? 0x00ff00 : 0x808000))
            << pixels << " pixels";
    }
}

TEST_F(FixedFunction, AnUploadedTextureKeepsItsBytesAndALockReadsThem) {
    // Two texels each; the padding byte of the last is not what the renderer's copy would give back.
    const struct {
        D3DFORMAT format;
        std::vector<uint8_t> bytes;
    } cases[] = {{D3DFMT_A8R8G8B8, {0x10, 0x20, 0x30, 0x40, 0xff, 0x00, 0x80, 0xff}},
                 {D3DFMT_R5G6B5, {0x1f, 0xf8, 0xe0, 0x07}},
                 {D3DFMT_A4R4G4B4, {0x12, 0x34, 0x56, 0x78}},
                 {D3DFMT_L8, {0x00, 0x9a}},
                 {D3DFMT_X8R8G8B8, {0x10, 0x20, 0x30, 0x12, 0x40, 0x50, 0x60, 0x12}}};
    for (const auto& [format, bytes] : cases) {
        ComPtr<IDirect3DTexture9> texture;
        ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, format, D3DPOOL_MANAGED, texture), S_OK);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, locked);
        std::ranges::copy(bytes, static_cast<uint8_t*>(locked.pBits));
        texture->UnlockRect(0);
        device->SetTexture(0, texture);
        fill(patch, 0xffffffff);
        // Looks past the interface at the surface's own storage, to see that drawing neither freed
        // nor rewrote it.
        const d3d::Surface& top = *static_cast<d3d::Texture&>(*texture).levels.front();
        EXPECT_EQ(top.bytes, bytes) << format;

        texture->LockRect(0, locked);
        EXPECT_EQ(locked.pBits, top.bytes.data()) << format;
        // Zeroes the texels through the lock. The draw after the unlock must come out black, which
        // shows that the texture is uploaded a second time.
        std::ranges::fill_n(static_cast<uint8_t*>(locked.pBits), ptrdiff_t(bytes.size()), uint8_t{0});
        texture->UnlockRect(0);
        fill(patch, 0xffffffff);
        EXPECT_THAT(pixel(), IsAbout(0)) << format;
        device->SetTexture(0, nullptr);
    }
}

TEST_F(FixedFunction, APictureIsDecodedWhenLoadedAndUploadedOnce) {
    Bytes file;
    const std::vector<Rgba> green(64 * 64, {0, 128, 0, 255});
    stbi_write_png_to_func(
        [](void* to, void* data, int size) {
            // Appends, so the file comes out whole in however many pieces the writer hands it
            // over.
            std::copy_n(static_cast<uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(to)));
        },
        &file, 64, 64, 4, green.data(), 0);
    ComPtr<IDirect3DTexture9> texture;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file, {}, texture), S_OK);
    const d3d::Surface& top = *static_cast<d3d::Texture&>(*texture).levels.front();
    ASSERT_EQ(top.bytes.size(), 64u * 64 * 4) << "the picture is in the first level before it is drawn";
    // Texels lie in memory as blue, green, red and alpha, so the last green is three bytes from
    // the end.
    EXPECT_EQ(top.bytes[top.bytes.size() - 3], 0x80) << "the last texel's green";
    // Starts a new frame after loading, so that the counts below cover the drawing alone. The
    // picture is drawn twice but must be sent once.
    device->Present();
    device->SetTexture(0, texture);
    fill(patch, 0xffffffff);
    fill(patch, 0xffffffff);
    EXPECT_THAT(pixel(), IsAbout(0x008000));
    device->Present();
    EXPECT_EQ(backendFrameCounts().uploads, 3u) << "two quads from memory and the picture";
    device->SetTexture(0, nullptr);
}

TEST_F(FixedFunction, ATextureThatBecomesATargetKeepsItsBytes) {
    ComPtr<IDirect3DTexture9> texture = test::makeTexture(device, 1, {0xff204060});
    device->SetTexture(0, texture);
    // Drawn with once while it is an ordinary texture, so that it has been uploaded before it
    // becomes a target.
    fill(patch, 0xffffffff);
    device->SetTexture(0, nullptr);
    ComPtr<IDirect3DSurface9> surface, backBuffer;
    texture->GetSurfaceLevel(0, surface);
    device->GetRenderTarget(0, backBuffer);
    device->SetRenderTarget(0, surface);
    clear(0xffffffff);
    device->SetRenderTarget(0, backBuffer);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, locked);
    // The clear to white happened on the renderer's side; the lock still gives the colour the
    // texture was made with.
    EXPECT_EQ(*static_cast<const D3DCOLOR*>(locked.pBits), 0xff204060u);
    texture->UnlockRect(0);
}

TEST_F(FixedFunction, CompressedTexturesBringTheirAlpha) {
    // Every texel is two thirds red and one third blue, over black.
    constexpr std::array<uint8_t, 8> colours{0x00, 0xf8, 0x1f, 0x00, 0xaa, 0xaa, 0xaa, 0xaa};
    const struct {
        D3DFORMAT format;
        std::vector<uint8_t> alpha;
        D3DCOLOR expected;
    } cases[] = {
        {D3DFMT_DXT3, std::vector<uint8_t>(8, 0x88), 0x5a002d},   // 136 of 255 in every texel.
        {D3DFMT_DXT5, {0x80, 0x10, 0, 0, 0, 0, 0, 0}, 0x55002b},  // The first end point, 128.
    };
    // Blending over black multiplies the colour by the texture's alpha, which makes that alpha
    // visible: for DXT3, 170 * 136 / 255 = 90, or 0x5a. In the DXT5 block all indices are 0, which
    // selects the first end point.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (const auto& [format, alpha, expected] : cases) {
        ComPtr<IDirect3DTexture9> texture;
        ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, format, D3DPOOL_MANAGED, texture), S_OK);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, locked);
        // In these formats the eight bytes of alpha come before the eight of colour; the inner
        // copy returns where the colours go on.
        std::ranges::copy(colours, std::ranges::copy(alpha, static_cast<uint8_t*>(locked.pBits)).out);
        texture->UnlockRect(0);
        clear();
        device->SetTexture(0, texture);
        fill(patch, 0xffffffff);
        EXPECT_THAT(pixel(), IsAbout(expected)) << format;
    }
}

TEST_F(FixedFunction, TheSkinEffectBlendsBonesAndPutsTheSamplerBack) {
    ComPtr<ID3DXEffect> effect;
    test::putGameFile("other.fx", "technique Glow {}");
    test::putGameFile("skin.fx", "float4x4 g_mBone[29]; technique Render_SkinMesh {}");
    EXPECT_EQ(D3DXCreateEffectFromFileA(device, "missing.fx", nullptr, nullptr, 0, nullptr, effect, nullptr),
              D3DERR_INVALIDCALL);
    // The file exists but holds no technique that is supported, which is reported differently from
    // a missing file.
    EXPECT_EQ(D3DXCreateEffectFromFileA(device, "other.fx", nullptr, nullptr, 0, nullptr, effect, nullptr),
              E_NOTIMPL);
    // The file was stored as "skin.fx", so it must be found whatever the case of its name.
    ASSERT_EQ(D3DXCreateEffectFromFileA(device, "Skin.fx", nullptr, nullptr, 0, nullptr, effect, nullptr),
              S_OK);

    std::vector<Matrix> bones(30, Matrix::identity());
    // Bone 28 is the last of the 29 that the effect holds, so using it also checks the end of the
    // array. Thirty matrices are one too many and are refused. The parameter can be given by its
    // name or by its handle.
    bones[28] = translationMatrix(1, 0, 0);
    EXPECT_EQ(effect->SetMatrixArray("g_mBone", bones.data(), 30), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetMatrixArray(effect->GetParameterByName(nullptr, "g_mBone"), bones.data(), 29), S_OK);
    effect->SetMatrix("g_mWorld", translationMatrix(0, 0.5f, 0));
    effect->SetTexture("g_Texture", test::makeTexture(device, 1, {0xff00ff00}));
    effect->SetFloat("g_fAlphaFactor", 0.5f);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);

    struct Vertex {
        Vec3 position, normal{};
        Vec2 uv{};
        // A quarter of the weight goes to bone 28, which is shifted by 1, and the rest to bone 1,
        // which stays in place. The skinned quad therefore moves by 0.25 in clip x, 0.25 * 512 =
        // 128 pixels: its left edge goes from 449 to 577.
        Vec4 weights{0.75f, 0.25f, 0, 0}, bones{1, 28, 0, 0};
    };
    constexpr float half = 0.124f;
    const Vertex corners[] = {{{-half, half, 0}}, {{half, half, 0}}, {{-half, -half, 0}}, {{half, -half, 0}}};
    // The second and third coordinate sets have four floats each and carry the weights and the
    // bone numbers. The order of the fields in Vertex has to match this format.
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE(1, 4) |
                   D3DFVF_TEXCOORDSIZE(2, 4));
    for (const auto& [technique, left] : {std::pair{"Render_NoSkinMesh", 449}, {"Render_SkinMesh", 577}}) {
        clear();
        effect->SetTechnique(technique);
        effect->Begin(nullptr, 0);
        effect->BeginPass(0);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(Vertex));
        effect->EndPass();
        effect->End();
        EXPECT_EQ(drawnArea(frame()), RECT::at(left, 145, 127, 95)) << technique;
    }
    // The texture's full green times the alpha factor of 0.5. The pixel is the centre of the
    // skinned quad, 512 + 128 across.
    EXPECT_THAT(pixel(640, 192), IsAbout(0x008000));

    uint32_t filter = 0;
    device->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
    // The effect's pass sets a linear filter of its own, and End must bring back the point filter
    // that was set before Begin.
    EXPECT_EQ(filter, D3DTEXF_POINT);

    effect->Begin(nullptr, D3DXFX_DONOTSAVESTATE);
    effect->BeginPass(0);
    effect->EndPass();
    effect->End();
    device->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
    EXPECT_EQ(filter, D3DTEXF_LINEAR) << "nothing was saved to put back";
}

}  // namespace
}  // namespace vantorel
