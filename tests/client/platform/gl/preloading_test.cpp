/*
 * Draws small textured squares from managed buffers and reads the `frameWork` counters, to check
 * that resources preloaded before their first draw cost that draw no new textures or buffers. The
 * tests make their squares, call d3d::preloadResources, reset `frameWork` and only then draw, so
 * that the counters hold the work of the draws alone. One test also compares the pixels with those
 * of a square drawn without preloading; the other preloads only what was made after a mark.
 */
#include "client/host/frame_work.h"
#include "client/platform/d3d/resources.h"
#include "scene.h"

namespace vantorel {
namespace {

/// What the loading of a race sends to the driver, and the frames after it.
class Preloading : public Scene {
protected:
    struct Corner {
        Vec4 position;
        D3DCOLOR colour;
        Vec2 uv;
    };

    /// A square in screen space, from a vertex and an index buffer, and a texture of two colours for it.
    struct Square {
        ComPtr<IDirect3DVertexBuffer9> vertices;
        ComPtr<IDirect3DIndexBuffer9> indices;
        ComPtr<IDirect3DTexture9> texture;
    };

    Square square() {
        Square made;
        // Direct3D 9 has its pixel centres at whole coordinates, so edges at -0.5 and 15.5 cover
        // exactly the pixels 0 to 15.
        const Corner corners[] = {{{-0.5f, -0.5f, 0, 1}, 0xffffffff, {0, 0}},
                                  {{15.5f, -0.5f, 0, 1}, 0xffffffff, {1, 0}},
                                  {{-0.5f, 15.5f, 0, 1}, 0xffffffff, {0, 1}},
                                  {{15.5f, 15.5f, 0, 1}, 0xffffffff, {1, 1}}};
        device->CreateVertexBuffer(sizeof corners, 0, 0, D3DPOOL_MANAGED, made.vertices);
        std::ranges::copy(corners, made.vertices->lock<Corner>().begin());
        made.vertices->Unlock();
        const uint16_t order[] = {0, 1, 2, 2, 1, 3};
        device->CreateIndexBuffer(sizeof order, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, made.indices);
        std::ranges::copy(order, made.indices->lock<uint16_t>().begin());
        made.indices->Unlock();
        made.texture = test::makeTexture(device, 2, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff});
        return made;
    }

    DecodedImage draw(const Square& drawn) {
        clear();
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        device->SetStreamSource(0, drawn.vertices, 0, sizeof(Corner));
        device->SetIndices(drawn.indices);
        device->SetTexture(0, drawn.texture);
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
        device->SetTexture(0, nullptr);
        device->SetIndices(nullptr);
        return frame();
    }
};

TEST_F(Preloading, TheFramesAfterItMakeNothingAndDrawTheSame) {
    // This square is a temporary of its own, so drawing it prepares nothing for `prepared`.
    const DecodedImage unprepared = draw(square());

    const Square prepared = square();
    d3d::preloadResources();
    // Drops what the first draw and the preloading itself have counted.
    frameWork = {};
    const DecodedImage drawn = draw(prepared);
    EXPECT_EQ(frameWork.texturesMade + frameWork.buffersMade, 0u);
    EXPECT_EQ(drawn.pixels, unprepared.pixels);

    // What the game writes after the loading is sent again, as a change.
    D3DLOCKED_RECT locked;
    prepared.texture->LockRect(0, locked, nullptr, 0);
    // Two texels are the top row. Pixel (1, 1) samples at 1.5 / 16, about 0.09, within the first
    // of them.
    std::ranges::fill_n(static_cast<D3DCOLOR*>(locked.pBits), 2, 0xffffff00);
    prepared.texture->UnlockRect(0);
    EXPECT_THAT(draw(prepared).at(1, 1), IsAbout(0xffffff00));
    EXPECT_EQ(frameWork.texturesMade, 0u);
    EXPECT_EQ(frameWork.texturesRewritten, 1u);
}

TEST_F(Preloading, SendsOnlyWhatWasMadeFromItsMarkOn) {
    const Square before = square();
    const uint64_t mark = d3d::resourcesMade();
    const Square after = square();
    d3d::preloadResources(mark);
    frameWork = {};
    draw(after);
    EXPECT_EQ(frameWork.texturesMade + frameWork.buffersMade, 0u);
    draw(before);
    // `before` is older than the mark, so its texture and its two buffers are made only by this
    // draw.
    EXPECT_EQ(frameWork.texturesMade, 1u);
    EXPECT_EQ(frameWork.buffersMade, 2u);
}

}  // namespace
}  // namespace vantorel
