#pragma once

#include <cstdint>

struct SDL_Window;

namespace vantorel {

/// The one real window; null until the game has made its main window.
SDL_Window* vantorelSdlWindow();

namespace window {

/// A position or size in window points.
struct WindowPoint {
    float x = 0;
    float y = 0;
};

/// Starts SDL's video, gamepad and event subsystems once. A failure is printed.
bool ensureSdl();
/// Opens the real window, ready for an OpenGL 3.3 core context. A failure is printed.
bool openSdlWindow(const char* title, int32_t width, int32_t height, bool fullScreen);
/// 1 x 1 while there is no window.
WindowPoint windowSize();
bool isFullScreen();
void toggleFullScreen();

}  // namespace window
}  // namespace vantorel
