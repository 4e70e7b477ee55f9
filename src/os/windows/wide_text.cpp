/*
 * Converts between wide strings and UTF-8 through the UTF-16 helpers, relying on wchar_t being 16
 * bits on Windows.
 */
#include "os/text.h"
#include "os/windows/system.h"

namespace vantorel::os {

std::wstring wide(std::string_view text) {
    const std::u16string units = toUtf16(text);
    return {units.begin(), units.end()};
}

std::string narrow(std::wstring_view text) {
    return toUtf8({reinterpret_cast<const char16_t*>(text.data()), text.size()});
}

}  // namespace vantorel::os
