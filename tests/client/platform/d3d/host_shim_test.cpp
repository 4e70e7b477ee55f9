#include <gmock/gmock.h>

#include "client/platform/host_shim.h"
#include "support/client.h"

namespace vantorel::test {
namespace {

TEST(HostShim, ReadsTheGameFolderSettingsByTheirWindowsName) {
    putGameFile("shim.ini", "[Client]\nscale=3x\nword=abcdefghijklmnopqrstuvwxyz\nnone=x\n");
    EXPECT_EQ(GetPrivateProfileIntA("Client", "scale", 7, ".\\shim.ini"), 3u);
    EXPECT_EQ(GetPrivateProfileIntA("client", "NONE", 7, ".\\shim.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("Client", "missing", -2, ".\\shim.ini"), static_cast<uint32_t>(-2));

    char text[16];
    EXPECT_EQ(GetPrivateProfileStringA("Client", "word", "", text, sizeof text, ".\\shim.ini"), 15u);
    EXPECT_STREQ(text, "abcdefghijklmno");
    EXPECT_EQ(GetPrivateProfileStringA("Client", "missing", "auto", text, sizeof text, ".\\shim.ini"), 4u);
    EXPECT_STREQ(text, "auto");
    EXPECT_EQ(GetPrivateProfileStringA("Client", "word", "", text, 0, ".\\shim.ini"), 0u);
}

TEST(HostShim, PassesGamePathsOnUnchanged) {
    EXPECT_EQ(hostPath(nullptr), "");
    EXPECT_EQ(hostPath("Data\\Tex\\a.dds"), "Data\\Tex\\a.dds");
}

}  // namespace
}  // namespace vantorel::test
