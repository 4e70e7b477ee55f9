#pragma once

// Draws, and runs of a draw's triangles, that cannot reach the view, found before the driver runs
// their vertices.

#include <vector>

#include "client/platform/gl/geometry.h"
#include "client/platform/gl/layout.h"
#include "client/platform/gl/program_key.h"

namespace vantorel::gl {

/// The projection of a wide scene, whose x is scaled to keep the vertical field of view.
Matrix narrowed(Matrix projection, float scale);

struct Clip {
    double x, y, z, w;
};
/// A row vector with w = 1 times the matrix, as the shaders multiply.
Clip times(const Vec3& point, const Matrix& matrix);

/// What of a draw can reach the view: all of it, nothing, or some runs of its triangles, in their order.
struct Reach {
    bool whole = true;
    std::vector<IndexRun> runs;  ///< When not whole; none when nothing can.
    /// When not empty, the runs count in these indices instead of the draw's, which they are a copy of
    /// in part. They stay valid until the next draw is judged.
    std::span<const uint8_t> indices;
    /// Of a skinned draw whose vertices are known: the weight slots that any of them weighs on, one bit
    /// each. 0 when not known.
    uint8_t weightSlots = 0;

    bool none() const { return !whole && runs.empty(); }
};

/// A draw, or a run of a large draw's triangles, is left out only when it lies outside a side of the clip
/// volume, as the vertex shader places it, so the driver would clip it away; a skinned vertex counts by the
/// bones that it is weighted on. Screen-space draws, points and lines, and vertices given with the call are
/// always whole.
Reach reachOf(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call,
              const ProgramKey& key, const Placement& placement);

/// What is known of a buffer's vertices or indices goes with it.
void forgetExtents(const void* buffer);

}  // namespace vantorel::gl
