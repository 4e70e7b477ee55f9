#include "launcher/news_panel.h"

#include "launcher/layout.h"
#include "launcher/painting.h"
#include "launcher/system_backend.h"
#include "launcher/window_globals.h"

#include <algorithm>

namespace vantorel::launcher {
namespace {

using dialog::Rect;

constexpr os::COLORREF blue = os::RGB(26, 79, 180), ink = os::RGB(30, 30, 30), white = os::RGB(255, 255, 255),
                       trackColour = os::RGB(214, 226, 245);
constexpr std::u16string_view headingMark = u"## ";
constexpr int textLeft = 29, titleTop = 50, titleBottom = 74, linesTop = 78, lineHeight = 14;
constexpr int rightBesidePicture = 271, rightAlone = 500, scrollBarRoom = 6, wrapRoom = 35;
constexpr int pictureWidth = 499, pictureHeight = 230;
constexpr int shownLines = 13, linesPerNotch = 3;
constexpr int trackWidth = 3, trackHeight = 184, shortestThumb = 12;

os::HFONT font_of(bool heading) {
    return heading ? window_globals.font_bold : window_globals.font_normal;
}

int right_edge() {
    return window_globals.news_bitmap ? rightBesidePicture : rightAlone;
}

int32_t text_width(os::HDC context, std::u16string_view text) {
    os::SIZE size{};
    os::GetTextExtentPoint32W(context, text.data(), int32_t(text.size()), &size);
    return size.cx;
}

/// Splits at every separator; the text after the last one is a part too.
std::vector<std::u16string_view> split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> parts;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        parts.push_back(text.substr(0, end));
    parts.push_back(text);
    return parts;
}

}  // namespace

void news_panel::set_text(std::string_view text) {
    const std::u16string wide = utf8_to_wide(text);
    const size_t end = wide.find(u'\n');
    window_globals.news_title = wide.substr(0, end);
    window_globals.news_body = end == wide.npos ? std::u16string() : wide.substr(end + 1);
    window_globals.news_scroll = 0;
}

void news_panel::set_picture(os::HBITMAP picture) {
    if (window_globals.news_bitmap)
        os::DeleteObject(window_globals.news_bitmap);
    window_globals.news_bitmap = picture;
}

void news_panel::scroll_by(int notches) {
    window_globals.news_scroll =
        std::clamp(window_globals.news_scroll - linesPerNotch * notches, 0, window_globals.news_max_scroll);
}

std::vector<news_line> news_panel::lines(os::HDC context) {
    const int32_t wrap_width = right_edge() - wrapRoom;
    std::vector<news_line> news_lines;
    for (std::u16string_view source : split(window_globals.news_body, u'\n')) {
        if (source.ends_with(u'\r'))
            source.remove_suffix(1);
        const bool heading = source.starts_with(headingMark);
        if (heading)
            source.remove_prefix(headingMark.size());
        os::SelectObject(context, font_of(heading));
        std::u16string current;
        for (const std::u16string_view word : split(source, u' ')) {
            std::u16string candidate =
                current.empty() ? std::u16string(word) : current + u" " + std::u16string(word);
            if (!current.empty() && text_width(context, candidate) > wrap_width) {
                news_lines.push_back({std::move(current), heading});
                current = word;
            } else {
                current = std::move(candidate);
            }
        }
        news_lines.push_back({std::move(current), heading});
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

void news_panel::paint(os::HDC context) {
    fill(context, area, white);
    if (window_globals.news_bitmap) {
        const os::HDC source = os::CreateCompatibleDC(context);
        const os::HGDIOBJ before = os::SelectObject(source, window_globals.news_bitmap);
        os::BitBlt(context, area.left, area.top, pictureWidth, pictureHeight, source, 0, 0, os::SRCCOPY);
        os::SelectObject(source, before);
        os::DeleteDC(source);
    }
    const int right = right_edge();
    draw_text(context, window_globals.news_title, {textLeft, titleTop, right, titleBottom},
              window_globals.font_title, blue, os::DT_SINGLELINE | os::DT_END_ELLIPSIS);
    const std::vector<news_line> news_lines = lines(context);
    const int count = int(news_lines.size());
    window_globals.news_max_scroll = std::max(count - shownLines, 0);
    window_globals.news_scroll = std::clamp(window_globals.news_scroll, 0, window_globals.news_max_scroll);
    for (int row = 0; row < shownLines && window_globals.news_scroll + row < count; ++row) {
        const news_line& line = news_lines[size_t(window_globals.news_scroll + row)];
        const int top = linesTop + row * lineHeight;
        draw_text(context, line.text, {textLeft, top, right - scrollBarRoom, top + lineHeight},
                  font_of(line.heading), line.heading ? blue : ink,
                  os::DT_SINGLELINE | os::DT_NOPREFIX | os::DT_END_ELLIPSIS);
    }
    if (const std::optional<Rect> handle = thumb(count)) {
        fill(context, {handle->left, linesTop, handle->right, linesTop + trackHeight}, trackColour);
        fill(context, *handle, blue);
    }
}

}  // namespace vantorel::launcher
