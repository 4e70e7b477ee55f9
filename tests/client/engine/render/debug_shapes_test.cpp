/*
 * Draws the same white box under three placements and compares the pixel counts: no matrix must
 * match the identity, and a shift of 5000 along x must leave nothing in view.
 */
#include "client/engine/render/debug_shapes.h"

#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

using namespace test;

TEST(DebugShapes, ABoxIsDrawnWhereItsMatrixPutsItsCorners) {
    startScene();
    const auto drawnPixels = [](const Matrix* placement, const char* name) {
        beginFrame({0, 0, -100}, {});
        // Keeps the device's own world matrix neutral, so that a difference in the count comes
        // from `placement`.
        theDevice->SetTransform(D3DTS_WORLD, Matrix::identity());
        drawBoxImpl(theDevice.get(), {-10, -10, -10}, {10, 10, 10}, 0xffffffff, placement);
        return countDrawn(snapshot(name), wholeFrame);
    };
    Matrix aside = Matrix::identity();
    aside.setPosition({5000, 0, 0});
    const Matrix identity = Matrix::identity();

    const auto plain = drawnPixels(nullptr, "box");
    EXPECT_GT(plain, 1000);
    EXPECT_EQ(drawnPixels(&identity, "box_identity"), plain);
    EXPECT_EQ(drawnPixels(&aside, "box_aside"), 0);
}

}  // namespace
}  // namespace vantorel
