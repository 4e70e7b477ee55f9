#include "launcher/news_panel.h"

#include "os/text.h"

#include <algorithm>

namespace vantorel::launcher {
namespace {

using namespace dialog;

constexpr Colour blue{26, 79, 180}, trackColour{214, 226, 245};
constexpr TextStyle titleStyle{.font = {15, true}, .colour = blue, .overflow = Overflow::endEllipsis};
constexpr TextStyle headingStyle{.font = {11, true}, .colour = blue, .overflow = Overflow::endEllipsis};
constexpr TextStyle bodyStyle{.font = {11}, .colour = {30, 30, 30}, .overflow = Overflow::endEllipsis};

constexpr std::string_view headingMark = "## ";
constexpr int textLeft = 29, titleTop = 50, titleBottom = 74, linesTop = 78, lineHeight = 14;
constexpr int rightBesidePicture = 271, rightAlone = 500, scrollBarRoom = 6;
constexpr int shownLines = 13, linesPerNotch = 3;
constexpr int trackWidth = 3, trackHeight = 184, shortestThumb = 12;

const TextStyle& styleOf(bool heading) {
    return heading ? headingStyle : bodyStyle;
}

}  // namespace

NewsPanel::NewsPanel() {
    setText("Vantorel Kesra\nLoading news...");
}

void NewsPanel::setText(std::string_view text) {
    const size_t end = text.find('\n');
    title_ = text.substr(0, end);
    body_ = end == text.npos ? std::string_view() : text.substr(end + 1);
    scroll_ = 0;
    layOut();
}

void NewsPanel::setPicture(Picture picture) {
    picture_ = std::move(picture);
    layOut();
}

void NewsPanel::scrollBy(int notches) {
    scroll_ = std::clamp(scroll_ - linesPerNotch * notches, 0, mostScroll());
}

void NewsPanel::layOut() {
    lines_.clear();
    for (std::string_view source : split(body_, '\n')) {
        if (source.ends_with('\r'))
            source.remove_suffix(1);
        const bool heading = source.starts_with(headingMark);
        if (heading)
            source.remove_prefix(headingMark.size());
        for (std::string& text :
             wrapLine(source, styleOf(heading).font, rightEdge() - scrollBarRoom - textLeft))
            lines_.push_back({std::move(text), heading});
    }
    while (!lines_.empty() && lines_.back().text.empty())
        lines_.pop_back();
    scroll_ = std::min(scroll_, mostScroll());
}

int NewsPanel::rightEdge() const {
    return picture_ ? rightBesidePicture : rightAlone;
}

int NewsPanel::mostScroll() const {
    return std::max(int(lines_.size()) - shownLines, 0);
}

std::optional<Rect> NewsPanel::thumb() const {
    if (mostScroll() == 0)
        return std::nullopt;
    const int height = std::max(trackHeight * shownLines / int(lines_.size()), shortestThumb);
    const int top = linesTop + int(int64_t(trackHeight - height) * scroll_ / mostScroll());
    return Rect::at({rightEdge() - trackWidth, top}, trackWidth, height);
}

void NewsPanel::paint(Picture& target) const {
    target.fill(area, white);
    if (picture_)
        target.drawPart(*picture_, area);
    drawText(target, title_, {textLeft, titleTop, rightEdge(), titleBottom}, titleStyle);
    for (int row = 0; row < std::min(shownLines, int(lines_.size())); ++row) {
        const NewsLine& line = lines_[size_t(scroll_ + row)];
        const int top = linesTop + row * lineHeight;
        drawText(target, line.text, {textLeft, top, rightEdge() - scrollBarRoom, top + lineHeight},
                 styleOf(line.heading));
    }
    if (const std::optional<Rect> handle = thumb()) {
        target.fill({handle->left, linesTop, handle->right, linesTop + trackHeight}, trackColour);
        target.fill(*handle, blue);
    }
}

}  // namespace vantorel::launcher
