#pragma once

#include <optional>

#include "client/platform/d3d/d3dx9.h"
#include "client/platform/d3d/device.h"

namespace vantorel::d3d {

/// An area of a texture and where its top left corner goes, before the sprite's transform.
struct SpriteQuad {
    RECT source;
    Vec3 position;
};

/// The states a sprite draws with, as its Begin flags ask: a flat picture, coloured by its quads.
void setSpriteStates(State& state, uint32_t flags);
/// A run of quads: screen positions, colours, texture coordinates and each quad's texture rectangle.
inline constexpr uint32_t spriteRunFvf =
    D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE(1, 4);

/// Queues the quads of consecutive Draw calls while the device's state stays the same, the texture
/// included, and sends them as one draw; the renderer draws each as it would have drawn it alone.
class Sprite final : public DeviceChild<ID3DXSprite> {
public:
    using DeviceChild::DeviceChild;
    ~Sprite() override;

    HRESULT GetTransform(Matrix& transform) override;
    HRESULT SetTransform(const Matrix& transform) override;
    HRESULT SetWorldViewRH(const Matrix*, const Matrix*) override { return E_NOTIMPL; }
    HRESULT SetWorldViewLH(const Matrix*, const Matrix*) override { return E_NOTIMPL; }
    HRESULT Begin(uint32_t flags) override;
    HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const Vec3* centre, const Vec3* position,
                 D3DCOLOR colour) override;
    HRESULT Flush() override;
    HRESULT End() override;
    HRESULT OnLostDevice() override { return S_OK; }
    HRESULT OnResetDevice() override { return S_OK; }

    /// Draws many quads in one call, as many calls of Draw would.
    HRESULT drawRun(IDirect3DTexture9& texture, std::span<const SpriteQuad> quads, D3DCOLOR colour);

private:
    struct Vertex {
        Vec3 position;
        float rhw;
        D3DCOLOR colour;
        Vec2 uv;
    };
    struct RunVertex {
        Vertex vertex;
        Vec4 uvBounds;
    };

    static std::array<Vertex, 4> cornersOf(const SpriteQuad& quad, const D3DSURFACE_DESC& texture,
                                           const Matrix& transform, D3DCOLOR colour);
    void setStates(IDirect3DTexture9& texture, uint32_t fvf);
    void restore(const State& saved);
    friend void sendQueuedQuads();
    void send();

    Matrix transform_ = Matrix::identity();
    uint32_t flags_ = 0;
    bool begun_ = false;
    std::optional<State> saved_;
    std::vector<RunVertex> run_;        ///< Kept for its capacity.
    std::optional<State> queuedState_;  ///< The device's state as the queued quads were drawn.
    std::vector<Vertex> queued_;        ///< Four corners for each quad.
};

}  // namespace vantorel::d3d
