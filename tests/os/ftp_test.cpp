#include "os/ftp.h"

#include "os/clock.h"
#include "os/files.h"
#include "support/folders.h"
#include "support/ftp_server.h"

#include <gtest/gtest.h>
#include <thread>

namespace vantorel::os {
namespace {

struct Ftp : testing::Test {
    Ftp() {
        createFolders(served / "patches/My Data");
        writeFile(served / "patches/list", asBytes("list"));
        writeFile(served / "patches/My Data/a b.zip", asBytes("in a folder"));
        session = InternetOpenA("FTPTEST", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    }
    ~Ftp() override { InternetCloseHandle(session); }

    HINTERNET connect(test::FtpServer& server, const char* password = "tarvo118") {
        return InternetConnectA(session, "127.0.0.1", uint16_t(test::announcedPort(server)), "plumvade",
                                password, INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
    }

    bool get(HINTERNET connection, const char* remote, const std::string& path) {
        return FtpGetFileA(connection, remote, path.c_str(), false, FILE_ATTRIBUTE_NORMAL,
                           FTP_TRANSFER_TYPE_BINARY, 0);
    }

    const test::TemporaryFolder served, local;
    HINTERNET session;
};

TEST_F(Ftp, LogsInAndFetchesFromTheCurrentFolderWhichStartsAtTheLogin) {
    test::FtpServer server(served.path(), "plumvade", "tarvo118");
    ASSERT_TRUE(session);
    EXPECT_FALSE(connect(server, "wrong"));
    EXPECT_EQ(lastInternetError(), ERROR_INTERNET_LOGIN_FAILURE);

    const HINTERNET connection = connect(server);
    ASSERT_TRUE(connection);
    char folder[64];
    uint32_t length = sizeof folder;
    ASSERT_TRUE(FtpGetCurrentDirectoryA(connection, folder, &length));
    EXPECT_STREQ(folder, "/patches");
    EXPECT_EQ(length, 8u);

    writeFile(local / "list", asBytes("old and longer"));
    EXPECT_TRUE(get(connection, "list", local / "list"));
    EXPECT_EQ(test::textOf(local / "list"), "list");

    EXPECT_FALSE(FtpSetCurrentDirectoryA(connection, "/patches/Missing/"));
    EXPECT_FALSE(get(connection, "missing", local / "missing"));
    ASSERT_TRUE(FtpSetCurrentDirectoryA(connection, "/patches/My Data/"));
    EXPECT_TRUE(get(connection, "a b.zip", local / "a b.zip"));
    EXPECT_EQ(test::textOf(local / "a b.zip"), "in a folder");
    ASSERT_TRUE(FtpSetCurrentDirectoryA(connection, "/"));
    EXPECT_TRUE(get(connection, "patches/list", local / "root"));
    EXPECT_EQ(test::textOf(local / "root"), "list");
    EXPECT_TRUE(InternetCloseHandle(connection));
}

TEST_F(Ftp, ClosingTheConnectionEndsADownloadThatWaitsOnIt) {
    writeFile(served / "patches/list", Bytes(64 << 10, 'x'));
    test::FtpServer dripping(served.path(), "plumvade", "tarvo118", 100);
    const HINTERNET connection = connect(dripping);
    ASSERT_TRUE(connection);
    const int64_t start = steadyMilliseconds();
    std::jthread closer([connection] {
        sleepMilliseconds(1000);
        InternetCloseHandle(connection);
    });
    EXPECT_FALSE(get(connection, "list", local / "list"));
    EXPECT_LT(steadyMilliseconds() - start, 10'000);
}

}  // namespace
}  // namespace vantorel::os
