/*
 * Owns the single SDL window and answers questions about its size and full-screen state. SDL's
 * hints are set before SDL starts, and the OpenGL attributes before the window is created, because
 * each is read at that moment. The window pointer stays null until creation succeeds; the size and
 * full-screen functions check it, so they may be called earlier.
 */
#include "client/platform/window/sdl_window.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "client/host/log.h"
#include "client/platform/window/touch.h"
#include "client/platform/window/window_icon.h"

namespace vantorel {
namespace {

constexpr int32_t defaultWidth = 1024;
constexpr int32_t defaultHeight = 768;

SDL_Window* theWindow = nullptr;

SDL_PropertiesID windowProperties(const char* title, int32_t width, int32_t height, bool fullScreen) {
    const SDL_PropertiesID properties = SDL_CreateProperties();
    SDL_SetStringProperty(properties, SDL_PROP_WINDOW_CREATE_TITLE_STRING, title);
    SDL_SetNumberProperty(properties, SDL_PROP_WINDOW_CREATE_WIDTH_NUMBER, width);
    SDL_SetNumberProperty(properties, SDL_PROP_WINDOW_CREATE_HEIGHT_NUMBER, height);
    SDL_SetBooleanProperty(properties, SDL_PROP_WINDOW_CREATE_OPENGL_BOOLEAN, true);
    SDL_SetBooleanProperty(properties, SDL_PROP_WINDOW_CREATE_RESIZABLE_BOOLEAN, true);
    SDL_SetBooleanProperty(properties, SDL_PROP_WINDOW_CREATE_HIGH_PIXEL_DENSITY_BOOLEAN, true);
    if (fullScreen)
        SDL_SetBooleanProperty(properties, SDL_PROP_WINDOW_CREATE_FULLSCREEN_BOOLEAN, true);
    return properties;
}

void askForGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    // Zero sets no minimum, so no depth buffer is demanded.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

const char* confirmFullScreen() {
    // A full-screen request can take effect later, so this waits for pending window changes before
    // it reads the flag.
    SDL_SyncWindow(theWindow);
    return window::isFullScreen() ? ", full screen"
                                  : ", full screen asked (not confirmed by a window manager)";
}

}  // namespace

SDL_Window* vantorelSdlWindow() {
    return theWindow;
}

bool window::ensureSdl() {
    // Stays false after a failure, so the next call tries again.
    static bool ready = false;
    if (ready)
        return true;
    SDL_SetHint(SDL_HINT_APP_ID, "vantorel-kesra");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Keeps SDL from making mouse events out of touches. Fingers are turned into mouse input in
    // touch.cpp, and a touch would otherwise arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    ready = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD | SDL_INIT_EVENTS);
    if (!ready)
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return ready;
}

bool window::openSdlWindow(const char* title, int32_t width, int32_t height, bool fullScreen) {
    if (width < 1)
        width = defaultWidth;
    if (height < 1)
        height = defaultHeight;
    const char* size = std::getenv("VANTOREL_WINDOW");
    // Only the numbers that parse are replaced: "800x600" sets both, while "800" sets the width
    // and keeps the height. When the variable is set at all, the window does not open in full
    // screen.
    if (size)
        std::sscanf(size, "%dx%d", &width, &height);
    const SDL_PropertiesID properties = windowProperties(title, width, height, fullScreen && !size);
    // Counts as finger input before any finger has landed, so automatic touch controls need not
    // wait for a first touch.
    if (const char* touch = std::getenv("VANTOREL_TOUCH"); touch && touch[0] == '1')
        setFingerInput(true);
    askForGlContext();

    // Read back because the size variable may have overruled the caller's wish; the log line below
    // depends on what was really asked for.
    fullScreen = SDL_GetBooleanProperty(properties, SDL_PROP_WINDOW_CREATE_FULLSCREEN_BOOLEAN, false);
    theWindow = SDL_CreateWindowWithProperties(properties);
    // The properties are the caller's to destroy, whether or not the window was created.
    SDL_DestroyProperties(properties);
    if (!theWindow) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return false;
    }
    setWindowIcon(theWindow);
    log("window: %dx%d%s", width, height, fullScreen ? confirmFullScreen() : "");
    return true;
}

window::WindowPoint window::windowSize() {
    int width = 0;
    int height = 0;
    if (theWindow)
        SDL_GetWindowSize(theWindow, &width, &height);
    // Neither side is ever below 1, even without a window.
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

bool window::isFullScreen() {
    return theWindow && (SDL_GetWindowFlags(theWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void window::toggleFullScreen() {
    if (theWindow)
        SDL_SetWindowFullscreen(theWindow, !isFullScreen());
}

}  // namespace vantorel
