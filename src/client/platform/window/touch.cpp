/*
 * Routes each finger either to an on-screen button or to the mouse. Only one finger at a time acts
 * as the mouse; further fingers can take buttons but are otherwise ignored. When the mouse finger
 * lands in a scroll region, its press is held back until it lifts, since only then is it known to
 * be a tap and not a swipe. Swipes are counted per region until the game takes them. A tap's
 * release is sent later by deliverTapRelease, which therefore has to be called regularly, as does
 * followTouchActivity.
 */
#include "client/platform/window/touch.h"

#include <SDL3/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "client/platform/d3d/device.h"
#include "client/platform/gl/view.h"
#include "client/platform/host_shim.h"
#include "client/platform/window/controls.h"
#include "client/platform/window/gamepad.h"
#include "client/platform/window/mouse.h"
#include "client/platform/window/reported_area.h"
#include "client/platform/window/touch_buttons.h"

namespace vantorel {

using namespace window;

namespace {

constexpr uint64_t tapLengthMs = 90;
constexpr float swipeStepInWindowHeights = 0.09f;
// A finger that travels this far, and half of it vertically, is no longer tapping.
constexpr float tapSlack = 24;

enum class TouchMode { Automatic, Always, Never };

struct ScrollRegion {
    ReportedArea area;
    int32_t swipes = 0;
};

struct ScrollGesture {
    // Points into scrollRegions. A std::map does not move its entries when others are added, and
    // none is erased here, so the pointer stays valid for the whole gesture.
    ScrollRegion* region;
    WindowPoint start;
    // Follows the finger in whole swipe steps, while `start` stays where the finger landed.
    float anchorY;
    bool moved = false;
};

struct TapRelease {
    uint64_t dueAt;
    WindowPoint point;
};

std::map<int32_t, ScrollRegion> scrollRegions;
std::optional<uint64_t> mouseFinger;
std::optional<ScrollGesture> gesture;
std::optional<TapRelease> tapRelease;
bool fingerInput = false;
bool raceOver = false;

TouchMode readTouchMode() {
    char text[16];
    GetPrivateProfileStringA("Client", "touch_controls", "auto", text, sizeof text, platformSettingsFile);
    if (SDL_strcasecmp(text, "on") == 0)
        return TouchMode::Always;
    return SDL_strcasecmp(text, "off") == 0 ? TouchMode::Never : TouchMode::Automatic;
}

bool touchActive() {
    if (!vantorelInRace() || raceOver || !vantorelSdlWindow())
        return false;
    // Read once, on the first call that gets past the checks above; a later change to the setting
    // has no effect until a restart.
    static const TouchMode mode = readTouchMode();
    // In automatic mode an open gamepad hides the controls even after a touch.
    return mode == TouchMode::Automatic ? fingerInput && !gamepadOpen() : mode == TouchMode::Always;
}

void logFinger(uint64_t id, FingerAction action, WindowPoint point) {
    if (!std::getenv("VANTOREL_TOUCH_LOG"))
        return;
    const WindowPoint size = windowSize();
    // The sum gives SDL's event type only while FingerAction keeps SDL's order: down, up, motion,
    // canceled.
    std::fprintf(stderr, "finger %llu type %u at %.0f %.0f (window %dx%d), active %d, button %d\n",
                 static_cast<unsigned long long>(id), SDL_EVENT_FINGER_DOWN + static_cast<uint32_t>(action),
                 point.x, point.y, static_cast<int32_t>(size.x), static_cast<int32_t>(size.y), touchActive(),
                 touchButtonIndexAt(point));
}

void pressAsMouse(WindowPoint point) {
    // The move goes first so that the cursor is already at the point when the button goes down.
    mouseMotion(point);
    mouseButton(MouseButton::Left, true, point, true, 1);
}

void releaseAsMouse(WindowPoint point) {
    mouseButton(MouseButton::Left, false, point, true, 1);
}

void land(uint64_t id, WindowPoint point) {
    // Buttons are tried first, so a finger can take one while another is the mouse.
    if ((touchActive() && grabTouchButton(id, point)) || mouseFinger)
        return;
    mouseFinger = id;
    for (auto& [regionId, region] : scrollRegions) {
        if (!region.area.holds(toGame(point)))
            continue;
        // No press is sent yet; liftMouseFinger decides whether there will be one.
        gesture = ScrollGesture{&region, point, point.y};
        return;
    }
    pressAsMouse(point);
}

void liftMouseFinger(WindowPoint point, bool canceled) {
    mouseFinger.reset();
    // Cleared on every lift, so the next finger cannot continue this gesture.
    const auto ended = std::exchange(gesture, std::nullopt);
    if (!ended)
        return releaseAsMouse(point);
    // The press was never sent, so there is nothing to release.
    if (ended->moved || canceled)
        return;
    // The tap lands where the finger first touched, not where it drifted to.
    pressAsMouse(ended->start);
    tapRelease = TapRelease{SDL_GetTicks() + tapLengthMs, ended->start};
}

void scroll(ScrollGesture& swipe, WindowPoint point) {
    const float step = swipeStepInWindowHeights * windowSize().y;
    // One long move can count several steps. In a window 1000 high a step is 90: from 500 to 310
    // the anchor goes to 410 and then 320, which makes two swipes, and the last 10 points count
    // towards the next step.
    while (std::abs(point.y - swipe.anchorY) >= step) {
        const bool up = point.y < swipe.anchorY;
        swipe.region->swipes += up ? 1 : -1;
        swipe.anchorY += up ? -step : step;
        swipe.moved = true;
    }
    const float vertical = std::abs(point.y - swipe.start.y);
    // Measured from the start, so slow drift adds up. 15 across and 13 down ends the tap (28 > 24,
    // 13 > 12); 40 across and 5 down does not.
    if (std::abs(point.x - swipe.start.x) + vertical > tapSlack && vertical > tapSlack / 2)
        swipe.moved = true;
}

void moveMouseFinger(WindowPoint point) {
    if (gesture)
        scroll(*gesture, point);
    mouseMotion(point);
}

}  // namespace

void window::setFingerInput(bool fromFinger) {
    fingerInput = fromFinger;
}

void window::finger(uint64_t id, FingerAction action, float x, float y) {
    const WindowPoint size = windowSize();
    const WindowPoint point{x * size.x, y * size.y};
    // A real touch takes the pointer back from a gamepad or script.
    cursorOverride.reset();
    fingerInput = true;
    logFinger(id, action, point);
    switch (action) {
    case FingerAction::Down: return land(id, point);
    case FingerAction::Motion:
        // With no mouse finger the optional is empty and equals no id, so the event goes to the
        // buttons.
        return mouseFinger == id ? moveMouseFinger(point) : slideTouchButton(id, point);
    case FingerAction::Up:
    case FingerAction::Canceled:
        return mouseFinger == id ? liftMouseFinger(point, action == FingerAction::Canceled)
                                 : releaseTouchButton(id);
    }
}

void window::followTouchActivity() {
    static bool wasActive = false;
    const bool active = touchActive();
    // Acts only on the change from active to inactive, not on every inactive call.
    if (std::exchange(wasActive, active) && !active)
        releaseTouchButtons();
}

void window::deliverTapRelease() {
    if (tapRelease && SDL_GetTicks() >= tapRelease->dueAt)
        releaseAsMouse(std::exchange(tapRelease, std::nullopt)->point);
}

bool vantorelTouchControls() {
    return touchActive();
}

bool vantorelFingerInput() {
    return fingerInput;
}

void vantorelTouchRaceOver(bool over) {
    d3d::sendQueuedQuads();
    raceOver = over;
}

void vantorelScrollRegion(int32_t id, float left, float top, float right, float bottom) {
    // The first report creates the region; later ones replace only the area, so swipes not yet
    // taken survive.
    scrollRegions[id].area = ReportedArea::inUiGroup(left, top, right, bottom);
}

int32_t vantorelTakeSwipe(int32_t id) {
    const auto found = scrollRegions.find(id);
    // Taking resets the count, so each swipe is handed out once. Upward swipes are positive, and
    // an unknown region gives 0.
    return found == scrollRegions.end() ? 0 : std::exchange(found->second.swipes, 0);
}

}  // namespace vantorel
