#pragma once

#include "dialog/window.h"
#include "larkmoor/patcher/page_text.h"

namespace vantorel::larkmoor {

/// The middle of the dialog: the text of the news page, with its links.
class CWebBrowser {
public:
    static constexpr dialog::Rect area = dialog::Rect::at({15, 40}, 500, 230);

    /// Loads the page in the background and repaints the window, which must own this view. An empty address
    /// asks nobody and leaves the view empty.
    void Navigate(const std::string& address, dialog::Window& window);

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

    std::vector<PlacedWord> words_;
    int scroll_ = 0;  ///< In pixels.
};

}  // namespace vantorel::larkmoor
