#include <string>
#include <utility>
#include <vector>

#include "client/platform/gl/backend.h"
#include "scene.h"

namespace vantorel {
namespace {

/// A textured quad in the scene that adds its texture by its alpha over what is drawn, as an explosion's
/// flame does; the target keeps no alpha, so "by the destination's alpha" keeps it whole.
class Glow : public Scene {
protected:
    struct Corner {
        Vec3 position;
        Vec2 uv;
    };
    static constexpr uint32_t fvf = D3DFVF_XYZ | D3DFVF_TEX1;

    void SetUp() override {
        device->SetRenderState(D3DRS_LIGHTING, false);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetTransform(D3DTS_PROJECTION, perspectiveFovLH(1.2f, 4.0f / 3, 0.5f, 100));
        // The filter reaches into the texels around the blob.
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    }

    ComPtr<IDirect3DVertexBuffer9> quadBuffer() {
        ComPtr<IDirect3DVertexBuffer9> buffer;
        device->CreateVertexBuffer(sizeof corners, 0, fvf, D3DPOOL_MANAGED, buffer);
        std::ranges::copy(corners, buffer->lock<Corner>().begin());
        buffer->Unlock();
        return buffer;
    }

    /// Noise under the glow, so that a pixel changed or left out shows.
    void background() {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
        device->SetRenderState(D3DRS_ZWRITEENABLE, false);
        device->SetTransform(D3DTS_WORLD, Matrix::identity());
        device->SetTexture(0, noise);
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        fillBetween({-0.5f, -0.5f}, {1023.5f, 767.5f}, 0xffffffff, 0.5f);
    }

    /// The quad at `world`, from its buffer or from memory, which is always drawn whole.
    DecodedImage glowing(const Matrix& world, bool fromBuffer, IDirect3DTexture9* texture = nullptr) {
        clear();
        background();
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
        device->SetRenderState(D3DRS_ZWRITEENABLE, false);
        device->SetTransform(D3DTS_WORLD, world);
        device->SetTexture(0, texture ? texture : flame.get());
        device->SetFVF(fvf);
        if (fromBuffer) {
            // A draw from memory lets go of the stream.
            device->SetStreamSource(0, quad, 0, sizeof(Corner));
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        } else
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(Corner));
        DecodedImage image = frame();
        device->Present();
        return image;
    }

    static std::vector<D3DCOLOR> noisy(uint32_t count, D3DCOLOR mask) {
        std::vector<D3DCOLOR> texels(count);
        for (uint32_t i = 0; i < count; ++i)
            texels[i] = (i * 2654435761u) & mask;
        return texels;
    }

    /// Clear but for a noisy blob off the centre, which ends on the last texels before clear ones.
    static std::vector<D3DCOLOR> blob() {
        constexpr uint32_t side = 128;
        std::vector<D3DCOLOR> texels = noisy(side * side, 0x00ffffff);
        for (uint32_t y = 40; y < 100; ++y)
            for (uint32_t x = 30; x < 75; ++x)
                texels[y * side + x] = (x * 7919u + y * 104729u) * 2654435761u | 0x01000000;
        return texels;
    }

    /// Clear but for a thin noisy ring round the centre, and, where `atEdge`, a band along the left edge
    /// that a wrapping filter also reads at the right one.
    static std::vector<D3DCOLOR> ring(bool atEdge) {
        constexpr int32_t side = 128;
        std::vector<D3DCOLOR> texels = noisy(side * side, 0x00ffffff);
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                const int32_t across = (x - 64) * (x - 64) + (y - 64) * (y - 64);
                if ((across >= 52 * 52 && across < 57 * 57) || (atEdge && x < 3))
                    texels[static_cast<size_t>(y * side + x)] =
                        (static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u) *
                            2654435761u |
                        0x01000000;
            }
        return texels;
    }

    /// Where a test puts the quad, and what that shows of it.
    struct Placing {
        Vec3 at;
        float turn;
        const char* view;
    };

