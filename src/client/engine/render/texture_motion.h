#pragma once

#include "client/platform/d3d/vector_math.h"

#include <cstdint>

namespace vantorel {

enum class TextureMotion : int32_t { None, PlusU, MinusU, TurnAboutCorner, TurnAboutCentre, PlusV, MinusV };

/// The texture transform after a motion of `amount` texture sizes or radians.
Matrix textureMotionMatrix(TextureMotion motion, float amount);

}  // namespace vantorel
