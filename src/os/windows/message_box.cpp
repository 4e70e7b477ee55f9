#include "os/message_box.h"

#include "os/fixed_text.h"
#include "os/windows/system.h"

#include <cstdio>
#include <cstring>

namespace vantorel::os {
namespace {

UINT styleOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::none: return 0;
    case BoxIcon::information: return MB_ICONINFORMATION;
    case BoxIcon::warning: return MB_ICONWARNING;
    case BoxIcon::error: return MB_ICONERROR;
    }
    return 0;
}

int show(std::string_view caption, std::string_view text, UINT style) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(caption.size()), caption.data(), int(text.size()), text.data());
    std::fflush(stderr);
    if (!hasScreen())
        return 0;
    FixedWideText<256> title;
    FixedWideText<4096> body;
    title = caption;
    body = text;
    return MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(body.c_str()),
                       caption.empty() ? nullptr : reinterpret_cast<const wchar_t*>(title.c_str()),
                       style | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace

/// Nobody answers a box for a program told to draw off screen, nor for one whose standard error goes to a
/// file or a pipe, as under tests, where the text is read instead. A program that the player starts has
/// no standard error at all.
bool hasScreen() {
    char driver[16] = {};
    const DWORD length = GetEnvironmentVariableA("SDL_VIDEO_DRIVER", driver, sizeof driver);
    const bool offScreen = length < sizeof driver &&
                           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const DWORD errors = GetFileType(GetStdHandle(STD_ERROR_HANDLE));
    return !offScreen && errors != FILE_TYPE_DISK && errors != FILE_TYPE_PIPE;
}

void showMessageBox(std::string_view caption, std::string_view text, BoxIcon icon) {
    show(caption, text, MB_OK | styleOf(icon));
}

bool askYesNo(std::string_view caption, std::string_view text, BoxIcon icon) {
    return show(caption, text, MB_YESNO | styleOf(icon)) == IDYES;
}

int32_t MessageBoxA(void* owner, const char* text, const char* caption, uint32_t style) {
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
    if (!hasScreen())
        return IDOK;
    return ::MessageBoxA(static_cast<HWND>(owner), text, caption, style);
}

}  // namespace vantorel::os
