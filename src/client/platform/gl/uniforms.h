#pragma once

#include "client/platform/gl/layout.h"
#include "client/platform/gl/program.h"

namespace vantorel::gl {

/// Gives the program in use what it reads of the device state.
void setUniforms(Program& program, const ProgramKey& key, const d3d::State& state,
                 const Placement& placement);

}  // namespace vantorel::gl
