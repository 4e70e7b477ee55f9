#pragma once

#include "dialog/picture.h"
#include "os/user_interface.h"

#include <optional>
#include <string>
#include <vector>

namespace vantorel::launcher {

struct news_line {
    std::u16string text;
    bool heading = false;

    bool operator==(const news_line&) const = default;
};

/// The news text, wrapped and scrolling, beside the news picture. What it shows is `window_globals`'s
/// `news_title`, `news_body`, `news_bitmap` and `news_scroll`; it lays the lines out anew at every paint.
class news_panel {
public:
    static constexpr dialog::Rect area{15, 40, 514, 270};

    /// From UTF-8. The first line is the title; the scroll goes back to the start.
    static void set_text(std::string_view text);
    /// Takes the picture, and deletes the one it replaces.
    static void set_picture(os::HBITMAP picture);
    /// Positive notches go towards the start; nothing moves while the lines of the last paint all fit.
    static void scroll_by(int notches);
    /// Also sets `news_max_scroll`, and brings `news_scroll` within it.
    static void paint(os::HDC context);

    /// Measured with the fonts of `window_globals` in that context.
    static std::vector<news_line> lines(os::HDC context);
    static int first_line();
    /// Empty when all lines fit.
    static std::optional<dialog::Rect> thumb(int line_count);
};

}  // namespace vantorel::launcher
