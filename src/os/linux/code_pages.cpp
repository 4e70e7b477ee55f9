/*
 * Converts text between UTF-16 and code pages: UTF-8 goes through toUtf8 and toUtf16, other pages
 * through iconv. The two thread conversions share convertInto, know UTF-8 alone and report failure
 * as a system error number. upperCase maps unit by unit, in a locale of its own if the system has
 * it.
 */
#include "os/text.h"
#include "os/thread_code_page.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <iconv.h>

namespace vantorel {
namespace {

template <class To, class From>
std::basic_string<To> recode(const std::string& toName, const std::string& fromName,
                             std::basic_string_view<From> text) {
    const iconv_t converter = iconv_open(toName.c_str(), fromName.c_str());
    // Without a converter each input unit becomes one '?'.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::basic_string<To>(text.size(), '?');

    // One UTF-16 unit can take two bytes in a double-byte page, hence the double room; the unused
    // part is cut off at the end.
    std::basic_string<To> result(text.size() * 2, 0);
    auto* in = reinterpret_cast<char*>(const_cast<From*>(text.data()));
    auto* out = reinterpret_cast<char*>(result.data());
    size_t inLeft = text.size() * sizeof(From);
    size_t outLeft = result.size() * sizeof(To);
    // iconv stops at a unit it cannot convert, with both pointers moved up to it. One '?' goes
    // out, one input unit is skipped and the loop goes on behind it.
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        *reinterpret_cast<To*>(out) = '?';
        in += sizeof(From), inLeft -= sizeof(From);
        out += sizeof(To), outLeft -= sizeof(To);
    }
    iconv_close(converter);
    result.resize(result.size() - outLeft / sizeof(To));
    return result;
}

std::string nameOf(CodePage page) {
    return format("CP%u", static_cast<uint32_t>(page));
}

}  // namespace

CodePage ansiCodePage() {
    return CodePage::western;
}

CodePage fileNameCodePage() {
    return CodePage::utf8;
}

std::u16string fromCodePage(CodePage page, std::string_view text) {
    // The LE in the name keeps iconv from writing a byte order mark ahead of the text.
    return page == CodePage::utf8 ? toUtf16(text) : recode<char16_t>("UTF-16LE", nameOf(page), text);
}

std::string toCodePage(CodePage page, std::u16string_view text) {
    return page == CodePage::utf8 ? toUtf8(text) : recode<char>(nameOf(page), "UTF-16LE", text);
}

// Text on this system is UTF-8, so that is every thread's ANSI code page.
namespace {

constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122, ERROR_INVALID_PARAMETER = 87;

// An empty out only asks for the size: "Grüße", 7 bytes of UTF-8, answers 5 units. Room for 4
// fails with nothing written and 0 returned.
template <class Out, class In>
size_t convertInto(std::basic_string_view<In> text, std::span<Out> out, uint32_t& error) {
    if (text.empty()) {
        error = ERROR_INVALID_PARAMETER;
        return 0;
    }
    std::basic_string<Out> converted;
    if constexpr (std::is_same_v<Out, char>)
        converted = toUtf8(text);
    else
        converted = toUtf16(text);
    if (!out.empty() && converted.size() > out.size()) {
        error = ERROR_INSUFFICIENT_BUFFER;
        return 0;
    }
    error = 0;
    if (!out.empty())
        std::copy(converted.begin(), converted.end(), out.begin());
    return converted.size();
}

}  // namespace

size_t threadAnsiToWide(std::string_view text, std::span<char16_t> out, uint32_t& error) {
    return convertInto(text, out, error);
}

size_t wideToThreadAnsi(std::u16string_view text, std::span<char> out, uint32_t& error) {
    return convertInto(text, out, error);
}

std::u16string upperCase(std::u16string_view text) {
    // The C library maps the letters of the whole of Unicode in a UTF-8 locale; the program's own locale
    // stays as it is.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    std::u16string upper(text);
    for (char16_t& unit : upper) {
        // Halves of surrogate pairs are no letters on their own, so characters beyond 16 bits stay
        // unchanged.
        if (unit < 0xd800 || unit > 0xdfff)
            unit = static_cast<char16_t>(unicode ? towupper_l(unit, unicode) : std::towupper(unit));
    }
    return upper;
}

}  // namespace vantorel
