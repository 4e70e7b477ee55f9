#include <stb/stb_image_write.h>

#include <functional>
#include <utility>
#include <vector>

#include "client/platform/gl/background.h"
#include "scene.h"

namespace vantorel {
namespace {

/// A background drawn from a vertex buffer with the depth test off is held back behind what covers it; the
/// same drawn from memory is drawn at once. Each frame is drawn both ways, and the pictures must match.
class Background : public Scene {
protected:
    struct Vertex {
        Vec3 position;
        D3DCOLOR colour;
        Vec2 uv;
    };

    void SetUp() override {
        device->SetRenderState(D3DRS_LIGHTING, false);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->CreateVertexBuffer(4 * sizeof(Vertex), 0, 0, D3DPOOL_MANAGED, buffer);
        resetBackground();
        std::vector<D3DCOLOR> texels(16, 0xffffffff);
        for (const int at : {5, 6, 9, 10})
            texels[at] = 0x00ffffff;
        holed = test::makeTexture(device, 4, texels);
        shaded = test::makeTexture(device, 2, {0xffffffff, 0xff808080, 0xffc0c0c0, 0xff404040});
    }

    /// The same holed picture, loaded from a file.
    ComPtr<IDirect3DTexture9> holedFromFile() {
        constexpr int side = 64;
        std::vector<Rgba> pixels(side * side, {255, 255, 255, 255});
        for (int y = side / 4; y < side * 3 / 4; ++y)
            for (int x = side / 4; x < side * 3 / 4; ++x)
                pixels[y * side + x].a = 0;
        Bytes file;
        stbi_write_png_to_func(
            [](void* to, void* data, int size) {
                std::copy_n(static_cast<uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(to)));
            },
            &file, side, side, 4, pixels.data(), 0);
        ComPtr<IDirect3DTexture9> texture;
        EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file, {}, texture), S_OK);
        return texture;
    }

    /// What this test drew is not counted in the next one's frame.
    void TearDown() override {
        device->Present();
        Scene::TearDown();
    }

    void resetBackground() {
        background = {{{-1, 1, 0.5f}, 0xffff0000, {0, 0}},
                      {{1, 1, 0.5f}, 0xff00ff00, {1, 0}},
                      {{-1, -1, 0.5f}, 0xff0000ff, {0, 1}},
                      {{1, -1, 0.5f}, 0xffffffff, {1, 1}}};
        writeBackground();
    }

    void writeBackground() {
        std::ranges::copy(background, buffer->lock<Vertex>().begin());
        buffer->Unlock();
    }

    /// All of the view, shaded from corner to corner, as the game draws its sky.
    void drawBackground(bool fromBuffer) {
        device->SetRenderState(D3DRS_ZENABLE, false);
        device->SetRenderState(D3DRS_ZWRITEENABLE, false);
        device->SetTexture(0, shaded);
        device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        if (fromBuffer) {
            device->SetStreamSource(0, buffer, 0, sizeof(Vertex));
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
            device->SetStreamSource(0, nullptr, 0, 0);
        } else {
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, background.data(), sizeof(Vertex));
        }
        device->SetTexture(0, nullptr);
        device->SetRenderState(D3DRS_ZENABLE, true);
        device->SetRenderState(D3DRS_ZWRITEENABLE, true);
    }

    /// Opaque, with a transparent square in the middle that the alpha test turns away.
    void drawCover(const RECT& area, D3DCOLOR colour) {
        device->SetTexture(0, holed);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, true);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device->SetRenderState(D3DRS_ALPHAREF, 0x80);
        fill(area, colour);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, false);
        device->SetTexture(0, nullptr);
    }

    void drawBlended(const RECT& area, D3DCOLOR colour) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        fill(area, colour);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    }

    std::vector<Vertex> background;
    ComPtr<IDirect3DVertexBuffer9> buffer;
    ComPtr<IDirect3DTexture9> holed, shaded;
};

constexpr RECT coverArea{200, 100, 600, 500}, holeCentre{400, 300, 401, 301};

