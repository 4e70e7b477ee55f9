#pragma once

#include "dialog/window.h"

#include <utility>

namespace vantorel::dialog {

/// A message with an OK button, laid over the middle of a window.
class MessageBox {
public:
    MessageBox(const Rect& window, std::string caption, std::string_view text, Icon icon);

    void paint(Picture& target) const;
    void press(Point point) { pressed_ = button_.contains(point); }
    void release(Point point) { answered = std::exchange(pressed_, false) && button_.contains(point); }
    /// Answers whether the box looks different.
    bool track(Point point) {
        return std::exchange(hovered_, button_.contains(point)) != button_.contains(point);
    }

    bool answered = false;

private:
    int textLeft() const;

    std::string caption_;
    std::vector<std::string> lines_;
    Icon icon_;
    Rect area_;
    Rect button_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace vantorel::dialog
