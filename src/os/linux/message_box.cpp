#include "os/message_box.h"

#include "os/process.h"

#include <SDL3/SDL_messagebox.h>
#include <cstdio>

namespace vantorel::os {
namespace {

bool hasScreen() {
    const std::string driver = environment("SDL_VIDEO_DRIVER").value_or("");
    return driver != "offscreen" && driver != "dummy" &&
           (environment("DISPLAY") || environment("WAYLAND_DISPLAY"));
}

SDL_MessageBoxFlags flagsOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::none: return 0;
    case BoxIcon::information: return SDL_MESSAGEBOX_INFORMATION;
    case BoxIcon::warning: return SDL_MESSAGEBOX_WARNING;
    case BoxIcon::error: return SDL_MESSAGEBOX_ERROR;
    }
    return 0;
}

}  // namespace

void showMessageBox(const std::string& caption, const std::string& text, BoxIcon icon) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    if (!hasScreen())
        return;
    SDL_ShowSimpleMessageBox(flagsOf(icon), caption.c_str(), text.c_str(), nullptr);
}

bool askYesNo(const std::string& caption, const std::string& text, BoxIcon icon) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, true, "Yes"},
                                                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, false, "No"}};
    const SDL_MessageBoxData box{flagsOf(icon), nullptr, caption.c_str(), text.c_str(), 2, buttons, nullptr};
    int answer = false;
    return hasScreen() && SDL_ShowMessageBox(&box, &answer) && answer == true;
}

}  // namespace vantorel::os