    /// The quad so placed, drawn whole from memory and, where it may be trimmed, from its buffer.
    std::pair<DecodedImage, DecodedImage> wholeAndTrimmed(const Placing& placing,
                                                          IDirect3DTexture9* texture = nullptr) {
        Matrix world = rotationY(placing.turn);
        world.setPosition(placing.at);
        DecodedImage whole = glowing(world, false, texture);
        return {std::move(whole), glowing(world, true, texture)};
    }

    static constexpr float half = 4;
    static constexpr Corner corners[] = {{{-half, half, 0}, {0, 0}},
                                         {{half, half, 0}, {1, 0}},
                                         {{-half, -half, 0}, {0, 1}},
                                         {{half, -half, 0}, {1, 1}}};
    const ComPtr<IDirect3DTexture9> noise = test::makeTexture(device, 64, noisy(64 * 64, 0xffffffff));
    const ComPtr<IDirect3DTexture9> flame = test::makeTexture(device, 128, blob());
    const ComPtr<IDirect3DVertexBuffer9> quad = quadBuffer();
};

TEST_F(Glow, ALargeBillboardShadedOnlyWhereItsTextureShowsChangesThePixelsOfTheWholeOne) {
    const Placing placings[] = {
        {{0, 0, 6}, 0, "filling the view"},
        {{1.5f, -1, 5}, 0.4f, "turned, reaching past the sides"},
        {{-0.5f, 0.3f, 9}, -0.2f, "further away"},
    };
    // How the stage makes the alpha of the texture's: only where it stays 0 under a clear texel may the
    // quad be trimmed.
    const struct {
        D3DTEXTUREOP operation;
        uint32_t second;
        bool trimmed;
        const char* name;
    } alphas[] = {
        {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, true, "the texture's alpha"},
        {D3DTOP_MODULATE2X, D3DTA_TFACTOR, true, "twice the texture's by the factor's"},
        {D3DTOP_MODULATE4X, D3DTA_TFACTOR, true, "four times the texture's by the factor's"},
        {D3DTOP_ADD, D3DTA_TFACTOR, false, "the texture's and the factor's added"},
    };
    device->SetTransform(D3DTS_VIEW, Matrix::identity());
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x30ffffff);
    for (const auto& alpha : alphas) {
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, alpha.operation);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, alpha.second);
        for (const Placing& placing : placings) {
            const std::string view = std::string(alpha.name) + ", " + placing.view;
            const auto [whole, trimmed] = wholeAndTrimmed(placing);
            EXPECT_EQ(backendFrameCounts().trimmed, alpha.trimmed ? 1u : 0u) << view;
            EXPECT_TRUE(trimmed.pixels == whole.pixels) << view;
            clear();
            background();
            EXPECT_FALSE(frame().pixels == whole.pixels) << view << ": the glow shows";
            device->Present();
        }
    }
}

TEST_F(Glow, ABillboardOfAThinShapeIsShadedOnlyNearItAndChangesThePixelsOfTheWholeOne) {
    const ComPtr<IDirect3DTexture9> rings[] = {test::makeTexture(device, 128, ring(false)),
                                               test::makeTexture(device, 128, ring(true))};
    const Placing placings[] = {
        {{0, 0, 6}, 0, "filling the view"},
        {{1.5f, -1, 5}, 0.4f, "turned, reaching past the sides"},
        {{-0.5f, 0.3f, 4}, -0.9f, "turned far, so that its far side is drawn smaller"},
    };
    device->SetTransform(D3DTS_VIEW, Matrix::identity());
    for (const Placing& placing : placings)
        for (const auto& texture : rings) {
            const bool edge = &texture == &rings[1];
            const auto [whole, trimmed] = wholeAndTrimmed(placing, texture);
            EXPECT_TRUE(trimmed.pixels == whole.pixels)
                << placing.view << (edge ? ", with the band at the edge" : "");
            if (placing.turn == 0) {
                EXPECT_GT(backendFrameCounts().draws, 3u) << "the ring's middle and corners are left out";
            }
        }
}

}  // namespace
}  // namespace vantorel
