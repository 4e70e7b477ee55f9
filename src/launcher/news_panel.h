#pragma once

#include "dialog/text.h"

namespace vantorel::launcher {

struct NewsLine {
    std::string text;
    bool heading = false;

    bool operator==(const NewsLine&) const = default;
};

/// The news text, wrapped and scrolling, beside the news picture.
class NewsPanel {
public:
    static constexpr dialog::Rect area{15, 40, 514, 270};

    NewsPanel();

    /// The first line is the title.
    void setText(std::string_view text);
    void setPicture(dialog::Picture picture);
    /// Positive notches go towards the start.
    void scrollBy(int notches);
    void paint(dialog::Picture& target) const;

    const std::vector<NewsLine>& lines() const { return lines_; }
    int firstLine() const { return scroll_; }
    /// Empty when all lines fit.
    std::optional<dialog::Rect> thumb() const;

private:
    void layOut();
    int rightEdge() const;
    int mostScroll() const;

    std::string title_;
    std::string body_;
    std::optional<dialog::Picture> picture_;
    std::vector<NewsLine> lines_;
    int scroll_ = 0;
};

}  // namespace vantorel::launcher
