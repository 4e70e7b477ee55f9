#include "client/platform/gl/trimming.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/gl/coverage.h"
#include "client/platform/gl/culling.h"
#include "client/platform/gl/objects.h"

namespace vantorel::gl {
namespace {

/// The stage's alpha is 0 wherever its texture's is: the texture's alpha selected, or multiplied by the
/// other argument's, which lies between 0 and 1, and then perhaps by 2 or 4.
bool alphaFollowsTexture(const StageKey& stage) {
    const auto texture = [](uint8_t argument) { return argument == D3DTA_TEXTURE; };
    if (stage.result == D3DTA_TEMP || stage.texCoordGen != 0 || stage.transformCount != 0 ||
        !stage.hasTexture)
        return false;
    const bool modulates = stage.alphaOp == D3DTOP_MODULATE || stage.alphaOp == D3DTOP_MODULATE2X ||
                           stage.alphaOp == D3DTOP_MODULATE4X;
    return (modulates && (texture(stage.alphaArg1) || texture(stage.alphaArg2))) ||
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
std::optional<OnTarget> trimmableOn(const Geometry& geometry, const d3d::DrawCall& call,
                                    const d3d::State& state, const ProgramKey& key,
                                    const Placement& placement, const Pipeline& pipeline) {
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
    const std::optional<OnTarget> on = trimmableOn(geometry, call, state, key, placement, pipeline);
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

}  // namespace

bool isSprite(const Geometry& geometry, const d3d::DrawCall& call, const StageKey& stage) {
    return call.userVertices && !call.userIndices && geometry.count == 4 && stage.texCoordIndex == 0 &&
           geometry.format.texCoords(0).components >= 2;
}

bool trimmable(const Geometry& geometry, const d3d::DrawCall& call, const d3d::State& state,
               const ProgramKey& key, const Placement& placement, const Pipeline& pipeline) {
    return trimmableOn(geometry, call, state, key, placement, pipeline).has_value();
}

std::optional<std::vector<Box>> trimmedAreas(const Geometry& geometry, const d3d::DrawCall& call,
                                             const d3d::State& state, const ProgramKey& key,
                                             const Placement& placement, const Pipeline& pipeline,
                                             bool reachesWhole) {
    std::optional<std::vector<Box>> areas = changedAreas(geometry, call, state, key, placement, pipeline);
    if (!areas && reachesWhole)
        areas = glowArea(geometry, call, state, key, placement, pipeline);
    if (!areas && reachesWhole)
        areas = runAreas(geometry, call, state, key, placement, pipeline);
    return areas;
}

}  // namespace vantorel::gl
