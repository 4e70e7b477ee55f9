/*
 * Steps through a text by keeping a view of what is left and cutting lines, words or numbers off
 * its front; nothing is copied, so the text must outlive the views handed out.
 */
#include "os/text_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vantorel {
namespace {

constexpr std::string_view whiteSpace = " \t\r\n\v\f";

void skipWhiteSpace(std::string_view& text) {
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
}

}  // namespace

std::optional<std::string_view> LineReader::next() {
    if (atEnd())
        return std::nullopt;
    std::string_view line = rest_.substr(0, rest_.find('\n'));
    // The min covers a last line without LF, where there is no separator to skip.
    rest_.remove_prefix(std::min(line.size() + 1, rest_.size()));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view WordReader::word() {
    skipWhiteSpace(rest_);
    ok_ = ok_ && !rest_.empty();
    if (!ok_)
        return {};
    const std::string_view found = rest_.substr(0, rest_.find_first_of(whiteSpace));
    rest_.remove_prefix(found.size());
    return found;
}

template <class Number>
Number WordReader::number() {
    skipWhiteSpace(rest_);
    if (rest_.starts_with('+'))
        rest_.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    // Checked as a float because real narrows its double: 1e39 fits a double but fails here. Every
    // integer passes.
    ok_ = ok_ && error == std::errc{} && std::isfinite(static_cast<float>(value));
    if (!ok_)
        return {};
    rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
    return value;
}

int32_t WordReader::integer() {
    return number<int32_t>();
}

float WordReader::real() {
    return static_cast<float>(number<double>());
}

}  // namespace vantorel
