// Draws and clears.

#include <algorithm>
#include <cstring>
#include <set>

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/background.h"
#include "client/platform/gl/coverage.h"
#include "client/platform/gl/culling.h"
#include "client/platform/gl/draw_states.h"
#include "client/platform/gl/environment.h"
#include "client/platform/gl/frame_counts.h"
#include "client/platform/gl/geometry.h"
#include "client/platform/gl/objects.h"
#include "client/platform/gl/passes.h"
#include "client/platform/gl/present.h"
#include "client/platform/gl/render_states.h"
#include "client/platform/gl/uniforms.h"
#include "client/platform/window/controls.h"
#include "os/clock.h"

namespace vantorel {
namespace gl {
namespace {

void bindTarget(const d3d::State& state) {
    if (state.renderTarget->followsWindow)
        showPresented();
    shown.framebuffer = 0;
    const GLuint framebuffer = framebufferOf(*state.renderTarget, state.depthStencil);
    drawingInto(*state.renderTarget);
    bindDrawFramebuffer(framebuffer);
}

bool coversFrame(const Vec4& bounds) {
    const auto about = [](float value, float edge) { return std::abs(value - edge) <= 2; };
    return about(bounds.x, 0) && about(bounds.y, 0) && about(bounds.z, gameWidth) &&
           about(bounds.w, gameHeight);
}

/// In a wide frame, fades are stretched over all of it and the HUD moves out to its edges.
Anchor anchorOf(const Geometry& geometry, const d3d::DrawCall& call) {
    constexpr uint32_t mostVertices = 64;
    const bool isMesh = !call.userVertices && !geometry.indices.empty();
    // An indexed draw from the game's memory is judged by the vertices it says it uses, whichever of
    // them its indices name.
    const bool saysItsVertices = call.userVertices && call.userIndices;
    const uint32_t first = saysItsVertices ? call.minVertexIndex : geometry.lowest,
                   count = saysItsVertices ? call.numVertices : geometry.vertexCount;
    if (!frame.wide() || isMesh || count == 0 || (count > mostVertices && !call.quadRun))
        return Anchor::Centre;

    const std::optional<Vec4> scanned =
        geometry.boundsOver(geometry.format.attributes[VertexFormat::Position], first, count);
    if (!scanned)
        return Anchor::Centre;
    const Vec4 bounds = *scanned;
    if (!call.quadRun && coversFrame(bounds))
        return Anchor::Stretched;
    if (!view.hudAnchors || (!view.hudAnchorsWithTouch && vantorelTouchControls()))
        return Anchor::Centre;

    constexpr float third = gameWidth / 3.0f;
    const float centre = view.textCentre.value_or((bounds.x + bounds.z) / 2);
    return centre < third ? Anchor::Left : centre > 2 * third ? Anchor::Right : Anchor::Centre;
}

bool isSprite(const Geometry& geometry, const d3d::DrawCall& call, const StageKey& stage) {
    return call.userVertices && !call.userIndices && geometry.count == 4 && stage.texCoordIndex == 0 &&
           geometry.format.texCoords(0).components >= 2;
}

/// The largest change of a texel coordinate from pixel to pixel, as fwidth gives it, in the
/// triangle that starts at `first`; 0 for one drawn with perspective.
float texelsPerUnit(const Geometry& geometry, uint32_t first, const D3DSURFACE_DESC& texture) {
    const Attribute& position = geometry.format.attributes[VertexFormat::Position];
    const auto edge = [&](uint32_t to, const Attribute& attribute, uint32_t component = 0) {
        return geometry.pair(first + to, attribute, component) - geometry.pair(first, attribute, component);
    };
    if (edge(1, position, 2).y != 0 || edge(2, position, 2).y != 0)
        return 0;

    const Vec2 a = edge(1, position), b = edge(2, position);
    const Vec2 alongA = edge(1, geometry.format.texCoords(0)), alongB = edge(2, geometry.format.texCoords(0));
    const auto slope = [&](float da, float db, uint32_t texels) {
        return (std::abs(da * b.y - db * a.y) + std::abs(db * a.x - da * b.x)) * static_cast<float>(texels);
    };
    return std::max(slope(alongA.x, alongB.x, texture.Width), slope(alongA.y, alongB.y, texture.Height)) /
           std::abs(a.x * b.y - a.y * b.x);
}

/// The sharp filter gives way to one plain tap unless the texture is magnified, but a software
/// renderer pays for all its taps regardless. Most sprites can be told apart beforehand.
bool surelyNotMagnified(const Geometry& geometry, const d3d::DrawCall& call, const d3d::State& state,
                        const StageKey& stage, const Placement& placement) {
    constexpr float plainFrom = 0.97f;  // The shader's limit, with room for rounding.
    const bool isStrip = isSprite(geometry, call, stage) && geometry.mode == GL_TRIANGLE_STRIP;
    if ((!isStrip && !call.quadRun) || stage.texCoordGen != 0 || stage.transformCount != 0)
        return false;

    const D3DSURFACE_DESC& texture = state.stageTextures[0]->levels.front()->desc;
    const float needed = plainFrom * placement.pixelsPerUnit * std::abs(placement.group.scale);
    return texelsPerUnit(geometry, 0, texture) > needed &&
           (call.quadRun || texelsPerUnit(geometry, 1, texture) > needed);
}

/// The stage's alpha is 0 wherever its texture's is.
bool alphaFollowsTexture(const StageKey& stage) {
    const auto texture = [](uint8_t argument) { return argument == D3DTA_TEXTURE; };
    if (stage.result == D3DTA_TEMP || stage.texCoordGen != 0 || stage.transformCount != 0 ||
        !stage.hasTexture)
        return false;
    return (stage.alphaOp == D3DTOP_MODULATE && (texture(stage.alphaArg1) || texture(stage.alphaArg2))) ||
           (stage.alphaOp == D3DTOP_SELECTARG1 && texture(stage.alphaArg1));
}

/// Where the screen-space vertex shader and the viewport place a position on the target.
struct OnTarget {
    Box box;
    Group group;
    float unitsWide, margin, unitsHigh;

