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

struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    char length = 0;  ///< 'h', 'l', 'L', 'q' for 64-bit, or 0.
    char conversion = 0;
};

void pad(std::u16string& out, size_t used, const Conversion& conversion) {
    if (conversion.width > 0 && used < size_t(conversion.width))
        out.append(size_t(conversion.width) - used, u' ');
}

/// A text field, cut to the precision and padded to the width on the side that the '-' flag names.
void appendText(std::u16string& out, std::u16string_view text, const Conversion& conversion) {
    if (conversion.precision >= 0 && text.size() > size_t(conversion.precision))
        text = text.substr(0, size_t(conversion.precision));
    const bool left = conversion.flags.find('-') != std::string::npos;
    if (!left)
        pad(out, text.size(), conversion);
    out.append(text);
    if (left)
        pad(out, text.size(), conversion);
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
void appendNumber(std::u16string& out, const Conversion& conversion, const char* length, Value value) {
    std::string format = "%" + conversion.flags;
    if (conversion.width >= 0)
        format += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        format += "." + std::to_string(conversion.precision);
    format += length;
    format += conversion.conversion;
    char text[512];
    const int written = std::snprintf(text, sizeof text, format.c_str(), value);
    for (int i = 0; i < written && i < int(sizeof text) - 1; ++i)
        out.push_back(char16_t(uint8_t(text[i])));
}

/// Reads one conversion after its '%'; answers where the format goes on.
const char16_t* readConversion(const char16_t* at, Conversion& conversion, va_list& values) {
    while (*at == u'-' || *at == u'+' || *at == u' ' || *at == u'#' || *at == u'0')
        conversion.flags.push_back(char(*at++));
    if (*at == u'*') {
        conversion.width = va_arg(values, int);
        if (conversion.width < 0) {
            conversion.flags.push_back('-');
            conversion.width = -conversion.width;
        }
        ++at;
    } else {
        for (conversion.width = *at >= u'0' && *at <= u'9' ? 0 : -1; *at >= u'0' && *at <= u'9'; ++at)
            conversion.width = conversion.width * 10 + (*at - u'0');
    }
    if (*at == u'.') {
        ++at;
        if (*at == u'*') {
            conversion.precision = va_arg(values, int);
            ++at;
        } else {
            for (conversion.precision = 0; *at >= u'0' && *at <= u'9'; ++at)
                conversion.precision = conversion.precision * 10 + (*at - u'0');
        }
    }
    if (at[0] == u'I' && at[1] == u'6' && at[2] == u'4') {
        conversion.length = 'q';
        at += 3;
    } else if (at[0] == u'l' && at[1] == u'l') {
        conversion.length = 'q';
        at += 2;
    } else if (*at == u'h' || *at == u'l' || *at == u'L' || *at == u'w') {
        conversion.length = char(*at++);
    }
    conversion.conversion = char(*at);
    return *at ? at + 1 : at;
}

void appendConversion(std::u16string& out, Conversion& conversion, va_list& values) {
    const bool narrow = conversion.length == 'h';
    switch (conversion.conversion) {
    case 's':
        if (narrow)
            return appendText(out, narrowArgument(va_arg(values, const char*)), conversion);
        return appendText(out, wideArgument(va_arg(values, const char16_t*)), conversion);
    case 'S':
        if (conversion.length == 'l' || conversion.length == 'w')
            return appendText(out, wideArgument(va_arg(values, const char16_t*)), conversion);
        return appendText(out, narrowArgument(va_arg(values, const char*)), conversion);
    case 'c':
    case 'C': {
        const auto character = char16_t(va_arg(values, int));
        const bool byte =
            narrow || (conversion.conversion == 'C' && conversion.length != 'l' && conversion.length != 'w');
        const char16_t one[] = {byte ? char16_t(uint8_t(character)) : character};
        return appendText(out, {one, 1}, conversion);
    }
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (conversion.length == 'q')
            return appendNumber(out, conversion, "ll", va_arg(values, long long));
        return appendNumber(out, conversion, conversion.length == 'h' ? "h" : "", va_arg(values, int));
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
    case 'a':
    case 'A': return appendNumber(out, conversion, "", va_arg(values, double));
    case 'p': return appendNumber(out, conversion, "", va_arg(values, void*));
    case 'n': *va_arg(values, int*) = int(out.size()); return;
    case '%': out.push_back(u'%'); return;
    default:
        // An unknown conversion is written as it stands.
        out.push_back(char16_t(uint8_t(conversion.conversion)));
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
        Conversion conversion;
        at = readConversion(at + 1, conversion, values);
        if (conversion.conversion)
            appendConversion(out, conversion, values);
    }
    va_end(values);
    out.copy(buffer, out.size());
    buffer[out.size()] = u'\0';
    return int32_t(out.size());
}

}  // namespace vantorel::os
