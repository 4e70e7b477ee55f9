/*
 * Draws buttons from a strip of pictures and reads the screen back to learn which frame was
 * chosen. The fixture gives each frame its own red, overrides the cursor and draws one button per
 * step, so a test walks through states draw by draw. The touch test needs no scene and feeds
 * rectangles and times straight to the target list.
 */
#include "client/engine/ui/buttons.h"

#include "client/engine/ui/touch_targets.h"
#include "client/platform/window/mouse.h"
#include "client/state/app.h"
#include "client/state/popups.h"
#include "client/state/shell_globals.h"
#include "sample_game/kit/canvas.h"
#include "support/client.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

using namespace test;

constexpr ButtonId withoutCommand{299};
constexpr POINT inside{105, 105};
// The button covers x from 100 up to but not including 120, so this is the first point past its
// right edge.
constexpr POINT outside{120, 105};

class Buttons : public testing::Test {
protected:
    // The popup flag is global and would otherwise make the buttons of later tests ignore the
    // cursor.
    void TearDown() override { popups().anyOpen = false; }

    /// Moves the cursor onto another button, so that the next one it reaches is newly entered.
    void hoverElsewhere() {
        constexpr ButtonId other{298};
        addPicture(ui, other, ButtonBehaviour::Click, ButtonLayer::Screen, {200, 100, 0}, 20, 20, 0,
                   "strip.png");
        window::cursorOverride = POINT{205, 105};
        drawButton(ui, other);
    }

    /// The red of frame n is 10 (n + 1).
    void add(ButtonBehaviour behaviour) {
        startScene();
        *windowActive = app().buttonsReadCursor = true;
        sample::Canvas strip(80, 20);
        for (uint32_t frame = 0; frame < 4; ++frame)
            strip.fill(sample::Shape::rectangle({20 * float(frame), 0, 20, 20}),
                       sample::rgb(10 * (frame + 1) << 16));
        putGameFile("strip.png", strip.encode("strip.png"));
        addPicture(ui, withoutCommand, behaviour, ButtonLayer::Screen, {100, 100, 0}, 20, 20, 5, "strip.png");
    }

    void point(POINT cursor, MouseEvent event = MouseEvent::None) {
        window::cursorOverride = cursor;
        app().leftButton = event;
        drawButton(ui, withoutCommand);
    }

    // Turns red back into a frame number: 30 gives 2, and a pixel without red gives -1.
    static int frameAt(int32_t x) { return snapshot("button").at(x, 110).r / 10 - 1; }

    UiButtons& ui = *theUiButtons;
};

TEST_F(Buttons, AClickButtonStaysPressed) {
    add(ButtonBehaviour::Click);
    point(outside);
    EXPECT_EQ(frameAt(110), 1);
    point(inside);
    EXPECT_EQ(frameAt(110), 2);
    ui[withoutCommand].state = ButtonState::Pressed;
    point(outside);
    EXPECT_EQ(frameAt(110), 3);
    // Not being clickable wins over both the cursor and the pressed state set above.
    ui[withoutCommand].clickable = false;
    point(inside);
    EXPECT_EQ(frameAt(110), 0);
}

TEST_F(Buttons, AHoldButtonLetsGoAndIgnoresTheCursorUnderAPopup) {
    add(ButtonBehaviour::Hold);
    point(inside, MouseEvent::Pressed);
    EXPECT_TRUE(ui[withoutCommand].pressed());
    popups().anyOpen = true;
    point(inside, MouseEvent::Pressed);
    EXPECT_EQ(ui[withoutCommand].state, ButtonState::Normal);
}

TEST_F(Buttons, TheTooltipComesAfterHalfASecondAndGoesWithTheCursor) {
    add(ButtonBehaviour::Click);
    hoverElsewhere();
    // The first 31 draws under the cursor leave the tooltip hidden, and the 32nd shows it.
    for (int frame = 0; frame < 31; ++frame)
        point(inside);
    EXPECT_FALSE(ui.tooltips[5].shown);
    point(inside);
    EXPECT_TRUE(ui.tooltips[5].shown);
    EXPECT_EQ(ui.tooltips[5].position, inside);
    point(outside);
    EXPECT_FALSE(ui.tooltips[5].shown);
}

TEST_F(Buttons, NumbersEndInTheFifthCell) {
    add(ButtonBehaviour::Picture);
    drawNumberDigits(nullptr, ui.texture(withoutCommand), 413, 0, 100, 0, 20, 20, 0xffffffff);
    // The pixels sample cells two to five. 413 fills the last three, and digit d uses frame d - 1,
    // so 4, 1 and 3 read as 3, 0 and 2.
    EXPECT_EQ((std::array{frameAt(30), frameAt(50), frameAt(70), frameAt(90)}), (std::array{-1, 3, 0, 2}));
}

TEST(TouchTargets, AFingerBesideSmallButtonsMeansTheNearestRecentOne) {
    const RECT left = RECT::at(100, 0, 20, 20), right = RECT::at(131, 0, 20, 20);
    TouchTargets targets;
    targets.note(1, left, 1000);
    targets.note(2, right, 1000);
    // The left button starts at 100, so 14 pixels away is near enough and 15 is not.
    EXPECT_TRUE(targets.claims(1, left, {86, 5}, 1000));
    EXPECT_FALSE(targets.claims(1, left, {85, 5}, 1000));
    EXPECT_TRUE(targets.claims(1, left, {125, 5}, 1000));
    EXPECT_FALSE(targets.claims(2, right, {125, 5}, 1000));
    // At 126 the right button is nearer, and it still counts 100 ms after it was noted. One
    // millisecond later it no longer does, and the left one gets the finger.
    EXPECT_FALSE(targets.claims(1, left, {126, 5}, 1100));
    EXPECT_TRUE(targets.claims(1, left, {126, 5}, 1101));
}

}  // namespace
}  // namespace vantorel
