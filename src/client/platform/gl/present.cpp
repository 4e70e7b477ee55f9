// Getting pictures out: into the window, and back into host memory.

#include <SDL3/SDL.h>

#include <algorithm>
#include <cinttypes>

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/background.h"
#include "client/platform/gl/environment.h"
#include "client/platform/gl/frame_counts.h"
#include "client/platform/gl/objects.h"
#include "client/platform/gl/overlay.h"
#include "client/platform/gl/passes.h"
#include "client/platform/gl/present.h"
#include "client/platform/gl/screenshots.h"
#include "client/platform/host_shim.h"
#include "client/platform/window/controls.h"
#include "client/platform/window/sdl_window.h"
#include "os/clock.h"

namespace vantorel {
namespace gl {
namespace {

constexpr D3DCOLOR black = 0xff000000, white = 0xffffffff;

/// A white arrow with a black edge and its tip at the game position.
void drawPadCursor(GLuint framebuffer, int32_t x, int32_t y) {
    // The head is 14 rows of a widening triangle. Rows 14 and 15 are the tail, starting at columns
    // 4 and 5.
    constexpr int32_t headRows = 14, rows = 16, tailWidth = 3, tailSlant = 10;
    const auto pixels = [](float units) {
        return static_cast<int32_t>(std::lround(units * frame.renderScale));
    };
    // At least one pixel, since a scale of 0.4 rounds to 0 and the arrow would be made of empty
    // boxes.
    const int32_t cell = std::max(1, pixels(1));
    // The margin is added in game units, before scaling, and only in x.
    const int32_t left = pixels(frame.margin() + static_cast<float>(x)), top = pixels(static_cast<float>(y));
    const auto fill = [&](int32_t row, int32_t column, int32_t length, D3DCOLOR colour) {
        clear(Box{left + column * cell, top + row * cell, length * cell, cell}, GL_COLOR_BUFFER_BIT, colour);
    };

    bindDrawFramebuffer(framebuffer);
    for (int32_t row = 0; row < headRows; ++row) {
        // Row 6 has inside 4: black covers columns 0 to 5, then white covers 1 to 4, which leaves
        // an edge one cell wide on both sides. Row 13 stays all black and closes the head.
        const int32_t inside = 2 * row / 3;
        fill(row, 0, inside + 2, black);
        if (inside > 0 && row < headRows - 1)
            fill(row, 1, inside, white);
    }
    for (int32_t row = headRows; row < rows; ++row)
        fill(row, row - tailSlant, tailWidth, black);
}

Size windowPixels() {
    Size size{};
    SDL_GetWindowSizeInPixels(vantorelSdlWindow(), &size.width, &size.height);
    return size;
}

bool hasPixels(Size size) {
    return size.width > 0 && size.height > 0;
}

void fillBars(GLuint framebuffer, Size picture, const Box& area, Size window) {
    constexpr int32_t thinBars = 2;
    // Both sides together, along the axis with more left over: a 1440 x 1080 picture in a 1920 x
    // 1080 window gives 480. A total of one or two pixels is only painted black, without the
    // backdrop.
    const int32_t bars = std::max(window.width - area.width, window.height - area.height);
    if (bars == 0)
        return;
    // Read the first time that the picture leaves bars.
    static const bool backdropWanted = profileInt("Client", "backdrop", 1) == 1;

    bindDrawFramebuffer(windowFramebuffer);
    clear(std::nullopt, GL_COLOR_BUFFER_BIT, black);
    if (bars > thinBars && backdropWanted)
        drawBackdrop(framebuffer, picture, window);
}

struct Placed {
    Box area;       ///< In the window's pixels.
    float density;  ///< Pixels a point.
};

/// Places the picture in the middle of the window as it is now, which is where the mouse and touch
/// find it from then on.
Placed place(Size picture) {
    const Size window = windowPixels();
    int32_t points = 0;
    SDL_GetWindowSize(vantorelSdlWindow(), &points, nullptr);
    // A window 2880 pixels and 1440 points wide has density 2, so a bar of 480 pixels is stored as
    // 240 points. The fallback of 1 keeps inPoints from dividing by zero.
    const float density =
        points > 0 && window.width > 0 ? static_cast<float>(window.width) / static_cast<float>(points) : 1;
    const auto inPoints = [density](int32_t pixels) { return static_cast<float>(pixels) / density; };

    const Box area = letterbox(picture, window);
    shown.windowSize = window;
    shown.left = inPoints(area.x);
    shown.top = inPoints(area.y);
    shown.width = inPoints(area.width);
    shown.height = inPoints(area.height);
    return {area, density};
}

/// Copies the picture into the middle of the window, upright, under the touch controls.
void toWindow(GLuint framebuffer, Size picture) {
    // This comes first because place() writes the shown.windowSize that the next line reads.
    const auto [area, density] = place(picture);
    const Size window = shown.windowSize;
    fillBars(framebuffer, picture, area, window);
    // GL counts window rows from the bottom, so the target starts at its upper edge and has a
    // negative height. With a window 1080 high, area.y 60 and height 960, it runs from 1020 down
    // to 60.
    blit(framebuffer, picture, windowFramebuffer, {area.x, window.height - area.y, area.width, -area.height});
    drawTouchOverlay(window, density);
}

ScaleLimits scaleLimits() {
    // The profile is read once, on the first call, while the environment is asked on each call.
    static const int32_t maxPercent = profileInt("Client", "max_render_scale", 0);
    ScaleLimits limits{maxPercent};
    if (const char* forced = environmentText("VANTOREL_RENDER_SCALE"))
        limits.forced = static_cast<float>(leadingReal(forced));
    return limits;
}

/// The frame presented last, while it is still to go into the window.
struct Presented {
    GLuint framebuffer;
    Size picture;
};
// The size is kept along with the framebuffer because present() replaces `frame` with the next
// layout before this picture is copied. present() fills this and showPresented() empties it.
std::optional<Presented> presented;

void present(const d3d::Device& device) {
    // If the last frame is still waiting, it has to go out now: `presented` holds one frame, and
    // the assignment below would drop it without a swap.
    showPresented();
    drawHeldBack();
    const GLuint framebuffer = framebufferOf(*device.backBuffer, device.depthBuffer);
    drawingInto(*device.backBuffer);
    // The cursor is drawn into the back buffer itself, before shootFrame() and the later copy, so
    // both get it.
    if (int32_t x = 0, y = 0; vantorelPadCursor(x, y))
        drawPadCursor(framebuffer, x, y);
    shootFrame(framebuffer, frame.renderSize);
    // A software rasteriser starts on the frame now, and the game draws what comes before the next
    // frame, such as a picture into a texture, while it does: copying the frame into the window waits
    // for all of it.
    if (glFlush)
        glFlush();
    presented = Presented{framebuffer, frame.renderSize};
    // The copy may come much later, but the mouse mapping and the layout chosen below need the
    // window's size now. toWindow() places the picture again, in case the window has changed by
    // then.
    place(frame.renderSize);
    // The window's shot is taken inside showPresented(), so a wanted shot does not wait for the
    // next frame.
    if (windowShotWanted())
        showPresented();
    finishFrameCounts(device.presentCount);
    finishPasses(device.presentCount);
    dropStaleCopies();

    shown.framebuffer = framebuffer;
    // Saved before `frame` is replaced below: keepShown() needs the size at which this picture was
    // drawn, not that of the next one.
    shown.layout = frame;
    shown.time = SDL_GetTicks();
    // A window without pixels, such as a minimised one, leaves the current layout in force.
    if (hasPixels(shown.windowSize))
        frame = layoutFor(shown.windowSize, view.wideWanted, scaleLimits());

    if (environmentSwitch("VANTOREL_GL_ERRORS"))
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            log("graphics: GL error 0x%x in frame %llu", error,
                static_cast<unsigned long long>(device.presentCount));
}

// Copies the last frame again when the window has changed size while the game presents nothing.
void keepShown() {
    constexpr uint64_t staleAfter = 200, interval = 50;  // Milliseconds.
    static uint64_t lastTime = 0;
    const uint64_t now = SDL_GetTicks();
    // After a present at 1000 ms, a call at 1150 returns, one at 1200 goes on, one at 1230 returns
    // and one at 1250 goes on.
    if (now - shown.time < staleAfter || now - lastTime < interval)
        return;
    // Set before the size is compared, so that pumping events is held to the interval too.
    lastTime = now;

    SDL_PumpEvents();
    if (const Size window = windowPixels(); !hasPixels(window) || window == shown.windowSize)
        return;
    // This also updates shown.windowSize, so the next call finds the sizes equal and does not copy
    // again.
    toWindow(shown.framebuffer, shown.layout.renderSize);
    SDL_GL_SwapWindow(vantorelSdlWindow());
}

/// Each pixel of the result is the mean of `factor` x `factor` pixels; `factor` is at least 1.
DecodedImage reduced(const DecodedImage& image, int32_t factor) {
    // The division drops remaining columns and rows: a width of 101 with factor 2 gives 50.
    DecodedImage result(image.width / factor, image.height / factor);
    auto channel = result.pixels.begin();
    for (int32_t y = 0; y < result.height; ++y) {
        for (int32_t x = 0; x < result.width; ++x) {
            for (size_t offset = 0; offset < 4; ++offset) {
                uint32_t sum = 0;
                // One index walks the block row by row: with factor 2, i = 3 is column 1 of row 1.
                // The mean is rounded down, so a sum of 43 over four pixels gives 10.
                for (int32_t i = 0; i < factor * factor; ++i)
                    sum += image.pixels[image.offsetOf(x * factor + i % factor, y * factor + i / factor) +
                                        offset];
                *channel++ = static_cast<uint8_t>(sum / static_cast<uint32_t>(factor * factor));
            }
        }
    }
    return result;
}

}  // namespace

void showPresented() {
    if (!presented)
        return;
    // Emptied before the copy, so another call does nothing until the next present().
    const Presented last = *std::exchange(presented, std::nullopt);
    const int64_t start = os::steadyNanoseconds();
    {
        const TimedWait timed(Wait::Copy);
        toWindow(last.framebuffer, last.picture);
    }
    // Between copy and swap, because the window's back buffer is undefined once it has been
    // swapped.
    shootWindow(shown.windowSize);
    {
        const TimedWait timed(Wait::Swap);
        SDL_GL_SwapWindow(vantorelSdlWindow());
    }
    // Covers the copy and any shot as well as the swap.
    frameWork.swapNanoseconds += os::steadyNanoseconds() - start;
}

}  // namespace gl

void backendPresent(const d3d::Device& device) {
    if (gl::start())
        gl::present(device);
}

void backendKeepShown() {
    if (gl::running())
        gl::drawHeldBack();
    if (gl::running())
        gl::showPresented();
    if (gl::shown.framebuffer != 0)
        gl::keepShown();
}

bool backendReadback(const d3d::Surface& source, d3d::Surface& destination) {
    // On false the destination is left untouched.
    if (!gl::running() || source.followsWindow || !gl::wasDrawnInto(source))
        return false;
    gl::drawHeldBack();
    // The target can hold factor x factor pixels for each pixel of the surface. With factor 2, a
    // 512 x 512 read is averaged down to 256 x 256 before it is converted to the destination's
    // format.
    const int32_t factor = gl::targetFactor(source);
    const DecodedImage image =
        gl::reduced(gl::readPixels(gl::framebufferOf(source, nullptr), gl::sizeOf(source, factor)), factor);
    fromRgba(destination.desc.Format, image.pixels.data(), static_cast<uint32_t>(image.width),
             static_cast<uint32_t>(image.height), destination.data(), destination.pitch());
    return true;
}

std::optional<DecodedImage> backendCapture(const d3d::Device& device) {
    // Quads still queued belong to the picture, so they are sent before the back buffer is read.
    d3d::sendQueuedQuads();
    if (!gl::running())
        return std::nullopt;
    gl::showPresented();
    gl::drawHeldBack();
    return gl::readOpaque(gl::framebufferOf(*device.backBuffer, device.depthBuffer), gl::frame.renderSize);
}

void backendContentsChanging() {
    // Draws held back may still read the old contents, so they have to be carried out before the
    // change.
    if (gl::running())
        gl::drawHeldBack();
}

void backendDeviceGone() {
    // Here the held-back draws are let go instead of being drawn.
    if (gl::running())
        gl::letGoOfHeldBack();
}

}  // namespace vantorel
