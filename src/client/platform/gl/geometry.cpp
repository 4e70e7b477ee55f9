/*
 * Turns a Direct3D draw call into a Geometry, a checked view of the vertices and indices that it
 * uses, and sends it to OpenGL. geometryOf finds the lowest and highest vertex named and refuses a
 * draw that leaves its buffers, so the later steps read and draw without checking again.
 * bindGeometry must run before drawBound or drawBoundRun, and submit does both steps for a single
 * draw. Scanned index ranges are kept between frames, keyed by the buffer's address, so
 * forgetRanges has to be called for a buffer that goes away.
 */
#include "client/platform/gl/geometry.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "client/host/log.h"
#include "client/platform/gl/buffer_cache.h"
#include "client/platform/gl/objects.h"

namespace vantorel::gl {
namespace {

struct Primitives {
    GLenum mode;
    uint64_t vertexCount;
};

// Two triangles take 6 vertices as a list but 4 as a strip or fan. The count is 64 bits wide so
// that tripling a large primitive count cannot wrap before geometryOf checks it.
Primitives primitivesOf(D3DPRIMITIVETYPE type, uint64_t count) {
    switch (type) {
    case D3DPT_POINTLIST: return {GL_POINTS, count};
    case D3DPT_LINELIST: return {GL_LINES, 2 * count};
    case D3DPT_LINESTRIP: return {GL_LINE_STRIP, count + 1};
    case D3DPT_TRIANGLESTRIP: return {GL_TRIANGLE_STRIP, count + 2};
    case D3DPT_TRIANGLEFAN: return {GL_TRIANGLE_FAN, count + 2};
    default: return {GL_TRIANGLES, 3 * count};
    }
}

size_t indexSize(const d3d::DrawCall& call) {
    return call.indexFormat == D3DFMT_INDEX32 ? 4 : 2;
}

struct VertexRange {
    uint64_t lowest, highest;
};

template <class Index>
VertexRange rangeOf(std::span<const uint8_t> indices) {
    // Starts from the reversed extremes, so that the first index replaces both. Empty input would
    // return them as they are, and geometryOf turns it away beforehand.
    Index lowest = std::numeric_limits<Index>::max(), highest = 0;
    for (size_t at = 0; at < indices.size(); at += sizeof(Index)) {
        Index index;
        // Copied out because the bytes need not be aligned for Index.
        std::memcpy(&index, &indices[at], sizeof index);
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    return {lowest, highest};
}

// The version makes a rewritten buffer miss its old ranges. The index size belongs here because
// the same bytes read as 16 or 32 bits give other ranges.
struct RangeKey {
    const void* buffer;
    uint32_t version, first, count, indexSize;
    bool operator==(const RangeKey&) const = default;
};

struct RangeKeyHash {
    size_t operator()(const RangeKey& key) const {
        // The shifted fields may overlap. That costs only a collision, as operator== still
        // compares every field.
        const auto mixed = reinterpret_cast<uintptr_t>(key.buffer) ^ (uint64_t{key.version} << 40) ^
                           (uint64_t{key.first} << 20) ^ key.count ^ (uint64_t{key.indexSize} << 60);
        return std::hash<uint64_t>{}(mixed);
    }
};

/// The ranges of the indices of draws from index buffers, scanned once for each version of a buffer: the
/// track and the karts draw the same parts of the same buffers frame after frame.
BufferCache<RangeKey, VertexRange, RangeKeyHash>& knownRanges() {
    static BufferCache<RangeKey, VertexRange, RangeKeyHash> known;
    return known;
}

template <class Index>
VertexRange cachedRangeOf(const d3d::BufferContents& buffer, const d3d::DrawCall& call, uint32_t count,
                          std::span<const uint8_t> indices) {
    // baseVertexIndex is left out because the range holds the raw index values, before any base is
    // added.
    const RangeKey key{&buffer, buffer.version, call.first, count, sizeof(Index)};
    if (const VertexRange* found = knownRanges().find(key))
        return *found;
    return knownRanges().add(key, rangeOf<Index>(indices), {&buffer});
}

/// Empty when they reach outside the index buffer.
std::span<const uint8_t> indicesOf(const d3d::State& state, const d3d::DrawCall& call, uint64_t count) {
    const size_t start = call.first * indexSize(call), size = count * indexSize(call);
    // The game's own memory comes without a size, so the span is as long as the draw needs and
    // cannot be checked.
    if (call.userIndices)
        return {static_cast<const uint8_t*>(call.userIndices), size};
    const std::span<const uint8_t> all = state.indices->contents.bytes;
    return start + size <= all.size() ? all.subspan(start, size) : std::span<const uint8_t>();
}

std::span<const uint8_t> verticesOf(const d3d::State& state, const d3d::DrawCall& call, uint64_t count) {
    if (!call.userVertices)
        return state.stream->contents.bytes;
    // Indices into the game's own vertices may name any up to minVertexIndex + numVertices: with
    // 10 and 20 the span holds 30 vertices, counted from the pointer and not from the tenth.
    if (call.userIndices)
        count = uint64_t{call.minVertexIndex} + call.numVertices;
    return {static_cast<const uint8_t*>(call.userVertices), count * call.vertexStride};
}

/// Drawn, such a draw would read past its buffers, and a draw from the game's memory past what it owns.
std::optional<Geometry> outsideItsBuffers() {
    // Reported once in a run, as the same draw is likely to return every frame.
    static bool reported = false;
    if (!std::exchange(reported, true))
        log("graphics: a draw reaches outside its buffers and is skipped");
    return std::nullopt;
}

/// Draws `count` indices from index `first` of the bound index buffer, which name vertices `lowest` to
/// `highest`. With the range given, the driver need not scan the indices again.
void drawIndices(GLenum mode, uint32_t lowest, uint32_t highest, GLsizei count, const d3d::DrawCall& call,
                 uint64_t first) {
    const GLenum type = call.indexFormat == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // With an index buffer bound, OpenGL reads this pointer as an offset in bytes.
    const auto* offset = reinterpret_cast<const void*>(first * indexSize(call));
    if (glDrawRangeElements)
        glDrawRangeElements(mode, lowest, highest, count, type, offset);
    else
        glDrawElements(mode, count, type, offset);
}

}  // namespace

// `vertex` counts from `lowest` and must be below vertexCount, as the read is not checked here. An
// attribute that is not of floats, or is too short, gives zeros: from component 2, four components
// give the last two, while three give (0, 0).
Vec2 Geometry::pair(uint32_t vertex, const Attribute& attribute, uint32_t firstComponent) const {
    Vec2 value{};
    if (attribute.present() && attribute.type == GL_FLOAT &&
        firstComponent + 2 <= static_cast<uint32_t>(attribute.components))
        std::memcpy(&value,
                    &vertices[base + size_t{lowest + vertex} * stride +
                              static_cast<size_t>(attribute.offset) + firstComponent * sizeof(float)],
                    sizeof value);
    return value;
}

// x and y hold the least values, z and w the greatest. Vertices between the lowest and highest
// index count even if no index names them, so the box can be larger than what is drawn.
Vec4 Geometry::bounds(const Attribute& attribute) const {
    const Vec2 first = pair(0, attribute);
    Vec4 box{first.x, first.y, first.x, first.y};
    for (uint32_t vertex = 1; vertex < vertexCount; ++vertex) {
        const Vec2 at = pair(vertex, attribute);
        box = {std::min(box.x, at.x), std::min(box.y, at.y), std::max(box.z, at.x), std::max(box.w, at.y)};
    }
    return box;
}

// Unlike pair(), `first` counts from `base` and not from `lowest`.
std::optional<Vec4> Geometry::boundsOver(const Attribute& attribute, uint32_t first, uint32_t number) const {
    if (!attribute.present())
        return std::nullopt;
    const size_t end = static_cast<size_t>(attribute.offset) + 2 * sizeof(float), size = vertices.size();
    // How many vertices hold both floats wholly. With 100 bytes, base 0, stride 32 and the
    // attribute at 12, `end` is 20 and (100 - 20) / 32 + 1 gives 3; a fourth would need byte 116.
    // The test before it keeps the unsigned subtraction from wrapping.
    const uint64_t held = size < base + end ? 0 : (size - base - end) / stride + 1;
    const uint64_t last = std::min(uint64_t{first} + number, held);
    if (first >= last)
        return std::nullopt;
    // Copies the views, not the vertex bytes, so that bounds() can run over another range.
    Geometry range = *this;
    range.lowest = first;
    range.vertexCount = static_cast<uint32_t>(last - first);
    return range.bounds(attribute);
}

std::optional<Geometry> geometryOf(const d3d::State& state, const d3d::DrawCall& call) {
    const VertexFormat format = vertexFormatOf(state);
    // Nothing to draw, so it is skipped without a report. Past this point the vertex count is at
    // least 1 and the stride can be divided by.
    if (call.primitiveCount == 0 || call.vertexStride == 0 ||
        !format.attributes[VertexFormat::Position].present())
        return std::nullopt;

    const auto [mode, count] = primitivesOf(call.primitiveType, call.primitiveCount);
    // OpenGL takes the count as a GLsizei, and a larger one would turn negative in the cast.
    if (count > std::numeric_limits<GLsizei>::max())
        return outsideItsBuffers();

    VertexRange range{call.first, call.first + count - 1};
    std::span<const uint8_t> indices;
    if (call.indexFormat != D3DFMT_UNKNOWN) {
        indices = indicesOf(state, call, count);
        if (indices.empty())
            return outsideItsBuffers();
        const bool wide = call.indexFormat == D3DFMT_INDEX32;
        // The game's memory has no version to show a change, so its indices are scanned at every
        // draw.
        if (call.userIndices)
            range = wide ? rangeOf<uint32_t>(indices) : rangeOf<uint16_t>(indices);
        else
            range = wide ? cachedRangeOf<uint32_t>(state.indices->contents, call,
                                                   static_cast<uint32_t>(count), indices)
                         : cachedRangeOf<uint16_t>(state.indices->contents, call,
                                                   static_cast<uint32_t>(count), indices);
    }

    const std::span<const uint8_t> vertices = verticesOf(state, call, count);
    // Signed, because baseVertexIndex may be negative. The base vertex is folded into the offset
    // here, so the indices are drawn as they stand.
    const int64_t base =
        call.userVertices ? 0 : state.streamOffset + int64_t{call.baseVertexIndex} * call.vertexStride;
    // The bytes left after one vertex at `base`; dividing by the stride gives the highest index
    // that fits. Four vertices of 24 bytes with an extent of 24 leave 72, so index 3 passes and 4
    // is refused. A negative room is caught before the cast could make it huge.
    const int64_t room = std::ssize(vertices) - base - format.extent();
    if (base < 0 || room < 0 || range.highest > static_cast<uint64_t>(room) / call.vertexStride)
        return outsideItsBuffers();

    return Geometry{.format = format,
                    .mode = mode,
                    .count = static_cast<uint32_t>(count),
                    .vertices = vertices,
                    .base = static_cast<size_t>(base),
                    .stride = call.vertexStride,
                    .lowest = static_cast<uint32_t>(range.lowest),
                    .vertexCount = static_cast<uint32_t>(range.highest - range.lowest + 1),
                    .indices = indices};
}

void submit(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call) {
    bindGeometry(geometry, state, call);
    drawBound(geometry, call);
}

void bindGeometry(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call) {
    const GLuint vertices = call.userVertices ? streamBuffer(geometry.vertices, GL_ARRAY_BUFFER)
                                              : bufferOf(state.stream->contents, GL_ARRAY_BUFFER);
    bindVertices(geometry.format, vertices, geometry.base, geometry.stride);
    // geometryOf refuses an indexed draw whose indices come out empty, so empty here means a draw
    // without indices.
    if (geometry.indices.empty())
        return;
    if (call.userIndices)
        streamBuffer(geometry.indices, GL_ELEMENT_ARRAY_BUFFER);
    else
        bufferOf(state.indices->contents, GL_ELEMENT_ARRAY_BUFFER);
}

void drawBound(const Geometry& geometry, const d3d::DrawCall& call) {
    const auto count = static_cast<GLsizei>(geometry.count);
    if (geometry.indices.empty()) {
        glDrawArrays(geometry.mode, static_cast<GLint>(call.first), count);
        return;
    }
    drawIndices(geometry.mode, geometry.lowest, geometry.lowest + geometry.vertexCount - 1, count, call,
                call.first);
}

// run.first counts from the start of the bound index buffer, not from call.first. The run must lie
// in an indexed draw already bound, and its lowest and highest must enclose all its indices, since
// OpenGL is told so.
void drawBoundRun(const Geometry& geometry, const d3d::DrawCall& call, const IndexRun& run) {
    drawIndices(geometry.mode, run.lowest, run.highest, static_cast<GLsizei>(run.count), call, run.first);
}

// A new buffer could be given the same address, and would otherwise be able to match ranges
// scanned from the old one.
void forgetRanges(const void* buffer) {
    knownRanges().forget(buffer);
}

}  // namespace vantorel::gl
