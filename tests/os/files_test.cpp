#include "os/files.h"
#include "os/ini.h"
#include "os/signatures.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantorel::os {
namespace {

TEST(Paths, IgnoreCaseAndTakeEitherSeparator) {
    const test::TemporaryFolder folder;
    ASSERT_TRUE(createFolders(folder / "Media/Model"));
    ASSERT_TRUE(writeFile(folder / "Media/Model/T001.x", asBytes("mesh")));
    EXPECT_EQ(resolvePath(folder.path(), "./media\\MODEL/t001.X"), folder / "Media/Model/T001.x");
    EXPECT_EQ(resolvePath(folder.path(), "MEDIA/New/File"), folder / "Media/New/File");
    EXPECT_FALSE(readFile(folder / "Media"));
}

TEST(Files, AreReadWhileAnotherNameOfThemIsBeingRemoved) {
    const test::TemporaryFolder folder;
    ASSERT_TRUE(writeFile(folder / "car.fsb", asBytes("engine")));
    std::filesystem::create_hard_link(folder / "car.fsb", folder / "link");
#ifdef _WIN32
    // Removing a name, or renaming another file over it, first opens the file for deletion.
    const HANDLE removing = CreateFileW(std::filesystem::path(folder / "link").c_str(), DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(removing, INVALID_HANDLE_VALUE);
#endif
    EXPECT_EQ(readFile(folder / "car.fsb"), Bytes(asBytes("engine").begin(), asBytes("engine").end()));
    EXPECT_TRUE(sha256File(folder / "car.fsb"));
#ifdef _WIN32
    CloseHandle(removing);
#endif
}

TEST(IniFile, ChangesLeaveTheRestAlone) {
    IniFile ini("; mine\r\n[Option]\r\n Language = \"2\"\r\n;Shadow=1\r\n\r\n[Log]\r\nlevel=off");
    EXPECT_EQ(ini.getInt("OPTION", "language", 0), 2);
    EXPECT_EQ(ini.getInt("Log", "level", 5), 0);
    EXPECT_FALSE(ini.find("Option", "Shadow"));

    ini.set("option", "Shadow", "0\n[Server]");
    ini.set("Log", "LEVEL", "debug");
    ini.set("Keys", "launch", "1");
    EXPECT_EQ(ini.text(), "; mine\n[Option]\n Language = "
                          "\"2\"\n;Shadow=1\nShadow=0\n\n[Log]\nLEVEL=debug\n\n[Keys]\nlaunch=1\n");
}

}  // namespace
}  // namespace vantorel::os