    float pixelX(float x) const {
        return static_cast<float>(box.x) +
               (x * group.scale + group.offsetX + 0.5f + margin) * static_cast<float>(box.width) / unitsWide;
    }
    float pixelY(float y) const {
        return static_cast<float>(box.y) +
               (y * group.scale + group.offsetY + 0.5f) * static_cast<float>(box.height) / unitsHigh;
    }
};

Vec2 cornerAt(const Geometry& geometry, uint32_t corner) {
    return geometry.pair(corner, geometry.format.attributes[VertexFormat::Position]);
}

Vec2 cornerUv(const Geometry& geometry, uint32_t corner) {
    return geometry.pair(corner, geometry.format.texCoords(0));
}

/// The vertices of a quad's corners left top, right top, left bottom and right bottom: a strip's, or those
/// of one quad of a run, which goes as a list of triangles with the corners of its strip (see drawRun).
using QuadCorners = std::array<uint32_t, 4>;
constexpr QuadCorners stripCorners{0, 1, 2, 3};

QuadCorners cornersOfRunQuad(uint32_t quad) {
    const uint32_t first = quad * 6;
    return {first, first + 1, first + 2, first + 5};
}

/// The quad is upright and without perspective, and its texture lies straight on it.
bool upright(const Geometry& geometry, const QuadCorners& corners) {
    const auto at = [&](uint32_t corner) { return cornerAt(geometry, corners[corner]); };
    const auto uv = [&](uint32_t corner) { return cornerUv(geometry, corners[corner]); };
    const auto w = [&](uint32_t corner) {
        return geometry.pair(corners[corner], geometry.format.attributes[VertexFormat::Position], 2).y;
    };
    return at(0).y == at(1).y && at(2).y == at(3).y && at(0).x == at(2).x && at(1).x == at(3).x &&
           uv(0).y == uv(1).y && uv(2).y == uv(3).y && uv(0).x == uv(2).x && uv(1).x == uv(3).x &&
           w(0) == w(1) && w(0) == w(2) && w(0) == w(3) && uv(0).x != uv(1).x && uv(0).y != uv(2).y;
}

/// A draw whose alpha test turns away its transparent texels, all of it the texture of one stage.
bool alphaTestedPicture(const ProgramKey& key, const Pipeline& pipeline) {
    return key.pretransformed && key.alphaFunc == D3DCMP_GREATER && key.stageCount == 1 &&
           alphaFollowsTexture(key.stages[0]) && !pipeline.scissor;
}

OnTarget onTargetOf(const d3d::State& state, const Placement& placement) {
    const d3d::Surface& target = *state.renderTarget;
    return {placement.box, placement.group,
            placement.uiWide ? static_cast<float>(frame.uiWidth) : static_cast<float>(target.desc.Width),
            placement.uiWide ? frame.margin() : 0, static_cast<float>(target.desc.Height)};
}

/// A large upright sprite whose alpha test turns away its transparent texels may be drawn only near its
/// texture's covered squares: where such a sprite lands. Nothing for any other draw.
std::optional<OnTarget> trimmable(const Geometry& geometry, const d3d::DrawCall& call,
                                  const d3d::State& state, const ProgramKey& key, const Placement& placement,
                                  const Pipeline& pipeline) {
    if (!alphaTestedPicture(key, pipeline) || !isSprite(geometry, call, key.stages[0]) ||
        geometry.mode != GL_TRIANGLE_STRIP || !upright(geometry, stripCorners))
        return std::nullopt;

    const OnTarget on = onTargetOf(state, placement);
    const auto at = [&](uint32_t corner) { return cornerAt(geometry, corner); };
    const float wide = std::abs(on.pixelX(at(1).x) - on.pixelX(at(0).x)),
                high = std::abs(on.pixelY(at(2).y) - on.pixelY(at(0).y));
    const float framePixels =
        static_cast<float>(frame.renderSize.width) * static_cast<float>(frame.renderSize.height);
    if (wide * high < framePixels / 4)
        return std::nullopt;
    return on;
}

/// The target pixels that a large sprite can change, when the alpha test turns away its transparent
/// texels: only those near its texture's covered squares. Nothing when it is to be drawn whole.
std::optional<std::vector<Box>> changedAreas(const Geometry& geometry, const d3d::DrawCall& call,
                                             const d3d::State& state, const ProgramKey& key,
                                             const Placement& placement, const Pipeline& pipeline) {
    // Above this many texels to a pixel, a reach of the filter or a smaller level passes the squares'.
    constexpr float mostTexelsPerPixel = 1.5f;
    const std::optional<OnTarget> on = trimmable(geometry, call, state, key, placement, pipeline);
    if (!on)
        return std::nullopt;
    const Coverage* coverage = uploadedCoverage(*state.stageTextures[0]);
    if (!coverage)
        return std::nullopt;

    const auto at = [&](uint32_t corner) { return cornerAt(geometry, corner); };
    const auto uv = [&](uint32_t corner) { return cornerUv(geometry, corner); };
    const Vec2 texels{static_cast<float>(coverage->size.width), static_cast<float>(coverage->size.height)};
    const auto texelX = [&](int32_t texel) {
        const float u = static_cast<float>(texel) / texels.x;
        return on->pixelX(at(0).x + (u - uv(0).x) * (at(1).x - at(0).x) / (uv(1).x - uv(0).x));
    };
    const auto texelY = [&](int32_t texel) {
        const float v = static_cast<float>(texel) / texels.y;
        return on->pixelY(at(0).y + (v - uv(0).y) * (at(2).y - at(0).y) / (uv(2).y - uv(0).y));
    };

    const float wide = std::abs(on->pixelX(at(1).x) - on->pixelX(at(0).x)),
                high = std::abs(on->pixelY(at(2).y) - on->pixelY(at(0).y));
    const float texelsPerPixel = std::max(std::abs(uv(1).x - uv(0).x) * texels.x / wide,
                                          std::abs(uv(2).y - uv(0).y) * texels.y / high);
    if (!(texelsPerPixel <= mostTexelsPerPixel))
        return std::nullopt;

    // Each edge is rounded by itself, so that areas that meet share their edge and no pixel is drawn twice.
    const auto edges = [](float from, float to) {
        const auto a = static_cast<int32_t>(std::lround(from)), b = static_cast<int32_t>(std::lround(to));
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    std::vector<Box> areas;
    for (const TexelArea& area : markedAreas(*coverage)) {
        const auto [left, right] = edges(texelX(area.left), texelX(area.right));
        const auto [top, bottom] = edges(texelY(area.top), texelY(area.bottom));
        if (left < right && top < bottom)
            areas.push_back({left, top, right - left, bottom - top});
    }
    return areas;
}

/// Whether a pixel whose shaded alpha is 0 keeps its colour and alpha under the pipeline: the source then
/// adds nothing, and the destination is kept by one, or by its alpha on a target that keeps none.
bool transparentKeepsTarget(const Pipeline& pipeline, const d3d::Surface& target) {
    if (!pipeline.blend || pipeline.depthMask || pipeline.stencil)
        return false;
    const Pipeline::Blend& blend = *pipeline.blend;
    const bool noAlpha = isOpaque(target.desc.Format);
    const auto keeps = [noAlpha](GLenum destination) {
        return destination == GL_ONE || (noAlpha && destination == GL_DST_ALPHA);
    };
    const auto addsNothing = [](GLenum source) { return source == GL_SRC_ALPHA || source == GL_ZERO; };
    return blend.colourOperation == GL_FUNC_ADD && addsNothing(blend.sourceColour) &&
           keeps(blend.destinationColour) &&
           (noAlpha || (blend.alphaOperation == GL_FUNC_ADD && addsNothing(blend.sourceAlpha) &&
                        keeps(blend.destinationAlpha)));
}

/// A pixel's coordinate kept within a range while it is still a real number, so that a point far off the
/// target cannot overflow the whole pixels it becomes.
int32_t clampedPixel(float value, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
}

/// The pixels of `within` that the points reach, widened by `roundingPixels`; nothing when that is none.
std::optional<Box> boxAround(std::span<const Vec2> points, int32_t roundingPixels, const Box& within) {
    float left = points.front().x, right = left, top = points.front().y, bottom = top;
    for (const Vec2& point : points)
        left = std::min(left, point.x), right = std::max(right, point.x), top = std::min(top, point.y),
        bottom = std::max(bottom, point.y);
    const int32_t x0 = clampedPixel(std::floor(left) - roundingPixels, within.x, within.x + within.width),
                  x1 = clampedPixel(std::ceil(right) + roundingPixels, within.x, within.x + within.width),
                  y0 = clampedPixel(std::floor(top) - roundingPixels, within.y, within.y + within.height),
                  y1 = clampedPixel(std::ceil(bottom) + roundingPixels, within.y, within.y + within.height);
    if (x0 >= x1 || y0 >= y1)
        return std::nullopt;
    return Box{x0, y0, x1 - x0, y1 - y0};
}

/// The smallest box that holds both.
Box joined(const Box& a, const Box& b) {
    const int32_t left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - top};
}

/// Narrow columns in a few bands over a box of the target, marked where a draw can reach: what is marked
/// is drawn in rectangles of which no two overlap, each band at most two.
class ReachedTiles {
public:
    explicit ReachedTiles(const Box& whole)
        : whole_(whole), tiles_({whole.width, whole.height}, columnPixels,
                                std::max(columnPixels, (whole.height + bands - 1) / bands)) {}

