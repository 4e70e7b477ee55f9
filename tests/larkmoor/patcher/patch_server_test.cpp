/*
 * Runs PatchServer against a local FTP server, with an account read through Settings from ini
 * files. A connection goes through InternetOpen, InternetConnect and CheckConnection in that order
 * before a file is asked for. The downloads then probe the two limits a caller sets, the longest
 * size and the deadline, and check that a failed one leaves no file behind.
 */
#include "larkmoor/patcher/patch_server.h"
#include "larkmoor/patcher/settings.h"

#include "os/clock.h"
#include "os/files.h"
#include "os/ini.h"
#include "os/launch_key.h"
#include "support/folders.h"
#include "support/ftp_server.h"

#include <gtest/gtest.h>

namespace vantorel::larkmoor {
namespace {

using namespace std::chrono_literals;

struct PatchServerTest : testing::Test {
    /// Logged in, in the folder of the login.
    void connect(PatchServer& server) {
        bool refused = true;
        ASSERT_TRUE(server.InternetOpen());
        ASSERT_TRUE(server.InternetConnect(refused));
        ASSERT_TRUE(server.CheckConnection());
    }

    /// Of the server, as the settings of the test's own game folder name it.
    PatchServerAccount account() {
        os::IniFile address, ini;
        address.set("PatchServer", "Address", "127.0.0.1");
        ini.set("Larkmoor", "ftp_user", "plumvade");
        ini.set("Larkmoor", "ftp_password", "tarvo118");
        EXPECT_TRUE(address.save(game / "PatchServer.ini"));
        EXPECT_TRUE(ini.save(game / settingsFileName));
        // The address comes from one ini file and the login from the other, so both must be saved
        // before Settings reads the folder.
        return Settings(game / "", game / "").patchServer();
    }

    const test::TemporaryFolder served, local, game;
};

TEST_F(PatchServerTest, ADocumentThatDripsAboveTheSpeedFloorEndsAtItsDeadline) {
    os::createFolders(served / "patches");
    // At about 600 bytes a second these 65,536 bytes would need some 109 seconds, far beyond the 3
    // allowed.
    os::writeFile(served / "patches/list", Bytes(64 << 10, 'x'));
    // Above the floor of 512 bytes a second, so only the deadline ends it.
    test::PatchFtpServer dripping(served.path(), "plumvade", "tarvo118", 600);
    PatchServer server(account(), {});
    connect(server);

    const int64_t start = os::steadyMilliseconds();
    EXPECT_EQ(server.GetFile("list", local / "list", 1 << 20, 3s), Fetched::failed);
    const int64_t took = os::steadyMilliseconds() - start;
    // The lower bound leaves 100 milliseconds for clocks that disagree slightly.
    EXPECT_GE(took, 2'900);
    EXPECT_LT(took, 10'000);
    EXPECT_FALSE(os::fileExists(local / "list"));
}

TEST_F(PatchServerTest, TakesNoMoreThanItsBoundAndFindsEntriesBelowTheFolderOfTheLogin) {
    os::createFolders(served / "patches/My Data");
    os::writeFile(served / "patches/My Data/a.pak.zip", Bytes(300, 'y'));
    test::PatchFtpServer ftp(served.path(), "plumvade", "tarvo118");
    PatchServer server(account(), {});
    connect(server);
    ASSERT_TRUE(server.ChangeDirectory("\\My Data\\"));
    // The bound is inclusive: 300 bytes pass a limit of 300, and below the same file fails at 299.
    EXPECT_EQ(server.GetFile("a.pak.zip", local / "a.pak.zip", 300, {}), Fetched::done);
    EXPECT_EQ(os::readFile(local / "a.pak.zip"), Bytes(300, 'y'));
    // A refused change keeps the current folder, for the next download still finds the file there
    // and fails only on its length.
    EXPECT_FALSE(server.ChangeDirectory("\\Missing\\"));
    EXPECT_EQ(server.GetFile("a.pak.zip", local / "a.pak.zip", 299, {}), Fetched::tooLong);
    // The copy from the earlier successful download is gone too, as both used the same local path.
    EXPECT_FALSE(os::fileExists(local / "a.pak.zip"));

    // Starts as false, so that the true expected below can only come from InternetConnect.
    bool refused = false;
    PatchServerAccount wrong = account();
    wrong.password = "wrong";
    PatchServer stranger(wrong, {});
    ASSERT_TRUE(stranger.InternetOpen());
    EXPECT_FALSE(stranger.InternetConnect(refused));
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace vantorel::larkmoor
