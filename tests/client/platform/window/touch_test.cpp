/*
 * Drives the on-screen race controls and the finger-as-mouse path by pushing SDL finger events and
 * comparing the window messages that come out. The helpers turn a window point into a finger
 * event, pump the queue and return what it produced, so one line of a test is one finger action
 * with its full answer. Buttons are looked up in the live list by icon or label, because their
 * places depend on the layout. The control state is set through free functions and outlasts a
 * test, so tests put back what they changed.
 */
#include "client/platform/gl/view.h"
#include "client/platform/window/controls.h"
#include "client/platform/window/touch.h"
#include "client/platform/window/touch_layout.h"
#include "window_fixture.h"

namespace vantorel::test {
namespace {

using namespace window;

// Lies inside the rectangles that later tests register for a weapon slot and a scroll region. It
// is also the default position of a lift, so a release is matched by finger and not by place.
constexpr WindowPoint middle{512, 384};

class Touch : public WindowTest {
protected:
    // Wide scene and gears are not members of the fixture, so without this the next test would
    // start with race controls showing.
    void TearDown() override {
        vantorelSetWideScene(false);
        vantorelSetGears(0);
    }

    static void startRace() {
        vantorelSetWideScene(true);
        setFingerInput(true);
    }

    static Messages touch(SDL_EventType type, SDL_FingerID id, WindowPoint at = middle) {
        // SDL gives finger positions as fractions of the window, so 512 of 1024 becomes 0.5.
        push({.tfinger = {.type = type, .fingerID = id, .x = at.x / 1024, .y = at.y / 768}});
        return take();
    }
    static Messages land(SDL_FingerID id, WindowPoint at) { return touch(SDL_EVENT_FINGER_DOWN, id, at); }
    static Messages slide(SDL_FingerID id, WindowPoint at) { return touch(SDL_EVENT_FINGER_MOTION, id, at); }
    static Messages lift(SDL_FingerID id) { return touch(SDL_EVENT_FINGER_UP, id); }

