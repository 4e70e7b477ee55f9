#pragma once

#include <optional>

#include "client/platform/gl/context.h"
#include "client/platform/gl/vertex_format.h"

namespace vantorel::gl {

/// The vertices and indices of one draw, known to lie inside their buffers.
struct Geometry {
    /// The first two floats of an attribute; `vertex` counts from the lowest vertex drawn.
    Vec2 pair(uint32_t vertex, const Attribute& attribute, uint32_t firstComponent = 0) const;
    /// Left, top, right and bottom of those pairs over all vertices drawn.
    Vec4 bounds(const Attribute& attribute) const;
    /// The same over `number` vertices from vertex `first` of the buffer, as far as the buffer holds
    /// them; nothing when it holds none of them.
    std::optional<Vec4> boundsOver(const Attribute& attribute, uint32_t first, uint32_t number) const;

    VertexFormat format;
    GLenum mode;
    uint32_t count;                     ///< Of the indices, or else of the vertices.
    std::span<const uint8_t> vertices;  ///< The whole buffer.
    size_t base;                        ///< Where vertex 0 starts in it.
    uint32_t stride;
    uint32_t lowest, vertexCount;      ///< The range of vertices drawn.
    std::span<const uint8_t> indices;  ///< Those drawn; empty for a draw without indices.
};

/// Consecutive indices of an indexed draw, and the range of the vertices that they name.
struct IndexRun {
    uint32_t first, count;  ///< In the index buffer.
    uint32_t lowest, highest;
};

/// Nothing when there is nothing to draw, or the draw reaches outside its vertices or indices.
std::optional<Geometry> geometryOf(const d3d::State& state, const d3d::DrawCall& call);

/// Uploads what has changed and draws with the current program and pipeline.
void submit(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call);
/// The two halves of submit: the draw may be repeated, each time with other fixed stages.
void bindGeometry(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call);
void drawBound(const Geometry& geometry, const d3d::DrawCall& call);
/// Draws a run of the bound indices alone.
void drawBoundRun(const Geometry& geometry, const d3d::DrawCall& call, const IndexRun& run);

/// Drops what is known of a buffer that is going away.
void forgetRanges(const void* buffer);

}  // namespace vantorel::gl
