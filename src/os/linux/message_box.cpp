#include "os/message_box.h"

#include "os/fixed_text.h"

#include <SDL3/SDL_messagebox.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vantorel::os {
namespace {

bool hasScreen() {
    const char* driver = std::getenv("SDL_VIDEO_DRIVER");
    const bool offScreen =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return !offScreen && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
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

/// The two texts, terminated, in room of their own.
struct BoxTexts {
    FixedText<256> caption;
    FixedText<4096> text;
};

std::atomic<OwnedBoxDrawer> ownedBoxDrawer = nullptr;

bool print(std::string_view caption, std::string_view text, BoxTexts& texts) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(caption.size()), caption.data(), int(text.size()), text.data());
    if (!hasScreen())
        return false;
    texts.caption = caption;
    texts.text = text;
    return true;
}

}  // namespace

void showMessageBox(std::string_view caption, std::string_view text, BoxIcon icon) {
    BoxTexts texts;
    if (print(caption, text, texts))
        SDL_ShowSimpleMessageBox(flagsOf(icon), texts.caption.c_str(), texts.text.c_str(), nullptr);
}

bool askYesNo(std::string_view caption, std::string_view text, BoxIcon icon) {
    BoxTexts texts;
    if (!print(caption, text, texts))
        return false;
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, true, "Yes"},
                                                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, false, "No"}};
    const SDL_MessageBoxData box{.flags = flagsOf(icon),
                                 .window = nullptr,
                                 .title = texts.caption.c_str(),
                                 .message = texts.text.c_str(),
                                 .numbuttons = 2,
                                 .buttons = buttons,
                                 .colorScheme = nullptr};
    int answer = false;
    return SDL_ShowMessageBox(&box, &answer) && answer == true;
}

int32_t MessageBoxA(void* owner, const char* text, const char* caption, uint32_t style) {
    if (const OwnedBoxDrawer drawer = ownedBoxDrawer.load(); owner && drawer)
        return drawer(owner, text, caption, style);
    showMessageBox(caption ? caption : "", text ? text : "",
                   (style & 0xF0) == boxErrorIcon ? BoxIcon::error : BoxIcon::none);
    return boxOkAnswer;
}

void drawOwnedBoxes(OwnedBoxDrawer drawer) {
    ownedBoxDrawer = drawer;
}

}  // namespace vantorel::os
