#include "launcher/news_panel.h"

#include "launcher/layout.h"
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
constexpr int shownLines = 13, linesPerNotch = 3;
constexpr int trackWidth = 3, trackHeight = 184, shortestThumb = 12;

const TextStyle& styleOf(bool heading) {
    return heading ? headingStyle : bodyStyle;
}

}  // namespace

news_panel::news_panel() {
    set_text("Vantorel Kesra\nLoading news...");
}

void news_panel::set_text(std::string_view text) {
    const size_t end = text.find('\n');
    news_title = text.substr(0, end);
    news_body = end == text.npos ? std::string_view() : text.substr(end + 1);
    news_scroll = 0;
    lay_out();
}

void news_panel::set_picture(Picture picture) {
    news_bitmap = std::move(picture);
    lay_out();
}

void news_panel::scroll_by(int notches) {
    news_scroll = std::clamp(news_scroll - linesPerNotch * notches, 0, news_max_scroll());
}

void news_panel::lay_out() {
    news_lines.clear();
    for (std::string_view source : split(news_body, '\n')) {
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
    news_scroll = std::min(news_scroll, news_max_scroll());
}

int news_panel::right_edge() const {
    return news_bitmap ? rightBesidePicture : rightAlone;
}

int news_panel::news_max_scroll() const {
    return std::max(int(news_lines.size()) - shownLines, 0);
}

std::optional<Rect> news_panel::thumb() const {
    if (news_max_scroll() == 0)
        return std::nullopt;
    const int height = std::max(trackHeight * shownLines / int(news_lines.size()), shortestThumb);
    const int top = linesTop + int(int64_t(trackHeight - height) * news_scroll / news_max_scroll());
    return Rect::at({right_edge() - trackWidth, top}, trackWidth, height);
}

void news_panel::paint(Picture& target) const {
    target.fill(area, white);
    if (news_bitmap)
        target.drawPart(*news_bitmap, area);
    drawText(target, news_title, {textLeft, titleTop, right_edge(), titleBottom}, titleStyle);
    for (int row = 0; row < std::min(shownLines, int(news_lines.size())); ++row) {
        const news_line& line = news_lines[size_t(news_scroll + row)];
        const int top = linesTop + row * lineHeight;
        drawText(target, line.text, {textLeft, top, right_edge() - scrollBarRoom, top + lineHeight},
                 styleOf(line.heading));
    }
    if (const std::optional<Rect> handle = thumb()) {
        target.fill({handle->left, linesTop, handle->right, linesTop + trackHeight}, trackColour);
        target.fill(*handle, blue);
    }
}

}  // namespace vantorel::launcher
