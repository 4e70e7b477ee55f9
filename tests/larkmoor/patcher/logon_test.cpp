#include "larkmoor/patcher/logon.h"

#include "local_servers/server.h"
#include "os/clock.h"
#include "wire/server_kinds.h"

#include <gtest/gtest.h>

namespace vantorel::larkmoor {
namespace {

using enum LoginResult;

Bytes answer(int16_t result) {
    return ByteWriter().write(SSLC::User_Logon_SS2LC.id).write(result).take();
}

/// A session server that gives the prepared answers to a login, and hangs up when it has none.
struct Login : testing::Test, servers::ServerListener {
    void SetUp() override { ASSERT_TRUE(server.listen(0)); }

    void onJoined(HostId) override {}
    void onLeft(HostId) override {}
    void onRmi(HostId client, ByteSpan) override {
        for (const Bytes& message : answers)
            server.sendRmi(client, message);
        if (answers.empty())
            server.disconnect(client);
    }

    LoginResult resultOf(Logon& waiting) {
        while (waiting.GetResult() == pending) {
            server.serve();
            waiting.FrameMove();
            os::sleepMilliseconds(1);
        }
        return waiting.GetResult();
    }

    LoginResult logIn(std::vector<Bytes> prepared) {
        answers = std::move(prepared);
        logon.Login({"ann", "secret"});
        return resultOf(logon);
    }

    /// Longer than a test may take, so that no result comes from waiting too long.
    Logon logon{600'000};
    servers::Server server{protocolIdOf(ServerKind::session), *this};
    std::vector<Bytes> answers;
};

TEST_F(Login, MapsTheServersResultsAndWaitsThroughOthers) {
    ASSERT_TRUE(logon.Reconnect({"127.0.0.1", server.port()}));
    for (const auto& [number, result] :
         {std::pair{1, unregistered}, {2, duplicate}, {8, banned}, {10, wrongName}, {11, wrongPassword}})
        EXPECT_EQ(logIn({answer(7), answer(int16_t(number))}), result) << number;
    EXPECT_EQ(logIn({answer(0)}), success);
}

TEST_F(Login, AnAnswerWithoutAResultIsNoSuccess) {
    ASSERT_TRUE(logon.Reconnect({"127.0.0.1", server.port()}));
    Bytes cut = answer(0);
    cut.resize(2);
    EXPECT_EQ(logIn({answer(3), cut}), wrongName);
    EXPECT_EQ(logIn({cut, answer(8)}), banned);
}

TEST_F(Login, AfterTheServerHangsUpALoginWaitsOutItsPatience) {
    Logon hasty(300);
    ASSERT_TRUE(hasty.Reconnect({"127.0.0.1", server.port()}));
    for (int attempt = 0; attempt < 2; ++attempt) {
        answers = {};
        const int64_t start = os::steadyMilliseconds();
        hasty.Login({"ann", "secret"});
        EXPECT_EQ(resultOf(hasty), noConnection) << attempt;
        EXPECT_GE(os::steadyMilliseconds() - start, 300) << attempt;
    }
}

TEST_F(Login, EndsWhenNoKnownResultComes) {
    Logon hasty(300);
    ASSERT_TRUE(hasty.Reconnect({"127.0.0.1", server.port()}));
    answers = {answer(5)};
    hasty.Login({"ann", "secret"});
    EXPECT_EQ(resultOf(hasty), noConnection);
}

TEST_F(Login, RefusesAnUnusableAddressAtOnce) {
    EXPECT_FALSE(logon.Reconnect({"localhost", 0}));
    // The address field holds 29 characters; the blanks around an address do not count with the server.
    const std::string longest = "127.0.0.1" + std::string(20, ' ');
    EXPECT_FALSE(logon.Reconnect({longest + " ", server.port()}));
    EXPECT_TRUE(logon.Reconnect({longest, server.port()}));
}

}  // namespace
}  // namespace vantorel::larkmoor
