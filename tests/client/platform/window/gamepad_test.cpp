/*
 * Plugs a virtual SDL gamepad into the window code and checks the window messages, held keys and
 * cursor position that come out. A test changes the pad's state, then take() returns the messages
 * that followed. The pad sits in an optional that is filled after the base set-up, so a test can
 * unplug it by resetting it.
 */
#include "client/platform/window/gamepad.h"

#include "client/platform/window/controls.h"
#include "window_fixture.h"

namespace vantorel::test {
namespace {

class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc description;
        SDL_INIT_INTERFACE(&description);
        description.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        description.naxes = SDL_GAMEPAD_AXIS_COUNT;
        description.nbuttons = SDL_GAMEPAD_BUTTON_DPAD_RIGHT + 1;
        joystick_ = SDL_OpenJoystick(SDL_AttachVirtualJoystick(&description));
        SDL_UpdateJoysticks();
    }

    ~VirtualPad() {
        // Detached first, because the ID is asked of the joystick while it is still open.
        SDL_DetachVirtualJoystick(SDL_GetJoystickID(joystick_));
        SDL_CloseJoystick(joystick_);
    }

    void press(SDL_GamepadButton button, bool down) const {
        SDL_SetJoystickVirtualButton(joystick_, button, down);
    }

    /// A trigger rests at -1.
    void tilt(SDL_GamepadAxis axis, float value) const {
        SDL_SetJoystickVirtualAxis(joystick_, axis, static_cast<int16_t>(value * SDL_JOYSTICK_AXIS_MAX));
        // press leaves this to the next event pump, but here the axis event comes at once, before
        // any delay the test adds.
        SDL_UpdateJoysticks();
    }

private:
    SDL_Joystick* joystick_;
};

class Gamepad : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        pad.emplace();
        // Lets the window code meet the new pad and drops any messages from that.
        take();
        ASSERT_TRUE(window::gamepadOpen());
    }

    std::optional<VirtualPad> pad;
};

TEST_F(Gamepad, ButtonsAreKeysAndClicksButOnlyOnTheFirstPad) {
    window::placePadCursor({300, 200});
    const LPARAM at = packPoint({300, 200});
    for (const bool down : {true, false}) {
        for (const auto button :
             {SDL_GAMEPAD_BUTTON_SOUTH, SDL_GAMEPAD_BUTTON_START, SDL_GAMEPAD_BUTTON_LEFT_SHOULDER})
            pad->press(button, down);
        EXPECT_EQ(take(), down ? (Messages{{WM_LBUTTONDOWN, MK_LBUTTON, at}, {WM_KEYDOWN, VK_ESCAPE}})
                               : (Messages{{WM_LBUTTONUP, 0, at}, {WM_KEYUP, VK_ESCAPE}}));
        EXPECT_EQ(keyHeld('W'), down);
        EXPECT_EQ(keyHeld(VK_SHIFT), down);
    }
    const VirtualPad second;
    second.press(SDL_GAMEPAD_BUTTON_START, true);
    EXPECT_EQ(take(), Messages{});
}

TEST_F(Gamepad, TriggerAndDpadShareAKeyThatUnpluggingReleases) {
    // A tilt of 0.3 still counts as rest and 0.4 below is a key press, so the threshold lies
    // between.
    pad->tilt(SDL_GAMEPAD_AXIS_LEFTX, -0.3f);
    pad->tilt(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 1);
    EXPECT_EQ(take(), (Messages{{WM_KEYDOWN, VK_UP}}));
    // Now two inputs hold VK_UP: letting go of the trigger sends nothing, and the key comes up
    // with the last of them.
    pad->press(SDL_GAMEPAD_BUTTON_DPAD_UP, true);
    pad->tilt(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, -1);
    EXPECT_EQ(take(), Messages{});
    pad->press(SDL_GAMEPAD_BUTTON_DPAD_UP, false);
    EXPECT_EQ(take(), (Messages{{WM_KEYUP, VK_UP}}));

    pad->tilt(SDL_GAMEPAD_AXIS_LEFTX, -0.4f);
    EXPECT_EQ(take(), (Messages{{WM_KEYDOWN, VK_LEFT}}));
    pad.reset();
    EXPECT_EQ(take(), (Messages{{WM_KEYUP, VK_LEFT}}));
    EXPECT_FALSE(window::gamepadOpen());
}

TEST_F(Gamepad, TheRightStickMovesTheCursorToTheEdgeOfTheScreen) {
    window::placePadCursor({1000, 200});
    window::hidePadCursor();
    // 0.1 is too small to move the cursor, so y stays 200. Full tilt for 60 ms would go past the
    // right edge and stops at 1023.
    pad->tilt(SDL_GAMEPAD_AXIS_RIGHTY, 0.1f);
    pad->tilt(SDL_GAMEPAD_AXIS_RIGHTX, 1);
    SDL_Delay(60);
    EXPECT_EQ(take(), (Messages{{WM_MOUSEMOVE, 0, packPoint({1023, 200})}}));
    POINT cursor{};
    EXPECT_TRUE(vantorelPadCursor(cursor.x, cursor.y));
    EXPECT_EQ(cursor, cursorPosition());
}

}  // namespace
}  // namespace vantorel::test
