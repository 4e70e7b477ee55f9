/*
 * Checks how the launcher reads the login service's answer and what it sends. The parsers are
 * tried on plain strings, and send_login runs against a local site whose handler sees the decoded
 * name and password.
 */
#include "launcher/login.h"
#include "support/web.h"

#include <gmock/gmock.h>

namespace vantorel::launcher {
namespace {

using testing::ElementsAre, testing::Pair;

TEST(Login, OnlyANumberAfterTheExactPrefixIsAResult) {
    // A space, a plus sign and trailing text around the number are tolerated, but 4294967296,
    // which is 2^32 and would wrap to 0 in 32 bits, must give -1.
    const std::pair<const char*, int32_t> cases[] = {
        {"result=0", 0},    {"result= +8x\nbeta=1", 8}, {"result=-5", -5},
        {"result=", -1},    {"result=ok", -1},          {"Result=0", -1},
        {"result=+-0", -1}, {"result=4294967296", -1},  {"", -1}};
    for (const auto& [body, code] : cases)
        EXPECT_EQ(parse_login_result(200, body), code) << body;
    EXPECT_EQ(parse_login_result(500, "result=0"), -1);
}

TEST(Login, OnlyWellFormedSwitchesReachTheSettings) {
    // The result line has the form of a switch and is still left out; the carriage return after
    // beta_2=0 is not part of the value.
    const std::string body = "result=0\nbeta=1\nBeta=1\nbeta = 1\nbeta=yes\n=1\nbeta\n" +
                             std::string(33, 'k') + "=1\nbeta=1=1\nbeta_2=0\r";
    EXPECT_THAT(parse_server_settings(body), ElementsAre(Pair("beta", "1"), Pair("beta_2", "0")));
}

TEST(Login, TheServiceGetsWhatWasTyped) {
    EXPECT_EQ(login_form(wide_to_ansi(u"J\u00f6rg"), wide_to_ansi(u"a b+&=%~")),
              "username=J%F6rg&password=a%20b%2B%26%3D%25~");

    const test::RunningSite site(
        os::SigningKey::generate(), [](std::u16string name, std::u16string password) {
            return name == u"J\u00f6rg" && password == u"a b+&=%~" ? "result=0\nbots=1\n" : "result=1\n";
        });
    const login_reply reply = send_login({"J\u00f6rg", "a b+&=%~", site.service.site()});
    EXPECT_EQ(reply.result, 0);
    EXPECT_THAT(parse_server_settings(reply.body), ElementsAre(Pair("bots", "1")));
    EXPECT_EQ(send_login({"J\u00f6rg", "a b+&=%~", site.service.site() + "/elsewhere"}).result, -1);
}

}  // namespace
}  // namespace vantorel::launcher
