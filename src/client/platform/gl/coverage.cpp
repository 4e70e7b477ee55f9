/*
 * Finds the parts of a picture whose alpha is not zero and describes them as marked grids or
 * rectangles. coverageOf and cellMaskOf mark the squares near each such texel, markedAreas turns a
 * grid into rectangles, and shownTexels gives a single rectangle straight from the pixels. The
 * functions keep no state between calls. Pixels that do not match the size give an empty grid, but
 * the whole picture from shownTexels.
 */
#include "client/platform/gl/coverage.h"

#include <algorithm>
#include <array>

namespace vantorel::gl {
namespace {

struct Span {
    int32_t first, end;  ///< Of columns; `end` is past the last.
    bool operator==(const Span&) const = default;
};

// Guards the row indexing below, which trusts that width times height texels are there.
bool fits(std::span<const Rgba> pixels, Size size) {
    return pixels.size() == static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
}

/// The marked columns of a row, as up to two spans around its widest gap.
std::vector<Span> spansOf(const MarkedGrid& grid, int32_t row) {
    // Only gaps between two marked columns count, and the leftmost of equal ones wins. With
    // columns 0, 3 and 5 marked, the gap 1 to 3 beats the gap 4 to 5, giving the spans 0 to 1 and
    // 3 to 6.
    int32_t first = -1, last = -1, gapStart = 0, gapEnd = 0;
    for (int32_t column = 0, run = 0; column < grid.columns; ++column) {
        if (!grid.marked(column, row)) {
            ++run;
            continue;
        }
        if (first < 0)
            first = column;
        else if (run > gapEnd - gapStart)
            gapStart = column - run, gapEnd = column;
        last = column;
        run = 0;
    }
    if (first < 0)
        return {};
    if (gapEnd == gapStart)
        return {{first, last + 1}};
    return {{first, gapStart}, {gapEnd, last + 1}};
}

}  // namespace

Coverage coverageOf(std::span<const Rgba> pixels, Size size) {
    // The product is taken in 64 bits so that large sides cannot overflow it.
    if (int64_t{size.width} * size.height < Coverage::fewestTexels || !fits(pixels, size))
        return {};
    Coverage coverage{{size, Coverage::tile, Coverage::tile}};
    // First and last square, both inclusive, within reach of a texel, clamped to the grid. Texel
    // 60 reaches 52 to 68 and so squares 0 and 1; texel 30 stays in square 0.
    const auto tilesNear = [](int32_t texel, int32_t count) {
        return std::pair{std::max(0, texel - Coverage::reach) / Coverage::tile,
                         std::min(count - 1, (texel + Coverage::reach) / Coverage::tile)};
    };
    for (int32_t y = 0; y < size.height; ++y) {
        const Rgba* line = &pixels[static_cast<size_t>(y) * static_cast<size_t>(size.width)];
        const auto [top, bottom] = tilesNear(y, coverage.rows);
        for (int32_t x = 0; x < size.width; ++x) {
            if (line[x].a == 0)
                continue;
            const auto [left, right] = tilesNear(x, coverage.columns);
            for (int32_t row = top; row <= bottom; ++row)
                for (int32_t column = left; column <= right; ++column)
                    coverage.mark(column, row);
        }
    }
    return coverage;
}

CellMask cellMaskOf(std::span<const Rgba> pixels, Size size) {
    if (size.width <= 0 || size.height <= 0 || int64_t{size.width} * size.height > CellMask::mostTexels ||
        !fits(pixels, size))
        return {};
    CellMask mask{{size, CellMask::cell, CellMask::cell}};
    // The cells that the texels within reach of one lie in, round the edge where it wraps.
    const auto cellsNear = [](int32_t texel, int32_t count) {
        std::array<int32_t, 3> cells{};
        size_t found = 0;
        for (const int32_t near : {texel - CellMask::reach, texel, texel + CellMask::reach}) {
            // The remainder of a negative number is negative in C++, hence the second one. In a
            // width of 32, texel 0 looks at -2, which wraps to 30 in cell 3.
            const int32_t cell = ((near % count + count) % count) / CellMask::cell;
            // Near texels often share a cell, which is then listed once.
            if (std::find(cells.begin(), cells.begin() + found, cell) == cells.begin() + found)
                cells[found++] = cell;
        }
        return std::pair{cells, found};
    };
    static_assert(2 * CellMask::reach < CellMask::cell, "the texels within reach span at most two cells");
    for (int32_t y = 0; y < size.height; ++y) {
        const Rgba* line = &pixels[static_cast<size_t>(y) * static_cast<size_t>(size.width)];
        const auto [rows, rowCount] = cellsNear(y, size.height);
        for (int32_t x = 0; x < size.width; ++x) {
            if (line[x].a == 0)
                continue;
            const auto [columns, columnCount] = cellsNear(x, size.width);
            for (size_t row = 0; row < rowCount; ++row)
                for (size_t column = 0; column < columnCount; ++column)
                    mask.mark(columns[column], rows[row]);
        }
    }
    return mask;
}

std::vector<TexelArea> markedAreas(const MarkedGrid& grid) {
    std::vector<TexelArea> areas;
    std::vector<Span> above;
    size_t aboveFrom = 0;  ///< Where the areas of the row above begin.
    for (int32_t row = 0; row < grid.rows; ++row) {
        const std::vector<Span> spans = spansOf(grid, row);
        const int32_t top = row * grid.tileHigh;
        const int32_t bottom = std::min(top + grid.tileHigh, grid.size.height);
        // A row with the same spans as the one above stretches that row's rectangles downwards
        // instead of adding new ones. aboveFrom stays put, so a third such row stretches them
        // again.
        if (!spans.empty() && spans == above) {
            for (size_t i = aboveFrom; i < areas.size(); ++i)
                areas[i].bottom = bottom;
            continue;
        }
        aboveFrom = areas.size();
        for (const Span& span : spans)
            areas.push_back({span.first * grid.tileWide, top,
                             std::min(span.end * grid.tileWide, grid.size.width), bottom});
        // An empty row is stored too, so that equal rows on either side of it are not joined
        // across it.
        above = spans;
    }
    return areas;
}

TexelArea shownTexels(std::span<const Rgba> pixels, Size size) {
    // Starts inside out, so that the first texel found sets all four sides; if none is found, left
    // stays at or beyond right.
    TexelArea drawn{size.width, size.height, 0, 0};
    if (!fits(pixels, size))
        return {0, 0, size.width, size.height};
    for (int32_t y = 0; y < size.height; ++y) {
        const Rgba* line = &pixels[static_cast<size_t>(y) * static_cast<size_t>(size.width)];
        for (int32_t x = 0; x < size.width; ++x)
            if (line[x].a != 0)
                drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + 1),
                         std::max(drawn.bottom, y + 1)};
    }
    if (drawn.left >= drawn.right)
        return {};
    // A lone texel at 20, 3 in a picture of 64 by 64 gives left 12, top 0, right 29 and bottom 12.
    return {std::max(0, drawn.left - Coverage::reach), std::max(0, drawn.top - Coverage::reach),
            std::min(size.width, drawn.right + Coverage::reach),
            std::min(size.height, drawn.bottom + Coverage::reach)};
}

}  // namespace vantorel::gl