    /// Marks the tiles under a box inside the whole one.
    void mark(const Box& reach) {
        for (int32_t row = (reach.y - whole_.y) / tiles_.tileHigh;
             row <= (reach.y + reach.height - 1 - whole_.y) / tiles_.tileHigh; ++row)
            for (int32_t column = (reach.x - whole_.x) / tiles_.tileWide;
                 column <= (reach.x + reach.width - 1 - whole_.x) / tiles_.tileWide; ++column)
                tiles_.mark(column, row);
    }

    /// The rectangles; nothing where they leave too little of the whole box out to be worth the extra draws.
    std::optional<std::vector<Box>> areas() const {
        constexpr float leastLeftOut = 0.2f;
        std::vector<Box> areas;
        int64_t kept = 0;
        for (const TexelArea& area : markedAreas(tiles_)) {
            areas.push_back(
                {whole_.x + area.left, whole_.y + area.top, area.right - area.left, area.bottom - area.top});
            kept += int64_t{areas.back().width} * areas.back().height;
        }
        if (static_cast<double>(kept) >
            (1 - leastLeftOut) * static_cast<double>(int64_t{whole_.width} * whole_.height))
            return std::nullopt;
        return areas;
    }

private:
    static constexpr int32_t columnPixels = 16, bands = 8;
    Box whole_;
    MarkedGrid tiles_;
};

/// The target pixels near the projection of a glowing quad's marked cells (see CellMask), where all of the
/// quad is drawn at its texture's own size or larger, so that its filter reads only the first level:
/// narrow columns in a few bands, each band at most two rectangles. `pixelOf` places a point of the
/// texture, in its coordinates, on the target. Nothing where some part of the quad is drawn smaller, or
/// where too little would be left out to be worth the extra draws.
template <typename PixelOf>
std::optional<std::vector<Box>> markedCellAreas(const CellMask& mask, const PixelOf& pixelOf, const Box& box,
                                                int32_t roundingPixels) {
    // A pixel's step along the target's x or y may cross this many texels at most, its steps along u and v
    // summed: more than any driver's measure of the level, which so stays below the first smaller one.
    constexpr float mostTexelsPerPixel = 0.99f;

    // The corners of the cells on the target.
    const int32_t cellColumns = mask.columns, cellRows = mask.rows;
    const auto gridU = [&](int32_t column) { return std::min(column * CellMask::cell, mask.size.width); };
    const auto gridV = [&](int32_t row) { return std::min(row * CellMask::cell, mask.size.height); };
    std::vector<Vec2> grid;
    grid.reserve(static_cast<size_t>((cellColumns + 1) * (cellRows + 1)));
    for (int32_t row = 0; row <= cellRows; ++row)
        for (int32_t column = 0; column <= cellColumns; ++column) {
            const auto pixel =
                pixelOf(static_cast<float>(gridU(column)) / static_cast<float>(mask.size.width),
                        static_cast<float>(gridV(row)) / static_cast<float>(mask.size.height));
            if (!pixel)
                return std::nullopt;
            grid.push_back(*pixel);
        }
    const auto at = [&](int32_t column, int32_t row) {
        return grid[static_cast<size_t>(row * (cellColumns + 1) + column)];
    };

    const std::optional<Box> around = boxAround(grid, roundingPixels, box);
    if (!around)
        return std::vector<Box>{};
    const Box& whole = *around;

    // Magnified where the pixels a texel spans along u (`a`) and along v (`b`) give a pixel's steps less
    // than a texel each.
    const auto magnified = [](Vec2 a, Vec2 b) {
        const float determinant = std::abs(a.x * b.y - a.y * b.x);
        return determinant > 0 && std::abs(b.y) + std::abs(a.y) <= mostTexelsPerPixel * determinant &&
               std::abs(b.x) + std::abs(a.x) <= mostTexelsPerPixel * determinant;
    };
    ReachedTiles tiles(whole);
    for (int32_t row = 0; row < cellRows; ++row)
        for (int32_t column = 0; column < cellColumns; ++column) {
            const Vec2 p00 = at(column, row), p10 = at(column + 1, row), p01 = at(column, row + 1),
                       p11 = at(column + 1, row + 1);
            const float du = static_cast<float>(gridU(column + 1) - gridU(column)),
                        dv = static_cast<float>(gridV(row + 1) - gridV(row));
            const auto perTexel = [](Vec2 from, Vec2 to, float texels) {
                return Vec2{(to.x - from.x) / texels, (to.y - from.y) / texels};
            };
            // Checked at two opposite corners: across a cell the scale changes but little.
            if (!magnified(perTexel(p00, p10, du), perTexel(p00, p01, dv)) ||
                !magnified(perTexel(p01, p11, du), perTexel(p10, p11, dv)))
                return std::nullopt;
            if (!mask.marked(column, row))
                continue;
            const Vec2 corners[] = {p00, p10, p01, p11};
            if (const std::optional<Box> reach = boxAround(corners, roundingPixels, whole))
                tiles.mark(*reach);
        }
    return tiles.areas();
}

/// The target pixels that a large glowing billboard can change: a quad in the scene whose blend leaves a
/// pixel as it was where its texture is transparent, so that only the projection of the texels that are
/// not need be shaded: near its marked cells (see CellMask) where it is magnified all over, else within
/// the rectangle of its shown texels (see shownTexels). Nothing when it is to be drawn whole.
std::optional<std::vector<Box>> glowArea(const Geometry& geometry, const d3d::DrawCall& call,
                                         const d3d::State& state, const ProgramKey& key,
                                         const Placement& placement, const Pipeline& pipeline) {
    // Below this many pixels to a texel along an edge, a smaller level could reach past the margin.
    constexpr float fewestPixelsPerTexel = 1;
    constexpr int32_t roundingPixels = 2;  // For the shader's pixel offset and the rasteriser's rounding.
    const StageKey& stage = key.stages[0];
    if (key.pretransformed || key.effectMode != d3d::Technique::None || key.stageCount != 1 ||
        !alphaFollowsTexture(stage) || pipeline.scissor || call.userVertices ||
        !transparentKeepsTarget(pipeline, *state.renderTarget) || geometry.mode != GL_TRIANGLE_STRIP ||
        geometry.count != 4 || !geometry.indices.empty() || geometry.format.texCoords(0).components < 2 ||
        stage.texCoordIndex != 0 || placement.box.width <= 0 || placement.box.height <= 0)
        return std::nullopt;
    const d3d::SamplerStates& sampler = state.samplerStates[0];
    if (sampler[D3DSAMP_ADDRESSU] == D3DTADDRESS_BORDER || sampler[D3DSAMP_ADDRESSV] == D3DTADDRESS_BORDER)
        return std::nullopt;
    const D3DSURFACE_DESC& texture = state.stageTextures[0]->levels.front()->desc;

    // Corners left top, right top, left bottom and right bottom of a flat parallelogram, the texture
    // spread once over it.
    const Attribute& position = geometry.format.attributes[VertexFormat::Position];
    const auto at = [&](uint32_t corner) {
        const Vec2 xy = geometry.pair(corner, position);
        return Vec3{xy.x, xy.y, geometry.pair(corner, position, 2).x};
    };
    const auto uv = [&](uint32_t corner) { return cornerUv(geometry, corner); };
    const Vec3 p0 = at(0), p1 = at(1), p2 = at(2), p3 = at(3);
    const bool flat = p3.x == p1.x + p2.x - p0.x && p3.y == p1.y + p2.y - p0.y && p3.z == p1.z + p2.z - p0.z;
    const bool once =
        uv(0) == Vec2{0, 0} && uv(1) == Vec2{1, 0} && uv(2) == Vec2{0, 1} && uv(3) == Vec2{1, 1};
    if (position.components < 3 || !flat || !once)
        return std::nullopt;

    const Matrix toClip = state.world * state.view * narrowed(state.projection, placement.scale);
    const auto pixelOf = [&](float u, float v) -> std::optional<Vec2> {
        const Vec3 point{p0.x + u * (p1.x - p0.x) + v * (p2.x - p0.x),
                         p0.y + u * (p1.y - p0.y) + v * (p2.y - p0.y),
                         p0.z + u * (p1.z - p0.z) + v * (p2.z - p0.z)};
        const Clip c = times(point, toClip);
        // Nearer than the near plane the projection turns over.
        if (!(c.w > 0) || c.z < 0)
            return std::nullopt;
        return Vec2{static_cast<float>(placement.box.x + (c.x / c.w + 1) / 2 * placement.box.width),
                    static_cast<float>(placement.box.y + (1 - c.y / c.w) / 2 * placement.box.height)};
    };
    std::array<Vec2, 4> corners{};
    for (uint32_t corner = 0; corner < 4; ++corner) {
        const auto whole = pixelOf(uv(corner).x, uv(corner).y);
        if (!whole)
            return std::nullopt;
        corners[corner] = *whole;
    }
    const auto length = [](Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const float across = std::min(length(corners[0], corners[1]), length(corners[2], corners[3])) /
                         static_cast<float>(texture.Width),
                down = std::min(length(corners[0], corners[2]), length(corners[1], corners[3])) /
                       static_cast<float>(texture.Height);
    if (!(std::min(across, down) >= fewestPixelsPerTexel))
        return std::nullopt;
    // A small one is left whole: it has few pixels to spare.
    const float framePixels =
        static_cast<float>(frame.renderSize.width) * static_cast<float>(frame.renderSize.height);
    if (std::max(across, down) * std::max(across, down) * static_cast<float>(texture.Width) *
            static_cast<float>(texture.Height) <
        framePixels / 4)
        return std::nullopt;

    // A texture of thin shapes, such as rings, leaves much of its quad out where its cells are not marked.
    if (const CellMask* cells = uploadedCellMask(*state.stageTextures[0]); cells && !key.sharpSampling)
        if (std::optional<std::vector<Box>> areas =
                markedCellAreas(*cells, pixelOf, placement.box, roundingPixels))
            return areas;

    const std::optional<TexelArea> shown = uploadedShownTexels(*state.stageTextures[0]);
    const auto size = [](uint32_t texels) { return static_cast<int32_t>(texels); };
    // Texels at an edge are also reached from the other edge when the texture wraps.
    if (!shown || shown->left <= 0 || shown->top <= 0 || shown->right >= size(texture.Width) ||
        shown->bottom >= size(texture.Height))
        return std::nullopt;
    std::array<Vec2, 4> texels{};
    for (uint32_t corner = 0; corner < 4; ++corner) {
        const float u =
            static_cast<float>(corner % 2 ? shown->right : shown->left) / static_cast<float>(texture.Width);
        const float v =
            static_cast<float>(corner / 2 ? shown->bottom : shown->top) / static_cast<float>(texture.Height);
        const auto part = pixelOf(u, v);
        if (!part)
            return std::nullopt;
        texels[corner] = *part;
    }

    const std::optional<Box> around = boxAround(texels, roundingPixels, placement.box);
    if (!around)
        return std::vector<Box>{};
    return std::vector<Box>{*around};
}

/// The target pixels that a run of sprite quads (see drawRun) can change, when the alpha test turns away
/// the transparent texels of a picture of one level: near the marked cells (see CellMask) of each quad's
/// part of the picture, in narrow columns in a few bands over the run, each band at most two rectangles.
/// All of the run is drawn in each, so its quads keep their order. Nothing where a quad is not upright,
/// for a small run, or where too little would be left out to be worth the extra draws.
std::optional<std::vector<Box>> runAreas(const Geometry& geometry, const d3d::DrawCall& call,
                                         const d3d::State& state, const ProgramKey& key,
                                         const Placement& placement, const Pipeline& pipeline) {
    constexpr int32_t roundingPixels = 2;  // For the half-pixel offset and the rasteriser's rounding.
    constexpr int64_t fewestPixels = 64 * 64;
    if (!call.quadRun || !alphaTestedPicture(key, pipeline) || key.sharpSampling ||
        geometry.mode != GL_TRIANGLES || !geometry.indices.empty() || geometry.count == 0 ||
        geometry.count % 6 != 0)
        return std::nullopt;
    // A smaller level would be read from beyond a cell's reach, and a border colour from anywhere.
    const d3d::Texture& texture = *state.stageTextures[0];
    const d3d::SamplerStates& sampler = state.samplerStates[0];
    const CellMask* cells = uploadedCellMask(texture);
    if (!cells || texture.levels.size() != 1 || sampler[D3DSAMP_ADDRESSU] == D3DTADDRESS_BORDER ||
        sampler[D3DSAMP_ADDRESSV] == D3DTADDRESS_BORDER)
        return std::nullopt;

    const uint32_t quadCount = geometry.count / 6;
    const OnTarget on = onTargetOf(state, placement);
    // Each quad's pixel box, and where on the target a point of the picture lands on it.
    struct Landing {
        Box box;
        Vec2 at0, at1, at2, uv0, uv1, uv2;
        Vec2 pixelOf(float u, float v) const {
            return {at0.x + (u - uv0.x) * (at1.x - at0.x) / (uv1.x - uv0.x),
                    at0.y + (v - uv0.y) * (at2.y - at0.y) / (uv2.y - uv0.y)};
        }
    };
    std::vector<Landing> landings;
    landings.reserve(quadCount);
    const Box target{0, 0, frame.renderSize.width, frame.renderSize.height};
    std::optional<Box> whole;
    for (uint32_t quad = 0; quad < quadCount; ++quad) {
        const QuadCorners corners = cornersOfRunQuad(quad);
        // A quad that repeats its picture reads cells beyond its part of it.
        const auto inPicture = [&](uint32_t corner) {
            const Vec2 uv = cornerUv(geometry, corners[corner]);
            return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
        };
        if (!upright(geometry, corners) || !inPicture(0) || !inPicture(3))
            return std::nullopt;
        const auto pixel = [&](uint32_t corner) {
            const Vec2 at = cornerAt(geometry, corners[corner]);
            return Vec2{on.pixelX(at.x), on.pixelY(at.y)};
        };
        const Vec2 ends[] = {pixel(0), pixel(3)};
        const std::optional<Box> box = boxAround(ends, roundingPixels, target);
        if (!box)
            continue;
        landings.push_back({*box, pixel(0), pixel(1), pixel(2), cornerUv(geometry, corners[0]),
                            cornerUv(geometry, corners[1]), cornerUv(geometry, corners[2])});
        whole = whole ? joined(*whole, *box) : *box;
    }
    if (!whole)
        return std::vector<Box>{};
    if (int64_t{whole->width} * whole->height < fewestPixels)
        return std::nullopt;

    ReachedTiles tiles(*whole);
    const float texelsWide = static_cast<float>(cells->size.width),
                texelsHigh = static_cast<float>(cells->size.height);
    for (const Landing& landing : landings) {
        // The cells under the quad's part of the picture.
        const auto span = [](float from, float to, float texels, int32_t count) {
            const float low = std::min(from, to) * texels, high = std::max(from, to) * texels;
            return std::pair{
                std::clamp(static_cast<int32_t>(std::floor(low)) / CellMask::cell, 0, count - 1),
                std::clamp(static_cast<int32_t>(std::ceil(high) - 1) / CellMask::cell, 0, count - 1)};
        };
        const auto [firstColumn, lastColumn] = span(landing.uv0.x, landing.uv1.x, texelsWide, cells->columns);
        const auto [firstRow, lastRow] = span(landing.uv0.y, landing.uv2.y, texelsHigh, cells->rows);
        for (int32_t row = firstRow; row <= lastRow; ++row)
            for (int32_t column = firstColumn; column <= lastColumn; ++column) {
                if (!cells->marked(column, row))
                    continue;
                const float u0 = static_cast<float>(column * CellMask::cell) / texelsWide,
                            u1 = static_cast<float>((column + 1) * CellMask::cell) / texelsWide,
                            v0 = static_cast<float>(row * CellMask::cell) / texelsHigh,
                            v1 = static_cast<float>((row + 1) * CellMask::cell) / texelsHigh;
                const Vec2 corners[] = {landing.pixelOf(u0, v0), landing.pixelOf(u1, v1)};
                if (const std::optional<Box> reach = boxAround(corners, roundingPixels, landing.box))
                    tiles.mark(*reach);
            }
    }
    return tiles.areas();
}

/// What a sprite quad drawn alone decides for itself, and a run of them shares.
struct QuadChoice {
    Anchor anchor;
    bool sharpSampling;
    bool operator==(const QuadChoice&) const = default;
};

void logNewKindOfDraw(const d3d::State& state, const ProgramKey& key) {
    const d3d::RenderStates& render = state.renderStates;
    const d3d::StageStates &first = state.stageStates[0], &second = state.stageStates[1];
    const d3d::Texture* texture = state.stageTextures[0];
    const std::string line = format(
        "fvf %x decl %d effect %d | s0 c%u(%x,%x) a%u(%x,%x) | s1 c%u a%u | tex %d fmt %d | blend %u %u/%u "
        "op%u "
        "atest %u f%u ref%u | z %u/%u light %u fog %u tf %08x cull %u",
        state.fvf, state.declaration != nullptr, static_cast<int>(key.effectMode), first[D3DTSS_COLOROP],
        first[D3DTSS_COLORARG1], first[D3DTSS_COLORARG2], first[D3DTSS_ALPHAOP], first[D3DTSS_ALPHAARG1],
        first[D3DTSS_ALPHAARG2], second[D3DTSS_COLOROP], second[D3DTSS_ALPHAOP], texture != nullptr,
        texture ? static_cast<int>(texture->levels.front()->desc.Format) : 0, render[D3DRS_ALPHABLENDENABLE],
        render[D3DRS_SRCBLEND], render[D3DRS_DESTBLEND], render[D3DRS_BLENDOP], render[D3DRS_ALPHATESTENABLE],
        render[D3DRS_ALPHAFUNC], render[D3DRS_ALPHAREF], render[D3DRS_ZENABLE], render[D3DRS_ZWRITEENABLE],
        render[D3DRS_LIGHTING], render[D3DRS_FOGENABLE], render[D3DRS_TEXTUREFACTOR], render[D3DRS_CULLMODE]);

    static std::set<std::string> seen;
    if (seen.insert(line).second)
        log("draw: %s", line.c_str());
}

/// Binds the textures of the stages that sample one and notes the set of states that the draw comes with.
void bindStages(const ProgramKey& key, const VertexFormat& vertices, const Pipeline& pipeline,
                const d3d::State& state) {
    DrawStates states{key, vertices, pipeline, {}, targetKindOf(*state.renderTarget, state.depthStencil)};
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
        if (key.stages[stage].hasTexture)
            states.textures.at(stage) =
                bindStage(stage, *state.stageTextures[stage], state.samplerStates[stage]);
    noteDrawStates(states);
}

Pass passOf(const d3d::State& state, const ProgramKey& key, const Pipeline& pipeline, bool split,
            bool heldBack) {
    if (heldBack)
        return Pass::Sky;
    if (!state.renderTarget->followsWindow)
        return Pass::Targets;
    if (key.pretransformed)
        return split ? Pass::Overlays : Pass::Hud;
    if (!pipeline.depthTest && !pipeline.depthMask && !depthWrittenSinceClear())
        return Pass::Sky;
    if (key.effectMode != d3d::Technique::None)
        return Pass::Characters;
    return pipeline.blend || !pipeline.depthMask ? Pass::Effects : Pass::Scenery;
}

/// `heldBack` when it was held back behind the draws that followed it and is drawn now; `chosen` for a run
/// of sprite quads, what each of them chose drawn alone, and `asked` the state that they were asked with.
void draw(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call, bool heldBack,
          const QuadChoice* chosen = nullptr, const d3d::State* asked = nullptr) {
    ProgramKey key = programKeyOf(state, geometry.format);
    key.quadRun = call.quadRun && key.clampsToQuad();
    const Placement placement =
        key.pretransformed ? placeOn(*state.renderTarget, chosen ? chosen->anchor : anchorOf(geometry, call))
                           : placeOn(*state.renderTarget, state.viewport);
    if (key.sharpSampling && (chosen ? !chosen->sharpSampling
                                     : surelyNotMagnified(geometry, call, state, key.stages[0], placement)))
        key.sharpSampling = false;

    Pipeline pipeline = pipelineOf(state, key.pretransformed);
    const Behind behind = heldBack ? Behind::Plain : behindOf(state, call, key, pipeline);
    if (behind == Behind::Reveals)
        drawHeldBack();
    if (behind == Behind::HoldBack) {
        holdBack(state, call);
        return;
    }

    bindTarget(state);
    const bool intoTexture = state.renderTarget->container != nullptr;
    const Reach reach = reachOf(geometry, state, call, key, placement);
    // A draw that is held back is logged when it is drawn, after those drawn before it.
    static const bool logging = environmentSwitch("VANTOREL_DRAW_LOG");
    if (reach.none()) {
        if (logging)
            logNewKindOfDraw(asked ? *asked : state, key);
        ++counting.culled;
        return;
    }
    key.weightSlots = reach.weightSlots;
    Program& program = programOfDraw(key);
    if (logging)
        logNewKindOfDraw(asked ? *asked : state, key);
    useProgram(program.name);
    setUniforms(program, key, state, placement);
    if (program.uvClamp.used()) {
        constexpr Vec4 unclamped{-1e9f, -1e9f, 1e9f, 1e9f};
        program.uvClamp.set(isSprite(geometry, call, key.stages[0])
                                ? geometry.bounds(geometry.format.texCoords(0))
                                : unclamped);
    }

    if (heldBack)
        keepToUncovered(pipeline);
    else if (behind == Behind::Covers)
        noteCovered();
    apply(pipeline);
    setViewport(placement.box);
    bindStages(key, geometry.format, pipeline, state);

    std::optional<std::vector<Box>> areas = changedAreas(geometry, call, state, key, placement, pipeline);
    if (!areas && reach.whole)
        areas = glowArea(geometry, call, state, key, placement, pipeline);
    if (!areas && reach.whole)
        areas = runAreas(geometry, call, state, key, placement, pipeline);
    const CountedPass counted(passOf(state, key, pipeline, areas && !call.quadRun, heldBack));
    if (state.renderTarget->followsWindow && pipeline.depthTest && pipeline.depthMask)
        noteDepthWritten();
    if (!areas && reach.whole) {
        submit(geometry, state, call);
        counting.countDraw(geometry.count, intoTexture, key.pretransformed);
        return;
    }
    if (!areas) {
        bindGeometry(geometry, state, call);
        if (!reach.indices.empty())
            streamBuffer(reach.indices, GL_ELEMENT_ARRAY_BUFFER);
        for (const IndexRun& run : reach.runs) {
            drawBoundRun(geometry, call, run);
            counting.countDraw(run.count, intoTexture, key.pretransformed);
        }
        return;
    }
    ++counting.trimmed;
    bindGeometry(geometry, state, call);
    for (const Box& area : *areas) {
        pipeline.scissor = area;
        apply(pipeline);
        drawBound(geometry, call);
        counting.countDraw(geometry.count, intoTexture, key.pretransformed);
    }
}

/// What a sprite quad would choose drawn alone; nothing for one that must be drawn alone, as a large
/// one that may be trimmed.
std::optional<QuadChoice> choiceOf(const Geometry& geometry, const d3d::DrawCall& call,
                                   const d3d::State& state, const ProgramKey& key, const Pipeline& pipeline) {
    if (!key.clampsToQuad() || !isSprite(geometry, call, key.stages[0]) || geometry.mode != GL_TRIANGLE_STRIP)
        return std::nullopt;
    const Anchor anchor = anchorOf(geometry, call);
    const Placement placement = placeOn(*state.renderTarget, anchor);
    if (trimmable(geometry, call, state, key, placement, pipeline))
        return std::nullopt;
    return QuadChoice{anchor, key.sharpSampling &&
                                  !surelyNotMagnified(geometry, call, state, key.stages[0], placement)};
}

constexpr uint32_t stripFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr uint32_t stripStride = 28;  // Position and rhw, colour, texture coordinates.

struct QueuedQuad {
    Geometry geometry;
    d3d::DrawCall call;
    std::optional<QuadChoice> choice;
};

/// Quads that chose alike as one list of triangles, each with its texture rectangle as coordinate set 1
/// (the bounds that its own draw would clamp to), the same corners in the same order as its strip.
void drawRun(std::span<const QueuedQuad> quads, const d3d::State& state) {
    static std::vector<uint8_t> bytes;
    bytes.clear();
    for (const QueuedQuad& quad : quads) {
        const Vec4 clamp = quad.geometry.bounds(quad.geometry.format.texCoords(0));
        const auto* corners = static_cast<const uint8_t*>(quad.call.userVertices);
        const auto* clampBytes = reinterpret_cast<const uint8_t*>(&clamp);
        for (const uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) {
            bytes.insert(bytes.end(), corners + corner * stripStride, corners + (corner + 1) * stripStride);
            bytes.insert(bytes.end(), clampBytes, clampBytes + sizeof clamp);
        }
    }
    d3d::State runState = state;
    runState.fvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE(1, 4);
    const d3d::DrawCall call{.primitiveType = D3DPT_TRIANGLELIST,
                             .primitiveCount = static_cast<uint32_t>(quads.size() * 2),
                             .userVertices = bytes.data(),
                             .vertexStride = stripStride + sizeof(Vec4),
                             .quadRun = true};
    if (const auto geometry = geometryOf(runState, call))
        draw(*geometry, runState, call, false, &*quads.front().choice, &state);
}

/// Consecutive quads that choose alike go as one run, and a quad that chooses alone as a run of one, which
/// keeps to the program of the glyphs' runs; one that must be drawn alone is drawn as it was asked for.
void drawSprites(const d3d::State& state, const d3d::DrawCall& call) {
    static std::vector<QueuedQuad> quads;
    quads.clear();
    const bool runs = !state.declaration && state.fvf == stripFvf && call.vertexStride == stripStride;
    std::optional<ProgramKey> key;
    std::optional<Pipeline> pipeline;
    for (uint32_t quad = 0; quad < call.primitiveCount / 2; ++quad) {
        d3d::DrawCall one = call;
        one.spriteQuads = false;
        one.primitiveCount = 2;
        one.userVertices =
            static_cast<const uint8_t*>(call.userVertices) + size_t{quad} * 4 * call.vertexStride;
        const auto geometry = geometryOf(state, one);
        if (!geometry)
            continue;
        if (!key) {
            key = programKeyOf(state, geometry->format);
            pipeline = pipelineOf(state, key->pretransformed);
        }
        quads.push_back(
            {*geometry, one, runs ? choiceOf(*geometry, one, state, *key, *pipeline) : std::nullopt});
    }
    for (size_t first = 0; first < quads.size();) {
        size_t end = first + 1;
        while (quads[first].choice && end < quads.size() && quads[end].choice == quads[first].choice)
            ++end;
        if (!quads[first].choice)
            draw(quads[first].geometry, state, quads[first].call, false);
        else
            drawRun(std::span(quads).subspan(first, end - first), state);
        first = end;
    }
}

GLbitfield clearedBuffers(uint32_t flags, bool hasDepth) {
    GLbitfield buffers = flags & D3DCLEAR_TARGET ? GL_COLOR_BUFFER_BIT : 0;
    if (hasDepth && flags & D3DCLEAR_ZBUFFER)
        buffers |= GL_DEPTH_BUFFER_BIT;
    if (hasDepth && flags & D3DCLEAR_STENCIL)
        buffers |= GL_STENCIL_BUFFER_BIT;
    return buffers;
}

/// A software rasteriser starts on the draws it is sent only when they are flushed. Flushed only at the
/// present, the frame would keep its threads idle while it is laid out; sent in parts, its first parts are
/// drawn while the rest is laid out.
void sendInParts() {
    constexpr uint32_t drawsAPart = 30;
    static uint32_t draws = 0;
    if (++draws % drawsAPart == 0 && glFlush)
        glFlush();
}

/// Where recorded sets of states are drawn with: the identity transforms of a target of a few pixels.
struct StandIn {
    d3d::Surface& target = *new d3d::Surface(4, 4, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
    d3d::State state{target, nullptr};
    d3d::EffectProgram effect;
};

/// Draws with a recorded set of states, covering no pixel: three vertices at the origin of identity
/// transforms make a point in view.
void rehearse(const DrawStates& states) {
    if (!noteDrawStates(states))
        return;
    static StandIn& standIn = *new StandIn;
    d3d::State& state = standIn.state;
    state.effect = states.program.effectMode == d3d::Technique::None ? nullptr : &standIn.effect;
    bindDrawFramebuffer(standInTarget(states.target));
    Program& program = programOf(states.program);
    useProgram(program.name);
    const Placement placement = states.program.pretransformed ? placeOn(standIn.target, Anchor::Centre)
                                                              : placeOn(standIn.target, state.viewport);
    setUniforms(program, states.program, state, placement);
    apply(states.pipeline);
    setViewport(placement.box);
    for (uint32_t unit = 0; unit < textureUnitCount; ++unit)
        if (const std::optional<TextureKind>& kind = states.textures.at(unit))
            bindStandIn(unit, *kind);

    const VertexFormat& format = states.vertices;
    const uint32_t stride = std::max(format.extent(), 4u);
    std::vector<uint8_t> vertices(size_t{stride} * 3);
    // A screen position's reciprocal of w.
    constexpr float one = 1;
    const Attribute& position = format.attributes[VertexFormat::Position];
    if (format.pretransformed && position.components == 4)
        for (uint32_t vertex = 0; vertex < 3; ++vertex)
            std::memcpy(vertices.data() + vertex * stride + position.offset + 3 * sizeof(float), &one,
                        sizeof one);
    bindVertices(format, streamBuffer(vertices, GL_ARRAY_BUFFER), 0, stride);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

void drawHeldBack() {
    for (const HeldDraw& held : letGoOfHeldBack())
        if (const auto geometry = geometryOf(held.state, held.call))
            draw(*geometry, held.state, held.call, true);
}

}  // namespace gl

void backendDraw(const d3d::State& state, const d3d::DrawCall& call) {
    if (!gl::start())
        return;
    const gl::TimedWait timed(gl::Wait::Draw);
    if (call.spriteQuads)
        gl::drawSprites(state, call);
    else if (const auto geometry = gl::geometryOf(state, call))
        gl::draw(*geometry, state, call, false);
    if (state.renderTarget->followsWindow)
        gl::sendInParts();
}

void backendRehearseDraws(std::string_view recorded) {
    if (!gl::start())
        return;
    // A recording holds every set that the game draws with only when none were drawn with beforehand.
    if (gl::environmentText("VANTOREL_RECORD_DRAW_STATES"))
        return;
    const int64_t start = os::steadyNanoseconds();
    gl::drawHeldBack();
    const uint32_t before = frameWork.drawStatesMade;
    const std::vector<gl::DrawStates> sets = gl::readDrawStates(recorded);
    for (const gl::DrawStates& states : sets)
        gl::rehearse(states);
    log("graphics: %u of %zu recorded sets of draw states sent to the driver in %.0f ms",
        frameWork.drawStatesMade - before, sets.size(),
        static_cast<double>(os::steadyNanoseconds() - start) / 1e6);
}

void backendClear(const d3d::State& state, std::span<const D3DRECT> areas, uint32_t flags, D3DCOLOR colour,
                  float z) {
    if (!gl::start())
        return;
    const gl::TimedWait timed(gl::Wait::Draw);
    gl::drawHeldBack();
    gl::bindTarget(state);
    const GLbitfield buffers = gl::clearedBuffers(flags, state.depthStencil != nullptr);
    if (state.renderTarget->followsWindow && buffers & GL_DEPTH_BUFFER_BIT)
        gl::noteDepthCleared();
    const gl::Box whole = gl::placeOn(*state.renderTarget, state.viewport).box;
    if (buffers & GL_DEPTH_BUFFER_BIT)
        gl::noteDepthClear(
            state,
            areas.empty() && whole == gl::Box{0, 0, gl::frame.renderSize.width, gl::frame.renderSize.height},
            z);
    if (areas.empty())
        gl::clear(whole, buffers, colour, z);

    const RECT viewport = gl::rectOf(state.viewport);
    for (const D3DRECT& area : areas) {
        const RECT inside{std::max(area.x1, viewport.left), std::max(area.y1, viewport.top),
                          std::min(area.x2, viewport.right), std::min(area.y2, viewport.bottom)};
        if (inside.left < inside.right && inside.top < inside.bottom)
            gl::clear(gl::placeRect(*state.renderTarget, inside), buffers, colour, z);
    }
}

}  // namespace vantorel
