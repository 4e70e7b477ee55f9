/*
 * Checks text layout, measuring and decoding against fixed digit and space advances, so the
 * expected widths can be summed by hand. Text is laid out into a list of lines, and that list is
 * then measured within an area. The last test measures through the GDI calls and expects the same
 * advances.
 */
#include <gmock/gmock.h>

#include "client/platform/d3d/gdi.h"
#include "client/platform/d3d/text_layout.h"

namespace vantorel {
namespace {

// At 20 pixels every digit advances 10 and a space 5.
constexpr int32_t height = 20;

TEST(TextLayout, BreaksLines) {
    // A line may fill the width exactly: "123 456" takes 30 + 5 + 30 = 65, so it breaks only at
    // 64. Width 3 still gets one digit a line; width 0 breaks nothing.
    const struct {
        std::u32string_view text;
        int32_t width;
        uint32_t format;
        std::vector<std::u32string_view> lines;
    } cases[] = {
        {U"", 50, DT_WORDBREAK, {U""}},
        {U"12\r\n\n34\n", 5, 0, {U"12", U"", U"34", U""}},
        {U"12\n34", 5, DT_SINGLELINE | DT_WORDBREAK, {U"12\n34"}},
        {U"123 456", 65, DT_WORDBREAK, {U"123 456"}},
        {U"123 456", 64, DT_WORDBREAK, {U"123", U"456"}},
        {U"123   456 ", 30, DT_WORDBREAK, {U"123", U"456"}},
        {U" 12345", 25, DT_WORDBREAK, {U" 12", U"34", U"5"}},
        {U"12", 3, DT_WORDBREAK, {U"1", U"2"}},
        {U"12 34", 0, DT_WORDBREAK, {U"12 34"}},
    };
    std::vector<d3d::TextLine> lines;
    for (const auto& example : cases) {
        d3d::layOutText(example.text, d3d::metrics(height), {0, 0, example.width, 100}, example.format,
                        lines);
        EXPECT_TRUE(std::ranges::equal(lines, example.lines, {}, &d3d::TextLine::text))
            << "case " << &example - cases;
    }
}

TEST(TextLayout, MeasuresAroundTheWidestLine) {
    const RECT area{10, 5, 210, 500};
    std::vector<d3d::TextLine> lines;
    d3d::layOutText(U"1\n12345", d3d::metrics(height), area, 0, lines);
    EXPECT_EQ(d3d::measuredArea(lines, 40, area, DT_LEFT), (RECT{10, 5, 60, 45}));
    // The widest line is 50, so centred it starts at 10 + (200 - 50) / 2 = 85.
    EXPECT_EQ(d3d::measuredArea(lines, 40, area, DT_CENTER | DT_VCENTER), (RECT{85, 5, 135, 45}));
    EXPECT_EQ(d3d::measuredArea(lines, 40, area, DT_RIGHT), (RECT{160, 5, 210, 45}));
}

TEST(TextLayout, OneBadByteMakesTheWholeTextWindows1252) {
    std::u32string characters;
    d3d::decode("\xc3\xbc\x81\x99", -1, characters);
    EXPECT_EQ(characters, U"Ã¼\u0081™");
    // Two bytes stop short of 0x81, leaving valid UTF-8.
    d3d::decode("\xc3\xbc\x81\x99", 2, characters);
    EXPECT_EQ(characters, U"ü");
}

TEST(Gdi, MeasuresAtTheHeightOfTheLastFontSelected) {
    const HDC context = GetDC(HWND::none);
    LOGFONTW font{};
    font.lfHeight = -height;
    const HGDIOBJ previous = SelectObject(context, CreateFontIndirectW(font));
    SelectObject(context, previous);
    SIZE size{};
    // Only "12 3" is measured: 10 + 10 + 5 + 10 = 35.
    GetTextExtentPoint32A(context, "12 345", 4, size);
    EXPECT_EQ(size.cx, 35);
    EXPECT_EQ(size.cy, height);
}

}  // namespace
}  // namespace vantorel
