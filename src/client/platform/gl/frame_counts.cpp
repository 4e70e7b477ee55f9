/*
 * Closes the counts of a frame and keeps them for readers. Draws add to `counting`;
 * finishFrameCounts moves that into `finished` and starts again from zero, so backendFrameCounts
 * gives the last whole frame, never a partial one.
 */
#include "client/platform/gl/frame_counts.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "client/platform/gl/backend.h"
#include "client/platform/gl/environment.h"

namespace vantorel {
namespace gl {
namespace {

FrameCounts finished;

}  // namespace

void finishFrameCounts(uint64_t frame) {
    // Read once, at the first frame's end; a later change of the variable has no effect.
    static const bool logged = environmentSwitch("VANTOREL_FRAME_COUNTS");
    finished = std::exchange(counting, {});
    if (logged)
        std::fprintf(
            stderr,
            "frame %" PRIu64 ": %u draws, %u vertices, %u program switches, %u uploads, %u target "
            "samples, %u target switches, %u culled; into textures %u draws, %u vertices; in screen space %u "
            "draws, %u vertices\n",
            frame, finished.draws, finished.vertices, finished.programSwitches, finished.uploads,
            finished.targetSamples, finished.targetSwitches, finished.culled, finished.targetDraws,
            finished.targetVertices, finished.screenDraws, finished.screenVertices);
}

}  // namespace gl

BackendFrameCounts backendFrameCounts() {
    const gl::FrameCounts& counts = gl::finished;
    // Passed by position, so the order here must follow the fields of BackendFrameCounts.
    return {counts.draws,         counts.vertices,       counts.programSwitches, counts.uploads,
            counts.targetSamples, counts.targetSwitches, counts.culled,          counts.trimmed};
}

}  // namespace vantorel