    static std::optional<TouchButtonView> find(auto matches) {
        std::vector<TouchButtonView> buttons(maxTouchButtons);
        // The returned count cuts the list down, so default entries past the buttons in use can't
        // match a search.
        buttons.resize(static_cast<size_t>(vantorelTouchButtons(buttons.data(), maxTouchButtons)));
        const auto found = std::ranges::find_if(buttons, matches);
        return found == buttons.end() ? std::nullopt : std::optional(*found);
    }
    static std::optional<TouchButtonView> button(TouchIcon icon) {
        return find([=](const TouchButtonView& view) { return view.icon == icon; });
    }
    static std::optional<TouchButtonView> button(std::string_view label) {
        // The label may be null, as on a button with only an icon, and must be tested before the
        // comparison reads it.
        return find([=](const TouchButtonView& view) { return view.label && view.label == label; });
    }
    // A button that is not shown makes value() throw, which fails the test instead of touching a
    // made-up place.
    static WindowPoint on(auto which) { return {button(which).value().x, button(which).value().y}; }
};

TEST(TouchLayout, GrowsIntoTheMarginsOfAWideWindow) {
    std::vector<TouchButton> buttons;
    // Both windows are 1080 high, yet the unit grows with the width. At 1920 the pedal centre is
    // 1920 - 1.25 * 91.8 = 1805.25 across and 1080 - 2.2 * 91.8 = 878.04 down.
    for (const auto& [width, unit] : {std::pair{1920.0f, 91.8f}, {2400.0f, 113.4f}}) {
        layoutTouch(buttons, {width, 1080}, 0, true);
        const TouchButton& pedal = buttons[3];
        EXPECT_NEAR(pedal.centre.x, width - 1.25f * unit, 0.01f);
        EXPECT_NEAR(pedal.centre.y, 1080 - 2.2f * unit, 0.01f);
        // A touch 1.2 radii above the centre still counts, but 1.3 radii to the right finds
        // nothing.
        EXPECT_EQ(nearestButton(buttons, {pedal.centre.x, pedal.centre.y - 1.2f * pedal.radius}), &pedal);
        EXPECT_EQ(nearestButton(buttons, {pedal.centre.x + 1.3f * pedal.radius, pedal.centre.y}), nullptr);
    }
}

TEST_F(Touch, AButtonIsHeldUntilItsLastFingerLeaves) {
    startRace();
    EXPECT_EQ(land(1, on(TouchIcon::Left)), (Messages{{WM_KEYDOWN, VK_LEFT}}));
    EXPECT_EQ(land(2, on(TouchIcon::Left)), Messages{});
    EXPECT_EQ(lift(1), Messages{});
    EXPECT_TRUE(button(TouchIcon::Left)->pressed);
    // Sliding releases the old key before pressing the new one, so left and right are not down
    // together.
    EXPECT_EQ(slide(2, on(TouchIcon::Right)), (Messages{{WM_KEYUP, VK_LEFT}, {WM_KEYDOWN, VK_RIGHT}}));
    EXPECT_EQ(lift(2), (Messages{{WM_KEYUP, VK_RIGHT}}));
}

TEST_F(Touch, APedalDoesNotSlideToTheOtherAndIsReleasedWithTheControls) {
    startRace();
    land(1, on(TouchIcon::Accelerator));
    // Steering buttons hand a sliding finger over, but a pedal keeps it. Hiding the controls must
    // then send the key up, though the finger never left.
    EXPECT_EQ(slide(1, on(TouchIcon::Brake)), Messages{});
    vantorelSetWideScene(false);
    EXPECT_EQ(take(), (Messages{{WM_KEYUP, VK_UP}}));
}

TEST_F(Touch, TheCameraButtonCyclesThroughTheCameras) {
    startRace();
    // The first press gives the second camera, and the fourth wraps round to F1.
    for (const WPARAM camera : {VK_F2, VK_F3, VK_F4, VK_F1}) {
        EXPECT_EQ(land(1, on("CAM")), (Messages{{WM_KEYDOWN, camera}}));
        EXPECT_EQ(lift(1), (Messages{{WM_KEYUP, camera}}));
    }
}

TEST_F(Touch, WeaponButtonsGiveWayToSlotsAndGearsWithoutSticking) {
    startRace();
    land(1, on("A"));
    EXPECT_TRUE(keyHeld('A'));
    // The slot covers the middle point, and the A button disappears while finger 1 still rests on
    // it. That finger must keep its key until it lifts, or A would stay held.
    vantorelWeaponRect(2, 'D', 500, 300, 600, 400);
    EXPECT_FALSE(button("A"));
    EXPECT_EQ(land(2, middle), Messages{});
    lift(1);
    EXPECT_FALSE(keyHeld('A'));
    EXPECT_TRUE(keyHeld('D'));

    // Setting a gear key lets go of D although finger 2 has not lifted.
    vantorelSetGears('X');
    EXPECT_FALSE(keyHeld('D'));
    land(3, on("GEAR+"));
    EXPECT_TRUE(keyHeld('X'));
    vantorelWeaponRect(2, 0, 0, 0, 0, 0);
}

TEST_F(Touch, OneFingerIsTheMouseAndRestingItClicksRight) {
    const LPARAM at = packPoint({512, 384});
    EXPECT_EQ(land(1, middle), (Messages{{WM_MOUSEMOVE, 0, at}, {WM_LBUTTONDOWN, 0, at}}));
    EXPECT_TRUE(vantorelFingerInput());
    // The right click comes from a timer while the finger rests, so the test waits for it. The
    // left button is still down then, and the lift releases right before left.
    EXPECT_EQ(takeNext(), (Messages{{WM_RBUTTONDOWN, MK_RBUTTON, at}}));
    EXPECT_EQ(land(2, {10, 10}), Messages{});
    EXPECT_EQ(lift(2), Messages{});
    EXPECT_EQ(lift(1), (Messages{{WM_RBUTTONUP, 0, at}, {WM_LBUTTONUP, 0, at}}));
}

TEST_F(Touch, AScrollRegionTellsSwipesFromTaps) {
    vantorelScrollRegion(5, 400, 100, 700, 700);
    // Inside a region the press is held back, since it may turn into a swipe. The slide goes up
    // 153.6 pixels, and taking the swipe clears it, so the second reading is 0.
    EXPECT_EQ(land(1, middle), Messages{});
    slide(1, {512, 384 - 0.2f * 768});
    EXPECT_EQ(lift(1), Messages{});
    EXPECT_EQ(vantorelTakeSwipe(5), 2);
    EXPECT_EQ(vantorelTakeSwipe(5), 0);

    const LPARAM at = packPoint({512, 384});
    vantorelScrollRegion(5, 400, 100, 700, 700);
    land(1, middle);
    // A tap sends its press only at the lift, and the release follows in a later pump.
    EXPECT_EQ(lift(1), (Messages{{WM_MOUSEMOVE, 0, at}, {WM_LBUTTONDOWN, 0, at}}));
    EXPECT_EQ(takeNext(), (Messages{{WM_LBUTTONUP, 0, at}}));
    vantorelScrollRegion(5, 0, 0, 0, 0);
}

}  // namespace
}  // namespace vantorel::test
