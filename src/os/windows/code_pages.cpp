#include "os/text.h"
#include "os/thread_code_page.h"
#include "os/windows/system.h"

namespace vantorel {

CodePage ansiCodePage() {
    return CodePage(GetACP());
}

CodePage fileNameCodePage() {
    return CodePage(GetACP());
}

std::u16string fromCodePage(CodePage page, std::string_view text) {
    if (page == CodePage::utf8)
        return toUtf16(text);
    if (text.empty())
        return {};
    std::u16string result(text.size(), u'\0');
    const int length = MultiByteToWideChar(UINT(page), 0, text.data(), int(text.size()),
                                           reinterpret_cast<wchar_t*>(result.data()), int(result.size()));
    result.resize(size_t(std::max(length, 0)));
    // Bytes that the page has no character for.
    for (char16_t& unit : result)
        if (unit == u'\xfffd')
            unit = u'?';
    return result;
}

std::string toCodePage(CodePage page, std::u16string_view text) {
    if (page == CodePage::utf8)
        return toUtf8(text);
    if (text.empty())
        return {};
    std::string result(text.size() * 2, '\0');
    const int length =
        WideCharToMultiByte(UINT(page), WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text.data()),
                            int(text.size()), result.data(), int(result.size()), "?", nullptr);
    result.resize(size_t(std::max(length, 0)));
    return result;
}

size_t threadAnsiToWide(std::string_view text, std::span<char16_t> out, uint32_t& error) {
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), int(text.size()),
                                           reinterpret_cast<wchar_t*>(out.data()), int(out.size()));
    error = length > 0 ? 0 : GetLastError();
    return size_t(std::max(length, 0));
}

size_t wideToThreadAnsi(std::u16string_view text, std::span<char> out, uint32_t& error) {
    const int length = WideCharToMultiByte(CP_THREAD_ACP, 0, reinterpret_cast<const wchar_t*>(text.data()),
                                           int(text.size()), out.data(), int(out.size()), nullptr, nullptr);
    error = length > 0 ? 0 : GetLastError();
    return size_t(std::max(length, 0));
}

std::u16string upperCase(std::u16string_view text) {
    std::u16string upper(text);
    if (!upper.empty())
        CharUpperBuffW(reinterpret_cast<wchar_t*>(upper.data()), DWORD(upper.size()));
    return upper;
}

}  // namespace vantorel
