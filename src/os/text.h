#pragma once

#include <cstdarg>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Has the compiler check a printf-style call.
#define VANTOREL_PRINTF(formatAt, valuesAt) [[gnu::format(gnu_printf, formatAt, valuesAt)]]

namespace vantorel {

VANTOREL_PRINTF(1, 2) std::string format(const char* pattern, ...);
std::string formatV(const char* pattern, va_list values);

/// One value of a wide format: a number, or a text of either width.
struct FormatValue {
    enum class Kind { integer, real, narrow, wide };

    template <class T>
    FormatValue(const T& value) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            kind = Kind::integer, integer = static_cast<int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            kind = Kind::real, real = value;
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            kind = Kind::narrow, narrow = value;
        else if constexpr (std::is_convertible_v<const T&, std::u16string_view>)
            kind = Kind::wide, wide = value;
        else
            kind = Kind::wide, wide = value.view();
    }

    Kind kind;
    int64_t integer = 0;
    double real = 0;
    std::string_view narrow;
    std::u16string_view wide;
};

/// printf on 16-bit text, cut to `out` and terminated; answers the length. Safe with a pattern from a file:
/// a conversion with no value of its kind next in line is copied as it stands. Allocates nothing.
size_t formatWideTo(std::span<char16_t> out, std::u16string_view pattern,
                    std::span<const FormatValue> values);

/// As `formatWideTo`, cut to 1023 units. "%s" takes wide text as well as UTF-8.
template <class... Values>
std::u16string formatWide(std::u16string_view pattern, const Values&... values) {
    char16_t buffer[1024];
    const std::initializer_list<FormatValue> list{FormatValue(values)...};
    return {buffer, formatWideTo(buffer, pattern, list)};
}

/// Copies text into a fixed field: cut at a whole character, always terminated. Answers whether all of it
/// fit.
bool setText(std::span<char> field, std::string_view text);
bool setText(std::span<char16_t> field, std::u16string_view text);
/// The same, converting between UTF-8 and UTF-16. Allocates nothing.
bool setText(std::span<char> field, std::u16string_view text);
bool setText(std::span<char16_t> field, std::string_view text);

/// Takes one character off the front of non-empty text. A byte that is no valid UTF-8 reads as Windows-1252.
char32_t takeCharacter(std::string_view& text);
char32_t takeCharacter(std::u16string_view& text);

bool isUtf8(std::string_view text);
std::string toUtf8(std::u16string_view text);
std::u16string toUtf16(std::string_view text);

enum class CodePage : uint32_t { korean = 949, western = 1252, utf8 = 65001 };

/// Characters that the other side lacks become '?'.
std::u16string fromCodePage(CodePage page, std::string_view text);
std::string toCodePage(CodePage page, std::u16string_view text);
/// The code page of the narrow texts of programs that know no Unicode: the machine's ANSI code page on
/// Windows, the western one elsewhere.
CodePage ansiCodePage();
/// The code page in which the system's C runtime takes file names: UTF-8 where names are UTF-8, the ANSI
/// code page on Windows.
CodePage fileNameCodePage();

/// By the system's rules for every letter that has an upper case, as the system's own upper-casing of a
/// text does.
std::u16string upperCase(std::u16string_view text);

/// These know ASCII letters and white space only.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string lowerCase(std::string_view text);
std::string_view trim(std::string_view text);

std::vector<std::string_view> split(std::string_view text, char separator);

/// The number that the text begins with, as atoi and atof read it: 0 when there is none.
int32_t leadingInt(std::string_view text);
double leadingReal(std::string_view text);

}  // namespace vantorel
