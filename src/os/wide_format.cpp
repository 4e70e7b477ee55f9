#include "os/text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace vantorel {
namespace {

/// One "%-08.3f" of a pattern.
struct Conversion {
    char flags[6] = {};
    int width = 0;
    int precision = -1;
    bool is64Bit = false;
    char16_t letter = 0;
    size_t length = 1;  ///< In the pattern.
};

Conversion parseConversion(std::u16string_view pattern) {
    Conversion conversion;
    size_t& at = conversion.length;
    const auto nextIsOneOf = [&](std::u16string_view set) {
        return at < pattern.size() && set.find(pattern[at]) != set.npos;
    };
    const auto number = [&] {
        constexpr int widest = 64;
        int value = 0;
        while (nextIsOneOf(u"0123456789"))
            value = std::min(value * 10 + (pattern[at++] - u'0'), 1024);
        return conversion.precision < 0 ? std::min(value, widest) : value;
    };

    for (size_t i = 0; i + 1 < std::size(conversion.flags) && nextIsOneOf(u"-+0#"); ++i)
        conversion.flags[i] = static_cast<char>(pattern[at++]);
    conversion.width = number();
    if (nextIsOneOf(u".")) {
        ++at;
        conversion.precision = 0;
        conversion.precision = number();
    }
    conversion.is64Bit = pattern.substr(at).starts_with(u"ll");
    while (nextIsOneOf(u"hl"))
        ++at;
    if (at < pattern.size())
        conversion.letter = pattern[at++];
    return conversion;
}

class Output {
public:
    explicit Output(std::span<char16_t> field) : field_(field) { field_[0] = 0; }

    size_t length() const { return length_; }

    template <class View>
    void append(View text, size_t limit = SIZE_MAX - 1) {
        const auto room = field_.subspan(length_, std::min(field_.size() - length_, limit + 1));
        setText(room, text);
        length_ += std::u16string_view(room.data()).size();
    }

    template <class View>
    void appendText(const Conversion& conversion, View text) {
        const size_t limit =
            conversion.precision < 0 ? text.size() : static_cast<size_t>(conversion.precision);
        const int padding = conversion.width - static_cast<int>(std::min(text.size(), limit));
        const bool leftAligned = std::string_view(conversion.flags).find('-') != std::string_view::npos;
        appendBlanks(leftAligned ? 0 : padding);
        append(text, limit);
        appendBlanks(leftAligned ? padding : 0);
    }

    template <class Number>
    void appendNumber(const Conversion& conversion, const char* size, Number value) {
        char pattern[24];
        char digits[400];
        std::snprintf(pattern, sizeof pattern, "%%%s*.*%s%c", conversion.flags, size, conversion.letter);
        std::snprintf(digits, sizeof digits, pattern, conversion.width, conversion.precision, value);
        append(std::string_view(digits));
    }

private:
    void appendBlanks(int count) {
        for (; count > 0; --count)
            append(std::string_view(" "));
    }

    std::span<char16_t> field_;
    size_t length_ = 0;
};

/// Answers false when the value is not of the conversion's kind.
bool appendValue(Output& out, const Conversion& conversion, const FormatValue& value) {
    const auto isOneOf = [&](std::u16string_view letters) {
        return letters.find(conversion.letter) != letters.npos;
    };
    using Kind = FormatValue::Kind;
    if (value.kind == Kind::narrow && isOneOf(u"sS")) {
        out.appendText(conversion, value.narrow);
    } else if (value.kind == Kind::wide && isOneOf(u"sS")) {
        out.appendText(conversion, value.wide);
    } else if (value.kind == Kind::real && isOneOf(u"feEgG")) {
        out.appendNumber(conversion, "", value.real);
    } else if (value.kind == Kind::integer && isOneOf(u"cC")) {
        const auto unit = static_cast<char16_t>(value.integer);
        out.appendText(conversion, std::u16string_view(&unit, 1));
    } else if (value.kind == Kind::integer && isOneOf(u"di")) {
        out.appendNumber(conversion, "j", intmax_t{value.integer});
    } else if (value.kind == Kind::integer && isOneOf(u"uxXo")) {
        const auto bits = static_cast<uintmax_t>(value.integer);
        out.appendNumber(conversion, "j", conversion.is64Bit ? bits : bits & UINT32_MAX);
    } else {
        return false;
    }
    return true;
}

}  // namespace

size_t formatWideTo(std::span<char16_t> field, std::u16string_view pattern,
                    std::span<const FormatValue> values) {
    if (field.empty())
        return 0;
    Output out(field);
    for (size_t percent; (percent = pattern.find(u'%')) != pattern.npos;) {
        out.append(pattern.substr(0, percent));
        pattern.remove_prefix(percent);
        const Conversion conversion = parseConversion(pattern);
        if (!values.empty() && appendValue(out, conversion, values.front())) {
            values = values.subspan(1);
            pattern.remove_prefix(conversion.length);
        } else {
            out.append(pattern.substr(0, 1));
            pattern.remove_prefix(pattern.starts_with(u"%%") ? 2 : 1);
        }
    }
    out.append(pattern);
    return out.length();
}

}  // namespace vantorel
