/*
 * Checks the canvas in two ways: by the area that shapes cover, and by the files that it encodes,
 * which are read back through D3DX.
 */
#include "sample_game/kit/canvas.h"

#include "client/platform/d3d/d3dx9.h"
#include "support/graphics.h"

#include <gtest/gtest.h>

namespace vantorel::sample {
namespace {

float coveredArea(const Shape& shape) {
    Canvas canvas(40, 40);
    canvas.fill(shape, white);
    float area = 0;
    // A partly covered pixel counts by its alpha, so the sum is the area in pixels, fractions
    // included.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            area += canvas.pixel(x, y).a;
    return area;
}

TEST(Canvas, ShapesCoverTheirExactAreaEvenWhenClipped) {
    EXPECT_NEAR(coveredArea(Shape::rectangle({1.25f, 2.5f, 10.5f, 4})), 42, 0.01);
    EXPECT_NEAR(coveredArea(Shape::ring({20, 20}, 5, 10)), 75 * pi, 1.5);
    // The diamond's edges run through the canvas corners, so all 40 by 40 pixels are covered.
    EXPECT_NEAR(coveredArea(Shape::polygon({{-20, 20}, {20, -20}, {60, 20}, {20, 60}})), 1600, 0.1);
    EXPECT_NEAR(coveredArea(Shape::circle({0, 40}, 10)), 25 * pi, 0.5);
    EXPECT_EQ(coveredArea(Shape::circle({-50, 90}, 10)), 0);
}

TEST(Canvas, TheGameReadsEveryFormatThatItWrites) {
    const auto device = test::makeTestDevice();
    Canvas canvas(16, 16, rgb(0xff8000));
    // Black below and orange above: an image read upside down would show a black corner, and one
    // with red and blue swapped would fail too.
    canvas.fill(Shape::rectangle({0, 8, 16, 8}), black);
    for (const char* name : {"a.png", "a.TGA", "a.bmp", "a.jpg", "a.dds"}) {
        ComPtr<IDirect3DTexture9> texture;
        ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device, canvas.encode(name), texture), S_OK) << name;
        D3DLOCKED_RECT locked;
        texture->LockRect(0, locked);
        const D3DCOLORVALUE corner = colourValue(*static_cast<const D3DCOLOR*>(locked.pBits));
        EXPECT_NEAR(corner.r, 1, 0.03) << name;
        EXPECT_NEAR(corner.b, 0, 0.03) << name;
    }
    EXPECT_THROW(canvas.encode("a.gif"), std::runtime_error);
}

}  // namespace
}  // namespace vantorel::sample
