#include "os/clock.h"
#include "os/files.h"
#include "os/ftp.h"
#include "support/folders.h"
#include "support/ftp_server.h"

#include <gtest/gtest.h>

namespace vantorel::os {
namespace {

using namespace std::chrono_literals;

TEST(Ftp, ADocumentThatDripsAboveTheSpeedFloorEndsAtItsDeadline) {
    const test::TemporaryFolder served, local;
    createFolders(served / "patches");
    writeFile(served / "patches/list", Bytes(64 << 10, 'x'));
    // Above the floor of 512 bytes a second, so only the deadline ends it.
    test::FtpServer dripping(served.path(), "plumvade", "tarvo118", 600);
    FtpSession ftp({"127.0.0.1", uint16_t(test::announcedPort(dripping)), "plumvade", "tarvo118"}, {});
    ASSERT_EQ(ftp.logIn(), FtpLogin::done);

    const int64_t start = steadyMilliseconds();
    EXPECT_FALSE(ftp.download("", "list", local / "list", 1 << 20, 3s));
    const int64_t took = steadyMilliseconds() - start;
    EXPECT_GE(took, 2'900);
    EXPECT_LT(took, 10'000);
    EXPECT_FALSE(fileExists(local / "list"));

    // The same session goes on, and a document that comes in time is kept.
    writeFile(served / "patches/short", Bytes(300, 'y'));
    EXPECT_TRUE(ftp.download("", "short", local / "short", 1 << 20, 3s));
    EXPECT_EQ(readFile(local / "short"), Bytes(300, 'y'));
}

}  // namespace
}  // namespace vantorel::os
