/*
 * Turns mouse input into button state and messages in game coordinates, and answers the game's
 * questions about the cursor. SDL's events enter through `handleMotionEvent` and
 * `handleButtonEvent`, while the gamepad, scripts and the long press use `virtualButton`. The
 * cursor is `cursorOverride` when one is set, otherwise the last mouse position, mapped into the
 * current UI group. A touch held in place presses the right button through `fireLongPress`, and
 * lifting the finger releases it.
 */
#include "client/platform/window/mouse.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/host/log.h"
#include "client/platform/gl/view.h"
#include "client/platform/host_shim.h"
#include "client/platform/window/gamepad.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/message_queue.h"
#include "client/platform/window/touch.h"
#include "client/platform/window/window_table.h"

namespace vantorel {

using namespace window;

namespace {

constexpr uint64_t longPressMs = 500;
constexpr uint64_t cursorLogIntervalMs = 400;
// The answer for a cursor outside the group's clip, far enough away not to be taken for a place in
// its panel.
constexpr POINT outsideGroup{-10000, -10000};

struct LongPress {
    bool pending = false;
    // The right button is down on behalf of this touch, and the release of the touch owes its
    // release.
    bool fired = false;
    uint64_t startedAt = 0;
    WindowPoint start;
};

// Empty until the first mouse event; until then `mousePosition` asks SDL.
std::optional<WindowPoint> lastPosition;
LongPress longPress;

WindowPoint systemPosition() {
    WindowPoint point;
    SDL_GetMouseState(&point.x, &point.y);
    return point;
}

WindowPoint mousePosition() {
    return lastPosition ? *lastPosition : systemPosition();
}

// Adds the sideways and upright distances. In a window 1000 high the finger may move 30, in one
// 300 high 12, as 3 percent would be only 9.
bool strayedFromLongPress(WindowPoint point) {
    const float moved = std::abs(point.x - longPress.start.x) + std::abs(point.y - longPress.start.y);
    return moved > std::max(12.0f, 0.03f * windowSize().y);
}

void followLongPress(bool down, WindowPoint point) {
    if (down) {
        longPress = {.pending = true, .startedAt = SDL_GetTicks(), .start = point};
    } else if (std::exchange(longPress, {}).fired) {
        virtualButton(MouseButton::Right, false, toGame(point));
    }
}

uint32_t buttonMessage(MouseButton button, bool down) {
    if (button == MouseButton::Left)
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
}

VirtualKey buttonKey(MouseButton button) {
    return button == MouseButton::Left ? VK_LBUTTON : VK_RBUTTON;
}

// Undoes the group's scaling and offset: with scale 2 and offset 100, game x 300 becomes 100. The
// right and bottom edges of the clip already count as outside.
POINT intoGroup(POINT game, const UiGroup& group) {
    const auto x = static_cast<float>(game.x);
    const auto y = static_cast<float>(game.y);
    if (x < group.clip.left || x >= group.clip.right || y < group.clip.top || y >= group.clip.bottom)
        return outsideGroup;
    return {static_cast<int32_t>(std::lround((x - group.offsetX) / group.scale)),
            static_cast<int32_t>(std::lround((y - group.offsetY) / group.scale))};
}

void logCursor(POINT game, const UiGroup& group, POINT answer) {
    // The setting is read once, at the first call; a change takes effect at the next start. Groups
    // drawn at scale 1 are not logged.
    static const bool wanted = profileInt("Debug", "cursor_log", 0) != 0;
    static uint64_t loggedAt = 0;
    if (!wanted || group.scale == 1 || SDL_GetTicks() - loggedAt <= cursorLogIntervalMs)
        return;
    loggedAt = SDL_GetTicks();

    SDL_Point points{};
    SDL_Point pixels{};
    SDL_Point corner{};
    SDL_GetWindowSize(vantorelSdlWindow(), &points.x, &points.y);
    SDL_GetWindowSizeInPixels(vantorelSdlWindow(), &pixels.x, &pixels.y);
    SDL_GetWindowPosition(vantorelSdlWindow(), &corner.x, &corner.y);
    const WindowPoint last = mousePosition();
    const WindowPoint system = systemPosition();
    // `%ld` needs a long, whichever type `int32_t` is on the platform.
    const auto coordinate = [](int32_t value) { return static_cast<long>(value); };
    log("cursor: %.0f %.0f (SDL %.0f %.0f) in %dx%d points, %dx%d pixels at %d,%d -> game %ld %ld, "
        "panel %.3f %.1f %.1f -> %ld %ld",
        last.x, last.y, system.x, system.y, points.x, points.y, pixels.x, pixels.y, corner.x, corner.y,
        coordinate(game.x), coordinate(game.y), group.scale, group.offsetX, group.offsetY,
        coordinate(answer.x), coordinate(answer.y));
}

}  // namespace

POINT window::toGame(WindowPoint point) {
    return vantorelWindowToGame(point.x, point.y);
}

void window::postMouseMove(POINT position) {
    // The button flag comes from the key table, so a caller that changes the button must do so
    // before posting the move.
    postToMain(WM_MOUSEMOVE, isKeyDown(VK_LBUTTON) ? WPARAM{MK_LBUTTON} : 0, packPoint(position));
}

void window::virtualButton(MouseButton button, bool down, POINT position) {
    const WPARAM held = button == MouseButton::Left ? MK_LBUTTON : MK_RBUTTON;
    // State before message, so the key table already agrees when the message is handled.
    // `lastPosition` stays as it is: the position is a game position, not one in the window.
    setKey(buttonKey(button), down);
    postToMain(buttonMessage(button, down), down ? held : 0, packPoint(position));
}

void window::mouseMotion(WindowPoint point) {
    lastPosition = point;
    // Real motion takes the cursor back from the gamepad or script. Without the reset,
    // `GetCursorPos` would go on answering the old override.
    cursorOverride.reset();
    hidePadCursor();
    // Once the finger has strayed, coming back does not revive the long press; it takes a new
    // touch.
    if (longPress.pending && strayedFromLongPress(point))
        longPress.pending = false;
    postMouseMove(toGame(point));
}

void window::mouseButton(MouseButton button, bool down, WindowPoint point, bool fromTouch, int32_t clicks) {
    const bool left = button == MouseButton::Left;
    lastPosition = point;
    setKey(buttonKey(button), down);
    // Before the message below, so that when a long press ends, the right button's release is
    // queued ahead of the left's. A real mouse held still does not become a right click.
    if (left && fromTouch)
        followLongPress(down, point);
    // SDL counts clicks in a row, and each second one is a double click: clicks 1 and 3 are plain
    // presses, 2 and 4 double.
    const bool doubleClick = left && down && clicks % 2 == 0 && mainWindowWantsDoubleClicks();
    postToMain(doubleClick ? uint32_t{WM_LBUTTONDBLCLK} : buttonMessage(button, down), 0,
               packPoint(toGame(point)));
}

void window::fireLongPress() {
    if (!longPress.pending || SDL_GetTicks() - longPress.startedAt < longPressMs)
        return;
    // Cleared so that it fires once per touch, while `fired` remains for `followLongPress` to read
    // on release.
    longPress.pending = false;
    longPress.fired = true;
    // Where the touch began, not where small movements have taken it since.
    virtualButton(MouseButton::Right, true, toGame(longPress.start));
}

void window::handleMotionEvent(const SDL_MouseMotionEvent& event) {
    // SDL marks the mouse events it makes from touches with this id; they must not switch finger
    // input off.
    if (event.which != SDL_TOUCH_MOUSEID)
        setFingerInput(false);
    mouseMotion({event.x, event.y});
}

void window::handleButtonEvent(const SDL_MouseButtonEvent& event) {
    const bool fromTouch = event.which == SDL_TOUCH_MOUSEID;
    const WindowPoint point{event.x, event.y};
    if (!fromTouch)
        setFingerInput(false);
    // Set here as well, so that buttons other than left and right still update the position.
    lastPosition = point;
    if (event.button == SDL_BUTTON_LEFT)
        mouseButton(MouseButton::Left, event.down, point, fromTouch, event.clicks);
    if (event.button == SDL_BUTTON_RIGHT)
        mouseButton(MouseButton::Right, event.down, point, fromTouch, event.clicks);
}

bool GetCursorPos(POINT& point) {
    const UiGroup group = vantorelUiGroupGet();
    const POINT game = cursorOverride ? *cursorOverride : toGame(mousePosition());
    point = intoGroup(game, group);
    if (!cursorOverride)
        logCursor(game, group, point);
    return true;
}

// Windows counts shows against hides; here the last call decides, so one show undoes several
// hides. The answer is just 1 or -1, which ends a loop that calls until the sign changes.
int32_t ShowCursor(bool show) {
    (show ? SDL_ShowCursor : SDL_HideCursor)();
    return show ? 1 : -1;
}

}  // namespace vantorel
