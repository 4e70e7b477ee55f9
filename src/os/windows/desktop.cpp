#include "os/desktop.h"

#include "os/windows/system.h"

#include <vector>

namespace vantorel::os {
namespace {

constexpr UINT answerWithin = 1000;  ///< Milliseconds.

struct Search {
    std::wstring title;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM context) {
    Search& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == GetCurrentProcessId())
        return TRUE;
    std::wstring text(search.title.size() + 2, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    if (length >= 0 && text.substr(0, static_cast<size_t>(length)) == search.title)
        search.found.push_back(window);
    return TRUE;
}

}  // namespace

int closeOtherProgramsWindows(const std::string& title) {
    Search search{wide(title), {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, answerWithin, &ignored);
    }
    return static_cast<int>(search.found.size());
}

void addSystemMenuEntry(void* systemWindow, uint16_t textId, uint32_t command) {
    const wchar_t* text = nullptr;
    // Without room, the text is left where the resources hold it.
    const int length = LoadStringW(GetModuleHandleW(nullptr), textId, reinterpret_cast<wchar_t*>(&text), 0);
    HMENU menu = systemWindow ? GetSystemMenu(static_cast<HWND>(systemWindow), FALSE) : nullptr;
    if (length <= 0 || !menu)
        return;
    const std::wstring entry(text, static_cast<size_t>(length));
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, command, entry.c_str());
}

int32_t GetSystemMetrics(int32_t index) {
    return ::GetSystemMetrics(index);
}

}  // namespace vantorel::os
