#include "os/linux/exports.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// The C runtime's wide formatter, whose characters are 16 bits wide, where this system's are 32. As in the
// players' runtime, "%s" and "%c" take wide arguments and "%S" and "%C" narrow ones; numbers, pointers and
// floating-point values are formatted by this system's narrow formatter and widened.
namespace vantorel::os {
namespace {

struct Specification {
    std::string flags;
    int width = -1;
    int precision = -1;
    char length = 0;  ///< 'h', 'l', 'L', 'q' for 64-bit, or 0.
    char conversion = 0;
};

void pad(std::u16string& out, size_t used, const Specification& spec) {
    if (spec.width > 0 && used < size_t(spec.width))
        out.append(size_t(spec.width) - used, u' ');
}

/// A text field, cut to the precision and padded to the width on the side that the '-' flag names.
void appendText(std::u16string& out, std::u16string_view text, const Specification& spec) {
    if (spec.precision >= 0 && text.size() > size_t(spec.precision))
        text = text.substr(0, size_t(spec.precision));
    const bool left = spec.flags.find('-') != std::string::npos;
    if (!left)
        pad(out, text.size(), spec);
    out.append(text);
    if (left)
        pad(out, text.size(), spec);
}

std::u16string_view wideArgument(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view(u"(null)");
}

/// Narrow text is widened byte by byte, as the runtime's "C" locale does.
std::u16string narrowArgument(const char* text) {
    std::u16string wide;
    for (const char* at = text ? text : "(null)"; *at; ++at)
        wide.push_back(char16_t(uint8_t(*at)));
    return wide;
}

/// A number, pointer or floating-point value through this system's formatter.
template <class Value>
void appendNumber(std::u16string& out, const Specification& spec, const char* length, Value value) {
    std::string format = "%" + spec.flags;
    if (spec.width >= 0)
        format += std::to_string(spec.width);
    if (spec.precision >= 0)
        format += "." + std::to_string(spec.precision);
    format += length;
    format += spec.conversion;
    char text[512];
    const int written = std::snprintf(text, sizeof text, format.c_str(), value);
    for (int i = 0; i < written && i < int(sizeof text) - 1; ++i)
        out.push_back(char16_t(uint8_t(text[i])));
}

/// Reads one specification after its '%'; answers where the format goes on.
const char16_t* readSpecification(const char16_t* at, Specification& spec, va_list& values) {
    while (*at == u'-' || *at == u'+' || *at == u' ' || *at == u'#' || *at == u'0')
        spec.flags.push_back(char(*at++));
    if (*at == u'*') {
        spec.width = va_arg(values, int);
        if (spec.width < 0) {
            spec.flags.push_back('-');
            spec.width = -spec.width;
        }
        ++at;
    } else {
        for (spec.width = *at >= u'0' && *at <= u'9' ? 0 : -1; *at >= u'0' && *at <= u'9'; ++at)
            spec.width = spec.width * 10 + (*at - u'0');
    }
    if (*at == u'.') {
        ++at;
        if (*at == u'*') {
            spec.precision = va_arg(values, int);
            ++at;
        } else {
            for (spec.precision = 0; *at >= u'0' && *at <= u'9'; ++at)
                spec.precision = spec.precision * 10 + (*at - u'0');
        }
    }
    if (at[0] == u'I' && at[1] == u'6' && at[2] == u'4') {
        spec.length = 'q';
        at += 3;
    } else if (at[0] == u'l' && at[1] == u'l') {
        spec.length = 'q';
        at += 2;
    } else if (*at == u'h' || *at == u'l' || *at == u'L' || *at == u'w') {
        spec.length = char(*at++);
    }
    spec.conversion = char(*at);
    return *at ? at + 1 : at;
}

void appendConversion(std::u16string& out, Specification& spec, va_list& values) {
    const bool narrow = spec.length == 'h';
    switch (spec.conversion) {
    case 's':
        if (narrow)
            return appendText(out, narrowArgument(va_arg(values, const char*)), spec);
        return appendText(out, wideArgument(va_arg(values, const char16_t*)), spec);
    case 'S':
        if (spec.length == 'l' || spec.length == 'w')
            return appendText(out, wideArgument(va_arg(values, const char16_t*)), spec);
        return appendText(out, narrowArgument(va_arg(values, const char*)), spec);
    case 'c':
    case 'C': {
        const auto character = char16_t(va_arg(values, int));
        const bool byte = narrow || (spec.conversion == 'C' && spec.length != 'l' && spec.length != 'w');
        const char16_t one[] = {byte ? char16_t(uint8_t(character)) : character};
        return appendText(out, {one, 1}, spec);
    }
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (spec.length == 'q')
            return appendNumber(out, spec, "ll", va_arg(values, long long));
        return appendNumber(out, spec, spec.length == 'h' ? "h" : "", va_arg(values, int));
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
    case 'a':
    case 'A': return appendNumber(out, spec, "", va_arg(values, double));
    case 'p': return appendNumber(out, spec, "", va_arg(values, void*));
    case 'n': *va_arg(values, int*) = int(out.size()); return;
    case '%': out.push_back(u'%'); return;
    default:
        // An unknown conversion is written as it stands.
        out.push_back(char16_t(uint8_t(spec.conversion)));
    }
}

}  // namespace

int32_t formatWide16(char16_t* buffer, const char16_t* format, ...) {
    va_list values;
    va_start(values, format);
    std::u16string out;
    for (const char16_t* at = format; *at;) {
        if (*at != u'%') {
            out.push_back(*at++);
            continue;
        }
        Specification spec;
        at = readSpecification(at + 1, spec, values);
        if (spec.conversion)
            appendConversion(out, spec, values);
    }
    va_end(values);
    out.copy(buffer, out.size());
    buffer[out.size()] = u'\0';
    return int32_t(out.size());
}

}  // namespace vantorel::os
