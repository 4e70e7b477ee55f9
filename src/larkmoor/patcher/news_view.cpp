#include "larkmoor/patcher/news_view.h"

#include "os/http.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace vantorel::larkmoor {
namespace {

using namespace dialog;
using Gap = PageWord::Gap;

constexpr Rect textArea = CWebBrowser::area.inset(16, 10);
constexpr int paragraphGap = 7;
constexpr int pixelsPerNotch = 48;
constexpr size_t largestPage = 1 << 20;
constexpr Colour border{180, 210, 255}, bodyInk{30, 30, 30}, headingInk{26, 79, 180}, linkInk{16, 112, 224};
constexpr Colour scrollTrack{214, 226, 245};

constexpr std::string_view noNews = "<h1>News</h1>The news could not be loaded.";

Font fontOf(const PageWord& word) {
    return word.heading ? Font{16, true} : Font{12};
}

int lineHeightOf(const PageWord& word) {
    return fontOf(word).height + 5;
}

std::vector<PageWord> fetchPage(const std::string& address) {
    const os::HttpResponse page =
        os::fetch({.url = address, .agent = "Larkmoor", .longestBody = largestPage});
    return readPage(page.ok() ? std::string_view(page.body) : noNews, address);
}

}  // namespace

void CWebBrowser::CreateInDialog(Window& dialog) {
    control_ =
        os::BrowserControl::create(dialog.systemWindow(), area.left, area.top, area.width(), area.height());
    if (!control_)
        std::fprintf(stderr, "Larkmoor: the system has no web browser control; the news is shown as text\n");
}

void CWebBrowser::ShowWindow(bool shown) {
    if (control_)
        control_->show(shown);
}

void CWebBrowser::Navigate(const std::string& address, Window& window) {
    if (control_) {
        if (!address.empty())
            control_->navigate(address);
        return;
    }
    if (address.empty())
        return layOut({});
    std::thread([this, address, &window, mailbox = window.mailbox()] {
        mailbox.post([this, &window, words = fetchPage(address)] {
            layOut(words);
            window.repaint();
        });
    }).detach();
}

void CWebBrowser::layOut(std::vector<PageWord> words) {
    words_.clear();
    scroll_ = 0;
    for (PageWord& word : words) {
        const int width = textWidth(word.text, fontOf(word));
        Point corner;
        if (!words_.empty()) {
            const Rect& last = words_.back().place;
            corner = {last.right + (word.gap == Gap::space ? textWidth(" ", fontOf(word)) : 0), last.top};
            if (word.gap >= Gap::line || (word.gap == Gap::space && corner.x + width > textArea.width()))
                corner = {0, last.bottom + (word.gap == Gap::paragraph ? paragraphGap : 0)};
            else if (!word.link.empty() && word.link == words_.back().word.link)
                words_.back().place.right = corner.x;
        }
        const Rect place = Rect::at(corner, width, lineHeightOf(word));
        words_.push_back({std::move(word), place});
    }
}

int CWebBrowser::pageHeight() const {
    return std::max(words_.empty() ? 0 : words_.back().place.bottom, textArea.height());
}

Rect CWebBrowser::onScreen(const Rect& place) const {
    return Rect::at({textArea.left + place.left, textArea.top + place.top - scroll_}, place.width(),
                    place.height());
}

void CWebBrowser::scroll(int notches) {
    if (control_)
        return;
    scroll_ = std::clamp(scroll_ - notches * pixelsPerNotch, 0, pageHeight() - textArea.height());
}

std::string CWebBrowser::linkAt(Point point) const {
    if (!control_ && area.contains(point))
        for (const auto& [word, place] : words_)
            if (onScreen(place).contains(point))
                return word.link;
    return {};
}

void CWebBrowser::paint(Picture& target) const {
    if (control_)
        return;
    // A picture of its own cuts off the lines that are scrolled half out.
    Picture pane(area.width(), area.height(), white);
    for (const auto& [word, place] : words_) {
        const Rect shown = onScreen(place);
        if (shown.bottom < area.top || shown.top > area.bottom)
            continue;
        const Rect line =
            Rect::at({shown.left - area.left, shown.top - area.top}, shown.width(), shown.height());
        const Colour ink = !word.link.empty() ? linkInk : word.heading ? headingInk : bodyInk;
        drawText(pane, word.text, {line.left, line.top, pane.width, line.bottom}, {fontOf(word), ink});
        if (!word.link.empty())
            pane.fill({line.left, line.bottom - 4, line.right, line.bottom - 3}, ink);
    }
    target.draw(pane, area.corner());
    target.frame(area, border);
    if (pageHeight() > textArea.height())
        paintScrollBar(target);
}

void CWebBrowser::paintScrollBar(Picture& target) const {
    const Rect track{area.right - 8, textArea.top, area.right - 5, textArea.bottom};
    const int length = std::max(track.height() * track.height() / pageHeight(), 12);
    const int top = track.top + (track.height() - length) * scroll_ / (pageHeight() - track.height());
    target.fill(track, scrollTrack);
    target.fill({track.left, top, track.right, top + length}, headingInk);
}

}  // namespace vantorel::larkmoor
