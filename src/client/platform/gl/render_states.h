#pragma once

#include "client/platform/gl/pipeline.h"

namespace vantorel::gl {

/// The render states that OpenGL's fixed stages carry out; the shaders do the others.
Pipeline pipelineOf(const d3d::State& state, bool pretransformed);

}  // namespace vantorel::gl
