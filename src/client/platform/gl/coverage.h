#pragma once

// Where a large picture has anything to show. A sprite whose alpha test turns away transparent texels
// leaves the pixels that reach only such texels as they were, so it need only be drawn near the rest.

#include <span>
#include <vector>

#include "client/platform/d3d/pixel_formats.h"
#include "client/platform/gl/layout.h"

namespace vantorel::gl {

/// A grid of squares over a rectangle, some of them marked; the last column and row end with the rectangle.
struct MarkedGrid {
    MarkedGrid() = default;
    MarkedGrid(Size over, int32_t wide, int32_t high)
        : size(over), tileWide(wide), tileHigh(high), columns((over.width + wide - 1) / wide),
          rows((over.height + high - 1) / high),
          marks(static_cast<size_t>(columns) * static_cast<size_t>(rows), false) {}

    bool marked(int32_t column, int32_t row) const { return marks[index(column, row)]; }
    void mark(int32_t column, int32_t row) { marks[index(column, row)] = true; }

    Size size{};
    int32_t tileWide = 0, tileHigh = 0;
    int32_t columns = 0, rows = 0;
    std::vector<bool> marks;

private:
    size_t index(int32_t column, int32_t row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    }
};

/// Squares of a picture's texels, each marked when a texel in it or within `reach` of it is not wholly
/// transparent: a filter that samples inside an unmarked square reads only transparent texels.
struct Coverage : MarkedGrid {
    static constexpr int32_t tile = 64;  ///< Texels along a square's side.
    /// Wider than a bicubic filter, or a bilinear one that blends in the next smaller level.
    static constexpr int32_t reach = 8;
    /// Smaller pictures are not worth marking.
    static constexpr int64_t fewestTexels = 256 * 256;
};

/// Nothing for a picture too small to be worth it.
Coverage coverageOf(std::span<const Rgba> pixels, Size size);

/// Cells of a smaller picture's texels, each marked when a texel in it or within `reach` of it, counted
/// round the picture's edges as a wrapping filter reads them, is not wholly transparent: a bilinear filter at
/// the picture's own size that samples inside an unmarked cell reads only transparent texels.
struct CellMask : MarkedGrid {
    static constexpr int32_t cell = 8;   ///< Texels along a cell's side.
    static constexpr int32_t reach = 2;  ///< The filter's one texel, and one for rounding.
    /// Larger pictures have the squares of `Coverage`.
    static constexpr int64_t mostTexels = 512 * 512;
};

/// Nothing for a picture too large for it.
CellMask cellMaskOf(std::span<const Rgba> pixels, Size size);

/// A texel rectangle: left and top inclusive, right and bottom exclusive.
struct TexelArea {
    int32_t left, top, right, bottom;
    bool operator==(const TexelArea&) const = default;
};

/// Rectangles that hold every marked square of a grid and of which no two overlap, at most two a row of
/// squares: a row is split at its widest gap, and rows alike are joined. Empty when nothing is marked.
std::vector<TexelArea> markedAreas(const MarkedGrid& grid);

/// The texels that a filter reaching `Coverage::reach` texels around its sample can read anything but
/// wholly transparent ones from: the rectangle of the texels that are not, widened by the reach and
/// kept inside the picture. Empty when every texel is transparent.
TexelArea shownTexels(std::span<const Rgba> pixels, Size size);

}  // namespace vantorel::gl
