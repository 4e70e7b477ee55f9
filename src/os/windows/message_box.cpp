#include "os/message_box.h"

#include "os/process.h"
#include "os/windows/system.h"

#include <cstdio>

namespace vantorel::os {
namespace {

/// Nobody answers a box for a program told to draw off screen, nor for one whose standard error goes to a
/// file or a pipe, as under tests, where the text is read instead. A program that the player starts has
/// no standard error at all.
bool hasScreen() {
    const std::string driver = environment("SDL_VIDEO_DRIVER").value_or("");
    const DWORD errors = GetFileType(GetStdHandle(STD_ERROR_HANDLE));
    return driver != "offscreen" && driver != "dummy" && errors != FILE_TYPE_DISK && errors != FILE_TYPE_PIPE;
}

UINT styleOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::none: return 0;
    case BoxIcon::information: return MB_ICONINFORMATION;
    case BoxIcon::warning: return MB_ICONWARNING;
    case BoxIcon::error: return MB_ICONERROR;
    }
    return 0;
}

int show(const std::string& caption, const std::string& text, UINT style) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (!hasScreen())
        return 0;
    const std::wstring title = wide(caption);
    return MessageBoxW(nullptr, wide(text).c_str(), caption.empty() ? nullptr : title.c_str(),
                       style | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace

void showMessageBox(const std::string& caption, const std::string& text, BoxIcon icon) {
    show(caption, text, MB_OK | styleOf(icon));
}

bool askYesNo(const std::string& caption, const std::string& text, BoxIcon icon) {
    return show(caption, text, MB_YESNO | styleOf(icon)) == IDYES;
}

}  // namespace vantorel::os
