/*
 * Checks that settings are read from an ini file in the current folder with the results the
 * Windows calls give, and that game paths pass through as they are.
 */
#include <gmock/gmock.h>

#include "client/host/game_folder.h"
#include "client/platform/host_shim.h"
#include "os/process.h"

#include "support/client.h"

namespace vantorel::test {
namespace {

TEST(HostShim, ReadsTheSettingsOfTheCurrentFolderByTheirWindowsName) {
    putGameFile("shim.ini", "[Client]\nscale=3x\nword=abcdefghijklmnopqrstuvwxyz\nnone=x\n");
    // The game makes its folder the current one at start.
    ASSERT_TRUE(os::setCurrentFolder(gameDir()));
    // Reading stops at the first character that is no digit, so "3x" gives 3 and "x" gives 0. The
    // default serves missing keys, not unreadable values.
    EXPECT_EQ(GetPrivateProfileIntA("Client", "scale", 7, ".\\shim.ini"), 3u);
    EXPECT_EQ(GetPrivateProfileIntA("client", "NONE", 7, ".\\shim.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("Client", "missing", -2, ".\\shim.ini"), static_cast<uint32_t>(-2));

    char text[16];
    // Sixteen bytes hold 15 characters and the terminator, and the result counts the characters
    // alone.
    EXPECT_EQ(GetPrivateProfileStringA("Client", "word", "", text, sizeof text, ".\\shim.ini"), 15u);
    EXPECT_STREQ(text, "abcdefghijklmno");
    EXPECT_EQ(GetPrivateProfileStringA("Client", "missing", "auto", text, sizeof text, ".\\shim.ini"), 4u);
    EXPECT_STREQ(text, "auto");
    EXPECT_EQ(GetPrivateProfileStringA("Client", "word", "", text, 0, ".\\shim.ini"), 0u);
    putGameFile("shim/shim.ini", "[Client]\nscale=5\n");
    ASSERT_TRUE(os::setCurrentFolder(gameDir() + "shim"));
    EXPECT_EQ(GetPrivateProfileIntA("Client", "scale", 7, ".\\shim.ini"), 5u)
        << "read from the current folder";
    // The current folder belongs to the whole process, so later tests would inherit it.
    os::setCurrentFolder(gameDir());
}

TEST(HostShim, PassesGamePathsOnUnchanged) {
    EXPECT_EQ(hostPath(nullptr), "");
    EXPECT_EQ(hostPath("Data\\Tex\\a.dds"), "Data\\Tex\\a.dds");
}

}  // namespace
}  // namespace vantorel::test
