#include "larkmoor/patcher/page_text.h"

#include "os/text.h"

#include <algorithm>
#include <charconv>

namespace vantorel::larkmoor {
namespace {

using Gap = PageWord::Gap;

constexpr std::string_view blanks = " \t\r\n";
constexpr size_t longestLink = 2048;
constexpr size_t mostWords = 5000;
constexpr std::string_view unseenElements[] = {"script", "style", "title"};
constexpr std::pair<std::string_view, Gap> gapsOfTags[] = {
    {"p", Gap::paragraph},  {"ul", Gap::paragraph}, {"ol", Gap::paragraph}, {"table", Gap::paragraph},
    {"hr", Gap::paragraph}, {"br", Gap::line},      {"div", Gap::line},     {"li", Gap::line},
    {"tr", Gap::line},      {"td", Gap::space},     {"th", Gap::space},
};
constexpr std::pair<std::string_view, char16_t> namedCharacters[] = {
    {"amp", u'&'},  {"lt", u'<'},   {"gt", u'>'},    {"quot", u'"'},   {"apos", u'\''},  {"nbsp", u' '},
    {"copy", u'©'}, {"euro", u'€'}, {"ndash", u'–'}, {"mdash", u'—'},  {"rsquo", u'’'},  {"auml", u'ä'},
    {"ouml", u'ö'}, {"uuml", u'ü'}, {"szlig", u'ß'}, {"agrave", u'à'}, {"egrave", u'è'}, {"eacute", u'é'},
};

/// Of "amp", "#38" or "#x26"; 0 for an unknown one.
char16_t characterNamed(std::string_view name) {
    for (const auto& [known, character] : namedCharacters)
        if (name == known)
            return character;
    uint16_t code = 0;
    if (name.starts_with("#x"))
        std::from_chars(name.data() + 2, name.data() + name.size(), code, 16);
    else if (name.starts_with('#'))
        std::from_chars(name.data() + 1, name.data() + name.size(), code);
    return code;
}

std::string decoded(std::string_view text) {
    constexpr size_t longestEntity = 10;
    std::string plain;
    while (!text.empty()) {
        const size_t end = text.starts_with('&') ? text.substr(0, longestEntity).find(';') : text.npos;
        const char16_t character = end == text.npos ? 0 : characterNamed(text.substr(1, end - 1));
        plain += character ? toUtf8({&character, 1}) : std::string(1, text.front());
        text.remove_prefix(character ? end + 1 : 1);
    }
    return plain;
}

std::string hrefOf(std::string_view tag) {
    const size_t at = lowerCase(tag).find("href=");
    if (at == tag.npos)
        return {};
    const std::string_view value = tag.substr(at + 5, longestLink);
    if (value.starts_with('"') || value.starts_with('\''))
        return decoded(value.substr(1, value.find(value.front(), 1) - 1));
    return decoded(value.substr(0, value.find_first_of(blanks)));
}

/// Empty for a link that leads to no web page.
std::string fullAddress(const std::string& link, std::string_view page) {
    if (link.starts_with("http://") || link.starts_with("https://"))
        return link;
    const size_t hostAt = page.find("//");
    if (link.empty() || link.starts_with('#') || link.find(':') < link.find_first_of("/?") ||
        hostAt == page.npos)
        return {};
    const size_t shared = link.starts_with("//")  ? hostAt
                          : link.starts_with('/') ? page.find('/', hostAt + 2)
                                                  : page.rfind('/') + 1;
    return std::string(page.substr(0, shared)) + link;
}

class PageReader {
public:
    PageReader(std::string_view html, std::string_view address)
        : html_(html), lowered_(lowerCase(html)), address_(address) {}

    std::vector<PageWord> read() && {
        while (at_ < html_.size() && words_.size() < mostWords) {
            addText(decoded(takeUntil("<")));
            if (html_.substr(at_).starts_with("!--"))
                takeUntil("-->");
            else
                applyTag(takeUntil(">"));
        }
        return std::move(words_);
    }

private:
    /// Passes the mark too. Takes all that is left when it never comes.
    std::string_view takeUntil(std::string_view mark) {
        const size_t start = at_;
        const size_t end = std::min(lowered_.find(mark, start), html_.size());
        at_ = std::min(end + mark.size(), html_.size());
        return html_.substr(start, end - start);
    }

    void widenGap(Gap gap) { next_.gap = std::max(next_.gap, gap); }

    void addText(std::string_view text) {
        while (!text.empty() && words_.size() < mostWords) {
            const size_t length = std::min(text.find_first_of(blanks), text.size());
            if (length == 0) {
                widenGap(Gap::space);
            } else {
                next_.text = text.substr(0, length);
                words_.push_back(next_);
                next_.gap = Gap::none;
            }
            text.remove_prefix(std::max<size_t>(length, 1));
        }
    }

    void applyTag(std::string_view tag) {
        const bool opens = !tag.starts_with('/');
        tag.remove_prefix(opens ? 0 : 1);
        const std::string name = lowerCase(tag.substr(0, tag.find_first_of(" \t\r\n/")));
        if (name == "a") {
            next_.link = opens ? fullAddress(hrefOf(tag), address_) : "";
        } else if (name.size() == 2 && name >= "h1" && name <= "h6") {
            next_.heading = opens;
            widenGap(Gap::paragraph);
        } else if (opens && std::ranges::count(unseenElements, name) > 0) {
            takeUntil("</" + name);
            takeUntil(">");
        }
        for (const auto& [known, gap] : gapsOfTags)
            if (name == known)
                widenGap(gap);
        if (opens && name == "li")
            addText("• ");
    }

    std::string_view html_;
    std::string lowered_;
    std::string_view address_;
    size_t at_ = 0;
    PageWord next_;
    std::vector<PageWord> words_;
};

}  // namespace

std::vector<PageWord> readPage(std::string_view html, std::string_view address) {
    return PageReader(html, address).read();
}

}  // namespace vantorel::larkmoor
