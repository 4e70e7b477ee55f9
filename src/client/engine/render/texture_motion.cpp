/*
 * Builds texture matrices for row vectors, so the leftmost factor of a product acts first.
 */
#include "client/engine/render/texture_motion.h"

#include "client/platform/d3d/d3dx_math.h"

namespace vantorel {
namespace {

/// Texture coordinates are (u, v, 1), so their translation is the third row.
Matrix shift(float u, float v) {
    Matrix matrix = Matrix::identity();
    matrix.setAxis(2, {u, v, 1});
    return matrix;
}

}  // namespace

Matrix textureMotionMatrix(TextureMotion motion, float amount) {
    switch (motion) {
    case TextureMotion::PlusU: return shift(amount, 0);
    case TextureMotion::MinusU: return shift(-amount, 0);
    case TextureMotion::PlusV: return shift(0, amount);
    case TextureMotion::MinusV: return shift(0, -amount);
    // The texture's centre (0.5, 0.5) moves to the origin and stays there. At amount 0 this is
    // still a shift by half a texture, whereas TurnAboutCentre moves back and gives the identity.
    case TextureMotion::TurnAboutCorner: return shift(-0.5f, -0.5f) * rotationZ(amount);
    case TextureMotion::TurnAboutCentre: return shift(-0.5f, -0.5f) * rotationZ(amount) * shift(0.5f, 0.5f);
    default: return Matrix::identity();
    }
}

}  // namespace vantorel
