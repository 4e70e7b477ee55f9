#pragma once

#include "dialog/window.h"
#include "larkmoor/patcher/page_text.h"
#include "os/browser_control.h"

namespace vantorel::larkmoor {

/// The middle of the dialog: the news page in the system's web browser control or, where the system has
/// none, the page's text with its links.
class CWebBrowser {
public:
    static constexpr dialog::Rect area = dialog::Rect::at({15, 40}, 500, 230);

    /// Puts the browser control into the window, which must own this view.
    void CreateInDialog(dialog::Window& dialog);
    /// Loads the page in the background and repaints the window. An empty address asks nobody and leaves the
    /// view empty.
    void Navigate(const std::string& address, dialog::Window& window);
    /// The control lies over the window's picture, so it makes way for a message box.
    void ShowWindow(bool shown);
    bool hasBrowserControl() const { return control_ != nullptr; }

    void paint(dialog::Picture& target) const;
    void scroll(int notches);
    /// Empty where there is none.
    std::string linkAt(dialog::Point point) const;

private:
    struct PlacedWord {
        PageWord word;
        dialog::Rect place;  ///< On the whole page.
    };

    void layOut(std::vector<PageWord> words);
    int pageHeight() const;
    dialog::Rect onScreen(const dialog::Rect& place) const;
    void paintScrollBar(dialog::Picture& target) const;

    std::unique_ptr<os::BrowserControl> control_;
    std::vector<PlacedWord> words_;
    int scroll_ = 0;  ///< In pixels.
};

}  // namespace vantorel::larkmoor
