#include "client/engine/ui/text_helpers.h"

#include "client/runtime/cstringa.h"
#include "client/runtime/exceptions.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr std::string_view whiteSpace = " \t\n\v\f\r";

}  // namespace

void formatIntoBuffer(cstringa& text, const char* pattern, ...) {
    va_list values;
    va_start(values, pattern);
    formatV(text, pattern, values);
    va_end(values);
}

void formatV(cstringa& text, const char* pattern, va_list values) {
    if (!pattern)
        atlThrow(E_INVALIDARG);
    text.assign(formatV(pattern, values));
}

void stringTruncate(cstringa& text, int32_t length) {
    if (length < 0)
        atlThrow(E_INVALIDARG);
    text.assign(text.view().substr(0, static_cast<size_t>(length)));
}

cstringa& trimRight(cstringa& text) {
    if (const size_t kept = text.view().find_last_not_of(whiteSpace) + 1; kept < text.size())
        stringTruncate(text, static_cast<int32_t>(kept));
    return text;
}

cstringa& trimLeft(cstringa& text) {
    if (const size_t skipped = std::min<size_t>(text.view().find_first_not_of(whiteSpace), text.size()))
        text.assign(text.view().substr(skipped));
    return text;
}

void trimPathBuffer(char* text) {
    const std::string_view kept = trim(text);
    std::char_traits<char>::move(text, kept.data(), kept.size());
    text[kept.size()] = '\0';
}

std::string_view bracketText(std::string_view text) {
    text = text.substr(0, text.find(']'));
    const size_t open = text.find('[');
    return open == text.npos ? std::string_view() : text.substr(open + 1);
}

}  // namespace vantorel
