#include "larkmoor/patcher/logon.h"

#include "local_servers/server.h"
#include "os/clock.h"
#include "os/sockets.h"
#include "wire/server_kinds.h"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace vantorel::larkmoor {
namespace {

using enum LoginResult;

Bytes answer(int16_t result) {
    return ByteWriter().write(SSLC::User_Logon_SS2LC.id).write(result).take();
}

/// A port on which nobody listens.
uint16_t closedPort() {
    return os::Socket::listenTcp({os::loopbackAddress, 0}).localEndpoint().port;
}

/// A session server on a thread of its own, for the logon waits without turning it. It gives the prepared
/// answers to a login, and with none it keeps silent or hangs up.
struct Login : testing::Test, servers::ServerListener {
    void SetUp() override { ASSERT_TRUE(server.listen(0)); }

    void onJoined(HostId) override {}
    void onLeft(HostId) override {}
    void onRmi(HostId client, ByteSpan) override {
        for (const Bytes& message : answers)
            server.sendRmi(client, message);
        if (answers.empty() && hangUp)
            server.disconnect(client);
    }

    LoginResult logIn(Logon& waiting, std::vector<Bytes> prepared, bool hangingUp = false) {
        {
            const std::scoped_lock lock(serving);
            answers = std::move(prepared);
            hangUp = hangingUp;
        }
        waiting.Login({"ann", "secret"});
        return waiting.GetResult();
    }

    /// Longer than a test may take, so that no result comes from waiting too long.
    Logon logon{600'000};
    servers::Server server{protocolIdOf(ServerKind::session), *this};
    std::mutex serving;
    std::vector<Bytes> answers;
    bool hangUp = false;
    /// Last, so that it stops first.
    std::jthread thread{[this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            {
                const std::scoped_lock lock(serving);
                server.serve();
            }
            os::sleepMilliseconds(1);
        }
    }};
};

TEST_F(Login, MapsTheServersResultsAndWaitsThroughOthers) {
    ASSERT_TRUE(logon.Reconnect({"127.0.0.1", server.port()}));
    EXPECT_EQ(logon.GetResult(), pending);
    for (const auto& [number, result] : {std::pair{1, unregistered},
                                         {2, duplicate},
                                         {3, wrongName},
                                         {8, banned},
                                         {10, wrongName},
                                         {11, wrongPassword},
                                         {4, wrongPassword}})
        EXPECT_EQ(logIn(logon, {answer(7), answer(100), answer(int16_t(number))}), result) << number;
    EXPECT_EQ(logIn(logon, {answer(0)}), success);
}

TEST_F(Login, AnAnswerWithoutAResultIsNoSuccess) {
    ASSERT_TRUE(logon.Reconnect({"127.0.0.1", server.port()}));
    Bytes cut = answer(0);
    cut.resize(2);
    EXPECT_EQ(logIn(logon, {answer(3), cut}), wrongName);
    EXPECT_EQ(logIn(logon, {cut, answer(8)}), banned);
}

TEST_F(Login, AFailedJoinIsNoConnectionThoughTheConnectWentOut) {
    EXPECT_TRUE(logon.Reconnect({"127.0.0.1", closedPort()}));
    EXPECT_EQ(logon.GetResult(), noConnection);
}

TEST_F(Login, AServerThatNeverAnswersEndsTheWaitAtThePatience) {
    // It takes the connection but never speaks.
    const os::Socket mute = os::Socket::listenTcp({os::loopbackAddress, 0});
    Logon unheard(300);
    int64_t start = os::steadyMilliseconds();
    EXPECT_TRUE(unheard.Reconnect({"127.0.0.1", mute.localEndpoint().port}));
    EXPECT_EQ(unheard.GetResult(), noConnection);
    EXPECT_GE(os::steadyMilliseconds() - start, 300);
    // Well before the library itself gives up on the join.
    EXPECT_LT(os::steadyMilliseconds() - start, 5000);

    Logon hasty(300);
    ASSERT_TRUE(hasty.Reconnect({"127.0.0.1", server.port()}));
    // Silent, with an answer that is no result, and hung up: a logon once connected counts so for good.
    for (const auto& [prepared, hangingUp] :
         {std::pair{std::vector<Bytes>{}, false}, {{answer(5)}, false}, {{}, true}, {{answer(0)}, false}}) {
        start = os::steadyMilliseconds();
        EXPECT_EQ(logIn(hasty, prepared, hangingUp), noConnection) << hangingUp;
        EXPECT_GE(os::steadyMilliseconds() - start, 300) << hangingUp;
    }
}

TEST_F(Login, RefusesAnUnusableAddressAtOnce) {
    EXPECT_FALSE(logon.Reconnect({"localhost", 0}));
    // The address field holds 29 characters; the blanks around an address do not count with the server.
    const std::string longest = "127.0.0.1" + std::string(20, ' ');
    EXPECT_FALSE(logon.Reconnect({longest + " ", server.port()}));
    EXPECT_TRUE(logon.Reconnect({longest, server.port()}));
    EXPECT_EQ(logon.GetResult(), pending);
}

}  // namespace
}  // namespace vantorel::larkmoor
