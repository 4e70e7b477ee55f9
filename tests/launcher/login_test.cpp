#include "launcher/login.h"
#include "support/web.h"

#include <gmock/gmock.h>

namespace vantorel::launcher {
namespace {

using testing::ElementsAre, testing::Pair;

TEST(Login, OnlyANumberAfterTheExactPrefixIsAResult) {
    const std::pair<const char*, int32_t> cases[] = {
        {"result=0", 0},    {"result= +8x\nbeta=1", 8}, {"result=-5", -5},
        {"result=", -1},    {"result=ok", -1},          {"Result=0", -1},
        {"result=+-0", -1}, {"result=4294967296", -1},  {"", -1}};
    for (const auto& [body, code] : cases)
        EXPECT_EQ(parseLoginResult({200, body}), LoginResult(code)) << body;
    EXPECT_EQ(parseLoginResult({500, "result=0"}), LoginResult::noReply);
}

TEST(Login, OnlyWellFormedSwitchesReachTheSettings) {
    const std::string body = "result=0\nbeta=1\nBeta=1\nbeta = 1\nbeta=yes\n=1\nbeta\n" +
                             std::string(33, 'k') + "=1\nbeta=1=1\nbeta_2=0\r";
    EXPECT_THAT(parseServerSettings(body), ElementsAre(Pair("beta", "1"), Pair("beta_2", "0")));
}

TEST(Login, TheServiceGetsWhatWasTyped) {
    const Credentials typed{"J\u00f6rg", "a b+&=%~"};
    EXPECT_EQ(loginForm(typed), "username=J%F6rg&password=a%20b%2B%26%3D%25~");

    const test::RunningSite site(
        os::SigningKey::generate(), [](std::u16string name, std::u16string password) {
            return name == u"J\u00f6rg" && password == u"a b+&=%~" ? "result=0\nbots=1\n" : "result=1\n";
        });
    EXPECT_THAT(logIn(site.service.site(), typed),
                testing::FieldsAre(LoginResult::accepted, ElementsAre(Pair("bots", "1"))));
    EXPECT_EQ(logIn(site.service.site() + "/elsewhere", typed).result, LoginResult::noReply);
}

}  // namespace
}  // namespace vantorel::launcher
