/*
 * Draws plain coloured boxes and points straight from memory, without vertex buffers. Both box
 * drawers lead to `drawBoxImpl`, which builds eight corners, places them on the processor and
 * draws them by a fixed index table. The drawers set device states to fixed values afterwards
 * instead of restoring what they found.
 */
#include "client/engine/render/debug_shapes.h"

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/math_slots.h"

#include <array>

namespace vantorel {
namespace {

// The members must keep the order that `format` states, position before colour, 16 bytes in all.
struct ColouredVertex {
    static constexpr uint32_t format = D3DFVF_XYZ | D3DFVF_DIFFUSE;

    Vec3 position;
    D3DCOLOR colour;
};

// Two triangles for each face, as indices into `corners`, whose order must therefore not change.
// All twelve wind the same way seen from outside, so culling treats the faces alike.
constexpr uint16_t boxTriangles[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 3, 5}, {5, 6, 0},
                                          {1, 7, 4}, {2, 1, 4}, {2, 4, 5}, {3, 2, 5}, {0, 6, 7}, {7, 1, 0}};

}  // namespace

void drawBoxImpl(IDirect3DDevice9* device, Vec3 low, Vec3 high, D3DCOLOR colour, const Matrix* placement) {
    device->SetTexture(0, nullptr);
    const auto corner = [&](float x, float y, float z) { return ColouredVertex{{x, y, z}, colour}; };
    std::array corners{corner(low.x, high.y, high.z), corner(high.x, high.y, high.z),
                       corner(high.x, high.y, low.z), corner(low.x, high.y, low.z),
                       corner(high.x, low.y, low.z),  corner(low.x, low.y, low.z),
                       corner(low.x, low.y, high.z),  corner(high.x, low.y, high.z)};
    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetRenderState(D3DRS_ZENABLE, false);
    // The matrix moves the corners themselves; the device's world transform is left alone and
    // still applies to the draw.
    if (placement)
        for (ColouredVertex& vertex : corners)
            misc::transformCoord(vertex.position, vertex.position, *placement);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetFVF(ColouredVertex::format);
    // Eight corners and twelve triangles, thus 36 indices. The call reads the arrays before it
    // returns, so they can live on the stack.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, corners.size(), std::size(boxTriangles),
                                   boxTriangles, D3DFMT_INDEX16, corners.data(), sizeof(ColouredVertex));
    // Lighting and the empty texture stage stay as set above.
    device->SetRenderState(D3DRS_ZENABLE, true);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
}

void drawBox(IDirect3DDevice9* device, Vec3 low, Vec3 high, uint32_t, uint32_t, uint32_t, D3DCOLOR colour) {
    drawBoxImpl(device, low, high, colour, nullptr);
}

void drawPlacedBox(IDirect3DDevice9* device, Vec3 low, Vec3 high, uint32_t, uint32_t, uint32_t,
                   D3DCOLOR colour, const Matrix* placement) {
    drawBoxImpl(device, low, high, colour, placement);
}

// The depth test is not touched before the draw, so the point obeys the caller's setting;
// afterwards it is on.
void drawPoint(IDirect3DDevice9* device, Vec3 position, D3DCOLOR colour) {
    const ColouredVertex point{position, colour};
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(ColouredVertex::format);
    device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof point);
    device->SetRenderState(D3DRS_ZENABLE, true);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
}

}  // namespace vantorel
