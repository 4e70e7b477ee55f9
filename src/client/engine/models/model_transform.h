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

/// The box around all parts; empty without any.
BoxBounds boundsOfParts(const ModelShape& shape);

template <class AnyModel>
void partBounds(AnyModel& model) {
    model.bounds = boundsOfParts(model.shape);
}

void addModelTransformRows(Rows& rows);

}  // namespace vantorel
