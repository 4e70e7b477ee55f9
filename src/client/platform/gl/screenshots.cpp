/*
 * Keeps at most one pending screenshot path and writes the image for it, from the back buffer or,
 * if an environment switch says so, from the window. A path comes from vantorelScreenshot or from
 * the timed frame series. The series is consulted only in shootFrame, so shootWindow depends on
 * that having run first for the frame.
 */
#include "client/platform/gl/screenshots.h"

#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cinttypes>

#include "client/host/log.h"
#include "client/platform/gl/environment.h"
#include "client/platform/gl/objects.h"

namespace vantorel {
namespace {

std::string screenshotPath;  ///< Empty while no screenshot is asked for.
// Lets the series begin, but only counts when no start time is set in the environment.
bool seriesStarted = false;

bool shootsWindow() {
    static const bool on = gl::environmentSwitch("VANTOREL_SHOT_WINDOW");
    return on;
}

void requestSeriesFrame() {
    static const char* const folder = gl::environmentText("VANTOREL_SHOT_ALL");
    static const char* const startTime = gl::environmentText("VANTOREL_SHOT_ALL_AFTER");
    static const int frameCount = gl::environmentInt("VANTOREL_SHOT_ALL_COUNT", 60);
    static int taken = 0;
    if (!folder || taken >= frameCount)
        return;

    const uint64_t now = SDL_GetTicks();
    // The start time is in milliseconds of SDL's clock. The number in the name wraps after 999,
    // and the time keeps later names apart.
    if (startTime ? now >= std::strtoull(startTime, nullptr, 10) : seriesStarted)
        screenshotPath = format("%s/frame_%03d_%" PRIu64 ".ppm", folder, taken++ % 1000, now);
}

// Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
void turnOver(DecodedImage& image) {
    for (int32_t y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.row(y), image.row(y) + rgbaBytes(image.width, 1),
                         image.row(image.height - 1 - y));
}

}  // namespace

DecodedImage gl::readOpaque(GLuint framebuffer, Size size) {
    DecodedImage image = readPixels(framebuffer, size);
    // Pixels are four bytes with alpha last, so this visits bytes 3, 7, 11 and so on.
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        image.pixels[alpha] = 255;
    return image;
}

void gl::shootFrame(GLuint framebuffer, Size size) {
    if (screenshotPath.empty())
        requestSeriesFrame();
    // In window mode the path stays pending for shootWindow.
    if (screenshotPath.empty() || shootsWindow())
        return;

    // Emptied before writing, so a request is served once even if the write fails.
    const std::string path = std::exchange(screenshotPath, {});
    const DecodedImage image = readOpaque(framebuffer, size);
    if (!path.ends_with(".ppm")) {
        if (!writePng(path, image.width, image.height, image.pixels.data()))
            log("graphics: screenshot %s not written", path.c_str());
    } else if (!writePpm(path, image)) {
        log("graphics: %s not written", path.c_str());
    }
}

bool gl::windowShotWanted() {
    return !screenshotPath.empty() && shootsWindow();
}

void gl::shootWindow(Size size) {
    if (screenshotPath.empty() || !shootsWindow())
        return;
    DecodedImage image = readOpaque(windowFramebuffer, size);
    turnOver(image);
    writePng(std::exchange(screenshotPath, {}), image.width, image.height, image.pixels.data());
}

// A new path replaces one still pending; null or an empty text withdraws it.
void vantorelScreenshot(const char* path) {
    screenshotPath = path ? path : "";
}

void vantorelShotAllStart() {
    seriesStarted = true;
    // An unset variable is written as empty: a null text is no argument for %s.
    const char* folder = std::getenv("VANTOREL_SHOT_ALL");
    log("graphics: keeping the next frames in %s (VANTOREL_SHOT_ALL)", folder ? folder : "");
}

}  // namespace vantorel