TEST_F(Background, HeldBackItShowsWhereItShowedDrawnInOrder) {
    // Covered by an opaque square with a hole, then partly by a blended one, then by another opaque one.
    const auto frameDrawn = [&](bool fromBuffer) {
        clear();
        drawBackground(fromBuffer);
        EXPECT_EQ(gl::holdingBack(), fromBuffer);
        drawCover(coverArea, 0xffc08040);
        EXPECT_EQ(gl::holdingBack(), fromBuffer) << "an opaque draw covers it";
        drawBlended({500, 400, 800, 700}, 0x8000ffff);
        EXPECT_FALSE(gl::holdingBack()) << "a blended draw sees what is under it";
        fill({0, 0, 100, 100}, 0xff808080);
        return frame();
    };
    const DecodedImage inOrder = frameDrawn(false);
    device->Present();
    for (int round = 0; round < 2; ++round) {  // The second frame starts on the first one's depth.
        EXPECT_TRUE(frameDrawn(true).pixels == inOrder.pixels) << round;
        device->Present();
    }

    clear();
    drawBackground(false);
    const Rgba sky = pixel(holeCentre.left, holeCentre.top);
    EXPECT_NE(sky, (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(inOrder.at(holeCentre.left, holeCentre.top), sky) << "the alpha test's hole shows the sky";
    EXPECT_EQ(inOrder.at(coverArea.left + 10, coverArea.top + 10), (Rgba{0xc0, 0x80, 0x40, 255}));
}

TEST_F(Background, WhatEndsTheFrameOrChangesItsVerticesDrawsItFirst) {
    struct Case {
        const char* what;
        std::function<void()> after;  ///< Between the background and a square over it.
    };
    const Case cases[] = {
        {"a clear of part of the frame",
         [&] {
             const D3DRECT spot{holeCentre.left, holeCentre.top, holeCentre.right, holeCentre.bottom};
             device->Clear(1, &spot, D3DCLEAR_TARGET, 0xff204060, 1, 0);
         }},
        {"a write into its vertices",
         [&] {
             for (Vertex& corner : background)
                 corner.colour ^= 0x00ffffff;
             writeBackground();
         }},
        // Loading it locks the texture to write the picture in.
        {"a picture loaded from a file", [&] { holed = holedFromFile(); }},
        {"a square that leaves no depth", [&] { device->SetRenderState(D3DRS_ZENABLE, false); }},
        {"nothing", [] {}},
    };
    for (const auto& [what, after] : cases) {
        resetBackground();
        clear();
        drawBackground(false);
        after();
        drawCover(coverArea, 0xff40c080);
        const DecodedImage inOrder = frame();

        resetBackground();
        clear();
        drawBackground(true);
        after();
        drawCover(coverArea, 0xff40c080);
        EXPECT_TRUE(frame().pixels == inOrder.pixels) << what;
        EXPECT_FALSE(gl::holdingBack());
    }

    // Without the depth as cleared to the far plane, nothing tells where it still shows.
    device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 0.5f);
    drawBackground(true);
    EXPECT_FALSE(gl::holdingBack());
}

TEST_F(Background, HeldBackInATextureWithADepthOfItsOwnItShowsWhereItShowed) {
    // As the rear-view mirror is drawn: a scene of its own into a texture, with its own depth surface.
    constexpr uint32_t side = 64;
    ComPtr<IDirect3DTexture9> texture;
    ComPtr<IDirect3DSurface9> surface, copy;
    ComPtr<ID3DXRenderToSurface> renderer;
    ASSERT_EQ(D3DXCreateTexture(device, side, side, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                D3DPOOL_DEFAULT, texture),
              S_OK);
    texture->GetSurfaceLevel(0, surface);
    ASSERT_EQ(D3DXCreateRenderToSurface(device, side, side, D3DFMT_A8R8G8B8, true, D3DFMT_D24S8, renderer),
              S_OK);
    device->CreateOffscreenPlainSurface(side, side, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, copy);
    const auto drawn = [&](bool fromBuffer, float clearedDepth) {
        renderer->BeginScene(surface);
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, clearedDepth);
        drawBackground(fromBuffer);
        const bool held = gl::holdingBack();
        drawCover({16, 8, 48, 40}, 0xffc08040);
        EXPECT_EQ(gl::holdingBack(), held) << "an opaque draw covers it";
        renderer->EndScene();
        EXPECT_EQ(device->GetRenderTargetData(surface, copy), S_OK);
        D3DLOCKED_RECT locked;
        copy->LockRect(locked);
        const auto* first = static_cast<const D3DCOLOR*>(locked.pBits);
        std::vector<D3DCOLOR> pixels(first, first + side * side);
        copy->UnlockRect();
        return std::pair{held, pixels};
    };
    const auto [notHeld, inOrder] = drawn(false, 1);
    EXPECT_FALSE(notHeld);
    const D3DCOLOR cover = inOrder[12 * side + 20], hole = inOrder[24 * side + 32],
                   outside = inOrder[60 * side + 4];
    EXPECT_EQ(cover, 0xffc08040u);
    EXPECT_NE(hole, cover) << "the alpha test's hole shows the sky";
    EXPECT_NE(hole, 0xff000000u);
    EXPECT_NE(outside, 0xff000000u);
    const auto [held, behind] = drawn(true, 1);
    EXPECT_TRUE(held);
    EXPECT_TRUE(behind == inOrder);
    EXPECT_FALSE(drawn(true, 0.5f).first) << "without the depth as cleared to the far plane";
}

}  // namespace
}  // namespace vantorel
