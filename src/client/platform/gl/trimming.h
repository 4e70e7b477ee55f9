#pragma once

// Where a draw can change pixels. A picture whose transparent texels change nothing under its alpha test
// or its blend need only be shaded near the texels that are not: a large sprite near its covered squares
// (see Coverage), a large glowing billboard or a run of sprite quads near its marked cells (see CellMask).
// Each is then drawn in a few rectangles of the target that do not overlap, and its pixels are the same.

#include <optional>
#include <vector>

#include "client/platform/d3d/state.h"
#include "client/platform/gl/geometry.h"
#include "client/platform/gl/layout.h"
#include "client/platform/gl/pipeline.h"
#include "client/platform/gl/program_key.h"

namespace vantorel::gl {

/// A quad given with the call, as a sprite draws it.
bool isSprite(const Geometry& geometry, const d3d::DrawCall& call, const StageKey& stage);

/// A large upright sprite whose alpha test turns away its transparent texels, which may be trimmed.
bool trimmable(const Geometry& geometry, const d3d::DrawCall& call, const d3d::State& state,
               const ProgramKey& key, const Placement& placement, const Pipeline& pipeline);

/// The rectangles of the target that the draw is to be drawn in, none of them overlapping; nothing when it
/// is to be drawn whole. `reachesWhole` when none of it is culled.
std::optional<std::vector<Box>> trimmedAreas(const Geometry& geometry, const d3d::DrawCall& call,
                                             const d3d::State& state, const ProgramKey& key,
                                             const Placement& placement, const Pipeline& pipeline,
                                             bool reachesWhole);

}  // namespace vantorel::gl
