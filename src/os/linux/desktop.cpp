#include "os/desktop.h"

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_video.h>

namespace vantorel::os {

// Here the program's windows are its own; no desktop lists the windows of other programs by title.
int closeOtherProgramsWindows(const std::string&) {
    return 0;
}

void addSystemMenuEntry(void*, uint16_t, uint32_t) {}

// The screens are those of the windowing layer, once the program has opened it.
int32_t GetSystemMetrics(int32_t index) {
    SDL_Rect screen{};
    if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !SDL_WasInit(SDL_INIT_VIDEO) ||
        !SDL_GetDisplayBounds(SDL_GetPrimaryDisplay(), &screen))
        return 0;
    return index == SM_CXSCREEN ? screen.w : screen.h;
}

}  // namespace vantorel::os
