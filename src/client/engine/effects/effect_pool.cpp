/*
 * Builds, loads and draws what the small effects have in common: a quad buffer, textures, and
 * transforms that turn the quad to the camera. An effect creates its quad and loads its textures
 * in its init, then makes a Billboards object for a drawing pass and calls it for each entry. The
 * constructor binds the quad, so another stream bound during the pass would be drawn instead. The
 * loaders go through replaceTexture, which touches the slot only when a new texture is there.
 */
#include "client/engine/effects/effect_pool.h"

#include "client/engine/assets/textures.h"
#include "client/host/calls.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/c_runtime.h"

namespace vantorel {

void createRectQuad(Ptr32<IDirect3DVertexBuffer9>& quad, Vec2 halfSize) {
    if (SUCCEEDED(theDevice->CreateVertexBuffer(4 * sizeof(QuadVertex), 0, QuadVertex::format,
                                                D3DPOOL_MANAGED, quad)))
        writeQuad(*quad, halfSize);
}

void writeQuad(IDirect3DVertexBuffer9& quad, Vec2 halfSize) {
    const auto [w, h] = halfSize;
    // The corners run top left, top right, bottom left, bottom right, so the strip's two triangles
    // share the middle diagonal. A half size of {200, 200} gives a quad 400 wide and 400 high.
    const QuadVertex corners[] = {
        {{-w, h, 0}, {0, 0}}, {{w, h, 0}, {1, 0}}, {{-w, -h, 0}, {0, 1}}, {{w, -h, 0}, {1, 1}}};
    std::ranges::copy(corners, quad.lock<QuadVertex>().begin());
    quad.Unlock();
}

namespace {

/// The view is turned back through the client's import, in place: a view without an inverse stays as it is.
constexpr Import<0x6b659c, decltype(D3DXMatrixInverse)> matrixInverse;

/// On success the texture that the slot held is released, which would otherwise be lost at every reload.
void replaceTexture(Ptr32<IDirect3DTexture9>& slot, HRESULT result, IDirect3DTexture9* loaded) {
    if (FAILED(result) || !loaded)
        return;
    safeRelease(slot);
    slot = loaded;
}

}  // namespace

/// A failed load leaves the slot as it was.
void loadEffectTexture(const char* path, Ptr32<IDirect3DTexture9>& slot) {
    IDirect3DTexture9* loaded = nullptr;
    const HRESULT result = loadTextureFromFile(theDevice.get(), path, loaded);
    replaceTexture(slot, result, loaded);
}

void loadEffectFrames(const char* pattern, std::span<Ptr32<IDirect3DTexture9>> slots) {
    char path[256];
    for (int32_t number = 0; auto& slot : slots) {
        // The number goes up even after a failed load, so that slot n keeps belonging to file n.
        // The finished path must fit in 256 characters with its terminator.
        crt::sprintf(path, pattern, number++);
        loadEffectTexture(path, slot);
    }
}

void loadOrSay(const char* path, Ptr32<IDirect3DTexture9>& slot) {
    IDirect3DTexture9* loaded = nullptr;
    const HRESULT result = loadTextureOrSay(path, {.mipLevels = 1}, loaded);
    replaceTexture(slot, result, loaded);
}

Billboards::Billboards(IDirect3DVertexBuffer9* quad)
    : device_(*theDevice), facing_(device_.transform(D3DTS_VIEW)) {
    // The inverse of the view holds the camera's axes, which turn the quad to face it. It also
    // holds the camera's position, which each draw overwrites with its own.
    matrixInverse(facing_, nullptr, facing_);
    device_.SetFVF(QuadVertex::format);
    device_.SetStreamSource(0, quad, 0, sizeof(QuadVertex));
}

Billboards::Billboards(IDirect3DVertexBuffer9* quad, const Matrix& facing)
    : device_(*theDevice), facing_(facing) {
    device_.SetStreamSource(0, quad, 0, sizeof(QuadVertex));
}

void Billboards::draw(Vec3 position, float scale) const {
    draw(position, scalingMatrix(scale));
}

void Billboards::draw(Vec3 position, const Matrix& local) const {
    drawTurned(local * facing_, position);
}

void Billboards::place(Vec3 position, float scale) const {
    Matrix world = scalingMatrix(scale) * facing_;
    world.setPosition(position);
    device_.SetTransform(D3DTS_WORLD, world);
}

void Billboards::drawPlaced() const {
    device_.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

void Billboards::drawTurned(Matrix world, Vec3 position) const {
    world.setPosition(position);
    device_.SetTransform(D3DTS_WORLD, world);
    drawPlaced();
}

}  // namespace vantorel
