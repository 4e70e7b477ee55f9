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

}  // namespace vantorel::os
