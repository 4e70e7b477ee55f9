#include "launcher/news_panel.h"

#include "launcher/layout.h"
#include "launcher/system_backend.h"
#include "launcher/window_globals.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::launcher {
namespace {

using namespace dialog;

constexpr Colour blue{26, 79, 180}, trackColour{214, 226, 245};
constexpr TextStyle titleStyle{.font = layout::font_title, .colour = blue, .overflow = Overflow::endEllipsis};
constexpr TextStyle headingStyle{
    .font = layout::font_bold, .colour = blue, .overflow = Overflow::endEllipsis};
constexpr TextStyle bodyStyle{
    .font = layout::font_normal, .colour = {30, 30, 30}, .overflow = Overflow::endEllipsis};

constexpr std::string_view headingMark = "## ";
constexpr int textLeft = 29, titleTop = 50, titleBottom = 74, linesTop = 78, lineHeight = 14;
constexpr int rightBesidePicture = 271, rightAlone = 500, scrollBarRoom = 6;
constexpr int pictureWidth = 499, pictureHeight = 230;
constexpr int shownLines = 13, linesPerNotch = 3;
constexpr int trackWidth = 3, trackHeight = 184, shortestThumb = 12;

const TextStyle& styleOf(bool heading) {
    return heading ? headingStyle : bodyStyle;
}

int right_edge() {
    return window_globals.news_bitmap ? rightBesidePicture : rightAlone;
}

}  // namespace

void news_panel::set_text(std::string_view text) {
    const std::u16string wide = utf8_to_wide(text);
    const size_t end = wide.find(u'\n');
    window_globals.news_title = wide.substr(0, end);
    window_globals.news_body = end == wide.npos ? std::u16string() : wide.substr(end + 1);
    window_globals.news_scroll = 0;
}

void news_panel::set_picture(Picture picture) {
    window_globals.news_bitmap = std::move(picture);
}

void news_panel::scroll_by(int notches) {
    window_globals.news_scroll =
        std::clamp(window_globals.news_scroll - linesPerNotch * notches, 0, window_globals.news_max_scroll);
}

std::vector<news_line> news_panel::lines() {
    std::vector<news_line> news_lines;
    const std::string body = wide_to_utf8(window_globals.news_body);
    for (std::string_view source : split(body, '\n')) {
        if (source.ends_with('\r'))
            source.remove_suffix(1);
        const bool heading = source.starts_with(headingMark);
        if (heading)
            source.remove_prefix(headingMark.size());
        for (std::string& text :
             wrapLine(source, styleOf(heading).font, right_edge() - scrollBarRoom - textLeft))
            news_lines.push_back({std::move(text), heading});
    }
    while (!news_lines.empty() && news_lines.back().text.empty())
        news_lines.pop_back();
    return news_lines;
}

int news_panel::first_line() {
    return window_globals.news_scroll;
}

std::optional<Rect> news_panel::thumb(int line_count) {
    if (window_globals.news_max_scroll <= 0)
        return std::nullopt;
    const int height = std::max(trackHeight * shownLines / line_count, shortestThumb);
    const int top =
        linesTop + (trackHeight - height) * window_globals.news_scroll / window_globals.news_max_scroll;
    return Rect::at({right_edge() - trackWidth, top}, trackWidth, height);
}

void news_panel::paint(Picture& target) {
    target.fill(area, white);
    if (window_globals.news_bitmap)
        target.drawPart(*window_globals.news_bitmap, Rect::at(area.corner(), pictureWidth, pictureHeight));
    const int right = right_edge();
    drawText(target, wide_to_utf8(window_globals.news_title), {textLeft, titleTop, right, titleBottom},
             titleStyle);
    const std::vector<news_line> news_lines = lines();
    const int count = int(news_lines.size());
    window_globals.news_max_scroll = std::max(count - shownLines, 0);
    window_globals.news_scroll = std::clamp(window_globals.news_scroll, 0, window_globals.news_max_scroll);
    for (int row = 0; row < shownLines && window_globals.news_scroll + row < count; ++row) {
        const news_line& line = news_lines[size_t(window_globals.news_scroll + row)];
        const int top = linesTop + row * lineHeight;
        drawText(target, line.text, {textLeft, top, right - scrollBarRoom, top + lineHeight},
                 styleOf(line.heading));
    }
    if (const std::optional<Rect> handle = thumb(count)) {
        target.fill({handle->left, linesTop, handle->right, linesTop + trackHeight}, trackColour);
        target.fill(*handle, blue);
    }
}

}  // namespace vantorel::launcher
