/*
 * Builds pictures of known alpha, then checks which 64-texel squares coverageOf marks and which
 * rectangles markedAreas makes of those marks. The marks are compared as rows of text, so a
 * failure prints both maps.
 */
#include "client/platform/gl/coverage.h"

#include <gmock/gmock.h>

namespace vantorel::gl {
namespace {

constexpr Size pictureSize{512, 256};  // 8 x 4 squares.

/// A transparent picture with one visible texel at each point.
Coverage coverageWith(std::initializer_list<std::pair<int32_t, int32_t>> visible) {
    std::vector<Rgba> pixels(static_cast<size_t>(pictureSize.width) * pictureSize.height,
                             Rgba{255, 255, 255, 0});
    // Alpha 1 is the least above zero, and it must already count as visible.
    for (const auto& [x, y] : visible)
        pixels[static_cast<size_t>(y) * pictureSize.width + static_cast<size_t>(x)].a = 1;
    return coverageOf(pixels, pictureSize);
}

std::string marksOf(const Coverage& coverage) {
    std::string rows;
    for (int32_t row = 0; row < coverage.rows; ++row) {
        for (int32_t column = 0; column < coverage.columns; ++column)
            rows += coverage.marked(column, row) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST(Coverage, ASquareIsMarkedWhenAVisibleTexelIsWithinReach) {
    // Square 1 starts at texel 64. A texel at 64 + reach - 1 on both axes also marks the squares
    // before it, the diagonal one included; at 64 + reach, column 0 stays unmarked.
    const struct {
        std::pair<int32_t, int32_t> texel;
        const char* marks;
    } cases[] = {
        {{100, 100}, "........\n.#......\n........\n........\n"},
        // Within reach of the squares on its left and above.
        {{64 + Coverage::reach - 1, 64 + Coverage::reach - 1}, "##......\n##......\n........\n........\n"},
        {{64 + Coverage::reach, 100}, "........\n.#......\n........\n........\n"},
        {{511, 255}, "........\n........\n........\n.......#\n"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(marksOf(coverageWith({example.texel})), example.marks)
            << "texel " << example.texel.first << ", " << example.texel.second;
}

TEST(Coverage, SmallPicturesAreNotMarked) {
    // Opaque throughout, so empty marks come from the size and not the alpha.
    const std::vector<Rgba> pixels(128 * 128, Rgba{0, 0, 0, 255});
    EXPECT_TRUE(coverageOf(pixels, {128, 128}).marks.empty());
    EXPECT_TRUE(coverageOf(pixels, pictureSize).marks.empty()) << "too few pixels for the size";
}

TEST(Coverage, AreasSplitEachRowAtItsWidestGapAndJoinRowsAlike) {
    // Rows 0 and 1: squares 0, 2 and 7, so the gap after 2 is the widest. Row 2: nothing. Row 3: square 4.
    const Coverage coverage =
        coverageWith({{20, 20}, {150, 20}, {490, 20}, {20, 90}, {150, 90}, {490, 90}, {300, 220}});
    // Squares 0 to 2 become one span, 0 to 3 * 64 = 192, taking in unmarked square 1; square 7
    // starts at 448. Rows 0 and 1 have equal spans, so their areas reach down to 128.
    EXPECT_THAT(markedAreas(coverage),
                testing::ElementsAre(TexelArea{0, 0, 192, 128}, TexelArea{448, 0, 512, 128},
                                     TexelArea{256, 192, 320, 256}));
    EXPECT_TRUE(markedAreas(coverageWith({})).empty());
    EXPECT_THAT(markedAreas(coverageWith({{300, 100}, {301, 101}})),
                testing::ElementsAre(TexelArea{256, 64, 320, 128}));
}

}  // namespace
}  // namespace vantorel::gl
