#pragma once

// Where a model stands, which way it faces and how much room it takes.

#include "client/engine/models/model.h"

namespace vantorel {

/// Rebuilds the world matrix from the angles, scale and position, and turns the direction by it.
Matrix& updateBoneMatrix(ModelTransform& transform);

/// Sets the direction from the pitch and yaw, and answers it.
Vec3 lookDirection(ModelTransform& transform);
/// Sets the pitch, yaw and direction.
void lookAt(ModelTransform& transform, const Vec3& target);

/// The box around the parts; empty without any.
BoxBounds boundsOfParts(std::span<const Ptr32<CMesh>> parts);

/// A character or a car is measured by its first four parts, its body; an item by all of its parts.
template <class AnyModel>
std::span<const Ptr32<CMesh>> measuredParts(const AnyModel& model) {
    constexpr size_t bodyParts = 4;
    const std::span<const Ptr32<CMesh>> parts = model.shape.parts();
    return std::is_same_v<AnyModel, Model> ? parts.first(std::min(parts.size(), bodyParts)) : parts;
}

template <class AnyModel>
void partBounds(AnyModel& model) {
    model.bounds = boundsOfParts(measuredParts(model));
}

void addModelTransformRows(Rows& rows);

}  // namespace vantorel
