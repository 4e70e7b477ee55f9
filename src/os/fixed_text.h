#pragma once

#include "os/text.h"

#include <cstdio>

namespace vantorel {

/// A text field of `Size` units, terminator included. Whatever is stored is cut to fit, and converted when
/// it has the other width. As plain as the array it wraps, so a local one starts as `FixedText<32> name{}`.
template <class Char, size_t Size>
struct BasicFixedText {
    using View = std::basic_string_view<Char>;

    Char units[Size];

    BasicFixedText& operator=(std::string_view text) {
        setText(units, text);
        return *this;
    }
    BasicFixedText& operator=(std::u16string_view text) {
        setText(units, text);
        return *this;
    }

    VANTOREL_PRINTF(2, 3) void format(const char* pattern, ...) requires std::is_same_v<Char, char> {
        char text[Size + 4];  // Past the cut, so that a split character is seen.
        va_list values;
        va_start(values, pattern);
        std::vsnprintf(text, sizeof text, pattern, values);
        va_end(values);
        *this = std::string_view(text);
    }

    template <class... Values>
    void format(std::u16string_view pattern,
                const Values&... values) requires std::is_same_v<Char, char16_t> {
        char16_t text[Size];  // A value may be this very field.
        const std::initializer_list<FormatValue> list{FormatValue(values)...};
        *this = View(text, formatWideTo(text, pattern, list));
    }

    void append(View text) { setText(std::span(units).subspan(size()), text); }
    void clear() { units[0] = 0; }

    View view() const {
        const Char* end = std::char_traits<Char>::find(units, Size, Char{});
        return {units, end ? static_cast<size_t>(end - units) : Size};
    }
    operator View() const { return view(); }
    const Char* c_str() const { return units; }
    size_t size() const { return view().size(); }
    bool empty() const { return units[0] == 0; }

    bool operator==(View other) const { return view() == other; }
    template <size_t OtherSize>
    bool operator==(const BasicFixedText<Char, OtherSize>& other) const {
        return view() == other.view();
    }
};

template <size_t Size>
using FixedText = BasicFixedText<char, Size>;
template <size_t Size>
using FixedWideText = BasicFixedText<char16_t, Size>;

}  // namespace vantorel
