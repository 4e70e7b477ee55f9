/*
 * Reads the shell's switches in two states, with nothing set and with six Server settings at "1",
 * and then tries addresses for the web site. The queries are expected to follow a written setting
 * once the install functions have run, so the tests write first, install next and ask last.
 */
#include "client/game/shell/switches.h"

#include "client/host/image.h"
#include "client/host/settings.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

TEST(Switches, DefaultsUnlockNothingAndMoveTheInvitationDialog) {
    EXPECT_FALSE(allNationsOpen() || itemsUnlocked() || itemLocksHidden() || clansUnlocked() ||
                 mapsUnlocked(1) || severalInstancesAllowed());
    EXPECT_TRUE(lockedMeshesShown());
    EXPECT_TRUE(bannersShown() && popupClickSwallowed() && driftGaugeOn() && masterButtonsShown());
    EXPECT_FALSE(ownSlotSignalReported(false) || ownSlotSignalReported(true));
    EXPECT_EQ(initialNationState(), 3);
    EXPECT_EQ(helpPageCount(), 12);
    EXPECT_EQ(invitePromptLayout().left, 470);
    EXPECT_EQ(invitePromptLayout().cancelY, 401);
    EXPECT_EQ(inviteTextLayout().format, 0x11u);
}

TEST(Switches, FollowTheirGroups) {
    for (const char* group :
         {"all_nations", "unlock_maps", "unlock_items", "unlock_clans", "no_banners", "instances"})
        writeSetting("Server", group, "1");
    installStartup();
    installUi();
    installWeb();
    EXPECT_TRUE(allNationsOpen() && itemsUnlocked() && clansUnlocked() && mapsUnlocked(1) && mapsUnlocked(3));
    // The main function's test of another copy is jumped over.
    EXPECT_TRUE(severalInstancesAllowed());
    // 0xeb is the x86 opcode of an unconditional short jump.
    EXPECT_EQ(*clientBytes(0x4074a3), 0xeb);
    EXPECT_TRUE(itemLocksHidden());
    // The map setting opens 1 and 3 but not 4.
    EXPECT_FALSE(mapsUnlocked(4) || lockedMeshesShown());
    EXPECT_EQ(initialNationState(), 2);
    EXPECT_FALSE(bannersShown());
    EXPECT_EQ(bannerWindowShowCommand(), 0);
}

TEST(Switches, OnlyAShortWebAddressBecomesTheSite) {
    // The site in force is noted first, since a refused address must leave it unchanged.
    const std::string before = webPage("/");
    // The last address is well formed but 44 characters long, so only its length can refuse it.
    for (const char* bad :
         {"file:///etc/passwd", "--help", "http://a b", "http://a-name-too-long-for-its-field.example"}) {
        writeSetting("Connection", "web_site", bad);
        installWeb();
        EXPECT_EQ(webPage("/"), before) << bad;
    }
    EXPECT_STREQ(secondBannerPage(), "http://127.0.0.1/banners/banner2.html");
}

}  // namespace
}  // namespace vantorel
