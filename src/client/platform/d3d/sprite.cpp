/*
 * Turns sprite draws into textured screen quads and batches them. Draw works out four transformed
 * corners, sets the sprite's states on the device and adds the corners to a queue, which holds for
 * as long as the same sprite draws with an unchanged state. The queue goes to the backend with its
 * own copy of that state when the state differs, another sprite draws, Flush or End is called, or
 * other code calls sendQueuedQuads. drawRun skips the queue and draws its whole list at once.
 * Draws count only between Begin and End, and End puts back the state that Begin saved.
 */
#include "client/platform/d3d/sprite.h"

#include <algorithm>
#include <cstdlib>

#include "client/host/log.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/gl/backend.h"

namespace vantorel {
namespace d3d {
namespace {

// Positions are already in screen space, so the device's world, view and projection matrices play
// no part; the sprite's own transform is applied in cornersOf.
constexpr uint32_t screenVertex = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

/// The sprite whose quads wait to be sent; at most one at a time.
Sprite* queuing = nullptr;

using RenderSetting = std::pair<D3DRENDERSTATETYPE, uint32_t>;

// Set only when Begin was given the alpha blend flag; otherwise the device's current blending
// stays in force. The alpha test drops pixels whose alpha is 0.
constexpr RenderSetting blending[] = {
    {D3DRS_ALPHABLENDENABLE, true},      {D3DRS_ALPHATESTENABLE, true},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATER},   {D3DRS_ALPHAREF, 0},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
};

constexpr RenderSetting flatPicture[] = {
    {D3DRS_CULLMODE, D3DCULL_NONE},
    {D3DRS_FOGENABLE, false},
    {D3DRS_LIGHTING, false},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_STENCILENABLE, false},
    {D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_ALL},
};

/// Hands the states that a sprite's draw sets to `render` (type, value), `stage` (stage, type, value) and
/// `sampler` (type, value) of sampler 0, in the order the device is given them.
template <class Render, class Stage, class Sampler>
void spriteStates(uint32_t flags, Render render, Stage stage, Sampler sampler) {
    if (flags & D3DXSPRITE_ALPHABLEND)
        for (const auto& [type, value] : blending)
            render(type, value);
    for (const auto& [type, value] : flatPicture)
        render(type, value);

    // Stage 0 multiplies the texture by the quad's colour, in both colour and alpha, so opaque
    // white leaves the picture unchanged.
    stage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    stage(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    stage(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    stage(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    stage(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    stage(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    stage(0, D3DTSS_TEXCOORDINDEX, 0);
    stage(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    // Ends the chain after stage 0, whatever the game had set up in stage 1.
    stage(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    stage(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);

    // Without clamping, linear filtering at the picture's border would mix in texels from the
    // opposite edge.
    sampler(D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    sampler(D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    sampler(D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    sampler(D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    sampler(D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
}

}  // namespace

void sendQueuedQuads() {
    // The pointer is cleared before sending, so a call that comes back here during the draw finds
    // nothing waiting.
    if (Sprite* sprite = std::exchange(queuing, nullptr))
        sprite->send();
}

Sprite::~Sprite() {
    // The queued corners live in this object, and `queuing` would be left pointing at it.
    if (queuing == this)
        sendQueuedQuads();
}

HRESULT Sprite::GetTransform(Matrix& transform) {
    transform = transform_;
    return S_OK;
}

// Quads already queued are not affected, since their corners were transformed when they were
// drawn.
HRESULT Sprite::SetTransform(const Matrix& transform) {
    transform_ = transform;
    if (const auto& m = transform.m; std::getenv("VANTOREL_SPRITE_LOG"))
        log("sprite transform %g %g %g | %g %g %g | %g %g", m[0][0], m[0][1], m[0][2], m[1][0], m[1][1],
            m[1][2], m[3][0], m[3][1]);
    return S_OK;
}

HRESULT Sprite::Begin(uint32_t flags) {
    // A second Begin without an End fails and leaves the flags and the saved state of the first in
    // place.
    if (std::exchange(begun_, true))
        return D3DERR_INVALIDCALL;
    flags_ = flags;
    if (!(flags & D3DXSPRITE_DONOTSAVESTATE))
        saved_ = device_->state;
    return S_OK;
}

HRESULT Sprite::Flush() {
    if (queuing == this)
        sendQueuedQuads();
    return S_OK;
}

HRESULT Sprite::End() {
    if (!std::exchange(begun_, false))
        return D3DERR_INVALIDCALL;
    if (queuing == this)
        sendQueuedQuads();
    // Empty when Begin was told not to save; the device then keeps the sprite's states. The reset
    // below stops a later Begin of that kind from restoring an old state.
    if (saved_)
        restore(*saved_);
    saved_.reset();
    return S_OK;
}

HRESULT Sprite::Draw(IDirect3DTexture9* texture, const RECT* source, const Vec3* centre, const Vec3* position,
                     D3DCOLOR colour) {
    if (!texture || !begun_)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC desc = texture->desc();
    const RECT whole{0, 0, static_cast<int32_t>(desc.Width), static_cast<int32_t>(desc.Height)};
    // The centre moves the quad back before the transform: position (100, 50) with centre (16, 16)
    // puts the top left corner at (84, 34).
    const SpriteQuad quad{source ? *source : whole,
                          (position ? *position : Vec3{}) - (centre ? *centre : Vec3{})};

    const auto corners = cornersOf(quad, desc, transform_, colour);
    // The states are set before the comparison below, so that it sees the state this quad really
    // needs, texture included.
    setStates(*texture, screenVertex | D3DFVF_TEX1);
    const State& state = device_->state;
    // An effect's parameters can change without a call to the device.
    if (state.effect)
        return device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners.data(), sizeof(Vertex));

    // As a draw from memory leaves it.
    device_->SetStreamSource(0, nullptr, 0, 0);
    // The queued state is set whenever `queuing` is this sprite, so it is read only after that
    // test. Three draws with one texture and a fourth with another send 12 corners, then start a
    // new queue with 4.
    if (queuing != this || !sameState(*queuedState_, state)) {
        sendQueuedQuads();
        queuedState_ = state;
        queuing = this;
    }
    queued_.insert(queued_.end(), corners.begin(), corners.end());
    return S_OK;
}

// Needs a queued state, as sendQueuedQuads ensures. Three quads make 12 vertices and 6 triangles;
// one continuous strip of 6 triangles would take only 8 vertices, so spriteQuads marks the groups
// of four.
void Sprite::send() {
    const auto quads = static_cast<uint32_t>(queued_.size() / 4);
    backendDraw(*queuedState_, {.primitiveType = D3DPT_TRIANGLESTRIP,
                                .primitiveCount = quads * 2,
                                .userVertices = queued_.data(),
                                .vertexStride = sizeof(Vertex),
                                .spriteQuads = true});
    queued_.clear();
    queuedState_.reset();
}

HRESULT Sprite::drawRun(IDirect3DTexture9& texture, std::span<const SpriteQuad> quads, D3DCOLOR colour) {
    if (!begun_)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC desc = texture.desc();
    run_.clear();
    for (const SpriteQuad& quad : quads) {
        const auto corners = cornersOf(quad, desc, transform_, colour);
        // Left, top, right and bottom of the source in texture coordinates, from the first and
        // last corners. All six vertices of the quad carry the same rectangle.
        const Vec4 uvBounds{corners.front().uv.x, corners.front().uv.y, corners.back().uv.x,
                            corners.back().uv.y};
        // Two triangles sharing the diagonal from top right to bottom left, the same split that a
        // strip of the four corners gives.
        for (size_t corner : {0u, 1u, 2u, 2u, 1u, 3u})
            run_.push_back({corners[corner], uvBounds});
    }

    setStates(texture, spriteRunFvf);
    device_->drawFromMemory({.primitiveType = D3DPT_TRIANGLELIST,
                             .primitiveCount = static_cast<uint32_t>(quads.size() * 2),
                             .userVertices = run_.data(),
                             .vertexStride = sizeof(RunVertex),
                             .quadRun = true});
    // Leaves the device with the vertex format that Draw uses, not the run's wider one.
    return device_->SetFVF(screenVertex | D3DFVF_TEX1);
}

std::array<Sprite::Vertex, 4> Sprite::cornersOf(const SpriteQuad& quad, const D3DSURFACE_DESC& texture,
                                                const Matrix& transform, D3DCOLOR colour) {
    // Pixel centres lie on whole coordinates, so a quad's edges lie half a pixel before them.
    constexpr Vec3 halfPixel{0.5f, 0.5f, 0};
    const RECT& source = quad.source;
    // Half a pixel comes off after the transform, so scaling does not enlarge it. Source (32, 0,
    // 64, 32) of a 128 x 64 texture, at (10, 20) with no transform, runs from (9.5, 19.5) with uv
    // (0.25, 0) to (41.5, 51.5) with uv (0.5, 0.5).
    const auto corner = [&](int32_t x, int32_t y) {
        const Vec3 offset{static_cast<float>(x - source.left), static_cast<float>(y - source.top), 0};
        return Vertex{transformCoord(quad.position + offset, transform) - halfPixel,
                      1,
                      colour,
                      {static_cast<float>(x) / static_cast<float>(texture.Width),
                       static_cast<float>(y) / static_cast<float>(texture.Height)}};
    };
    // Strip order; drawRun also relies on top left being first and bottom right last.
    return {corner(source.left, source.top), corner(source.right, source.top),
            corner(source.left, source.bottom), corner(source.right, source.bottom)};
}

// Writes the same values as setStates, but straight into a State, with no call to the device;
// texture and vertex format are left to the caller.
void setSpriteStates(State& state, uint32_t flags) {
    spriteStates(
        flags, [&](D3DRENDERSTATETYPE type, uint32_t value) { state.renderStates[type] = value; },
        [&](uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) {
            state.stageStates[stage][type] = value;
        },
        [&](D3DSAMPLERSTATETYPE type, uint32_t value) { state.samplerStates[0][type] = value; });
}

void Sprite::setStates(IDirect3DTexture9& texture, uint32_t fvf) {
    Device& device = *device_;
    spriteStates(
        flags_, [&](D3DRENDERSTATETYPE type, uint32_t value) { device.SetRenderState(type, value); },
        [&](uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) {
            device.SetTextureStageState(stage, type, value);
        },
        [&](D3DSAMPLERSTATETYPE type, uint32_t value) { device.SetSamplerState(0, type, value); });
    device.SetFVF(fvf);
    device.SetTexture(0, &texture);
}

/// Transforms, lights, the viewport and the target stay as they are: drawing does not touch them.
void Sprite::restore(const State& saved) {
    Device& device = *device_;
    for (uint32_t type = 0; type < saved.renderStates.size(); ++type)
        device.SetRenderState(static_cast<D3DRENDERSTATETYPE>(type), saved.renderStates[type]);
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        for (uint32_t type = 0; type < saved.stageStates[stage].size(); ++type)
            device.SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type),
                                        saved.stageStates[stage][type]);
        for (uint32_t type = 0; type < saved.samplerStates[stage].size(); ++type)
            device.SetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(type),
                                   saved.samplerStates[stage][type]);
    }
    // Only stage 0 needs its texture back, as setStates binds no other.
    device.SetTexture(0, saved.stageTextures[0]);
    // The vertex layout is either a declaration or a format code, and the sprite has replaced it
    // with its own code.
    if (saved.declaration)
        device.SetVertexDeclaration(saved.declaration);
    else
        device.SetFVF(saved.fvf);
    if (saved.stream)
        device.SetStreamSource(0, saved.stream, saved.streamOffset, saved.streamStride);
    if (saved.indices)
        device.SetIndices(saved.indices);
}

}  // namespace d3d

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, Out<ID3DXSprite> sprite) {
    if (!device || !sprite)
        return D3DERR_INVALIDCALL;
    sprite.adopt(new d3d::Sprite(device));
    return S_OK;
}

}  // namespace vantorel
