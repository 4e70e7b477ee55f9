#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantorel::larkmoor {

/// A word of a web page, or the part of one that has one look.
struct PageWord {
    /// What parts it from the word before.
    enum class Gap { none, space, line, paragraph };

    std::string text;
    Gap gap = Gap::none;
    bool heading = false;
    std::string link;  ///< A full address, or empty.
};

/// The readable text of an HTML page. `address` is the page's own, which its links may count from.
std::vector<PageWord> readPage(std::string_view html, std::string_view address);

}  // namespace vantorel::larkmoor
