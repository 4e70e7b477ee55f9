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

int show(const std::string& caption, const std::string& text, UINT style) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (!hasScreen())
        return 0;
    return MessageBoxW(nullptr, wide(text).c_str(), wide(caption).c_str(),
                       style | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace

void showMessageBox(const std::string& caption, const std::string& text, BoxIcon icon) {
    const UINT style = icon == BoxIcon::error     ? MB_ICONERROR
                       : icon == BoxIcon::warning ? MB_ICONWARNING
                                                  : MB_ICONINFORMATION;
    show(caption, text, MB_OK | style);
}

bool askYesNo(const std::string& caption, const std::string& text) {
    return show(caption, text, MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace vantorel::os
