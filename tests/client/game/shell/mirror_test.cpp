/*
 * Checks when the rear mirror is shown, by running single mirror frames at chosen clock times and
 * reading the flag they leave. Settings choose the mode, and the racers' positions or the key
 * state then decide the result. The mirror remembers earlier frames, so the order of the calls
 * within a test matters.
 */
#include "client/game/shell/mirror.h"

#include "client/host/settings.h"
#include "client/host/system.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/user32.h"
#include "client/state/racers.h"
#include "client/state/shell_globals.h"
#include "support/client.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

// The setting is written before installMirror so that the install can read it. Racer 0 looks along
// positive z, so a negative z is behind it.
void install(const char* mode) {
    writeSetting("Client", "mirror", mode);
    installMirror(true);
    *windowActive = true;
    racerAt(0).inUse = true;
    racerAt(0).axes.look = {0, 0, 1};
}

bool shownAt(uint32_t milliseconds, uint32_t slot = 0) {
    freezeClock(milliseconds);
    mirrorFrame(app(), slot);
    return app().rearMirror;
}

TEST(Mirror, NamesItsKey) {
    // Numbers may be hexadecimal or octal, so 040 is 32, but a lone 7 is the digit key. Whatever
    // names no key, such as F25 or 300, gives F5.
    const std::pair<const char*, int32_t> cases[] = {{"q", 'Q'},     {"7", '7'},     {"f12", VK_F12},
                                                     {"F25", VK_F5}, {"F0", VK_F5},  {"0x20", 0x20},
                                                     {"040", 0x20},  {"300", VK_F5}, {"", VK_F5}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(mirrorKeyCode(name), code) << name;
}

TEST(Mirror, ShowsWhileARacerIsCloseBehindAndAWhileAfter) {
    writeSetting("Client", "mirror_distance", "-5");
    // With this spelling the mirror still follows the distance, unlike "always" in the last test.
    install("Always");
    RacerRecord& rival = racerAt(3);
    rival.position = {0, 0, -500};
    EXPECT_FALSE(shownAt(1000)) << "the place is empty";
    rival.inUse = true;
    EXPECT_FALSE(shownAt(1000, 8)) << "only watching";
    EXPECT_TRUE(shownAt(1000));

    // At 601 behind, the rival no longer counts. The last sighting was at 1000 and the mirror
    // lingers for 1500 ms: 2499 still shows it, 2500 does not.
    rival.position.z = -601;
    EXPECT_TRUE(shownAt(2499));
    EXPECT_FALSE(shownAt(2500));
    rival.position.z = 100;
    EXPECT_FALSE(shownAt(2600)) << "ahead";
}

TEST(Mirror, AHeldKeyFlipsItOnce) {
    install("key");
    window::key(VK_F5, true);
    EXPECT_TRUE(shownAt(1));
    EXPECT_TRUE(shownAt(2));
    window::key(VK_F5, false);
    EXPECT_TRUE(shownAt(3));
    // A press while the window is inactive is not acted on, but the key is still down when the
    // window is active again, and that flips the mirror.
    window::key(VK_F5, true);
    *windowActive = false;
    EXPECT_TRUE(shownAt(4));
    *windowActive = true;
    EXPECT_FALSE(shownAt(5));
}

TEST(Mirror, OnlyAKeyThatIsDownAtAFrameCounts) {
    install("key");
    window::key(VK_F5, true);
    window::key(VK_F5, false);
    EXPECT_FALSE(shownAt(1)) << "a tap between two frames";
    window::key(VK_F5, true);
    EXPECT_TRUE(shownAt(2));
    window::key(VK_F5, false);
}

TEST(Mirror, LeavesTheRaceItsWayWhenAlwaysOnOrOff) {
    install("always");
    app().rearMirror = true;
    EXPECT_TRUE(shownAt(1));
    writeSetting("Client", "mirror", "key");
    // A changed setting takes effect on reload. In key mode the mirror starts hidden, whatever the
    // flag was before.
    mirrorReload();
    EXPECT_FALSE(shownAt(2));

    installMirror(false);
    app().rearMirror = true;
    EXPECT_TRUE(shownAt(3));
    EXPECT_NE(test::logText().find("mirror         off (rear_mirror is off)"), std::string::npos);
}

}  // namespace
}  // namespace vantorel
