#pragma once

#include "dialog/text.h"

namespace vantorel::launcher {

struct news_line {
    std::string text;
    bool heading = false;

    bool operator==(const news_line&) const = default;
};

/// The news text, wrapped and scrolling, beside the news picture.
class news_panel {
public:
    static constexpr dialog::Rect area{15, 40, 514, 270};

    news_panel();

    /// The first line is the title.
    void set_text(std::string_view text);
    void set_picture(dialog::Picture picture);
    /// Positive notches go towards the start.
    void scroll_by(int notches);
    void paint(dialog::Picture& target) const;

    const std::vector<news_line>& lines() const { return news_lines; }
    int first_line() const { return news_scroll; }
    /// Empty when all lines fit.
    std::optional<dialog::Rect> thumb() const;

private:
    void lay_out();
    int right_edge() const;
    int news_max_scroll() const;

    std::string news_title;
    std::string news_body;
    std::optional<dialog::Picture> news_bitmap;
    std::vector<news_line> news_lines;
    int news_scroll = 0;
};

}  // namespace vantorel::launcher
